/*
 * Shows a finished screen run page by page and prints chosen pages of it again. The constructor
 * builds the toolbar and the read-only view, then calls MostrarPagina; the navigation buttons go
 * through IrParaPagina, which keeps Pagina within range and calls it again. MostrarPagina has the
 * printer load the page from the spool and refreshes text, buttons and caption together, so a
 * change of Pagina needs that call to be seen. Font and print choices last as long as the window
 * and leave the view untouched. MostrarJanelaDeRelatorio is the way in and hands the printer over.
 */
#include "Repositorio/reports/JanelaDeRelatorio.h"
#include "Repositorio/reports/FonteFixa.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/janela/Conteineres.h"
#include "Repositorio/forms/edicao/IrPara.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/Impressora.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QAbstractPrintDialog>
#include <QAction>
#include <QDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeySequence>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

namespace {

// `pai` owns the button as its Qt parent, so the window keeps bare pointers and deletes none of
// them.
QToolButton *botao(QWidget *pai, const char *nome, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setAutoRaise(true);
    return b;
}

QToolButton *botaoComIcone(QWidget *pai, const char *nome, const QString &dica, QStyle::StandardPixmap icone)
{
    QToolButton *b = botao(pai, nome, dica);
    b->setIcon(pai->style()->standardIcon(icone));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return b;
}

QToolButton *botaoComTexto(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    QToolButton *b = botao(pai, nome, dica);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

}

// The printer has to be in place before the body runs: the toolbar asks it whether the run is raw,
// and the first MostrarPagina reads its spool. It must not be null, since it is used without a
// test.
TJanelaDeRelatorio::TJanelaDeRelatorio(QWidget *dono, std::unique_ptr<TImpressora> impressora)
    : TJanela(dono, false), impressora_(std::move(impressora))
{
    setObjectName(QStringLiteral("JanelaDeRelatorio"));
    setWindowTitle(QStringLiteral("Relatório"));
    setMinimumSize(219, 125);
    resize(720, 480);
    // The font of the next print, separate from the view's font set below: btnFonteClick changes
    // this one and the page on the screen keeps its look.
    FonteDeImpressao = FonteDePassoFixo();

    Panel1 = CriarPainelAlinhado(this, QStringLiteral("Panel1"), ui::Align::Top);
    auto *barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(2, 2, 2, 2);
    barra->setSpacing(0);
    btnInicio = botaoComIcone(Panel1, "btnInicio", QStringLiteral("Ir para primeira página"), QStyle::SP_MediaSkipBackward);
    btnAnterior = botaoComIcone(Panel1, "btnAnterior", QStringLiteral("Ir para página anterior"), QStyle::SP_MediaSeekBackward);
    btnProxima = botaoComIcone(Panel1, "btnProxima", QStringLiteral("Ir para próxima página"), QStyle::SP_MediaSeekForward);
    btnFinal = botaoComIcone(Panel1, "btnFinal", QStringLiteral("Ir para última página"), QStyle::SP_MediaSkipForward);
    btnIrPara = botaoComTexto(Panel1, "btnIrPara", QStringLiteral("Ir para..."), QStringLiteral("Ir para determinada página"));
    btnFonte = botaoComTexto(Panel1, "btnFonte", QStringLiteral("Fonte..."), QStringLiteral("Selecionar fonte para impressão"));
    btnImprimir = botaoComTexto(Panel1, "btnImprimir", QStringLiteral("Imprimir..."), QStringLiteral("Imprimir"));
    for (QToolButton *b : {btnInicio, btnAnterior, btnProxima, btnFinal, btnIrPara, btnFonte, btnImprimir})
        barra->addWidget(b);
    barra->addStretch();
    AjustarAoConteudo(Panel1);
    // A raw print goes out in the printer's own typeface; there is no font to choose.
    btnFonte->setVisible(!impressora_->Direta());

    ricPagina = new QPlainTextEdit(this);
    ricPagina->setObjectName(QStringLiteral("ricPagina"));
    ricPagina->setReadOnly(true);
    ricPagina->setLineWrapMode(QPlainTextEdit::NoWrap);
    ricPagina->setWordWrapMode(QTextOption::NoWrap);
    ricPagina->setFont(FonteDePassoFixo());
    ricPagina->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ricPagina->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui::setAlign(ricPagina, ui::Align::Client);

    actCopiar = new QAction(QStringLiteral("Copiar"), ricPagina);
    actCopiar->setObjectName(QStringLiteral("actCopiar"));
    actCopiar->setShortcut(QKeySequence::Copy);
    // With this context the key works only while the view itself has the focus, and only because
    // addAction ties the action to the view.
    actCopiar->setShortcutContext(Qt::WidgetShortcut);
    // copyAvailable fires when a selection appears or goes, so the action has to start disabled to
    // match a view with nothing selected.
    actCopiar->setEnabled(false);
    actLocalizar = new QAction(QStringLiteral("Localizar..."), ricPagina);
    actLocalizar->setObjectName(QStringLiteral("actLocalizar"));
    actLocalizar->setShortcut(QKeySequence::Find);
    actLocalizar->setShortcutContext(Qt::WidgetShortcut);
    ricPagina->addAction(actCopiar);
    ricPagina->addAction(actLocalizar);
    // The popup is made of the view's own actions, in the order they were added, in place of the
    // editor's standard menu.
    ricPagina->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ricPagina, &QPlainTextEdit::copyAvailable, actCopiar, &QAction::setEnabled);
    connect(actCopiar, &QAction::triggered, ricPagina, &QPlainTextEdit::copy);
    connect(actLocalizar, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TJanelaDeRelatorio::Localizar"), [this] { Localizar(); }));

    connect(btnInicio, &QToolButton::clicked, this,
            Protegido(this, QStringLiteral("TJanelaDeRelatorio::btnInicioClick"), [this] { btnInicioClick(); }));
    connect(btnAnterior, &QToolButton::clicked, this,
            Protegido(this, QStringLiteral("TJanelaDeRelatorio::btnAnteriorClick"), [this] { btnAnteriorClick(); }));
    connect(btnProxima, &QToolButton::clicked, this,
            Protegido(this, QStringLiteral("TJanelaDeRelatorio::btnProximaClick"), [this] { btnProximaClick(); }));
    connect(btnFinal, &QToolButton::clicked, this,
            Protegido(this, QStringLiteral("TJanelaDeRelatorio::btnFinalClick"), [this] { btnFinalClick(); }));
    connect(btnIrPara, &QToolButton::clicked, this,
            Protegido(this, QStringLiteral("TJanelaDeRelatorio::btnIrParaClick"), [this] { btnIrParaClick(); }));
    connect(btnFonte, &QToolButton::clicked, this,
            Protegido(this, QStringLiteral("TJanelaDeRelatorio::btnFonteClick"), [this] { btnFonteClick(); }));
    connect(btnImprimir, &QToolButton::clicked, this,
            Protegido(this, QStringLiteral("TJanelaDeRelatorio::btnImprimirClick"), [this] { btnImprimirClick(); }));

    // Needs the view and all the buttons to exist, since it fills and enables them.
    MostrarPagina();
    InicializarCustomizacao();
}

// The printer, and with it the spool file, goes with the window.
TJanelaDeRelatorio::~TJanelaDeRelatorio() = default;

// What is shown derives from Pagina and the spool alone, so the call can be repeated; setPlainText
// then puts the caret back at the start and drops the selection.
void TJanelaDeRelatorio::MostrarPagina()
{
    impressora_->LerPagina(Pagina);
    // A reference to the printer's own buffer, not a copy: LerPagina has to come first, and the
    // text is taken out before another page is read.
    const QByteArray &buffer = impressora_->BufferDaPagina();
    // The text ends at the first NUL. A buffer with "AB", NUL, "CD" shows "AB"; one without a NUL
    // is shown whole.
    const qsizetype fim = buffer.indexOf('\0');
    QString texto = AnsiParaTexto(fim < 0 ? buffer : buffer.left(fim));
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Painting is held while the text is replaced, so the view repaints once, with the new page.
    ricPagina->setUpdatesEnabled(false);
    ricPagina->setPlainText(texto);
    ricPagina->setUpdatesEnabled(true);

    const int paginas = impressora_->NumeroDePaginas();
    // On page 1 of 3 the go-to button and the two forward ones are enabled and the two backward
    // ones are not; with a single page all five are disabled.
    btnIrPara->setEnabled(paginas > 1);
    btnInicio->setEnabled(Pagina > 1);
    btnAnterior->setEnabled(Pagina > 1);
    btnProxima->setEnabled(Pagina < paginas);
    btnFinal->setEnabled(Pagina < paginas);
    setWindowTitle(impressora_->Titulo() + QStringLiteral(" - Página ") + QString::number(Pagina)
                   + QStringLiteral(" de ") + QString::number(paginas));
}

void TJanelaDeRelatorio::IrParaPagina(int pagina)
{
    // Only pages the spool holds: the buttons of the ends are disabled, but a call may come
    // from elsewhere.
    Pagina = std::clamp(pagina, 1, std::max(1, impressora_->NumeroDePaginas()));
    MostrarPagina();
}

void TJanelaDeRelatorio::btnInicioClick() { IrParaPagina(1); }

// On page 1 this asks for page 0, which IrParaPagina brings back to 1.
void TJanelaDeRelatorio::btnAnteriorClick() { IrParaPagina(Pagina - 1); }

void TJanelaDeRelatorio::btnProximaClick() { IrParaPagina(Pagina + 1); }

void TJanelaDeRelatorio::btnFinalClick() { IrParaPagina(impressora_->NumeroDePaginas()); }

void TJanelaDeRelatorio::btnIrParaClick()
{
    auto dialogo = std::make_unique<TIrPara>(this);
    // The unique_ptr frees the box and its value is read after it closes, so closing must leave it
    // alive.
    dialogo->LiberarAoFechar = false;
    // The maximum goes in before the value, because a spin box cuts a value to the range it has at
    // that moment.
    dialogo->edtPagina->setMaximum(impressora_->NumeroDePaginas());
    dialogo->edtPagina->setValue(Pagina);
    if (ui::runModal(dialogo.get()) == int(ui::ModalResult::Ok))
        IrParaPagina(dialogo->edtPagina->value());
}

// The local QPrinter only carries choices: it is primed with the last ones, edited by the dialog
// and read back into EscolhaDeImpressao. The pages themselves go out through ImprimirPaginas. A
// cancel prints nothing and leaves the copies and the queue as they were.
void TJanelaDeRelatorio::btnImprimirClick()
{
    const int paginas = impressora_->NumeroDePaginas();
    // Without a page the clamps below would get an upper bound under the lower one, which
    // std::clamp does not allow.
    if (paginas < 1)
        return;
    QPrinter impressora(QPrinter::HighResolution);
    // The queue picked in an earlier print from this window comes first, then the run's; if both
    // are empty, QPrinter stays on the default printer.
    const QString fila = EscolhaDeImpressao.impressora.isEmpty() ? impressora_->NomeDaImpressora()
                                                                 : EscolhaDeImpressao.impressora;
    if (!fila.isEmpty())
        impressora.setPrinterName(fila);
    // The first page is remembered, the last one goes back to the end: after printing 2 to 3 of 5
    // pages, the dialog opens with 2 to 5.
    EscolhaDeImpressao.primeira = std::clamp(EscolhaDeImpressao.primeira, 1, paginas);
    EscolhaDeImpressao.ultima = paginas;
    impressora.setPrintRange(QPrinter::PageRange);
    impressora.setFromTo(EscolhaDeImpressao.primeira, EscolhaDeImpressao.ultima);
    impressora.setCopyCount(std::max(1, EscolhaDeImpressao.copias));

    QPrintDialog dlgRelatorio(&impressora, this);
    dlgRelatorio.setObjectName(QStringLiteral("dlgRelatorio"));
    // The pages go out again through this printer, collated and on the sheet it sets up:
    // only the range, the copies and the queue are the operator's to choose.
    dlgRelatorio.setOptions(QAbstractPrintDialog::PrintPageRange);
    dlgRelatorio.setMinMax(1, paginas);
    if (ui::runModal(&dlgRelatorio) != QDialog::Accepted)
        return;

    // QPrinter uses page 0 for "not set". Of 5 pages, from 2 to 0 prints 2 to 5, and from 0, or a
    // choice other than a page range, prints all five.
    if (impressora.printRange() == QPrinter::PageRange && impressora.fromPage() > 0) {
        EscolhaDeImpressao.primeira = std::clamp(impressora.fromPage(), 1, paginas);
        EscolhaDeImpressao.ultima = impressora.toPage() > 0 ? std::clamp(impressora.toPage(), 1, paginas) : paginas;
    } else {
        EscolhaDeImpressao.primeira = 1;
        EscolhaDeImpressao.ultima = paginas;
    }
    EscolhaDeImpressao.copias = std::max(1, impressora.copyCount());
    // A queue the system knows replaces the run's; anything else keeps it.
    if (impressora.outputFormat() == QPrinter::NativeFormat && !impressora.printerName().isEmpty())
        EscolhaDeImpressao.impressora = impressora.printerName();
    impressora_->ImprimirPaginas(FonteDeImpressao, EscolhaDeImpressao.primeira, EscolhaDeImpressao.ultima,
                                 EscolhaDeImpressao.copias, EscolhaDeImpressao.impressora);
}

// The dialog opens on the font in use, and a cancel keeps it.
void TJanelaDeRelatorio::btnFonteClick()
{
    QFontDialog dlgFonte(FonteDeImpressao, this);
    dlgFonte.setObjectName(QStringLiteral("dlgFonte"));
    // The columns of the page line up only in a font of one width.
    dlgFonte.setOption(QFontDialog::MonospacedFonts);
    if (ui::runModal(&dlgFonte) == QDialog::Accepted)
        FonteDeImpressao = dlgFonte.currentFont();
}

// Searches the page on show, not the rest of the spool. The last text fills the box again, and a
// match stays selected with the next search starting after it, so repeating the command with OK
// walks through the matches.
void TJanelaDeRelatorio::Localizar()
{
    QInputDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("dlgLocalizar"));
    dialogo.setWindowTitle(QStringLiteral("Localizar"));
    dialogo.setLabelText(QStringLiteral("Texto:"));
    dialogo.setTextValue(textoProcurado_);
    if (ui::runModal(&dialogo) != QDialog::Accepted || dialogo.textValue().isEmpty())
        return;
    textoProcurado_ = dialogo.textValue();
    if (ricPagina->find(textoProcurado_))
        return;
    // Jumping to the top loses the caret and the selection; they are kept here so that a failed
    // search can put them back.
    const QTextCursor antes = ricPagina->textCursor();
    ricPagina->moveCursor(QTextCursor::Start);
    if (ricPagina->find(textoProcurado_))
        return;
    ricPagina->setTextCursor(antes);
    MensagemInformacao(QStringLiteral("Texto \"%1\" não encontrado").arg(textoProcurado_));
}

// Has the shape of TImpressora::TJanelaDePaginas, so DefinirJanelaDePaginas can take it. Ownership
// moves into the window, and the caller is left with an empty pointer.
void MostrarJanelaDeRelatorio(std::unique_ptr<TImpressora> impressora)
{
    auto *janela = new TJanelaDeRelatorio(ui::mainWindow(), std::move(impressora));
    ui::showAsMdiChild(janela);
    janela->RestaurarMemorias();
}
