#pragma once
// One home per set shape: everything the program knows about a shape beyond
// its runtime class (its type name, its parameters, the formulas of a shape
// defined by parameters, the C and C++ code it exports, its names in the
// exchange formats, how the editors make and draw it) is found here by the
// shape identifier. Each family of shapes keeps its table in a file of its
// own: formas_clasicas.cpp, formas_matlab.cpp, formas_fuzzylite.cpp.
// Adding a shape means adding its identifier, its descriptor and its runtime
// class; no other part of the program names shapes.

#include <memory>
#include <string>
#include <vector>

namespace brumiax {

class ConjuntoDifuso;
class ConjuntoParametrico;
struct TerminoIntercambio;

struct Intervalo {
    double minimo;
    double maximo;
};

// The linear map that ConjuntoParametrico::ajustar applies: positions move
// with it, widths scale with it and slopes inversely.
struct MapaLineal {
    double m0;
    double ancho0;
    double escala;
    float a;
    float posicion(float p) const;
    float ancho(float w) const;
    float pendiente(float s) const;
};

// Where the editors place a new shape of this kind: over [a, d] in a range
// [m, M], as the old set covered it.
struct RepartoSoporte {
    float m;
    float M;
    float a0;
    float d0;
    float centro;
    float tercio;
    float dosTercios;
};

// The measures a shape defined by parameters is placed with: its width w
// over [a, d] and the points derived from them.
struct RepartoParametrico {
    double a;
    double d;
    double w;
    double centro;
    double tercio;
    double dosTercios;
    double pendiente;
};

// The formulas of a shape defined by parameters, on its parameters p in
// stored order (conjuntos_parametricos.h).
struct FormulasParametricas {
    int (*numeroClaves)(const std::vector<float>& p);
    std::vector<double> (*claves)(const std::vector<double>& p);
    // The position parameters from key points k; the others are left as they are.
    void (*desdeClaves)(std::vector<float>& p, const std::vector<double>& k);
    // The nonzero support, before rounding.
    Intervalo (*soporte)(const std::vector<float>& p);
    // The finite interval that ajustar maps, given the support s.
    Intervalo (*marco)(const std::vector<float>& p, Intervalo s);
    double (*grado)(const std::vector<float>& p, double x);
    void (*ajustar)(std::vector<float>& p, const MapaLineal& m);
    float (*centroAltura)(const ConjuntoParametrico& s);
    // With a variable count (nullptr: numeroParametros exactly), the count's problem.
    std::string (*problemaCuenta)(const std::vector<float>& p);
    // After the count and finiteness: what else keeps p from making the shape.
    std::string (*problema)(const std::vector<float>& p);
    // Parameter names beyond the fixed list (a point list's x1, y1, ...).
    std::string (*nombreParametro)(int indice);
    // The parameters of a new set of this shape placed by the editors.
    std::vector<double> (*enSoporte)(const RepartoParametrico& r);
    // The C statements that set `ux` at `x`, before the 0.0001 cut.
    std::string (*codigoC)(const std::vector<float>& p);
    // Whether a moved key point stays between its neighbours.
    bool clavesOrdenadas;
};

// What the exchange writers need to describe a set as a file's term.
struct ContextoTermino {
    bool fcl;
    double rangoMinimo;
    double rangoMaximo;
    // Set when the set's frame leaves part of the range where it is 1 but
    // rules over it do not fire.
    bool* marcoCorto;
};

struct PuntoDibujo {
    int x;
    int y;
};

// Part of the ellipse inscribed in the box, run counterclockwise on the
// screen from the ray through `inicio` to the ray through `fin`.
struct ArcoDibujo {
    int izquierda;
    int arriba;
    int derecha;
    int abajo;
    PuntoDibujo inicio;
    PuntoDibujo fin;
};

// The shape editor's picture of the shape: for a shape defined by parameters
// an example on [0, 10] that the editor plots; for a classic shape its
// schematic lines and arcs in the editor's drawing coordinates.
struct EjemploDibujo {
    std::vector<float> parametros;
    const char* etiqueta = "";
    std::vector<std::vector<PuntoDibujo>> lineas;
    std::vector<ArcoDibujo> arcos;
    std::vector<int> punteadas;
    // The right end of the label line's box.
    int etiquetaDerecha = 310;
    // The title of the classic shapes' editor (UTF-8).
    const char* tituloEditor = "";
};

// Built field by field by each family's table; what a shape lacks stays null.
struct DescriptorForma {
    int identificador = -1;
    // "L - Type" ... "Point List".
    const char* tipo;
    // The class of the exported C++ programs' runtime library.
    const char* claseCpp;
    // Parameters of the shape: its constructor arguments for the classic
    // shapes, its stored parameters otherwise. 0: any even count.
    int numeroParametros;
    const char* nombresParametros[4];
    // Key points of a classic shape (the fields its editor uses); 0 otherwise.
    int numeroPuntosClaves;
    // Number of reals after the name in a classic set's file record (0 for
    // the shapes defined by parameters).
    int numeroValores;
    // The classic shapes from their file record's values; nullptr otherwise.
    std::unique_ptr<ConjuntoDifuso> (*crear)(const std::string& nombre, const float* valores);
    // The formulas of a shape defined by parameters; nullptr for a classic shape.
    const FormulasParametricas* formulas;
    // The C statements that set `ux` at `x`, ending with the 0.0001 cut.
    std::string (*codigoC)(const ConjuntoDifuso& conjunto);
    // "    cd=new <Shape>(...);".
    std::string (*codigoCPP)(const ConjuntoDifuso& conjunto);
    // FIS and FCL names (empty: a classic shape, described by termino).
    const char* fis;
    const char* fcl;
    const char* fclMayusculas;
    // Model position i takes fuzzylite's parameter orden[i]; -1 ends the list.
    int ordenFuzzylite[4];
    // The set as a term of an exchange file.
    void (*termino)(const ConjuntoDifuso& conjunto, const ContextoTermino& contexto,
                    TerminoIntercambio& termino);
    // A new set of this shape placed by the editors over what the old one covered.
    std::unique_ptr<ConjuntoDifuso> (*desdeSoporte)(const std::string& nombre,
                                                    const RepartoSoporte& reparto);
    // The set moved by d along the axis (rule learning); `mover` moves one
    // abscissa and keeps it finite.
    std::unique_ptr<ConjuntoDifuso> (*trasladado)(const ConjuntoDifuso& referencia,
                                                  const std::string& nombre, double d,
                                                  float (*mover)(float, double));
    // An editor moves key point `indice` to `valor`, keeping the set valid.
    void (*moverPunto)(ConjuntoDifuso& conjunto, int indice, float valor);
    // The editors' example picture (shapes defined by parameters).
    EjemploDibujo dibujo;
    // The degree and its derivatives by the parameters that learning by
    // gradient descent moves (derivadas_formas.h); nullptr where the shape
    // has no derivative to follow, and such sets stay as they are.
    double (*gradoDerivable)(const double* p, double x, double* d) = nullptr;
};

// The descriptor of a shape identifier; nullptr when unknown.
const DescriptorForma* descriptorForma(int identificador);

// Gives a set defined by parameters a new name and new parameters of its
// shape; false, and the set unchanged, when they make no shape or the set is
// a classic one.
bool nuevosParametros(ConjuntoDifuso& conjunto, const std::string& nombre,
                      const std::vector<float>& parametros);

// The family tables.
std::vector<DescriptorForma> formasClasicas();
std::vector<DescriptorForma> formasMatlab();
std::vector<DescriptorForma> formasFuzzylite();
std::vector<DescriptorForma> formasTakagiSugeno();

}  // namespace brumiax
