// Printing to a PDF printer, with and without the print dialog, and the preview window
// driven through its controls.
#include "OutputFixture.h"

#include "platform/report/Export.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PageSpool.h"
#include "platform/report/Printing.h"
#include "platform/report/PreviewView.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace report;

namespace {

int pdfPages(const QString &path)
{
    const QByteArray pdf = outputs::readAll(path);
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "));
}

// Five pages, "Total" printed on the third and the fifth.
PreparedReport fivePages()
{
    PreparedReport r;
    r.title = QStringLiteral("Vendas");
    for (int i = 1; i <= 5; ++i) {
        PreparedPage p = outputs::a4();
        p.items.push_back(outputs::text("pagina", QRectF(36, 36, 200, 18), QStringLiteral("Página %1").arg(i)));
        if (i == 3 || i == 5)
            p.items.push_back(outputs::text("rotulo", QRectF(36, 500, 200, 18), QStringLiteral("Total geral")));
        r.pages.push_back(p);
    }
    return r;
}

struct PdfPrinter {
    explicit PdfPrinter(const QString &path) : printer(QPrinter::HighResolution)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    }
    QPrinter printer;
};

template <class T>
T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

}

TEST(Printing, PrintsTheRangeAndCopiesAsked)
{
    testsupport::PastaTemporaria tmp;
    const struct {
        int from, to, copies, pages;
    } cases[] = {{0, 0, 1, 5}, {2, 3, 1, 2}, {4, 0, 2, 4}, {5, 9, 1, 1}};
    for (const auto &c : cases) {
        const QString path = tmp.caminho(QStringLiteral("p%1-%2-%3.pdf").arg(c.from).arg(c.to).arg(c.copies));
        PdfPrinter pdf(path);
        PrintOptions options;
        options.fromPage = c.from;
        options.toPage = c.to;
        options.copies = c.copies;
        EXPECT_TRUE(printReport(fivePages(), pdf.printer, options));
        EXPECT_EQ(pdfPages(path), c.pages) << c.from << "-" << c.to << " x" << c.copies;
    }
}

TEST(Printing, TheDialogRunsThroughTheModalRunnerAndCanCancel)
{
    testsupport::PastaTemporaria tmp;
    const QString path = tmp.caminho(QStringLiteral("d.pdf"));
    PrintOptions options;
    options.showDialog = true;
    {
        int shown = 0;
        ui::ScopedModalRunner runner([&](QWidget *w) {
            shown += qobject_cast<QPrintDialog *>(w) != nullptr;
            return int(QDialog::Rejected);
        });
        PdfPrinter pdf(path);
        EXPECT_FALSE(printReport(fivePages(), pdf.printer, options));
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    {
        // The operator picks pages 2 to 4 in the dialog.
        ui::ScopedModalRunner runner([](QWidget *w) {
            auto *dialog = qobject_cast<QPrintDialog *>(w);
            dialog->printer()->setPrintRange(QPrinter::PageRange);
            dialog->printer()->setFromTo(2, 4);
            return int(QDialog::Accepted);
        });
        PdfPrinter pdf(path);
        EXPECT_TRUE(printReport(fivePages(), pdf.printer, options));
        EXPECT_EQ(pdfPages(path), 3);
    }
}

TEST(PreviewWindow, NavigatesByItsButtonsAndThePageNumber)
{
    PreviewWindow w;
    w.resize(800, 600);
    w.setReport(fivePages());
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Visualização de \"Vendas\""));
    PreviewView *view = child<PreviewView>(w, "Preview");
    EXPECT_EQ(child<QLabel>(w, "pageCount")->text(), QStringLiteral("de 5"));
    EXPECT_FALSE(child<QToolButton>(w, "previousPage")->isEnabled());

    child<QToolButton>(w, "nextPage")->click();
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(child<QSpinBox>(w, "pageNumber")->value(), 2);
    child<QToolButton>(w, "lastPage")->click();
    EXPECT_EQ(view->currentPage(), 4);
    EXPECT_FALSE(child<QToolButton>(w, "nextPage")->isEnabled());
    child<QSpinBox>(w, "pageNumber")->setValue(3);
    EXPECT_EQ(view->currentPage(), 2);
    // The view scrolled so that the current page is at its top.
    EXPECT_EQ(view->verticalScrollBar()->value(), view->pageRect(2).top() - 10);
    child<QToolButton>(w, "previousPage")->click();
    child<QToolButton>(w, "firstPage")->click();
    EXPECT_EQ(view->currentPage(), 0);
}

