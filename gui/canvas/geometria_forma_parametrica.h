#pragma once
// The pictures of the set shapes defined by parameters in the shape editor:
// each shape's own curve, sampled column by column on an example set, with
// its key points marked.

#include "canvas/geometria_forma.h"

namespace geometria_forma {

// The picture of shape `tipo` (9 .. 19); an empty picture for other values.
Dibujo dibujoParametrico(int tipo);

}  // namespace geometria_forma
