#pragma once
// The embedded export in the code dialog: its two files shown in one box and
// saved side by side, byte for byte as generated.

#include "codegen/generador_embebido.h"
#include "io/guardado_atomico.h"

#include <QString>

class QWidget;
class ServicioDialogos;

namespace guardado_embebido {

// The caption of the messages of the embedded export.
inline constexpr const char* kTitulo = "Embedded C";

// The header and the source one after the other, each under a banner that
// names its file and the arithmetic, so the box says what Save will write.
QString textoParaCaja(const brumiax::ExportacionEmbebida& exportacion, const QString& nombre,
                      const QString& aritmetica);

// Asks where NAME.c goes and writes NAME.h in the same folder (the source
// includes it by that name), each replaced whole or not at all, in ASCII with
// LF line ends exactly as generated. A failed write is reported and stops the
// save; a cancelled dialog does nothing.
void salvar(ServicioDialogos& servicio, QWidget* padre,
            const brumiax::ExportacionEmbebida& exportacion, const QString& nombre,
            const brumiax::OperacionesArchivo& operaciones);

}  // namespace guardado_embebido
