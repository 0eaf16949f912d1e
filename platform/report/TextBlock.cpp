/*
 * Works out where a text item's lines sit vertically and the measures they are set with.
 */
#include "platform/report/TextBlock_p.h"

#include "platform/report/Prepared.h"

#include <QFontMetricsF>

namespace report {

double textBlockOffset(const PreparedItem &item, double lineHeight)
{
    // Padding counts at top and bottom: height 104 with padding 2 leaves 100, so three lines of 20
    // start at 40 for bottom, 20 for centre.
    const double inner = item.rect.height() - 2 * item.padding;
    const double block = lineHeight * item.lines.size();
    if (item.alignment & Qt::AlignBottom)
        return inner - block;
    if (item.alignment & Qt::AlignVCenter)
        return (inner - block) / 2;
    return 0;
}

double fileLineHeight(const PreparedItem &item)
{
    return item.lineHeight > 0 ? item.lineHeight : QFontMetricsF(item.font).height() * kUnitsPerPoint;
}

double fontPoints(const QFont &font)
{
    // Qt gives -1 as the point size of a pixel-sized font; 16 pixels make 12 points.
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
}

}
