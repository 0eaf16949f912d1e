/*
 * Turns a prepared item's text into bar code shapes through libzint and paints them with QPainter.
 * Encoding resolves the symbology name, lets libzint lay the symbol out, and copies its
 * rectangles, circles, hexagons and texts into a BarCodeSymbol that no longer depends on the
 * library. Drawing is a separate step that fits those shapes into the item's rectangle. Encoding
 * failures are raised as Error, while drawing skips an empty symbol or rectangle.
 */
#include "platform/report/BarCodeSymbol.h"

#include "platform/report/Error.h"
#include "platform/report/LibZint.h"
#include "platform/report/Prepared.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <memory>

namespace report {

namespace {

// Reduces a name to the form of the table's keys: "Interleaved 2-of-5" becomes "interleaved2of5".
QString normalisedName(const QString &name)
{
    QString key;
    for (QChar c : name)
        if (c != u' ' && c != u'_' && c != u'-')
            key += c.toLower();
    return key;
}

// Keys must be lower case without blanks, '-' or '_', or no lookup can reach them. Several names
// may share one symbology.
const QHash<QString, int> &symbologies()
{
    static const QHash<QString, int> table = {
        {"code128", BARCODE_CODE128},  {"code128a", BARCODE_CODE128},
        {"code128b", BARCODE_CODE128}, {"code128c", BARCODE_CODE128},
        {"code39", BARCODE_CODE39},    {"code39extended", BARCODE_EXCODE39},
        {"code93", BARCODE_CODE93},
        {"interleaved2of5", BARCODE_C25INTER}, {"25interleaved", BARCODE_C25INTER},
        {"i2of5", BARCODE_C25INTER},   {"itf", BARCODE_C25INTER},
        {"ean13", BARCODE_EANX},       {"ean8", BARCODE_EANX},
        {"upca", BARCODE_UPCA},        {"codabar", BARCODE_CODABAR},
        {"qrcode", BARCODE_QRCODE},    {"qr", BARCODE_QRCODE},
        {"pdf417", BARCODE_PDF417},    {"datamatrix", BARCODE_DATAMATRIX},
    };
    return table;
}

// Symbologies listed here are scaled evenly by drawBarCode; the others, PDF417 among them, stretch
// separately in width and height.
bool isTwoDimensional(int symbology)
{
    return symbology == BARCODE_QRCODE || symbology == BARCODE_DATAMATRIX;
}

// Lets unique_ptr release the symbol through libzint's own function, also when one of the errors
// below is thrown.
struct SymbolDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

}

int zintSymbology(const QString &name)
{
    const auto it = symbologies().constFind(normalisedName(name));
    if (it == symbologies().cend())
        throw Error(QStringLiteral("Tipo de código de barras desconhecido: \"%1\"").arg(name));
    return *it;
}

BarCodeSymbol encodeBarCode(const PreparedItem &item)
{
    const int symbology = zintSymbology(item.graphic().symbology);
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw Error(QStringLiteral("Sem memória para o código de barras \"%1\"").arg(item.name));
    symbol->symbology = symbology;
    symbol->show_hrt = item.graphic().showText ? 1 : 0;
    // Must agree with the toUtf8() below, or accented characters would be misread.
    symbol->input_mode = UNICODE_MODE;
    // Code 39 and 2 of 5 carry their optional check digit when asked; the others always have one.
    if (item.graphic().checksum && (symbology == BARCODE_CODE39 || symbology == BARCODE_EXCODE39
                          || symbology == BARCODE_C25INTER))
        symbol->option_2 = 1;
    const QByteArray data = item.graphic().data.toUtf8();
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                   int(data.size()));
    // Codes below ZINT_ERROR are warnings, and the symbol is still used.
    if (rc >= ZINT_ERROR)
        throw Error(QStringLiteral("Código de barras \"%1\" (%2) não pode ser gerado com \"%3\": %4")
                        .arg(item.name, item.graphic().symbology, item.graphic().data, QString::fromUtf8(symbol->errtxt)));
    // Laid out unrotated, because drawBarCode does the turning.
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        throw Error(QStringLiteral("Código de barras \"%1\" não pode ser desenhado: %2")
                        .arg(item.name, QString::fromUtf8(symbol->errtxt)));

