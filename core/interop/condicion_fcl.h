#pragma once
// The condition of an FCL rule ("a IS x AND (b IS y OR c IS NOT z)") read as
// an expression, NOT before AND before OR, and brought to an OR of
// AND-lists, which is what the model's rules can hold.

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
    // The condition as an OR of AND-lists; empty when `problemas` is not.
    std::vector<ConjuncionFcl> alternativas;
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
// per AND-list. An input named twice in one AND-list is refused unless it
// is the same condition under the minimum (where a AND a is a).
void antecedentesFcl(const CondicionFcl& condicion,
                     const std::vector<VariableIntercambio>& entradas,
                     const std::string& conjuncion, ReglaIntercambio& regla);

}  // namespace brumiax
