// The file outputs and the entry point that picks one by type or by file name.
#include "OutputFixture.h"
#include "ZipReader.h"

#include "platform/report/CellGrid.h"
#include "platform/report/Error.h"
#include "platform/report/Export.h"
#include "platform/report/MeasuringCanvas.h"
#include "platform/report/ReportFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace report;

namespace {

// One bold, right-aligned text with a red bottom rule, on an A4 page.
PreparedReport oneText()
{
    PreparedReport r;
    r.title = QStringLiteral("Um");
    PreparedPage page = outputs::a4();
    // At 3.6 units a millimetre the box lies 10 mm from the left and 20 mm from the top and
    // measures 50 by 5 mm. The HTML and RTF tests below expect these sizes in their own units. The
    // angle brackets in the text show whether an output escapes them.
    PreparedItem it = outputs::text("t", QRectF(36, 72, 180, 18), QStringLiteral("Olá <b>"), Qt::AlignRight | Qt::AlignTop);
    it.font = outputs::font(10, true);
    it.lineHeight = 18;
    it.frame.sides = Frame::Bottom;
    it.frame.width = 3.6;
    it.frame.color = Qt::red;
    page.items.push_back(it);
    r.pages = {page};
    return r;
}

// Counts page objects by what follows the word Page: a line end, a blank or a slash. A plain
// search for "/Type /Page" would also count the "/Type /Pages" node that holds the pages together.
int pdfPageCount(const QByteArray &pdf)
{
    return int(pdf.count(QByteArrayLiteral("/Type /Page\n")) + pdf.count(QByteArrayLiteral("/Type /Page\r"))
               + pdf.count(QByteArrayLiteral("/Type /Page ")) + pdf.count(QByteArrayLiteral("/Type /Page/")));
}

}

TEST(ExportChoice, FileNamesPickTheTypeByExtensionWithoutRegardToCase)
{
    // Only the last extension counts, so "a.pdf.bak" has no type, and near spellings such as .jpg
    // and .htm aren't accepted.
    const std::pair<const char *, std::optional<ExportType>> cases[] = {
        {"a.txt", ExportType::Text},       {"A.PDF", ExportType::Pdf},   {"r.rtf", ExportType::Rtf},
        {"p.html", ExportType::Html},      {"c.Csv", ExportType::Csv},   {"x.xml", ExportType::ExcelXml},
        {"f.jpeg", ExportType::Jpeg},      {"w.xlsx", ExportType::Xlsx}, {"f.jpg", std::nullopt},
        {"p.htm", std::nullopt},           {"semextensao", std::nullopt}, {"a.pdf.bak", std::nullopt},
    };
    for (const auto &[name, type] : cases) {
        EXPECT_EQ(exportTypeForFileName(QString::fromLatin1(name)), type) << name;
    }
    EXPECT_EQ(exportTypeForRadioButton(QStringLiteral("rbtExcelXML")), ExportType::ExcelXml);
    // Mail attachments use the short jpg even though the export itself accepts only .jpeg.
    EXPECT_EQ(exportTypeInfo(ExportType::Jpeg).mailSuffix, QStringLiteral("jpg"));
    EXPECT_EQ(exportTypeInfo(ExportType::Jpeg).dialogFilter, QStringLiteral("JPEG (*.jpeg)|*.jpeg"));

    testsupport::PastaTemporaria tmp;
    const QString jpg = tmp.caminho(QStringLiteral("r.jpg"));
    try {
        exportReport(outputs::listing(), jpg);
        // Leaves the test at once, so the check after the block is reached only when the error was
        // thrown.
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Exportação não pode ser realizada porque o arquivo destino contém extensão inválida"));
    }
    // The refusal comes before anything is written under the chosen name.
    EXPECT_FALSE(QFileInfo::exists(jpg));
}

