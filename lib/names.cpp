// Names to identifiers, through the descriptors' own tables: no shape, norm
// or method is named here.

#include "names.h"

#include "brumiax/error.hpp"

#include "defuzzification/concresor.h"
#include "defuzzification/descriptor_concresor.h"
#include "inference/descriptores_operadores.h"
#include "membership/descriptor_forma.h"
#include "membership/difusor.h"

#include <cctype>
#include <vector>

namespace brumiax {

namespace {

// Lower case without blanks, hyphens and underscores; "ö" as "o", so that
// "Godel" finds "Gödel".
std::string normalizado(const std::string& texto) {
    std::string r;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // Plain char may be signed, in which case the comparison with 0xC3 would fail and
        // std::tolower could receive a negative value.
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        // In UTF-8 the letter takes two bytes, C3 B6; the extra step forward skips the second one.
        if (c == 0xC3 && i + 1 < texto.size() && static_cast<unsigned char>(texto[i + 1]) == 0xB6) {
            r += 'o';
            ++i;
        } else if (c != ' ' && c != '-' && c != '_' && c != '\t') {
            r += static_cast<char>(std::tolower(c));
        }
    }
    return r;
}

// `buscado` must already be normalised, as only `nombre` is normalised here. A null or empty table
// name never matches, so an entry without an exchange name cannot be found by a blank search.
bool mismo(const std::string& buscado, const char* nombre) {
    return nombre && *nombre && buscado == normalizado(nombre);
}

// Being noreturn lets each lookup end with this call and no return value. The known names appear
// in the order the caller gathered them.
[[noreturn]] void desconocido(const std::string& que, const std::string& nombre,
                              const std::vector<std::string>& conocidos) {
    std::string lista;
    for (std::size_t i = 0; i < conocidos.size(); ++i) lista += (i ? ", " : "") + conocidos[i];
    throw Error(Error::Kind::InvalidArgument,
                "unknown " + que + " " + quoted(nombre) + "; known: " + lista);
}

}  // namespace

std::string quoted(const std::string& text) { return "'" + text + "'"; }

int shapeByName(const std::string& name) {
    const std::string n = normalizado(name);
    // Filled while searching and used only when nothing matched, by which time the loop has passed
    // every entry and the list is complete.
    std::vector<std::string> conocidos;
    for (int id = 0; id < kNumeroIdentificadoresConjunto; ++id) {
        const DescriptorForma* d = descriptorForma(id);
        // An identifier may have no descriptor; it is passed over and does not end the search.
        if (!d) continue;
        conocidos.push_back(d->tipo);
        // "Pi" for "Pi - Type", "L" for "L - Type".
        if (mismo(n, d->tipo) || mismo(n + "type", d->tipo) || mismo(n, d->fis) || mismo(n, d->fcl))
            return id;
    }
    desconocido("set shape", name, conocidos);
}

// Unlike shapeByName, it compares only with the name tipoConjunto gives each shape, with or
// without its "type" ending, and not with the descriptors' exchange names.
int fuzzifierByName(const std::string& name) {
    const std::string n = normalizado(name);
    std::vector<std::string> conocidos;
    for (int id : kIdentificadoresDifusor) {
        const char* tipo = tipoConjunto(id);
        conocidos.push_back(tipo);
        if (mismo(n, tipo) || mismo(n + "type", tipo)) return id;
    }
    desconocido("fuzzifier", name, conocidos);
}

// Either the model's name or the exchange name matches, but the error lists only the model's
// names.
int implicationByName(const std::string& name) {
    const std::string n = normalizado(name);
    std::vector<std::string> conocidos;
    for (int id = 0; id < kNumeroImplicaciones; ++id) {
        const DescriptorImplicacion* d = descriptorImplicacion(id);
        if (!d) continue;
        conocidos.push_back(d->tipo);
        if (mismo(n, d->tipo) || mismo(n, d->nombreIntercambio)) return id;
    }
    desconocido("implication", name, conocidos);
}

NormByName normByName(const std::string& name, bool tNorm, const std::string& role) {
    const std::string n = normalizado(name);
    std::vector<std::string> conocidos;
    for (int id = 0; id < kNumeroNormas; ++id) {
        const DescriptorNorma* d = descriptorNorma(id);
        if (!d) continue;
        const bool propio = mismo(n, d->tipo);
        const bool intercambio = mismo(n, d->nombreIntercambio);
        // A name that belongs to the other kind of norm gets its own message at once, since
        // "unknown" would mislead: asking for a t-norm with the name of an s-norm says that it is
        // an s-norm and that the role takes a t-norm.
        if ((propio || intercambio) && d->tNorma != tNorm)
            throw Error(Error::Kind::InvalidArgument,
                        quoted(name) + " is " + (tNorm ? "an s-norm" : "a t-norm") + "; " + role +
                            " takes " + (tNorm ? "a t-norm" : "an s-norm"));
        // Norms of the other kind stay out of the list of known names.
        if (d->tNorma != tNorm) continue;
        conocidos.push_back(d->tipo);
        // The model's own name is tried first and leaves the parameter open; the 0 here is not a
        // value to apply, as fixesParameter is false.
        if (propio) return {id, 0.0f, false};
        // An exchange name brings the descriptor's parameter with it, and fixesParameter is set
        // only for a family.
        if (intercambio) return {id, d->parametroIntercambio, d->familia};
    }
    desconocido(role, name, conocidos);
}

int defuzzifierByName(const std::string& name) {
    const std::string n = normalizado(name);
    std::vector<std::string> conocidos;
    // This name is matched outside the descriptor table, so the error's list does not show it. `n`
    // is already normalised, so "wt_aver" arrives here too.
    if (n == "wtaver") return kAltura;
    for (int id = 0; id < kNumeroConcresores; ++id) {
        const DescriptorConcresor* d = descriptorConcresor(id);
        if (!d) continue;
        conocidos.push_back(d->nombre);
        if (mismo(n, d->nombre) || mismo(n, d->nombreIntercambio)) return id;
    }
    desconocido("defuzzifier", name, conocidos);
}

}  // namespace brumiax
