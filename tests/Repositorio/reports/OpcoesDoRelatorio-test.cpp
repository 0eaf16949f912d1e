// What the options window starts from and hands on: the identification of the build, the
// workstation's printer, the spin boxes of the title and columns, the filter dialog's extra
// fields.
#include "ItensPreparados.h"
#include "Repositorio/core/InformacoesDoSistema.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/reports/CanvasDeMedida.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "support/ModuloConectado.h"

#include "platform/report/Printing.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using testsupport::LerArquivo;
using testsupport::textos;

// Gives every test a Produto table with two rows, Ana and Bia, on top of the connected module of
// the base fixture, and a scripted replacement for the export file dialog. The printer source, the
// export dialog and the main window are settings shared by the whole process, and this fixture has
// no TearDown, so a test that changes one of them has to undo it before it ends.
class OpcoesDoRelatorio : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Criar(QStringLiteral("CREATE TABLE Produto(Nome VARCHAR(30) COLLATE PTBR_CI_AI, Preco FLOAT, Quantidade INT);"
                             "INSERT INTO Produto VALUES ('Ana', 10.25, 1), ('Bia', 20, 2);"));
    }

    // WriteOnly truncates, so an existing file ends up with just these bytes. The file is closed
    // when f leaves scope, so the caller can read it back at once. The ASSERT only leaves this
    // helper when the open fails: the failure is recorded but the calling test goes on.
    static void escrever(const QString &arquivo, const QByteArray &bytes)
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // What the save dialog was asked, and the name the operator "types" with the type of the
    // filter chosen.
    struct Dialogo {
        // Holds the latest call only, since each call of the replacement dialog overwrites these;
        // vezes alone carries over from one call to the next.
        QString titulo, inicial;
        QList<TTipoExportacao> tipos;
        TTipoExportacao escolhido = TTipoExportacao::PDF;
        int vezes = 0;
    };
    // Builds a dialog that answers at once instead of waiting for an operator. It keeps visto by
    // reference, so that Dialogo must live until another dialog is installed, while digitado and
    // filtro are copied. Without filtro the answer repeats the type the caller proposed. It always
    // returns a file, so a cancelled dialog is not covered by it.
    TDialogoDeExportacao responder(Dialogo &visto, const QString &digitado, std::optional<TTipoExportacao> filtro = {})
    {
        return [&visto, digitado, filtro](QWidget *, const QString &titulo, const QString &inicial,
                                          const QList<TTipoExportacao> &tipos, TTipoExportacao escolhido) {
            // The right side is built in full before the assignment, so visto.vezes + 1 still
            // reads the old count.
            visto = {titulo, inicial, tipos, escolhido, visto.vezes + 1};
            // The name goes back exactly as given, with no extension added; where a test expects
            // "produtos.txt", the ending has to come from the code that called the dialog.
            return std::optional<TArquivoDeExportacao>({digitado, filtro.value_or(escolhido)});
        };
    }

};

TEST_F(OpcoesDoRelatorio, IdentificacaoTrazARevisaoDasFontesDoPrograma)
{
    // The window and the preview each have an owner here, and the preview is declared last, so it
    // is destroyed before the window that made it.
    std::unique_ptr<TRelatorioFrp> janela(
        CriarListaBaseFr2(QStringLiteral("Produtos"), QStringLiteral("SELECT Nome FROM Produto")));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela);
    const QStringList linha = textos(tela->Preparado().pages[0], QStringLiteral("titIdentificacao"));
    ASSERT_EQ(linha.size(), 1);
    const QString revisao = ObterIdDaRevisaoDasFontes();
    // The id must be 40 lower-case hexadecimal digits. Checking its form first matters because an
    // empty id would make the next search look for just " r-".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(revisao).hasMatch()) << revisao.toStdString();
    EXPECT_TRUE(linha[0].contains(QStringLiteral(" r") + revisao + u'-')) << linha[0].toStdString();
    // Rejects one particular id, so a line that carries it next to the program's own revision
    // fails as well.
    EXPECT_FALSE(linha[0].contains(QStringLiteral("5e1a7c0d93b24f6a8e07c3d1b9f2a4e6c8d0b1f3")));
}