TEST(ExportFiles, PdfHasOnePageObjectPerPageWithItsOwnPaper)
{
    testsupport::PastaTemporaria tmp;
    PreparedReport r = outputs::listing();
    // The listing has two portrait pages; this adds a third on its side, so a paper size taken
    // once for the whole file would be wrong here.
    r.pages.push_back(outputs::a4(Orientation::Landscape));
    const QString path = tmp.caminho(QStringLiteral("vendas.PDF"));
    EXPECT_EQ(exportReport(r, path), QStringList{path});
    const QByteArray pdf = outputs::readAll(path);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pdfPageCount(pdf), 3);
    EXPECT_TRUE(pdf.contains("/Count 3"));
    // The two numbers captured are the width and height of the page box in points, 72 to the inch.
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"));
    QList<QSizeF> boxes;
    for (const auto &m : box.globalMatch(QString::fromLatin1(pdf)))
        boxes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    ASSERT_EQ(boxes.size(), 3);
    // 210 mm / 25.4 * 72 is 595.28 and 297 mm is 841.89. The tolerance of half a point leaves room
    // for a writer that rounds to whole points.
    EXPECT_NEAR(boxes[0].width(), 595.3, 0.5); // A4 in points
    EXPECT_NEAR(boxes[0].height(), 841.9, 0.5);
    EXPECT_NEAR(boxes[2].width(), 841.9, 0.5);
    EXPECT_NEAR(boxes[2].height(), 595.3, 0.5);
}

// The text-drawing streams of a PDF, inflated, in the order they are in the file.
static QList<QByteArray> pdfTextStreams(const QByteArray &pdf)
{
    // Walks the raw bytes from one stream keyword to the next without reading the file's object
    // table. Streams that don't inflate, and inflated ones with no text-drawing operator, such as
    // fonts, are passed over.
    QList<QByteArray> out;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        // The search also finds the tail of "endstream"; its d tells the two apart. Without this
        // step the bytes between two streams would be taken for data.
        if (at > 0 && pdf[at - 1] == 'd') { // "endstream"
            at += 7;
            continue;
        }
        const qsizetype start = at + 7, end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        // A line break before endstream is taken along. It does no harm, as the compressed data
        // marks its own end and uncompress stops there.
        QByteArray packed = pdf.mid(start, end - start);
        // The inflated size isn't known beforehand, so this is a generous guess. A stream that
        // needs more makes uncompress fail and is left out of the result.
        QByteArray inflated(qsizetype(packed.size()) * 40 + 4096, Qt::Uninitialized);
        uLongf size = uLongf(inflated.size());
        if (uncompress(reinterpret_cast<Bytef *>(inflated.data()), &size, reinterpret_cast<const Bytef *>(packed.constData()),
                       uLong(packed.size())) == Z_OK) {
            // uncompress has put the real length into size; the rest of the buffer was never set.
            inflated.truncate(qsizetype(size));
            if (inflated.contains(" Tj\n"))
                out << inflated;
        }
        at = end + 9;
    }
    return out;
}

