// Printing to a PDF printer, with and without the print dialog, and the preview window
// driven through its controls.
#include "OutputFixture.h"

#include "platform/report/Printing.h"
#include "platform/report/PreviewView.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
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
