#pragma once
#include <QString>

namespace settings {
class Storage;
}

namespace ui {

class DatasetGrid;

// A grid's column layout kept in a storage below `path`, one key per field: "<field>\Width"
// (pixels) and "<field>\Index" (its place on the screen). Columns are found again by their
// field, so a layout survives a statement that adds, drops or reorders columns; the fields
// nothing was kept for stay where and as wide as the grid put them.
void saveGridLayout(const DatasetGrid &grid, settings::Storage &storage, const QString &path);
void restoreGridLayout(DatasetGrid &grid, const settings::Storage &storage, const QString &path);

}
