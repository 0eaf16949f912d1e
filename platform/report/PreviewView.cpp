/*
 * Lays prepared pages out in a grid of equal cells, paints those in view and moves among them by
 * page, scroll bar or search. Positions are worked out as 64-bit layout pixels, and canvasOrigin()
 * turns them into canvas pixels; the two differ only while the layout is squeezed. Setting pages
 * or a zoom runs relayout(), which sizes the canvas from scale(). setCurrentPage() goes from page
 * to scroll position, followScroll() from scroll position to page.
 */
#include "platform/report/PreviewView.h"

#include "platform/report/PagePainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace report {

namespace {
constexpr int kGap = 10; // pixels around and between pages
}

// The widget inside the scroll area. It holds no page or position, but reads them from the view at
// each paint.
class PreviewCanvas : public QWidget {
public:
    explicit PreviewCanvas(PreviewView *view) : QWidget(view), view_(view) { setObjectName(QStringLiteral("canvas")); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        const double scale = view_->scale();
        const int count = view_->pageCount();
        if (count == 0)
            return;
        // Only the rows the event covers: a long report's other pages are not read.
        const double step = view_->rowHeight() + kGap;
        const int columns = view_->columns();
        const qint64 origin = view_->canvasOrigin();
        // Adding the origin turns canvas y into layout y. The extra row at each end allows for
        // rounding, and pages that miss the event are skipped below.
        const int firstRow = std::max(0, int((event->rect().top() + origin - kGap) / step) - 1);
        const int lastRow = int((event->rect().bottom() + origin) / step) + 1;
        for (int i = firstRow * columns; i < count && i < (lastRow + 1) * columns; ++i) {
            const QRect r = view_->pageRect(i);
            if (!r.intersects(event->rect()))
                continue;
            const std::shared_ptr<const PreparedPage> page = view_->pages_->page(i);
            painter.fillRect(r.translated(3, 3), QColor(64, 64, 64));
            painter.fillRect(r, Qt::white);
            painter.save();
            painter.setClipRect(r);
            painter.translate(r.topLeft());
            PaintOptions options;
            options.raiseErrors = false;
            paintPage(painter, *page, scale, options);
            if (i == view_->foundPage_ && view_->foundItem_ >= 0 && view_->foundItem_ < int(page->items.size())) {
                const QRectF hit = page->items[size_t(view_->foundItem_)].rect;
                painter.scale(scale, scale);
                painter.fillRect(hit, QColor(255, 200, 0, 110));
            }
            painter.restore();
        }
    }

private:
    PreviewView *view_;
};

PreviewView::PreviewView(QWidget *parent) : QScrollArea(parent), canvas_(new PreviewCanvas(this))
{
    setObjectName(QStringLiteral("Preview"));
    setWidget(canvas_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followScroll(); });
}

PreviewView::~PreviewView() = default;

void PreviewView::setReport(PreparedReport report)
{
    setReport(std::make_shared<const PreparedReport>(std::move(report)));
}

void PreviewView::setReport(SharedPreparedReport report)
{
    report_ = report ? std::move(report) : std::make_shared<const PreparedReport>();
    setPages(std::make_shared<HeldPages>(report_));
}

// pages_ is never left null, since pageCount() and the layout use it unchecked. The signal goes
// out even if the page was already 0, because the page count may have changed.
void PreviewView::setPages(std::shared_ptr<const PageSource> pages)
{
    pages_ = std::move(pages);
    if (!pages_)
        pages_ = std::make_shared<HeldPages>(nullptr);
    if (auto *held = dynamic_cast<const HeldPages *>(pages_.get()))
        report_ = held->wholeReport();
    else
        report_ = std::make_shared<const PreparedReport>();
    current_ = 0;
    top_ = 0;
    foundPage_ = foundItem_ = -1;
    relayout();
    emit currentPageChanged(current_);
}

void PreviewView::setZoomMode(ZoomMode mode)
{
    mode_ = mode;
    relayout();
    setCurrentPage(current_);
    emit zoomChanged();
}

void PreviewView::setZoomPercent(int percent)
{
    // At 10%, the minus key asks for -15 and gets 5.
    percent_ = std::clamp(percent, 5, 800);
    setZoomMode(ZoomMode::Percent);
}

// setZoomItem() compares with the first three texts exactly, so a change here must be made there
// too.
QStringList PreviewView::zoomItems()
{
    return {QStringLiteral("Padrão"), QStringLiteral("Toda a página"), QStringLiteral("Duas páginas"),
            QStringLiteral("200%"),   QStringLiteral("150%"),          QStringLiteral("100%"),
            QStringLiteral("75%"),    QStringLiteral("50%"),           QStringLiteral("25%"),
            QStringLiteral("10%")};
}

void PreviewView::setZoomItem(const QString &item)
{
    if (item == u"Padrão")
        setZoomMode(ZoomMode::PageWidth);
    else if (item == u"Toda a página")
        setZoomMode(ZoomMode::WholePage);
    else if (item == u"Duas páginas")
        setZoomMode(ZoomMode::TwoPages);
    else if (item.endsWith(u'%'))
        setZoomPercent(QStringView(item).chopped(1).toInt());
}