TEST_F(OpcoesDoRelatorio, ImpressoraPadraoDaEstacaoEscolhidaAoAbrir)
{
    struct Caso {
        // The name of the case, added to the failure message to tell which row broke.
        const char *oQue;
        report::PrinterCatalog catalogo;
        QString esperada;
    };
    // Each row gives the printer names, the default and the choice expected. In the third, the
    // list holds only "Primeira" and the default is "Sumiu", so the combo must show "Primeira" and
    // still have one entry: the unknown default is neither shown nor added.
    const Caso casos[] = {
        {"the default among others", {{"Primeira", "Da estação", "Terceira"}, "Da estação"}, "Da estação"},
        {"no default: the first", {{"Primeira", "Segunda"}, ""}, "Primeira"},
        {"a default the list lacks: the first", {{"Primeira"}, "Sumiu"}, "Primeira"},
        {"no printer at all", {{}, ""}, ""},
    };
    for (const Caso &c : casos) {
        // The source is replaced before the window is built, because nothing later in the loop
        // makes the window read its printers again. The lambda refers to c, which lives for this
        // iteration only, so the former source has to be back before the next one starts.
        const auto anterior = report::setPrinterCatalogSource([&] { return c.catalogo; });
        TRelatorioFrp janela;
        EXPECT_EQ(janela.cbxImpressora->currentText(), c.esperada) << c.oQue;
        // With no printers the combo must be really empty; a blank placeholder entry would give
        // the same currentText but a count of 1.
        EXPECT_EQ(janela.cbxImpressora->count(), c.catalogo.names.size()) << c.oQue;
        report::setPrinterCatalogSource(anterior);
    }
}

TEST_F(OpcoesDoRelatorio, EspacamentosComFaixaEValorInicial)
{
    TRelatorioFrp janela;
    struct Caso {
        QSpinBox *caixa;
        int minimo, maximo, inicial;
    };
    // A QSpinBox nobody configured runs from 0 to 99 and starts at 0, so the two font rows match
    // those defaults. The rows that prove a setting are pplSepInfoCab, which starts at 12, and
    // edtEspColuna, which goes no lower than 1 and starts at 4.
    const Caso casos[] = {
        {janela.pplSepInfoCab, 0, 99, 12},
        {janela.pplFonteAltura, 0, 99, 0},
        {janela.pplFonteLargura, 0, 99, 0},
        {janela.edtEspColuna, 1, 99, 4},
    };
    for (const Caso &c : casos) {
        const std::string nome = c.caixa->objectName().toStdString();
        EXPECT_EQ(c.caixa->minimum(), c.minimo) << nome;
        EXPECT_EQ(c.caixa->maximum(), c.maximo) << nome;
        EXPECT_EQ(c.caixa->value(), c.inicial) << nome;
    }
}

