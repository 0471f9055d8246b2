#include "interop/importador_fis.h"

#include "interop/formas_intercambio.h"

#include "interop/lectura_intercambio.h"
#include "io/cita_breve.h"

#include <cmath>
#include <map>

namespace brumiax {

namespace {

using namespace lectura;

// Membership functions with an equivalent shape. The others are named by the
// message that refuses them.
const std::map<std::string, FormaTermino>& formasFis() {
    static const std::map<std::string, FormaTermino> formas = {
        {"trimf", FormaTermino::Triangulo},
        {"trapmf", FormaTermino::Trapecio},
        {"rampmf", FormaTermino::Rampa},
        {"smf", FormaTermino::S},
        {"zmf", FormaTermino::Z},
        {"pimf", FormaTermino::PiCurva},
        {"constant", FormaTermino::Constante},
    };
    return formas;
}

// 'text' without its quotes; the text as it is when it has none. A quote
// left open runs to the end of the line, as fuzzylite reads it.
std::string sinComillas(const std::string& s) {
    const std::string t = recortar(s);
    if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'') return t.substr(1, t.size() - 2);
    if (!t.empty() && t.front() == '\'') return recortar(t.substr(1));
    return t;
}

class LectorFis {
public:
    SistemaIntercambio leer(const std::string& texto);

private:
    void problema(const std::string& texto) { S.problemas.push_back({Linea, texto}); }
    void clave(const std::string& seccion, const std::string& k, const std::string& valor);
    void claveSistema(const std::string& k, const std::string& valor);
    void claveVariable(VariableIntercambio& v, const std::string& k, const std::string& valor);
    void termino(VariableIntercambio& v, const std::string& valor);
    void regla(const std::string& texto);
    VariableIntercambio* variable(const std::string& seccion);

    // A count the [System] section declares, checked against what was read.
    struct Cuenta {
        std::string valor;
        int linea = 0;
    };
    void compararCuenta(const char* clave, const Cuenta& declarada, std::size_t leidas,
                        const char* que);

