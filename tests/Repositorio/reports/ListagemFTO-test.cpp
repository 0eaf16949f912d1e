// The country listing of the menu printed through a text layout, end to end on a real server
// folder: the options asked per model, the operator's text file, raw bytes on the printer
// queue, a run without rows, and a new layout started from the listing's fields.
#include "Repositorio/reports/ImpressaoDeFTO.h"
#include "Repositorio/reports/Impressora.h"
#include "Repositorio/reports/JanelaDeRelatorio.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/ParametrosFTO.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/RelatorioFrpFTO.h"
#include "Repositorio/reports/RelatorioFrpNovoNome.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Texto.h"
#include "platform/os/RawPrinting.h"
#include "platform/report/Printing.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// The listing and its stored models meet through this title: escolherModelo derives the storage
// key from it and MostrarListaBase is called with it, so both must use the same text.
const QString kTitulo = QStringLiteral("País: Listagem");
const QString kSql = QStringLiteral("select Código, Nome from País");

// Fixture that puts three countries in the database and replaces the file dialog, the printer
// catalog and TMPDIR, so a print run needs no operator and no printer and leaves its files where a
// test can count them.
class ListagemFTO : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base goes first because the insert below already needs ModuloDados connected.
        ModuloConectado::SetUp();
        ModuloDados->Geral.execute(
            QStringLiteral("INSERT INTO País (Código, Nome) VALUES (105, 'Brasil'), (63, 'Argentina'), (23, 'Alemanha')"));
        tmpAnterior = qgetenv("TMPDIR");
        // Temporary files now land in this fixture's folder, which lets the tests assert that no
        // work or spool file stays behind.
        qputenv("TMPDIR", tmp.caminho().toLocal8Bit());
        arquivo = tmp.caminho(QStringLiteral("paises.txt"));
        // The lambda reads `arquivo` when it is called and holds `this`, so TearDown has to take
        // it out before the fixture is destroyed.
        dialogoAnterior = TImpressora::DefinirDialogoDoArquivo([this](QWidget *) { return arquivo; });
        // One queue, named in both fields of the catalog; the direct print test expects its
        // document on it.
        catalogoAnterior = report::setPrinterCatalogSource(
            [] { return report::PrinterCatalog{{QStringLiteral("Matricial")}, QStringLiteral("Matricial")}; });
    }
    void TearDown() override
    {
        // A window takes the ones it owns along; each is deleted only while it still lives.
        QList<QPointer<QWidget>> janelas;
        // The windows are only collected here, because deleting one can take others of the list
        // with it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TRelatorioBase *>(w) || qobject_cast<TJanelaDeRelatorio *>(w))
                janelas << w;
        // A QPointer whose window went with its owner is null by now, and deleting null does
        // nothing.
        for (const QPointer<QWidget> &w : janelas)
            delete w.data();
        report::setPrinterCatalogSource(catalogoAnterior);
        TImpressora::DefinirDialogoDoArquivo(dialogoAnterior);
        qputenv("TMPDIR", tmpAnterior);
        // The base comes last, so the windows are gone before the data module they use is taken
        // down.
        ModuloConectado::TearDown();
    }

    // Stores the model under the title's key and then records it as the one to use. Both steps are
    // needed: the model alone would be listed, while the recorded choice makes the next listing of
    // this title open with it.
    static void escolherModelo(const QString &nome, const QByteArray &modelo, const QString &tipo)
    {
        TModelosDeRelatorio modelos(&ModuloDados->Empresa);
        modelos.Abrir(ChaveDoTitulo(kTitulo));
        modelos.Gravar(nome, modelo, tipo);
        GuardarEscolhaDoModelo(ChaveDaEscolhaDoModelo(ChaveDoTitulo(kTitulo)), {nome, true});
    }
    // The listing from the menu's call; with a text layout chosen it is the FreeReport 2 window.
    TRelatorioFrp *abrirListagem()
    {
        MostrarListaBase(kTitulo, kSql, true);
        // The window that hands the listing over goes by a deferred delete, and no event loop runs
        // here to carry it out, so it is flushed by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Stays null when the listing opened in another kind of window; the tests assert on it
        // before they go on.
        TRelatorioFrp *janela = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *j = qobject_cast<TRelatorioFrp *>(w))
                janela = j;
        return janela;
    }
    // The text-print options dialog, shown and handed to `operar`, which confirms or cancels it.
    static std::function<int(QWidget *)> opcoes(std::function<void(TParametrosFTO &)> operar)
    {
        // Builds the runner that stands in for the modal loop. `operar` must press OK or Cancel,
        // since the value returned is the result that the pressed button leaves in the dialog.
        return [operar = std::move(operar)](QWidget *w) {
            auto *d = qobject_cast<TParametrosFTO *>(w);
            // The lambda returns a value, so the fatal ASSERT form would not compile; an
            // unexpected window is reported and then cancelled.
            EXPECT_TRUE(d) << w->metaObject()->className();
            if (!d)
                return int(ui::ModalResult::Cancel);
            w->show();
            operar(*d);
            return d->result();
        };
    }
    // The page of the operator's file with `linhas` from its top, 66 × 80.
    static QByteArray pagina(const QStringList &linhas)
    {
        QByteArray p;
        // Each line is padded to 80 characters and closed by CR LF, which makes 82 bytes, and 66
        // lines make 5412. Lines past the end of `linhas` come out as 80 blanks; a text longer
        // than 80 would not be cut.
        for (int l = 0; l < 66; ++l)
            p += TextoParaAnsi(l < linhas.size() ? linhas[l] : QString()).leftJustified(80, ' ') + "\r\n";
        return p;
    }

    // Declared before the other members, so it is destroyed after them; TMPDIR and the operator's
    // file both point into it.
    testsupport::PastaTemporaria tmp;
    QByteArray tmpAnterior;
    QString arquivo;
    TImpressora::TDialogoDoArquivo dialogoAnterior;
    report::PrinterCatalogSource catalogoAnterior;
};

