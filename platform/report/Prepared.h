#pragma once
#include "platform/report/Objects.h"
#include "platform/report/Units.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <type_traits>
#include <vector>

namespace report {

// What lines, shapes, pictures and bar codes carry besides their rectangle.
struct PreparedGraphic {
    // Line.
    QLineF line;
    double penWidth = 1;
    QColor penColor = Qt::black;

    // Shape.
    Shape::Type shape = Shape::Type::Rectangle;
    double cornerRadius = 0;

    // Picture: the image bytes as stored.
    QByteArray image;
    bool stretchImage = true, keepAspect = true, centered = false;

    // Bar code.
    QString symbology;
    QString data;
    bool showText = true, checksum = false;
    int rotation = 0;
    double moduleWidth = 0;
};

// One positioned thing on a prepared page, in units from the sheet's top left corner.
// Everything an output needs is here; nothing points back to the model or the data.
struct PreparedItem {
    enum class Kind { Text, Line, Shape, Picture, BarCode };

    // QFont's move is not declared noexcept, so without these a page's vector of items
    // copied every item each time it grew. Nothing here throws when moved.
    PreparedItem() = default;
    PreparedItem(const PreparedItem &) = default;
    PreparedItem(PreparedItem &&) noexcept = default;
    PreparedItem &operator=(const PreparedItem &) = default;
    PreparedItem &operator=(PreparedItem &&) noexcept = default;

    Kind kind = Kind::Text;
    QString name;          // the object it came from
    QRectF rect;
    Frame frame;
    QColor fill;           // invalid: transparent

    // Text: already broken into the lines it prints, each lineHeight apart from the top
    // of the rectangle's inner area (rect less padding).
    QStringList lines;
    QFont font;
    QColor textColor = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    double lineHeight = 0;
    double padding = 0;
    bool wordWrap = false;

    // Lines, shapes, pictures and bar codes; the defaults when the item has none. Texts,
    // most of a report's items, carry none, so a long listing's pages take less than half
    // the memory. Copies of an item share it until one is changed.
    const PreparedGraphic &graphic() const;
    PreparedGraphic &editGraphic();
    bool hasGraphic() const { return bool(graphic_); }

    QString text() const { return lines.join(u'\n'); }

private:
    std::shared_ptr<PreparedGraphic> graphic_;
};

static_assert(std::is_nothrow_move_constructible_v<PreparedItem>);

struct PreparedPage {
    QSizeF size;             // units, oriented
    Orientation orientation = Orientation::Portrait;
    int paperCode = paper::A4;
    QMarginsF margins;       // units
    std::vector<PreparedItem> items; // in drawing order

    const PreparedItem *findItem(const QString &name, int nth = 0) const;
};

struct PreparedReport {
    QString title;
    std::vector<PreparedPage> pages;
    int pageCount() const { return int(pages.size()); }
};

// Where pages go as they are made, when nobody holds them all: a file writer, a printer. The
// pager hands each page once it is complete and forgets it, so a report of any length takes
// the memory of one page.
class PageSink {
public:
    virtual ~PageSink() = default;
    // Pages laid out before the final pass (to count them for TOTALPAGES#, or because the sink
    // asks for them) come here and are dropped.
    virtual bool wantsFirstPass() const { return false; }
    virtual void firstPassPage(const PreparedPage &page) { (void)page; }
    // Before the final pass's first page: the number of pages when a first pass counted them,
    // else 0. False stops the run.
    virtual bool begin(int pageCount) { (void)pageCount; return true; }
    // Each page of the final pass, in order. False stops the run.
    virtual bool page(const PreparedPage &page) = 0;
    // Only the text items: lines, shapes, pictures and bar codes are left out (their room on
    // the band kept) and texts carry no font, for a sink that writes text only.
    virtual bool textOnly() const { return false; }
};

// A prepared report is large (every item of every page): the report, its data form, the
// preview and the outputs share one, never a copy. Once handed out it is not changed.
using SharedPreparedReport = std::shared_ptr<const PreparedReport>;

}
