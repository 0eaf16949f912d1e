// The report page window: the spooled pages shown one at a time, the go-to box, the pages
// printed again through the print dialog, the font of the next print and the spool file freed
// with the window.
#include "Repositorio/reports/JanelaDeRelatorio.h"

#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/forms/edicao/IrPara.h"
#include "Repositorio/reports/FonteFixa.h"
#include "Repositorio/reports/Impressora.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/os/RawPrinting.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QInputDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Screen runs spool into a temporary folder of the test's own; raw prints are captured.
class JanelaDePaginas : public ::testing::Test {
protected:
    // Runs before each test body, so a spool made there finds TMPDIR already pointing at the
    // test's own folder. The old value is kept for TearDown, as the environment belongs to the
    // whole process.
    void SetUp() override
    {
        tmpAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp.caminho().toLocal8Bit());
    }
    void TearDown() override
    {
        // No event loop runs in these tests, so windows waiting on deleteLater() are deleted here
        // by hand. This comes before TMPDIR is put back, while the temporary folder is still the
        // current one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qputenv("TMPDIR", tmpAnterior);
    }

    // `paginas` pages of two lines of 6 columns: "pág <n>" and "fim", raw to "Matricial"
    // with the initial string 27, or drawn when not `direta`.
    static std::unique_ptr<TImpressora> spool(int paginas, bool direta = true)
    {
        // The initial string holds a decimal character code: "27" reaches the queue as the byte
        // 0x1B, the first of each page in enviado().
        auto imp = std::make_unique<TImpressora>(QFont(), 2, 6, TImpressora::Tela, direta, QStringLiteral("27"),
                                                 QStringLiteral("Vias"), 6, true, 0, QStringLiteral("Matricial"));
        imp->IniciarTrabalho();
        // With `paginas` at 0 the loop is skipped and the job is started but holds no page, the
        // case the last test closes.
        for (int p = 1; p <= paginas; ++p) {
            imp->IniciarPagina();
            // The first two arguments are column and line, both from 0. "pág 1" takes 5 of the 6
            // columns and "fim" 3, so the view pads them with one blank and three.
            imp->Imprimir(0, 0, QStringLiteral("pág %1").arg(p));
            imp->Imprimir(0, 1, QStringLiteral("fim"));
            imp->FinalizarPagina(true);
        }
        // The job is handed over still open; the caller passes ownership on to a page window or to
        // TImpressora::Fechar.
        return imp;
    }
    // What the view shows of page `p`: the lines as they stand, blanks kept.
    static QString texto(int p) { return QStringLiteral("pág %1 \nfim   \n").arg(p); }
    // What the raw queue receives for page `p`.
    static QByteArray enviado(int p) { return QByteArray("\x1Bpa\b'g ") + QByteArray::number(p) + "\r\nfim\r\n\f"; }

    // Hidden files are listed too, so a leftover with a dot name would also make the list
    // non-empty.
    static QStringList arquivosDoSpool() { return QDir(ObterPastaTempQVR()).entryList(QDir::Files | QDir::Hidden); }

    testsupport::PastaTemporaria tmp;
    QByteArray tmpAnterior;
    os::RawPrintCapture fila;
};

// What the window should show after a step: the page, counted from 1, and whether each of the four
// navigation buttons is enabled. The tables fill it by position, so the order of the fields
// matters.
struct Estado {
    int pagina;
    bool inicio, anterior, proxima, final;
};

// Compares page, title, text and buttons together, so a step that moves the page but leaves one of
// them behind fails. `passo` goes into the trace to tell which step it was.
void conferir(const TJanelaDeRelatorio &j, const Estado &e, int total, const char *passo)
{
    SCOPED_TRACE(passo);
    EXPECT_EQ(j.Pagina, e.pagina);
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Vias - Página %1 de %2").arg(e.pagina).arg(total));
    EXPECT_EQ(j.ricPagina->toPlainText(), QStringLiteral("pág %1 \nfim   \n").arg(e.pagina));
    EXPECT_EQ(j.btnInicio->isEnabled(), e.inicio);
    EXPECT_EQ(j.btnAnterior->isEnabled(), e.anterior);
    EXPECT_EQ(j.btnProxima->isEnabled(), e.proxima);
    EXPECT_EQ(j.btnFinal->isEnabled(), e.final);
    // The go-to button depends on the number of pages alone: with three pages it stays enabled on
    // the first and the last.
    EXPECT_EQ(j.btnIrPara->isEnabled(), total > 1);
}