    BarCodeSymbol out;
    out.twoDimensional = isTwoDimensional(symbology);
    const zint_vector *v = symbol->vector;
    out.width = v->width;
    out.height = v->height;
    for (auto *r = v->rectangles; r; r = r->next) {
        // Colour 8 marks the rectangles that go to gaps, which are painted white after the dark
        // shapes.
        const QRectF rect(r->x, r->y, r->width, r->height);
        (r->colour == 8 ? out.gaps : out.bars).push_back(rect);
    }
    for (auto *c = v->circles; c; c = c->next) {
        const double d = c->diameter;
        // From centre and diameter to bounding square: centre 10 and diameter 4 span 8 to 12.
        const QRectF box(c->x - d / 2, c->y - d / 2, d, d);
        (c->colour ? out.gaps : out.dots).push_back(box);
    }
    for (auto *h = v->hexagons; h; h = h->next)
        out.hexagons.emplace_back(QPointF(h->x, h->y), h->diameter);
    for (auto *s = v->strings; s; s = s->next)
        out.texts.push_back({QPointF(s->x, s->y), s->fsize, s->halign,
                             QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length)});
    return out;
}

void drawBarCode(QPainter &painter, const PreparedItem &item, const BarCodeSymbol &symbol)
{
    if (symbol.width <= 0 || symbol.height <= 0 || item.rect.isEmpty())
        return;
    // Brings any angle into 0 to 359: -90 becomes 270 and 450 becomes 90.
    const int rotation = ((item.graphic().rotation % 360) + 360) % 360;
    const bool sideways = rotation == 90 || rotation == 270;
    // The box the symbol fills before it is turned.
    QSizeF box = sideways ? QSizeF(item.rect.height(), item.rect.width()) : item.rect.size();
    // A symbol 100 by 50 in a box 200 by 50 gets sx 2 and sy 1; a two-dimensional one takes 1 for
    // both and stays centred with space at the sides.
    double sx = box.width() / symbol.width, sy = box.height() / symbol.height;
    if (symbol.twoDimensional)
        sx = sy = std::min(sx, sy); // square modules stay square

    painter.save();
    // The transformations reach a point in reverse order: the symbol's centre moves to the origin,
    // is scaled, then turned, then placed at the item's centre. Scaling before turning is what
    // makes the swapped box right for 90 and 270 degrees.
    painter.translate(item.rect.center());
    painter.rotate(rotation);
    painter.scale(sx, sy);
    painter.translate(-symbol.width / 2, -symbol.height / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF &r : symbol.bars)
        painter.drawRect(r);
    for (const QRectF &r : symbol.dots)
        painter.drawEllipse(r);
    for (const auto &[centre, diameter] : symbol.hexagons) {
        QPolygonF hex;
        for (int i = 0; i < 6; ++i) {
            // Corners at 30, 90, 150 degrees and so on, so the hexagon stands on a point.
            const double a = (60.0 * i + 30.0) * M_PI / 180.0;
            hex << centre + QPointF(std::cos(a), std::sin(a)) * (diameter / 2);
        }
        painter.drawPolygon(hex);
    }
    // Gaps have to come after the dark shapes, since they cut light areas out of them.
    painter.setBrush(Qt::white);
    for (const QRectF &r : symbol.gaps)
        painter.drawRect(r);
    painter.setBrush(Qt::black);
    for (const BarCodeSymbol::Text &t : symbol.texts) {
        QFont font(QStringLiteral("DejaVu Sans"));
        // The text is outlined at 100 pixels and scaled down to its size, so small module-sized
        // fonts don't suffer from whole-pixel font sizes.
        font.setPixelSize(100);
        QPainterPath path;
        path.addText(0, 0, font, t.text);
        const double width = QFontMetricsF(font).horizontalAdvance(t.text);
        // Shifts the outline against its anchor, measured at the 100-pixel size; this works
        // because the shift is applied before the scaling.
        const double start = t.halign == 1 ? 0 : t.halign == 2 ? -width : -width / 2;
        QTransform place;
        place.translate(t.position.x(), t.position.y());
        place.scale(t.fontSize / 100, t.fontSize / 100);
        place.translate(start, 0);
        painter.drawPath(place.map(path));
    }
    painter.restore();
}

}
