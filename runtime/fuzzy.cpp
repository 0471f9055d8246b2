/*
 * Wraps the engine's objects in classes that exported programs create with plain constructors and
 * wire together through raw pointers. Each wrapper builds an engine object and holds it in
 * `Modelo`; when it goes to a container, `modeloDe` moves that object out and destroys the
 * wrapper, so a pointer handed over must not be used again. Universes, engine and block stay alive
 * instead and are reached through `modelo()`. The usual order is sets and fuzzifier into a
 * variable, variables into a universe, both universes into the engine, then defuzzifiers and the
 * block, after which `calcular` passes the arrays to the block.
 */
#include "fuzzy.hpp"

#include "defuzzification/bloque_concrecion.h"
#include "inference/maquina_inferencia.h"
#include "membership/conjuntos_parametricos.h"
#include "membership/universo.h"

#include <stdexcept>
#include <vector>

namespace {

// Takes over an object that an exported program hands to a container.
template <class T>
std::unique_ptr<T> adoptar(T* objeto) {
    // The pointer must come from `new` and have no other owner, because the returned `unique_ptr`
    // will delete it.
    return std::unique_ptr<T>(objeto);
}

// Empties the wrapper and then destroys it: the temporary from `adoptar` lives until the end of
// the return expression, by which time the model has been moved out. A null wrapper yields a null
// model, so callers need no check of their own. It works with any wrapper that has
// `extraerModelo`.
template <class T>
auto modeloDe(T* objeto) {
    return objeto ? adoptar(objeto)->extraerModelo() : nullptr;
}

}  // namespace

// ---- sets ------------------------------------------------------------------

ConjuntoDifuso::ConjuntoDifuso(std::unique_ptr<brumiax::ConjuntoDifuso> modelo)
    : Modelo(std::move(modelo)) {}
// Defined here, not in the header, because deleting a `unique_ptr` needs the complete engine type
// and the header only declares it forward. The other wrappers follow the same rule.
ConjuntoDifuso::~ConjuntoDifuso() = default;
// Leaves `Modelo` null, so a second call returns an empty pointer.
std::unique_ptr<brumiax::ConjuntoDifuso> ConjuntoDifuso::extraerModelo() {
    return std::move(Modelo);
}

// The wrapper and the engine class must share one name, since the macro uses it for both.
// `ConjuntoL(0, 2, 5)` builds `brumiax::ConjuntoL` with the cuts 0, 2 and 5 in that order.
#define FUZZY_CONJUNTO_TRES(Clase)                              \
    Clase::Clase(float minimo, float primerCorte, float maximo) \
        : ConjuntoDifuso(std::make_unique<brumiax::Clase>("", minimo, primerCorte, maximo)) {}
// The four-cut version, for shapes with two inner cuts between the minimum and the maximum.
#define FUZZY_CONJUNTO_CUATRO(Clase)                                                \
    Clase::Clase(float minimo, float primerCorte, float segundoCorte, float maximo) \
        : ConjuntoDifuso(                                                           \
              std::make_unique<brumiax::Clase>("", minimo, primerCorte, segundoCorte, maximo)) {}
FUZZY_CONJUNTO_TRES(ConjuntoL)
FUZZY_CONJUNTO_TRES(ConjuntoTriangulo)
FUZZY_CONJUNTO_TRES(ConjuntoGamma)
FUZZY_CONJUNTO_TRES(ConjuntoZ)
FUZZY_CONJUNTO_TRES(ConjuntoCampana)
FUZZY_CONJUNTO_TRES(ConjuntoS)
FUZZY_CONJUNTO_CUATRO(ConjuntoPi)
FUZZY_CONJUNTO_CUATRO(ConjuntoPiCampana)
#undef FUZZY_CONJUNTO_TRES
#undef FUZZY_CONJUNTO_CUATRO

ConjuntoSinglenton::ConjuntoSinglenton(float pico, float delta)
    : ConjuntoDifuso(std::make_unique<brumiax::ConjuntoSinglenton>("", pico, delta)) {}

