// The fuzzy-logic class library that exported C++ programs compile against.
// It offers the workbench's own classes under the names and argument lists the
// exported programs use, and computes with the workbench's engine, so an
// exported program gives the outputs the workbench shows.
//
// Objects handed to a container (a set to a variable, a variable to a
// universe, an operator to the engine, a defuzzifier or the union norm to the
// block) belong to that container from then on: an exported program deletes
// only its universes, engine and block.
//
// Programs compile with -fno-operator-names: the engine's AND operator is
// installed with `motor->and(...)`.

#ifndef __FUZZY_HPP
#define __FUZZY_HPP

#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>

// Exported programs write to the console streams unqualified.
using std::cin;
using std::cout;

namespace brumiax {
class BloqueConcrecion;
class Concresor;
class ConjuntoDifuso;
class Difusor;
class Implicacion;
class MaquinaInferencia;
class Norma;
class Universo;
class Variable;
struct NodoExpresion;
}  // namespace brumiax

// ---- sets ------------------------------------------------------------------

class ConjuntoDifuso {
public:
    virtual ~ConjuntoDifuso();
    ConjuntoDifuso(const ConjuntoDifuso&) = delete;
    ConjuntoDifuso& operator=(const ConjuntoDifuso&) = delete;
    std::unique_ptr<brumiax::ConjuntoDifuso> extraerModelo();

protected:
    explicit ConjuntoDifuso(std::unique_ptr<brumiax::ConjuntoDifuso> modelo);

private:
    std::unique_ptr<brumiax::ConjuntoDifuso> Modelo;
};

#define FUZZY_CONJUNTO_TRES(Clase)                            \
    class Clase : public ConjuntoDifuso {                     \
    public:                                                   \
        Clase(float minimo, float primerCorte, float maximo); \
    }
#define FUZZY_CONJUNTO_CUATRO(Clase)                                              \
    class Clase : public ConjuntoDifuso {                                         \
    public:                                                                       \
        Clase(float minimo, float primerCorte, float segundoCorte, float maximo); \
    }
FUZZY_CONJUNTO_TRES(ConjuntoL);
FUZZY_CONJUNTO_TRES(ConjuntoTriangulo);
FUZZY_CONJUNTO_TRES(ConjuntoGamma);
FUZZY_CONJUNTO_TRES(ConjuntoZ);
FUZZY_CONJUNTO_TRES(ConjuntoCampana);
FUZZY_CONJUNTO_TRES(ConjuntoS);
FUZZY_CONJUNTO_CUATRO(ConjuntoPi);
FUZZY_CONJUNTO_CUATRO(ConjuntoPiCampana);
#undef FUZZY_CONJUNTO_TRES
#undef FUZZY_CONJUNTO_CUATRO

class ConjuntoSinglenton : public ConjuntoDifuso {
public:
    ConjuntoSinglenton(float pico, float delta);
};

// Shapes defined by parameters, in the order MATLAB and fuzzylite give them.
// Parameters that make no shape (a sigma of 0, points out of order...) throw
// std::invalid_argument with the reason.
#define FUZZY_CONJUNTO_PARAMETROS(Clase, ...) \
    class Clase : public ConjuntoDifuso {     \
    public:                                   \
        Clase(__VA_ARGS__);                   \
    }
