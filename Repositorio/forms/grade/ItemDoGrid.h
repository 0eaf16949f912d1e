#pragma once
#include <functional>

namespace ui {
class DatasetGrid;
}

// The item editor of a grid (Ctrl+E in the record editors) belongs to the maintenance
// orders, a module above the forms: it registers itself here. Until it does, opening an
// item raises an error saying the editor is not available.
using TAbrirItemDoGrid = std::function<void(ui::DatasetGrid &grade)>;
TAbrirItemDoGrid DefinirAbrirItemDoGrid(TAbrirItemDoGrid abrir);
void AbrirItemDoGrid(ui::DatasetGrid &grade);
