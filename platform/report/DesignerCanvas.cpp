/*
 * Draws one report page for editing and turns mouse gestures into selections and changes of
 * position or size. Geometry comes from the ReportEditor in page units and goes through unitRect
 * and widgetRect to pixels; painting and hit testing share that path, so they agree on where an
 * item lies. A press chooses the kind of drag, moves repaint an outline, and the release hands a
 * distance in units to finishDrag, which calls the editor. Page, selection and dragged item are
 * kept as names and looked up again when used. A pick is reported through the select handler;
 * selected_ changes in setSelected.
 */
#include "platform/report/DesignerCanvas.h"

#include "platform/report/Edicao.h"
#include "platform/report/Error.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Units.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// A drag is worked in whole hundredths of a unit, so a zoom doesn't leave 0.30000000004.
double canvasRounded(double v)
{
    // At zoom 3 a drag of 10 pixels is 3.3333... units and becomes 3.33.
    return std::round(v * 100.0) / 100.0;
}

// The strip's label: type and name, then in parentheses what drives the band, its dataset for the
// data bands or its condition for a group header. An empty dataset or condition leaves the
// parentheses out.
QString canvasBandCaption(const Band &band)
{
    QString caption = bandTypeName(band.type()) + QStringLiteral(": ") + band.name();
    switch (band.type()) {
    case BandType::MasterData:
    case BandType::DetailData:
    case BandType::SubdetailData:
        if (!band.dataset().isEmpty())
            caption += QStringLiteral(" (%1)").arg(band.dataset());
        break;
    case BandType::GroupHeader:
        if (!band.condition().isEmpty())
            caption += QStringLiteral(" (%1)").arg(band.condition());
        break;
    default: break;
    }
    return caption;
}

// Bands that work together share a tint: the three data bands, a group's header and footer, the
// page's header and footer. A band type without a case of its own gets the default tint.
QColor canvasBandTint(BandType t)
{
    switch (t) {
    case BandType::MasterData:
    case BandType::DetailData:
    case BandType::SubdetailData: return QColor(232, 242, 255);
    case BandType::GroupHeader:
    case BandType::GroupFooter: return QColor(240, 250, 232);
    case BandType::PageHeader:
    case BandType::PageFooter: return QColor(250, 244, 230);
    case BandType::Child: return QColor(245, 245, 245);
    default: return QColor(248, 240, 250);
    }
}

} // namespace

DesignerCanvas::DesignerCanvas(ReportEditor &editor, QWidget *parent) : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("Pagina"));
    // Without tracking, Qt sends moves only while a button is down, and updateCursor could not
    // show the resize cursors on hover.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    // The grey shows around the sheet, in the border that paintEvent leaves unpainted.
    p.setColor(QPalette::Window, QColor(160, 160, 160));
    setPalette(p);
}

void DesignerCanvas::setPage(const QString &page)
{
    page_ = page;
    // Resizing to the size the widget already has brings no repaint, so update() is still needed
    // when the new page is as large as the old one.
    resize(sizeHint());
    update();
}

void DesignerCanvas::setSelected(const QString &name)
{
    selected_ = name;
    update();
}

void DesignerCanvas::setZoom(double zoom)
{
    // The lower bound also keeps zoom_ from reaching zero, since toUnits divides by it: a zoom of
    // 0 becomes 0.1, one of 20 becomes 8.
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    resize(sizeHint());
    update();
}

Page *DesignerCanvas::currentPage() const
{
    // Looked up by name on each call instead of holding a pointer, so a page that went away is not
    // kept here. Callers have to handle null.
    return editor_.page(page_);
}

QSize DesignerCanvas::sizeHint() const
{
    const Page *p = currentPage();
    // With no page to show, the widget takes the size of an upright A4 sheet.
    const QSizeF sheet = p ? p->size() : QSizeF(mmToUnits(210), mmToUnits(297));
    // Rounded up so that a fraction of a pixel of the sheet isn't cut off: 800.5 units at zoom 1
    // give 801 pixels, plus 12 of border on both sides, 825 in all.
    return {int(std::ceil(sheet.width() * zoom_)) + 2 * kBorder, int(std::ceil(sheet.height() * zoom_)) + 2 * kBorder};
}

