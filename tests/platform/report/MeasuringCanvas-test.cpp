// Text measured as on a printer, in page units, with no printer attached.
#include "platform/report/MeasuringCanvas.h"
#include "platform/report/Units.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

using namespace report;

namespace {

QFont mono(double points)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPointSizeF(points);
    return f;
}

TEST(MeasuringCanvas, WidthsAreInPageUnits)
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Mono")))
        GTEST_SKIP() << "DejaVu Sans Mono is not installed";
    // A DejaVu Sans Mono character advances 0.602 em: at 10 points, 6.02 points of the
    // 72 in an inch, whatever the screen.
    MeasuringCanvas c(mono(10));
    EXPECT_NEAR(c.textWidth(QStringLiteral("X")), 6.02 * kUnitsPerPoint, 0.05);
    EXPECT_NEAR(c.textWidth(QStringLiteral("XXXXXXXXXX")), 10 * c.textWidth(QStringLiteral("X")), 0.05);
    EXPECT_NEAR(c.textWidth(QStringLiteral("ab\nabcd")), c.textWidth(QStringLiteral("abcd")), 1e-9);
    // Line height grows with the font and counts the lines of the text.
    MeasuringCanvas big(mono(20));
    EXPECT_NEAR(big.lineHeight(), 2 * c.lineHeight(), 0.3);
    EXPECT_GT(c.lineHeight(), 10 * kUnitsPerPoint);
    EXPECT_DOUBLE_EQ(c.textHeight(QStringLiteral("a\nb\nc")), 3 * c.lineHeight());
    c.setFont(mono(20));
    EXPECT_DOUBLE_EQ(c.lineHeight(), big.lineHeight());
}

TEST(MeasuringCanvas, WrapsAtBlanksAndCutsLongWords)
{
    MeasuringCanvas c(mono(10));
    const double w = c.textWidth(QStringLiteral("0123456789"));
    EXPECT_EQ(c.wrap(QStringLiteral("um dois tres quatro"), w),
              (QStringList{"um dois", "tres", "quatro"}));
    EXPECT_EQ(c.wrap(QStringLiteral("abcdefghijklmnopqrstuvwxy"), w),
              (QStringList{"abcdefghij", "klmnopqrst", "uvwxy"}));
    EXPECT_EQ(c.wrap(QStringLiteral("curto\n\nfim"), w), (QStringList{"curto", "", "fim"}));
    EXPECT_EQ(c.wrap(QString(), w), QStringList{QString()});
}

// A canvas keeps the widths it measured; what it answers must stay what the font says, past
// the number of widths it keeps and after its font changes.
TEST(MeasuringCanvas, KeptWidthsAreTheFontsOwn)
{
    MeasuringCanvas c(mono(10));
    QStringList texts;
    for (int i = 0; i < 10000; ++i)
        texts << QString::number(i * 1.37, 'f', 2);
    std::vector<double> first;
    for (const QString &t : texts)
        first.push_back(c.textWidth(t));
    MeasuringCanvas fresh(mono(10));
    for (int i : {0, 1, 4095, 4096, 4097, 8191, 9999}) {
        EXPECT_EQ(c.textWidth(texts[i]), fresh.textWidth(texts[i])) << texts[i].toStdString();
    }
    for (int i : {3, 5000, 9998}) {
        EXPECT_EQ(c.textWidth(texts[i]), first[size_t(i)]) << texts[i].toStdString();
    }

    const QString sample = QStringLiteral("1.234,56");
    const double small = c.textWidth(sample);
    c.setFont(mono(20));
    EXPECT_GT(c.textWidth(sample), 1.9 * small);
    EXPECT_EQ(c.textWidth(sample), MeasuringCanvas(mono(20)).textWidth(sample));
    // Several lines: the widest, each measured alone.
    EXPECT_EQ(c.textWidth(sample + u'\n' + sample + sample), c.textWidth(sample + sample));
}

// Numbers are measured from the widths of their pairs of characters; what that gives must be
// the shaped width Qt gives the whole line, kerned pairs ("11", "7/", "T.") included, in
// proportional fonts of several styles, spaced and not.
TEST(MeasuringCanvas, NumbersMeasureAsTheirShapedLines)
{
    QImage device(1, 1, QImage::Format_Mono);
    const int dpm = int(MeasuringCanvas::kResolution / 0.0254 + 0.5);
    device.setDotsPerMeterX(dpm);
    device.setDotsPerMeterY(dpm);
    auto font = [](const char *family, double points, bool bold, bool italic, double spacing) {
        QFont f(QString::fromLatin1(family));
        f.setPointSizeF(points);
        f.setBold(bold);
        f.setItalic(italic);
        if (spacing != 0)
            f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        return f;
    };
    const QFont fonts[] = {font("DejaVu Sans", 8, false, false, 0), font("DejaVu Sans", 10, true, false, 0),
                           font("DejaVu Serif", 9, false, true, 0), font("DejaVu Sans Mono", 7, false, false, 0),
                           font("DejaVu Sans", 11, false, false, 0.7)};
    QStringList texts{"11", "111.111,11", "-7/7", "(1.234,56)", "  42", "10:45:07", "31/12/2026", "7,7%", "+1.0",
                      "1 1", "0", "-", "1.234.567.890,12-", "98,76 %"};
    for (int i = 0; i < 500; ++i)
        texts << QString::number(i * 13.37 - 900, 'f', 2) << QStringLiteral("%1/%2").arg(i % 31 + 1).arg(i % 12 + 1);
    for (const QFont &f : fonts) {
        MeasuringCanvas c(f);
        const QFontMetricsF shaped(f, &device);
        for (const QString &t : texts) {
            EXPECT_EQ(c.textWidth(t), shaped.horizontalAdvance(t) * (kUnitsPerInch / MeasuringCanvas::kResolution))
                << f.family().toStdString() << ' ' << f.pointSizeF() << " \"" << t.toStdString() << '"';
        }
    }
}

}
