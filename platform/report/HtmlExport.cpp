/*
 * Writes a prepared report as one HTML document with its images embedded. The head, the pages and
 * the tail must be joined in that order, as htmlBytes does, because the head opens the body that
 * the tail closes. On a page, text becomes absolutely placed blocks in millimetres, lines and
 * shapes share one SVG drawing in report units, and pictures and bar codes become PNG data. The
 * helpers return pieces of inline style or markup that rely on the style rules in the head for
 * their layout.
 */
#include "platform/report/FileExports.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Prepared.h"
#include "platform/report/TextBlock_p.h"

#include <QBuffer>
#include <QImage>

namespace report {

namespace {

// Millimetres without trailing zeros.
QString mm(double units)
{
    QString s = QString::number(unitsToMm(units), 'f', 2);
    // Two decimals are written first, so the chopping stops at the point: "100.00" becomes "100",
    // not "1". A tiny negative length ends up as "-0" and is returned as "0".
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// Gives six significant digits with '.' as the decimal point whatever the locale, as CSS and SVG
// need.
QString num(double v)
{
    return QString::number(v, 'g', 6);
}

// Opens a style, so it has no leading ';'. The pieces from borders and fontCss start with one and
// must come after it.
QString box(const QRectF &r)
{
    return QStringLiteral("left:%1mm;top:%2mm;width:%3mm;height:%4mm")
        .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()));
}

QString borders(const Frame &f)
{
    if (f.sides == Frame::None)
        return {};
    const QString line = QStringLiteral("%1mm solid %2").arg(mm(f.width), f.color.name());
    QString css;
    if (f.sides & Frame::Left) css += QStringLiteral(";border-left:") + line;
    if (f.sides & Frame::Top) css += QStringLiteral(";border-top:") + line;
    if (f.sides & Frame::Right) css += QStringLiteral(";border-right:") + line;
    if (f.sides & Frame::Bottom) css += QStringLiteral(";border-bottom:") + line;
    return css;
}

QString fontCss(const QFont &font)
{
    const double points = fontPoints(font);
    // The family name stands in single quotes because the style attribute around it uses double
    // quotes.
    QString css = QStringLiteral(";font-family:'%1';font-size:%2pt").arg(font.family().toHtmlEscaped(), num(points));
    if (font.bold()) css += QStringLiteral(";font-weight:bold");
    if (font.italic()) css += QStringLiteral(";font-style:italic");
    if (font.underline() || font.strikeOut())
        css += QStringLiteral(";text-decoration:%1").arg(font.underline() ? u"underline" : u"line-through");
    return css;
}

// The lines come already broken, and white-space:pre in the head keeps the browser from wrapping
// them again. Vertical placement is done with top padding, the item's own plus the offset from
// textBlockOffset, so the line height written here must be the one that offset was worked out
// with.
QString textDiv(const PreparedItem &item)
{
    const double lineHeight = fileLineHeight(item);
    const double offset = textBlockOffset(item, lineHeight);
    QString css = box(item.rect) + QStringLiteral(";padding:%1mm %2mm 0 %2mm;line-height:%3mm")
                                       .arg(mm(item.padding + offset), mm(item.padding), mm(lineHeight));
    css += fontCss(item.font);
    if (item.textColor.isValid() && item.textColor != QColor(Qt::black))
        css += QStringLiteral(";color:") + item.textColor.name();
    if (item.alignment & Qt::AlignRight)
        css += QStringLiteral(";text-align:right");
    else if (item.alignment & Qt::AlignHCenter)
        css += QStringLiteral(";text-align:center");
    if (item.fill.isValid())
        css += QStringLiteral(";background:") + item.fill.name();
    css += borders(item.frame);
    QStringList lines;
    for (const QString &line : item.lines)
        lines << line.toHtmlEscaped();
    // Both strings go in through one arg call. With chained calls, a "%2" inside the string
    // inserted first would be taken for a placeholder.
    return QStringLiteral("<div style=\"%1\">%2</div>\n").arg(css, lines.join(QStringLiteral("<br>")));
}

QString svgPen(const QColor &color, double width)
{
    // A stroke width of 0 draws nothing in SVG, so a pen without a positive width gets half a
    // unit.
    return QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"").arg(color.name(), num(width > 0 ? width : 0.5));
}

