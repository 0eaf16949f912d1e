/*
 * Puts a toolbar around a PreviewView and adds searching, printing and saving of the pages it
 * shows. Buttons, page box and zoom list act on the view; its currentPageChanged signal comes back
 * to updateControls(), so the controls follow scrolling as well as clicks. The questions for a
 * search text and a file go through replaceable functions shared by all preview windows. Printing
 * and saving read the pages from the view, and an Error thrown on the way becomes a message box
 * and a false result.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/report/Error.h"
#include "platform/report/Printing.h"
#include "platform/report/PreviewView.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QStandardPaths>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// Returns nullopt when cancelled, but an accepted empty field as an empty string; findText()
// treats both as nothing to search for.
std::optional<QString> askFindText(QWidget *parent, const QString &previous)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Procurar"));
    dialog.setLabelText(QStringLiteral("Texto a procurar:"));
    dialog.setTextValue(previous);
    if (ui::runModal(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

// "Texto (*.txt)|*.txt" as a Qt name filter.
QString nameFilter(const ExportTypeInfo &info)
{
    return info.dialogFilter.section(u'|', 0, 0);
}

// The export type follows the chosen filter, not the extension typed. Cancelling, or a filter that
// matches no type, gives nullopt.
std::optional<PreviewWindow::SaveChoice> askSaveFile(QWidget *parent, const QString &title)
{
    QFileDialog dialog(parent, QStringLiteral("Salvar relatório"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const ExportTypeInfo &info : exportTypes())
        filters << nameFilter(info);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(nameFilter(exportTypeInfo(ExportType::Pdf)));
    // In the operator's documents, not wherever the program was started from; at home while
    // he has no documents folder yet.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dialog.setDirectory(documents.isEmpty() || !QFileInfo(documents).isDir() ? QDir::homePath() : documents);
    dialog.selectFile(title);
    if (ui::runModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString filter = dialog.selectedNameFilter();
    for (const ExportTypeInfo &info : exportTypes()) {
        if (nameFilter(info) != filter)
            continue;
        QString path = dialog.selectedFiles().front();
        // With an accepted extension of ".txt", "lista" becomes "lista.txt", "lista.TXT" stays as
        // it is and "lista.pdf" becomes "lista.pdf.txt".
        if (!path.endsWith(info.acceptedExtension, Qt::CaseInsensitive))
            path += info.acceptedExtension;
        return PreviewWindow::SaveChoice{info.type, path};
    }
    return std::nullopt;
}

// Holds the one function all preview windows use to ask for the text. It is returned by reference
// so that setFindAsker() can replace it.
PreviewWindow::FindAsker &findAsker()
{
    static PreviewWindow::FindAsker asker = askFindText;
    return asker;
}

PreviewWindow::SaveAsker &saveAsker()
{
    static PreviewWindow::SaveAsker asker = askSaveFile;
    return asker;
}

// The parent owns the button. Without focus of its own, a click on it leaves the keyboard where it
// was, so the paging keys go on working.
QToolButton *button(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}

// Returns the function used until now, so a caller can put it back. An empty asker restores the
// dialog, so findText() has no empty function to call.
PreviewWindow::FindAsker PreviewWindow::setFindAsker(FindAsker asker)
{
    FindAsker old = std::exchange(findAsker(), asker ? std::move(asker) : FindAsker(askFindText));
    return old;
}

// Works as setFindAsker() does, for the question save() asks.
PreviewWindow::SaveAsker PreviewWindow::setSaveAsker(SaveAsker asker)
{
    SaveAsker old = std::exchange(saveAsker(), asker ? std::move(asker) : SaveAsker(askSaveFile));
    return old;
}

PreviewWindow::PreviewWindow(QWidget *parent) : QWidget(parent), view_(new PreviewView(this))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Visualização de relatório"));
    resize(702, 500);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("toolbar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    first_ = button(bar, "firstPage", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    previous_ = button(bar, "previousPage", QStringLiteral("<"), QStringLiteral("Página anterior"));
    pageNumber_ = new QSpinBox(bar);
    pageNumber_->setObjectName(QStringLiteral("pageNumber"));
    pageNumber_->setToolTip(QStringLiteral("Ir para a página"));
    pageCount_ = new QLabel(bar);
    pageCount_->setObjectName(QStringLiteral("pageCount"));
    next_ = button(bar, "nextPage", QStringLiteral(">"), QStringLiteral("Próxima página"));
    last_ = button(bar, "lastPage", QStringLiteral(">|"), QStringLiteral("Última página"));
    zoom_ = new QComboBox(bar);
    zoom_->setObjectName(QStringLiteral("zoom"));
    zoom_->addItems(PreviewView::zoomItems());
    // Matches the view's starting zoom. It is set before the signal is connected, so selectZoom()
    // does not run while the window is being built.
    zoom_->setCurrentText(QStringLiteral("100%"));
    auto *find = button(bar, "find", QStringLiteral("Procurar..."), QStringLiteral("Procurar texto no relatório <Ctrl F>"));
    auto *findNext = button(bar, "findNext", QStringLiteral("Próxima..."),
                            QStringLiteral("Procurar próxima ocorrência do texto no relatório <F3>"));
    auto *print = button(bar, "print", QStringLiteral("Imprimir..."), QStringLiteral("Imprimir este relatório"));
    auto *save = button(bar, "save", QStringLiteral("Salvar..."), QStringLiteral("Salvar relatório emitido"));
    auto *close = button(bar, "close", QStringLiteral("Fechar"), QStringLiteral("Fechar a visualização"));
    for (QWidget *w : std::initializer_list<QWidget *>{first_, previous_, pageNumber_, pageCount_, next_, last_})
        row->addWidget(w);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Zoom:"), bar));
    row->addWidget(zoom_);
    row->addSpacing(12);
    for (QWidget *w : std::initializer_list<QWidget *>{find, findNext, print, save})
        row->addWidget(w);
    row->addStretch();
    row->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(view_, 1);

    connect(first_, &QToolButton::clicked, view_, &PreviewView::firstPage);
    connect(previous_, &QToolButton::clicked, view_, &PreviewView::previousPage);
    connect(next_, &QToolButton::clicked, view_, &PreviewView::nextPage);
    connect(last_, &QToolButton::clicked, view_, &PreviewView::lastPage);
    // The box counts from 1 and the view from 0: 3 in the box is page 2 of the view.
    connect(pageNumber_, &QSpinBox::valueChanged, this, [this](int page) { view_->setCurrentPage(page - 1); });
    connect(zoom_, &QComboBox::currentTextChanged, this, &PreviewWindow::selectZoom);
    connect(find, &QToolButton::clicked, this, &PreviewWindow::findText);
    connect(findNext, &QToolButton::clicked, this, &PreviewWindow::findNext);
    connect(print, &QToolButton::clicked, this, &PreviewWindow::print);
    connect(save, &QToolButton::clicked, this, &PreviewWindow::save);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    connect(view_, &PreviewView::currentPageChanged, this, &PreviewWindow::updateControls);
    // The view has sent no signal yet, so the empty state is set here.
    updateControls();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::setReport(PreparedReport report)
{
    setReport(std::make_shared<const PreparedReport>(std::move(report)));
}

void PreviewWindow::setReport(SharedPreparedReport report)
{
    view_->setReport(std::move(report));
    showTitle();
}

void PreviewWindow::setPages(std::shared_ptr<const PageSource> pages)
{
    view_->setPages(std::move(pages));
    showTitle();
}

void PreviewWindow::showTitle()
{
    const QString title = view_->pages().title();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Visualização de relatório")
                                   : QStringLiteral("Visualização de \"%1\"").arg(title));
    updateControls();
}

const PreparedReport &PreviewWindow::report() const
{
    return view_->report();
}

// Made at the first print, then kept: later prints from this window use the same object.
QPrinter &PreviewWindow::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void PreviewWindow::selectZoom(const QString &item)
{
    // A call from code changes the list first, and the list's signal then brings the text back
    // here to reach the view. The list is not editable, so a text it lacks changes nothing and
    // sends no signal.
    if (zoom_->currentText() != item) {
        zoom_->setCurrentText(item); // comes back here through the signal
        return;
    }
    view_->setZoomItem(item);
}

void PreviewWindow::updateControls()
{
    const int count = view_->pageCount(), current = view_->currentPage();
    // Without the block, setValue() would call the view's setCurrentPage(), which scrolls to the
    // top of the page's row. Scrolling by hand into a new page would then jump. It lasts to the
    // end of the method.
    const QSignalBlocker block(pageNumber_);
    // With no pages the box is fixed at 0 and the four buttons are off, as current is 0 too.
    pageNumber_->setRange(count ? 1 : 0, count);
    pageNumber_->setValue(count ? current + 1 : 0);
    pageCount_->setText(QStringLiteral("de %1").arg(count));
    first_->setEnabled(current > 0);
    previous_->setEnabled(current > 0);
    next_->setEnabled(current + 1 < count);
    last_->setEnabled(current + 1 < count);
}

void PreviewWindow::notFound()
{
    ui::information(QStringLiteral("Procurar"), QStringLiteral("O texto \"%1\" não foi encontrado.").arg(view_->findText()));
}

// Cancelling or leaving the text empty returns before the view is touched, so the earlier search
// text and its highlight stay.
bool PreviewWindow::findText()
{
    const std::optional<QString> text = findAsker()(this, view_->findText());
    if (!text || text->isEmpty())
        return false;
    if (view_->find(*text))
        return true;
    notFound();
    return false;
}

// With no text searched for yet, it asks for one as findText() does. After the last match, each
// further call shows the message again, since the view's search does not wrap.
bool PreviewWindow::findNext()
{
    if (view_->findText().isEmpty())
        return findText();
    if (view_->findNext())
        return true;
    notFound();
    return false;
}

bool PreviewWindow::print()
{
    PrintOptions options;
    options.showDialog = true;
    options.dialogParent = this;
    try {
        const PageSource &pages = view_->pages();
        // A report held in memory is printed whole. The cast is made on a pointer, so another kind
        // of source gives null instead of throwing.
        if (dynamic_cast<const HeldPages *>(&pages))
            return printReport(view_->report(), printer(), options);
        // A spool goes to the printer page by page, as the pager would send it.
        PrintPageWriter writer(printer(), pages.title(), options);
        // finish() is called only if replay() returned true.
        return pages.replay(writer) && writer.finish();
    } catch (const Error &e) {
        ui::exceptionBox(e.message());
        return false;
    }
}

bool PreviewWindow::save()
{
    const PageSource &pages = view_->pages();
    const std::optional<SaveChoice> choice = saveAsker()(this, pages.title());
    if (!choice)
        return false;
    try {
        // If exportPages() throws, the assignment does not happen and saved_ keeps its earlier
        // value.
        saved_ = exportPages(pages, choice->type, choice->path, exportOptions_);
        return true;
    } catch (const Error &e) {
        ui::exceptionBox(e.message());
        return false;
    }
}

// Keys that reach the window are tried here first, then by the view, and the rest go to QWidget.
// The view's handleKey() knows F3 too, but ignores the search's result; testing F3 first lets
// findNext() show the message when nothing is found.
void PreviewWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F && (event->modifiers() & Qt::ControlModifier))
        findText();
    else if (event->key() == Qt::Key_F3)
        findNext();
    else if (event->key() == Qt::Key_Escape)
        close();
    else if (!view_->handleKey(event))
        QWidget::keyPressEvent(event);
}

}