TEST(PreviewWindow, ZoomsByTheListOfPresets)
{
    PreviewWindow w;
    w.resize(800, 600);
    w.setReport(fivePages());
    w.show();
    PreviewView *view = w.view();
    QComboBox *zoom = child<QComboBox>(w, "zoom");
    EXPECT_EQ(zoom->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(view->zoomPercent(), 100);
    const int full = view->pageRect(0).width();
    EXPECT_NEAR(full, 210 / 25.4 * view->logicalDpiX(), 2); // real size

    zoom->setCurrentText(QStringLiteral("50%"));
    EXPECT_NEAR(view->pageRect(0).width(), full / 2, 1);
    zoom->setCurrentText(QStringLiteral("Toda a página"));
    EXPECT_LE(view->pageRect(0).height(), view->viewport()->height());
    EXPECT_GT(view->pageRect(0).height(), view->viewport()->height() * 0.8);
    zoom->setCurrentText(QStringLiteral("Padrão"));
    EXPECT_LE(view->pageRect(0).right(), view->viewport()->width());
    EXPECT_GT(view->pageRect(0).width(), view->viewport()->width() * 0.8);
    zoom->setCurrentText(QStringLiteral("Duas páginas"));
    EXPECT_EQ(view->pageRect(1).top(), view->pageRect(0).top());
    EXPECT_GT(view->pageRect(1).left(), view->pageRect(0).right());
    zoom->setCurrentText(QStringLiteral("100%"));
    EXPECT_EQ(view->zoomPercent(), 100);
    EXPECT_EQ(view->columns(), 1);
    EXPECT_EQ(view->pageRect(0).width(), full);
}

TEST(PreviewWindow, FindsTextHighlightsItAndMovesToItsPage)
{
    ui::RecordingPresenter presenter;
    PreviewWindow w;
    w.resize(800, 600);
    w.setReport(fivePages());
    w.show();
    const auto old = PreviewWindow::setFindAsker([](QWidget *, const QString &) { return QStringLiteral("total"); });
    child<QToolButton>(w, "find")->click();
    EXPECT_EQ(w.view()->currentPage(), 2);
    EXPECT_EQ(w.view()->foundPage(), 2);
    EXPECT_EQ(w.view()->foundItem(), 1);
    child<QToolButton>(w, "findNext")->click();
    EXPECT_EQ(w.view()->currentPage(), 4);
    EXPECT_TRUE(presenter.shown.empty());
    child<QToolButton>(w, "findNext")->click(); // no further one
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message.text, QStringLiteral("O texto \"total\" não foi encontrado."));
    EXPECT_EQ(w.view()->currentPage(), 4);

    // The highlight is drawn over the found text.
    const QImage shot = w.view()->widget()->grab().toImage();
    const QRect page = w.view()->pageRect(4);
    const double s = w.view()->scale();
    const QPoint inHit = page.topLeft() + QPoint(qRound(38 * s), qRound(509 * s));
    EXPECT_NE(shot.pixelColor(inHit), QColor(Qt::white));
    EXPECT_GT(shot.pixelColor(inHit).red(), 200);
    PreviewWindow::setFindAsker(old);
}

