// From the model to the neutral description that the ".fis" and ".fcl"
// writers print. Whatever a file cannot say is listed as a loss, with what
// the file says instead.

#include "interop/intercambio.h"

#include "document/documento_sistema.h"
#include "defuzzification/descriptor_concresor.h"
#include "inference/descriptores_operadores.h"
#include "membership/descriptor_forma.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace brumiax {

namespace {

std::string comillas(const std::string& s) { return "'" + s + "'"; }

Comentario par(const std::string& clave, const std::string& valor) { return {clave, {valor}}; }

std::string textoConclusionVacia(const ConclusionVacia& c) {
    switch (c.modo) {
        case ConclusionVacia::Numero: return numeroExacto(c.numero);
        case ConclusionVacia::CentroRango: return "middle";
        case ConclusionVacia::NoNumero: return "nan";
        case ConclusionVacia::SinDefinir: break;
    }
    return "unset";
}

// A set of degree 0 everywhere is how a rule concludes nothing for an
// output; the files say that with no term.
bool esNulo(const ConjuntoDifuso& c) {
    if (c.identificador() != kConjuntoListaPuntos) return false;
    const std::vector<float> q = c.parametros();
    for (std::size_t i = 1; i < q.size(); i += 2)
        if (q[i] != 0.0f) return false;
    return true;
}

// Positions of an output's sets in the file: null sets take none (-1).
std::vector<int> posicionesSinNulos(const Variable& v) {
    std::vector<int> r;
    int siguiente = 0;
    for (int c = 0; c < v.numeroConjuntos(); ++c)
        r.push_back(esNulo(*v.conjunto(c)) ? -1 : siguiente++);
    return r;
}

// The hedges both files can say: none, "very" and "somewhat".
bool hedgeExpresable(float m) { return m == 1.0f || m == 2.0f || m == 0.5f; }

class Descripcion {
public:
    Descripcion(const DocumentoSistema& d, bool fcl, std::vector<LineaInforme>& perdidas)
        : Doc(d), Fcl(fcl), Perdidas(perdidas) {}
    SistemaIntercambio ejecutar();

private:
    void perdida(const std::string& texto) { Perdidas.push_back({0, texto}); }
    // With `constantes` every set is the constant of its height centre.
    VariableIntercambio variable(const Variable& v, bool entrada, bool constantes = false);
    TerminoIntercambio termino(const ConjuntoDifuso& c, const Variable& v, const std::string& lado);
    // Whether output k is a Sugeno output: the height method over sets that
    // are 1 at their height centres, which a weighted average of constants
    // computes exactly.
    bool promedioPonderado(int k) const;
    std::string conjuncion(const Norma& n);
    std::string agregacion(const Norma& n) { return sNorma(n, "the union-intersection norm"); }
    std::string sNorma(const Norma& n, const std::string& papel);
    std::string metodo(const Concresor& c, const std::string& salida);
    void reglas(SistemaIntercambio& s);
    // An expression rule as the file's rules: FCL writes it as it stands,
    // FIS as one list or one rule per AND-list where that is exact.
    std::vector<ReglaIntercambio> reglasDeExpresion(int j, const Regla& r);
    bool divisible() const;
    bool cubre(const std::vector<int>& conjuntos, const Variable& v) const;

