/*
 * Finds the active rules from per-set lists and from a number that encodes a rule's whole tuple of
 * sets. construir comes first: it files each rule that could ever fire and drops the others.
 * candidatas then weighs the cost of enumerating tuples against walking one input's lists, takes
 * the cheaper, tests with dispara whatever the route has not already proved, and returns rule
 * numbers in ascending order.
 */
#include "evaluation/indice_reglas.h"

#include "inference/limites_sistema.h"

#include <algorithm>
#include <limits>

namespace brumiax {

namespace {

// A dense table of tuples is kept when it is at most this many times larger
// than the rules it indexes (plus a small floor).
constexpr std::uint64_t kHolguraDensa = 4;
constexpr std::uint64_t kMinimoDenso = 4096;

}  // namespace

void IndiceReglas::construir(std::vector<int> antecedentes, const std::vector<int>& conjuntos,
                             int reglas) {
    conjuntos_ = conjuntos;
    const std::size_t e = conjuntos_.size();
    reglas_ = reglas;
    antecedentes_ = std::move(antecedentes);
    // Running sums of the set counts: 3, 4 and 2 sets give offsets 0, 3, 7 and 9, the last being
    // the total.
    desplazamientos_.assign(1, 0);
    for (int c : conjuntos_)
        desplazamientos_.push_back(desplazamientos_.back() + static_cast<std::size_t>(c));
    listas_.assign(desplazamientos_.back(), {});
    libres_.assign(e, {});
    parciales_.clear();

    // The weights of a mixed-radix code over the inputs' set counts.
    zancadas_.assign(e, 0);
    // The last input has weight 1. With 3, 4 and 2 sets the weights are 8, 2 and 1 and there are
    // 24 codes, so the tuple (2, 1, 0) has code 18.
    std::uint64_t espacio = 1;
    for (std::size_t i = e; i-- > 0;) {
        zancadas_[i] = espacio;
        espacio = productoAcotado(espacio, static_cast<std::uint64_t>(std::max(conjuntos_[i], 1)));
    }
    // A product at the 64-bit maximum counts as overflow: codes could then collide, so complete
    // rules go to parciales_ instead.
    conProducto_ = e > 0 && espacio != std::numeric_limits<std::uint64_t>::max();
    const auto r = static_cast<std::uint64_t>(reglas_);
    // 100 rules allow a dense table of up to 4496 codes.
    denso_ = conProducto_ && espacio <= r * kHolguraDensa + kMinimoDenso;
    primera_.assign(denso_ ? static_cast<std::size_t>(espacio) : 0, -1);
    siguiente_.assign(denso_ ? static_cast<std::size_t>(reglas_) : 0, -1);
    codigos_.clear();
    std::vector<int> ultima(primera_.size(), -1);

    for (int j = 0; j < reglas_; ++j) {
        bool nunca = false, completa = true;
        std::uint64_t codigo = 0;
        for (std::size_t i = 0; i < e; ++i) {
            const int c = antecedente(j, static_cast<int>(i));
            if (c == kNunca) nunca = true;
            if (c < 0)
                completa = false;
            else
                codigo += zancadas_[i] * static_cast<std::uint64_t>(c);
        }
        // Filed nowhere, such a rule can come out of neither route.
        if (nunca) continue;
        for (std::size_t i = 0; i < e; ++i) {
            const int c = antecedente(j, static_cast<int>(i));
            if (c == kLibre)
                libres_[i].push_back(j);
            else
                listas_[desplazamientos_[i] + static_cast<std::size_t>(c)].push_back(j);
        }
        if (!completa || !conProducto_) {
            parciales_.push_back(j);
        } else if (denso_) {
            // Rules sharing a tuple form a chain in rule order: if only 3 and 7 do, primera_ gives
            // 3, siguiente_[3] gives 7 and siguiente_[7] stays -1.
            int& cola = ultima[static_cast<std::size_t>(codigo)];
            if (cola < 0)
                primera_[static_cast<std::size_t>(codigo)] = j;
            else
                siguiente_[static_cast<std::size_t>(cola)] = j;
            cola = j;
        } else {
            codigos_.emplace_back(codigo, j);
        }
    }
    std::sort(codigos_.begin(), codigos_.end());
}

bool IndiceReglas::dispara(int regla, const std::vector<char>& solapa) const {
    for (int i = 0; i < entradas(); ++i) {
        const int c = antecedente(regla, i);
        if (c == kLibre) continue;
        // kNunca is tested first because it is negative and would index before the input's flags.
        if (c == kNunca || !solapa[desplazamiento(i) + static_cast<std::size_t>(c)]) return false;
    }
    return true;
}

void IndiceReglas::reglasDeCodigo(std::uint64_t codigo, std::vector<int>& activas) const {
    if (denso_) {
        for (int j = primera_[static_cast<std::size_t>(codigo)]; j >= 0;
             j = siguiente_[static_cast<std::size_t>(j)])
            activas.push_back(j);
        return;
    }
    // Rule numbers start at 0, so -1 sorts before each entry of this code and the search lands on
    // its first.
    auto it = std::lower_bound(codigos_.begin(), codigos_.end(), std::make_pair(codigo, -1));
    for (; it != codigos_.end() && it->first == codigo; ++it) activas.push_back(it->second);
}

// Every tuple of overlapping sets, as an odometer whose last input turns fastest.
void IndiceReglas::porProducto(const std::vector<std::vector<int>>& solapados,
                               std::vector<int>& activas, std::vector<int>& odometro) const {
    const int e = entradas();
    // An input that overlaps no set leaves no tuple, and indexing its empty list below would be
    // invalid.
    for (const auto& s : solapados)
        if (s.empty()) return;
    odometro.assign(static_cast<std::size_t>(e), 0);
    for (;;) {
        std::uint64_t codigo = 0;
        for (int i = 0; i < e; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            codigo += zancadas_[ii] * static_cast<std::uint64_t>(
                                          solapados[ii][static_cast<std::size_t>(odometro[ii])]);
        }
        reglasDeCodigo(codigo, activas);
        int i = e - 1;
        // Advance with a carry: a counter that passes its list returns to 0 and the input before
        // it moves. When the first one wraps too, all tuples are done.
        for (; i >= 0; --i) {
            const auto ii = static_cast<std::size_t>(i);
            if (++odometro[ii] < static_cast<int>(solapados[ii].size())) break;
            odometro[ii] = 0;
        }
        if (i < 0) return;
    }
}

void IndiceReglas::candidatas(const std::vector<char>& solapa,
                              const std::vector<std::vector<int>>& solapados,
                              std::vector<int>& activas, std::vector<int>& odometro) const {
    activas.clear();
    const int e = entradas();
    if (e == 0) {
        // Without inputs every rule holds.
        for (int j = 0; j < reglas_; ++j) activas.push_back(j);
        return;
    }
    // The cost of each way, in rules or tuples visited.
    std::uint64_t tuplas = 1;
    std::size_t mejor = 0;
    std::uint64_t menor = std::numeric_limits<std::uint64_t>::max();
    for (int i = 0; i < e; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        tuplas = productoAcotado(tuplas, solapados[ii].size());
        std::uint64_t coste = libres_[ii].size();
        for (int c : solapados[ii])
            coste += listas_[desplazamiento(i) + static_cast<std::size_t>(c)].size();
        if (coste < menor) {
            menor = coste;
            mejor = ii;
        }
    }
    // Tuples already prove that complete rules fire, so only the partial ones are tested.
    if (conProducto_ && tuplas + parciales_.size() <= menor) {
        porProducto(solapados, activas, odometro);
        for (int j : parciales_)
            if (dispara(j, solapa)) activas.push_back(j);
    } else {
        // A filed rule is in exactly one list of this input, by its set or as free, so none is
        // added twice.
        for (int c : solapados[mejor])
            for (int j :
                 listas_[desplazamiento(static_cast<int>(mejor)) + static_cast<std::size_t>(c)])
                if (dispara(j, solapa)) activas.push_back(j);
        for (int j : libres_[mejor])
            if (dispara(j, solapa)) activas.push_back(j);
    }
    // The product of a base in its canonical order comes out sorted already.
    if (!std::is_sorted(activas.begin(), activas.end())) std::sort(activas.begin(), activas.end());
}

}  // namespace brumiax