// In the field lines the second value is a column counted from zero. For country 105,
// STR(CODIGO,5) gives two blanks and "105" from column 2 to column 6, and the upper-cased name
// starts at column 10. The line therefore reads four blanks, "105", three blanks, "BRASIL".
const QByteArray kLayout = "* Países, um por linha\r\n1\r\n0\r\n80\r\n0;2;STR(CODIGO,5);;5\r\n0;10;UPPER(NOME);;20\r\n";

TEST_F(ListagemFTO, OpcoesPorModeloEArquivoDoOperador)
{
    escolherModelo(QStringLiteral("Formulário"), kLayout, TipoModeloFTO);
    TRelatorioFrp *janela = abrirListagem();
    ASSERT_TRUE(janela);
    EXPECT_TRUE(janela->PermiteFTO);
    EXPECT_FALSE(janela->btnVisualizar->isEnabled()) << "a text layout has no preview";

    // Counts the openings of the options dialog: the first run is confirmed to a file, the second
    // only looks at what was remembered and cancels.
    int vezes = 0;
    ui::ScopedModalRunner executor(opcoes([&](TParametrosFTO &d) {
        if (++vezes == 1) {
            EXPECT_EQ(d.edtLinhas->value(), 66);
            EXPECT_EQ(d.edtColunas->value(), 80);
            EXPECT_TRUE(d.rbtImpressora->isChecked());
            EXPECT_EQ(d.edtVias->value(), 1);
            d.rbtArquivo->click();
            // Direct printing makes sense for a printer only, so choosing the file must disable
            // it.
            EXPECT_FALSE(d.cbxDireta->isEnabled());
            d.btnOk->click();
        } else {
            EXPECT_TRUE(d.rbtArquivo->isChecked()) << "the options confirmed last for this model";
            d.btnCancelar->click();
        }
    }));
    janela->btnImprimirClick(false);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    const QByteArray gravado = testsupport::LerArquivo(arquivo);
    // 66 lines of 82 bytes. It is fatal because the slices below rely on this size.
    ASSERT_EQ(gravado.size(), 5412);
    // One line per country.
    QStringList linhas;
    // Line l starts at byte l * 82, and taking 80 bytes leaves its CR LF out.
    for (int l = 0; l < 3; ++l)
        linhas << QString::fromLatin1(gravado.mid(l * 82, 80)).trimmed();
    // The statement has no order of its own, so the rows are compared sorted; as text, "105" comes
    // before "23".
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{"105   BRASIL", "23   ALEMANHA", "63   ARGENTINA"}));
    EXPECT_EQ(gravado.mid(0, 10 * 82).count("\r\n"), 10);
    // From the fourth line on, the page must equal an empty one, byte for byte.
    EXPECT_EQ(gravado.mid(3 * 82), pagina({}).mid(3 * 82));

    // Removed so that a file found after the second run could only come from that run.
    QFile::remove(arquivo);
    janela->btnImprimirClick(false);
    EXPECT_EQ(vezes, 2);
    EXPECT_FALSE(QFile::exists(arquivo)) << "Cancel prints nothing";
    // The operator's file was removed above, so anything found here would be a leftover of either
    // run.
    EXPECT_TRUE(QDir(tmp.caminho()).entryList(QDir::Files).isEmpty()) << "no work or spool file is left";
}

