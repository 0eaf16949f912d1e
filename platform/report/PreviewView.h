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

    // The pages' layout is taller than a widget may be past this height (a long report, or a
    // large zoom): the canvas then stays this high, the scroll bar stands for the whole layout
    // and the canvas draws the part of it in view (stepping and paging still move by pixels).
    static constexpr int kTallestCanvas = 1 << 23;
    // The layout's height, pixels, and where the view's top is in it.
    qint64 layoutHeight() const;
    qint64 layoutTop() const;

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
    qint64 rowTop(int row) const; // in the layout
    // A layout taller than the canvas, and the layout's y at the canvas's 0.
    bool squeezed() const;
    qint64 canvasOrigin() const;
    // The bar's value for a top of the layout, and the top for a value, when squeezed.
    int barValueAt(qint64 top) const;
    qint64 topAtBarValue(int value) const;
    void scrollTo(qint64 top);

    SharedPreparedReport report_ = std::make_shared<const PreparedReport>();
    std::shared_ptr<const PageSource> pages_ = std::make_shared<HeldPages>(report_);
    PreviewCanvas *canvas_;
    ZoomMode mode_ = ZoomMode::Percent;
    int percent_ = 100;
    int current_ = 0;
    bool scrolling_ = false;
    qint64 top_ = 0;    // the layout's y at the view's top, when squeezed
    int lastValue_ = 0; // the bar's value top_ last followed
    QString findText_;
    int foundPage_ = -1, foundItem_ = -1;
};

}
