// The page painter: frames, text placement, the layout's text widths, and bar codes.
#include "OutputFixture.h"

#include "platform/report/BarCodeSymbol.h"
#include "platform/report/Error.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"

#include <QFontMetricsF>
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

using namespace report;

namespace {

bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The bounding box of the dark pixels inside an area.
QRect inkIn(const QImage &image, const QRect &area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (dark(image, x, y))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

}

// At 91.44 dots per inch one unit is one pixel, so positions read straight off the image.
TEST(PagePainter, DrawsFramesAndPlacesTextAsTheItemsSay)
{
    const PreparedReport r = outputs::listing();
    const QImage image = renderPage(r.pages[0], kUnitsPerInch);
    ASSERT_EQ(image.size(), QSize(756, 1069));

    // The 1 mm frame of the box, on its four sides, centred on the edges.
    EXPECT_TRUE(dark(image, 300, 350));
    EXPECT_TRUE(dark(image, 499, 350));
    EXPECT_TRUE(dark(image, 400, 300));
    EXPECT_TRUE(dark(image, 400, 399));
    EXPECT_FALSE(dark(image, 310, 350));
    EXPECT_FALSE(dark(image, 400, 310));
    EXPECT_FALSE(dark(image, 292, 350));

    // Left-aligned text starts at the item's left edge, below its top; right-aligned ends at
    // its right edge.
    const QRect nome = inkIn(image, QRect(30, 30, 120, 30));
    ASSERT_FALSE(nome.isNull());
    EXPECT_NEAR(nome.left(), 37, 2);
    EXPECT_GE(nome.top(), 37);
    EXPECT_LE(nome.bottom(), 36 + 18);
    const QRect valor = inkIn(image, QRect(190, 30, 100, 30));
    ASSERT_FALSE(valor.isNull());
    EXPECT_NEAR(valor.right(), 279, 2);
    EXPECT_GT(valor.left(), 200);
}

// The layouts break and align text on MeasuringCanvas widths; the painter must give the
// same widths on any device and zoom, or right-aligned columns would drift.
TEST(PagePainter, TextWidthsMatchTheLayoutMeasurementsOnEveryDevice)
{
    const QString sample = QStringLiteral("Relatório de vendas: 1.234,56 WWW iii");
    for (double points : {7.0, 7.5, 8.0, 9.0, 10.0, 11.0, 14.0}) {
        for (bool bold : {false, true}) {
            const QFont f = outputs::font(points, bold);
            const double layout = MeasuringCanvas(f).textWidth(sample);
            for (int dpi : {72, 96, 300, 1200}) {
                QImage device(10, 10, QImage::Format_RGB32);
                device.setDotsPerMeterX(qRound(dpi / 0.0254));
                device.setDotsPerMeterY(qRound(dpi / 0.0254));
                const double painted = QFontMetricsF(layoutFont(f), &device).horizontalAdvance(sample) * kUnitsPerLayoutDot;
                EXPECT_NEAR(painted, layout, 1e-6) << points << " pt, bold " << bold << ", " << dpi << " dpi";
            }
        }
    }
    // And the ink of a right-aligned text ends at its edge at small and large zooms alike.
    PreparedPage page = outputs::a4();
    page.items.push_back(outputs::text("v", QRectF(100, 100, 300, 18), sample, Qt::AlignRight | Qt::AlignTop));
    for (double dpi : {kUnitsPerInch, kUnitsPerInch * 4}) {
        const QImage image = renderPage(page, dpi);
        const double k = dpi / kUnitsPerInch;
        const QRect ink = inkIn(image, QRect(QPoint(int(100 * k), int(100 * k)), QPoint(int(400 * k), int(118 * k))));
        EXPECT_NEAR(ink.right() / k, 400, 2.5) << dpi; // less the last glyph's bearing
        EXPECT_NEAR(ink.left() / k, 400 - MeasuringCanvas(outputs::font(10)).textWidth(sample), 2) << dpi;
    }
}

// Texts of several fonts and colours drawn in turn are each drawn as they are alone: the
// painter keeps what it found for the last fonts (metrics, widths) and the last pen.
TEST(PagePainter, TextsInTurnAreDrawnAsEachAlone)
{
    const std::vector<QFont> fonts{outputs::font(8), outputs::font(10), outputs::font(10, true), outputs::font(12),
                                   outputs::font(14), outputs::font(9, true)};
    const std::vector<QColor> colours{Qt::red, Qt::blue};
    const QStringList texts{QStringLiteral("1.234,56"), QStringLiteral("7"), QStringLiteral("1.234,56")};
    std::vector<PreparedItem> items;
    for (int row = 0; row < 24; ++row) {
        PreparedItem it = outputs::text(QStringLiteral("t%1").arg(row), QRectF(100, 30 + 40 * row, 300, 30),
                                        texts[row % texts.size()], Qt::AlignRight | Qt::AlignTop);
        it.font = fonts[size_t(row) % fonts.size()];
        it.textColor = colours[size_t(row) % colours.size()];
        items.push_back(it);
    }
    PreparedPage all = outputs::a4();
    all.items = items;
    const QImage together = renderPage(all, kUnitsPerInch * 2);
    for (const PreparedItem &it : items) {
        PreparedPage one = outputs::a4();
        one.items = {it};
        const QImage alone = renderPage(one, kUnitsPerInch * 2);
        const QRect area(QPoint(200, int(it.rect.top() * 2)), QPoint(800, int(it.rect.bottom() * 2)));
        EXPECT_EQ(inkIn(together, area), inkIn(alone, area)) << it.name.toStdString();
        const QRect ink = inkIn(together, area);
        ASSERT_FALSE(ink.isNull()) << it.name.toStdString();
        bool own = false;
        for (int x = ink.left(); x <= ink.right() && !own; ++x)
            for (int y = ink.top(); y <= ink.bottom() && !own; ++y) {
                const QColor c = together.pixelColor(x, y);
                own = it.textColor == QColor(Qt::red) ? c.red() > 200 && c.blue() < 100 : c.blue() > 200 && c.red() < 100;
            }
        EXPECT_TRUE(own) << it.name.toStdString();
    }
}

// Text is clipped to its box only when it leaves it: a text that overflows is cut at the
// box's edge, one that fits (or misses by less than a unit, as generated rows rounded down to
// whole units do) is drawn whole, as it would be in a box of any size.
TEST(PagePainter, TextIsClippedToItsBoxOnlyWhenItOverflows)
{
    const double lineHeight = MeasuringCanvas(outputs::font(10)).lineHeight();
    const QRectF box(100, 100, 120, std::floor(lineHeight));
    struct Case {
        const char *what;
        QString text;
        Qt::Alignment alignment;
        QRectF box;
        bool clipped;
    } cases[] = {
        {"short, left", QStringLiteral("Açúcar gelado"), Qt::AlignLeft | Qt::AlignTop, box, false},
        {"short, right", QStringLiteral("1.234,56"), Qt::AlignRight | Qt::AlignTop, box, false},
        {"short, centred", QStringLiteral("Página 1"), Qt::AlignHCenter | Qt::AlignTop, box, false},
        {"long, left", QStringLiteral("Comércio de Máquinas e Equipamentos Ltda"), Qt::AlignLeft | Qt::AlignTop, box, true},
        {"long, right", QStringLiteral("Comércio de Máquinas e Equipamentos Ltda"), Qt::AlignRight | Qt::AlignTop, box, true},
        {"long, not Latin-1", QStringLiteral("Ωμέγα Ωμέγα Ωμέγα Ωμέγα Ωμέγα Ωμέγα"), Qt::AlignLeft | Qt::AlignTop, box, true},
        {"a second line under the box", QStringLiteral("Água\ngelada"), Qt::AlignLeft | Qt::AlignTop, box, true},
        {"lines above a bottom-aligned box", QStringLiteral("Água\ngelada"), Qt::AlignLeft | Qt::AlignBottom, box, true},
    };
    const double dpi = kUnitsPerInch * 4;
    const double k = dpi / kUnitsPerInch;
    for (const Case &c : cases) {
        PreparedPage page = outputs::a4();
        page.items.push_back(outputs::text("t", c.box, c.text, c.alignment));
        const QImage image = renderPage(page, dpi);
        const QRect ink = inkIn(image, QRect(0, 0, int(500 * k), int(200 * k)));
        ASSERT_FALSE(ink.isNull()) << c.what;
        const QRect edge = QRectF(c.box.topLeft() * k, c.box.size() * k).toAlignedRect();
        if (c.clipped) {
            EXPECT_TRUE(edge.adjusted(-1, -1, 1, 1).contains(ink)) << c.what;
            // Cut at the edge it overflows, not drawn short of it.
            const bool cutAtAnEdge = ink.left() <= edge.left() + 1 || ink.right() >= edge.right() - 1
                                     || ink.top() <= edge.top() + 1 || ink.bottom() >= edge.bottom() - 1;
            EXPECT_TRUE(cutAtAnEdge) << c.what;
        } else {
            // The same text in a box grown where it does not move it is drawn the same.
            QRectF grown = c.box;
            grown.setBottom(c.box.bottom() + 40);
            if (c.alignment & Qt::AlignRight)
                grown.setLeft(c.box.left() - 60);
            else if (c.alignment & Qt::AlignHCenter)
                grown.adjust(-60, 0, 60, 0);
            else
                grown.setRight(c.box.right() + 60);
            PreparedPage roomy = outputs::a4();
            roomy.items.push_back(outputs::text("t", grown, c.text, c.alignment));
            EXPECT_EQ(inkIn(renderPage(roomy, dpi), QRect(0, 0, int(500 * k), int(200 * k))), ink) << c.what;
        }
    }
}

TEST(BarCodes, DrawDarkBarsInsideTheirRectangle)
{
    struct Case {
        const char *symbology;
        const char *data;
        bool twoDimensional;
    } cases[] = {{"Code128", "TESSELA-12993", false}, {"EAN13", "789123456789", false},
                 {"Interleaved2of5", "12345678", false}, {"QRCode", "https://example.com/nfce?p=1", true}};
    for (const Case &c : cases) {
        PreparedPage page = outputs::a4();
        PreparedItem code;
        code.kind = PreparedItem::Kind::BarCode;
        code.name = QStringLiteral("codigo");
        code.rect = QRectF(100, 100, 300, 120);
        code.editGraphic().symbology = QString::fromLatin1(c.symbology);
        code.editGraphic().data = QString::fromLatin1(c.data);
        code.editGraphic().showText = false;
        page.items.push_back(code);
        const QImage image = renderPage(page, kUnitsPerInch * 2);
        const QRect inside(200, 200, 600, 240);
        const QRect ink = inkIn(image, QRect(0, 0, 900, 500));
        ASSERT_FALSE(ink.isNull()) << c.symbology;
        EXPECT_TRUE(inside.adjusted(-1, -1, 1, 1).contains(ink)) << c.symbology;
        // Bars and spaces alternate along the middle line.
        int changes = 0;
        const int y = c.twoDimensional ? ink.top() + 3 : inside.center().y(); // a finder pattern row
        for (int x = inside.left() + 1; x <= inside.right(); ++x)
            changes += dark(image, x, y) != dark(image, x - 1, y);
        EXPECT_GT(changes, c.twoDimensional ? 6 : 20) << c.symbology;
        // A linear code fills the width (EAN keeps quiet zones of its own).
        if (!c.twoDimensional) {
            EXPECT_GT(ink.width(), inside.width() * 0.8) << c.symbology;
        }
    }
}

TEST(BarCodes, UnknownSymbologiesAndBadDataAreNamedInTheError)
{
    PreparedItem code;
    code.kind = PreparedItem::Kind::BarCode;
    code.name = QStringLiteral("codigo");
    code.rect = QRectF(0, 0, 100, 40);
    code.editGraphic().symbology = QStringLiteral("Código Mágico");
    code.editGraphic().data = QStringLiteral("123");
    try {
        encodeBarCode(code);
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"Código Mágico\""))) << e.message().toStdString();
    }
    code.editGraphic().symbology = QStringLiteral("EAN13");
    code.editGraphic().data = QStringLiteral("abc");
    EXPECT_THROW(encodeBarCode(code), Error);

    // The preview marks the failure and goes on; files raise.
    PreparedPage page = outputs::a4();
    page.items.push_back(code);
    PaintOptions lenient;
    lenient.raiseErrors = false;
    EXPECT_NO_THROW(renderPage(page, 72, Qt::white, lenient));
    EXPECT_THROW(renderPage(page, 72), Error);
    EXPECT_EQ(zintSymbology(QStringLiteral("code 128")), zintSymbology(QStringLiteral("Code128")));
}