    SistemaIntercambio S;
    int Linea = 0;
    std::string Defuzzificacion = "centroid";
    int LineaDefuzzificacion = 0;
    Cuenta Entradas, Salidas, Reglas;
};

// MATLAB writes "[System]"; hand-edited files are found with "[system]" or
// "[INPUT1]", which its reader takes all the same.
std::string seccionCanonica(const std::string& s) {
    const std::string m = minusculas(s);
    for (const char* nombre : {"System", "Rules", "Input", "Output"}) {
        const std::string n = minusculas(nombre);
        if (m.compare(0, n.size(), n) == 0) return nombre + s.substr(n.size());
    }
    return s;
}

SistemaIntercambio LectorFis::leer(const std::string& texto) {
    std::string seccion;
    bool conSistema = false;
    for (const std::string& cruda : lineas(texto)) {
        ++Linea;
        const std::string l = recortar(cruda);
        if (l.empty()) continue;
        if (l[0] == '%' || l[0] == '#') {
            auto pares = leerComentario(l.substr(1));
            auto* v = variable(seccion);
            auto& destino = seccion == "Rules" ? S.comentariosReglas
                            : v                ? v->comentarios
                                               : S.comentarios;
            destino.insert(destino.end(), pares.begin(), pares.end());
            continue;
        }
        if (l.front() == '[' && l.back() == ']') {
            seccion = seccionCanonica(recortar(l.substr(1, l.size() - 2)));
            conSistema = conSistema || seccion == "System";
            if (seccion != "System" && seccion != "Rules" && !variable(seccion))
                problema("unknown section [" + citaBreve(seccion) + "]");
            continue;
        }
        if (seccion == "Rules") {
            regla(l);
            continue;
        }
        const std::size_t igual = l.find('=');
        if (igual == std::string::npos || seccion.empty()) {
            problema("cannot read " + citaBreve(l));
            continue;
        }
        clave(seccion, recortar(l.substr(0, igual)), recortar(l.substr(igual + 1)));
    }
    if (!conSistema) S.problemas.push_back({0, "the text has no [System] section"});
    compararCuenta("NumInputs", Entradas, S.entradas.size(), "inputs");
    compararCuenta("NumOutputs", Salidas, S.salidas.size(), "outputs");
    compararCuenta("NumRules", Reglas, S.reglas.size(), "rules");
    for (auto& salida : S.salidas) {
        salida.metodo = Defuzzificacion;
        salida.lineaMetodo = LineaDefuzzificacion;
    }
    aplicarComentarios(S);
    return S;
}

// [InputN] and [OutputN] name variable N (from 1); a section past the
// variables read so far adds one.
VariableIntercambio* LectorFis::variable(const std::string& seccion) {
    for (const std::string prefijo : {"Input", "Output"}) {
        if (seccion.compare(0, prefijo.size(), prefijo) != 0) continue;
        double n = 0.0;
        if (!numero(seccion.substr(prefijo.size()), n) || n < 1 || n > 10000 || n != std::floor(n))
            return nullptr;
        auto& lista = prefijo == "Input" ? S.entradas : S.salidas;
        while (lista.size() < static_cast<std::size_t>(n)) {
            lista.emplace_back();
            lista.back().linea = Linea;
        }
        return &lista[static_cast<std::size_t>(n) - 1];
    }
    return nullptr;
}

void LectorFis::clave(const std::string& seccion, const std::string& k, const std::string& valor) {
    if (seccion == "System") {
        claveSistema(k, valor);
    } else if (auto* v = variable(seccion)) {
        claveVariable(*v, k, valor);
    }
}

void LectorFis::claveSistema(const std::string& k, const std::string& valor) {
    const std::string v = sinComillas(valor);
    if (k == "Name") {
        S.nombre = v;
    } else if (k == "Type") {
        S.tipo = minusculas(v);
        S.lineaTipo = Linea;
    } else if (k == "AndMethod") {
        S.conjuncion = v;
        S.lineaConjuncion = Linea;
    } else if (k == "ImpMethod") {
        S.implicacion = v;
        S.lineaImplicacion = Linea;
    } else if (k == "AggMethod") {
        S.agregacion = v;
        S.lineaAgregacion = Linea;
    } else if (k == "OrMethod") {
        S.disyuncion = v;
        S.lineaDisyuncion = Linea;
    } else if (k == "DefuzzMethod") {
        Defuzzificacion = v;
        LineaDefuzzificacion = Linea;
    } else if (k == "NumInputs") {
        // The counts decide nothing: the sections and rules are counted as
        // read, and a count that disagrees is said in a note.
        Entradas = {v, Linea};
    } else if (k == "NumOutputs") {
        Salidas = {v, Linea};
    } else if (k == "NumRules") {
        Reglas = {v, Linea};
    }
}

void LectorFis::compararCuenta(const char* clave, const Cuenta& declarada, std::size_t leidas,
                               const char* que) {
    if (declarada.linea == 0) return;
    double n = 0.0;
    if (numero(declarada.valor, n) && n == static_cast<double>(leidas)) return;
    // Quoted short: the value may be any text.
    const std::string valor =
        declarada.valor.size() > 20 ? declarada.valor.substr(0, 20) + "..." : declarada.valor;
    S.notas.push_back({declarada.linea, std::string(clave) + "=" + valor + " disagrees with the " +
                                            std::to_string(leidas) + " " + que +
                                            " the file holds; those are read"});
}

void LectorFis::claveVariable(VariableIntercambio& v, const std::string& k,
                              const std::string& valor) {
    if (k == "Name") {
        v.nombre = sinComillas(valor);
        v.linea = Linea;
    } else if (k == "Range") {
        std::vector<double> r;
        const std::string t = recortar(valor);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']' &&
            numeros(t.substr(1, t.size() - 2), r) && r.size() == 2) {
            v.minimo = r[0];
            v.maximo = r[1];
            v.conRango = true;
        } else {
            problema("cannot read the range " + citaBreve(valor));
        }
    } else if (k.compare(0, 2, "MF") == 0) {
        termino(v, valor);
    }
}

// MFn='name':'type',[p1 p2 ...], with blanks around the colon and the comma
// as Octave writes them.
void LectorFis::termino(VariableIntercambio& v, const std::string& valor) {
    TerminoIntercambio t;
    t.linea = Linea;
    const std::size_t cierreNombre = valor.find('\'', valor.find('\'') + 1);
    const std::size_t dosPuntos =
        cierreNombre == std::string::npos ? std::string::npos : valor.find(':', cierreNombre);
    const std::size_t coma = valor.find(',', dosPuntos == std::string::npos ? 0 : dosPuntos);
    if (dosPuntos == std::string::npos || coma == std::string::npos ||
        recortar(valor.substr(cierreNombre + 1, dosPuntos - cierreNombre - 1)) != "") {
        problema("cannot read the membership function " + citaBreve(valor));
        return;
    }
    t.nombre = sinComillas(valor.substr(0, cierreNombre + 1));
    t.tipo = sinComillas(valor.substr(dosPuntos + 1, coma - dosPuntos - 1));
    const auto forma = formasFis().find(t.tipo);
    t.forma = forma == formasFis().end() ? FormaTermino::Ninguna : forma->second;
    t.identificador = identificadorFormaFis(t.tipo);
    if (t.identificador >= 0) t.forma = FormaTermino::Parametrica;
    std::string p = recortar(valor.substr(coma + 1));
    if (p.size() < 2 || p.front() != '[' || p.back() != ']' ||
        !numeros(p.substr(1, p.size() - 2), t.parametros))
        t.problema = "cannot read its parameters " + citaBreve(p);
    v.terminos.push_back(t);
}

