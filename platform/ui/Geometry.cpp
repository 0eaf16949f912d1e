/*
 * Places child widgets by alignment to their parent's edges, by anchors and by size limits.
 * Settings live in a map keyed by widget, and a parent gets an AlignEngine once a child needs one
 * or manageLayout is called. The engine watches the parent's client widget and its children; a new
 * size first moves the anchored controls, then lays out the aligned ones in the space. The setters
 * record their change and ask the parent's engine, if it has one, to realign with the changed
 * control as priority. Scroll areas and tab widgets put inner widgets between parent and child,
 * which parentControl and clientWidget bridge.
 */
#include "platform/ui/Geometry.h"

#include "platform/ui/ScrollBox.h"
#include "platform/ui/TabSheet.h"

#include <QChildEvent>
#include <QEvent>
#include <QHash>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <stdexcept>
#include <vector>

namespace ui {

namespace {

struct GeoState {
    Align align = Align::None;
    Anchors anchors = Anchors(akLeft) | akTop;
    // Where the control was, in a parent of what size, when it was last placed by its code;
    // anchored controls are placed from it, so shrinking and growing back restores them.
    QRect refRect;
    QSize refParent;
    // The geometry the last placement left. When the control is found elsewhere, something else
    // moved it and the reference is taken anew.
    QRect lastRect;
    bool hasRef = false;
};

// Context object for the destroyed connections that remove a widget's entries from the maps below.
QObject &geoKeeper()
{
    static QObject keeper;
    return keeper;
}

QHash<const QWidget *, GeoState> &geoStates()
{
    static QHash<const QWidget *, GeoState> states;
    return states;
}

// Looks up without inserting, so a widget that was never set up gives null and callers fall back
// to the defaults.
const GeoState *geoFind(const QWidget *w)
{
    auto &s = geoStates();
    auto it = s.constFind(w);
    return it == s.constEnd() ? nullptr : &*it;
}

// Creates the entry on first use and ties its removal to the widget's end; otherwise a later
// widget at the same address would inherit the settings. The reference points into the hash, so
// don't hold it across an insertion.
GeoState &geoState(QWidget *w)
{
    auto &s = geoStates();
    auto it = s.find(w);
    if (it != s.end())
        return *it;
    QObject::connect(w, &QObject::destroyed, &geoKeeper(), [w] { geoStates().remove(w); });
    return *s.insert(w, GeoState{});
}

// A max of 0 means no limit. The max is applied after the min and wins over it: value 50 with min
// 80 and max 60 gives 60. The result is never negative.
int geoClamp(int value, int min, int max)
{
    value = std::max(value, min);
    if (max > 0)
        value = std::min(value, max);
    return std::max(value, 0);
}

int geoClampWidth(const QWidget *w, int width)
{
    const Constraints c = constraints(w);
    return geoClamp(width, c.minWidth, c.maxWidth);
}

int geoClampHeight(const QWidget *w, int height)
{
    const Constraints c = constraints(w);
    return geoClamp(height, c.minHeight, c.maxHeight);
}

// The offset of a parent's client coordinates from its widget coordinates: the scrolled
// area of a scroll box counts from the view's origin.
QPoint geoClientOffset(const QWidget *client)
{
    if (!client)
        return {};
    if (const QWidget *view = client->parentWidget())
        if (auto *area = qobject_cast<const QScrollArea *>(view->parentWidget()))
            if (area->viewport() == view && area->widget() == client)
                return client->pos();
    return {};
}

class AlignEngine;

QHash<const QWidget *, AlignEngine *> &geoEngines()
{
    static QHash<const QWidget *, AlignEngine *> engines;
    return engines;
}

void geoPlace(QWidget *w, int x, int y, int width, int height);

// Lays out the children of one client widget. busy_ is above zero while the engine itself moves
// controls, so that the move and resize events this causes don't start another realign.
class AlignEngine : public QObject {
public:
    explicit AlignEngine(QWidget *client) : client_(client), lastSize_(client->size())
    {
        client->installEventFilter(this);
        for (QObject *o : client->children())
            if (o->isWidgetType())
                o->installEventFilter(this);
    }