// A report's extra filter fields are rows of the filter dialog, titled by the dictionary, and
// what is typed on them filters the report.
TEST_F(OpcoesDoRelatorio, CamposExtrasChegamAoDialogoDeFiltroEFiltram)
{
    // Two countries, of which the filter must keep one: with the condition lost, the report would
    // list code 8 as well as 639.
    ModuloDados->Geral.execute(QStringLiteral("INSERT INTO País (Código, Nome) VALUES (639, 'Argentina'), (8, 'Oito')"));
    std::unique_ptr<TRelatorioFrp> janela(
        CriarListaBaseFr2(QStringLiteral("Países"), QStringLiteral("SELECT Código FROM País")));
    // The query selects only Código, so the condition on Nome has to work on a column that is not
    // in the select list.
    janela->CamposExtras = QStringList{QStringLiteral("País.Nome")};
    QStringList rotulos;
    // Receives the windows run modally while it is in scope, so the click on btnFiltro returns
    // only after this function has filled in and confirmed the dialog. It turns away a window of
    // another type, which then shows up as an empty rotulos.
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *d = qobject_cast<TFiltroEdicao *>(w);
        if (!d)
            return int(QDialog::Rejected);
        for (int i = 0; i < d->NumeroDeLinhas(); ++i) {
            rotulos << d->Rotulo(i);
            // The row is found by its label, not by its position, so the typed value cannot land
            // on Código if the order changes; the order itself is checked after the click.
            if (d->Rotulo(i) == QStringLiteral("Descrição"))
                d->DefinirValor(i, QStringLiteral("Argentina"));
        }
        d->Confirmar();
        return d->result();
    });
    janela->btnFiltro->click();
    EXPECT_EQ(rotulos, (QStringList{"Código", "Descrição"}));
    EXPECT_EQ(janela->memFiltro->toPlainText(), QStringLiteral("Descrição: Argentina"));
    janela->cbxIdentificacao->setChecked(true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(textos(tela->Preparado().pages[0], QStringLiteral("detCódigo")), QStringList{"639"});
}

// "Salvar..." of the preview starts in the operator's documents with the report's name and
// saves as the type chosen in its dialog when the name has no extension; an existing file is
// written over only after a Yes.
TEST_F(OpcoesDoRelatorio, SalvarDaVisualizacaoPeloTipoEscolhidoNaPastaDosDocumentos)
{
    std::unique_ptr<TRelatorioFrp> janela(
        CriarListaBaseFr2(QStringLiteral("Produtos"), QStringLiteral("SELECT Nome FROM Produto")));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela);
    Dialogo visto;
    const QString semExtensao = tmp.caminho(QStringLiteral("produtos"));
    // The operator's choice here is a name without extension plus the text filter, so the file
    // expected is "produtos.txt". The dialog installed before is kept in anterior and put back on
    // the last line, as visto dies with this test.
    auto anterior = DefinirDialogoDeExportacao(responder(visto, semExtensao, TTipoExportacao::Texto));
    tela->btnSalvar->click();
    EXPECT_EQ(visto.titulo, QStringLiteral("Salvar relatório emitido"));
    EXPECT_EQ(visto.inicial, QDir(PastaDosDocumentos()).filePath(QStringLiteral("Produtos")));
    // Guards against a bare name that would resolve to the directory the program was started from.
    EXPECT_NE(QFileInfo(visto.inicial).absolutePath(), QDir::currentPath());
    EXPECT_EQ(visto.tipos.size(), 8);
    // The target did not exist yet, so no question may have come up; this also means that the
    // single question expected further down belongs to the PDF.
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    const QByteArray texto = LerArquivo(semExtensao + QStringLiteral(".txt"));
    EXPECT_TRUE(texto.contains("Ana")) << texto.toStdString();
    // Writing under the bare name, even in addition to the right file, is an error.
    EXPECT_FALSE(QFile::exists(semExtensao));

    // The name's own extension wins over the filter.
    DefinirDialogoDeExportacao(responder(visto, tmp.caminho(QStringLiteral("produtos.csv")), TTipoExportacao::PDF));
    tela->btnSalvar->click();
    EXPECT_TRUE(LerArquivo(tmp.caminho(QStringLiteral("produtos.csv"))).contains("Ana"));

    // Over an existing file: No keeps it, Yes replaces it.
    const QString pdf = tmp.caminho(QStringLiteral("existente.pdf"));
    escrever(pdf, "antigo");
    // No filter is given, so the type is whatever the preview proposes, and the name already ends
    // in .pdf.
    DefinirDialogoDeExportacao(responder(visto, pdf));
    presenter.answers = {ui::ModalResult::No};
    tela->btnSalvar->click();
    EXPECT_EQ(presenter.texts(),
              QStringList{QStringLiteral("Arquivo %1 já existe, sobrescrever?").arg(QDir::toNativeSeparators(pdf))});
    EXPECT_EQ(LerArquivo(pdf), QByteArray("antigo"));
    presenter.answers = {ui::ModalResult::Yes};
    tela->btnSalvar->click();
    // A PDF file begins with the signature %PDF, so this shows both that the old bytes are gone
    // and that the format is the right one.
    EXPECT_TRUE(LerArquivo(pdf).startsWith("%PDF"));
    DefinirDialogoDeExportacao(anterior);
}