// Lines met again are drawn from the glyphs Qt shaped for them the first time; a page drawn
// so must write what it wrote when its lines were drawn from their text. The same page is
// written three times: its lines drawn from their text, shaped again, then from the kept
// glyphs (four fonts, as many as the painter keeps at once).
TEST(ExportFiles, PdfLinesDrawnAgainWriteWhatTheyWroteTheFirstTime)
{
    PreparedPage page = outputs::a4();
    // Takes the line height from the font itself, since these items differ in font and size.
    auto add = [&](const char *name, const QRectF &rect, const QString &value, Qt::Alignment alignment, QFont font) {
        PreparedItem it = outputs::text(name, rect, value, alignment | Qt::AlignTop);
        it.font = font;
        it.lineHeight = MeasuringCanvas(font).lineHeight();
        page.items.push_back(it);
    };
    const QFont plain = outputs::font(10), bold = outputs::font(10, true);
    QFont spaced = outputs::font(8);
    spaced.setItalic(true);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    QFont underlined = outputs::font(9);
    underlined.setUnderline(true);
    // The texts cover what may differ between shaping a line and replaying it: kerned pairs, right
    // and centre alignment, letter spacing, two lines in one item, a text wider than its box,
    // underlining, letters outside Latin-1 and a tab.
    add("esquerda", QRectF(36, 36, 200, 18), QStringLiteral("Repetida à esquerda, AV Wa To"), Qt::AlignLeft, plain);
    add("direita", QRectF(300, 36, 200, 18), QStringLiteral("1.111,17 (11/11/2011)"), Qt::AlignRight, bold);
    add("centro", QRectF(36, 60, 400, 18), QStringLiteral("  centrada com brancos  "), Qt::AlignHCenter, spaced);
    add("linhas", QRectF(36, 84, 300, 40), QStringLiteral("primeira linha\nsegunda, ÁÉÎõü"), Qt::AlignRight, spaced);
    add("cortada", QRectF(36, 130, 40, 18), QStringLiteral("larga demais para a caixa"), Qt::AlignLeft, plain);
    add("sublinhada", QRectF(36, 150, 300, 18), QStringLiteral("sublinhada e repetida"), Qt::AlignRight, underlined);
    add("grega", QRectF(36, 170, 300, 18), QStringLiteral("fora do Latin-1: αβγ"), Qt::AlignRight, plain);
    add("tab", QRectF(36, 190, 300, 18), QStringLiteral("com\ttabulação"), Qt::AlignLeft, bold);
    PreparedReport r;
    r.pages = {page};

    testsupport::PastaTemporaria tmp;
    QList<QByteArray> written;
    // All three exports run in one process, as whatever the painter remembers from one file must
    // still be there for the next. A single export would only ever test the first way of drawing.
    for (int n = 0; n < 3; ++n) {
        const QString path = tmp.caminho(QStringLiteral("repetidas%1.pdf").arg(n));
        exportReport(r, path);
        const QList<QByteArray> pages = pdfTextStreams(outputs::readAll(path));
        ASSERT_EQ(pages.size(), 1) << n;
        written << pages[0];
    }
    // One operator for each character, blanks included. The eight texts have 182 characters, less
    // the line feed and the tab, which draw nothing. It also shows that the text too wide for its
    // box is written whole.
    EXPECT_EQ(written[0].count(" Tj\n"), 180);
    EXPECT_EQ(written[1].toStdString(), written[0].toStdString());
    EXPECT_EQ(written[2].toStdString(), written[0].toStdString());
}

// Codes and amounts met once are drawn from their characters' glyphs at the advances shaping
// gives them, without shaping; a line with a letter after them is shaped. Their glyphs and
// moves must be the shaped line's, up to the last character, whose advance the letter kerns.
TEST(ExportFiles, PdfNumbersDrawnUnshapedMoveAsShapedOnes)
{
    const QStringList numbers{QStringLiteral("1.111,17 -(11/11/2011) 7%"), QStringLiteral("-0,01"),
                              QStringLiteral("10:45:07"), QStringLiteral("  42 +1.0 ")};
    for (const QFont &font : {outputs::font(8), outputs::font(10, true)}) {
        PreparedPage page = outputs::a4();
        for (int i = 0; i < int(numbers.size()); ++i) {
            // Each number goes in twice, one after the other: plain, and with a letter that forces
            // shaping. So number i is text 2 * i on the page and its shaped partner is 2 * i + 1.
            for (const QString &text : {numbers[i], numbers[i] + u'x'}) {
                // The row comes from the number of items already on the page, which puts every
                // text 20 units below the last.
                PreparedItem it = outputs::text("n", QRectF(36, 36 + 20 * double(page.items.size()), 500, 18), text);
                it.font = font;
                it.lineHeight = MeasuringCanvas(font).lineHeight();
                page.items.push_back(it);
            }
        }
        PreparedReport r;
        r.pages = {page};
        testsupport::PastaTemporaria tmp;
        const QString path = tmp.caminho(QStringLiteral("numeros.pdf"));
        exportReport(r, path);
        const QList<QByteArray> pages = pdfTextStreams(outputs::readAll(path));
        ASSERT_EQ(pages.size(), 1);
        // Each text's glyphs: its moves after the first (which places it) and glyph numbers.
        QList<QList<QByteArray>> texts;
        for (const QByteArray &l : pages[0].split('\n')) {
            // BT opens a text object, and the lines after it that end in Tj are its glyphs, one
            // per line with the move before it.
            if (l == "BT")
                texts.append(QList<QByteArray>());
            else if (l.endsWith(" Tj") && !texts.isEmpty())
                texts.last() << l;
        }
        ASSERT_EQ(texts.size(), 2 * numbers.size());
        for (int i = 0; i < int(numbers.size()); ++i) {
            const QList<QByteArray> &unshaped = texts[2 * i], &shaped = texts[2 * i + 1];
            // One glyph per character, so a ligature or a dropped blank would fail here. It also
            // keeps the indexes in the loop below within both lists.
            ASSERT_EQ(unshaped.size(), numbers[i].size()) << numbers[i].toStdString();
            ASSERT_EQ(shaped.size(), unshaped.size() + 1) << numbers[i].toStdString();
            // The first move holds the place on the page, which differs between the two rows, so
            // only the glyph number from the angle bracket on is compared.
            EXPECT_EQ(unshaped[0].mid(unshaped[0].indexOf('<')), shaped[0].mid(shaped[0].indexOf('<')));
            // Starts at the second glyph and ends before the added letter, which the unshaped text
            // doesn't have.
            for (qsizetype g = 1; g < unshaped.size(); ++g)
                EXPECT_EQ(unshaped[g].toStdString(), shaped[g].toStdString()) << numbers[i].toStdString() << ' ' << g;
        }
    }
}

