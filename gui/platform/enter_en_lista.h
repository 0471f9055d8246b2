#pragma once
// Lists whose entry is edited by a double click edit it on Enter too, so the
// keyboard reaches everything the mouse does.

#include <functional>

class QAbstractItemView;

void editarConEnter(QAbstractItemView* lista, std::function<void()> editar);