// The export target of the options window has its file dialog, with the checked type, and a
// typed name of an existing file is not replaced without a question.
TEST_F(OpcoesDoRelatorio, ArquivoDaExportacaoComDialogoEPerguntaAntesDeSobrescrever)
{
    auto *janela = CriarListaBaseFr2(QStringLiteral("Produtos: Estoque"), QStringLiteral("SELECT Nome FROM Produto"));
    // The window is held by a raw pointer because it deletes itself once it has printed; viva
    // turns null at that moment, and is what tells whether janela may still be used.
    QPointer<TRelatorioFrp> viva(janela);
    janela->cbxExportar->setChecked(true);
    janela->rbtTexto->click();
    Dialogo visto;
    const QString escolhido = tmp.caminho(QStringLiteral("estoque"));
    auto anterior = DefinirDialogoDeExportacao(responder(visto, escolhido));
    janela->btnArquivoExportacao->click();
    EXPECT_EQ(visto.titulo, QStringLiteral("Nome do arquivo a ser gerado"));
    // Unlike the preview, which offers eight types, this dialog offers only the one whose radio
    // button is checked.
    EXPECT_EQ(visto.tipos, QList<TTipoExportacao>{TTipoExportacao::Texto});
    // The colon of the title becomes a blank, and with the blank that already followed it there
    // are two between the words.
    EXPECT_EQ(visto.inicial, QDir(PastaDosDocumentos()).filePath(QStringLiteral("Produtos  Estoque")));
    EXPECT_EQ(janela->edtExportacao->text(), escolhido + QStringLiteral(".txt"));

    // A name typed over a file that exists: No keeps the file and the window.
    const QString digitado = tmp.caminho(QStringLiteral("digitado.txt"));
    escrever(digitado, "antigo");
    janela->edtExportacao->setText(digitado);
    presenter.answers = {ui::ModalResult::No};
    // The window has to be shown first, or the isVisible check after the refused print would fail
    // even for a window that stayed open.
    janela->show();
    janela->btnImprimir->click();
    EXPECT_EQ(presenter.texts(),
              QStringList{QStringLiteral("Arquivo %1 já existe, sobrescrever?").arg(QDir::toNativeSeparators(digitado))});
    EXPECT_EQ(LerArquivo(digitado), QByteArray("antigo"));
    // Stops here if the window was deleted after the No, since all the lines below use janela.
    ASSERT_TRUE(viva);
    EXPECT_TRUE(janela->isVisible());

    // One confirmed in the dialog is written without asking again.
    escrever(escolhido + QStringLiteral(".txt"), "antigo");
    // Clearing the list makes the counts that follow start from zero: one question for the dialog,
    // then none for the print.
    presenter.shown.clear();
    presenter.answers = {ui::ModalResult::Yes};
    // The dialog answers with the same name as before, which now belongs to an existing file, so
    // the question is asked at this point and the print relies on its answer.
    janela->btnArquivoExportacao->click();
    EXPECT_EQ(presenter.texts().size(), 1);
    presenter.shown.clear();
    janela->btnImprimir->click();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(LerArquivo(escolhido + QStringLiteral(".txt")).contains("Ana"));
    // The window is removed by a deferred delete, which waits for an event loop. None runs in the
    // test, so the pending deletes are delivered by hand before viva is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viva);
    // Does nothing when viva is null, as expected; if the window did survive, it is freed here
    // instead of leaking into the next tests.
    delete viva.data();
    DefinirDialogoDeExportacao(anterior);
}

