#include "platform/report/PreviewView.h"

#include "platform/report/PagePainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace report {

namespace {
constexpr int kGap = 10; // pixels around and between pages
}

class PreviewCanvas : public QWidget {
public:
    explicit PreviewCanvas(PreviewView *view) : QWidget(view), view_(view) { setObjectName(QStringLiteral("canvas")); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        const double scale = view_->scale();
        for (int i = 0; i < view_->pageCount(); ++i) {
            const QRect r = view_->pageRect(i);
            if (!r.intersects(event->rect()))
                continue;
            painter.fillRect(r.translated(3, 3), QColor(64, 64, 64));
            painter.fillRect(r, Qt::white);
            painter.save();
            painter.setClipRect(r);
            painter.translate(r.topLeft());
            PaintOptions options;
            options.raiseErrors = false;
            paintPage(painter, view_->report_->pages[size_t(i)], scale, options);
            if (i == view_->foundPage_ && view_->foundItem_ >= 0) {
                const QRectF hit = view_->report_->pages[size_t(i)].items[size_t(view_->foundItem_)].rect;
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
    current_ = 0;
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
    percent_ = std::clamp(percent, 5, 800);
    setZoomMode(ZoomMode::Percent);
}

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

double PreviewView::scale() const
{
    const double atFull = logicalDpiX() / kUnitsPerInch;
    if (mode_ == ZoomMode::Percent || report_->pages.empty())
        return atFull * percent_ / 100.0;
    double width = 0, height = 0;
    for (const PreparedPage &page : report_->pages) {
        width = std::max(width, page.size.width());
        height = std::max(height, page.size.height());
    }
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

QRect PreviewView::pageRect(int page) const
{
    const double s = scale();
    double cellWidth = 0, rowHeight = 0;
    for (const PreparedPage &p : report_->pages) {
        cellWidth = std::max(cellWidth, p.size.width() * s);
        rowHeight = std::max(rowHeight, p.size.height() * s);
    }
    const int col = page % columns(), row = page / columns();
    const QSizeF size = report_->pages[size_t(page)].size * s;
    const int x = kGap + qRound(col * (cellWidth + kGap) + (cellWidth - size.width()) / 2);
    const int y = kGap + qRound(row * (rowHeight + kGap));
    return QRect(x, y, qRound(size.width()), qRound(size.height()));
}

void PreviewView::relayout()
{
    int width = 0, height = 0;
    for (int i = 0; i < pageCount(); ++i) {
        const QRect r = pageRect(i);
        width = std::max(width, r.right() + kGap);
        height = std::max(height, r.bottom() + kGap);
    }
    canvas_->resize(std::max(width, 1), std::max(height, 1));
    canvas_->update();
}

void PreviewView::setCurrentPage(int page)
{
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 0, pageCount() - 1);
    const bool changed = page != current_;
    current_ = page;
    scrolling_ = true;
    verticalScrollBar()->setValue(pageRect(page).top() - kGap);
    scrolling_ = false;
    canvas_->update();
    if (changed)
        emit currentPageChanged(current_);
}

void PreviewView::followScroll()
{
    if (scrolling_ || pageCount() == 0)
        return;
    const int top = verticalScrollBar()->value() + viewport()->height() / 3;
    int page = 0;
    for (int i = 0; i < pageCount(); ++i)
        if (pageRect(i).top() - kGap <= top)
            page = i;
    if (page != current_) {
        current_ = page;
        emit currentPageChanged(current_);
    }
}

bool PreviewView::search(int startPage, int startItem)
{
    for (int p = startPage; p < pageCount(); ++p) {
        const auto &items = report_->pages[size_t(p)].items;
        for (int i = p == startPage ? startItem : 0; i < int(items.size()); ++i) {
            if (items[size_t(i)].kind == PreparedItem::Kind::Text
                && items[size_t(i)].text().contains(findText_, Qt::CaseInsensitive)) {
                foundPage_ = p;
                foundItem_ = i;
                setCurrentPage(p);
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
    return foundPage_ < 0 ? search(current_, 0) : search(foundPage_, foundItem_ + 1);
}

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