    // Reached both from the resize event and straight from geoPlace, so the same size may be
    // reported twice; the comparison drops the second report. lastSize_ is updated before anything
    // moves, so a nested call with this size also returns at once.
    void clientResized()
    {
        const QSize now = client_->size();
        if (now == lastSize_)
            return;
        const QSize before = lastSize_;
        lastSize_ = now;
        applyAnchors(before, now);
        realign(nullptr);
    }

    void realign(QWidget *priority)
    {
        // A client with a QLayout is left to that layout, as the two would fight over the same
        // children.
        if (client_->layout() || busy_)
            return;
        ++busy_;
        QRect free = client_->contentsRect();
        int x = free.x(), y = free.y(), w = free.width(), h = free.height();
        const QList<QWidget *> list = controls(client_);
        // The order decides who gets the corners: top and bottom bars span the full width, left
        // and right ones share the height that remains, and Client takes the rest. In a 400x300
        // client, a top bar 50 high gets 400x50, a left bar 100 wide then gets 100x250 at (0, 50),
        // and a Client control gets 300x250 at (100, 50).
        for (Align a : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
            std::vector<QWidget *> group;
            if (priority && list.contains(priority) && align(priority) == a && isControlVisible(priority))
                group.push_back(priority);
            for (QWidget *c : list) {
                if (c == priority || align(c) != a || !isControlVisible(c))
                    continue;
                // Controls on one edge are ordered by where they stand now, so moving a bar past
                // its neighbour reorders them. The whole group is sorted before any of it is
                // placed.
                std::size_t j = 0;
                while (j < group.size() && !insertBefore(c, group[j], a))
                    ++j;
                group.insert(group.begin() + static_cast<std::ptrdiff_t>(j), c);
            }
            for (QWidget *c : group) {
                const QSize s = c->size();
                switch (a) {
                case Align::Top: {
                    const int ch = geoClampHeight(c, s.height());
                    geoPlace(c, x, y, geoClampWidth(c, w), ch);
                    y += ch;
                    h -= ch;
                    break;
                }
                case Align::Bottom: {
                    const int ch = geoClampHeight(c, s.height());
                    geoPlace(c, x, y + h - ch, geoClampWidth(c, w), ch);
                    h -= ch;
                    break;
                }
                case Align::Left: {
                    const int cw = geoClampWidth(c, s.width());
                    geoPlace(c, x, y, cw, geoClampHeight(c, h));
                    x += cw;
                    w -= cw;
                    break;
                }
                case Align::Right: {
                    const int cw = geoClampWidth(c, s.width());
                    geoPlace(c, x + w - cw, y, cw, geoClampHeight(c, h));
                    w -= cw;
                    break;
                }
                case Align::Client:
                    // The free area isn't reduced here, so several Client controls get the same
                    // rectangle, one over another.
                    geoPlace(c, x, y, geoClampWidth(c, w), geoClampHeight(c, h));
                    break;
                case Align::None:
                    break;
                }
                // Bars larger than the space left would make it negative: a bar 50 high in 30
                // leaves -20, which becomes 0 for the controls that follow.
                w = std::max(w, 0);
                h = std::max(h, 0);
            }
        }
        --busy_;
        if (QWidget *view = client_->parentWidget())
            if (auto *box = qobject_cast<ScrollBox *>(view->parentWidget()))
                box->updateRange();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == client_) {
            switch (event->type()) {
            case QEvent::Resize:
                clientResized();
                break;
            case QEvent::ChildAdded:
                // A widget still being constructed has no settings yet and only gets the filter;
                // one moved here with its settings is laid out at once.
                if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType()) {
                    child->installEventFilter(this);
                    if (geoFind(static_cast<QWidget *>(child)))
                        realign(static_cast<QWidget *>(child));
                }
                break;
            case QEvent::ChildRemoved:
                // Without this the engine would go on reacting to a widget that now belongs to
                // another parent.
                static_cast<QChildEvent *>(event)->child()->removeEventFilter(this);
                realign(nullptr);
                break;
            default:
                break;
            }
            return false;
        }
        switch (event->type()) {
        // These arrive when a child is shown or hidden relative to its parent, even while the
        // parent itself is hidden, so the space is shared out again before the window appears.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (const GeoState *s = geoFind(static_cast<QWidget *>(watched)); s && s->align != Align::None)
                realign(nullptr);
            break;
        case QEvent::Resize:
        case QEvent::Move:
            // An aligned control moved or resized from outside is put back in line, its new place
            // or thickness taken into account. Moves made by the engine are skipped through busy_.
            if (!busy_)
                if (const GeoState *s = geoFind(static_cast<QWidget *>(watched)); s && s->align != Align::None)
                    realign(static_cast<QWidget *>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool insertBefore(const QWidget *c, const QWidget *other, Align a)
    {
        // On a tie, Top and Left keep the control already in the group nearer the edge, while
        // Bottom and Right put the newcomer there.
        const QRect r = c->geometry(), o = other->geometry();
        switch (a) {
        case Align::Top:
            return r.y() < o.y();
        case Align::Bottom:
            return r.y() + r.height() >= o.y() + o.height();
        case Align::Left:
            return r.x() < o.x();
        case Align::Right:
            return r.x() + r.width() >= o.x() + o.width();
        default:
            return false;
        }
    }

    void applyAnchors(QSize before, QSize now)
    {
        ++busy_;
        for (QWidget *c : controls(client_)) {
            auto it = geoStates().find(c);
            // Left and top alone need no work: a child keeps its position in the parent when the
            // parent's size changes.
            if (it == geoStates().end() || it->align != Align::None || it->anchors == (Anchors(akLeft) | akTop))
                continue;
            GeoState &s = *it;
            const QRect current = c->geometry();
            // A control moved since the last pass starts from where it is now. That place belonged
            // to the parent's size before this resize, so that size is stored with it.
            if (!s.hasRef || current != s.lastRect) {
                s.refRect = current;
                s.refParent = before;
                s.hasRef = true;
            }
            const QRect ref = s.refRect;
            // Works out one axis from the reference. With the parent going from 300 to 400, both
            // edges anchored turn a size of 100 into 200, and the far edge alone moves position
            // 150 to 250. With neither edge the centre keeps its proportion: position 100, size
            // 50, parent 200 to 400 puts the centre at 250 and the position at 225.
            auto axis = [](bool low, bool high, int pos, int size, int refExtent, int extent, int &outPos, int &outSize) {
                const int delta = extent - refExtent;
                outPos = pos;
                outSize = size;
                if (low && high)
                    outSize = size + delta;
                else if (high)
                    outPos = pos + delta;
                else if (!low && refExtent > 0)
                    outPos = int((pos + size / 2.0) * extent / refExtent - size / 2.0);
            };
            int x, w, y, h;
            axis(s.anchors & akLeft, s.anchors & akRight, ref.x(), ref.width(), s.refParent.width(), now.width(), x, w);
            axis(s.anchors & akTop, s.anchors & akBottom, ref.y(), ref.height(), s.refParent.height(), now.height(), y, h);
            geoPlace(c, x, y, geoClampWidth(c, w), geoClampHeight(c, h));
            // Read back rather than taken from x, y, w and h: a size cut by the limits would
            // otherwise look like an outside move on the next pass and replace the reference.
            s.lastRect = c->geometry();
        }
        --busy_;
    }

    QWidget *client_;
    QSize lastSize_;
    int busy_ = 0;
};

AlignEngine *geoEngine(const QWidget *client)
{
    return geoEngines().value(client);
}

// Sets a geometry; a managed parent that stays hidden gets no resize event, so it is told.
void geoPlace(QWidget *w, int x, int y, int width, int height)
{
    const QSize before = w->size();
    w->setGeometry(x, y, width, height);
    if (w->size() == before)
        return;
    // The engine of a scroll area sits on its inner widget, whose size is not w's, so it is told
    // only when w is its own client. A ScrollBox recomputes its range instead.
    if (AlignEngine *e = geoEngine(clientWidget(w)); e && clientWidget(w) == w)
        e->clientResized();
    else if (auto *box = qobject_cast<ScrollBox *>(w))
        box->updateRange();
}

void geoRealign(QWidget *parent, QWidget *priority)
{
    if (!parent)
        return;
    if (AlignEngine *e = geoEngine(clientWidget(parent)))
        e->realign(priority);
}

void geoManageParentOf(QWidget *control)
{
    // A tab widget places its pages itself and gets no engine.
    if (QWidget *p = parentControl(control); p && !qobject_cast<QTabWidget *>(p))
        manageLayout(p);
}

}

// The parent as callers see it: the scroll area for a control on its inner widget, the tab widget
// for a page in its internal stack. Null for a window or a control without a parent.
QWidget *parentControl(const QWidget *control)
{
    QWidget *p = control ? control->parentWidget() : nullptr;
    if (!p || control->isWindow())
        return control && !control->isWindow() ? p : nullptr;
    if (QWidget *view = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(view->parentWidget()))
            if (area->viewport() == view && area->widget() == p)
                return area;
    if (qobject_cast<QStackedWidget *>(p))
        if (auto *pages = qobject_cast<QTabWidget *>(p->parentWidget()))
            return pages;
    return p;
}

QWidget *clientWidget(QWidget *parent)
{
    if (auto *area = qobject_cast<QScrollArea *>(parent); area && area->widget())
        return area->widget();
    return parent;
}

// Direct children only: the pages of a tab widget in tab order, otherwise the client's child
// widgets without those that are windows, such as dialogs.
QList<QWidget *> controls(const QWidget *parent)
{
    QList<QWidget *> list;
    if (!parent)
        return list;
    if (auto *pages = qobject_cast<const QTabWidget *>(parent)) {
        for (int i = 0; i < pages->count(); ++i)
            list.append(pages->widget(i));
        return list;
    }
    const QWidget *client = clientWidget(const_cast<QWidget *>(parent));
    for (QObject *o : client->children())
        if (o->isWidgetType() && !static_cast<QWidget *>(o)->isWindow())
            list.append(static_cast<QWidget *>(o));
    return list;
}

bool containsControl(const QWidget *outer, const QWidget *inner)
{
    for (const QWidget *w = inner; w; w = w->parentWidget())
        if (w == outer)
            return true;
    return false;
}

QRect bounds(const QWidget *control)
{
    // With the area scrolled down by 40, its inner widget stands at y -40, so a control at 100
    // inside it reports 60. setBounds takes the same offset off again.
    return control->geometry().translated(geoClientOffset(control->parentWidget()));
}

void setBounds(QWidget *control, const QRect &rect)
{
    const QPoint offset = geoClientOffset(control->parentWidget());
    geoPlace(control, rect.x() - offset.x(), rect.y() - offset.y(), geoClampWidth(control, rect.width()),
             geoClampHeight(control, rect.height()));
    // The new place becomes the anchor reference, so later parent resizes are measured from here.
    if (auto it = geoStates().find(control); it != geoStates().end()) {
        it->hasRef = false;
        if (QWidget *p = control->parentWidget()) {
            it->refRect = control->geometry();
            it->refParent = p->size();
            it->lastRect = it->refRect;
            it->hasRef = true;
        }
    }
    geoRealign(parentControl(control), control);
}

void setLeft(QWidget *control, int left)
{
    QRect r = bounds(control);
    // moveLeft keeps the width; setLeft on the rectangle would move only that edge and change the
    // size.
    r.moveLeft(left);
    setBounds(control, r);
}

void setTop(QWidget *control, int top)
{
    QRect r = bounds(control);
    r.moveTop(top);
    setBounds(control, r);
}

void setWidth(QWidget *control, int width)
{
    QRect r = bounds(control);
    r.setWidth(width);
    setBounds(control, r);
}

void setHeight(QWidget *control, int height)
{
    QRect r = bounds(control);
    r.setHeight(height);
    setBounds(control, r);
}

Align align(const QWidget *control)
{
    const GeoState *s = geoFind(control);
    return s ? s->align : Align::None;
}

void setAlign(QWidget *control, Align value)
{
    GeoState &s = geoState(control);
    if (s.align == value)
        return;
    // Turning from one pair of edges to the other swaps width and height, so a bar stays a bar.
    auto horizontal = [](Align a) { return a == Align::Left || a == Align::Right; };
    auto vertical = [](Align a) { return a == Align::Top || a == Align::Bottom; };
    const bool swap = (horizontal(s.align) && vertical(value)) || (vertical(s.align) && horizontal(value));
    // Set before the resize, whose event can make the engine realign at once: under the old
    // alignment it would stretch the bar back. A left bar of 40x300 turned to the top becomes
    // 300x40 and keeps its thickness of 40.
    s.align = value;
    if (swap)
        control->resize(control->height(), control->width());
    s.hasRef = false;
    if (value != Align::None)
        geoManageParentOf(control);
    geoRealign(parentControl(control), control);
}

Anchors anchors(const QWidget *control)
{
    const GeoState *s = geoFind(control);
    return s ? s->anchors : Anchors(akLeft) | akTop;
}

void setAnchors(QWidget *control, Anchors value)
{
    GeoState &s = geoState(control);
    s.anchors = value;
    s.hasRef = false;
    if (QWidget *p = control->parentWidget()) {
        s.refRect = control->geometry();
        s.refParent = p->size();
        s.lastRect = s.refRect;
        s.hasRef = true;
    }
    if (value != (Anchors(akLeft) | akTop))
        geoManageParentOf(control);
}

Constraints constraints(const QWidget *control)
{
    // Qt's largest widget size stands for "no limit" and is reported as 0; setConstraints turns 0
    // or less back into it.
    auto limit = [](int v) { return v >= QWIDGETSIZE_MAX ? 0 : v; };
    return Constraints{control->minimumWidth(), control->minimumHeight(), limit(control->maximumWidth()),
                       limit(control->maximumHeight())};
}

void setConstraints(QWidget *control, const Constraints &limits)
{
    auto limit = [](int v) { return v > 0 ? std::min(v, QWIDGETSIZE_MAX) : QWIDGETSIZE_MAX; };
    control->setMinimumSize(std::max(0, limits.minWidth), std::max(0, limits.minHeight));
    // The minimum, already set above, wins over a smaller maximum: limits of 100 and 80 give 100
    // for both.
    control->setMaximumSize(std::max(limit(limits.maxWidth), control->minimumWidth()),
                            std::max(limit(limits.maxHeight), control->minimumHeight()));
    geoRealign(parentControl(control), control);
}

void manageLayout(QWidget *parent)
{
    QWidget *client = clientWidget(parent);
    // One engine for each client, so repeated calls do nothing.
    if (!client || geoEngines().contains(client))
        return;
    auto *engine = new AlignEngine(client);
    geoEngines().insert(client, engine);
    // The engine has no QObject parent; this connection is what deletes it. The client pointer
    // serves only as a key by then.
    QObject::connect(client, &QObject::destroyed, &geoKeeper(), [client] { delete geoEngines().take(client); });
    engine->realign(nullptr);
}

bool isLayoutManaged(const QWidget *parent)
{
    return parent && geoEngines().contains(clientWidget(const_cast<QWidget *>(parent)));
}

void realign(QWidget *parent)
{
    geoRealign(parent, nullptr);
}

bool isControlVisible(const QWidget *control)
{
    if (qobject_cast<QTabWidget *>(parentControl(control)))
        return isPageVisible(control);
    // isHidden, not isVisible: a control in a window not shown yet still counts and takes its
    // space. Pages are asked differently, since a tab widget hides those that aren't current.
    return !control->isHidden();
}

void setControlVisible(QWidget *control, bool visible)
{
    if (qobject_cast<QTabWidget *>(parentControl(control))) {
        setPageVisible(control, visible);
        return;
    }
    control->setVisible(visible);
    geoRealign(parentControl(control), nullptr);
}

void setParentControl(QWidget *control, QWidget *parent)
{
    // Moving a control into itself or one of its descendants would make a loop of parents.
    if (!parent || containsControl(control, parent))
        throw std::invalid_argument("a control cannot be put inside itself");
    QWidget *before = parentControl(control);
    if (auto *pages = qobject_cast<QTabWidget *>(parent)) {
        const auto *sheet = qobject_cast<const TabSheet *>(control);
        insertPage(pages, control, sheet ? sheet->caption() : control->objectName());
        geoRealign(before, nullptr);
        return;
    }
    // Bounds and visibility are read before setParent, which hides the widget and moves it to the
    // new parent's origin.
    const QRect b = bounds(control);
    const bool visible = isControlVisible(control);
    QWidget *client = clientWidget(parent);
    control->setParent(client);
    const QPoint offset = geoClientOffset(client);
    control->setGeometry(b.translated(-offset));
    control->setVisible(visible);
    if (auto it = geoStates().find(control); it != geoStates().end()) {
        // The reference was measured against the old parent's size.
        it->hasRef = false;
        if (it->align != Align::None || it->anchors != (Anchors(akLeft) | akTop))
            manageLayout(parent);
    }
    // The old parent closes the gap first, then the new one makes room.
    geoRealign(before, nullptr);
    geoRealign(parent, control);
}

}