// The text file of a listing keeps a blank between a right-aligned code and the name after it,
// and the names under their heading.
TEST_F(OpcoesDoRelatorio, TextoDaListagemSeparaOsCodigosENomesSobOTitulo)
{
    // Codes of three digits and of one make the alignment visible: with right-aligned codes, 8
    // gets more blanks before it than 639, and both names still start at the same place.
    ModuloDados->Geral.execute(QStringLiteral("INSERT INTO País (Código, Nome) VALUES (639, 'Argentina'), (8, 'Oito')"));
    std::unique_ptr<TRelatorioFrp> janela(
        CriarListaBaseFr2(QStringLiteral("Países"), QStringLiteral("SELECT Código, Nome FROM País ORDER BY Nome")));
    janela->pplFonteAltura->setValue(16); // one text row per report line
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela);
    const QString txt = tmp.caminho(QStringLiteral("paises.txt"));
    ASSERT_TRUE(ExportarPelaExtensao(tela->Preparado(), txt));
    // The export is read as Latin-1, one character for each byte, with CR LF between lines.
    // Positions found in these strings are therefore columns of the text file.
    const QStringList linhas = QString::fromLatin1(LerArquivo(txt)).split(QStringLiteral("\r\n"));
    const QString todas = linhas.join(QStringLiteral("|\n"));
    // The dots match the accented letters, so the pattern needs no accents of its own: "Descri..o"
    // takes the two of "Descrição".
    const QStringList cabecalho = linhas.filter(QRegularExpression(QStringLiteral("^C.digo +Descri..o$")));
    ASSERT_EQ(cabecalho.size(), 1) << todas.toStdString();
    const qsizetype coluna = cabecalho[0].indexOf(QStringLiteral("Descri"));
    for (const char *nome : {"Argentina", "Oito"}) {
        // The " +" between the digits and the name is the blank that must not disappear:
        // "639Argentina" would match nothing and fail the size check below.
        const QStringList linha = linhas.filter(QRegularExpression(QStringLiteral("^ *\\d+ +%1$").arg(QLatin1String(nome))));
        ASSERT_EQ(linha.size(), 1) << nome << "\n" << todas.toStdString();
        EXPECT_EQ(linha[0].indexOf(QLatin1String(nome)), coluna) << todas.toStdString();
    }
}

