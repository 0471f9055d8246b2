/*
 * Prints a plain text report of one system file to standard output. The document is opened once
 * and read from top to bottom: the two universes first, then the rule base, the operators and the
 * defuzzifiers. The input names are gathered between the two universes, because the linear
 * conclusions of the outputs are written as formulas over them. Sections on weights, OR rules,
 * negations and expressions appear only when the engine reports having them. Rules are numbered
 * from 1 in the text and from 0 in the engine.
 */
#include "comandos.h"
#include "linea_comandos.h"
#include "sistema_cli.h"

#include "membership/conjuntos_parametricos.h"

#include <cstdio>
#include <string>
#include <vector>

namespace brumiax::cli {

namespace {

// "Near (Triangle)"; a shape defined by parameters names them:
// "Near (Gaussian: sigma 0.5, c 2)"; a linear conclusion reads as its formula
// over the inputs: "High (Linear: tip = 2*service - food + 1)".
std::string describirConjunto(const ConjuntoDifuso& c, const Variable& v,
                              const std::vector<std::string>& entradas) {
    // A linear conclusion returns early: its numbers mean something only next to the input names,
    // so they go into a formula and not into the list of parameters below.
    if (c.identificador() == kConjuntoLineal)
        return c.nombre() + " (" + c.tipo() + ": " + v.nombreVariable() + " = " +
               formulaLineal(c, entradas) + ")";
    // The parenthesis opened here is closed by the last return, so a set without parameters still
    // reads "Near (Triangle)".
    std::string texto = c.nombre() + " (" + c.tipo();
    const std::vector<float> valores = c.parametros();
    for (std::size_t i = 0; i < valores.size(); ++i) {
        // The space and a %g of a float take at most 13 characters ("-1.17549e-38" has 12), so 32
        // bytes leave room to spare.
        char numero[32];
        std::snprintf(numero, sizeof numero, " %g", static_cast<double>(valores[i]));
        // The first parameter follows a colon and the later ones a comma. The space before the
        // value is already part of `numero`, so "sigma" and 0.5 join as "sigma 0.5".
        texto += (i ? ", " : ": ") +
                 nombreParametroConjunto(c.identificador(), static_cast<int>(i)) + numero;
    }
    return texto + ")";
}

// `entradas`: the names of the inputs, which an output's linear conclusions read.
void describirUniverso(const char* titulo, const Universo& u,
                       const std::vector<std::string>& entradas = {}) {
    std::printf("%s: %d\n", titulo, u.numeroVariables());
    for (int i = 0; i < u.numeroVariables(); ++i) {
        const Variable& v = u.variable(i);
        std::printf("  %s [%g, %g], %d intervals, fuzzifier %s with %d point%s\n",
                    v.nombreVariable().c_str(), static_cast<double>(v.rangoMinimo()),
                    static_cast<double>(v.rangoMaximo()), v.numeroIntervalos(),
                    v.difusorEntrada().tipo().c_str(), v.difusorEntrada().numeroPuntos(),
                    v.difusorEntrada().numeroPuntos() == 1 ? "" : "s");
        std::string nombres;
        for (int c = 0; c < v.numeroConjuntos(); ++c)
            nombres += (c ? ", " : "") + describirConjunto(*v.conjunto(c), v, entradas);
        std::printf("    sets: %s\n", nombres.c_str());
        const ConclusionVacia& vacia = v.conclusionVacia();
        // The value is worked out before the mode is looked at, but only two of the modes print
        // it. A mode that matches none of the tests below adds no line to the report.
        const float valor = vacia.valor(v.rangoMinimo(), v.rangoMaximo());
        if (vacia.modo == ConclusionVacia::Numero)
            std::printf("    when no rule fires: %g\n", static_cast<double>(valor));
        else if (vacia.modo == ConclusionVacia::CentroRango)
            std::printf("    when no rule fires: the middle of the range (%g)\n",
                        static_cast<double>(valor));
        else if (vacia.modo == ConclusionVacia::NoNumero)
            std::printf("    when no rule fires: NaN\n");
    }
}

// The text for p is prepared for any norm and added only when the norm belongs to a family, where
// p selects the member; for the others the number would mislead.
std::string norma(const Norma& n) {
    char p[32];
    std::snprintf(p, sizeof p, " (p = %g)", static_cast<double>(n.parametro()));
    return n.tipo() + (esFamiliaNorma(n.identificador()) ? p : "");
}

}  // namespace

int comandoInfo(const ListaArgumentos& args) {
    // No options are declared, so any argument that looks like one is refused by Argumentos before
    // the count of files is checked.
    const Argumentos a(args, {}, {});
    if (a.posicionales().size() != 1) throw usoIncorrecto("info needs exactly one system file");
    auto d = abrirSistema(a.posicionales()[0]);
    if (!d->descripcion().empty()) std::printf("Description: %s\n", d->descripcion().c_str());
    describirUniverso("Inputs", d->entradas());
    // Filled in the order of the input variables, since a linear conclusion refers to its inputs
    // by position.
    std::vector<std::string> entradas;
    for (int i = 0; i < d->entradas().numeroVariables(); ++i)
        entradas.push_back(d->entradas().variable(i).nombreVariable());
    describirUniverso("Outputs", d->salidas(), entradas);
    // One line serves both universes: it is enough that either of them works without the floor.
    if (d->entradas().sinUmbral() || d->salidas().sinUmbral())
        std::printf("Membership degrees: kept down to 0.000001 (no 0.0001 floor)\n");
    const MaquinaInferencia& m = d->motor();
    std::printf("Rules: %d\n", m.numeroReglas());
    // Only the rules whose weight changes their degree.
    if (m.conPesos()) {
        std::string pesos;
        for (int r = 0; r < m.numeroReglas(); ++r) {
            // The comparison is exact, so a weight even slightly off 1 is listed, although %g may
            // round it to "1" in the text.
            if (m.peso(r) == 1.0f) continue;
            char texto[48];
            // The separator depends on whether something was already written, not on r, because
            // the first rules may have been skipped. Weights 1, 0.5, 1 and 0.8 give "2: 0.5, 4:
            // 0.8".
            std::snprintf(texto, sizeof texto, "%s%d: %g", pesos.empty() ? "" : ", ", r + 1,
                          static_cast<double>(m.peso(r)));
            pesos += texto;
        }
        std::printf("Rule weights (rule: weight, the others 1): %s\n", pesos.c_str());
    }
    if (m.conDisyunciones()) {
        // Rule numbers only, as the joining operator is common to all of them and is named once in
        // the heading.
        std::string reglas;
        for (int r = 0; r < m.numeroReglas(); ++r)
            if (m.disyuntiva(r)) reglas += (reglas.empty() ? "" : ", ") + std::to_string(r + 1);
        std::printf("OR rules (conditions joined by %s): %s\n", norma(m.disyuncion()).c_str(),
                    reglas.c_str());
    }
    if (m.conNegaciones()) {
        // One entry per negated condition, not per rule: a rule 3 that negates two inputs appears
        // twice, as "3: A, 3: B".
        std::string negadas;
        for (int r = 0; r < m.numeroReglas(); ++r)
            for (int i = 0; i < m.regla(r).numeroEntradas(); ++i)
                if (m.negada(r, i))
                    negadas += (negadas.empty() ? "" : ", ") + std::to_string(r + 1) + ": " +
                               d->entradas().nombreVariable(i);
        std::printf("Negated conditions (rule: input): %s\n", negadas.c_str());
    }
    // The expression rules one per line, as the rule editor writes them.
    if (m.conExpresiones()) {
        std::printf("Rules with an expression (conditions joined by AND: %s, OR: %s):\n",
                    norma(m.and ()).c_str(), norma(m.disyuncion()).c_str());
        // Rules without an expression convert to false in the condition and are passed over, so
        // the numbers printed may have gaps.
        for (int r = 0; r < m.numeroReglas(); ++r)
            if (const ExpresionRegla& e = m.regla(r).expresion())
                std::printf("  %d: IF %s\n", r + 1, textoExpresion(*e, d->entradas()).c_str());
    }
    std::printf("Implication: %s\nComposition: %s\nAND: %s\nUnion-intersection: %s\n",
                m.implicacion().tipo().c_str(), norma(m.composicion()).c_str(),
                norma(m.and ()).c_str(), norma(d->conj()).c_str());
    // The loop runs over the defuzzifiers and not over the outputs, so an output that has none
    // gets no line.
    for (int k = 0; k < d->concreto().numeroConcresores(); ++k) {
        const int var = d->concreto().concresor(k).numeroVariable();
        // The variable number is checked against the outputs before it is used as an index; one
        // outside them is shown as "?" and the report goes on.
        const std::string nombre = var >= 0 && var < d->salidas().numeroVariables()
                                       ? d->salidas().nombreVariable(var)
                                       : "?";
        std::printf("Defuzzifier of %s: %s\n", nombre.c_str(),
                    d->concreto().concresor(k).nombre().c_str());
    }
    return kExito;
}

}  // namespace brumiax::cli