// The fitting modes divide the room left after the gaps by the largest page: two columns of pages
// 400 units wide in an area of 830 give (830 - 30) / 800 = 1 pixel per unit.
double PreviewView::scale() const
{
    const double atFull = logicalDpiX() / kUnitsPerInch;
    if (mode_ == ZoomMode::Percent || pageCount() == 0)
        return atFull * percent_ / 100.0;
    const double width = pages_->largestPageSize().width(), height = pages_->largestPageSize().height();
    // The scroll bar's width is taken off even while it is hidden. Otherwise its appearing would
    // shrink the pages, which could hide it again.
    const QSize area = maximumViewportSize() - QSize(verticalScrollBar()->sizeHint().width(), 0);
    const double fitWidth = (area.width() - kGap * (columns() + 1)) / (width * columns());
    const double fitHeight = (area.height() - 2 * kGap) / height;
    const double s = mode_ == ZoomMode::PageWidth ? fitWidth : std::min(fitWidth, fitHeight);
    return std::max(s, atFull * 0.05);
}

int PreviewView::zoomPercent() const
{
    return qRound(scale() * kUnitsPerInch / logicalDpiX() * 100);
}

double PreviewView::cellWidth() const
{
    return pages_->largestPageSize().width() * scale();
}

double PreviewView::rowHeight() const
{
    return pages_->largestPageSize().height() * scale();
}

// Rounded once from the whole product, so errors don't add up: with a row height of 100.4, row 10
// starts at 10 + 1104 = 1114; steps rounded to 110 would give 1110.
qint64 PreviewView::rowTop(int row) const
{
    return kGap + qRound64(row * (rowHeight() + kGap));
}

qint64 PreviewView::layoutHeight() const
{
    const int count = pageCount();
    if (count == 0)
        return 0;
    // Rounds up: 5 pages in 2 columns make (5 + 1) / 2 = 3 rows.
    const int rows = (count + columns() - 1) / columns();
    return rowTop(rows - 1) + qRound(rowHeight()) + kGap;
}

bool PreviewView::squeezed() const
{
    return layoutHeight() > kTallestCanvas;
}

qint64 PreviewView::layoutTop() const
{
    return squeezed() ? top_ : verticalScrollBar()->value();
}

// The view's top lies at the bar's value in the canvas and must show top_. With top_ 12,000,000
// and the bar at 8,000,000 the origin is 4,000,000, so layout y 12,000,500 is drawn at canvas y
// 8,000,500.
qint64 PreviewView::canvasOrigin() const
{
    return squeezed() ? top_ - verticalScrollBar()->value() : 0;
}

// Proportional: with 20,000,000 pixels of room and a bar maximum of 8,000,000, top 5,000,000 gives
// 2,000,000. topAtBarValue() is the inverse, apart from rounding. Both return 0 rather than divide
// by zero.
int PreviewView::barValueAt(qint64 top) const
{
    const qint64 room = layoutHeight() - viewport()->height();
    const int bar = verticalScrollBar()->maximum();
    return room > 0 ? int(qRound64(double(top) * bar / double(room))) : 0;
}

qint64 PreviewView::topAtBarValue(int value) const
{
    const qint64 room = layoutHeight() - viewport()->height();
    const int bar = verticalScrollBar()->maximum();
    return bar > 0 ? qRound64(double(value) * double(room) / bar) : 0;
}

// A page narrower than the largest is centred in its cell: cell 400, page 300, column 1 gives x =
// 10 + 410 + 50 = 470. The origin is subtracted in 64 bits, before the result is narrowed to int.
QRect PreviewView::pageRect(int page) const
{
    const double s = scale(), cell = cellWidth();
    const int col = page % columns(), row = page / columns();
    const QSizeF size = pages_->pageSize(page) * s;
    const int x = kGap + qRound(col * (cell + kGap) + (cell - size.width()) / 2);
    return QRect(x, int(rowTop(row) - canvasOrigin()), qRound(size.width()), qRound(size.height()));
}

void PreviewView::relayout()
{
    int width = 0;
    if (const int count = pageCount()) {
        const int cols = std::min(columns(), count);
        width = kGap + qRound((cols - 1) * (cellWidth() + kGap) + cellWidth()) + kGap;
    }
    const qint64 height = layoutHeight();
    canvas_->resize(std::max(width, 1), int(std::clamp<qint64>(height, 1, kTallestCanvas)));
    if (squeezed())
        scrollTo(top_);
    canvas_->update();
}

// The layout's top at the view's top, as far as the layout goes; a squeezed canvas has the
// bar follow it, and draws again what is in view.
void PreviewView::scrollTo(qint64 top)
{
    QScrollBar *bar = verticalScrollBar();
    // Setting the bar emits valueChanged, which calls followScroll(). The flag makes that return
    // at once, so it can't replace the page setCurrentPage() chose.
    scrolling_ = true;
    if (squeezed()) {
        top_ = std::clamp<qint64>(top, 0, std::max<qint64>(layoutHeight() - viewport()->height(), 0));
        bar->setValue(barValueAt(top_));
        canvas_->update();
    } else {
        bar->setValue(int(std::min<qint64>(top, bar->maximum())));
    }
    lastValue_ = bar->value();
    scrolling_ = false;
}