QPointF DesignerCanvas::toUnits(const QPointF &w) const
{
    // The inverse of toWidget: at zoom 2, widget x 212 is (212 - 12) / 2 = 100 units, and 100
    // units go back to 212.
    return {(w.x() - kBorder) / zoom_, (w.y() - kBorder) / zoom_};
}

QPointF DesignerCanvas::toWidget(const QPointF &u) const
{
    return {u.x() * zoom_ + kBorder, u.y() * zoom_ + kBorder};
}

// Where a band or object lies on the shown page, in units from the sheet's corner. The rectangle
// is null for an unknown name, for a page and for an item of another page, which is how the
// callers learn there is nothing to draw here.
QRectF DesignerCanvas::unitRect(const QString &name) const
{
    const EditorItem it = editor_.find(name);
    if (!it || it.isPage() || it.page != currentPage())
        return {};
    return editor_.pageRect(name);
}

QRect DesignerCanvas::widgetRect(const QString &name) const
{
    const QRectF r = unitRect(name);
    // A QRectF is null when both width and height are zero, so a horizontal line or a band of no
    // height still gets through.
    if (r.isNull())
        return {};
    // Grown outwards to whole pixels, so the result covers the exact rectangle and may be up to a
    // pixel larger on a side.
    return QRectF(toWidget(r.topLeft()), toWidget(r.bottomRight())).toAlignedRect();
}

QString DesignerCanvas::itemAt(const QPoint &w) const
{
    const Page *p = currentPage();
    if (!p)
        return {};
    const QPointF u = toUnits(QPointF(w));
    // Drawn last, picked first: the page's own objects, then each band's from the last.
    const auto hit = [&](const QString &name) {
        // The grip is a distance in pixels turned into units, so the margin feels the same at any
        // zoom: 3 pixels are 1.5 units at zoom 2 and 6 units at zoom 0.5.
        QRectF r = unitRect(name);
        // A line has no area: it is picked within a few pixels.
        const double grip = kEdgeGrip / zoom_;
        r.adjust(-grip, -grip, grip, grip);
        return r.contains(u);
    };
    const QStringList own = editor_.objectNames(page_);
    for (auto it = own.crbegin(); it != own.crend(); ++it)
        if (hit(*it))
            return *it;
    const QStringList bands = editor_.bandNames(page_);
    for (auto b = bands.crbegin(); b != bands.crend(); ++b) {
        const QStringList objects = editor_.objectNames(*b);
        for (auto it = objects.crbegin(); it != objects.crend(); ++it)
            if (hit(*it))
                return *it;
    }
    // Bands come after the objects of all bands, so an object that hangs over into another band's
    // strip can still be picked there. They are tested without the grip margin.
    for (auto b = bands.crbegin(); b != bands.crend(); ++b)
        if (unitRect(*b).contains(u))
            return *b;
    return {};
}

QString DesignerCanvas::bandEdgeAt(const QPoint &w) const
{
    if (!currentPage())
        return {};
    const QStringList bands = editor_.bandNames(page_);
    // Taken from the last band back, so where the edges of two bands lie within the grip the later
    // one is chosen.
    for (auto b = bands.crbegin(); b != bands.crend(); ++b) {
        const QRect r = widgetRect(*b);
        // QRect::bottom() is the last pixel row inside the rectangle. With a bottom of 111, rows
        // 108 to 114 count as the edge.
        if (w.x() >= r.left() && w.x() <= r.right() && std::abs(w.y() - r.bottom()) <= kEdgeGrip)
            return *b;
    }
    return {};
}

bool DesignerCanvas::onHandle(const QPoint &w) const
{
    const EditorItem it = editor_.find(selected_);
    // Bands and pages have no handle; a band is resized by its bottom edge.
    if (!it.isObject() || it.page != currentPage())
        return false;
    const QRect r = widgetRect(selected_);
    // Centred on the bottom-right corner, as paintEvent draws it. The extra pixel takes in the
    // outline, which drawRect paints one pixel beyond the given width and height.
    const QRect handle(r.right() - kHandle / 2, r.bottom() - kHandle / 2, kHandle + 1, kHandle + 1);
    return handle.contains(w);
}

