#pragma once
#include "platform/report/Prepared.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace report {

struct PreparedPage;
struct PreparedReport;

// Prepared pages as plain text. The rule, from each page's text items:
// - origin: the page's left and top margins; cellWidth and cellHeight are the units of one
//   character and one line at scale 1 (defaults: 10 characters per inch, 6 lines per inch);
// - with the item's inner rectangle (its rectangle less padding), its column is
//   round((left - origin.x) * scaleX / cellWidth), never below 0, and the row of its n-th
//   line is round((top + n * lineHeight - origin.y) * scaleY / cellHeight), never below 0;
//   right-aligned text ends just before the column of the inner right edge and centred
//   text is centred between the two edges, neither starting left of the item's column;
// - items are written in order of row, then column, then drawing order; a text whose first
//   non-blank character would fall on or before the last one already written moves right,
//   one blank after it (nothing written is lost), and so does one that would touch it while
//   their items lie apart on the page; items that touch may touch in the text; blanks never
//   erase characters; cells between texts are blanks; a line keeps the blanks its texts carry
//   but gets none after them;
// - a move carries every text of the page whose item starts at the same left edge (a column
//   of a listing and its heading) unless it was forced by a text of that same edge;
// - a row exists when some text item lands on it (an empty text too); rows without any are
//   left out unless keepEmptyRows, which writes every row from 0 to the page's last;
// - lines, shapes, pictures and bar codes are not written;
// - every line ends with lineEnd; with pageBreaks a form feed (byte 12) begins every page
//   after the first;
// - characters are encoded in the chosen code page; one it lacks becomes '?'.
struct TextExportOptions {
    enum class Encoding { Windows1252, Oem850, Utf8, Latin1 };
    double cellWidth = 9.144;
    double cellHeight = 15.24;
    double scaleX = 1;
    double scaleY = 1;
    bool pageBreaks = true;
    bool keepEmptyRows = false;
    Encoding encoding = Encoding::Windows1252;
    QByteArray lineEnd = "\r\n";
};

class TextExporter {
public:
    explicit TextExporter(const TextExportOptions &options = {}) : options_(options) {}
    const TextExportOptions &options() const { return options_; }

    QStringList pageLines(const PreparedPage &page) const;
    // Every page's lines; with pageBreaks a form feed begins the first line of every page
    // after the first (a page without lines gives none).
    QStringList lines(const PreparedReport &report) const;
    QByteArray toBytes(const PreparedReport &report) const;
    void exportToFile(const PreparedReport &report, const QString &path) const; // raises

private:
    TextExportOptions options_;
};

// The text file written page by page as the pager makes them (Report::prepare(sink)), of the
// same bytes as TextExporter::exportToFile; the pager lays out only the text items for it. The
// file takes its name only at finish(); a run stopped or failed before leaves no file.
class TextPageWriter : public PageSink {
public:
    TextPageWriter(const QString &path, const TextExportOptions &options = {});
    ~TextPageWriter() override;
    bool page(const PreparedPage &page) override;
    bool textOnly() const override { return true; }
    void finish(); // raises

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

QByteArray encodeText(const QString &text, TextExportOptions::Encoding encoding);

}
