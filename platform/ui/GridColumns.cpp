/*
 * Turns a grid's tab-separated column entries into records and back, and edits that list by field
 * name or by the beginning of an entry. The constructor parses the entries, the edits replace,
 * remove or insert parsed columns, and entries() formats the list again. Lookups walk from the
 * front, so of two columns with one field the first is the one found.
 */
#include "platform/ui/GridColumns.h"

namespace ui {

GridColumn GridColumn::parse(const QString &entry)
{
    GridColumn c;
    const QStringList p = entry.split(u'\t');
    // An entry of seven pieces counts as 5 parts, because the pieces from the fifth on are joined
    // again into rest with their tabs.
    c.parts = int(std::min<qsizetype>(p.size(), 5));
    c.field = p.value(0);
    bool ok = false;
    c.width = p.value(1).trimmed().toInt(&ok);
    if (!ok)
        c.width = 0;
    c.title = p.value(2);
    c.flags = p.value(3);
    if (p.size() > 4)
        c.rest = p.mid(4).join(u'\t');
    return c;
}

QString GridColumn::format() const
{
    // An entry CODE\t10 is read with 2 parts; once its flags are set to T it is written with 4,
    // the empty title keeping the flags in fourth place.
    int n = parts;
    // a value set beyond the parts it was read with is written out
    if (!rest.isEmpty())
        n = 5;
    else if (!flags.isEmpty())
        n = std::max(n, 4);
    else if (!title.isEmpty())
        n = std::max(n, 3);
    QString e = field;
    if (n > 1)
        e += u'\t' + QString::number(width);
    if (n > 2)
        e += u'\t' + title;
    if (n > 3)
        e += u'\t' + flags;
    if (n > 4)
        e += u'\t' + rest;
    return e;
}

GridColumns::GridColumns(const QStringList &entries)
{
    for (const QString &e : entries)
        columns_.append(GridColumn::parse(e));
}

QStringList GridColumns::entries() const
{
    QStringList out;
    for (const GridColumn &c : columns_)
        out.append(c.format());
    return out;
}

int GridColumns::indexOf(const QString &field) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int GridColumns::indexOfBeginning(const QString &beginning) const
{
    if (beginning.isEmpty())
        return -1;
    for (int i = 0; i < columns_.size(); ++i) {
        // The match runs over the written entry, so a beginning may take in the width: CODE\t10
        // finds CODE\t10\tName but not CODE\t100.
        const QString e = columns_[i].format();
        if (e.startsWith(beginning, Qt::CaseInsensitive) && (e.size() == beginning.size() || e[beginning.size()] == u'\t'))
            return i;
    }
    return -1;
}

bool GridColumns::replace(const QString &field, const QString &entry)
{
    const int i = indexOf(field);
    if (i < 0)
        return false;
    columns_[i] = GridColumn::parse(entry);
    return true;
}

bool GridColumns::replaceBeginning(const QString &beginning, const QString &entry)
{
    const int i = indexOfBeginning(beginning);
    if (i < 0)
        return false;
    columns_[i] = GridColumn::parse(entry);
    return true;
}

bool GridColumns::remove(const QString &field)
{
    const int i = indexOf(field);
    if (i < 0)
        return false;
    columns_.removeAt(i);
    return true;
}

int GridColumns::insertAfter(const QString &after, const QString &entry)
{
    const int i = indexOf(after);
    const int at = i < 0 ? int(columns_.size()) : i + 1;
    columns_.insert(at, GridColumn::parse(entry));
    return at;
}

}
