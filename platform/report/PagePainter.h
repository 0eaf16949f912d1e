#pragma once
#include <QColor>
#include <QFont>

#include "platform/report/Units.h"

class QImage;
class QPainter;
class QPaintDevice;

namespace report {

struct PreparedItem;
struct PreparedPage;

struct PaintOptions {
    // A bar code that cannot be drawn raises (files and printers) or is marked in its
    // rectangle with the reason (the preview, which must go on drawing).
    bool raiseErrors = true;
};

// Draws a prepared page with the sheet's top left corner at the painter's origin, `scale`
// device pixels to the unit. The painter's state is restored afterwards.
void paintPage(QPainter &painter, const PreparedPage &page, double scale, const PaintOptions &options = {});

// One item, on a painter whose coordinates are already units.
void paintItem(QPainter &painter, const PreparedItem &item, const PaintOptions &options = {});

// Text is drawn as the layouts measure it (MeasuringCanvas): in dots of its resolution,
// with the font at the whole pixel size it has there, so every device and zoom gets the
// widths the lines were broken and aligned on. kUnitsPerLayoutDot scales such a dot to
// units; layoutFont is the font to draw with on a painter scaled by it.
constexpr double kUnitsPerLayoutDot = kUnitsPerInch / 600.0;
QFont layoutFont(const QFont &font);

// The page as an image at `dpi` dots per inch on a background.
QImage renderPage(const PreparedPage &page, double dpi, const QColor &background = Qt::white,
                  const PaintOptions &options = {});

// One item alone, on a transparent image of its rectangle at `dpi` (outputs without a
// drawing of their own embed pictures and bar codes this way).
QImage renderItem(const PreparedItem &item, double dpi, const PaintOptions &options = {});

}