namespace {

// Checks the parameters before building anything. A non-empty problem text becomes the exception's
// message, and as this runs while the base class is being initialised, the throw means that no set
// object comes into being.
std::unique_ptr<brumiax::ConjuntoDifuso> parametrico(int identificador,
                                                     std::initializer_list<float> parametros) {
    const std::vector<float> p(parametros);
    const std::string problema = brumiax::problemaParametros(identificador, p);
    if (!problema.empty()) throw std::invalid_argument(problema);
    return brumiax::crearConjuntoParametrico(identificador, "", p);
}

}  // namespace

// The order inside the braces is what the engine receives, so it has to match the order that the
// identifier expects; the compiler cannot detect a swap between floats. The same holds for the
// shapes below.
ConjuntoGaussiano::ConjuntoGaussiano(float sigma, float c)
    : ConjuntoDifuso(parametrico(brumiax::kConjuntoGaussiano, {sigma, c})) {}
ConjuntoCampanaGeneralizada::ConjuntoCampanaGeneralizada(float a, float b, float c)
    : ConjuntoDifuso(parametrico(brumiax::kConjuntoCampanaGeneralizada, {a, b, c})) {}
ConjuntoSigmoide::ConjuntoSigmoide(float a, float c)
    : ConjuntoDifuso(parametrico(brumiax::kConjuntoSigmoide, {a, c})) {}
ConjuntoDiferenciaSigmoides::ConjuntoDiferenciaSigmoides(float a1, float c1, float a2, float c2)
    : ConjuntoDifuso(parametrico(brumiax::kConjuntoDiferenciaSigmoides, {a1, c1, a2, c2})) {}
ConjuntoProductoSigmoides::ConjuntoProductoSigmoides(float a1, float c1, float a2, float c2)
    : ConjuntoDifuso(parametrico(brumiax::kConjuntoProductoSigmoides, {a1, c1, a2, c2})) {}
ConjuntoGaussianoDoble::ConjuntoGaussianoDoble(float sigma1, float c1, float sigma2, float c2)
    : ConjuntoDifuso(parametrico(brumiax::kConjuntoGaussianoDoble, {sigma1, c1, sigma2, c2})) {}
ConjuntoCoseno::ConjuntoCoseno(float centro, float ancho)
    : ConjuntoDifuso(parametrico(brumiax::kConjuntoCoseno, {centro, ancho})) {}
ConjuntoConcavo::ConjuntoConcavo(float inflexion, float fin)
    : ConjuntoDifuso(parametrico(brumiax::kConjuntoConcavo, {inflexion, fin})) {}
ConjuntoPico::ConjuntoPico(float centro, float ancho)
    : ConjuntoDifuso(parametrico(brumiax::kConjuntoPico, {centro, ancho})) {}
ConjuntoRectangulo::ConjuntoRectangulo(float inicio, float fin)
    : ConjuntoDifuso(parametrico(brumiax::kConjuntoRectangulo, {inicio, fin})) {}
// The list is passed on at whatever length it has, so a bad count can only be reported by the
// check in `parametrico`.
ConjuntoListaPuntos::ConjuntoListaPuntos(std::initializer_list<float> puntos)
    : ConjuntoDifuso(parametrico(brumiax::kConjuntoListaPuntos, puntos)) {}
ConjuntoLineal::ConjuntoLineal(std::initializer_list<float> coeficientes)
    : ConjuntoDifuso(parametrico(brumiax::kConjuntoLineal, coeficientes)) {}

// ---- fuzzifiers --------------------------------------------------------------

Difusor::Difusor(int identificador, const float* argumentos)
    : Modelo(brumiax::crearDifusor(identificador, argumentos)) {}
Difusor::~Difusor() = default;
std::unique_ptr<brumiax::Difusor> Difusor::extraerModelo() { return std::move(Modelo); }