TEST_F(JanelaDePaginas, UmaPaginaSemNavegacaoEAVisaoDeTextoFixo)
{
    TJanelaDeRelatorio j(nullptr, spool(1));
    conferir(j, {1, false, false, false, false}, 1, "uma página");
    EXPECT_TRUE(j.windowTitle().endsWith(QStringLiteral(" - Página 1 de 1")));

    // Each button is looked up by its own object name and must come back as the same pointer. Two
    // buttons sharing a name would make one lookup return the other.
    for (QToolButton *b : {j.btnInicio, j.btnAnterior, j.btnProxima, j.btnFinal, j.btnIrPara, j.btnFonte, j.btnImprimir})
        EXPECT_EQ(j.findChild<QToolButton *>(b->objectName()), b);
    EXPECT_EQ(j.btnInicio->toolTip(), QStringLiteral("Ir para primeira página"));
    EXPECT_EQ(j.btnAnterior->toolTip(), QStringLiteral("Ir para página anterior"));
    EXPECT_EQ(j.btnProxima->toolTip(), QStringLiteral("Ir para próxima página"));
    EXPECT_EQ(j.btnFinal->toolTip(), QStringLiteral("Ir para última página"));
    EXPECT_EQ(j.btnIrPara->toolTip(), QStringLiteral("Ir para determinada página"));
    EXPECT_EQ(j.btnFonte->toolTip(), QStringLiteral("Selecionar fonte para impressão"));
    EXPECT_EQ(j.btnImprimir->toolTip(), QStringLiteral("Imprimir"));
    EXPECT_EQ(j.minimumSize(), QSize(219, 125));

    QPlainTextEdit *ric = j.findChild<QPlainTextEdit *>(QStringLiteral("ricPagina"));
    ASSERT_EQ(ric, j.ricPagina);
    EXPECT_TRUE(ric->isReadOnly());
    EXPECT_EQ(ric->lineWrapMode(), QPlainTextEdit::NoWrap);
    // A page lines up by columns: the view and the print take a font of one width, whichever
    // family the machine matched for the fixed font.
    for (const QFont &f : {ric->font(), j.FonteDeImpressao}) {
        // QFontInfo describes the font the system really matched, while QFont only holds what was
        // asked for.
        const QFontInfo info(f);
        EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
        const QFontMetricsF m(f);
        // Ten of a narrow letter must be as wide as ten of a wide one, which measures the equal
        // pitch instead of relying on the font's own flag.
        EXPECT_EQ(m.horizontalAdvance(QStringLiteral("iiiiiiiiii")), m.horizontalAdvance(QStringLiteral("WWWWWWWWWW")))
            << info.family().toStdString();
    }
    // A raw print goes out in the printer's own typeface: no font to choose.
    j.show();
    // isVisible() is false for any child of a window not yet shown, so this check only means
    // something after show(). The print button being visible confirms that the window is up.
    EXPECT_FALSE(j.btnFonte->isVisible());
    EXPECT_TRUE(j.btnImprimir->isVisible());
}