TEST(PreviewWindow, SavesThroughTheFileHookAndPrintsThroughTheDialog)
{
    testsupport::PastaTemporaria tmp;
    ui::RecordingPresenter presenter;
    PreviewWindow w;
    w.setReport(fivePages());
    const QString csv = tmp.caminho(QStringLiteral("vendas.csv"));
    const auto old = PreviewWindow::setSaveAsker([&](QWidget *, const QString &title) {
        EXPECT_EQ(title, QStringLiteral("Vendas"));
        return PreviewWindow::SaveChoice{ExportType::Csv, csv};
    });
    child<QToolButton>(w, "save")->click();
    EXPECT_EQ(w.lastSavedFiles(), QStringList{csv});
    EXPECT_TRUE(outputs::readAll(csv).startsWith("P\xe1gina 1\r\n")); // in Windows-1252
    PreviewWindow::setSaveAsker([](QWidget *, const QString &) { return std::nullopt; });
    EXPECT_FALSE(w.save());
    PreviewWindow::setSaveAsker(old);

    const QString pdf = tmp.caminho(QStringLiteral("impresso.pdf"));
    w.printer().setOutputFormat(QPrinter::PdfFormat);
    w.printer().setOutputFileName(pdf);
    ui::ScopedModalRunner runner([](QWidget *) { return int(QDialog::Accepted); });
    child<QToolButton>(w, "print")->click();
    EXPECT_EQ(pdfPages(pdf), 5);
    EXPECT_TRUE(presenter.shown.empty());
}

namespace {

// A long listing: a title, a page number and forty rows a page, a frame on every fifth row.
PreparedReport longListing(int pages)
{
    PreparedReport r;
    r.title = QStringLiteral("Movimento");
    for (int p = 1; p <= pages; ++p) {
        PreparedPage page = outputs::a4();
        page.items.push_back(outputs::text("titulo", QRectF(36, 20, 400, 16), QStringLiteral("Página %1 de %2").arg(p).arg(pages)));
        for (int row = 0; row < 40; ++row) {
            PreparedItem it = outputs::text("detNome", QRectF(36, 40 + row * 24, 300, 18),
                                            QStringLiteral("Cliente %1").arg((p - 1) * 40 + row + 1));
            if (row % 5 == 0)
                it.frame.sides = Frame::All;
            page.items.push_back(it);
        }
        r.pages.push_back(std::move(page));
    }
    return r;
}

std::shared_ptr<PageSpool> spoolOf(const PreparedReport &report, int kept)
{
    auto spool = std::make_shared<PageSpool>(report.title, kept);
    spool->begin(report.pageCount());
    for (const PreparedPage &page : report.pages)
        spool->page(page);
    return spool;
}

QImage shown(PreviewView &view, int page)
{
    view.setCurrentPage(page);
    return view.viewport()->grab().toImage();
}

}

// The preview of a spool draws, page after page and back again, what the preview of the held
// report draws; it reads only the pages it shows, and however long the report, no more pages
// are alive at once than the spool keeps and the view shows.
TEST(PreviewWindow, ShowsASpoolPageByPageHoldingOnlyWhatItShows)
{
    for (const int count : {30, 600}) {
        SCOPED_TRACE(count);
        const auto held = std::make_shared<const PreparedReport>(longListing(count));
        const auto spool = spoolOf(*held, 3);
        PreviewWindow heldWindow, spooledWindow;
        for (PreviewWindow *w : {&heldWindow, &spooledWindow})
            w->resize(800, 600);
        heldWindow.setReport(held);
        spooledWindow.setPages(spool);
        heldWindow.show();
        spooledWindow.show();
        EXPECT_EQ(spooledWindow.windowTitle(), QStringLiteral("Visualização de \"Movimento\""));
        EXPECT_EQ(child<QLabel>(spooledWindow, "pageCount")->text(), QStringLiteral("de %1").arg(count));
        PreviewView &a = *heldWindow.view(), &b = *spooledWindow.view();
        EXPECT_EQ(b.pageRect(count - 1), a.pageRect(count - 1));
        EXPECT_EQ(b.widget()->size(), a.widget()->size());

        std::vector<std::weak_ptr<const PreparedPage>> seen;
        QImage first;
        for (const int page : {0, count / 2, count - 1, count / 2, 1, 0}) {
            SCOPED_TRACE(page);
            const QImage image = shown(b, page);
            EXPECT_EQ(image, shown(a, page));
            EXPECT_EQ(b.currentPage(), page);
            if (page == 0 && first.isNull())
                first = image;
            else if (page == 0)
                EXPECT_EQ(image, first); // back at the start, the same page again
        }
        for (int i = 0; i < count; ++i) {
            b.setCurrentPage(i);
            b.viewport()->repaint();
            seen.push_back(spool->page(i));
        }
        const auto alive = std::count_if(seen.begin(), seen.end(), [](const auto &w) { return !w.expired(); });
        EXPECT_LE(alive, 3);
        // Scrolling to the end read the pages on the way, not the report at each step.
        EXPECT_LE(spool->pagesDecoded(), 3 * count);
    }
}