// The interval is recalculated after the new count is stored, since it depends on that count. Call
// this before giving the fuzzifier to a variable, because `Modelo` is dereferenced and the
// handover empties it.
void Difusor::numeroPuntos(int n) {
    Modelo->numeroPuntos(n);
    Modelo->recalcularIntervalo();
}

// The temporary list exists only until the base constructor returns, so the pointer from `begin()`
// is valid during that call and no longer. No length goes with it: the identifier alone tells the
// engine how many values to read, two in this case. Fuzzifiers use the same identifiers as sets.
DifusorSinglenton::DifusorSinglenton(float centro, float ancho)
    : Difusor(brumiax::kConjuntoSinglenton, std::initializer_list<float>{centro, ancho}.begin()) {}
DifusorTriangulo::DifusorTriangulo(float centro, float menos, float mas)
    : Difusor(brumiax::kConjuntoTriangulo,
              std::initializer_list<float>{centro, menos, mas}.begin()) {}
DifusorCampana::DifusorCampana(float centro, float menos, float mas)
    : Difusor(brumiax::kConjuntoCampana, std::initializer_list<float>{centro, menos, mas}.begin()) {
}
// Five values, with both left-hand distances before both right-hand ones, not in alternating
// pairs.
DifusorPi::DifusorPi(float centro, float menos1, float menos2, float mas1, float mas2)
    : Difusor(brumiax::kConjuntoPi,
              std::initializer_list<float>{centro, menos1, menos2, mas1, mas2}.begin()) {}
DifusorPiCampana::DifusorPiCampana(float centro, float menos1, float menos2, float mas1, float mas2)
    : Difusor(brumiax::kConjuntoPiCampana,
              std::initializer_list<float>{centro, menos1, menos2, mas1, mas2}.begin()) {}

// ---- variables and universes ---------------------------------------------------

Variable::Variable(int numeroConjuntos)
    : Modelo(std::make_unique<brumiax::Variable>(numeroConjuntos)) {}
Variable::~Variable() = default;
std::unique_ptr<brumiax::Variable> Variable::extraerModelo() { return std::move(Modelo); }

void Variable::rangoMinimo(float valor) { Modelo->rangoMinimo(valor); }
void Variable::rangoMaximo(float valor) { Modelo->rangoMaximo(valor); }
// Takes ownership of the set; its wrapper no longer exists when this returns.
void Variable::adicionarConjuntos(ConjuntoDifuso* conjunto) {
    Modelo->adicionarConjuntos(modeloDe(conjunto));
}
void Variable::difusorEntrada(Difusor* difusor) { Modelo->difusorEntrada(modeloDe(difusor)); }
void Variable::nombreVariable(const char* nombre) { Modelo->nombreVariable(nombre ? nombre : ""); }
// A mode that the engine does not recognise leaves the default of `ConclusionVacia` in place
// instead of being cast to an invalid enumerator. The number is kept only in number mode: (1, 2.5)
// stores 2.5, while (2, 2.5) stores 0.
void Variable::conclusionVacia(int modo, float valor) {
    brumiax::ConclusionVacia c;
    if (brumiax::esModoConclusionVacia(modo))
        c.modo = static_cast<brumiax::ConclusionVacia::Modo>(modo);
    c.numero = c.modo == brumiax::ConclusionVacia::Numero ? valor : 0.0f;
    Modelo->conclusionVacia(c);
}

// Set both ends of the range first, because the step is worked out from the range as it stands now
// and later range calls here do not refresh it. A range of 0 to 10 with n = 100 gives a step of
// 0.1.
void Variable::numeroIntervalos(int n) {
    Modelo->numeroIntervalos(n);
    // Subtracting and dividing in double leaves a single rounding to float, at the end.
    const double ancho =
        static_cast<double>(Modelo->rangoMaximo()) - static_cast<double>(Modelo->rangoMinimo());
    // A count of zero or less gives a step of 0 and avoids dividing by zero.
    Modelo->intervalo(n > 0 ? static_cast<float>(ancho / n) : 0.0f);
}