TEST_F(JanelaDePaginas, NavegacaoPorTresPaginas)
{
    // Three pages give a first page, a last page and one with neighbours on both sides, so each
    // combination of enabled buttons in the table occurs.
    TJanelaDeRelatorio j(nullptr, spool(3));
    j.show();
    conferir(j, {1, false, false, true, true}, 3, "aberta");
    // The steps build on each other: each row starts on the page the row before it reached.
    // click() does nothing on a disabled button, so a row may only press one that the previous
    // state left enabled.
    const struct {
        QToolButton *TJanelaDeRelatorio::*botao;
        Estado depois;
    } passos[] = {
        {&TJanelaDeRelatorio::btnProxima, {2, true, true, true, true}},
        {&TJanelaDeRelatorio::btnProxima, {3, true, true, false, false}},
        {&TJanelaDeRelatorio::btnAnterior, {2, true, true, true, true}},
        {&TJanelaDeRelatorio::btnFinal, {3, true, true, false, false}},
        {&TJanelaDeRelatorio::btnInicio, {1, false, false, true, true}},
        {&TJanelaDeRelatorio::btnFinal, {3, true, true, false, false}},
        {&TJanelaDeRelatorio::btnAnterior, {2, true, true, true, true}},
        {&TJanelaDeRelatorio::btnAnterior, {1, false, false, true, true}},
    };
    int n = 0;
    for (const auto &p : passos) {
        (j.*p.botao)->click();
        conferir(j, p.depois, 3, QByteArray("passo ").append(QByteArray::number(++n)).constData());
    }
    // Called past the ends, the page stays inside the spool.
    j.btnAnteriorClick();
    // The slot is called directly because btnAnterior is disabled on page 1 and click() would
    // never reach it.
    conferir(j, {1, false, false, true, true}, 3, "antes da primeira");
    j.Pagina = 3;
    j.btnProximaClick();
    // From page 3 of 3 there is nowhere to go, yet title, text and buttons must all be those of
    // page 3, although the last state checked was page 1.
    conferir(j, {3, true, true, false, false}, 3, "depois da última");
}

