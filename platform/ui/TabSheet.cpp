/*
 * Reads and writes a page's caption, tab visibility and index through the QTabWidget that holds
 * it, falling back to the sheet's own fields, or to -1 for the index, when there is none.
 * insertPage carries a page and its visibility from one page control to another. The free
 * functions also accept pages that are plain widgets.
 */
#include "platform/ui/TabSheet.h"

#include "platform/ui/Geometry.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace ui {

TabSheet::TabSheet(QWidget *parent) : QWidget(parent) {}

QTabWidget *TabSheet::pageControl() const
{
    return qobject_cast<QTabWidget *>(parentControl(this));
}

QString TabSheet::caption() const
{
    const QTabWidget *pages = pageControl();
    return pages ? pages->tabText(pages->indexOf(this)) : caption_;
}

void TabSheet::setCaption(const QString &caption)
{
    caption_ = caption;
    if (QTabWidget *pages = pageControl())
        pages->setTabText(pages->indexOf(this), caption);
}

bool TabSheet::tabVisible() const
{
    const QTabWidget *pages = pageControl();
    return pages ? pages->isTabVisible(pages->indexOf(this)) : tabVisible_;
}

void TabSheet::setTabVisible(bool visible)
{
    tabVisible_ = visible;
    if (QTabWidget *pages = pageControl())
        pages->setTabVisible(pages->indexOf(this), visible);
}

int TabSheet::pageIndex() const
{
    const QTabWidget *pages = pageControl();
    return pages ? pages->indexOf(this) : -1;
}

void TabSheet::setPageIndex(int index)
{
    QTabWidget *pages = pageControl();
    if (!pages)
        return;
    const int from = pages->indexOf(this);
    // Out-of-range targets go to the nearest end: with 3 pages, 7 becomes 2 and -4 becomes 0.
    const int to = std::clamp(index, 0, pages->count() - 1);
    // QTabWidget follows its tab bar and moves the page along with the tab, so text and visibility
    // need no restoring.
    if (from != to)
        pages->tabBar()->moveTab(from, to);
}

int insertPage(QTabWidget *pageControl, QWidget *page, const QString &caption, int index)
{
    // Read before removeTab, because the tab's visibility is lost with the tab. A plain widget
    // from outside a page control starts out visible.
    bool visible = true;
    if (auto *sheet = qobject_cast<TabSheet *>(page))
        visible = sheet->tabVisible();
    else if (qobject_cast<QTabWidget *>(parentControl(page)))
        visible = isPageVisible(page);
    if (QTabWidget *old = qobject_cast<QTabWidget *>(parentControl(page)))
        old->removeTab(old->indexOf(page));
    // Checked after the removal: if the page came from this same page control, count() is already
    // one lower.
    if (index < 0 || index > pageControl->count())
        index = pageControl->count();
    // Holds back currentChanged during the insertion; the removal above still signals.
    const QSignalBlocker quiet(pageControl);
    const int current = pageControl->currentIndex();
    const int at = pageControl->insertTab(index, page, caption);
    pageControl->setTabVisible(at, visible);
    // A page inserted before the current one does not take its place on the screen.
    if (current >= 0 && at <= current)
        pageControl->setCurrentIndex(current + 1);
    return at;
}

int pageIndexOfVisibleTab(const QTabWidget *pageControl, int position)
{
    if (position < 1)
        return -1;
    int count = 0;
    // Hidden tabs are passed over uncounted: with tabs shown, hidden, shown, position 2 gives
    // index 2.
    for (int i = 0; i < pageControl->count(); ++i)
        if (pageControl->isTabVisible(i) && ++count == position)
            return i;
    return -1;
}

void setPageVisible(QWidget *page, bool visible)
{
    if (auto *sheet = qobject_cast<TabSheet *>(page)) {
        sheet->setTabVisible(visible);
        return;
    }
    if (auto *pages = qobject_cast<QTabWidget *>(parentControl(page)))
        pages->setTabVisible(pages->indexOf(page), visible);
}

bool isPageVisible(const QWidget *page)
{
    if (auto *sheet = qobject_cast<const TabSheet *>(page))
        return sheet->tabVisible();
    if (auto *pages = qobject_cast<QTabWidget *>(parentControl(page)))
        return pages->isTabVisible(pages->indexOf(page));
    // Asks for the widget's own state; a parent that is off the screen does not by itself make the
    // page count as hidden.
    return !page->isHidden();
}

}