// Find, save and print read a spool's pages as they go: the text found on its page, the
// files and the printed pages those of the held report.
TEST(PreviewWindow, FindsSavesAndPrintsFromASpool)
{
    QTemporaryDir dir;
    const PreparedReport held = longListing(12);
    PreviewWindow w;
    w.resize(800, 600);
    w.setPages(spoolOf(held, 2));
    w.show();
    const auto oldFind = PreviewWindow::setFindAsker([](QWidget *, const QString &) { return QStringLiteral("cliente 401"); });
    EXPECT_TRUE(w.findText());
    EXPECT_EQ(w.view()->currentPage(), 10);
    EXPECT_EQ(w.view()->foundPage(), 10);
    PreviewWindow::setFindAsker(oldFind);

    for (const ExportType type : {ExportType::Text, ExportType::Pdf, ExportType::Csv}) {
        SCOPED_TRACE(int(type));
        const QString mine = dir.filePath(QStringLiteral("spool.") + exportTypeInfo(type).defaultExtension);
        const QString theirs = dir.filePath(QStringLiteral("held.") + exportTypeInfo(type).defaultExtension);
        const auto old = PreviewWindow::setSaveAsker([&](QWidget *, const QString &title) {
            EXPECT_EQ(title, QStringLiteral("Movimento"));
            return PreviewWindow::SaveChoice{type, mine};
        });
        ASSERT_TRUE(w.save());
        PreviewWindow::setSaveAsker(old);
        exportReport(held, type, theirs);
        if (type == ExportType::Pdf)
            EXPECT_EQ(pdfPages(mine), 12);
        else
            EXPECT_EQ(outputs::readAll(mine), outputs::readAll(theirs));
    }

    const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
    PdfPrinter pdf(printed);
    PrintOptions options;
    options.fromPage = 3;
    options.toPage = 5;
    PrintPageWriter writer(pdf.printer, held.title, options);
    ASSERT_TRUE(w.view()->pages().replay(writer));
    ASSERT_TRUE(writer.finish());
    EXPECT_EQ(pdfPages(printed), 3);
}

