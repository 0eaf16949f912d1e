/*
 * Turns a mouse drag into a new size for the control next to the bar. A press stores the pointer's
 * position along the drag axis, each move hands the distance since then to moveBy, and the release
 * applies a last move before the drag ends. moveBy limits the wanted size and sets it on the
 * neighbour; it does not set the bar's own position.
 */
#include "platform/ui/Splitter.h"

#include "platform/ui/Geometry.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPalette>

namespace ui {

namespace {
// Vertical means that the drag runs up and down; any alignment other than Top or Bottom counts as
// horizontal.
bool splitterVertical(const QWidget *bar)
{
    const Align a = align(bar);
    return a == Align::Top || a == Align::Bottom;
}
}

Splitter::Splitter(QWidget *parent) : QWidget(parent)
{
    resize(3, 100);
    setAutoFillBackground(true);
    setCursor(Qt::SplitHCursor);
    setAlign(this, Align::Left);
}

QWidget *Splitter::neighbour() const
{
    const Align a = align(this);
    if (a == Align::None || a == Align::Client)
        return nullptr;
    const QRect me = geometry();
    QWidget *best = nullptr;
    for (QWidget *c : controls(parentControl(this))) {
        if (c == this || align(c) != a || !isControlVisible(c))
            continue;
        const QRect r = c->geometry();
        // The edges must meet exactly: a Left control at x 0, 120 wide, touches a bar at x 120 but
        // not one at 121. If several touch, the last in controls() order wins.
        bool touches = false;
        switch (a) {
        case Align::Left: touches = r.x() + r.width() == me.x(); break;
        case Align::Right: touches = me.x() + me.width() == r.x(); break;
        case Align::Top: touches = r.y() + r.height() == me.y(); break;
        case Align::Bottom: touches = me.y() + me.height() == r.y(); break;
        default: break;
        }
        if (touches)
            best = c;
    }
    return best;
}

int Splitter::moveBy(int delta)
{
    QWidget *other = neighbour();
    QWidget *parent = parentControl(this);
    if (!other || !parent || delta == 0)
        return 0;
    const Align a = align(this);
    const bool vertical = splitterVertical(this);
    // What the bars and panels on this axis leave, beside the neighbour, is the most it may
    // take, keeping MinSize for the rest.
    const QRect area = clientWidget(parent)->contentsRect();
    int room = vertical ? area.height() : area.width();
    for (QWidget *c : controls(parent)) {
        const Align ca = align(c);
        const bool sameAxis = vertical ? (ca == Align::Top || ca == Align::Bottom) : (ca == Align::Left || ca == Align::Right);
        if (sameAxis && isControlVisible(c) && c != other)
            room -= vertical ? c->height() : c->width();
    }
    // With an area 400 wide, a bar of 3, another side panel of 100 and minSize_ 30, room is 297
    // and the neighbour may take 267.
    const int maxSize = room - minSize_;
    const int size = vertical ? other->height() : other->width();
    const bool grows = a == Align::Left || a == Align::Top;
    // Moving right or down enlarges a Left or Top neighbour but shrinks a Right or Bottom one, so
    // the sign flips here and again in the result.
    int wanted = size + (grows ? delta : -delta);
    wanted = std::min(wanted, maxSize);
    // Later limits win: minSize_ beats maxSize when room is short, and the neighbour's constraints
    // beat both. A maximum of 0 sets no limit.
    wanted = std::max(wanted, minSize_);
    const Constraints limits = ui::constraints(other);
    const int lo = vertical ? limits.minHeight : limits.minWidth;
    const int hi = vertical ? limits.maxHeight : limits.maxWidth;
    wanted = std::max(wanted, lo);
    if (hi > 0)
        wanted = std::min(wanted, hi);
    if (wanted == size)
        return 0;
    if (vertical)
        setHeight(other, wanted);
    else
        setWidth(other, wanted);
    // Read back from the control, so the result is the change that took effect.
    const int moved = (vertical ? other->height() : other->width()) - size;
    return grows ? moved : -moved;
}

void Splitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragging_ = true;
    // Scene coordinates do not shift when the bar itself moves during the drag, as local ones
    // would.
    dragStart_ = splitterVertical(this) ? event->scenePosition().toPoint().y() : event->scenePosition().toPoint().x();
}

void Splitter::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging_)
        return QWidget::mouseMoveEvent(event);
    const int now = splitterVertical(this) ? event->scenePosition().toPoint().y() : event->scenePosition().toPoint().x();
    // Advances by the move made, not by the pointer's. If 50 is asked and 20 given, the other 30
    // stays outstanding, so the bar waits until the pointer comes back to it.
    dragStart_ += moveBy(now - dragStart_);
}

void Splitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (dragging_ && event->button() == Qt::LeftButton) {
        mouseMoveEvent(event);
        dragging_ = false;
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

bool Splitter::event(QEvent *event)
{
    // The cursor follows the edge the bar is aligned to.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        setCursor(splitterVertical(this) ? Qt::SplitVCursor : Qt::SplitHCursor);
    return QWidget::event(event);
}

}