TEST(ExportFiles, JpegWritesOneImagePerPageBesideTheChosenName)
{
    testsupport::PastaTemporaria tmp;
    const QString path = tmp.caminho(QStringLiteral("vendas.jpeg"));
    const QStringList files = exportReport(outputs::listing(), path);
    // The first page keeps the chosen name and the second gets its number before the extension.
    // The returned list is in page order.
    EXPECT_EQ(files, (QStringList{path, tmp.caminho(QStringLiteral("vendas_2.jpeg"))}));
    for (const QString &f : files) {
        QImage image(f);
        ASSERT_FALSE(image.isNull()) << f.toStdString();
        // 210 mm is 793.7 pixels and 297 mm is 1122.5, both rounded to the nearest whole.
        EXPECT_EQ(image.size(), QSize(794, 1123)); // A4 at 96 dpi
    }
    // The frame of the first page survives the compression.
    const QImage first(files[0]);
    // Turns page units into pixels. The two points lie on one row: x 300 becomes pixel 315, on the
    // frame, and x 320 becomes 336, beside it. The limits of 100 and 200 are wide apart because
    // JPEG blurs a thin line into its surroundings.
    const double k = 96 / kUnitsPerInch;
    EXPECT_LT(qGray(first.pixel(qRound(300 * k), qRound(350 * k))), 100);
    EXPECT_GT(qGray(first.pixel(qRound(320 * k), qRound(350 * k))), 200);
}

TEST(ExportFiles, CsvRowsFollowTheItemsPositions)
{
    // A field that holds a semicolon, a quote or a line feed is put in quotes and its own quotes
    // are doubled. The line feed inside it stays bare, while rows end in both characters. Accented
    // letters take one byte each unless UTF-8 is asked for.
    const QByteArray expected = "Nome;Valor\r\n"
                                "Ana;1.234,50\r\n"
                                "\r\n" // the framed box is an empty text
                                "Total;1.234,50\r\n"
                                "\"A\xe7\xe3o; \"\"j\xe1\"\"\nfim\"\r\n";
    EXPECT_EQ(csvBytes(outputs::listing()), expected);
    CsvOptions utf8;
    utf8.utf8 = true;
    EXPECT_TRUE(csvBytes(outputs::listing(), utf8).contains("\"Ação; \"\"já\"\"\nfim\""));
}

