#include "codegen/generador_texto.h"

#include "codegen/formato_codigo.h"
#include "membership/conjuntos_parametricos.h"

namespace brumiax {

using codegen::escribir;
using codegen::escribirLinea;

namespace {

// Room for the key points of any set or fuzzifier.
constexpr int kPuntosClavesTexto = 10;

void puntos(std::string& t, const float* p, int n) {
    for (int i = 0; i < n && i < kPuntosClavesTexto; ++i)
        escribir(t, "%f ", static_cast<double>(p[i]));
    t += codegen::kFinLinea;
}

void cabeceraVariable(const Variable& v, std::string& t) {
    escribirLinea(t, "        %s : %s", "Nombre de la Variable", v.nombreVariable().c_str());
    escribirLinea(t, "        %s : %f", "Minimum value", static_cast<double>(v.rangoMinimo()));
    escribirLinea(t, "        %s : %f", "Maximum value", static_cast<double>(v.rangoMaximo()));
    escribirLinea(t, "        %s : %d", "Number of Labels", v.numeroConjuntos());
}

std::vector<std::string> nombres(const Universo& u) {
    std::vector<std::string> n;
    for (int i = 0; i < u.numeroVariables(); ++i) n.push_back(u.variable(i).nombreVariable());
    return n;
}

// An output's sets; `entradas` names the inputs a linear conclusion reads.
void conjuntos(const Variable& v, std::string& t, const PuntoControl& verTamano,
               const std::vector<std::string>& entradas = {}) {
    for (int j = 0; j < v.numeroConjuntos(); ++j) {
        verTamano(t);
        const ConjuntoDifuso& c = *v.conjunto(j);
        escribirLinea(t, "            %s %d:", "Set Number", j + 1);
        escribirLinea(t, "                %s : %s", "Label", c.nombre().c_str());
        escribirLinea(t, "                %s : %s", "Type of Set", c.tipo().c_str());
        escribir(t, "                %s :", "Parameters");
        const std::vector<float> valores = c.parametros();
        if (!valores.empty()) {
            // Named, as these shapes' parameters are not all positions.
            for (std::size_t i = 0; i < valores.size(); ++i)
                escribir(t, " %s = %f",
                         nombreParametroConjunto(c.identificador(), static_cast<int>(i)).c_str(),
                         static_cast<double>(valores[i]));
            t += codegen::kFinLinea;
            if (c.identificador() == kConjuntoLineal)
                escribirLinea(t, "                %s : %s = %s", "Linear Conclusion",
                              v.nombreVariable().c_str(), formulaLineal(c, entradas).c_str());
            continue;
        }
        float p[kPuntosClavesTexto] = {};
        c.puntosClaves(p);
        puntos(t, p, c.numeroPuntosClaves());
    }
}

// Said only when the output has one, as other descriptions stay as they were.
void conclusionVacia(const Variable& v, std::string& t) {
    const ConclusionVacia& c = v.conclusionVacia();
    const char* que = "When No Rule Fires";
    switch (c.modo) {
        case ConclusionVacia::Numero:
            escribirLinea(t, "        %s : %f", que, static_cast<double>(c.numero));
            break;
        case ConclusionVacia::CentroRango:
            escribirLinea(t, "        %s : %s", que, "Middle of the Range");
            break;
        case ConclusionVacia::NoNumero: escribirLinea(t, "        %s : %s", que, "NaN"); break;
        case ConclusionVacia::SinDefinir: break;
    }
}

void regla(const SistemaExportable& s, const Regla& r, std::string& t,
           const PuntoControl& verTamano) {
    escribir(t, "%s", "IF");
    const int ni = r.expresion() ? 0 : s.entradas.numeroVariables();
    if (r.expresion()) t += " " + textoExpresion(*r.expresion(), s.entradas);
    for (int j = 0; j < ni; ++j) {
        verTamano(t);
        const Variable& v = s.entradas.variable(j);
        escribir(t, " %s %s", v.nombreVariable().c_str(), "is");
        // Said only of a negated condition, so that other descriptions stay as they were.
        if (j < r.numeroEntradas() && r.negada(j)) escribir(t, " %s", "NOT");
        const double m = codegen::modificador(r, j);
        if (m < 1.0) escribir(t, " %s(%f)", "low", m);
        if (m > 1.0) escribir(t, " %s(%f)", "very", m);
        const ConjuntoDifuso* c = v.conjunto(codegen::antecedente(r, j));
        escribir(t, " %s", c ? c->nombre().c_str() : "");
        if (j + 1 < ni) escribir(t, " %s", r.disyuntiva() ? "OR" : "AND");
    }
    escribir(t, " %s", "THEN");
    const int no = s.salidas.numeroVariables();
    for (int k = 0; k < no; ++k) {
        verTamano(t);
        const Variable& v = s.salidas.variable(k);
        escribir(t, " %s %s", v.nombreVariable().c_str(), "is");
        const ConjuntoDifuso* c = v.conjunto(codegen::consecuente(r, k));
        escribir(t, " %s", c ? c->nombre().c_str() : "");
        if (k + 1 < no) escribir(t, " %s", "AND");
    }
    // Said only when the rule has one, as a hedge of 1 is not said.
    if (r.peso() != 1.0f) escribir(t, " %s %f", "WITH", static_cast<double>(r.peso()));
    t += codegen::kFinLinea;
}

}  // namespace

std::string generarTexto(const SistemaExportable& s, const PuntoControl& control) {
    const PuntoControl verTamano = [&control](std::string& t) {
        if (control) control(t);
    };
    std::string t;
    // The title has no line end of its own: the two line ends that follow
    // close it and leave one empty line.
    escribir(t, "// %s ", "Description of the Fuzzy Logic System ");
    t += codegen::kFinLinea;
    t += codegen::kFinLinea;
    escribirLinea(t, "%s : %d", "Number of Inputs", s.entradas.numeroVariables());
    escribirLinea(t, "%s : %d", "Number of Outputs", s.salidas.numeroVariables());
    escribirLinea(t, "%s : %d", "Number of Rules", s.motor.numeroReglas());
    escribirLinea(t, "%s : %s", "AND Operator", s.motor.and ().tipo().c_str());
    // Only a system with OR rules has use for its OR operator.
    if (codegen::usaDisyuncion(s))
        escribirLinea(t, "%s : %s", "OR Operator", s.motor.disyuncion().tipo().c_str());
    escribirLinea(t, "%s : %s", "Composition Operator", s.motor.composicion().tipo().c_str());
    escribirLinea(t, "%s : %s", "Implication Operator", s.motor.implicacion().tipo().c_str());
    escribirLinea(t, "%s : %s", "Union-Intersection Operator",
                  codegen::conjuncion(s).tipo().c_str());
    // Only a system without the floor says so, so other descriptions stay as they were.
    if (s.entradas.sinUmbral() || s.salidas.sinUmbral())
        escribirLinea(t, "%s : %s", "Membership Degrees", "Kept Down To 0.000001");
    escribirLinea(t, "%s : ", "INPUTS");
    for (int i = 0; i < s.entradas.numeroVariables(); ++i) {
        verTamano(t);
        const Variable& v = s.entradas.variable(i);
        escribirLinea(t, "    %s %d:", "Input Variable Number", i + 1);
        cabeceraVariable(v, t);
        const Difusor& d = v.difusorEntrada();
        escribirLinea(t, "        %s : %s", "Type of Fuzzyfier", d.tipo().c_str());
        float p[kPuntosClavesTexto] = {};
        d.puntosClaves(p);
        escribir(t, "            %s : ", "Parameters of the Fuzzyfier:");
        puntos(t, p, d.numeroPuntosClaves());
        conjuntos(v, t, verTamano);
    }
    escribirLinea(t, "%s : ", "Outputs");
    for (int k = 0; k < s.salidas.numeroVariables(); ++k) {
        verTamano(t);
        const Variable& v = s.salidas.variable(k);
        escribirLinea(t, "    %s %d:", "Output Variable Number", k + 1);
        cabeceraVariable(v, t);
        const std::string metodo =
            k < s.concreto.numeroConcresores() ? s.concreto.concresor(k).nombre() : std::string();
        escribirLinea(t, "        %s : %s", "Type of Defuzzyfier", metodo.c_str());
        conclusionVacia(v, t);
        conjuntos(v, t, verTamano, nombres(s.entradas));
    }
    escribirLinea(t, "%s : ", "RULES");
    for (int r = 0; r < s.motor.numeroReglas(); ++r) {
        verTamano(t);
        regla(s, s.motor.regla(r), t, verTamano);
    }
    return t;
}

}  // namespace brumiax