TEST_F(ListagemFTO, ImpressaoDiretaNaFilaEscolhida)
{
    escolherModelo(QStringLiteral("Formulário"), kLayout, TipoModeloFTO);
    TRelatorioFrp *janela = abrirListagem();
    ASSERT_TRUE(janela);
    // Leaves a single row, which makes the bytes sent to the printer fully predictable.
    janela->memFiltro->setPlainText(QStringLiteral("Código: 105"));
    // Collects the raw documents while it lives, so nothing reaches a real queue.
    os::RawPrintCapture fila;
    ui::ScopedModalRunner executor(opcoes([](TParametrosFTO &d) {
        d.rbtImpressora->click();
        d.cbxDireta->setChecked(true);
        // Decimal character codes separated by commas: 27 and 15 must arrive as the bytes 1B and
        // 0F ahead of the text.
        d.edtStrIni->setText(QStringLiteral("27,15"));
        // A page of four lines gives one line with data and three empty ones, hence four CR LF
        // pairs in the expected bytes.
        d.edtLinhas->setValue(4);
        d.btnOk->click();
    }));
    // Answers are queued before the run, because the question is asked in the middle of it.
    presenter.answers << ui::ModalResult::No;   // no positioning test
    janela->btnImprimirClick(false);
    EXPECT_EQ(presenter.texts(), QStringList{"Fazer teste de posicionamento ?"});
    ASSERT_EQ(fila.documents.size(), 1);
    EXPECT_EQ(fila.documents[0].printer, QStringLiteral("Matricial"));
    // Unlike the operator's file, the line isn't padded to 80 columns. The hex escape 0F ends at
    // the blank after it; a hex digit in that place would be read as part of the escape.
    EXPECT_EQ(fila.documents[0].bytes, QByteArray("\x1b\x0f    105   BRASIL\r\n\r\n\r\n\r\n"));
}

