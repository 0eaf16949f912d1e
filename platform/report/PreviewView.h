#pragma once
#include "platform/report/PageSource.h"
#include "platform/report/Prepared.h"

#include <QScrollArea>

class QKeyEvent;

namespace report {

class PreviewCanvas;

// The prepared pages on screen, one under the other (or two side by side), at a zoom;
// the current page is the one navigation moves to and the one at the top of the view.
class PreviewView : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, TwoPages, Percent };

    explicit PreviewView(QWidget *parent = nullptr);
    ~PreviewView() override;

    // The view keeps the pages it is given, shared with whoever gave them.
    void setReport(SharedPreparedReport report);
    void setReport(PreparedReport report);
    // Pages read as they come into view (a spool of a long report): the view holds those it
    // draws while it draws them, and the source no more than the few it keeps.
    void setPages(std::shared_ptr<const PageSource> pages);
    // The report held in memory; empty when the pages come from a source that holds none.
    const PreparedReport &report() const { return *report_; }
    const SharedPreparedReport &sharedReport() const { return report_; }
    const PageSource &pages() const { return *pages_; }
    const std::shared_ptr<const PageSource> &sharedPages() const { return pages_; }
    int pageCount() const { return pages_->pageCount(); }

    void setZoomMode(ZoomMode mode);
    void setZoomPercent(int percent); // and the mode Percent
    // The zoom choices the preview windows list: "Padrão" (page width), "Toda a página",
    // "Duas páginas", then percents. A text that is none of them changes nothing.
    static QStringList zoomItems();
    void setZoomItem(const QString &item);
    ZoomMode zoomMode() const { return mode_; }
    int zoomPercent() const;          // the zoom in effect, also for the fitting modes
    double scale() const;             // screen pixels per unit
    int columns() const { return mode_ == ZoomMode::TwoPages ? 2 : 1; }

    int currentPage() const { return current_; } // from 0
    void setCurrentPage(int page);
    void firstPage() { setCurrentPage(0); }
    void previousPage() { setCurrentPage(current_ - 1); }
    void nextPage() { setCurrentPage(current_ + 1); }
    void lastPage() { setCurrentPage(pageCount() - 1); }

    // Looks for the text, without regard to case, in the text
    // items, from the start or after the last one found; the item found is highlighted and
    // its page becomes the current one. False when there is no further occurrence.
    bool find(const QString &text);
    bool findNext();
    QString findText() const { return findText_; }
    int foundPage() const { return foundPage_; }
    int foundItem() const { return foundItem_; }

    // Paging keys: Page Up/Down, Home/End (with Ctrl), + and - for the zoom.
    bool handleKey(QKeyEvent *event);

    QRect pageRect(int page) const; // in the canvas, pixels

signals:
    void currentPageChanged(int page);
    void zoomChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class PreviewCanvas;
    void relayout();
    void followScroll();
    bool search(int startPage, int startItem);
    // The grid's cell and row, pixels: every page has the room of the largest.
    double cellWidth() const;
    double rowHeight() const;
    int rowTop(int row) const;

    SharedPreparedReport report_ = std::make_shared<const PreparedReport>();
    std::shared_ptr<const PageSource> pages_ = std::make_shared<HeldPages>(report_);
    PreviewCanvas *canvas_;
    ZoomMode mode_ = ZoomMode::Percent;
    int percent_ = 100;
    int current_ = 0;
    bool scrolling_ = false;
    QString findText_;
    int foundPage_ = -1, foundItem_ = -1;
};

}
