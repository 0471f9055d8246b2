#pragma once
// What a brumiax::System holds: the document that owns the model, the notes
// of its import and what keeps it from being evaluated. Nothing here changes
// while the system is evaluated, so any number of threads may use one System
// at once; the changing calls recheck the system before they return.

#include "brumiax/system.hpp"

#include "document/documento_sistema.h"

#include <memory>
#include <string>
#include <vector>

namespace brumiax {

struct System::Impl {
    std::unique_ptr<DocumentoSistema> documento;
    std::vector<std::string> notas;
    std::vector<std::string> problemas;

    // Where the variable of a name stands; throws InvalidArgument when none has it.
    struct Lugar {
        bool entrada = true;
        int posicion = 0;
    };
    Lugar lugar(const std::string& nombre) const;
    // Throws InvalidArgument when an input or an output already has the name.
    void nombreLibre(const std::string& nombre) const;
    Variable& variable(const Lugar& l);
    Universo& universo(bool entrada);
    // The position of a set of the variable; throws when it has none of that name.
    int conjunto(const Lugar& l, const std::string& nombre);
    // "input 'service'", as messages name a variable.
    std::string nombre(const Lugar& l);

    // Recomputes `problemas` after a change.
    void revisar();
    // Throws with the problems when there are some; `para` says what was
    // asked ("evaluated", "saved").
    void listo(const char* para) const;
};

// A fresh document around an empty system (no variables, no rules).
std::unique_ptr<DocumentoSistema> documentoVacio();

}  // namespace brumiax
