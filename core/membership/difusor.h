#pragma once
// Fuzzifiers: a set shape re-centred on each crisp input, sampled at
// NumeroPuntos evaluation points by the inference engine.

#include "membership/conjunto_difuso.h"

#include <memory>
#include <string>
#include <vector>

namespace brumiax {

// Only these five shapes exist as fuzzifiers; they use the shape identifiers,
// and each has its descriptor (descriptor_difusor.h).
constexpr int kIdentificadoresDifusor[] = {kConjuntoSinglenton, kConjuntoTriangulo,
                                           kConjuntoCampana, kConjuntoPi, kConjuntoPiCampana};

// The shape part is held by composition: every question about name, type,
// identifier, key points, support and membership is answered by it.
class Difusor {
public:
    virtual ~Difusor() = default;

    // Centres the fuzzifier on x without changing its width.
    virtual void entrada(float x) = 0;
    // Reshapes onto the support [a, b] and re-derives offsets and dx.
    virtual void ajustar(float a, float b) = 0;
    // Defining abscissas in increasing order, 0 where the shape has fewer.
    virtual float var1() const = 0;
    virtual float var2() const = 0;
    virtual float var3() const = 0;
    virtual float var4() const = 0;
    virtual std::unique_ptr<Difusor> clonar() const = 0;
    // The widths it keeps when it moves, in its constructor's order after the centre.
    virtual std::vector<float> anchos() const = 0;
    // The constructor arguments that recreate it around its Centro, taken
    // from its current shape: what the file format stores.
    virtual void argumentos(float* argumentos) const = 0;

    const ConjuntoDifuso& forma() const { return *Forma; }
    ConjuntoDifuso& forma() { return *Forma; }

    float pertenencia(float x) const { return Forma->pertenencia(x); }
    float minimo() const { return Forma->minimo(); }
    float maximo() const { return Forma->maximo(); }
    void minimo(float valor) { Forma->minimo(valor); }
    void maximo(float valor) { Forma->maximo(valor); }
    void puntosClaves(float* puntos) const { Forma->puntosClaves(puntos); }
    int numeroPuntosClaves() const { return Forma->numeroPuntosClaves(); }
    const std::string& nombre() const { return Forma->nombre(); }
    const std::string& tipo() const { return Forma->tipo(); }
    int identificador() const { return Forma->identificador(); }

    int numeroPuntos() const { return NumeroPuntos; }
    void numeroPuntos(int valor) { NumeroPuntos = valor; }
    float intervalo() const { return dx; }
    float centro() const { return Centro; }
    // dx = (maximo - minimo) / (NumeroPuntos + 1); creators call it once they
    // have fixed NumeroPuntos or the support.
    void recalcularIntervalo();

protected:
    Difusor(std::unique_ptr<ConjuntoDifuso> forma, float centro);
    Difusor(const Difusor& otro);
    Difusor& operator=(const Difusor&) = delete;

    std::unique_ptr<ConjuntoDifuso> Forma;
    int NumeroPuntos = 1;
    float dx = 0.0f;
    float Centro;
};

class DifusorSinglenton final : public Difusor {
public:
    DifusorSinglenton(float centro, float ancho);
    void entrada(float x) override;
    void ajustar(float a, float b) override;
    float var1() const override { return minimo(); }
    float var2() const override { return maximo(); }
    float var3() const override { return 0.0f; }
    float var4() const override { return 0.0f; }
    std::unique_ptr<Difusor> clonar() const override;
    std::vector<float> anchos() const override { return {delta()}; }
    void argumentos(float* argumentos) const override;
    // The pulse width the fuzzifier keeps when it moves.
    float delta() const;
};

// Triangle and bell fuzzifiers: peak on the input, `menos` to the left and
// `mas` to the right.
class DifusorTresPuntos : public Difusor {
public:
    void entrada(float x) override;
    void ajustar(float a, float b) override;
    float var1() const override { return minimo(); }
    float var2() const override;
    float var3() const override { return maximo(); }
    float var4() const override { return 0.0f; }
    std::vector<float> anchos() const override { return {Menos, Mas}; }
    void argumentos(float* argumentos) const override;
    float menos() const { return Menos; }
    float mas() const { return Mas; }

protected:
    DifusorTresPuntos(std::unique_ptr<ConjuntoDifuso> forma, float centro, float menos, float mas);
    float Mas;
    float Menos;
};

class DifusorTriangulo final : public DifusorTresPuntos {
public:
    DifusorTriangulo(float centro, float menos, float mas);
    std::unique_ptr<Difusor> clonar() const override;
};

class DifusorCampana final : public DifusorTresPuntos {
public:
    DifusorCampana(float centro, float menos, float mas);
    std::unique_ptr<Difusor> clonar() const override;
};

// Trapezoid fuzzifiers: plateau from Centro - menos2 to Centro + mas1, support
// from Centro - menos1 to Centro + mas2.
class DifusorCuatroPuntos : public Difusor {
public:
    void entrada(float x) override;
    void ajustar(float a, float b) override;
    float var1() const override { return minimo(); }
    float var2() const override;
    float var3() const override;
    float var4() const override { return maximo(); }
    std::vector<float> anchos() const override { return {Menos1, Menos2, Mas1, Mas2}; }
    void argumentos(float* argumentos) const override;
    float mas1() const { return Mas1; }
    float mas2() const { return Mas2; }
    float menos1() const { return Menos1; }
    float menos2() const { return Menos2; }

protected:
    DifusorCuatroPuntos(std::unique_ptr<ConjuntoDifuso> forma, float centro, float menos1,
                        float menos2, float mas1, float mas2);
    float Mas1;
    float Mas2;
    float Menos1;
    float Menos2;
};

class DifusorPi final : public DifusorCuatroPuntos {
public:
    DifusorPi(float centro, float menos1, float menos2, float mas1, float mas2);
    std::unique_ptr<Difusor> clonar() const override;
};

class DifusorPiCampana final : public DifusorCuatroPuntos {
public:
    DifusorPiCampana(float centro, float menos1, float menos2, float mas1, float mas2);
    std::unique_ptr<Difusor> clonar() const override;
};

bool esIdentificadorDifusor(int identificador);
// Number of constructor arguments (centre first) of a fuzzifier; 0 when unknown.
int numeroArgumentosDifusor(int identificador);
// The one factory of fuzzifiers, from the constructor arguments in their order:
// (centro, ancho), (centro, menos, mas) or (centro, menos1, menos2, mas1, mas2).
// NumeroPuntos is 1 and dx is set for it. Unknown identifiers give nullptr.
std::unique_ptr<Difusor> crearDifusor(int identificador, const float* argumentos);
// The constructor arguments that recreate `difusor` around its Centro: what
// the file format stores.
void argumentosDifusor(const Difusor& difusor, float* argumentos);

}  // namespace brumiax