Universo::Universo(int numeroVariables)
    : Modelo(std::make_unique<brumiax::Universo>(numeroVariables)) {}
Universo::~Universo() = default;
// The variable should be fully configured by now, as its wrapper is destroyed here and its setters
// can no longer be reached.
void Universo::adicionarVariable(Variable* variable) {
    Modelo->adicionarVariable(modeloDe(variable));
}
void Universo::sinUmbral(bool valor) { Modelo->sinUmbral(valor); }

// ---- operators -------------------------------------------------------------------

Norma::Norma(int identificador, float parametro)
    : Modelo(brumiax::crearNorma(identificador, parametro)) {}
Norma::~Norma() = default;
std::unique_ptr<brumiax::Norma> Norma::extraerModelo() { return std::move(Modelo); }

// Pastes the class name after `k` to get the identifier, so `Producto` selects
// `brumiax::kProducto`. A new operator needs an engine constant named this way. Operators without
// a parameter pass 0.
#define FUZZY_NORMA(Clase) \
    Clase::Clase() : Norma(brumiax::k##Clase, 0.0f) {}
// Same naming rule, but the family's parameter `p` reaches the engine.
#define FUZZY_FAMILIA(Clase) \
    Clase::Clase(float p) : Norma(brumiax::k##Clase, p) {}
FUZZY_NORMA(Producto)
FUZZY_NORMA(Minimo)
FUZZY_NORMA(ProductoAcotado)
FUZZY_NORMA(ProductoDrastico)
FUZZY_FAMILIA(FamiliaTp)
FUZZY_FAMILIA(FamiliaHp)
FUZZY_FAMILIA(FamiliaSp)
FUZZY_FAMILIA(FamiliaFp)
FUZZY_FAMILIA(FamiliaYp)
FUZZY_FAMILIA(FamiliaAp)
FUZZY_NORMA(Maximo)
FUZZY_NORMA(SumaAcotada)
FUZZY_NORMA(SumaDrastica)
FUZZY_NORMA(ProductoHamacher)
FUZZY_NORMA(SumaHamacher)
FUZZY_NORMA(SumaEinstein)
FUZZY_NORMA(MinimoNilpotente)
FUZZY_NORMA(MaximoNilpotente)
FUZZY_NORMA(SumaIlimitada)
#undef FUZZY_NORMA
#undef FUZZY_FAMILIA

Implicacion::Implicacion(int identificador) : Modelo(brumiax::crearImplicacion(identificador)) {}
Implicacion::~Implicacion() = default;
std::unique_ptr<brumiax::Implicacion> Implicacion::extraerModelo() { return std::move(Modelo); }

#define FUZZY_IMPLICACION(Clase) \
    Clase::Clase() : Implicacion(brumiax::k##Clase) {}
FUZZY_IMPLICACION(ImplicacionProducto)
FUZZY_IMPLICACION(ImplicacionMinimo)
FUZZY_IMPLICACION(ImplicacionKleenDienes)
FUZZY_IMPLICACION(ImplicacionLukasiewicz)
FUZZY_IMPLICACION(ImplicacionZadeh)
FUZZY_IMPLICACION(ImplicacionEstocastica)
FUZZY_IMPLICACION(ImplicacionGoguen)
FUZZY_IMPLICACION(ImplicacionGodel)
FUZZY_IMPLICACION(ImplicacionAguda)
#undef FUZZY_IMPLICACION

// ---- engine ----------------------------------------------------------------------

MaquinaInferencia::MaquinaInferencia(Universo* entradas, Universo* salidas, int numeroReglas)
    : Modelo(std::make_unique<brumiax::MaquinaInferencia>(entradas->modelo(), salidas->modelo(),
                                                          numeroReglas)) {}
MaquinaInferencia::~MaquinaInferencia() = default;

// Like the other operator setters here, this consumes the wrapper, so one norm object cannot serve
// two roles; create a separate one for each.
void MaquinaInferencia::and(Norma* norma) { Modelo->and (modeloDe(norma)); }
void MaquinaInferencia::composicion(Norma* norma) { Modelo->composicion(modeloDe(norma)); }
void MaquinaInferencia::implicacion(Implicacion* implicacion) {
    Modelo->implicacion(modeloDe(implicacion));
}

void MaquinaInferencia::conjuntoEntrada(int regla, int variable, int conjunto) {
    Modelo->numConjuntoEntrada(regla, variable, conjunto);
}
void MaquinaInferencia::conjuntoSalida(int regla, int variable, int conjunto) {
    Modelo->numConjuntoSalida(regla, variable, conjunto);
}
void MaquinaInferencia::modificador(int regla, int variable, float valor) {
    Modelo->modificador(regla, variable, valor);
}
void MaquinaInferencia::peso(int regla, float valor) { Modelo->peso(regla, valor); }
void MaquinaInferencia::disyuncion(Norma* norma) { Modelo->disyuncion(modeloDe(norma)); }
void MaquinaInferencia::disyuntiva(int regla, bool o) { Modelo->disyuntiva(regla, o); }
void MaquinaInferencia::negada(int regla, int var, bool n) { Modelo->negada(regla, var, n); }
// Rejects an empty expression as well as one that does not fit the engine's inputs, and does so
// before touching the rule, which therefore keeps its earlier condition. Rules count from 0 here
// but from 1 in the message: `regla` 0 is reported as rule 1.
void MaquinaInferencia::expresion(int regla, const Expresion& condicion) {
    if (!condicion.nodo() || !brumiax::expresionValida(*condicion.nodo(), Modelo->entradas()))
        throw std::invalid_argument("the condition of rule " + std::to_string(regla + 1) +
                                    " names an input or a set the system lacks");
    Modelo->regla(regla).expresion(condicion.nodo());
}

// The hedge is checked before the cast, so only 0, 1 or 2 can become a `Cerco`. The node stays
// modifiable until the hedge is set and is then shared as const.
Expresion Expresion::condicion(int entrada, int conjunto, float modificador, int cerco) {
    if (cerco < 0 || cerco > 2)
        throw std::invalid_argument("the hedge " + std::to_string(cerco) +
                                    " is none of 0, 1 (extremely) and 2 (seldom)");
    auto nodo = std::make_shared<brumiax::NodoExpresion>(
        brumiax::NodoExpresion::condicion(entrada, conjunto, modificador));
    nodo->cerco = static_cast<brumiax::Cerco>(cerco);
    Expresion e;
    e.Nodo = std::move(nodo);
    return e;
}

namespace {

// Copies each part's node into the new parent, so a part can be reused in several expressions.
// Empty parts are skipped: joining a, an empty expression and b gives a node with two children.
std::shared_ptr<const brumiax::NodoExpresion> unir(brumiax::NodoExpresion::Tipo tipo,
                                                   std::initializer_list<Expresion> partes) {
    std::vector<brumiax::NodoExpresion> hijos;
    for (const Expresion& p : partes)
        if (p.nodo()) hijos.push_back(*p.nodo());
    return std::make_shared<brumiax::NodoExpresion>(
        brumiax::NodoExpresion::union_(tipo, std::move(hijos)));
}

}  // namespace

Expresion Expresion::y(std::initializer_list<Expresion> partes) {
    Expresion e;
    e.Nodo = unir(brumiax::NodoExpresion::Y, partes);
    return e;
}

Expresion Expresion::o(std::initializer_list<Expresion> partes) {
    Expresion e;
    e.Nodo = unir(brumiax::NodoExpresion::O, partes);
    return e;
}

// Negating an empty expression gives another empty one, which `MaquinaInferencia::expresion` then
// refuses.
Expresion Expresion::no(const Expresion& parte) {
    Expresion e;
    if (parte.nodo())
        e.Nodo = std::make_shared<brumiax::NodoExpresion>(
            brumiax::NodoExpresion::negacion(*parte.nodo()));
    return e;
}

// ---- defuzzification ---------------------------------------------------------------

Concresor::Concresor(int identificador, MaquinaInferencia* motor, int numeroVariable,
                     Norma* conjuncion)
    : Modelo(brumiax::crearConcresor(identificador, motor ? &motor->modelo() : nullptr,
                                     numeroVariable,
                                     conjuncion ? &conjuncion->modelo() : nullptr)) {}
Concresor::~Concresor() = default;
std::unique_ptr<brumiax::Concresor> Concresor::extraerModelo() { return std::move(Modelo); }

// The engine and the norm are lent to the defuzzifier, not consumed: the base constructor passes
// the addresses of their models. The norm must therefore keep its model, which is why it goes to
// `BloqueConcrecion::conjuncion` and not through `modeloDe`.
#define FUZZY_CONCRESOR(Clase)                                                    \
    Clase::Clase(MaquinaInferencia* motor, int numeroVariable, Norma* conjuncion) \
        : Concresor(brumiax::k##Clase, motor, numeroVariable, conjuncion) {}
FUZZY_CONCRESOR(PrimerMaximo)
FUZZY_CONCRESOR(UltimoMaximo)
FUZZY_CONCRESOR(MediaDeMaximos)
FUZZY_CONCRESOR(CentroDeGravedad)
FUZZY_CONCRESOR(Altura)
FUZZY_CONCRESOR(Bisector)
FUZZY_CONCRESOR(SumaPonderada)
#undef FUZZY_CONCRESOR

BloqueConcrecion::BloqueConcrecion(MaquinaInferencia* motor)
    : Modelo(std::make_unique<brumiax::BloqueConcrecion>(motor ? &motor->modelo() : nullptr)) {}
BloqueConcrecion::~BloqueConcrecion() = default;

void BloqueConcrecion::adicionarConcresor(Concresor* concresor) {
    Modelo->adicionarConcresor(modeloDe(concresor));
}
// Only lends the engine to the block; the caller still owns it and deletes it.
void BloqueConcrecion::motor(MaquinaInferencia* motor) {
    Modelo->motor(motor ? &motor->modelo() : nullptr);
}
// Keeps the whole wrapper instead of extracting its model, because defuzzifiers may already hold
// that model's address.
void BloqueConcrecion::conjuncion(Norma* norma) {
    // Passing the norm already held must do nothing, since adopting it twice would delete the
    // object still in use.
    if (!norma || norma == Conjuncion.get()) return;
    // The block is pointed at the new norm first, as the next assignment destroys the old one.
    Modelo->conjuncion(&norma->modelo());
    Conjuncion = adoptar(norma);
}

// ---- system --------------------------------------------------------------------------

SistemaLogicaDifusa::~SistemaLogicaDifusa() = default;

// Gives 0 until the derived class has created its universe, whereas the name lookups below need it
// to exist.
int SistemaLogicaDifusa::numeroEntradas() const {
    return entradas ? entradas->modelo().numeroVariables() : 0;
}
int SistemaLogicaDifusa::numeroSalidas() const {
    return salidas ? salidas->modelo().numeroVariables() : 0;
}
std::string SistemaLogicaDifusa::nombreVariableEntrada(int i) const {
    return entradas->modelo().nombreVariable(i);
}
std::string SistemaLogicaDifusa::nombreVariableSalida(int i) const {
    return salidas->modelo().nombreVariable(i);
}
// Without a block nothing is computed and `sale` keeps its contents. No lengths are passed, so the
// caller sizes the arrays from `numeroEntradas` and `numeroSalidas`.
void SistemaLogicaDifusa::calcular(float* entra, float* sale) {
    if (concreto) concreto->modelo().salidaConcreta(entra, sale);
}