FUZZY_CONJUNTO_PARAMETROS(ConjuntoGaussiano, float sigma, float c);
FUZZY_CONJUNTO_PARAMETROS(ConjuntoCampanaGeneralizada, float a, float b, float c);
FUZZY_CONJUNTO_PARAMETROS(ConjuntoSigmoide, float a, float c);
FUZZY_CONJUNTO_PARAMETROS(ConjuntoDiferenciaSigmoides, float a1, float c1, float a2, float c2);
FUZZY_CONJUNTO_PARAMETROS(ConjuntoProductoSigmoides, float a1, float c1, float a2, float c2);
FUZZY_CONJUNTO_PARAMETROS(ConjuntoGaussianoDoble, float sigma1, float c1, float sigma2, float c2);
FUZZY_CONJUNTO_PARAMETROS(ConjuntoCoseno, float centro, float ancho);
FUZZY_CONJUNTO_PARAMETROS(ConjuntoConcavo, float inflexion, float fin);
FUZZY_CONJUNTO_PARAMETROS(ConjuntoPico, float centro, float ancho);
FUZZY_CONJUNTO_PARAMETROS(ConjuntoRectangulo, float inicio, float fin);
// The points as x1, degree1, x2, degree2, ... in increasing order of x.
FUZZY_CONJUNTO_PARAMETROS(ConjuntoListaPuntos, std::initializer_list<float> puntos);
// A first-order rule's conclusion z = c1*x1 + ... + cn*xn + k, given as
// c1, ..., cn, k: one coefficient per input in input order, then the
// constant. Only Altura and SumaPonderada give it a value.
FUZZY_CONJUNTO_PARAMETROS(ConjuntoLineal, std::initializer_list<float> coeficientes);
#undef FUZZY_CONJUNTO_PARAMETROS

// ---- fuzzifiers --------------------------------------------------------------

class Difusor {
public:
    virtual ~Difusor();
    Difusor(const Difusor&) = delete;
    Difusor& operator=(const Difusor&) = delete;
    // Also re-derives the sampling step for the new number of points.
    void numeroPuntos(int n);
    std::unique_ptr<brumiax::Difusor> extraerModelo();

protected:
    Difusor(int identificador, const float* argumentos);

private:
    std::unique_ptr<brumiax::Difusor> Modelo;
};

class DifusorSinglenton : public Difusor {
public:
    DifusorSinglenton(float centro, float ancho);
};
class DifusorTriangulo : public Difusor {
public:
    DifusorTriangulo(float centro, float menos, float mas);
};
class DifusorCampana : public Difusor {
public:
    DifusorCampana(float centro, float menos, float mas);
};
class DifusorPi : public Difusor {
public:
    DifusorPi(float centro, float menos1, float menos2, float mas1, float mas2);
};
class DifusorPiCampana : public Difusor {
public:
    DifusorPiCampana(float centro, float menos1, float menos2, float mas1, float mas2);
};

// ---- variables and universes ---------------------------------------------------

class Variable {
public:
    explicit Variable(int numeroConjuntos);
    ~Variable();
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;
    void rangoMinimo(float valor);
    void rangoMaximo(float valor);
    void adicionarConjuntos(ConjuntoDifuso* conjunto);
    void difusorEntrada(Difusor* difusor);
    void nombreVariable(const char* nombre);
    // Also sets the grid step: the range divided into n intervals.
    void numeroIntervalos(int n);
    // Outputs: the value when no rule concludes anything: `modo` 1 the
    // number `valor`, 2 the middle of the range, 3 NaN (0 leaves the
    // defuzzifier's own reduction).
    void conclusionVacia(int modo, float valor);
    std::unique_ptr<brumiax::Variable> extraerModelo();

private:
    std::unique_ptr<brumiax::Variable> Modelo;
};

class Universo {
public:
    explicit Universo(int numeroVariables);
    ~Universo();
    Universo(const Universo&) = delete;
    Universo& operator=(const Universo&) = delete;
    void adicionarVariable(Variable* variable);
    // Keeps degrees below 0.0001 in the sets of the variables added, as
    // systems imported from other tools compute them.
    void sinUmbral(bool valor);
    brumiax::Universo& modelo() { return *Modelo; }

private:
    std::unique_ptr<brumiax::Universo> Modelo;
};

// ---- operators -------------------------------------------------------------------