// The parts of lines, shapes, pictures and bar codes are shared by copies of an item: a copy
// changed must leave the item it came from as it was.
TEST(PreparedItems, ACopyChangedLeavesTheOriginalAsItWas)
{
    PreparedItem a;
    a.kind = PreparedItem::Kind::Line;
    a.editGraphic().line = QLineF(0, 0, 10, 0);
    PreparedItem b = a;
    b.editGraphic().line.translate(0, 5);
    EXPECT_EQ(a.graphic().line, QLineF(0, 0, 10, 0));
    EXPECT_EQ(b.graphic().line, QLineF(0, 5, 10, 5));
    const PreparedItem text;
    EXPECT_FALSE(text.hasGraphic());
    EXPECT_EQ(text.graphic().penWidth, 1);
}

// A memo highlighted on every second record is painted on that colour there, on its own fill
// on the others: what the preview, the printer, PDF and images all draw.
TEST(PagePainter, PaintsTheHighlightOfTheRecordsWhereItHolds)
{
    Report r;
    Page &p = r.addPage();
    Band &d = p.addBand(BandType::MasterData, QStringLiteral("bndDetalhe"), QRectF(36, 40, 684, 20));
    d.setDataset(QStringLiteral("4")); // four records, no data
    Memo &m = d.addMemo(QStringLiteral("linha"), QRectF(0, 0, 200, 20), QStringLiteral("[LINE#]"));
    m.setFillColor(QColor(220, 220, 220));
    m.setHighlightCondition(QStringLiteral("<Line#> mod 2 = 0"));
    m.setHighlightColor(QColor(0, 0, 255));
    ASSERT_TRUE(r.prepare());
    const PreparedPage &page = r.prepared().pages[0];
    const QImage image = renderPage(page, kUnitsPerInch);
    for (int row = 0; row < 4; ++row) {
        const PreparedItem *it = page.findItem(QStringLiteral("linha"), row);
        ASSERT_TRUE(it) << row;
        // Right of the number, inside the rectangle.
        const QPoint inside = it->rect.toAlignedRect().center() + QPoint(60, 0);
        const QColor expected = row % 2 == 1 ? QColor(0, 0, 255) : QColor(220, 220, 220);
        EXPECT_EQ(image.pixelColor(inside).name().toStdString(), expected.name().toStdString()) << "record " << row + 1;
        EXPECT_EQ(image.pixelColor(it->rect.toAlignedRect().topRight() + QPoint(20, 5)), QColor(Qt::white)) << row;
    }
}
