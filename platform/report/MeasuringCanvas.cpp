/*
 * Measures and wraps text with font metrics taken on an in-memory image of fixed resolution.
 * Widths stay in dots while lines are compared and become page units only on the way out. Setting
 * a font renews the metrics, the line height and the kept widths together, since all three depend
 * on it.
 */
#include "platform/report/MeasuringCanvas.h"

#include "platform/report/Units.h"

#include <QFontMetricsF>
#include <QImage>

namespace report {

namespace {

// A device of fixed resolution, so measurements don't depend on a printer or a screen.
QPaintDevice &device()
{
    // One pixel is enough: the metrics take only the resolution from it. QImage wants dots per
    // metre, so 600 / 0.0254 = 23622.05 is rounded to 23622.
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int dpm = int(MeasuringCanvas::kResolution / 0.0254 + 0.5);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

constexpr double kUnitsPerDot = kUnitsPerInch / MeasuringCanvas::kResolution;

}

MeasuringCanvas::MeasuringCanvas(const QFont &font)
{
    setFont(font);
}

MeasuringCanvas::~MeasuringCanvas() = default;

void MeasuringCanvas::setFont(const QFont &font)
{
    font_ = font;
    metrics_ = std::make_unique<QFontMetricsF>(font_, &device());
    lineHeight_ = metrics_->height() * kUnitsPerDot;
    widths_.clear();
}

double MeasuringCanvas::textWidth(const QString &text) const
{
    if (!text.contains(u'\n'))
        return lineWidth(text) * kUnitsPerDot;
    double w = 0;
    for (const QString &line : text.split(u'\n'))
        w = std::max(w, lineWidth(line));
    return w * kUnitsPerDot;
}

double MeasuringCanvas::lineWidth(const QString &line) const
{
    // Layouts measure a column's every value to size it, and columns repeat their values.
    return widths_.width(*metrics_, line);
}

double MeasuringCanvas::lineHeight() const
{
    return lineHeight_;
}

double MeasuringCanvas::textHeight(const QString &text) const
{
    // Breaks plus one: an empty text still takes one line, and a trailing break adds another.
    return lineHeight() * (text.count(u'\n') + 1);
}

QStringList MeasuringCanvas::wrap(const QString &text, double width) const
{
    QStringList out;
    // Converted once to dots, the unit the metrics answer in.
    const double limit = width / kUnitsPerDot;
    for (const QString &para : text.split(u'\n')) {
        if (lineWidth(para) <= limit) {
            out << para;
            continue;
        }
        QString line;
        int i = 0;
        while (i < para.size()) {
            // The next word with the blanks before it.
            int j = i;
            while (j < para.size() && para[j] == u' ')
                ++j;
            while (j < para.size() && para[j] != u' ')
                ++j;
            const QString piece = para.mid(i, j - i);
            // The line is measured whole with its new piece, because shaping across the join can
            // differ from the sum of both. These partial lines go straight to the metrics and
            // don't fill the kept widths.
            if (metrics_->horizontalAdvance(line + piece) <= limit) {
                line += piece;
                i = j;
                continue;
            }
            // The piece is not consumed here: the line is closed, the blanks at the break are
            // dropped and the word is tried again on an empty line.
            if (!line.isEmpty()) {
                out << line;
                line.clear();
                while (i < para.size() && para[i] == u' ')
                    ++i;
                continue;
            }
            // A word wider than the line is cut where it stops fitting.
            QString word = piece.trimmed();
            // Starting at one character makes the loop advance even when the width is narrower
            // than a single glyph.
            int k = 1;
            while (k < word.size() && metrics_->horizontalAdvance(word.left(k + 1)) <= limit)
                ++k;
            out << word.left(k);
            // Leading blanks count too: with two blanks and seven letters of which four fit, i
            // moves by 9 - 7 + 4 = 6, and the other three letters go round again.
            i += int(piece.size() - word.size()) + k;
        }
        if (!line.isEmpty())
            out << line;
    }
    return out;
}

}