QString DesignerCanvas::bandAtUnits(const QPointF &u) const
{
    // As the pager assigns page objects: the band whose strip holds the top.
    const QStringList bands = editor_.bandNames(page_);
    for (const QString &b : bands) {
        const QRectF r = unitRect(b);
        // The bottom is left out, so touching bands never both claim a point: with strips 0 to 20
        // and 20 to 40, y = 20 belongs to the second. The horizontal position plays no part, and a
        // band of no height holds nothing.
        if (u.y() >= r.top() && u.y() < r.bottom())
            return b;
    }
    return {};
}

void DesignerCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Page *p = currentPage();
    if (!p)
        return;
    const QRectF sheet(toWidget({0, 0}), toWidget(QPointF(p->size().width(), p->size().height())));
    // The shadow goes first, 3 pixels down and right, and the white sheet then covers all but its
    // edge.
    painter.fillRect(sheet.translated(3, 3), QColor(110, 110, 110));
    painter.fillRect(sheet, Qt::white);
    // A pen of width 0 is cosmetic in Qt: one pixel wide whatever the scale.
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(sheet);

    const QMarginsF m = p->effectiveMargins();
    const QRectF printable(toWidget({m.left(), m.top()}),
                           toWidget({p->size().width() - m.right(), p->size().height() - m.bottom()}));
    painter.setPen(QPen(QColor(150, 150, 150), 0, Qt::DashLine));
    painter.drawRect(printable);

    // Bands with their objects first, the page's own objects over them. itemAt searches in the
    // reverse of this order, so a change here needs the same change there, or a click would pick
    // something other than what is seen on top.
    for (const auto &band : p->bands())
        drawBand(painter, *band);
    for (const QString &name : editor_.objectNames(page_))
        if (const ReportObject *o = editor_.object(name))
            drawObject(painter, *o, unitRect(name));

    // The selection above everything.
    if (const QRect r = widgetRect(selected_); !r.isNull()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0, 90, 220), 2));
        painter.drawRect(r);
        // The handle is drawn for objects alone, matching what onHandle accepts.
        if (editor_.find(selected_).isObject()) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(QColor(0, 90, 220));
            painter.drawRect(r.right() - kHandle / 2, r.bottom() - kHandle / 2, kHandle, kHandle);
        }
    }
    // Last, so the outline of a drag in progress lies over the selection too.
    drawDrag(painter);
}

void DesignerCanvas::drawBand(QPainter &painter, const Band &band) const
{
    const QRect r = widgetRect(band.name());
    if (r.isNull())
        return;
    painter.fillRect(r, canvasBandTint(band.type()));
    painter.setPen(QPen(QColor(120, 120, 120), 0, Qt::DotLine));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    QFont captionFont = font();
    // The caption follows the zoom between limits: 8 pixels at zoom 1, 12 from zoom 1.5 upwards,
    // and 7 at zoom 0.5, where 4 could not be read.
    captionFont.setPixelSize(std::max(7, int(std::round(8 * std::min(zoom_, 1.5)))));
    painter.setFont(captionFont);
    painter.setPen(QColor(100, 100, 130));
    painter.drawText(r.adjusted(2, 0, -2, -1), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                     canvasBandCaption(band));
    for (const auto &o : band.objects())
        drawObject(painter, *o, unitRect(o->name()));
}