// "a1 a2 ..., c1 c2 ... (weight) : connection". An index's sign is NOT and
// its fraction a hedge (fuzzylite writes .05 for somewhat and .2 for very).
void LectorFis::regla(const std::string& texto) {
    ReglaIntercambio r;
    r.linea = Linea;
    const std::size_t abre = texto.find('('), cierra = texto.find(')');
    const std::size_t dosPuntos = texto.find(':', cierra == std::string::npos ? 0 : cierra);
    std::vector<double> indices, peso, conexion;
    if (abre == std::string::npos || cierra == std::string::npos || cierra < abre ||
        dosPuntos == std::string::npos || !numeros(texto.substr(0, abre), indices) ||
        !numeros(texto.substr(abre + 1, cierra - abre - 1), peso) || peso.size() != 1 ||
        !numeros(texto.substr(dosPuntos + 1), conexion) || conexion.size() != 1) {
        problema("cannot read the rule " + citaBreve(texto));
        return;
    }
    const std::size_t ne = S.entradas.size(), ns = S.salidas.size();
    if (indices.size() != ne + ns) {
        problema("the rule " + citaBreve(texto) + " has " + std::to_string(indices.size()) +
                 " indices for " + std::to_string(ne + ns) + " variables");
        return;
    }
    r.peso = peso[0];
    r.disyuncion = conexion[0] == 2;
    if (conexion[0] != 1 && conexion[0] != 2)
        r.problemas.push_back("connection " + numeroExacto(conexion[0]) +
                              " is neither AND (1) nor OR (2)");
    // Conditions under a hedge that is no power make the rule an expression.
    std::vector<NodoExpresion> condiciones;
    bool conCerco = false;
    for (std::size_t i = 0; i < ne + ns; ++i) {
        const bool entrada = i < ne;
        const double x = indices[i];
        const double entero = std::trunc(x);
        const double fraccion = std::round(std::fabs(x - entero) * 100.0) / 100.0;
        const std::string variable =
            "'" + (entrada ? S.entradas[i] : S.salidas[i - ne]).nombre + "'";
        // A negative index is NOT: on a condition the complement of the
        // hedged degree; the model has no negated conclusion.
        if (x < 0 && entrada) {
            r.negaciones.resize(ne, 0);
            r.negaciones[i] = 1;
        } else if (x < 0) {
            r.problemas.push_back("NOT on " + variable);
        }
        double modificador = 1.0;
        Cerco cerco = Cerco::Ninguno;
        if (fraccion == 0.05) {
            modificador = 0.5;
        } else if (fraccion == 0.2) {
            modificador = 2.0;
        } else if (fraccion == 0.3 && entrada) {
            cerco = Cerco::Extremadamente;
        } else if (fraccion == 0.01 && entrada) {
            cerco = Cerco::Raramente;
        } else if (fraccion != 0.0) {
            const std::string nombre = fraccion == 0.3    ? "hedge extremely"
                                       : fraccion == 0.01 ? "hedge seldom"
                                                          : "hedge code " + numeroExacto(fraccion);
            r.problemas.push_back("the " + nombre + " on " + variable + " has no equivalent");
        }
        // An index beyond any count of terms names none; an int cannot hold it.
        if (std::fabs(entero) > 1e6) {
            r.problemas.push_back("the index " + numeroExacto(x) + " for " + variable +
                                  " names no term");
            continue;
        }
        const int posicion = static_cast<int>(std::fabs(entero)) - 1;
        if (entrada) {
            r.antecedentes.push_back(posicion);
            r.modificadores.push_back(modificador);
            conCerco = conCerco || cerco != Cerco::Ninguno;
            if (posicion >= 0) {
                NodoExpresion c = NodoExpresion::condicion(static_cast<int>(i), posicion,
                                                           static_cast<float>(modificador));
                c.cerco = cerco;
                condiciones.push_back(x < 0 ? NodoExpresion::negacion(std::move(c)) : c);
            }
        } else {
            if (modificador != 1.0)
                r.problemas.push_back("a hedge on the conclusion for " + variable);
            r.consecuentes.push_back(posicion);
        }
    }
    if (conCerco)
        r.expresion = std::make_shared<NodoExpresion>(
            condiciones.size() == 1
                ? condiciones[0]
                : NodoExpresion::union_(r.disyuncion ? NodoExpresion::O : NodoExpresion::Y,
                                        std::move(condiciones)));
    S.reglas.push_back(r);
}

}  // namespace

SistemaIntercambio leerTextoFis(const std::string& texto) { return LectorFis().leer(texto); }

ResultadoImportacion importarFis(const std::string& texto) {
    return importarDescripcion(leerTextoFis(texto));
}

}  // namespace brumiax
