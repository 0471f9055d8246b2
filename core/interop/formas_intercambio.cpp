#include "interop/formas_intercambio.h"

#include "membership/conjunto_difuso.h"
#include "membership/descriptor_forma.h"

namespace brumiax {

namespace {

// The shape whose descriptor has this name in `campo`, or -1.
int buscarNombre(const std::string& nombre, const char* DescriptorForma::*campo) {
    for (int id = 0; id < kNumeroIdentificadoresConjunto; ++id) {
        const DescriptorForma* d = descriptorForma(id);
        if (d && *(d->*campo) && nombre == d->*campo) return id;
    }
    return -1;
}

const char* nombre(int id, const char* DescriptorForma::*campo) {
    const DescriptorForma* d = descriptorForma(id);
    return d ? d->*campo : "";
}

// Parameters beyond the reordered ones (a height) keep their place.
std::vector<double> reordenar(int id, const std::vector<double>& p, bool haciaModelo) {
    const DescriptorForma* n = descriptorForma(id);
    if (!n || n->ordenFuzzylite[0] < 0) return p;
    std::vector<double> r = p;
    for (std::size_t i = 0; i < 4 && n->ordenFuzzylite[i] >= 0; ++i) {
        const auto j = static_cast<std::size_t>(n->ordenFuzzylite[i]);
        if (i >= p.size() || j >= p.size()) return p;
        if (haciaModelo)
            r[i] = p[j];
        else
            r[j] = p[i];
    }
    return r;
}

}  // namespace

int identificadorFormaFis(const std::string& texto) {
    return buscarNombre(texto, &DescriptorForma::fis);
}

const char* nombreFormaFis(int id) { return nombre(id, &DescriptorForma::fis); }

int identificadorFormaFcl(const std::string& nombreMayusculas) {
    return buscarNombre(nombreMayusculas, &DescriptorForma::fclMayusculas);
}

const char* nombreFormaFcl(int id) { return nombre(id, &DescriptorForma::fcl); }

std::vector<double> desdeOrdenFuzzylite(int id, const std::vector<double>& p) {
    return reordenar(id, p, true);
}

std::vector<double> haciaOrdenFuzzylite(int id, const std::vector<double>& p) {
    return reordenar(id, p, false);
}

}  // namespace brumiax
