#pragma once
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace report {

struct PreparedItem;

// A bar code encoded by libzint, as shapes in the symbol's own coordinates (its modules).
struct BarCodeSymbol {
    struct Text {
        QPointF position;  // baseline point; alignment tells which end of the text it is
        double fontSize = 0;
        int halign = 0;    // 0 centre, 1 left, 2 right
        QString text;
    };
    double width = 0, height = 0;
    std::vector<QRectF> bars;     // dark rectangles
    std::vector<QRectF> gaps;     // light rectangles drawn over them (some symbologies)
    std::vector<QRectF> dots;     // dark circles (their bounding squares)
    std::vector<std::pair<QPointF, double>> hexagons; // centre and diameter
    std::vector<Text> texts;
    bool twoDimensional = false;
};

// The libzint symbology of a name of the report model ("Code128", "EAN13", "QRCode", ...;
// case, blanks, '-' and '_' ignored); raises Error naming it when unknown.
int zintSymbology(const QString &name);

// Encodes the item's data; raises Error when the symbology is unknown or the data does not
// fit it.
BarCodeSymbol encodeBarCode(const PreparedItem &item);

// Draws the symbol into the item's rectangle, rotated as the item says (painter in units).
void drawBarCode(QPainter &painter, const PreparedItem &item, const BarCodeSymbol &symbol);

}
