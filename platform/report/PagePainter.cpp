#include "platform/report/PagePainter.h"

#include "platform/report/BarCodeSymbol.h"
#include "platform/report/Error.h"
#include "platform/report/KeptWidths.h"
#include "platform/report/MeasuringCanvas.h"
#include "platform/report/Prepared.h"
#include "platform/report/TextBlock_p.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <QPaintDevice>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <memory>

namespace report {

namespace {

// Pages are drawn in layout dots, the unit text is shaped in, so that text needs no
// transform of its own: a change of transform, clip or saved state makes the PDF engine
// write its whole graphics state again, and a listing has tens of texts a page.
constexpr double kDotsPerUnit = 1 / kUnitsPerLayoutDot;

QRectF inDots(const QRectF &r)
{
    return {r.x() * kDotsPerUnit, r.y() * kDotsPerUnit, r.width() * kDotsPerUnit, r.height() * kDotsPerUnit};
}

QPointF inDots(const QPointF &p)
{
    return p * kDotsPerUnit;
}

// A pen `width` units wide.
QPen dotPen(const QColor &color, double width)
{
    QPen pen(color, width > 0 ? width * kDotsPerUnit : 0); // 0: one device pixel, however small the scale
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawFrame(QPainter &p, const PreparedItem &item)
{
    const Frame &f = item.frame;
    if (f.sides == Frame::None)
        return;
    QPen pen = dotPen(f.color, f.width);
    pen.setCapStyle(Qt::SquareCap); // corners meet
    p.setPen(pen);
    const QRectF r = inDots(item.rect);
    if (f.sides & Frame::Left) p.drawLine(r.topLeft(), r.bottomLeft());
    if (f.sides & Frame::Top) p.drawLine(r.topLeft(), r.topRight());
    if (f.sides & Frame::Right) p.drawLine(r.topRight(), r.bottomRight());
    if (f.sides & Frame::Bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

// What drawing text in a font needs, kept for the last fonts drawn: texts come in runs of a
// few fonts, and finding the layout font and its metrics costs more than drawing a line.
class DrawnFont {
public:
    const QFont &font() const { return font_; }
    const QFontMetricsF &metrics() const { return *metrics_; }
    double ascent() const { return ascent_; } // dots
    double height() const { return height_; }

    static const DrawnFont &of(const QFont &font)
    {
        thread_local std::array<std::unique_ptr<DrawnFont>, 4> recent;
        for (size_t i = 0; i < recent.size() && recent[i]; ++i)
            if (font == recent[i]->source_) {
                if (i > 0)
                    std::rotate(recent.begin(), recent.begin() + std::ptrdiff_t(i), recent.begin() + std::ptrdiff_t(i) + 1);
                return *recent.front();
            }
        std::rotate(recent.begin(), recent.end() - 1, recent.end());
        if (!recent.front())
            recent.front() = std::make_unique<DrawnFont>();
        recent.front()->reset(font);
        return *recent.front();
    }

    // The width of a line as the sum of its characters' own advances: never less than the
    // shaped width but for kerning that widens, and with no shaping. -1 when the line has
    // characters outside Latin-1, whose advances alone say less.
    double widthBound(const QString &line) const
    {
        double w = 0;
        for (const QChar c : line) {
            const char16_t u = c.unicode();
            if (u > 0xff)
                return -1;
            if (advances_[u] < 0)
                advances_[u] = float(metrics_->horizontalAdvance(c));
            w += advances_[u];
        }
        return w;
    }

    // The shaped width of a line.
    double width(const QString &line) const { return widths_.width(*metrics_, line); }

    // A line as Qt shapes it for drawing: its glyphs on the baseline from the line's start, and
    // its width. Shaping is most of what drawing a line costs, and a listing's columns repeat
    // their texts, so the last few thousand are kept; one shaping also gives a right-aligned
    // line both its width and its glyphs. Null for what only the plain drawing handles: long
    // lines, characters outside Latin-1 or controls (tabs, bidirectional text), fonts spaced,
    // stretched or decorated.
    struct Shaped {
        QList<QGlyphRun> runs;
        double width = 0; // dots
    };
    // A line of numbers met for the first time is put together into `scratch`, which must
    // outlive the answer.
    const Shaped *shaped(const QString &line, Shaped &scratch) const
    {
        if (!plainGlyphs_ || line.isEmpty() || line.size() > kLongestShaped)
            return nullptr;
        for (const QChar c : line) {
            const char16_t u = c.unicode();
            if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0xad || u > 0xff)
                return nullptr;
        }
        if (const auto it = shaped_.constFind(line); it != shaped_.cend())
            return it->runs.isEmpty() ? nullptr : &*it;
        if (compose(line, scratch))
            return &scratch;
        // Laying a line out for its glyphs costs more than drawing it once: a line is kept
        // from its second time on, so that codes and amounts met once cost no more than before.
        if (seen_.size() >= kSeenKept)
            seen_.clear();
        if (!seen_.contains(line)) {
            seen_.insert(line);
            return nullptr;
        }
        seen_.remove(line);
        if (shaped_.size() >= kShapedKept)
            shaped_.clear();
        Shaped &made = *shaped_.insert(line, shape(line));
        return made.runs.isEmpty() ? nullptr : &made;
    }

private:
    static constexpr qsizetype kShapedKept = 4096, kSeenKept = 8192, kLongestShaped = 128;
    static constexpr int kComposedChecked = 32;

    // Codes and amounts are mostly met once each. Their glyphs are the glyphs of their
    // characters alone, placed at the advances shaping gives them (KeptWidths::numberAdvances),
    // so they are drawn without shaping. The first lines of a font are shaped as well, and a
    // difference in glyphs or places leaves the font to shaping.
    bool compose(const QString &line, Shaped &out) const
    {
        if (!composable_)
            return false;
        QVarLengthArray<double, 32> advances;
        if (!widths_.numberAdvances(*metrics_, line, advances))
            return false;
        QList<quint32> glyphs;
        glyphs.reserve(line.size());
        for (const QChar c : line) {
            const qint64 g = glyphOf(c.unicode());
            if (g < 0)
                return false;
            glyphs.append(quint32(g));
        }
        QList<QPointF> positions;
        positions.reserve(line.size());
        double x = 0;
        for (const double a : advances) {
            positions.append(QPointF(x, 0));
            x += a;
        }
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        out.runs = QList<QGlyphRun>{run};
        out.width = x;
        if (composedChecked_ < kComposedChecked) {
            ++composedChecked_;
            const Shaped real = shape(line);
            if (real.runs.size() != 1 || real.width != x || real.runs[0].rawFont() != raw_
                || real.runs[0].glyphIndexes() != glyphs || real.runs[0].positions() != positions) {
                composable_ = false;
                return false;
            }
        }
        return true;
    }

    // The glyph of a character shaped alone, in the font the first one came in; -1 when it
    // needs another.
    qint64 glyphOf(char16_t c) const
    {
        if (c > 0xff)
            return -1;
        qint64 &g = glyphs_[c];
        if (g == kUnknownGlyph) {
            g = -1;
            const Shaped alone = shape(QString(QChar(c)));
            if (alone.runs.size() == 1 && alone.runs[0].glyphIndexes().size() == 1) {
                if (!raw_.isValid())
                    raw_ = alone.runs[0].rawFont();
                if (alone.runs[0].rawFont() == raw_)
                    g = alone.runs[0].glyphIndexes()[0];
            }
        }
        return g;
    }

    Shaped shape(const QString &line) const
    {
        QTextLayout layout(line, font_);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setFlags(QTextOption::IncludeTrailingSpaces); // measured as a whole, as drawn
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine tl = layout.createLine();
        tl.setNumColumns(int(line.size()));
        layout.endLayout();
        Shaped s;
        if (!tl.isValid() || tl.textLength() != line.size() || layout.lineCount() != 1)
            return s;
        const double baseline = tl.ascent();
        QList<QGlyphRun> runs = layout.glyphRuns();
        for (QGlyphRun &run : runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF &at : positions) {
                if (at.y() != baseline) // marks raised or lowered: left to the plain drawing
                    return s;
                at.setY(0);
            }
            run.setPositions(positions);
        }
        s.runs = std::move(runs);
        s.width = tl.naturalTextWidth();
        return s;
    }

    void reset(const QFont &font)
    {
        source_ = font;
        font_ = layoutFont(font);
        metrics_ = std::make_unique<QFontMetricsF>(font_); // a pixel-sized font measures alike on every device
        ascent_ = metrics_->ascent();
        height_ = metrics_->height();
        advances_.fill(-1);
        widths_.clear();
        shaped_.clear();
        seen_.clear();
        glyphs_.fill(kUnknownGlyph);
        raw_ = QRawFont();
        composedChecked_ = 0;
        composable_ = true;
        // Spacing, stretching and small capitals are scaled for the device the painter draws
        // on, and decorations drawn beside the glyphs: such fonts keep to the plain drawing.
        plainGlyphs_ = !font_.underline() && !font_.strikeOut() && !font_.overline() && font_.letterSpacing() == 0
                       && font_.wordSpacing() == 0 && font_.capitalization() == QFont::MixedCase
                       && (font_.stretch() == QFont::AnyStretch || font_.stretch() == QFont::Unstretched);
    }

    QFont source_, font_;
    std::unique_ptr<QFontMetricsF> metrics_;
    double ascent_ = 0, height_ = 0;
    mutable std::array<float, 256> advances_{};
    KeptWidths widths_;
    mutable QHash<QString, Shaped> shaped_;
    mutable QSet<QString> seen_; // lines drawn once, not yet kept
    bool plainGlyphs_ = true;
    static constexpr qint64 kUnknownGlyph = -2;
    mutable std::array<qint64, 256> glyphs_{};
    mutable QRawFont raw_;
    mutable int composedChecked_ = 0;
    mutable bool composable_ = true;
};

// The pen text is drawn with. QPainter::setPen(QColor) makes a pen, an allocation, for every
// text; one kept for the last colour is compared in place.
const QPen &textPen(const QColor &color)
{
    thread_local QPen pen(Qt::black);
    const QColor wanted = color.isValid() ? color : QColor(Qt::black);
    if (pen.color() != wanted)
        pen = QPen(wanted);
    return pen;
}

// Texts within this of their box are drawn unclipped: generated layouts round boxes down to
// whole units, and a clip costs the outputs a whole graphics state.
constexpr double kClipTolerance = 1; // unit

void drawText(QPainter &p, const PreparedItem &item)
{
    if (item.lines.isEmpty())
        return;
    const DrawnFont &drawn = DrawnFont::of(item.font);
    const QRectF box = inDots(item.rect);
    const double pad = item.padding * kDotsPerUnit;
    const QRectF inner = box.adjusted(pad, pad, -pad, -pad);
    const double lineHeight = item.lineHeight > 0 ? item.lineHeight * kDotsPerUnit : drawn.height();
    const double top = inner.top() + textBlockOffset(item, lineHeight * kUnitsPerLayoutDot) * kDotsPerUnit;
    const double tolerance = kClipTolerance * kDotsPerUnit;

    // The PDF engine draws shaped glyphs as they are, so a line shaped once is drawn from its
    // glyphs there; other devices draw the text, whose glyphs they may place on their pixels.
    const QPaintEngine *engine = p.paintEngine();
    const bool fromGlyphs = engine && engine->type() == QPaintEngine::Pdf;

    // Where each line starts; a line is measured only when its alignment needs its width.
    const bool aligned = item.alignment & (Qt::AlignRight | Qt::AlignHCenter);
    QVarLengthArray<double, 8> starts;
    QVarLengthArray<const DrawnFont::Shaped *, 8> shapes;
    QVarLengthArray<DrawnFont::Shaped, 4> composed(fromGlyphs ? item.lines.size() : 0);
    bool fits = top >= box.top() - tolerance
                && top + (item.lines.size() - 1) * lineHeight + drawn.height() <= box.bottom() + tolerance;
    for (const QString &line : item.lines) {
        const DrawnFont::Shaped *shaped = fromGlyphs ? drawn.shaped(line, composed[shapes.size()]) : nullptr;
        double x = inner.left();
        if (aligned) {
            const double width = shaped ? shaped->width : drawn.width(line);
            x = item.alignment & Qt::AlignRight ? inner.right() - width : inner.left() + (inner.width() - width) / 2;
            fits = fits && x >= box.left() - tolerance && x + width <= box.right() + tolerance;
        } else if (fits) {
            const double room = box.right() + tolerance - x;
            const double bound = drawn.widthBound(line);
            fits = (bound >= 0 && bound <= room) || (shaped ? shaped->width : drawn.width(line)) <= room;
        }
        starts.append(x);
        shapes.append(shaped);
    }

    if (!fits) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    if (!(p.font() == drawn.font())) // setting it makes a font for the device every time
        p.setFont(drawn.font());
    p.setPen(textPen(item.textColor));
    double baseline = top + drawn.ascent();
    for (qsizetype i = 0; i < item.lines.size(); ++i) {
        if (shapes[i])
            for (const QGlyphRun &run : shapes[i]->runs)
                p.drawGlyphRun(QPointF(starts[i], baseline), run);
        else
            p.drawText(QPointF(starts[i], baseline), item.lines[i]);
        baseline += lineHeight;
    }
    if (!fits)
        p.restore();
}

void drawLine(QPainter &p, const PreparedItem &item)
{
    QLineF line = item.graphic().line;
    if (line.isNull()) {
        const QRectF &r = item.rect;
        line = r.width() >= r.height() ? QLineF(r.topLeft(), r.topRight()) : QLineF(r.topLeft(), r.bottomLeft());
    }
    p.setPen(dotPen(item.graphic().penColor, item.graphic().penWidth));
    p.drawLine(QLineF(inDots(line.p1()), inDots(line.p2())));
}

void drawShape(QPainter &p, const PreparedItem &item)
{
    p.setPen(item.graphic().penWidth > 0 || item.graphic().penColor.isValid() ? dotPen(item.graphic().penColor, item.graphic().penWidth) : QPen(Qt::NoPen));
    p.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    const QRectF r = inDots(item.rect);
    switch (item.graphic().shape) {
    case Shape::Type::Rectangle: p.drawRect(r); break;
    case Shape::Type::RoundRect: {
        const double radius = item.graphic().cornerRadius > 0 ? item.graphic().cornerRadius * kDotsPerUnit : std::min(r.width(), r.height()) / 8;
        p.drawRoundedRect(r, radius, radius);
        break;
    }
    case Shape::Type::Ellipse: p.drawEllipse(r); break;
    case Shape::Type::Triangle:
        p.drawPolygon(QPolygonF({QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()}));
        break;
    }
    p.setBrush(Qt::NoBrush);
}

// The image's own size in units: from its resolution, or 96 dots per inch when it has none.
QSizeF naturalSize(const QImage &image)
{
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96;
    return {image.width() * kUnitsPerInch / dpiX, image.height() * kUnitsPerInch / dpiY};
}

void drawPicture(QPainter &p, const PreparedItem &item)
{
    QImage image;
    if (item.graphic().image.isEmpty() || !image.loadFromData(item.graphic().image))
        return;
    const QRectF &r = item.rect;
    QSizeF size = naturalSize(image);
    if (item.graphic().stretchImage)
        size = item.graphic().keepAspect ? size.scaled(r.size(), Qt::KeepAspectRatio) : r.size();
    QRectF target(r.topLeft(), size);
    if (item.graphic().centered)
        target.moveCenter(r.center());
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, image);
    p.restore();
}

void markFailure(QPainter &p, const PreparedItem &item, const QString &reason)
{
    p.save();
    p.setClipRect(item.rect, Qt::IntersectClip);
    p.setPen(dotPen(Qt::red, 0));
    p.drawRect(item.rect);
    p.drawLine(item.rect.topLeft(), item.rect.bottomRight());
    p.drawLine(item.rect.bottomLeft(), item.rect.topRight());
    QFont font;
    font.setPointSizeF(7);
    p.setFont(layoutFont(font));
    const QRectF r = item.rect;
    p.translate(r.topLeft());
    p.scale(kUnitsPerLayoutDot, kUnitsPerLayoutDot);
    p.drawText(QRectF(QPointF(), r.size() / kUnitsPerLayoutDot), Qt::AlignCenter | Qt::TextWordWrap, reason);
    p.restore();
}

}

QFont layoutFont(const QFont &font)
{
    static const QImage canvas = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int dpm = qRound(MeasuringCanvas::kResolution / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    static_assert(MeasuringCanvas::kResolution == 600);
    QFont f = font;
    f.setPixelSize(std::max(1, QFontInfo(QFont(font, &canvas)).pixelSize()));
    return f;
}

namespace {

// Pictures, bar codes and failure marks are drawn in units: they are few, and each changes
// the painter's state of its own anyway.
template <class Draw>
void inUnits(QPainter &p, Draw draw)
{
    p.save();
    p.scale(kDotsPerUnit, kDotsPerUnit);
    try {
        draw();
    } catch (...) {
        p.restore();
        throw;
    }
    p.restore();
}

// One item on a painter whose coordinates are layout dots.
void paintInDots(QPainter &p, const PreparedItem &item, const PaintOptions &options)
{
    if (item.fill.isValid() && item.kind != PreparedItem::Kind::Shape)
        p.fillRect(inDots(item.rect), item.fill);
    switch (item.kind) {
    case PreparedItem::Kind::Text: drawText(p, item); break;
    case PreparedItem::Kind::Line: drawLine(p, item); break;
    case PreparedItem::Kind::Shape: drawShape(p, item); break;
    case PreparedItem::Kind::Picture: inUnits(p, [&] { drawPicture(p, item); }); break;
    case PreparedItem::Kind::BarCode:
        try {
            inUnits(p, [&] { drawBarCode(p, item, encodeBarCode(item)); });
        } catch (const Error &e) {
            if (options.raiseErrors)
                throw;
            inUnits(p, [&] { markFailure(p, item, e.message()); });
        }
        break;
    }
    if (item.kind != PreparedItem::Kind::Line)
        drawFrame(p, item);
}

}

void paintItem(QPainter &p, const PreparedItem &item, const PaintOptions &options)
{
    p.save();
    p.scale(kUnitsPerLayoutDot, kUnitsPerLayoutDot);
    try {
        paintInDots(p, item, options);
    } catch (...) {
        p.restore();
        throw;
    }
    p.restore();
}

void paintPage(QPainter &painter, const PreparedPage &page, double scale, const PaintOptions &options)
{
    painter.save();
    try {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // One transform for the whole page.
        painter.scale(scale * kUnitsPerLayoutDot, scale * kUnitsPerLayoutDot);
        for (const PreparedItem &item : page.items)
            paintInDots(painter, item, options);
    } catch (...) {
        painter.restore();
        throw;
    }
    painter.restore();
}

QImage renderPage(const PreparedPage &page, double dpi, const QColor &background, const PaintOptions &options)
{
    const double scale = dpi / kUnitsPerInch;
    QImage image(QSize(qRound(page.size.width() * scale), qRound(page.size.height() * scale)),
                 QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(background);
    QPainter painter(&image);
    paintPage(painter, page, scale, options);
    return image;
}

QImage renderItem(const PreparedItem &item, double dpi, const PaintOptions &options)
{
    const double scale = dpi / kUnitsPerInch;
    QImage image(QSize(std::max(1, qRound(item.rect.width() * scale)), std::max(1, qRound(item.rect.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(-item.rect.topLeft());
    paintItem(painter, item, options);
    return image;
}

}