// A coloured box under a text, at its very place, leaves the workbook's cell to the text.
TEST(ExportFiles, ACellGoesToTheTextNotToTheBoxUnderIt)
{
    PreparedReport r;
    PreparedPage page = outputs::a4();
    // The box comes first in the drawing order, so a grid that gave the cell to whichever item
    // arrives first would lose the text.
    page.items.push_back(outputs::text("fundo", QRectF(36, 72, 60, 12), QString(), Qt::AlignLeft | Qt::AlignTop));
    page.items.push_back(outputs::text("valor", QRectF(36, 72, 60, 12), QStringLiteral("Vermelho"), Qt::AlignLeft | Qt::AlignTop));
    page.items.push_back(outputs::text("obs", QRectF(100, 72, 60, 12), QStringLiteral("Obs"), Qt::AlignLeft | Qt::AlignTop));
    r.pages = {page};
    const std::vector<GridRow> rows = gridRows(r);
    ASSERT_EQ(rows.size(), 1u);
    QStringList cells;
    // Columns are worked out from all rows together, then each row is laid into them. The empty
    // box must leave no cell of its own, so exactly two are expected.
    for (const GridCell &c : gridCells(rows[0], gridColumns(rows)))
        cells << QStringLiteral("%1:%2").arg(c.column).arg(c.item->text());
    EXPECT_EQ(cells, (QStringList{QStringLiteral("0:Vermelho"), QStringLiteral("1:Obs")}));
    EXPECT_TRUE(excelXmlBytes(r).contains("<Data ss:Type=\"String\">Vermelho</Data>"));
}

TEST(ExportFiles, HtmlPlacesEveryTextInMillimetres)
{
    const QString html = QString::fromUtf8(htmlBytes(oneText()));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Um</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<div class=\"page\" style=\"width:210mm;height:297mm\">\n"
        "<div style=\"left:10mm;top:20mm;width:50mm;height:5mm;padding:0mm 0mm 0 0mm;line-height:5mm;"
        "font-family:'DejaVu Sans';font-size:10pt;font-weight:bold;text-align:right;border-bottom:1mm solid #ff0000\">"
        "Olá &lt;b&gt;</div>\n</div>\n")))
        << html.toStdString();
    // Lines and shapes go into one drawing per page.
    PreparedReport r = oneText();
    PreparedItem line;
    line.kind = PreparedItem::Kind::Line;
    // The drawing uses page units, so these numbers appear in the HTML unchanged and not as
    // millimetres. Colour and width aren't set, which gives a black line one unit wide.
    line.editGraphic().line = QLineF(36, 100, 720, 100);
    r.pages[0].items.push_back(line);
    EXPECT_TRUE(QString::fromUtf8(htmlBytes(r)).contains(
        QStringLiteral("<line x1=\"36\" y1=\"100\" x2=\"720\" y2=\"100\" stroke=\"#000000\" stroke-width=\"1\"/>")));
}

TEST(ExportFiles, RtfPutsEveryTextInAPositionedFrame)
{
    // Lengths are in twips, 1440 to the inch: 10 mm is 567, 50 mm is 2835 and the 1 mm rule is 57.
    // The negative line height of 283 means exactly that height, not at least. Font size counts
    // half points, so 10 pt is 20. The colour table begins with an empty entry, which makes black
    // 1 and red 2. The á is written as its code with a question mark for readers that can't show
    // it.
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n"
        "{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\n"
        "\\paperw11906\\paperh16838\\margl0\\margr0\\margt0\\margb0\n"
        "\\sectd\\pgwsxn11906\\pghsxn16838\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\n"
        "{\\pard\\pvpg\\phpg\\posx567\\posy1134\\absw2835\\absh-283\\li0\\ri0\\sb0\\sl-283\\slmult0\\qr"
        "\\brdrb\\brdrs\\brdrw57\\brdrcf2\\f0\\fs20\\cf1\\b Ol\\u225? <b>\\par}\n"
        "}\n";
    EXPECT_EQ(rtfBytes(oneText()), expected);
    // Pages after the first begin a section.
    EXPECT_EQ(rtfBytes(outputs::listing()).count("\\sect\\sectd"), 1);
}

