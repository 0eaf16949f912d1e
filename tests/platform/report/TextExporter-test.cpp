// The text export, byte for byte: the character cells of each item, rows, pages, line ends
// and code pages, and a remittance-like file printed from a real dataset.
#include "ReportFixture.h"

#include "platform/report/TextExporter.h"

#include <QFile>

using namespace report;

namespace {

// In page units, of which 3.6 make a millimetre and so 91.44 an inch: ten characters to the inch
// across and six lines down.
constexpr double kCw = 9.144, kCh = 15.24; // one character, one line

// Puts a text on the character grid, counted from the margins of 36 that pages() sets: column 5
// starts at 36 + 5 * 9.144 = 81.72. Columns and rows may be fractions, to test rounding. An empty
// string still gives one empty line, as split returns at least one part. The box stays one line
// high even when the text has more.
PreparedItem text(double col, double row, const QString &t, Qt::Alignment a = Qt::AlignLeft, double widthCells = 10)
{
    PreparedItem it;
    it.kind = PreparedItem::Kind::Text;
    it.rect = QRectF(36 + col * kCw, 36 + row * kCh, widthCells * kCw, kCh);
    it.lines = t.split(u'\n');
    it.lineHeight = kCh;
    it.alignment = a;
    return it;
}

// Wraps each list of items in an A4 page. No list at all gives a report without pages.
PreparedReport pages(std::vector<std::vector<PreparedItem>> items)
{
    PreparedReport r;
    for (auto &list : items) {
        PreparedPage p;
        p.size = QSizeF(756, 1069.2);
        p.margins = QMarginsF(36, 36, 36, 36);
        p.items = std::move(list);
        r.pages.push_back(std::move(p));
    }
    return r;
}

struct Case {
    const char *what;
    PreparedReport report;
    TextExportOptions options;
    QByteArray expected;
};

TEST(TextExporter, PlacesTextsInCharacterCells)
{
    // Each of these changes a single option and leaves the others at their defaults, so a case
    // shows the effect of that option alone.
    TextExportOptions keep;
    keep.keepEmptyRows = true;
    TextExportOptions noBreaks;
    noBreaks.pageBreaks = false;
    TextExportOptions lf;
    lf.lineEnd = "\n";
    TextExportOptions oem;
    oem.encoding = TextExportOptions::Encoding::Oem850;
    TextExportOptions utf8;
    utf8.encoding = TextExportOptions::Encoding::Utf8;
    TextExportOptions halfScale;
    halfScale.scaleX = 0.5;

    PreparedItem padded = text(0, 0, QStringLiteral("p"));
    // The box grows by 2 on each side and the padding takes the same 2 back, so the text itself
    // still begins in the first cell.
    padded.rect.adjust(-2, -2, 2, 2);
    padded.padding = 2;
    PreparedItem line = text(0, 1, QString());
    line.kind = PreparedItem::Kind::Line;

    // Some cases traced: "639" fills cells 0 to 2 and "Argentina" at 3.4 rounds to 3, but a gap
    // lies between their boxes, so it moves to 4. "Código" needs six cells in a box of three and
    // pushes "Nome" to 7, and the names in the rows below follow it there. Under half scale,
    // column 4 becomes 2. The literal for "Código" is split because the d after \xF3 would be read
    // as another hex digit. The euro sign has a byte in Windows-1252, the smiley has none and
    // becomes a question mark.
    Case cases[] = {
        {"columns from the left margin", pages({{text(0, 0, "AB"), text(5, 0, "CD")}}), {}, "AB   CD\r\n"},
        {"order by row, then column, whatever the drawing order",
         pages({{text(4, 1, "y"), text(0, 1, "x"), text(2, 0, "top")}}), {}, "  top\r\nx   y\r\n"},
        {"right-aligned ends at the right edge", pages({{text(0, 0, "42", Qt::AlignRight, 6)}}), {}, "    42\r\n"},
        {"centred between the edges", pages({{text(0, 0, "ab", Qt::AlignHCenter, 6)}}), {}, "  ab\r\n"},
        {"too long for its box starts at its column", pages({{text(2, 0, "abcdef", Qt::AlignRight, 3)}}), {}, "  abcdef\r\n"},
        {"a text that runs into the next moves it right", pages({{text(0, 0, "aaaaa"), text(2, 0, "XY")}}), {}, "aaaaa XY\r\n"},
        {"texts apart on the page stay a blank apart",
         pages({{text(0, 0, "639", Qt::AlignRight, 3), text(3.4, 0, "Argentina")}}), {}, "639 Argentina\r\n"},
        {"texts that touch may touch", pages({{text(0, 0, "12", Qt::AlignRight, 2), text(2, 0, "AB")}}), {}, "12AB\r\n"},
        {"a column moved by its heading keeps its rows under it",
         pages({{text(0, 0, "Código", Qt::AlignLeft, 3), text(3.4, 0, "Nome"), text(0, 1, "639", Qt::AlignRight, 3),
                 text(3.4, 1, "Argentina"), text(0, 2, "8", Qt::AlignRight, 3), text(3.4, 2, "Oito")}}),
         {},
         "C\xF3" "digo Nome\r\n639    Argentina\r\n  8    Oito\r\n"},
        {"blanks never erase", pages({{text(0, 0, "abc"), text(1, 0, "  ")}}), {}, "abc\r\n"},
        {"a field of blanks keeps the record's length", pages({{text(0, 0, "ab"), text(4, 0, "   ")}}), {}, "ab     \r\n"},
        {"leading blanks may lie over the text before", pages({{text(0, 0, "AB"), text(0, 0, "   C")}}), {}, "AB C\r\n"},
        {"trailing blanks of a text are kept", pages({{text(0, 0, "9002   ")}}), {}, "9002   \r\n"},
        {"an empty text still makes its row", pages({{text(0, 0, "a"), text(0, 1, ""), text(0, 2, "b")}}), {}, "a\r\n\r\nb\r\n"},
        {"rows without texts are left out", pages({{text(0, 0, "a"), text(0, 3, "b")}}), {}, "a\r\nb\r\n"},
        {"or kept", pages({{text(0, 1, "a"), text(0, 3, "b")}}), keep, "\r\na\r\n\r\nb\r\n"},
        {"lines of a memo go down", pages({{text(1, 0, "um\ndois")}}), {}, " um\r\n dois\r\n"},
        {"positions round to the nearest cell", pages({{text(2.4, 0.4, "a"), text(4.6, 0, "b")}}), {}, "  a  b\r\n"},
        {"padding is inside", pages({{padded}}), {}, "p\r\n"},
        {"lines and shapes are not written", pages({{line, text(0, 0, "t")}}), {}, "t\r\n"},
        {"form feed between pages", pages({{text(0, 0, "p1")}, {text(0, 0, "p2")}}), {}, "p1\r\n\fp2\r\n"},
        {"no page breaks", pages({{text(0, 0, "p1")}, {text(0, 0, "p2")}}), noBreaks, "p1\r\np2\r\n"},
        {"line feed only", pages({{text(0, 0, "a"), text(0, 1, "b")}}), lf, "a\nb\n"},
        {"Windows-1252 by default", pages({{text(0, 0, "ação€ ☺")}}), {}, "a\xE7\xE3o\x80 ?\r\n"},
        {"OEM 850", pages({{text(0, 0, "ação")}}), oem, "a\x87\xC6o\r\n"},
        {"UTF-8", pages({{text(0, 0, "ção")}}), utf8, "\xC3\xA7\xC3\xA3o\r\n"},
        {"horizontal scale", pages({{text(4, 0, "x")}}), halfScale, "  x\r\n"},
        {"an empty report is an empty file", pages({}), {}, ""},
    };
    for (const auto &c : cases) {
        const QByteArray got = TextExporter(c.options).toBytes(c.report);
        // Compared as standard strings, which the test library prints readably when they differ.
        EXPECT_EQ(got.toStdString(), c.expected.toStdString()) << c.what;
    }
}

TEST(TextExporter, LinesAreWhatTheFileHolds)
{
    const PreparedReport r = pages({{text(0, 0, "a")}, {text(1, 0, "b")}});
    // Lines come without their line ends, but the form feed stays: it opens the first line of the
    // second page.
    EXPECT_EQ(TextExporter().lines(r), (QStringList{"a", "\f b"}));
}

// A remittance printed the way bank models are: a header, one line per record, a trailer,
// one text at the left margin per band, no page breaks.
TEST_F(ReportFixture, ARemittanceComesOutOneLinePerBand)
{
    insert(1, QStringLiteral("G"), QStringLiteral("Ana"), 10.5);
    insert(2, QStringLiteral("G"), QStringLiteral("Bárbara"), 1234.56);
    insert(3, QStringLiteral("G"), QStringLiteral("José da Silva Pereira"), 0.07);
    Report r;
    Page &p = r.addPage();
    p.setMargins(QMarginsF(0, 0, 0, 0));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(10);
    // Makes a band one line high with one memo that covers it, so each printed band becomes one
    // line of the file. Returns the band so that a dataset can be set on it.
    auto band = [&](BandType t, const QString &name, double top, const QString &text) -> Band & {
        Band &b = p.addBand(t, name, QRectF(0, top, 756, kCh));
        b.addMemo(QStringLiteral("m") + name, QRectF(0, 0, 756, kCh), text).setFont(mono);
        return b;
    };
    band(BandType::ReportTitle, QStringLiteral("Header"), 0,
         QStringLiteral("0REMESSA[PADLEFT([Sequencia], 3, '0')][FORMATDATETIME('ddmmyy', [DATE])]"));
    // Fixed columns: the name cut or padded to 12, the value in cents to 10 digits, the line
    // number to 3. "José da Silva Pereira" is cut to "José da Silv" and 0.07 becomes 0000000007.
    // ROUND is needed because 0.07 * 100 isn't exactly 7 in floating point.
    band(BandType::MasterData, QStringLiteral("Registro"), kCh,
         QStringLiteral("1[PADRIGHT(COPY([Campos.\"NOME\"], 1, 12), 12, ' ')]"
                        "[PADLEFT(STR(ROUND([Campos.\"VALOR\"] * 100)), 10, '0')][PADLEFT(STR([LINE#]), 3, '0')]"))
        .setDataset(QStringLiteral("frpCampos"));
    // The totals name the data band they run over. Three records give 003, and 10.50 + 1234.56 +
    // 0.07 = 1245.13 gives 000000124513. The two blanks at the end belong to the record and must
    // reach the file.
    band(BandType::ReportSummary, QStringLiteral("Trailler"), 2 * kCh,
         QStringLiteral("9[PADLEFT(STR([COUNT(Registro)]), 3, '0')][PADLEFT(STR(ROUND([SUM([Campos.\"VALOR\"], Registro)] * 100)), 12, '0')]  "));
    publish(r);
    r.variables().setValue(QStringLiteral("Sequencia"), 7);
    // Fixes the date that the header prints as 310124, which would otherwise change from day to
    // day.
    r.setNow(QDateTime(QDate(2024, 1, 31), QTime(8, 0)));
    ASSERT_TRUE(r.prepare());

    TextExportOptions o;
    o.pageBreaks = false;
    const QByteArray expected = "0REMESSA007310124\r\n"
                                "1Ana         0000001050001\r\n"
                                "1B\xE1rbara     0000123456002\r\n"
                                "1Jos\xE9 da Silv0000000007003\r\n"
                                "9003000000124513  \r\n";
    EXPECT_EQ(TextExporter(o).toBytes(r.prepared()).toStdString(), expected.toStdString());

    const QString path = tmp.caminho(QStringLiteral("remessa.txt"));
    TextExporter(o).exportToFile(r.prepared(), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so its carriage returns are compared too.
    EXPECT_EQ(f.readAll(), expected);
    // A missing folder isn't created; the export fails with an error.
    EXPECT_THROW(TextExporter(o).exportToFile(r.prepared(), tmp.caminho(QStringLiteral("nao/existe/x.txt"))), report::Error);
}

}
