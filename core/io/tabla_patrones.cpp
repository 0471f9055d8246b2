#include "io/tabla_patrones.h"

#include "io/lectura_archivo.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

namespace brumiax {

namespace {

bool esBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool esDigito(char c) { return c >= '0' && c <= '9'; }

// The decimal number at the start of `texto`: [sign] digits [. digits]
// [(e|E) [sign] digits], with at least one digit before the exponent.
struct NumeroDecimal {
    bool negativo = false;
    std::string_view mantisa;    // digits and point, without the sign
    std::string_view exponente;  // digits and sign of the exponent, or empty
    std::size_t longitudSinSigno = 0;
};

bool prefijoDecimal(std::string_view texto, NumeroDecimal& numero) {
    std::size_t p = 0;
    if (p < texto.size() && (texto[p] == '+' || texto[p] == '-')) {
        numero.negativo = texto[p] == '-';
        ++p;
    }
    const std::size_t inicio = p;
    int digitos = 0;
    while (p < texto.size() && esDigito(texto[p])) ++p, ++digitos;
    if (p < texto.size() && texto[p] == '.') {
        ++p;
        while (p < texto.size() && esDigito(texto[p])) ++p, ++digitos;
    }
    if (digitos == 0) return false;
    numero.mantisa = texto.substr(inicio, p - inicio);
    if (p < texto.size() && (texto[p] == 'e' || texto[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < texto.size() && (texto[q] == '+' || texto[q] == '-')) ++q;
        if (q < texto.size() && esDigito(texto[q])) {
            while (q < texto.size() && esDigito(texto[q])) ++q;
            numero.exponente = texto.substr(p + 1, q - p - 1);
            p = q;
        }
    }
    numero.longitudSinSigno = p - inicio;
    return true;
}

// Whether a number that does not fit a float is too large (rather than too
// small): its decimal magnitude is positive.
bool excedeHaciaArriba(const NumeroDecimal& numero) {
    long long exponente = 0;
    bool negativo = false;
    for (char c : numero.exponente) {
        if (c == '-') negativo = true;
        if (esDigito(c)) exponente = std::min(exponente * 10 + (c - '0'), 1000000000LL);
    }
    if (negativo) exponente = -exponente;
    long long enteros = 0, cerosFraccion = 0;
    bool significativo = false, enFraccion = false;
    for (char c : numero.mantisa) {
        if (c == '.') {
            enFraccion = true;
        } else if (!enFraccion) {
            if (c != '0') significativo = true;
            if (significativo) ++enteros;
        } else if (!significativo) {
            if (c != '0') break;
            ++cerosFraccion;
        }
    }
    const long long magnitud =
        significativo ? enteros - 1 + exponente : exponente - cerosFraccion - 1;
    return magnitud > 0;
}

// The field's number after its leading blanks, as "%f" finds it.
bool numeroDeCampo(std::string_view campo, NumeroDecimal& numero) {
    std::size_t p = 0;
    while (p < campo.size() && esBlanco(campo[p])) ++p;
    return prefijoDecimal(campo.substr(p), numero);
}

}  // namespace

float leerValorPatron(std::string_view campo) {
    NumeroDecimal numero;
    if (!numeroDeCampo(campo, numero)) return 0.0f;

    // The number without its sign: from_chars reads no '+' and, unlike the C
    // library, never the user's locale.
    const char* inicio = numero.mantisa.data();
    const char* fin = inicio + numero.longitudSinSigno;
    float valor = 0.0f;
    const auto leido = std::from_chars(inicio, fin, valor, std::chars_format::general);
    if (leido.ec == std::errc::result_out_of_range)
        valor = excedeHaciaArriba(numero) ? FLT_MAX : 0.0f;
    else if (leido.ec != std::errc())
        valor = 0.0f;
    return numero.negativo ? -valor : valor;
}

void leerLineaPatron(std::string_view linea, float* valores, int numeroValores) {
    std::size_t inicio = 0;
    bool quedanCampos = true;
    for (int j = 0; j < numeroValores; ++j) {
        if (!quedanCampos) {
            valores[j] = 0.0f;
            continue;
        }
        const std::size_t fin = linea.find(';', inicio);
        if (fin == std::string_view::npos) {
            valores[j] = leerValorPatron(linea.substr(inicio));
            quedanCampos = false;
        } else {
            valores[j] = leerValorPatron(linea.substr(inicio, fin - inicio));
            inicio = fin + 1;
        }
    }
}

namespace {

// One value as "%f" writes it, without the user's locale. The buffer has room
// for the widest float in fixed notation (39 digits, sign, point, 6 decimals).
std::string_view cifrasFijas(float valor, char (&cifras)[64]) {
    const auto escrito = std::to_chars(cifras, cifras + sizeof cifras, static_cast<double>(valor),
                                       std::chars_format::fixed, 6);
    return std::string_view(cifras, static_cast<std::size_t>(escrito.ptr - cifras));
}

}  // namespace

std::string lineaPatronNormalizada(const float* valores, int numeroValores) {
    std::string linea;
    char cifras[64];
    for (int j = 0; j < numeroValores; ++j) {
        linea += ' ';
        linea += cifrasFijas(valores[j], cifras);
        linea += " ;";
    }
    return linea;
}

float valorNormalizado(float valor) {
    char cifras[64];
    return leerValorPatron(cifrasFijas(valor, cifras));
}

TablaPatrones::TablaPatrones(std::string texto) : Texto(std::move(texto)) { dividirLineas(); }

void TablaPatrones::dividirLineas() {
    Lineas.clear();
    std::size_t inicio = 0;
    for (std::size_t p = 0; p < Texto.size(); ++p) {
        if (Texto[p] != '\r' && Texto[p] != '\n') continue;
        Lineas.push_back({inicio, p - inicio});
        if (Texto[p] == '\r' && p + 1 < Texto.size() && Texto[p + 1] == '\n') ++p;
        inicio = p + 1;
    }
    Lineas.push_back({inicio, Texto.size() - inicio});
}

std::string_view TablaPatrones::linea(int i) const {
    if (i < 0 || i >= numeroLineas()) return {};
    const Tramo& t = Lineas[static_cast<std::size_t>(i)];
    return std::string_view(Texto).substr(t.inicio,
                                          std::min(t.longitud, kLongitudMaximaLineaPatron));
}

void TablaPatrones::leerLinea(int i, float* valores, int numeroValores) const {
    leerLineaPatron(linea(i), valores, numeroValores);
}

bool TablaPatrones::tieneAlgunNumero(int numeroValores) const {
    for (int i = 0; i < numeroLineas(); ++i) {
        std::string_view resto = linea(i);
        for (int j = 0; j < numeroValores; ++j) {
            const std::size_t fin = resto.find(';');
            NumeroDecimal numero;
            if (numeroDeCampo(resto.substr(0, fin), numero)) return true;
            if (fin == std::string_view::npos) break;
            resto.remove_prefix(fin + 1);
        }
    }
    return false;
}

void TablaPatrones::valida(int numeroValores, std::vector<float>* valoresNormalizados) {
    std::vector<float> valores(static_cast<std::size_t>(std::max(numeroValores, 0)));
    if (valoresNormalizados) valoresNormalizados->clear();
    std::string normalizado;
    for (int i = 0; i < numeroLineas(); ++i) {
        if (i > 0) normalizado += "\r\n";
        leerLinea(i, valores.data(), numeroValores);
        normalizado += lineaPatronNormalizada(valores.data(), numeroValores);
        if (valoresNormalizados)
            for (float v : valores) valoresNormalizados->push_back(valorNormalizado(v));
    }
    Texto = std::move(normalizado);
    dividirLineas();
}

LecturaTablaPatrones leerArchivoPatrones(const std::string& ruta) {
    LecturaTablaPatrones lectura;
    LecturaArchivo archivo = leerArchivoCompleto(ruta, kMaximoBytesTablaPatrones);
    // A file that opens but cannot be read (a folder, a failing disk), or one
    // too large to hold, leaves the table as it was, like one that does not open.
    if (archivo.estado != LecturaArchivo::Estado::Leido) {
        lectura.mensaje = kMensajeArchivoIlegible;
        lectura.causa = archivo.estado == LecturaArchivo::Estado::DemasiadoGrande
                            ? "a pattern file holds at most " +
                                  std::to_string(kMaximoBytesTablaPatrones) + " bytes"
                            : archivo.causa;
        return lectura;
    }
    lectura.correcta = true;
    lectura.texto = std::move(archivo.bytes);
    return lectura;
}

}  // namespace brumiax