TEST(ExportFiles, WorkbooksHoldNumbersAsNumbersInTheirFormat)
{
    testsupport::PastaTemporaria tmp;
    const QString path = tmp.caminho(QStringLiteral("vendas.xlsx"));
    exportReport(outputs::listing(), path);
    const QMap<QString, QByteArray> zip = readZip(outputs::readAll(path));
    ASSERT_TRUE(zip.contains(QStringLiteral("xl/worksheets/sheet1.xml"))) << zip.keys().join(u' ').toStdString();
    const QString strings = QString::fromUtf8(zip.value(QStringLiteral("xl/sharedStrings.xml")));
    for (const char *s : {"<t>Nome</t>", "<t>Valor</t>", "<t>Ana</t>", "<t>Total</t>"}) {
        EXPECT_TRUE(strings.contains(QString::fromLatin1(s))) << s;
    }
    // An amount found among the shared strings would have been stored as text, which a spreadsheet
    // can't add up.
    EXPECT_FALSE(strings.contains(QStringLiteral("1.234,50")));
    const QString sheet = QString::fromUtf8(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    // The style number depends on how the library orders its styles, so any number is accepted;
    // the format itself is checked in the styles part below.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"B2\" s=\"\\d+\"><v>1234.5</v></c>")))) << sheet.toStdString();
    // Row 4 and not 3, because the framed box between Ana and Total takes a row of its own.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"B4\" s=\"\\d+\"><v>1234.5</v></c>"))));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A1\" t=\"s\">")));
    EXPECT_TRUE(QString::fromUtf8(zip.value(QStringLiteral("xl/styles.xml"))).contains(QStringLiteral("formatCode=\"#,##0.00\"")));
    EXPECT_TRUE(QString::fromUtf8(zip.value(QStringLiteral("xl/workbook.xml"))).contains(QStringLiteral("name=\"Vendas\"")));

    const QString xml = QString::fromUtf8(excelXmlBytes(outputs::listing()));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Style ss:ID=\"n0\"><NumberFormat ss:Format=\"#,##0.00\"/></Style>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Row><Cell><Data ss:Type=\"String\">Ana</Data></Cell>"
                                            "<Cell ss:StyleID=\"n0\"><Data ss:Type=\"Number\">1234.5</Data></Cell></Row>")))
        << xml.toStdString();
}

TEST(ExportFiles, OnlyTextsWrittenByANumberFormatBecomeNumbers)
{
    struct Case {
        // Dots must group thousands and a comma marks the decimals, so "1.23" isn't a number.
        // "0012" stays text because its zeros would be lost, and so does the 20-digit code, which
        // a double can't hold exactly. The number format repeats what was displayed: three
        // decimals give 0.000, and grouping appears only if the text had it.
        const char *text;
        std::optional<double> value;
        const char *format;
    } cases[] = {{"1.234,50", 1234.5, "#,##0.00"}, {"-12", -12, "0"},       {"0,5", 0.5, "0.0"},
                 {"1234,567", 1234.567, "0.000"},  {"1.000.000", 1e6, "#,##0"}, {"0012", {}, ""},
                 {"12/03/2024", {}, ""},            {"1.23", {}, ""},         {"R$ 5,00", {}, ""},
                 {"", {}, ""},                      {"12345678901234567890", {}, ""}};
    for (const Case &c : cases) {
        const auto n = parseDisplayedNumber(QString::fromUtf8(c.text));
        // Fatal, so that the value and the format are read only where both sides have a number.
        ASSERT_EQ(n.has_value(), c.value.has_value()) << c.text;
        if (n) {
            EXPECT_DOUBLE_EQ(n->value, *c.value) << c.text;
            EXPECT_EQ(numberFormatFor(*n), QString::fromLatin1(c.format)) << c.text;
        }
    }
}