void PreviewView::setCurrentPage(int page)
{
    if (pageCount() == 0)
        return;
    // previousPage() on page 0 asks for -1 and stays at 0. The empty case has returned by now, as
    // clamp needs a valid range.
    page = std::clamp(page, 0, pageCount() - 1);
    const bool changed = page != current_;
    current_ = page;
    scrollTo(rowTop(page / columns()) - kGap);
    canvas_->update();
    if (changed)
        emit currentPageChanged(current_);
}

void PreviewView::followScroll()
{
    if (scrolling_ || pageCount() == 0)
        return;
    if (squeezed()) {
        // A step, a page or a found text moves the layout by as many pixels as the bar moved;
        // a drag of the bar, or a move past a page, goes where the bar stands in the whole.
        QScrollBar *bar = verticalScrollBar();
        // If the layout scrolls ten times as far as the bar, a step of 20 adds 20 to top_, and
        // scrollTo() then sets the bar only about 2 past its old value.
        const int value = bar->value(), delta = value - lastValue_;
        if (value <= bar->minimum())
            scrollTo(0);
        else if (value >= bar->maximum())
            scrollTo(layoutHeight());
        else if (!bar->isSliderDown() && std::abs(delta) <= bar->pageStep())
            scrollTo(top_ + delta);
        else {
            top_ = topAtBarValue(value);
            lastValue_ = value;
            canvas_->update();
        }
    }
    // The row is judged a third of the way down the view, so a page becomes current before its top
    // reaches the view's top.
    const qint64 top = layoutTop() + viewport()->height() / 3;
    // The last row whose top has passed; its last page, as the pages were walked before.
    const int rows = (pageCount() + columns() - 1) / columns();
    // The division is an estimate, since rowTop() rounds; the two loops settle the exact row.
    int row = int(std::clamp<qint64>(qint64(top / (rowHeight() + kGap)), 0, rows - 1));
    while (row + 1 < rows && rowTop(row + 1) - kGap <= top)
        ++row;
    while (row > 0 && rowTop(row) - kGap > top)
        --row;
    const int page = std::min(row * columns() + columns() - 1, pageCount() - 1);
    if (page != current_) {
        current_ = page;
        emit currentPageChanged(current_);
    }
}

// startItem applies to the first page only. The search does not wrap, and a failed one leaves
// foundPage_ and foundItem_ as they were.
bool PreviewView::search(int startPage, int startItem)
{
    for (int p = startPage; p < pageCount(); ++p) {
        const std::shared_ptr<const PreparedPage> page = pages_->page(p);
        const auto &items = page->items;
        for (int i = p == startPage ? startItem : 0; i < int(items.size()); ++i) {
            if (items[size_t(i)].kind == PreparedItem::Kind::Text
                && items[size_t(i)].text().contains(findText_, Qt::CaseInsensitive)) {
                foundPage_ = p;
                foundItem_ = i;
                setCurrentPage(p);
                // pageRect() is asked after setCurrentPage(), which may have moved the canvas
                // origin. ensureVisible() can scroll and so change current_, but findNext() goes
                // on from foundPage_.
                ensureVisible(0, pageRect(p).top() + qRound(items[size_t(i)].rect.top() * scale()), 0, 40);
                canvas_->update();
                return true;
            }
        }
    }
    return false;
}

bool PreviewView::find(const QString &text)
{
    findText_ = text;
    foundPage_ = foundItem_ = -1;
    canvas_->update();
    return !text.isEmpty() && search(0, 0);
}

bool PreviewView::findNext()
{
    if (findText_.isEmpty())
        return false;
    // With no match to go on from, the search starts at the current page. Otherwise it starts one
    // item later, so a text occurring twice in one item is found once.
    return foundPage_ < 0 ? search(current_, 0) : search(foundPage_, foundItem_ + 1);
}

// True means the key was used. Plus and minus start from the zoom in effect: a fitted page at 63%
// goes to 88% in Percent mode.
bool PreviewView::handleKey(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown: nextPage(); return true;
    case Qt::Key_PageUp: previousPage(); return true;
    case Qt::Key_Home: if (ctrl) { firstPage(); return true; } return false;
    case Qt::Key_End: if (ctrl) { lastPage(); return true; } return false;
    case Qt::Key_Plus: setZoomPercent(zoomPercent() + 25); return true;
    case Qt::Key_Minus: setZoomPercent(zoomPercent() - 25); return true;
    case Qt::Key_F3: findNext(); return true;
    default: return false;
    }
}

void PreviewView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // In Percent mode the scale does not depend on the view's size.
    if (mode_ != ZoomMode::Percent) {
        relayout();
        emit zoomChanged();
    }
}

void PreviewView::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QScrollArea::keyPressEvent(event);
}

}
