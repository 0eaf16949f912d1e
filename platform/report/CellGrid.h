#pragma once
#include <QString>
#include <optional>
#include <vector>

namespace report {

struct PreparedItem;
struct PreparedPage;
struct PreparedReport;

// The text items of prepared pages as rows of a table, for the outputs that have no
// positions (CSV, workbooks): items whose tops lie within kRowTolerance of a row's first
// item share that row; a row's items are ordered by their left edge, then drawing order.
struct GridRow {
    int page = 0;
    double top = 0;
    std::vector<const PreparedItem *> items;
};

constexpr double kRowTolerance = 1.0; // units
constexpr double kColumnTolerance = 1.0;

std::vector<GridRow> gridRows(const PreparedReport &report);
// The rows of one page; a row never spans two pages.
std::vector<GridRow> gridRowsOf(const PreparedPage &page, int pageIndex);

// The left edges of the columns: every item's left, those closer than kColumnTolerance
// to a smaller one merged into it, in ascending order.
std::vector<double> gridColumns(const std::vector<GridRow> &rows);
int gridColumnOf(const std::vector<double> &columns, double left);

// A row's items with their columns, left to right: where two texts fall in one cell the
// first one stays.
struct GridCell {
    int column = 0;
    const PreparedItem *item = nullptr;
};
std::vector<GridCell> gridCells(const GridRow &row, const std::vector<double> &columns);

// A text as it was written by a number display format ("1.234,56", "-12", "0,5"):
// the number and its decimal places; nothing for any other text (codes with leading
// zeros, dates, texts with letters).
struct DisplayedNumber {
    double value = 0;
    int decimals = 0;
    bool grouped = false;
};
std::optional<DisplayedNumber> parseDisplayedNumber(const QString &text);

// The workbook number format that shows a parsed number as it was shown ("#,##0.00").
QString numberFormatFor(const DisplayedNumber &number);

}

namespace report {
// A worksheet name from a report's title: without the characters a sheet name refuses,
// at most 31 characters, "Relatório" when nothing is left.
QString sheetNameFor(const QString &title);
}