// A number wider than the column's sample (a long fraction, an amount past 999 million, their
// total) widens its column: the page never cuts its leading digits.
TEST_F(OpcoesDoRelatorio, ColunaNumericaLargaOBastanteParaSeusValoresESuaSoma)
{
    // One seventh has no short decimal form and prints with fifteen digits after the comma, and
    // both amounts have ten digits before it. Their sum, 1234567890.5 + 9876543210.25 =
    // 11111111100.75, is one digit longer still, so the column has to fit the total and not just
    // its rows.
    Criar(QStringLiteral("CREATE TABLE Fracao(Nome VARCHAR(5), Razao FLOAT, Quantia FLOAT);"
                         "INSERT INTO Fracao VALUES ('a', 1.0 / 7, 1234567890.5), ('b', 2, 9876543210.25);"));
    std::unique_ptr<TRelatorioFrp> janela(
        CriarListaBaseFr2(QStringLiteral("Frações"), QStringLiteral("SELECT Nome, Razao, Quantia FROM Fracao")));
    // Only Quantia gets a mask; Razao prints its value in full, which is what makes it wide.
    janela->Mascaras[QStringLiteral("Quantia")] = QStringLiteral("#,##0.00");
    janela->MarcarSoma(QStringLiteral("Quantia"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela);
    const report::PreparedPage &p = tela->Preparado().pages[0];
    EXPECT_EQ(textos(p, QStringLiteral("detRazao")), (QStringList{"0,142857142857143", "2"}));
    EXPECT_EQ(textos(p, QStringLiteral("detQuantia")), (QStringList{"1.234.567.890,50", "9.876.543.210,25"}));
    EXPECT_EQ(textos(p, QStringLiteral("sumQuantia")), QStringList{"11.111.111.100,75"});
    int vistos = 0;
    for (const report::PreparedItem &i : p.items) {
        if (!i.name.startsWith(QStringLiteral("det")) && !i.name.startsWith(QStringLiteral("sum")))
            continue;
        ++vistos;
        // Measures with the font of the item itself; the room for the text is the item's width
        // less the padding on both sides.
        const TCanvasDeMedida canvas(i.font);
        EXPECT_LE(canvas.LarguraDoTexto(i.text()), i.rect.width() - 2 * i.padding)
            << i.name.toStdString() << " " << i.text().toStdString();
    }
    // Two rows of three columns and one total make 7. Without this count the loop would also pass
    // if the item names changed and it measured nothing.
    EXPECT_EQ(vistos, 7);
    // The columns stand side by side still.
    const report::PreparedItem *razao = p.findItem(QStringLiteral("detRazao"));
    const report::PreparedItem *quantia = p.findItem(QStringLiteral("detQuantia"));
    ASSERT_TRUE(razao && quantia);
    // A widened Razao has to push Quantia to the right, not run underneath it.
    EXPECT_LE(razao->rect.right(), quantia->rect.left());
}

// The listing window fits the MDI area of a main window at its starting size (1024 x 700,
// with its menu, toolbar and status line): its buttons and every tab are in view, nothing cut.
TEST_F(OpcoesDoRelatorio, JanelaDaListagemCabeNaAreaDaJanelaPrincipal)
{
    QMainWindow principal;
    auto *area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    principal.menuBar()->addMenu(QStringLiteral("Arquivo"));
    principal.addToolBar(QStringLiteral("Comandos"))->addAction(QStringLiteral("Sair"));
    principal.statusBar()->showMessage(QStringLiteral("Pronto"));
    principal.resize(1024, 700);
    principal.show();
    // The MDI helper below finds its area through this registration. It is cleared at the end,
    // because principal and area are local and the registered pointers would outlive them.
    ui::setMainWindow(&principal, area);
    TRelatorioFrp *janela = CriarListaBaseFr2(
        QStringLiteral("Produtos"), QStringLiteral("SELECT Nome, Preco, Quantidade FROM Produto"));
    QMdiSubWindow *moldura = ui::showAsMdiChild(janela);
    ASSERT_TRUE(moldura);
    // Lets the pending layout and resize events run, so that the sizes measured below are the
    // final ones.
    QCoreApplication::processEvents();
    // Subwindows are children of the area's viewport, so their geometry can be compared with this
    // rectangle directly. The buttons lie deeper, which is why the loop maps their corner to the
    // viewport first.
    const QRect visivel = area->viewport()->rect();
    EXPECT_TRUE(visivel.contains(moldura->geometry())) << moldura->geometry().width() << "x"
                                                       << moldura->geometry().height() << " in " << visivel.width()
                                                       << "x" << visivel.height();
    for (QWidget *w : {static_cast<QWidget *>(janela->btnImprimir), static_cast<QWidget *>(janela->btnVisualizar),
                       static_cast<QWidget *>(janela->btnCancelar)}) {
        const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(visivel.contains(r)) << w->objectName().toStdString();
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString(); // caption not cut
    }
    // Every tab's contents get the room they ask for.
    for (int i = 0; i < janela->pgcInfo->count(); ++i) {
        QWidget *aba = janela->pgcInfo->widget(i);
        // A tab's page is hidden until it is the current one and may not have its final size, so
        // each page is brought to the front and its events processed before it is measured.
        janela->pgcInfo->setCurrentIndex(i);
        QCoreApplication::processEvents();
        EXPECT_GE(aba->height(), aba->minimumSizeHint().height()) << aba->objectName().toStdString();
        EXPECT_GE(aba->width(), aba->minimumSizeHint().width()) << aba->objectName().toStdString();
    }
    ui::setMainWindow(nullptr, nullptr);
    // The frame owns the window inside it, so this deletes janela too.
    delete moldura;
}

}