    const DocumentoSistema& Doc;
    bool Fcl;
    std::vector<LineaInforme>& Perdidas;
};

SistemaIntercambio Descripcion::ejecutar() {
    SistemaIntercambio s;
    s.nombre = Doc.descripcion();
    s.descripcion = Doc.descripcion();
    s.comentarios.push_back(par("Description", Doc.descripcion()));
    const Norma& comp = Doc.motor().composicion();
    s.comentarios.push_back(
        {"Composition", {std::to_string(comp.identificador()), numeroExacto(comp.parametro())}});
    // Other tools never floor degrees, so the file computes as the system
    // does; a file of ours without the remark reads back with the floor.
    if (Doc.entradas().sinUmbral() || Doc.salidas().sinUmbral())
        s.comentarios.push_back(par("Floor", "none"));
    s.conjuncion = conjuncion(Doc.motor().and ());
    const Implicacion& impl = Doc.motor().implicacion();
    const DescriptorImplicacion* di = descriptorImplicacion(impl.identificador());
    const bool conNombre = di && *di->nombreIntercambio;
    s.implicacion = conNombre ? di->nombreIntercambio : "min";
    if (!conNombre)
        perdida("the logical implication " + comillas(impl.tipo()) +
                " has no name in the file; written as the minimum");
    s.agregacion = agregacion(Doc.conj());
    if (Doc.motor().conDisyunciones() || Doc.motor().conExpresiones())
        s.disyuncion = sNorma(Doc.motor().disyuncion(), "the OR norm");
    for (int i = 0; i < Doc.entradas().numeroVariables(); ++i)
        s.entradas.push_back(variable(Doc.entradas().variable(i), true));
    bool sugeno = Doc.salidas().numeroVariables() > 0;
    for (int k = 0; k < Doc.salidas().numeroVariables(); ++k) {
        const std::string& nombre = Doc.salidas().nombreVariable(k);
        if (promedioPonderado(k)) {
            s.salidas.push_back(variable(Doc.salidas().variable(k), false, true));
            s.salidas.back().metodo =
                Doc.concreto().concresor(k).identificador() == kSumaPonderada ? "wtsum" : "wtaver";
            continue;
        }
        sugeno = false;
        s.salidas.push_back(variable(Doc.salidas().variable(k), false));
        s.salidas.back().metodo = k < Doc.concreto().numeroConcresores()
                                      ? metodo(Doc.concreto().concresor(k), nombre)
                                      : "centroid";
    }
    if (sugeno) s.tipo = "sugeno";
    reglas(s);
    return s;
}

bool Descripcion::promedioPonderado(int k) const {
    if (k >= Doc.concreto().numeroConcresores()) return false;
    const int id = Doc.concreto().concresor(k).identificador();
    if (id != kAltura && id != kSumaPonderada) return false;
    const Variable& v = Doc.salidas().variable(k);
    for (int c = 0; c < v.numeroConjuntos(); ++c) {
        const ConjuntoDifuso& conjunto = *v.conjunto(c);
        if (!esNulo(conjunto) && conjunto.pertenencia(conjunto.centroAltura()) != 1.0f)
            return false;
    }
    return true;
}

std::string Descripcion::conjuncion(const Norma& n) {
    const std::string nombre = nombreIntercambioNorma(n);
    if (!nombre.empty() && esT_Norma(n.identificador())) return nombre;
    perdida("the AND norm " + comillas(n.tipo()) + " with parameter " +
            numeroExacto(n.parametro()) + " has no name in the file; written as the minimum");
    return "min";
}

std::string Descripcion::sNorma(const Norma& n, const std::string& papel) {
    const std::string nombre = nombreIntercambioNorma(n);
    if (!nombre.empty() && !esT_Norma(n.identificador())) return nombre;
    perdida(papel + " " + comillas(n.tipo()) + " with parameter " + numeroExacto(n.parametro()) +
            " has no name in the file; written as the maximum");
    return "max";
}

std::string Descripcion::metodo(const Concresor& c, const std::string& salida) {
    const DescriptorConcresor* d = descriptorConcresor(c.identificador());
    if (d && *d->nombreIntercambio) return d->nombreIntercambio;
    perdida("output " + comillas(salida) + ": the defuzzifier " + comillas(c.nombre()) +
            " has no name in the file; written as the centroid");
    return "centroid";
}

VariableIntercambio Descripcion::variable(const Variable& v, bool entrada, bool constantes) {
    const std::string lado = (entrada ? "input " : "output ") + comillas(v.nombreVariable());
    VariableIntercambio x;
    x.nombre = v.nombreVariable();
    x.minimo = v.rangoMinimo();
    x.maximo = v.rangoMaximo();
    x.conRango = true;
    std::vector<std::string> singletons, rectangulos;
    for (int c = 0; c < v.numeroConjuntos(); ++c) {
        if (!entrada && esNulo(*v.conjunto(c))) continue;
        if (!constantes) {
            x.terminos.push_back(termino(*v.conjunto(c), v, lado));
            const TerminoIntercambio& t = x.terminos.back();
            if (t.forma == FormaTermino::Rectangulo)
                singletons.push_back(std::to_string(x.terminos.size()));
            else if (t.forma == FormaTermino::Parametrica && t.identificador == kConjuntoRectangulo)
                rectangulos.push_back(std::to_string(x.terminos.size()));
            continue;
        }
        if (v.conjunto(c)->identificador() == kConjuntoLineal) {
            x.terminos.push_back(termino(*v.conjunto(c), v, lado));
            continue;
        }
        TerminoIntercambio t;
        t.nombre = v.conjunto(c)->nombre();
        t.forma = FormaTermino::Constante;
        t.parametros = {v.conjunto(c)->centroAltura()};
        x.terminos.push_back(t);
    }
    // Both travel as rectangles: each is named, since the exports that came
    // before either list read every rectangle as a singleton.
    if (!singletons.empty()) x.comentarios.push_back({"Singletons", singletons});
    if (!rectangulos.empty()) x.comentarios.push_back({"Rectangles", rectangulos});
    x.comentarios.push_back(par("Intervals", std::to_string(v.numeroIntervalos())));
    x.conclusionVacia = v.conclusionVacia();
    // A .fis file cannot say it, and its readers differ (MATLAB takes the
    // middle of the range, fuzzylite NaN): our remark carries it.
    if (!entrada && x.conclusionVacia.definida())
        x.comentarios.push_back(par("NoRuleValue", textoConclusionVacia(x.conclusionVacia)));
    x.comentarios.push_back(par("Step", numeroExacto(v.intervalo())));
    const Difusor& d = v.difusorEntrada();
    if (d.identificador() == kConjuntoSinglenton) {
        const auto& singleton = static_cast<const DifusorSinglenton&>(d);
        x.comentarios.push_back(par("Fuzzifier", numeroExacto(singleton.delta())));
        x.comentarios.push_back(par("Centre", numeroExacto(d.centro())));
        x.comentarios.push_back(par("Points", std::to_string(d.numeroPuntos())));
        if (entrada && d.numeroPuntos() > 2)
            perdida(lado + ": the singleton fuzzifier samples " + std::to_string(d.numeroPuntos()) +
                    " points around the input; the file evaluates the input alone");
    } else if (entrada) {
        perdida(lado + ": the " + comillas(d.tipo()) +
                " fuzzifier has no equivalent in the file; written as a singleton");
    } else {
        perdida(lado + ": its " + comillas(d.tipo()) +
                " fuzzifier, unused by inference, is not kept");
    }
    return x;
}

TerminoIntercambio Descripcion::termino(const ConjuntoDifuso& c, const Variable& v,
                                        const std::string& lado) {
    TerminoIntercambio t;
    t.nombre = c.nombre();
    bool marcoCorto = false;
    const ContextoTermino contexto{Fcl, v.rangoMinimo(), v.rangoMaximo(), &marcoCorto};
    if (const DescriptorForma* d = descriptorForma(c.identificador())) d->termino(c, contexto, t);
    // Rules over an L or Z set do not fire left of its frame, nor over a
    // Gamma or S set right of it, although the shape is 1 there.
    if (marcoCorto)
        perdida(lado + ", set " + comillas(c.nombre()) +
                ": its frame leaves part of the range where the set is 1 but rules over it do "
                "not fire; the file's set fires there");
    return t;
}

bool Descripcion::cubre(const std::vector<int>& conjuntos, const Variable& v) const {
    std::vector<std::pair<float, float>> tramos;
    for (int c : conjuntos)
        if (const ConjuntoDifuso* s = v.conjunto(c)) tramos.emplace_back(s->minimo(), s->maximo());
    std::sort(tramos.begin(), tramos.end());
    float cubierto = v.rangoMinimo();
    for (const auto& [desde, hasta] : tramos) {
        if (desde > cubierto) return false;
        cubierto = std::max(cubierto, hasta);
    }
    return !tramos.empty() && cubierto >= v.rangoMaximo();
}

void Descripcion::reglas(SistemaIntercambio& s) {
    const MaquinaInferencia& m = Doc.motor();
    const Universo& entradas = Doc.entradas();
    const bool idempotente = Doc.conj().identificador() == kMaximo;
    // Rules that leave an input out and agree on everything else are one rule
    // of the file when the maximum aggregates (a conclusion twice is once).
    std::map<std::tuple<std::vector<int>, std::vector<char>, std::vector<int>, float>, std::size_t>
        vistas;
    std::vector<std::vector<std::vector<int>>> fuentes;  // per rule, per input: sets left out
    std::vector<std::string> certezas;
    bool conCerteza = false;
    std::vector<std::vector<int>> posiciones;
    for (int k = 0; k < Doc.salidas().numeroVariables(); ++k)
        posiciones.push_back(posicionesSinNulos(Doc.salidas().variable(k)));
    for (int j = 0; j < m.numeroReglas(); ++j) {
        const Regla& r = m.regla(j);
        if (r.expresion()) {
            for (ReglaIntercambio& x : reglasDeExpresion(j, r)) {
                for (std::size_t k = 0; k < x.consecuentes.size() && k < posiciones.size(); ++k) {
                    int& c = x.consecuentes[k];
                    if (c >= 0 && c < static_cast<int>(posiciones[k].size()))
                        c = posiciones[k][static_cast<std::size_t>(c)];
                }
                s.reglas.push_back(std::move(x));
                fuentes.emplace_back();
                certezas.push_back(numeroExacto(r.certeza()));
                conCerteza = conCerteza || r.certeza() != 1.0f;
            }
            continue;
        }
        ReglaIntercambio x;
        x.disyuncion = r.disyuntiva();
        bool conFuera = false;
        for (int i = 0; i < r.numeroEntradas() && i < entradas.numeroVariables(); ++i) {
            const float mod = r.modificador(i);
            if (mod <= 0.0f) {
                x.antecedentes.push_back(-1);
                x.modificadores.push_back(1.0);
                // An input an OR rule leaves out takes no part, as in the file.
                conFuera = conFuera || !x.disyuncion;
                continue;
            }
            x.antecedentes.push_back(r.antecedente(i));
            if (r.negada(i)) {
                x.negaciones.resize(static_cast<std::size_t>(r.numeroEntradas()), 0);
                x.negaciones[static_cast<std::size_t>(i)] = 1;
            }
            double hedge = mod;
            if (!hedgeExpresable(mod)) {
                perdida("rule " + std::to_string(j + 1) + ": the modifier " + numeroExacto(mod) +
                        " on input " + comillas(entradas.nombreVariable(i)) +
                        " has no hedge in the file; written without it");
                hedge = 1.0;
            }
            x.modificadores.push_back(hedge);
        }
        x.consecuentes = r.consecuentes();
        for (std::size_t k = 0; k < x.consecuentes.size() && k < posiciones.size(); ++k) {
            int& c = x.consecuentes[k];
            if (c >= 0 && c < static_cast<int>(posiciones[k].size()))
                c = posiciones[k][static_cast<std::size_t>(c)];
        }
        x.certeza = r.certeza();
        x.peso = r.peso();
        const auto clave = std::make_tuple(x.antecedentes, x.negaciones, x.consecuentes, r.peso());
        auto vista = vistas.find(clave);
        const bool unir = conFuera && idempotente && vista != vistas.end();
        const std::size_t destino = unir ? vista->second : s.reglas.size();
        if (!unir) {
            if (conFuera) vistas[clave] = destino;
            s.reglas.push_back(x);
            fuentes.emplace_back(static_cast<std::size_t>(r.numeroEntradas()));
            certezas.push_back(numeroExacto(r.certeza()));
            conCerteza = conCerteza || r.certeza() != 1.0f;
        }
        for (int i = 0; i < r.numeroEntradas(); ++i)
            if (r.modificador(i) <= 0.0f && !r.disyuntiva())
                fuentes[destino][static_cast<std::size_t>(i)].push_back(r.antecedente(i));
    }
    for (std::size_t j = 0; j < s.reglas.size(); ++j)
        for (std::size_t i = 0; i < fuentes[j].size(); ++i)
            if (!fuentes[j][i].empty() &&
                !cubre(fuentes[j][i], entradas.variable(static_cast<int>(i))))
                perdida("rule " + std::to_string(j + 1) + " of the file leaves out input " +
                        comillas(entradas.nombreVariable(static_cast<int>(i))) +
                        ", which fires only where its sets meet the input; the file's rule "
                        "fires everywhere");
    if (conCerteza) s.comentariosReglas.push_back({"Certainty", certezas});
}

}  // namespace

