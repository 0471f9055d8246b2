#pragma once
// The rows of the input-output table computed by several threads, each on its
// own copy of the system (every evaluation moves the input fuzzifiers, so
// threads cannot share one). The rows join into exactly the bytes that
// generarCuerpoTabla writes.

#include "codegen/sistema_exportable.h"

#include <atomic>
#include <string>
#include <vector>

namespace brumiax {

// One thread per copy given; `filasHechas`, when given, counts finished rows
// for a progress display running on another thread.
std::string generarFilasEnParalelo(const std::vector<SistemaExportable>& copias,
                                   std::atomic<long long>* filasHechas = nullptr);

}  // namespace brumiax
