/*
 * Keeps the size of the scrolled area in step with the visible, unaligned controls on it. The
 * constructor makes the area and filters its events, and each widget added to the area gets the
 * same filter. Additions, removals, moves, resizes and visibility changes, like a resize of the
 * box itself, thus end in updateRange.
 */
#include "platform/ui/ScrollBox.h"

#include "platform/ui/Geometry.h"

#include <QChildEvent>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

namespace ui {

ScrollBox::ScrollBox(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(false);
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("_ui_scrollArea"));
    setWidget(area);
    area->installEventFilter(this);
    manageLayout(this);
}

void ScrollBox::updateRange()
{
    QWidget *area = widget();
    if (!area || updating_)
        return;
    // Resizing the area can move or resize aligned controls, whose events come back through
    // eventFilter; the flag stops that recursion.
    updating_ = true;
    // The view without scroll bars, when the controls fit in it.
    const QSize view = maximumViewportSize();
    int width = 0, height = 0;
    for (QWidget *c : controls(this))
        if (align(c) == Align::None && isControlVisible(c)) {
            // QRect::right() is x + width - 1, hence the + 1: a control at x 10 that is 50 wide
            // needs 60.
            width = std::max(width, c->geometry().right() + 1);
            height = std::max(height, c->geometry().bottom() + 1);
        }
    const bool needH = width > view.width();
    const bool needV = height > view.height();
    // A bar on one axis takes room from the other. With a view of 200 by 100 and controls reaching
    // 150 by 300, only needV holds: the shown width shrinks by the vertical bar and the area
    // becomes 300 high.
    const QSize shown(view.width() - (needV ? verticalScrollBar()->sizeHint().width() : 0),
                      view.height() - (needH ? horizontalScrollBar()->sizeHint().height() : 0));
    area->resize(std::max(width, shown.width()), std::max(height, shown.height()));
    updating_ = false;
}

void ScrollBox::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    updateRange();
}

bool ScrollBox::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *area = widget();
    if (watched == area && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)) {
        // The controls' own moves, resizes and visibility change the range as well.
        if (event->type() == QEvent::ChildAdded)
            if (auto *w = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
                w->installEventFilter(this);
        updateRange();
    } else if (area && watched != area && watched->parent() == area) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            updateRange();
            break;
        default:
            break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

}