bool Descripcion::divisible() const {
    // max(a, b) then the minimum or product implication is the maximum of the
    // two rules' conclusions, which the maximum then aggregates; a weighted
    // average counts the two rules twice.
    if (Doc.motor().disyuncion().identificador() != kMaximo ||
        Doc.conj().identificador() != kMaximo)
        return false;
    for (int k = 0; k < Doc.concreto().numeroConcresores(); ++k)
        if (Doc.concreto().concresor(k).identificador() == kAltura) return false;
    return true;
}

namespace {

// A copy whose hedges the file can say, each other one dropped with a word.
NodoExpresion conHedgesDelArchivo(const NodoExpresion& n,
                                  const std::function<void(int, float)>& perdida) {
    NodoExpresion c = n;
    if (c.tipo == NodoExpresion::Condicion && !hedgeExpresable(c.modificador)) {
        perdida(c.entrada, c.modificador);
        c.modificador = 1.0f;
    }
    for (NodoExpresion& h : c.hijos) h = conHedgesDelArchivo(h, perdida);
    return c;
}

}  // namespace

std::vector<ReglaIntercambio> Descripcion::reglasDeExpresion(int j, const Regla& r) {
    const Universo& entradas = Doc.entradas();
    const auto ne = static_cast<std::size_t>(entradas.numeroVariables());
    const std::string cual = "rule " + std::to_string(j + 1);
    const NodoExpresion e = conHedgesDelArchivo(*r.expresion(), [&](int i, float m) {
        perdida(cual + ": the modifier " + numeroExacto(m) + " on input " +
                comillas(entradas.nombreVariable(i)) +
                " has no hedge in the file; written without it");
    });
    ReglaIntercambio base;
    base.antecedentes.assign(ne, -1);
    base.modificadores.assign(ne, 1.0);
    base.consecuentes = r.consecuentes();
    base.certeza = r.certeza();
    base.peso = r.peso();
    if (Fcl) {
        base.expresion = std::make_shared<NodoExpresion>(e);
        return {base};
    }
    std::string porque;
    const std::vector<ListaCondiciones> listas = formaDisyuntiva(e, 64, porque);
    // Each list as the file's AND rule; a list that names an input twice
    // has no such rule (a AND a is a only under the minimum).
    std::vector<ReglaIntercambio> partes;
    for (const ListaCondiciones& lista : listas) {
        ReglaIntercambio x = base;
        x.negaciones.assign(ne, 0);
        for (const LiteralExpresion& c : lista) {
            const auto i = static_cast<std::size_t>(c.entrada);
            const bool mismo = x.antecedentes[i] == c.conjunto &&
                               x.modificadores[i] == c.modificador &&
                               (x.negaciones[i] != 0) == c.negada;
            if (x.antecedentes[i] >= 0 &&
                !(mismo && Doc.motor().and ().identificador() == kMinimo)) {
                porque = "input " + comillas(entradas.nombreVariable(c.entrada)) +
                         " twice in one AND-list";
                break;
            }
            x.antecedentes[i] = c.conjunto;
            x.modificadores[i] = c.modificador;
            x.negaciones[i] = c.negada ? 1 : 0;
        }
        partes.push_back(std::move(x));
    }
    if (porque.empty() && partes.size() == 1) return partes;
    // A choice among distinct inputs, one condition each, is an OR rule.
    std::vector<char> vistas(ne, 0);
    bool eleccion = porque.empty();
    for (const ListaCondiciones& lista : listas)
        eleccion =
            eleccion && lista.size() == 1 && !vistas[static_cast<std::size_t>(lista[0].entrada)]++;
    if (eleccion) {
        ReglaIntercambio x = base;
        x.disyuncion = true;
        x.negaciones.assign(ne, 0);
        for (const ListaCondiciones& lista : listas) {
            const auto i = static_cast<std::size_t>(lista[0].entrada);
            x.antecedentes[i] = lista[0].conjunto;
            x.modificadores[i] = lista[0].modificador;
            x.negaciones[i] = lista[0].negada ? 1 : 0;
        }
        return {x};
    }
    if (porque.empty() && divisible()) return partes;
    if (porque.empty())
        porque = "an OR of " + std::to_string(listas.size()) +
                 " AND-lists, which splits into as many rules exactly only when the OR norm and "
                 "the union-intersection are the maximum and no output takes the height method";
    perdida(cual + ": its condition " + comillas(textoExpresion(*r.expresion(), entradas)) +
            " has no equivalent in FIS (" + porque + "); the rule is left out");
    return {};
}

SistemaIntercambio describirDocumento(const DocumentoSistema& documento, bool fcl,
                                      std::vector<LineaInforme>& perdidas) {
    return Descripcion(documento, fcl, perdidas).ejecutar();
}

}  // namespace brumiax