TEST_F(JanelaDePaginas, IrParaPelaCaixaDePagina)
{
    TJanelaDeRelatorio j(nullptr, spool(3));
    j.show();
    j.btnProximaClick();
    // The cases run in order on the same window, starting from page 2. OK with 3 moves to 3,
    // Cancel with 1 typed stays on 3, and OK with 1 moves to 1.
    struct {
        const char *como;
        int digitado;
        ui::ModalResult resposta;
        int pagina;
    } const casos[] = {
        {"OK", 3, ui::ModalResult::Ok, 3},
        {"Cancelar", 1, ui::ModalResult::Cancel, 3},
        {"OK na primeira", 1, ui::ModalResult::Ok, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        // Read before the click, as the box must open on the page shown at that moment and the
        // click may change it.
        const int atual = j.Pagina;
        int mostradas = 0;
        // The lambda takes the place of the operator: it receives the box and its return value is
        // the answer. `mostradas` proves that it ran, since otherwise the checks inside it could
        // be skipped unnoticed.
        ui::ScopedModalRunner corredor([&](QWidget *w) {
            ++mostradas;
            auto *ir = qobject_cast<TIrPara *>(w);
            EXPECT_TRUE(ir);
            // gtest's ASSERT macros return without a value and cannot be used in a lambda that
            // returns int, so a wrong widget is reported by EXPECT and then answered as a cancel.
            if (!ir)
                return int(ui::ModalResult::Cancel);
            EXPECT_EQ(ir->edtPagina->minimum(), 1);
            EXPECT_EQ(ir->edtPagina->maximum(), 3);
            EXPECT_EQ(ir->edtPagina->value(), atual);
            ir->edtPagina->setValue(c.digitado);
            return int(c.resposta);
        });
        j.btnIrPara->click();
        EXPECT_EQ(mostradas, 1);
        EXPECT_EQ(j.Pagina, c.pagina);
        EXPECT_EQ(j.ricPagina->toPlainText(), texto(c.pagina));
        EXPECT_TRUE(j.findChildren<TIrPara *>().isEmpty()) << "the box is freed";
    }
}

// The print dialog answered as the operator would: its range, copies and queue.
struct RespostaDaImpressao {
    QPrinter::PrintRange intervalo;
    int de, ate, copias;
    // Cases that accept leave this out of their braces; the cancelled print gives it explicitly.
    int resultado = QDialog::Accepted;
};

// Checks how the dialog was set up, then writes the answers into its QPrinter instead of working
// its widgets. `paginas` is the length of the spool, which must be both the highest page allowed
// and the end of the range proposed.
int responderImpressao(QWidget *w, const RespostaDaImpressao &r, int paginas)
{
    auto *d = qobject_cast<QPrintDialog *>(w);
    EXPECT_TRUE(d);
    if (!d)
        return QDialog::Rejected;
    EXPECT_EQ(d->objectName(), QStringLiteral("dlgRelatorio"));
    EXPECT_EQ(d->minPage(), 1);
    EXPECT_EQ(d->maxPage(), paginas);
    EXPECT_EQ(d->printer()->toPage(), paginas);
    EXPECT_TRUE(d->testOption(QAbstractPrintDialog::PrintPageRange));
    EXPECT_FALSE(d->testOption(QAbstractPrintDialog::PrintToFile));
    // These are written even when the answer is Rejected, so a cancelled case still leaves a
    // printable range behind and shows that the result is obeyed.
    d->printer()->setPrintRange(r.intervalo);
    d->printer()->setFromTo(r.de, r.ate);
    d->printer()->setCopyCount(r.copias);
    return r.resultado;
}

TEST_F(JanelaDePaginas, ImprimirPaginasEscolhidasComVias)
{
    TJanelaDeRelatorio j(nullptr, spool(3));
    j.show();
    {
        ui::ScopedModalRunner corredor(
            [](QWidget *w) { return responderImpressao(w, {QPrinter::PageRange, 2, 3, 2}, 3); });
        j.btnImprimir->click();
    }
    // Two copies still make a single document in the queue.
    ASSERT_EQ(fila.documents.size(), 1);
    EXPECT_EQ(fila.documents[0].printer, QStringLiteral("Matricial"));
    EXPECT_TRUE(fila.documents[0].ended);
    // Copies come out collated: pages 2 to 3 twice give 2, 3, 2, 3 and not 2, 2, 3, 3.
    EXPECT_EQ(fila.documents[0].bytes, enviado(2) + enviado(3) + enviado(2) + enviado(3));

    // The next print starts from the first page and the copies chosen last; all pages is 1 to 3.
    fila.documents.clear();
    {
        ui::ScopedModalRunner corredor([](QWidget *w) {
            auto *d = qobject_cast<QPrintDialog *>(w);
            // Read before responderImpressao overwrites them: the 2 and the 2 are the first page
            // and the copies answered in the print above, so the choices last from one click to
            // the next.
            EXPECT_EQ(d->printer()->fromPage(), 2);
            EXPECT_EQ(d->printer()->copyCount(), 2);
            return responderImpressao(w, {QPrinter::AllPages, 0, 0, 1}, 3);
        });
        j.btnImprimir->click();
    }
    ASSERT_EQ(fila.documents.size(), 1);
    // With AllPages the 0 and 0 given as range play no part, and the copy count of 1 replaces the
    // earlier 2.
    EXPECT_EQ(fila.documents[0].bytes, enviado(1) + enviado(2) + enviado(3));

    // Cancelled: nothing goes out.
    fila.documents.clear();
    {
        ui::ScopedModalRunner corredor([](QWidget *w) {
            return responderImpressao(w, {QPrinter::PageRange, 1, 1, 1, QDialog::Rejected}, 3);
        });
        j.btnImprimir->click();
    }
    EXPECT_TRUE(fila.documents.isEmpty());
    EXPECT_EQ(j.Pagina, 1) << "printing does not move the page shown";
}

// A drawn run: the font chosen in "dlgFonte" is the one the next print draws in, its lines a
// height of that font apart.
TEST_F(JanelaDePaginas, FonteEscolhidaDesenhaAProximaImpressao)
{
    const QString pdf = tmp.caminho(QStringLiteral("vias.pdf"));
    // Drawn pages go to a PDF file the test can measure. The lambda holds `pdf` by reference, so
    // the previous creator is put back at the end, before that string is gone.
    const auto criadorAnterior = TImpressora::DefinirCriadorDeImpressoraDoSistema([&](const QString &) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    TJanelaDeRelatorio j(nullptr, spool(2, false));
    j.show();
    EXPECT_TRUE(j.btnFonte->isVisible());

    // The same fixed font at 24 points, so that the size alone tells the chosen font from the
    // initial one.
    QFont grande = FonteDePassoFixo();
    grande.setPointSize(24);
    {
        ui::ScopedModalRunner corredor([&](QWidget *w) {
            auto *d = qobject_cast<QFontDialog *>(w);
            EXPECT_TRUE(d);
            if (!d)
                return int(QDialog::Rejected);
            EXPECT_EQ(d->objectName(), QStringLiteral("dlgFonte"));
            EXPECT_TRUE(d->testOption(QFontDialog::MonospacedFonts));
            // It opens on the font of the next print, the system's fixed font at first.
            EXPECT_EQ(d->currentFont().family().compare(j.FonteDeImpressao.family(), Qt::CaseInsensitive), 0);
            EXPECT_EQ(j.FonteDeImpressao, FonteDePassoFixo());
            d->setCurrentFont(grande);
            return int(QDialog::Accepted);
        });
        j.btnFonte->click();
    }
    // Accepting the dialog changes the font kept for the next print; the cancelled dialog below
    // must leave these 24 points alone.
    EXPECT_EQ(j.FonteDeImpressao.pointSize(), 24);
    {
        // Cancelled, the font stays.
        ui::ScopedModalRunner corredor([](QWidget *) { return int(QDialog::Rejected); });
        j.btnFonte->click();
    }
    EXPECT_EQ(j.FonteDeImpressao.pointSize(), 24);

    {
        ui::ScopedModalRunner corredor(
            [](QWidget *w) { return responderImpressao(w, {QPrinter::PageRange, 2, 2, 1}, 2); });
        j.btnImprimir->click();
    }
    QProcess p;
    // With -bbox, pdftotext writes each word with its box in points. The expression takes yMin,
    // the top of the word, and the word itself.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    // Keyed by word, so a repeated word would keep only its last position. Only page 2 is printed,
    // where "pág", "2" and "fim" occur once each.
    QHash<QString, double> topo;
    const QRegularExpression palavra(QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\"[^>]*>([^<]+)</word>"));
    for (auto it = palavra.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        topo.insert(m.captured(2), m.captured(1).toDouble());
    }
    ASSERT_TRUE(topo.contains(QStringLiteral("2")) && topo.contains(QStringLiteral("fim"))) << "page 2 printed";
    // The page number is a word of its own, so a "1" here would mean that page 1 was printed as
    // well.
    EXPECT_FALSE(topo.contains(QStringLiteral("1")));
    QPrinter medida(QPrinter::HighResolution);
    medida.setOutputFormat(QPrinter::PdfFormat);
    // The metrics are in device pixels of a PDF printer set up like the one that printed, and are
    // turned into points of 1/72 inch. At 1200 dots per inch, a height of 500 pixels would be 500
    // * 72 / 1200 = 30 points.
    const double altura = QFontMetrics(grande, &medida).height() * 72.0 / medida.resolution();
    // "2" stands on the first line and "fim" on the second, so their tops are one line height
    // apart; half a point is allowed for rounding.
    EXPECT_NEAR(topo[QStringLiteral("fim")] - topo[QStringLiteral("2")], altura, 0.5);
    TImpressora::DefinirCriadorDeImpressoraDoSistema(criadorAnterior);
}

TEST_F(JanelaDePaginas, LocalizarNaPaginaDoCursorEmDiante)
{
    TJanelaDeRelatorio j(nullptr, spool(1));
    j.show();
    ui::RecordingPresenter caixas;
    // Captured by reference, so the one runner answers each search with whatever text was set just
    // before the trigger.
    QString procurado;
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        EXPECT_TRUE(d);
        if (!d)
            return int(QDialog::Rejected);
        d->setTextValue(procurado);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(j.ricPagina->actions().contains(j.actCopiar));
    EXPECT_TRUE(j.ricPagina->actions().contains(j.actLocalizar));

    procurado = QStringLiteral("fim");
    j.actLocalizar->trigger();
    EXPECT_EQ(j.ricPagina->textCursor().selectedText(), QStringLiteral("fim"));
    // "pág 1 " is 6 characters and the line break is the seventh, so "fim" starts at position 7,
    // counted from 0.
    EXPECT_EQ(j.ricPagina->textCursor().selectionStart(), 7);
    EXPECT_TRUE(j.actCopiar->isEnabled());
    // Past the last match the search starts again from the top.
    procurado = QStringLiteral("pág");
    j.actLocalizar->trigger();
    // The cursor was left on "fim", after the only "pág", so position 0 can only be reached by
    // wrapping round. The check below shows that wrapping brings up no message.
    EXPECT_EQ(j.ricPagina->textCursor().selectionStart(), 0);
    EXPECT_TRUE(caixas.shown.empty());

    procurado = QStringLiteral("nada");
    j.actLocalizar->trigger();
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Texto \"nada\" não encontrado")});
    EXPECT_EQ(j.ricPagina->textCursor().selectedText(), QStringLiteral("pág")) << "the last match stays selected";
}

