/*
 * Writes the widths and screen places of a grid's columns to a storage and applies them to a grid
 * again. Saving walks the header by logical column; restoring sets the widths in a first pass,
 * collects the kept places, and moves the columns in a second one. Columns without a field are
 * skipped both ways.
 */
#include "platform/ui/GridLayout.h"

#include "platform/db/Field.h"
#include "platform/settings/Storage.h"
#include "platform/ui/DatasetGrid.h"

#include <QHeaderView>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

QString fieldPath(const QString &path, const QString &field, const char *value)
{
    return settings::Storage::concatPaths(settings::Storage::concatPaths(path, field), QLatin1String(value));
}

}

void saveGridLayout(const DatasetGrid &grid, settings::Storage &storage, const QString &path)
{
    const QHeaderView *header = grid.horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        const db::Field *f = grid.fieldAtColumn(c);
        if (!f)
            continue;
        storage.writeInteger(fieldPath(path, f->fieldName(), "Width"), grid.columnWidth(c));
        storage.writeInteger(fieldPath(path, f->fieldName(), "Index"), header->visualIndex(c));
    }
    storage.flush();
}

void restoreGridLayout(DatasetGrid &grid, const settings::Storage &storage, const QString &path)
{
    QHeaderView *header = grid.horizontalHeader();
    struct Kept {
        int column, index;
    };
    std::vector<Kept> places;
    for (int c = 0; c < header->count(); ++c) {
        const db::Field *f = grid.fieldAtColumn(c);
        if (!f)
            continue;
        // -1 stands for nothing kept. A width of 0, which Qt reports for a hidden column, is
        // passed over too.
        const int width = storage.readInteger(fieldPath(path, f->fieldName(), "Width"), -1);
        if (width > 0)
            grid.setColumnWidth(c, width);
        const int index = storage.readInteger(fieldPath(path, f->fieldName(), "Index"), -1);
        if (index >= 0)
            places.push_back({c, index});
    }
    // from the leftmost place: each move leaves the places already given where they are
    std::sort(places.begin(), places.end(), [](const Kept &a, const Kept &b) { return a.index < b.index; });
    // moveSection takes screen places, so the column's present one is looked up after earlier
    // moves may have shifted it. A kept place of 7 in a grid of 5 columns becomes 4, the last.
    for (const Kept &k : places)
        header->moveSection(header->visualIndex(k.column), std::min(k.index, header->count() - 1));
}

}
