#pragma once
// What a brumiax::System holds: the document that owns the model, the notes
// of its import, and the turn that evaluations take, since every evaluation
// moves the input fuzzifiers the model shares.

#include "brumiax/system.hpp"

#include "document/documento_sistema.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace brumiax {

struct System::Impl {
    std::unique_ptr<DocumentoSistema> documento;
    std::vector<std::string> notas;
    std::mutex turno;
};

}  // namespace brumiax