TEST_F(JanelaDePaginas, FecharAJanelaApagaOSpool)
{
    auto imp = spool(2);
    // Taken before the move below, after which `imp` is empty.
    const QString arquivo = imp->NomeDoArquivo();
    EXPECT_TRUE(QFileInfo::exists(arquivo));
    // Made with new because the window deletes itself once closed. The QPointer turns null when
    // that happens, which lets the test see it.
    QPointer<TJanelaDeRelatorio> j = new TJanelaDeRelatorio(nullptr, std::move(imp));
    j->show();
    EXPECT_TRUE(j->close());
    // close() only posts the deletion, so it has to be delivered before the pointer and the file
    // are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(j.isNull()) << "a closed page window is freed";
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    EXPECT_TRUE(arquivosDoSpool().isEmpty());
}

// As the program starts: a screen run closed to be shown opens the page window in the main
// window's MDI area; closing it takes the spool file away.
TEST_F(JanelaDePaginas, ImpressaoNaTelaAbreAJanelaNaAreaDaJanelaPrincipal)
{
    QMainWindow principal;
    auto *area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    principal.resize(1024, 700);
    principal.show();
    ui::setMainWindow(&principal, area);
    // Clears the page window hook and keeps the old one, so the window opened below can only come
    // from what RegistrarRelatorios installs.
    const auto anterior = TImpressora::DefinirJanelaDePaginas({});
    RegistrarRelatorios();

    auto imp = spool(3);
    const QString arquivo = imp->NomeDoArquivo();
    TImpressora::Fechar(std::move(imp), true);
    ASSERT_EQ(area->subWindowList().size(), 1);
    // The MDI area wraps the page window in a subwindow, so the window itself is that subwindow's
    // inner widget.
    QPointer<TJanelaDeRelatorio> j = qobject_cast<TJanelaDeRelatorio *>(area->subWindowList()[0]->widget());
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Vias - Página 1 de 3"));
    EXPECT_EQ(j->ricPagina->toPlainText(), texto(1));
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->Dono(), &principal);
    EXPECT_TRUE(QFileInfo::exists(arquivo)) << "the window keeps the spool while it is open";

    j->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleting one object can post the deletion of another, so a second pass is made before
    // checking that both the page window and its MDI frame are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(j.isNull());
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    EXPECT_TRUE(arquivosDoSpool().isEmpty());
    EXPECT_TRUE(area->subWindowList().isEmpty());

    // A run that printed nothing still only warns.
    ui::RecordingPresenter caixas;
    // Started without any page: closing it must give the warning and open no window, even though
    // showing was asked for.
    auto vazia = spool(0);
    TImpressora::Fechar(std::move(vazia), true);
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Nenhum registro foi selecionado")});
    EXPECT_TRUE(area->subWindowList().isEmpty());

    TImpressora::DefinirJanelaDePaginas(anterior);
    // `principal` and `area` end with this test, so the pointers registered for them are dropped
    // first.
    ui::setMainWindow(nullptr, nullptr);
}

}
