#include "platform/report/PagePainter.h"

#include "platform/report/BarCodeSymbol.h"
#include "platform/report/Error.h"
#include "platform/report/MeasuringCanvas.h"
#include "platform/report/Prepared.h"
#include "platform/report/TextBlock_p.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>

namespace report {

namespace {

QPen unitPen(const QColor &color, double width)
{
    QPen pen(color, width > 0 ? width : 0); // 0: one device pixel, however small the scale
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawFrame(QPainter &p, const PreparedItem &item)
{
    const Frame &f = item.frame;
    if (f.sides == Frame::None)
        return;
    QPen pen = unitPen(f.color, f.width);
    pen.setCapStyle(Qt::SquareCap); // corners meet
    p.setPen(pen);
    const QRectF &r = item.rect;
    if (f.sides & Frame::Left) p.drawLine(r.topLeft(), r.bottomLeft());
    if (f.sides & Frame::Top) p.drawLine(r.topLeft(), r.topRight());
    if (f.sides & Frame::Right) p.drawLine(r.topRight(), r.bottomRight());
    if (f.sides & Frame::Bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

void drawText(QPainter &p, const PreparedItem &item)
{
    if (item.lines.isEmpty())
        return;
    const QRectF inner = item.rect.adjusted(item.padding, item.padding, -item.padding, -item.padding);
    const QFont font = layoutFont(item.font);
    const QFontMetricsF metrics(font); // a pixel-sized font measures alike on every device
    const double ascent = metrics.ascent() * kUnitsPerLayoutDot;
    const double lineHeight = item.lineHeight > 0 ? item.lineHeight : metrics.height() * kUnitsPerLayoutDot;
    double y = inner.top() + textBlockOffset(item, lineHeight);

    p.save();
    p.setClipRect(item.rect, Qt::IntersectClip);
    p.setFont(font);
    p.setPen(item.textColor.isValid() ? item.textColor : QColor(Qt::black));
    for (const QString &line : item.lines) {
        const double width = metrics.horizontalAdvance(line) * kUnitsPerLayoutDot;
        double x = inner.left();
        if (item.alignment & Qt::AlignRight)
            x = inner.right() - width;
        else if (item.alignment & Qt::AlignHCenter)
            x = inner.left() + (inner.width() - width) / 2;
        p.save();
        p.translate(x, y + ascent);
        p.scale(kUnitsPerLayoutDot, kUnitsPerLayoutDot);
        p.drawText(QPointF(0, 0), line);
        p.restore();
        y += lineHeight;
    }
    p.restore();
}

void drawLine(QPainter &p, const PreparedItem &item)
{
    QLineF line = item.line;
    if (line.isNull()) {
        const QRectF &r = item.rect;
        line = r.width() >= r.height() ? QLineF(r.topLeft(), r.topRight()) : QLineF(r.topLeft(), r.bottomLeft());
    }
    p.setPen(unitPen(item.penColor, item.penWidth));
    p.drawLine(line);
}

void drawShape(QPainter &p, const PreparedItem &item)
{
    p.setPen(item.penWidth > 0 || item.penColor.isValid() ? unitPen(item.penColor, item.penWidth) : QPen(Qt::NoPen));
    p.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    const QRectF &r = item.rect;
    switch (item.shape) {
    case Shape::Type::Rectangle: p.drawRect(r); break;
    case Shape::Type::RoundRect: {
        const double radius = item.cornerRadius > 0 ? item.cornerRadius : std::min(r.width(), r.height()) / 8;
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
    if (item.image.isEmpty() || !image.loadFromData(item.image))
        return;
    const QRectF &r = item.rect;
    QSizeF size = naturalSize(image);
    if (item.stretchImage)
        size = item.keepAspect ? size.scaled(r.size(), Qt::KeepAspectRatio) : r.size();
    QRectF target(r.topLeft(), size);
    if (item.centered)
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
    p.setPen(unitPen(Qt::red, 0));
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

void paintItem(QPainter &p, const PreparedItem &item, const PaintOptions &options)
{
    if (item.fill.isValid() && item.kind != PreparedItem::Kind::Shape)
        p.fillRect(item.rect, item.fill);
    switch (item.kind) {
    case PreparedItem::Kind::Text: drawText(p, item); break;
    case PreparedItem::Kind::Line: drawLine(p, item); break;
    case PreparedItem::Kind::Shape: drawShape(p, item); break;
    case PreparedItem::Kind::Picture: drawPicture(p, item); break;
    case PreparedItem::Kind::BarCode:
        try {
            drawBarCode(p, item, encodeBarCode(item));
        } catch (const Error &e) {
            if (options.raiseErrors)
                throw;
            markFailure(p, item, e.message());
        }
        break;
    }
    if (item.kind != PreparedItem::Kind::Line)
        drawFrame(p, item);
}

void paintPage(QPainter &painter, const PreparedPage &page, double scale, const PaintOptions &options)
{
    painter.save();
    try {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        for (const PreparedItem &item : page.items)
            paintItem(painter, item, options);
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