class Norma {
public:
    virtual ~Norma();
    Norma(const Norma&) = delete;
    Norma& operator=(const Norma&) = delete;
    brumiax::Norma& modelo() { return *Modelo; }
    std::unique_ptr<brumiax::Norma> extraerModelo();

protected:
    Norma(int identificador, float parametro);

private:
    std::unique_ptr<brumiax::Norma> Modelo;
};

#define FUZZY_NORMA(Clase)       \
    class Clase : public Norma { \
    public:                      \
        Clase();                 \
    }
#define FUZZY_FAMILIA(Clase)     \
    class Clase : public Norma { \
    public:                      \
        explicit Clase(float p); \
    }
FUZZY_NORMA(Producto);
FUZZY_NORMA(Minimo);
FUZZY_NORMA(ProductoAcotado);
FUZZY_NORMA(ProductoDrastico);
FUZZY_FAMILIA(FamiliaTp);
FUZZY_FAMILIA(FamiliaHp);
FUZZY_FAMILIA(FamiliaSp);
FUZZY_FAMILIA(FamiliaFp);
FUZZY_FAMILIA(FamiliaYp);
FUZZY_FAMILIA(FamiliaAp);
FUZZY_NORMA(Maximo);
FUZZY_NORMA(SumaAcotada);
FUZZY_NORMA(SumaDrastica);
FUZZY_NORMA(ProductoHamacher);
FUZZY_NORMA(SumaHamacher);
FUZZY_NORMA(SumaEinstein);
FUZZY_NORMA(MinimoNilpotente);
FUZZY_NORMA(MaximoNilpotente);
FUZZY_NORMA(SumaIlimitada);
#undef FUZZY_NORMA
#undef FUZZY_FAMILIA

class Implicacion {
public:
    virtual ~Implicacion();
    Implicacion(const Implicacion&) = delete;
    Implicacion& operator=(const Implicacion&) = delete;
    std::unique_ptr<brumiax::Implicacion> extraerModelo();

protected:
    explicit Implicacion(int identificador);

private:
    std::unique_ptr<brumiax::Implicacion> Modelo;
};

#define FUZZY_IMPLICACION(Clase)       \
    class Clase : public Implicacion { \
    public:                            \
        Clase();                       \
    }
FUZZY_IMPLICACION(ImplicacionProducto);
FUZZY_IMPLICACION(ImplicacionMinimo);
FUZZY_IMPLICACION(ImplicacionKleenDienes);
FUZZY_IMPLICACION(ImplicacionLukasiewicz);
FUZZY_IMPLICACION(ImplicacionZadeh);
FUZZY_IMPLICACION(ImplicacionEstocastica);
FUZZY_IMPLICACION(ImplicacionGoguen);
FUZZY_IMPLICACION(ImplicacionGodel);
FUZZY_IMPLICACION(ImplicacionAguda);
#undef FUZZY_IMPLICACION

// ---- engine ----------------------------------------------------------------------

// A rule's condition as an expression over the inputs' sets, by position:
// Expresion::y({Expresion::condicion(0, 1), Expresion::no(...)}).
class Expresion {
public:
    // Input `entrada` is its set `conjunto`, the degree raised to
    // `modificador` after `cerco`: 1 "extremely", 2 "seldom", 0 none.
    static Expresion condicion(int entrada, int conjunto, float modificador = 1.0f, int cerco = 0);
    static Expresion y(std::initializer_list<Expresion> partes);
    static Expresion o(std::initializer_list<Expresion> partes);
    static Expresion no(const Expresion& parte);
    const std::shared_ptr<const brumiax::NodoExpresion>& nodo() const { return Nodo; }

private:
    std::shared_ptr<const brumiax::NodoExpresion> Nodo;
};

