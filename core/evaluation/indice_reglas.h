#pragma once
// Which rules can fire, found without visiting the others. A rule fires when
// each set it names overlaps its input's fuzzifier; the index keeps, for each
// input and set, the rules that name that set, and for rules that name a set
// of every input, their tuple of sets. An evaluation then walks either the
// product of the overlapping sets (complete bases: a few tuples) or the rules
// of the input with the fewest candidates (sparse bases), whichever is cheaper.

#include <cstdint>
#include <vector>

namespace brumiax {

class IndiceReglas {
public:
    // An antecedent that does not read its input (the rule has fewer inputs
    // than the universe), and one that names a set of an input without sets,
    // which never fires.
    static constexpr int kLibre = -1;
    static constexpr int kNunca = -2;

    // `antecedentes`: rules x entradas set positions (or the two marks above),
    // rule by rule; `conjuntos`: the number of sets of each input; `reglas`:
    // the number of rules.
    void construir(std::vector<int> antecedentes, const std::vector<int>& conjuntos, int reglas);

    int entradas() const { return static_cast<int>(conjuntos_.size()); }
    int reglas() const { return reglas_; }
    // Flags of every input's sets, one after another: where input i's start.
    std::size_t desplazamiento(int i) const {
        return desplazamientos_[static_cast<std::size_t>(i)];
    }
    std::size_t totalConjuntos() const { return desplazamientos_.back(); }
    int antecedente(int regla, int i) const {
        return antecedentes_[static_cast<std::size_t>(regla) * conjuntos_.size() +
                             static_cast<std::size_t>(i)];
    }

    // The rules that can fire, ascending, into `activas`. `solapa` holds a
    // flag per set (see desplazamiento) and `solapados`, per input, the sets
    // whose flag is set, ascending. `odometro` is scratch.
    void candidatas(const std::vector<char>& solapa, const std::vector<std::vector<int>>& solapados,
                    std::vector<int>& activas, std::vector<int>& odometro) const;

private:
    bool dispara(int regla, const std::vector<char>& solapa) const;
    void porProducto(const std::vector<std::vector<int>>& solapados, std::vector<int>& activas,
                     std::vector<int>& odometro) const;
    void reglasDeCodigo(std::uint64_t codigo, std::vector<int>& activas) const;

    int reglas_ = 0;
    std::vector<int> conjuntos_;
    std::vector<std::size_t> desplazamientos_{0};
    std::vector<int> antecedentes_;
    std::vector<std::vector<int>> listas_;  // per input and set, ascending rules
    std::vector<std::vector<int>> libres_;  // per input, indexable rules that do not read it
    // The tuples of the rules that name a set of every input.
    bool conProducto_ = false;
    std::vector<std::uint64_t> zancadas_;  // per input, the weight of its set in a code
    bool denso_ = false;
    std::vector<int> primera_;    // dense: per code, the first rule with it, or -1
    std::vector<int> siguiente_;  // dense: per rule, the next rule with its code, or -1
    std::vector<std::pair<std::uint64_t, int>> codigos_;  // sparse: (code, rule), ascending
    std::vector<int> parciales_;  // indexable rules that do not read every input
};

}  // namespace brumiax
