#pragma once
// The condition of an FCL rule ("a IS x AND (b IS y OR c IS NOT z)") read as
// an expression, NOT before AND before OR, and where it can be, brought to an
// OR of AND-lists, which the model's list rules hold.

#include "inference/expresion_regla.h"
#include "interop/intercambio.h"
#include "interop/piezas_fcl.h"

#include <string>
#include <vector>

namespace brumiax {

// The variable of that name: exactly, else ignoring case; null when none.
const VariableIntercambio* buscarVariableFcl(const std::vector<VariableIntercambio>& lista,
                                             const std::string& nombre);

// "input IS [hedges] term"; "any" (the input takes no part) has term -1.
struct LiteralFcl {
    int entrada = -1;
    int termino = -1;
    double modificador = 1.0;
    bool negada = false;  // "input IS NOT term" or "NOT input IS term"
};

using ConjuncionFcl = std::vector<LiteralFcl>;

struct CondicionFcl {
    // The condition as written; null when `problemas` is not empty. A
    // condition with "any" ("x IS ANY") has no expression: such a part holds
    // fully, which only the list form can say.
    ExpresionRegla expresion;
    // The condition as an OR of AND-lists; empty when `problemas` is not or
    // when it has none (NOT before a group, too many lists), and then
    // `sinListas` says why.
    std::vector<ConjuncionFcl> alternativas;
    std::string sinListas;
    std::vector<std::string> problemas;
    // An AND after an OR at the same level without parentheses, which
    // jFuzzyLogic, unlike fuzzylite, reads from left to right.
    bool precedenciaImplicita = false;
};

// An OR of AND-lists is capped, so that a few lines cannot fill the memory.
constexpr std::size_t kMaximoAlternativas = 64;

// `piezas` holds the condition between IF and THEN; `salidas` only serve to
// say why a condition over an output is refused.
CondicionFcl leerCondicionFcl(const std::vector<PiezaFcl>& piezas,
                              const std::vector<VariableIntercambio>& entradas,
                              const std::vector<VariableIntercambio>& salidas = {});

// The rule's antecedents from its condition: one AND-list is an AND rule, a
// choice among distinct inputs an OR rule, anything else one alternative
// per AND-list (the import splits the rule where that is exact) with the
// expression besides. An input named twice in one AND-list is the same
// condition under the minimum (where a AND a is a); otherwise the rule keeps
// its expression alone.
void antecedentesFcl(const CondicionFcl& condicion,
                     const std::vector<VariableIntercambio>& entradas,
                     const std::string& conjuncion, ReglaIntercambio& regla);

}  // namespace brumiax
