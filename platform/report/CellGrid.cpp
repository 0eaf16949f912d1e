/*
 * Rebuilds a table from texts that only have positions, and reads displayed numbers back into
 * values. Rows are gathered page by page from the items' tops, columns come from the left edges of
 * all the rows given, and gridCells then assigns each row's items to those columns. The rows and
 * cells point into the prepared pages, so those pages must stay alive and unmoved while the grid
 * is in use.
 */
#include "platform/report/CellGrid.h"

#include "platform/report/Prepared.h"

#include <QRegularExpression>
#include <algorithm>

namespace report {

namespace {

void appendRows(std::vector<GridRow> &rows, const PreparedPage &page, int p)
{
    // Marks where this page's rows begin, so its first text never joins the last row of the page
    // before.
    const size_t first = rows.size();
    std::vector<const PreparedItem *> texts;
    for (const PreparedItem &item : page.items)
        if (item.kind == PreparedItem::Kind::Text)
            texts.push_back(&item);
    std::stable_sort(texts.begin(), texts.end(), [](auto *a, auto *b) { return a->rect.top() < b->rect.top(); });
    for (const PreparedItem *item : texts) {
        // Measured from the row's first item, not the previous one, so small steps can't chain:
        // tops 10.0, 10.6 and 11.2 give a row at 10.0 with two items and another at 11.2.
        if (rows.size() == first || item->rect.top() - rows.back().top >= kRowTolerance)
            rows.push_back({p, item->rect.top(), {}});
        rows.back().items.push_back(item);
    }
    for (size_t r = first; r < rows.size(); ++r)
        std::stable_sort(rows[r].items.begin(), rows[r].items.end(),
                         [](auto *a, auto *b) { return a->rect.left() < b->rect.left(); });
}

}

std::vector<GridRow> gridRows(const PreparedReport &report)
{
    std::vector<GridRow> rows;
    for (int p = 0; p < report.pageCount(); ++p)
        appendRows(rows, report.pages[size_t(p)], p);
    return rows;
}

std::vector<GridRow> gridRowsOf(const PreparedPage &page, int pageIndex)
{
    std::vector<GridRow> rows;
    appendRows(rows, page, pageIndex);
    return rows;
}

std::vector<double> gridColumns(const std::vector<GridRow> &rows)
{
    std::vector<double> lefts;
    for (const GridRow &row : rows)
        for (const PreparedItem *item : row.items)
            lefts.push_back(item->rect.left());
    // Merging compares each edge only with the last column kept, which needs ascending order: 5.0,
    // 5.4 and 6.2 give columns 5.0 and 6.2.
    std::sort(lefts.begin(), lefts.end());
    std::vector<double> columns;
    for (double left : lefts)
        if (columns.empty() || left - columns.back() >= kColumnTolerance)
            columns.push_back(left);
    return columns;
}

int gridColumnOf(const std::vector<double> &columns, double left)
{
    // The last column starting at or before the left edge (within the tolerance).
    auto it = std::upper_bound(columns.begin(), columns.end(), left + kColumnTolerance / 2);
    // An edge left of every column, or an empty column list, gives column 0.
    return it == columns.begin() ? 0 : int(it - columns.begin()) - 1;
}

std::vector<GridCell> gridCells(const GridRow &row, const std::vector<double> &columns)
{
    std::vector<GridCell> cells;
    // The first column still free. It starts at 0, so a column below it means that cells already
    // has an entry and back() is valid.
    int next = 0;
    for (const PreparedItem *item : row.items) {
        const int column = gridColumnOf(columns, item->rect.left());
        if (column < next) {
            // a shaded box drawn under a text at its place gives the cell to the text
            GridCell &previous = cells.back();
            if (previous.column == column && previous.item->text().trimmed().isEmpty() && !item->text().trimmed().isEmpty())
                previous.item = item;
            continue;
        }
        cells.push_back({column, item});
        next = column + 1;
    }
    return cells;
}

std::optional<DisplayedNumber> parseDisplayedNumber(const QString &text)
{
    // Needs at least one group of three after a point, or a lone 0: "1.234,56" matches, "12.34"
    // and "0.123" don't.
    static const QRegularExpression grouped(QStringLiteral("^-?(?:0|[1-9]\\d{0,2}(?:\\.\\d{3})+)(?:,(\\d+))?$"));
    static const QRegularExpression plain(QStringLiteral("^-?(?:0|[1-9]\\d*)(?:,(\\d+))?$"));
    const QString t = text.trimmed();
    DisplayedNumber n;
    // Plain is tried first, so "0,5" and "123" are never marked as grouped.
    QRegularExpressionMatch m = plain.match(t);
    if (!m.hasMatch()) {
        m = grouped.match(t);
        if (!m.hasMatch())
            return std::nullopt;
        n.grouped = true;
    }
    QString c = t;
    // Thousands points go before the comma becomes the decimal point: "1.234,56" turns into
    // "1234.56".
    c.remove(u'.').replace(u',', u'.');
    bool ok = false;
    n.value = c.toDouble(&ok);
    // The 17 characters include the minus sign and the decimal point.
    if (!ok || c.size() > 17) // beyond a double's digits it is a code, not an amount
        return std::nullopt;
    // Counted from the text, so "12,50" keeps 2 decimals though its value is 12.5; without a comma
    // the capture is empty and gives 0.
    n.decimals = int(m.captured(1).size());
    return n;
}

QString numberFormatFor(const DisplayedNumber &number)
{
    QString format = number.grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (number.decimals > 0)
        format += u'.' + QString(number.decimals, u'0');
    return format;
}

}

namespace report {

QString sheetNameFor(const QString &title)
{
    QString name;
    for (QChar c : title)
        if (!QStringLiteral("[]:*?/\\").contains(c))
            name += c;
    // Trimmed before the cut, so leading blanks don't use up the 31 places.
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Relatório") : name;
}

}