void DesignerCanvas::drawObject(QPainter &painter, const ReportObject &object, const QRectF &unit) const
{
    // A null rectangle means the object isn't on this page or has no extent; a line is let through
    // all the same.
    if (unit.isNull() && object.kind() != ObjectKind::Line)
        return;
    const QRectF r(toWidget(unit.topLeft()), toWidget(unit.bottomRight()));
    // Some kinds set a clip, a brush or antialiasing below; the matching restore keeps these from
    // reaching the frame and the next object.
    painter.save();
    if (object.fillColor().isValid())
        painter.fillRect(r, object.fillColor());

    switch (object.kind()) {
    case ObjectKind::Memo: {
        const auto &memo = static_cast<const Memo &>(object);
        QFont f = memo.font();
        // pointSizeF() is not positive for a font sized in pixels; 10 points then stand in.
        const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : 10;
        // The size is set in pixels so that text scales with the zoom like the geometry. Qt
        // doesn't accept a pixel size of 0, hence the minimum of 1.
        f.setPixelSize(std::max(1, int(std::round(pt * kUnitsPerPoint * zoom_))));
        painter.setFont(f);
        painter.setPen(memo.textColor().isValid() ? memo.textColor() : QColor(Qt::black));
        int flags = int(memo.alignment());
        if (memo.wordWrap())
            flags |= Qt::TextWordWrap;
        const double pad = memo.padding() * zoom_;
        painter.setClipRect(r.adjusted(-1, -1, 1, 1));
        painter.drawText(r.adjusted(pad, pad, -pad, -pad), flags, memo.text());
        break;
    }
    case ObjectKind::Line: {
        const auto &line = static_cast<const Line &>(object);
        painter.setPen(QPen(line.color(), std::max(1.0, line.penWidth() * zoom_)));
        switch (line.direction()) {
        case Line::Direction::Diagonal: painter.drawLine(r.topLeft(), r.bottomRight()); break;
        case Line::Direction::DiagonalUp: painter.drawLine(r.bottomLeft(), r.topRight()); break;
        case Line::Direction::Auto:
            // An automatic line follows the longer side, along the top or the left edge of its
            // rectangle; with equal sides it is horizontal.
            if (unit.width() >= unit.height())
                painter.drawLine(r.topLeft(), r.topRight());
            else
                painter.drawLine(r.topLeft(), r.bottomLeft());
            break;
        }
        break;
    }
    case ObjectKind::Shape: {
        const auto &shape = static_cast<const Shape &>(object);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(shape.penColor(), std::max(1.0, shape.penWidth() * zoom_)));
        painter.setBrush(Qt::NoBrush);
        switch (shape.shapeType()) {
        case Shape::Type::Rectangle: painter.drawRect(r); break;
        case Shape::Type::RoundRect:
            painter.drawRoundedRect(r, shape.cornerRadius() * zoom_, shape.cornerRadius() * zoom_);
            break;
        case Shape::Type::Ellipse: painter.drawEllipse(r); break;
        case Shape::Type::Triangle:
            painter.drawPolygon(QPolygonF({QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()}));
            break;
        }
        break;
    }
    case ObjectKind::Picture: {
        const auto &picture = static_cast<const Picture &>(object);
        QImage image;
        if (!picture.imageData().isEmpty() && image.loadFromData(picture.imageData())) {
            // Stretching without keeping the aspect leaves this size, the whole rectangle. Keeping
            // it, a 200 x 100 image in a 100 x 100 rectangle is drawn 100 x 50.
            QSizeF size = r.size();
            if (picture.stretchImage() && picture.keepAspect())
                size = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            else if (!picture.stretchImage())
                size = QSizeF(image.size()) * zoom_ * (kUnitsPerInch / 96.0);
            const QPointF at = picture.centered() ? r.center() - QPointF(size.width() / 2, size.height() / 2) : r.topLeft();
            painter.setClipRect(r);
            painter.drawImage(QRectF(at, size), image);
        } else {
            painter.setPen(QPen(QColor(150, 150, 150), 0));
            painter.drawLine(r.topLeft(), r.bottomRight());
            painter.drawLine(r.bottomLeft(), r.topRight());
            painter.setPen(QColor(90, 90, 90));
            painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine,
                             picture.expression().isEmpty() ? QStringLiteral("Imagem") : picture.expression());
        }
        break;
    }
    case ObjectKind::Chart: {
        const auto &chart = static_cast<const Chart &>(object);
        // a few bars as a placeholder: the chart is drawn from its dataset's rows when printing
        painter.setClipRect(r);
        painter.setPen(QColor(120, 120, 120));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        // Seven parts across: bar i starts at part i + 1 and fills 0.7 of it, which leaves one
        // part free on the left and more than one on the right. The factor 0.8 keeps the tallest
        // bar at 0.85 * 0.8 = 0.68 of the height, below the caption.
        const double largura = r.width() / 7;
        const double alturas[] = {0.4, 0.7, 0.55, 0.85, 0.3};
        for (int i = 0; i < 5; ++i)
            painter.fillRect(QRectF(r.left() + largura * (i + 1), r.bottom() - r.height() * alturas[i] * 0.8, largura * 0.7,
                                    r.height() * alturas[i] * 0.8),
                             chart.color());
        painter.setPen(QColor(40, 40, 40));
        painter.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         chartTypeName(chart.chartType()) + QStringLiteral(": ") + chart.dataset());
        break;
    }
    case ObjectKind::BarCode: {
        const auto &code = static_cast<const BarCode &>(object);
        // Stripes as a placeholder: the symbol is drawn from the expanded text when printing.
        painter.setClipRect(r);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 60, 60));
        // The row kept free for text is a third of the height but at most 12 pixels: 12 for a
        // height of 60, 10 for one of 30.
        const double textRow = code.showText() ? std::min(r.height() / 3, 12.0) : 0;
        // The counter i only varies the pattern: bars alternate between 2 and 1 pixels, and the
        // step is 4 pixels at each third bar and 3 otherwise.
        for (double x = r.left() + 2, i = 0; x < r.right() - 2; x += (int(i) % 3 == 0 ? 4 : 3), ++i)
            painter.drawRect(QRectF(x, r.top() + 1, int(i) % 2 ? 1 : 2, r.height() - textRow - 2));
        painter.setPen(QColor(40, 40, 40));
        QFont f = font();
        f.setPixelSize(std::max(6, int(textRow) - 2));
        painter.setFont(f);
        painter.drawText(r, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                         code.symbology() + QStringLiteral(": ") + code.text());
        break;
    }
    }
    // Ends the clip set for the content before the frame is drawn, since a clip at the rectangle
    // would cut off the outer half of a thick frame line.
    painter.restore();

    const Frame frame = object.frame();
    painter.save();
    if (frame.sides != Frame::None) {
        painter.setPen(QPen(frame.color, std::max(1.0, frame.width * zoom_)));
        if (frame.sides & Frame::Left)
            painter.drawLine(r.topLeft(), r.bottomLeft());
        if (frame.sides & Frame::Top)
            painter.drawLine(r.topLeft(), r.topRight());
        if (frame.sides & Frame::Right)
            painter.drawLine(r.topRight(), r.bottomRight());
        if (frame.sides & Frame::Bottom)
            painter.drawLine(r.bottomLeft(), r.bottomRight());
    } else if (object.kind() != ObjectKind::Line) {
        // Where an unframed object lies, faintly.
        painter.setPen(QPen(QColor(190, 190, 190), 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
    painter.restore();
}

void DesignerCanvas::drawDrag(QPainter &painter) const
{
    if (drag_ == Drag::None || !dragStarted_)
        return;
    // The model hasn't changed yet, so this is where the item was at the press, and the outline is
    // that rectangle shifted or stretched by the mouse's way since.
    QRectF r = widgetRect(dragItem_);
    const QPointF delta = dragAt_ - pressAt_;
    switch (drag_) {
    case Drag::Move: r.translate(delta); break;
    case Drag::Resize: r.setBottomRight(r.bottomRight() + delta); break;
    case Drag::BandHeight: r.setBottom(r.bottom() + delta.y()); break;
    case Drag::None: break;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(220, 60, 0), 1, Qt::DashLine));
    // A resize dragged past the top-left corner gives a negative width or height; normalized()
    // turns it into a rectangle that can be drawn.
    painter.drawRect(r.normalized());
}

void DesignerCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    drag_ = Drag::None;
    dragStarted_ = false;
    pressAt_ = dragAt_ = at;
    // The handle comes before anything else, since another object may lie over that corner and
    // itemAt would pick it instead. The selection stays as it is.
    if (onHandle(at)) {
        drag_ = Drag::Resize;
        dragItem_ = selected_;
        return;
    }
    // The edge comes before the objects, so a press on an object that reaches down to the band's
    // bottom edge within the grip takes the band's height.
    if (const QString band = bandEdgeAt(at); !band.isEmpty()) {
        if (onSelect_)
            onSelect_(band);
        drag_ = Drag::BandHeight;
        dragItem_ = band;
        return;
    }
    const QString hit = itemAt(at);
    // A press on the bare sheet or the border reports the name of the page itself.
    if (onSelect_)
        onSelect_(hit.isEmpty() ? page_ : hit);
    // A band is selected by a press inside it but not moved; only an object starts a move.
    if (editor_.find(hit).isObject()) {
        drag_ = Drag::Move;
        dragItem_ = hit;
    }
}

void DesignerCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (drag_ == Drag::None || !(event->buttons() & Qt::LeftButton)) {
        updateCursor(at);
        return;
    }
    dragAt_ = at;
    // Once the mouse has gone the platform's drag distance the drag stays started, even if it
    // comes back near the press. A click with a slight tremble thus moves nothing.
    if (!dragStarted_ && (dragAt_ - pressAt_).manhattanLength() >= QApplication::startDragDistance())
        dragStarted_ = true;
    if (dragStarted_)
        update();
}

void DesignerCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || drag_ == Drag::None) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    dragAt_ = event->position().toPoint();
    // Measured again because the release may lie farther off than the last move that was
    // delivered.
    const bool moved = dragStarted_ || (dragAt_ - pressAt_).manhattanLength() >= QApplication::startDragDistance();
    // Pixels to units: 30 pixels at zoom 2 are 15 units.
    const QPointF delta = QPointF(dragAt_ - pressAt_) / zoom_;
    if (moved)
        finishDrag(QPointF(canvasRounded(delta.x()), canvasRounded(delta.y())));
    drag_ = Drag::None;
    dragStarted_ = false;
    dragItem_.clear();
    update();
}

void DesignerCanvas::finishDrag(const QPointF &delta)
{
    // A drag brought back to its start changes nothing, and the item may have been removed between
    // press and release.
    if (delta.isNull() || !editor_.contains(dragItem_))
        return;
    try {
        switch (drag_) {
        case Drag::Move: {
            const QString from = editor_.containerOf(dragItem_);
            const bool inBand = editor_.find(from).isBand();
            // The target band is worked out before moveBy, while unitRect still gives the old
            // place to which the delta is added. It is the object's top that decides, not the
            // mouse. Outside all strips the name is empty and the object keeps its band.
            const QString to = inBand ? bandAtUnits(unitRect(dragItem_).topLeft() + delta) : QString();
            editor_.moveBy(dragItem_, delta.x(), delta.y());
            // Dropped in another band's strip, it goes with that band; a page's own object stays on the page.
            if (!to.isEmpty() && to.compare(from, Qt::CaseInsensitive) != 0)
                editor_.moveToContainer(dragItem_, to);
            break;
        }
        case Drag::Resize: {
            const QRectF b = editor_.bounds(dragItem_);
            // Dragging inwards beyond the size stops at zero: a width of 40 with a delta of -50
            // becomes 0. The sum is rounded again because adding two rounded values can bring back
            // a long fraction.
            editor_.resize(dragItem_, QSizeF(std::max(0.0, canvasRounded(b.width() + delta.x())),
                                             std::max(0.0, canvasRounded(b.height() + delta.y()))));
            break;
        }
        case Drag::BandHeight: {
            const QRectF b = editor_.bounds(dragItem_);
            // The width is passed back as it was, so sideways movement has no effect on a band.
            editor_.resize(dragItem_, QSizeF(b.width(), std::max(0.0, canvasRounded(b.height() + delta.y()))));
            break;
        }
        case Drag::None: break;
        }
    } catch (const Error &e) {
        if (onError_)
            onError_(e.message());
    }
}

void DesignerCanvas::updateCursor(const QPoint &at)
{
    // The same order of tests as in mousePressEvent, so the cursor announces what a press at this
    // point would do.
    if (onHandle(at))
        setCursor(Qt::SizeFDiagCursor);
    else if (!bandEdgeAt(at).isEmpty())
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

}
