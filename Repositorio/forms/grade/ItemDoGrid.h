#pragma once
#include <functional>

namespace ui {
class DatasetGrid;
}

// The item editor of a grid (Ctrl+E in the record editors): the row editor of
// EdicaoBaseDoItem.h unless a module registers another here.
using TAbrirItemDoGrid = std::function<void(ui::DatasetGrid &grade)>;
TAbrirItemDoGrid DefinirAbrirItemDoGrid(TAbrirItemDoGrid abrir);
void AbrirItemDoGrid(ui::DatasetGrid &grade);
