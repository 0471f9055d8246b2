#include "interop/formas_intercambio.h"

#include "membership/conjunto_difuso.h"

namespace brumiax {

namespace {

struct NombresForma {
    int identificador;
    const char* fis;
    const char* fcl;
    const char* fclMayusculas;
    // Model position i takes fuzzylite's parameter orden[i]; -1 ends the list.
    int orden[4];
};

const NombresForma kNombres[] = {
    {kConjuntoGaussiano, "gaussmf", "Gaussian", "GAUSSIAN", {1, 0, -1, -1}},
    {kConjuntoCampanaGeneralizada, "gbellmf", "Bell", "BELL", {1, 2, 0, -1}},
    {kConjuntoSigmoide, "sigmf", "Sigmoid", "SIGMOID", {1, 0, -1, -1}},
    {kConjuntoDiferenciaSigmoides, "dsigmf", "SigmoidDifference", "SIGMOIDDIFFERENCE", {1, 0, 2, 3}},
    {kConjuntoProductoSigmoides, "psigmf", "SigmoidProduct", "SIGMOIDPRODUCT", {1, 0, 2, 3}},
    {kConjuntoGaussianoDoble, "gauss2mf", "GaussianProduct", "GAUSSIANPRODUCT", {1, 0, 3, 2}},
    {kConjuntoCoseno, "cosinemf", "Cosine", "COSINE", {-1, -1, -1, -1}},
    {kConjuntoConcavo, "concavemf", "Concave", "CONCAVE", {-1, -1, -1, -1}},
    {kConjuntoPico, "spikemf", "Spike", "SPIKE", {-1, -1, -1, -1}},
    {kConjuntoRectangulo, "rectmf", "Rectangle", "RECTANGLE", {-1, -1, -1, -1}},
    {kConjuntoListaPuntos, "discretemf", "Discrete", "DISCRETE", {-1, -1, -1, -1}},
};

const NombresForma* buscar(int id) {
    for (const auto& n : kNombres)
        if (n.identificador == id) return &n;
    return nullptr;
}

// Parameters beyond the reordered ones (a height) keep their place.
std::vector<double> reordenar(int id, const std::vector<double>& p, bool haciaModelo) {
    const NombresForma* n = buscar(id);
    if (!n || n->orden[0] < 0) return p;
    std::vector<double> r = p;
    for (std::size_t i = 0; i < 4 && n->orden[i] >= 0; ++i) {
        const auto j = static_cast<std::size_t>(n->orden[i]);
        if (i >= p.size() || j >= p.size()) return p;
        if (haciaModelo)
            r[i] = p[j];
        else
            r[j] = p[i];
    }
    return r;
}

}  // namespace

int identificadorFormaFis(const std::string& nombre) {
    for (const auto& n : kNombres)
        if (nombre == n.fis) return n.identificador;
    return -1;
}

const char* nombreFormaFis(int id) {
    const NombresForma* n = buscar(id);
    return n ? n->fis : "";
}

int identificadorFormaFcl(const std::string& nombreMayusculas) {
    for (const auto& n : kNombres)
        if (nombreMayusculas == n.fclMayusculas) return n.identificador;
    return -1;
}

const char* nombreFormaFcl(int id) {
    const NombresForma* n = buscar(id);
    return n ? n->fcl : "";
}

std::vector<double> desdeOrdenFuzzylite(int id, const std::vector<double>& p) {
    return reordenar(id, p, true);
}

std::vector<double> haciaOrdenFuzzylite(int id, const std::vector<double>& p) {
    return reordenar(id, p, false);
}

}  // namespace brumiax