class MaquinaInferencia {
public:
    MaquinaInferencia(Universo* entradas, Universo* salidas, int numeroReglas);
    ~MaquinaInferencia();
    MaquinaInferencia(const MaquinaInferencia&) = delete;
    MaquinaInferencia& operator=(const MaquinaInferencia&) = delete;
    void and (Norma * norma);
    void composicion(Norma* norma);
    void implicacion(Implicacion* implicacion);
    void conjuntoEntrada(int regla, int variable, int conjunto);
    void conjuntoSalida(int regla, int variable, int conjunto);
    void modificador(int regla, int variable, float valor);
    // The rule's weight in [0, 1]; every rule starts with 1.
    void peso(int regla, float valor);
    // The norm of OR rules (the maximum unless set) and whether a rule joins
    // its conditions with it; every rule starts joined with AND.
    void disyuncion(Norma* norma);
    void disyuntiva(int regla, bool o);
    // NOT on the condition of input `var` in rule `regla`.
    void negada(int regla, int var, bool n);
    // The rule's conditions as an expression instead of one set per input.
    // Throws std::invalid_argument when it names an input or set the system
    // lacks.
    void expresion(int regla, const Expresion& condicion);
    brumiax::MaquinaInferencia& modelo() { return *Modelo; }

private:
    std::unique_ptr<brumiax::MaquinaInferencia> Modelo;
};

// ---- defuzzification ---------------------------------------------------------------

class Concresor {
public:
    virtual ~Concresor();
    Concresor(const Concresor&) = delete;
    Concresor& operator=(const Concresor&) = delete;
    std::unique_ptr<brumiax::Concresor> extraerModelo();

protected:
    Concresor(int identificador, MaquinaInferencia* motor, int numeroVariable, Norma* conjuncion);

private:
    std::unique_ptr<brumiax::Concresor> Modelo;
};

#define FUZZY_CONCRESOR(Clase)                                                  \
    class Clase : public Concresor {                                            \
    public:                                                                     \
        Clase(MaquinaInferencia* motor, int numeroVariable, Norma* conjuncion); \
    }
FUZZY_CONCRESOR(PrimerMaximo);
FUZZY_CONCRESOR(UltimoMaximo);
FUZZY_CONCRESOR(MediaDeMaximos);
FUZZY_CONCRESOR(CentroDeGravedad);
FUZZY_CONCRESOR(Altura);
FUZZY_CONCRESOR(Bisector);
// The rules' values weighted by their degrees and added, not divided by them.
FUZZY_CONCRESOR(SumaPonderada);
#undef FUZZY_CONCRESOR

class BloqueConcrecion {
public:
    explicit BloqueConcrecion(MaquinaInferencia* motor);
    ~BloqueConcrecion();
    BloqueConcrecion(const BloqueConcrecion&) = delete;
    BloqueConcrecion& operator=(const BloqueConcrecion&) = delete;
    void adicionarConcresor(Concresor* concresor);
    void motor(MaquinaInferencia* motor);
    // The block keeps the union norm that its defuzzifiers share.
    void conjuncion(Norma* norma);
    brumiax::BloqueConcrecion& modelo() { return *Modelo; }

private:
    std::unique_ptr<Norma> Conjuncion;
    std::unique_ptr<brumiax::BloqueConcrecion> Modelo;
};

// ---- the system an exported program derives from ---------------------------------------

class SistemaLogicaDifusa {
public:
    SistemaLogicaDifusa() = default;
    virtual ~SistemaLogicaDifusa();
    SistemaLogicaDifusa(const SistemaLogicaDifusa&) = delete;
    SistemaLogicaDifusa& operator=(const SistemaLogicaDifusa&) = delete;

    int numeroEntradas() const;
    int numeroSalidas() const;
    std::string nombreVariableEntrada(int i) const;
    std::string nombreVariableSalida(int i) const;
    // Every crisp output for the crisp inputs, as the workbench computes them.
    void calcular(float* entra, float* sale);

protected:
    // Built and deleted by the derived class.
    Universo* entradas = nullptr;
    Universo* salidas = nullptr;
    MaquinaInferencia* motor = nullptr;
    BloqueConcrecion* concreto = nullptr;
};

#endif
