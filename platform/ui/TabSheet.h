#pragma once
#include <QString>
#include <QWidget>

class QTabWidget;

namespace ui {

// A page of a page control (QTabWidget). Hiding its tab keeps the page in its place, so the
// page index counts hidden pages and the order of the visible tabs stays.
class TabSheet : public QWidget {
    Q_OBJECT
public:
    explicit TabSheet(QWidget *parent = nullptr);

    QTabWidget *pageControl() const;
    QString caption() const;
    void setCaption(const QString &caption);
    bool tabVisible() const;
    void setTabVisible(bool visible);
    // Index among all pages; -1 outside a page control.
    int pageIndex() const;
    void setPageIndex(int index);

private:
    QString caption_;
    bool tabVisible_ = true;
};

// Inserts `page` at `index` (out of range: last) and returns where it went; a page that was
// in another page control leaves it.
int insertPage(QTabWidget *pageControl, QWidget *page, const QString &caption, int index = -1);
// The page index at which the count of visible tabs reaches `position` (counted from 1);
// -1 when there are fewer visible tabs, or position is below 1.
int pageIndexOfVisibleTab(const QTabWidget *pageControl, int position);
// Shows or hides a page's tab.
void setPageVisible(QWidget *page, bool visible);
bool isPageVisible(const QWidget *page);

}
