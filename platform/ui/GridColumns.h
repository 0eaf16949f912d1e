#pragma once
#include <QString>
#include <QStringList>

namespace ui {

// One entry of a grid's selected columns: "field\twidth\ttitle\tflags[\trest]". It keeps
// how many parts it was written with, so an entry read and written back is unchanged.
struct GridColumn {
    QString field;
    int width = 0;
    QString title;
    QString flags;
    QString rest;
    int parts = 4;   // 1..5

    static GridColumn parse(const QString &entry);
    QString format() const;
    bool readOnly() const { return flags == u"T"; }
};

// A grid's selected entries as a list of columns. A column is found by its field without
// regard to case; operations on a field the list does not hold change nothing.
class GridColumns {
public:
    GridColumns() = default;
    explicit GridColumns(const QStringList &entries);

    QStringList entries() const;
    int size() const { return int(columns_.size()); }
    const GridColumn &at(int index) const { return columns_.at(index); }
    GridColumn &operator[](int index) { return columns_[index]; }

    int indexOf(const QString &field) const;
    // The first entry that begins with `beginning` (ignoring case) up to a tab or its end, so
    // "DESCONTOITEM" finds neither "DESCONTOITEMX" nor a title that reads so.
    int indexOfBeginning(const QString &beginning) const;
    bool contains(const QString &field) const { return indexOf(field) >= 0; }
    bool replace(const QString &field, const QString &entry);
    bool replaceBeginning(const QString &beginning, const QString &entry);
    bool remove(const QString &field);
    // After the column of `after` (at the end when it is absent); returns where it went.
    int insertAfter(const QString &after, const QString &entry);

private:
    QList<GridColumn> columns_;
};

}