// A report laid out by the engine's own pager goes through the outputs too.
TEST_F(ReportFixture, PagerOutputGoesToEveryFileType)
{
    insert(1, QStringLiteral("A"), QStringLiteral("Ana"), 1234.5);
    insert(2, QStringLiteral("A"), QStringLiteral("Bruno"), 10);
    Report r;
    Page &p = r.addPage();
    p.addBand(BandType::MasterData, QStringLiteral("bndDetalhe"), QRectF(36, 40, 684, 20)).setDataset(QStringLiteral("frpCampos"));
    // Added to the page and not to the band, but at a height inside it (42 to 56 within 40 to 60).
    // It must print once per record all the same, as the two CSV rows show.
    p.addMemo(QStringLiteral("detNome"), QRectF(36, 42, 200, 14), QStringLiteral("[Campos.\"NOME\"]"));
    p.addMemo(QStringLiteral("detValor"), QRectF(240, 42, 100, 14), QStringLiteral("[Campos.\"VALOR\" #N#,##0,00]"))
        .setAlignment(Qt::AlignRight);
    publish(r);
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(csvBytes(r.prepared()), QByteArray("Ana;1.234,50\r\nBruno;10,00\r\n"));
    // Runs over the program's own list, so a type added there is tested here without a change. The
    // extension already brings its dot.
    for (const ExportTypeInfo &info : exportTypes()) {
        const QString path = tmp.caminho(QStringLiteral("lista") + info.acceptedExtension);
        const QStringList files = exportReport(r.prepared(), path);
        ASSERT_FALSE(files.isEmpty());
        EXPECT_GT(QFileInfo(files.front()).size(), 0) << info.caption.toStdString();
    }
}

// On a full disk every file output says so in Portuguese and leaves nothing behind: no cut
// file under the new name, and an older file of that name as it was.
TEST(ExportFiles, AFullDiskIsRefusedAndLeavesNothingBehind)
{
    testsupport::PastaTemporaria tmp;
    const PreparedReport r = outputs::listing();
    for (const ExportTypeInfo &info : exportTypes()) {
        const std::string tipo = info.caption.toStdString();
        const QString novo = tmp.caminho(QStringLiteral("novo") + info.acceptedExtension);
        const QString antigo = tmp.caminho(QStringLiteral("antigo") + info.acceptedExtension);
        {
            QFile f(antigo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("antes");
        }
        for (const QString &path : {novo, antigo}) {
            // Declared outside the block below to outlive the limit set there. If nothing is
            // thrown it stays empty and fails the first check.
            QString mensagem;
            {
                // Holds only inside this block, so the checks and the final export run with room
                // again.
                const testsupport::DiscoCheio cheio(16);
                try {
                    exportReport(r, path);
                } catch (const Error &e) {
                    mensagem = e.message();
                }
            }
            EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(path)))
                << tipo << ' ' << mensagem.toStdString();
            if (info.acceptedExtension != QStringLiteral(".xlsx")) { // the workbook library gives no system reason
                EXPECT_TRUE(mensagem.endsWith(QStringLiteral(": o arquivo passou do tamanho que o sistema permite")))
                    << tipo << ' ' << mensagem.toStdString();
            }
        }
        // The new name must not exist at all, not even as an empty file.
        EXPECT_FALSE(QFileInfo::exists(novo)) << tipo;
        EXPECT_EQ(outputs::readAll(antigo), QByteArray("antes")) << tipo;
        // Hidden files are counted too, so a temporary file left by a failed export would be
        // found. The one file expected is the older one.
        EXPECT_EQ(QDir(tmp.caminho({})).entryList(QDir::Files | QDir::Hidden).size(), 1) << tipo;
        // With room again the same export goes through and replaces the older file.
        const QStringList files = exportReport(r, antigo);
        // More than the five bytes of the old content, so the file was really replaced.
        EXPECT_GT(QFileInfo(files.front()).size(), 5) << tipo;
        // Clears what this type wrote, several files for JPEG, so that the count of one holds for
        // the next type.
        for (const QString &f : files)
            QFile::remove(f);
    }
}