// "Tela": the pages in the report page window beside the options, which stay open; closing
// the page window deletes its spool file.
TEST_F(ListagemFTO, NaTelaAsPaginasFicamAoLadoDasOpcoes)
{
    // Installs the real page window for this run and keeps the previous function, which goes back
    // right after printing, before the results are examined.
    const auto anterior = TImpressora::DefinirJanelaDePaginas(MostrarJanelaDeRelatorio);
    escolherModelo(QStringLiteral("Formulário"), kLayout, TipoModeloFTO);
    TRelatorioFrp *janela = abrirListagem();
    ASSERT_TRUE(janela);
    ui::ScopedModalRunner executor(opcoes([](TParametrosFTO &d) {
        d.rbtTela->click();
        d.btnOk->click();
    }));
    janela->btnImprimirClick(true);
    TImpressora::DefinirJanelaDePaginas(anterior);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(janela->isVisible());
    TJanelaDeRelatorio *paginas = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TJanelaDeRelatorio *>(w))
            paginas = p;
    ASSERT_TRUE(paginas);
    EXPECT_EQ(paginas->windowTitle(), QStringLiteral("País: Listagem - Página 1 de 1"));
    // Three countries and the line after them; the fourth must be blank, which shows that no
    // further row was printed.
    QStringList linhas = paginas->ricPagina->toPlainText().split(u'\n').mid(0, 4);
    for (QString &l : linhas)
        l = l.trimmed();
    EXPECT_EQ(linhas.last(), QString());
    linhas.removeLast();
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{"105   BRASIL", "23   ALEMANHA", "63   ARGENTINA"}));
    QStringList arquivos;
    // The spool file lies in a subfolder, so the search has to be recursive, and hidden files are
    // counted too.
    QDirIterator i(tmp.caminho(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (i.hasNext())
        arquivos << i.next();
    EXPECT_EQ(arquivos.size(), 1) << "the spool file, in the program's private folder";
    // The paths were collected beforehand, because the check that follows needs them once the
    // window has gone.
    delete paginas;
    for (const QString &a : arquivos)
        EXPECT_FALSE(QFile::exists(a));
}

TEST_F(ListagemFTO, SemRegistrosAvisaENaoAbreJanela)
{
    escolherModelo(QStringLiteral("Formulário"), kLayout, TipoModeloFTO);
    TRelatorioFrp *janela = abrirListagem();
    ASSERT_TRUE(janela);
    // No country has this code, so the statement returns no rows.
    janela->memFiltro->setPlainText(QStringLiteral("Código: 999"));
    ui::ScopedModalRunner executor(opcoes([](TParametrosFTO &d) {
        d.rbtTela->click();
        d.btnOk->click();
    }));
    janela->btnImprimirClick(true);
    EXPECT_EQ(presenter.texts(), QStringList{"Nenhum registro foi selecionado"});
    EXPECT_TRUE(janela->isVisible()) << "the screen destination keeps the options open";
    EXPECT_TRUE(QDir(tmp.caminho()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// "Editar modelo..." with no model: the name dialog offers "&FTO", and a text layout starts
// from the listing's work file; it is stored only when the editor saves it.
TEST_F(ListagemFTO, NovoModeloDeTextoComecaDosCamposDaListagem)
{
    // A FreeReport 2 model takes the listing to the window that accepts text layouts.
    escolherModelo(QStringLiteral("Padrão"), QByteArray(), TipoModeloRelatorio);
    TRelatorioFrp *janela = abrirListagem();
    ASSERT_TRUE(janela);
    // With no model name, editing has to ask for a new one, which brings up the name dialog first.
    janela->edtModelo->setEditText(QString());
    QStringList texto;
    // One runner serves both dialogs in turn: it accepts the name dialog with the text layout
    // marked, then copies the editor's text and cancels.
    ui::ScopedModalRunner executor([&](QWidget *w) {
        if (auto *d = qobject_cast<TRelatorioFrpNovoNome *>(w)) {
            // The dialog is never shown here, so isVisible would be false; isVisibleTo tells
            // whether the box would appear along with it.
            EXPECT_TRUE(d->cbxFto->isVisibleTo(d));
            EXPECT_FALSE(d->cbxFto->isChecked());
            d->edtNovoNome->setText(QStringLiteral("Etiqueta"));
            d->cbxFto->setChecked(true);
            return int(ui::ModalResult::Ok);
        }
        auto *editor = qobject_cast<TRelatorioFrpFTO *>(w);
        EXPECT_TRUE(editor);
        if (!editor)
            return int(ui::ModalResult::Cancel);
        // Copied while the editor is open, since the checks run after it has closed.
        texto = editor->edtFTO->toPlainText().split(u'\n');
        return int(ui::ModalResult::Cancel);
    });
    janela->btnEditarModeloClick();
    // Fatal, because the next line reads by index.
    ASSERT_GT(texto.size(), 20);
    EXPECT_EQ(texto[1], QStringLiteral("* Formato de documento só texto sem itens *"));
    EXPECT_TRUE(texto.contains(QStringLiteral("* Alias: País")));
    // Name, type, size and decimals of the field in fixed columns, so the blanks between them
    // count.
    EXPECT_TRUE(texto.contains(QStringLiteral("* NOME       C         60        0")))
        << texto.join(u'\n').toStdString();
    EXPECT_FALSE(janela->Modelos.Localizar(QStringLiteral("Etiqueta"))) << "not saved, not stored";
}

// Documents that show several rows side by side: numbered default fields per row, filled from
// the first row on, empty past the last.
TEST_F(ListagemFTO, LinhasLadoALadoEmCamposPadraoNumerados)
{
    // Created but not shown; the test drives the text print steps itself and owns the window.
    std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(kTitulo, kSql));
    // ImpressaoFTO exists from this call until FinalizarImpressaoFTO, and the field calls between
    // them depend on it.
    janela->IniciarFTO();
    db::Dataset paises(QStringLiteral("qryPaises"));
    paises.setConnection(&ModuloDados->Geral);
    // The order fixes which row gets which number: 23 Alemanha, 63 Argentina, 105 Brasil, and
    // nothing for the fourth place.
    paises.setSql(QStringLiteral("select Código, Nome from País order by Código"));
    TListaDeCamposPadrao lista;
    // The dataset is still closed: the fields are described from it and it must be closed again
    // afterwards.
    janela->AdicionarArquivoTrabalhoFTO(paises, lista, QStringLiteral("PAISES"), 4);
    EXPECT_FALSE(paises.isActive()) << "put back as it was";
    QStringList descritos;
    for (const auto &c : lista)
        descritos << QStringLiteral("%1 %2 %3 %4").arg(c->Nome).arg(QChar::fromLatin1(c->Tipo)).arg(c->Tamanho).arg(c->Decimais);
    EXPECT_EQ(descritos.mid(0, 2), (QStringList{"CODIGO1 N 10 0", "NOME1 C 60 0"}));
    // Two fields for each of four rows. The numbering runs row by row, so the list starts with
    // CODIGO1 and NOME1 and ends with NOME4.
    EXPECT_EQ(descritos.size(), 8);
    EXPECT_EQ(descritos.last(), QStringLiteral("NOME4 C 60 0"));

    paises.open();
    // The values need an open dataset. The name is given in lower case here and looked up in upper
    // case below, so the case must not matter.
    janela->AdicionarCamposPadraoFTO(paises, QStringLiteral("paises"), 4);
    const auto valor = [&](const char *nome) { return janela->ImpressaoFTO->ObterCampoPadrao(QStringLiteral("PAISES"), QString::fromLatin1(nome))->Valor; };
    EXPECT_EQ(valor("CODIGO1").toInt(), 23);
    EXPECT_EQ(valor("NOME2").toString(), QStringLiteral("Argentina"));
    EXPECT_EQ(valor("NOME3").toString(), QStringLiteral("Brasil"));
    // Only three countries exist, so the fourth place holds zero and an empty text instead of
    // repeating the last row.
    EXPECT_EQ(valor("CODIGO4").toDouble(), 0.0);
    EXPECT_EQ(valor("NOME4").toString(), QString());
    // Only four rows were declared, and an unknown field is an error, not an empty value.
    EXPECT_THROW(janela->ImpressaoFTO->ObterCampoPadrao(QStringLiteral("PAISES"), QStringLiteral("NOME5")), EErro);
    janela->FinalizarImpressaoFTO();
    EXPECT_FALSE(janela->ImpressaoFTO);
}

}
