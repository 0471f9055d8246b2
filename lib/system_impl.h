#pragma once
// What a brumiax::System holds: the document that owns the model and the notes
// of its import. Nothing here changes after loading, so any number of threads
// may use one System at once.

#include "brumiax/system.hpp"

#include "document/documento_sistema.h"

#include <memory>
#include <string>
#include <vector>

namespace brumiax {

struct System::Impl {
    std::unique_ptr<DocumentoSistema> documento;
    std::vector<std::string> notas;
};

}  // namespace brumiax