namespace {

// Pages of a few items each, numbered "Página n de m", cheap to make by the thousand.
std::shared_ptr<PageSpool> numberedSpool(int count, PreparedReport *held = nullptr)
{
    auto spool = std::make_shared<PageSpool>(QStringLiteral("Movimento"), 3);
    spool->begin(count);
    for (int p = 1; p <= count; ++p) {
        PreparedPage page = outputs::a4();
        page.items.push_back(outputs::text("titulo", QRectF(36, 20, 400, 16), QStringLiteral("Página %1 de %2").arg(p).arg(count)));
        PreparedItem it = outputs::text("detNome", QRectF(36, 200 + (p % 7) * 100, 300, 18), QStringLiteral("Cliente %1").arg(p));
        it.frame.sides = Frame::All;
        page.items.push_back(it);
        spool->page(page);
        if (held)
            held->pages.push_back(std::move(page));
    }
    return spool;
}

// What the view shows of a page over the page drawn alone at the view's scale: both as the
// part of the page inside the viewport.
void expectShownAsDrawnAlone(PreviewView &view, int index, const PreparedPage &page)
{
    SCOPED_TRACE(index);
    const QImage shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inViewport = view.pageRect(index).translated(view.widget()->pos());
    const QRect visible = inViewport.intersected(view.viewport()->rect());
    ASSERT_FALSE(visible.isEmpty());
    QImage alone(inViewport.size(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        QPainter painter(&alone);
        PaintOptions options;
        options.raiseErrors = false;
        paintPage(painter, page, view.scale(), options);
    }
    EXPECT_EQ(shot.copy(visible), alone.copy(visible.translated(-inViewport.topLeft())));
}

}

// Pages that stand taller than a widget may be (4,000 pages at 200%): the canvas stays within
// a widget's height while the bar stands for every page, the last page is reached and shown,
// paging steps a page at a time anywhere in the report, a drag of the bar lands where it
// stands in the whole, and every page shown is the page drawn alone.
TEST(PreviewWindow, ShowsEveryPageOfAReportTallerThanAWidget)
{
    const int count = 4000;
    PreparedReport held;
    const auto spool = numberedSpool(count, &held);
    PreviewWindow w;
    w.resize(800, 600);
    w.setPages(spool);
    w.show();
    PreviewView &view = *w.view();
    QScrollBar &bar = *view.verticalScrollBar();
    EXPECT_LE(view.layoutHeight(), PreviewView::kTallestCanvas); // at 100%: one canvas, as tall as the pages
    EXPECT_EQ(view.widget()->height(), view.layoutHeight());
    w.selectZoom(QStringLiteral("200%"));
    ASSERT_GT(view.layoutHeight(), PreviewView::kTallestCanvas);
    EXPECT_EQ(view.widget()->height(), PreviewView::kTallestCanvas);
    EXPECT_EQ(child<QLabel>(w, "pageCount")->text(), QStringLiteral("de 4000"));

    child<QToolButton>(w, "lastPage")->click();
    EXPECT_EQ(view.currentPage(), count - 1);
    EXPECT_EQ(child<QSpinBox>(w, "pageNumber")->value(), count);
    // the last page at the top of the view, as a page taller than the view is shown
    EXPECT_EQ(view.pageRect(count - 1).top() + view.widget()->y(), 10);
    EXPECT_EQ(view.layoutTop() + 10 + view.pageRect(count - 1).height() + 10, view.layoutHeight());
    EXPECT_GT(bar.value(), bar.maximum() * 0.999);
    expectShownAsDrawnAlone(view, count - 1, held.pages[size_t(count - 1)]);

    for (const int from : {1, count / 2, count - 3}) {
        child<QSpinBox>(w, "pageNumber")->setValue(from + 1);
        for (int step = 1; step <= 2; ++step) {
            QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QCoreApplication::sendEvent(&w, &pageDown);
            EXPECT_EQ(view.currentPage(), from + step);
            EXPECT_EQ(view.pageRect(from + step).top() + view.widget()->y(), 10); // at the top of the view
            expectShownAsDrawnAlone(view, from + step, held.pages[size_t(from + step)]);
        }
    }

    // A step of the bar moves the pages by its pixels; the page under it stays the same.
    child<QSpinBox>(w, "pageNumber")->setValue(count / 2 + 1);
    const qint64 top = view.layoutTop();
    bar.setValue(bar.value() + bar.singleStep());
    EXPECT_EQ(view.layoutTop(), top + bar.singleStep());
    EXPECT_EQ(view.currentPage(), count / 2);
    expectShownAsDrawnAlone(view, count / 2, held.pages[size_t(count / 2)]);

    // The bar dragged to a quarter of its way shows the page a quarter into the report.
    bar.setSliderDown(true);
    bar.setValue(bar.maximum() / 4);
    bar.setSliderDown(false);
    EXPECT_NEAR(view.currentPage(), count / 4, 2);
    expectShownAsDrawnAlone(view, view.currentPage(), held.pages[size_t(view.currentPage())]);

    bar.setValue(0);
    EXPECT_EQ(view.currentPage(), 0);
    EXPECT_EQ(view.pageRect(0).top() + view.widget()->y(), 10);
    expectShownAsDrawnAlone(view, 0, held.pages[0]);
    EXPECT_LE(spool->pagesDecoded(), 40); // only the pages shown were read back
}