// Lines and shapes in one drawing over the page, in units.
QString svgItem(const PreparedItem &item)
{
    const QRectF &r = item.rect;
    if (item.kind == PreparedItem::Kind::Line) {
        QLineF l = item.graphic().line;
        // A line whose two ends coincide is taken from the rectangle instead: along the top when
        // it is at least as wide as it is high, otherwise down the left side. A 100 by 2 box gives
        // a horizontal line.
        if (l.isNull())
            l = r.width() >= r.height() ? QLineF(r.topLeft(), r.topRight()) : QLineF(r.topLeft(), r.bottomLeft());
        return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"%5/>\n")
            .arg(num(l.x1()), num(l.y1()), num(l.x2()), num(l.y2()), svgPen(item.graphic().penColor, item.graphic().penWidth));
    }
    const QString paint = QStringLiteral(" fill=\"%1\"%2")
                              .arg(item.fill.isValid() ? item.fill.name() : QStringLiteral("none"),
                                   svgPen(item.graphic().penColor, item.graphic().penWidth));
    switch (item.graphic().shape) {
    case Shape::Type::Ellipse:
        return QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"%5/>\n")
            .arg(num(r.center().x()), num(r.center().y()), num(r.width() / 2), num(r.height() / 2), paint);
    case Shape::Type::Triangle:
        // The apex is the middle of the top edge, and %4, the bottom, serves both corners of the
        // base.
        return QStringLiteral("<polygon points=\"%1,%2 %3,%4 %5,%4\"%6/>\n")
            .arg(num(r.center().x()), num(r.top()), num(r.right()), num(r.bottom()), num(r.left()), paint);
    case Shape::Type::RoundRect:
    case Shape::Type::Rectangle: {
        // A rounded rectangle uses its own radius when that is positive, otherwise an eighth of
        // the shorter side: 80 by 40 gets 5. With no ry given, SVG applies rx to both axes.
        const double radius = item.graphic().shape == Shape::Type::Rectangle ? 0
                              : item.graphic().cornerRadius > 0         ? item.graphic().cornerRadius
                                                              : std::min(r.width(), r.height()) / 8;
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"%6/>\n")
            .arg(num(r.left()), num(r.top()), num(r.width()), num(r.height()), num(radius), paint);
    }
    }
    return {};
}

QString imageDiv(const PreparedItem &item)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The style box sets the size on the page, so the pixel size of this rendering does not affect
    // the layout.
    renderItem(item, 300).save(&buffer, "PNG");
    return QStringLiteral("<img style=\"%1\" src=\"data:image/png;base64,%2\" alt=\"%3\">\n")
        .arg(box(item.rect), QString::fromLatin1(png.toBase64()), item.name.toHtmlEscaped());
}

}

// A page is a relative block, which makes it the origin for the absolutely placed items inside.
// border-box counts borders and padding within the sizes that box writes; without it, framed or
// padded text would grow past its rectangle.
QString htmlHead(const QString &title)
{
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                          "<style>\n"
                          "body{background:#808080;margin:0;padding:1px 0}\n"
                          ".page{position:relative;background:#fff;margin:8px auto;overflow:hidden}\n"
                          ".page>*{position:absolute;box-sizing:border-box;margin:0}\n"
                          ".page>div{overflow:hidden;white-space:pre}\n"
                          "</style>\n</head>\n<body>\n")
        .arg(title.toHtmlEscaped());
}

QString htmlPage(const PreparedPage &page)
{
    QString out = QStringLiteral("<div class=\"page\" style=\"width:%1mm;height:%2mm\">\n")
                      .arg(mm(page.size.width()), mm(page.size.height()));
    // Lines and shapes are collected apart and written first, so they lie behind text and images
    // whatever the order of the items, and a filled shape does not cover text.
    QString drawing, content;
    for (const PreparedItem &item : page.items) {
        switch (item.kind) {
        case PreparedItem::Kind::Text: content += textDiv(item); break;
        case PreparedItem::Kind::Line:
        case PreparedItem::Kind::Shape: drawing += svgItem(item); break;
        case PreparedItem::Kind::Picture:
        case PreparedItem::Kind::BarCode: content += imageDiv(item); break;
        }
    }
    // The viewBox spans the page in units while the style gives the same page in millimetres, so
    // the browser does the scaling and svgItem converts nothing. A page without lines or shapes
    // gets no drawing.
    if (!drawing.isEmpty())
        out += QStringLiteral("<svg style=\"left:0;top:0;width:%1mm;height:%2mm\" viewBox=\"0 0 %3 %4\">\n%5</svg>\n")
                   .arg(mm(page.size.width()), mm(page.size.height()), num(page.size.width()),
                        num(page.size.height()), drawing);
    return out + content + QStringLiteral("</div>\n");
}

QString htmlTail()
{
    return QStringLiteral("</body>\n</html>\n");
}

QByteArray htmlBytes(const PreparedReport &report)
{
    QString out = htmlHead(report.title);
    for (const PreparedPage &page : report.pages)
        out += htmlPage(page);
    out += htmlTail();
    // The encoding must stay the one named by the charset in htmlHead.
    return out.toUtf8();
}

// The whole document is built in memory before writeExportFile is called.
void exportHtml(const PreparedReport &report, const QString &path)
{
    writeExportFile(path, htmlBytes(report));
}

}
