#pragma once
#include <vector>

class QWidget;
namespace db {
class DataSource;
}

// The data sources a window shows: its record's and its details', then those its grids and
// data-aware controls are bound to, each once, in the window's order.
std::vector<db::DataSource *> FontesDaJanela(QWidget *janela);
