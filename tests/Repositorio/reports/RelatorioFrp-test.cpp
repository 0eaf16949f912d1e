/*
 * Drives FRP report windows from settings to finished output, mostly over the three-row Produto
 * table. A typical test creates a window, sets its controls or models, calls Visualizar and reads
 * items by name from the prepared pages, or exports them and reads the file back. MontarRelatorio
 * is the other way in: it leaves a report that ObterRelatorio hands out until
 * EncerrarTelaDeVisualizacao ends it. Dialogs and messages are replaced by hooks and by the
 * fixture's presenter, whose answers must be set before the action that asks. A data form with its
 * own queries and a scripted routine cover customised reports.
 */
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/reports/LayoutGerado.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Produtos.h"

#include "platform/report/Page.h"
#include "platform/report/Printing.h"
#include "platform/ui/Modal.h"
#include "platform/report/PreviewView.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace produtos;
using TProdutosFr2 = produtos::TRelatorioDeProdutos<TRelatorioFrp>;

TEST_F(Relatorio, ListagemDeUmaConsultaOrdenadaFiltradaPreviaEExportada)
{
    // The factory hands over a bare pointer, so the test owns the window. The three fields of kSql
    // fill lbxSim, the list of columns to print.
    std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(QStringLiteral("Produtos: Estoque"), kSql));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Produtos: Estoque"));
    ASSERT_EQ(janela->lbxSim->count(), 3);
    // The sum and the mask are keyed by field name, not by column position. Together they explain
    // the figures below: the masked 20 prints as 20,00 and the column gets a sumPreco item.
    janela->MarcarSoma(QStringLiteral("Preco"));
    janela->Mascaras[QStringLiteral("Preco")] = QStringLiteral("#,##0.00");
    janela->cbxData->setChecked(true);
    janela->cbxHora->setChecked(true);
    janela->cbxIdentificacao->setChecked(true);
    // Lines a text line apart, so the text file gives each its own row.
    janela->pplFonteAltura->setValue(16);
    // Descending by name, and the operator's filter with an apostrophe in it.
    QListWidgetItem *nome = janela->clbCampos->item(0);
    // The direction travels in the item's text and the check mark is what puts the field into the
    // order. The same text is later printed after "Ordem: " in the title.
    nome->setText(QStringLiteral("Descendente por Nome"));
    nome->setCheckState(Qt::Checked);
    // The filter line is a field name, a colon and values split by semicolons. This one keeps two
    // of the three products, so the total must be 20 + 10.25 = 30.25 and the record count 2.
    janela->memFiltro->setPlainText(QStringLiteral("Nome: O'Brien;Ana"));

    // The controls are read when the preview is made, so every setting has to be in place before
    // this call. The returned form belongs to the caller, and the references taken from it below
    // are good only while it lives.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_TRUE(janela->TelaGenerica);
    EXPECT_EQ(tela->Preview->pageCount(), 1);
    // The value typed by the operator must not appear in the statement text itself. An apostrophe
    // pasted between quotes would end the string literal early and break the query.
    EXPECT_FALSE(tela->Campos.sqlText().contains(QStringLiteral("Brien"))) << tela->Campos.sqlText().toStdString();
    const report::PreparedReport &preparado = tela->Preparado();
    // One prepared report: the data form, its report and the preview hold the same pages.
    EXPECT_EQ(&preparado, &tela->Relatorio.prepared());
    // Addresses are compared, not contents: a copy with equal pages would fail here.
    EXPECT_EQ(&preparado, &tela->Preview->report());
    ASSERT_EQ(preparado.pageCount(), 1);
    const report::PreparedPage &p = preparado.pages[0];
    EXPECT_EQ(preparado.title, QStringLiteral("Produtos: Estoque"));
    EXPECT_EQ(textos(p, QStringLiteral("titTitulo")), QStringList{"Produtos: Estoque"});
    EXPECT_EQ(textos(p, QStringLiteral("titOpcao1")), QStringList{"Ordem: Descendente por Nome"});
    EXPECT_EQ(textos(p, QStringLiteral("titOpcao2")), QStringList{"Nome: O'Brien;Ana"});
    EXPECT_EQ(textos(p, QStringLiteral("cabNome")), QStringList{"Nome"});
    // Descending order puts O'Brien before Ana, the reverse of the order in which they were
    // inserted. Zé is absent because the filter leaves it out.
    EXPECT_EQ(textos(p, QStringLiteral("detNome")), (QStringList{"O'Brien", "Ana"}));
    EXPECT_EQ(textos(p, QStringLiteral("detPreco")), (QStringList{"20,00", "10,25"}));
    EXPECT_EQ(textos(p, QStringLiteral("sumPreco")), QStringList{"30,25"});
    EXPECT_EQ(textos(p, QStringLiteral("lblContador")), QStringList{"Total de registros = "});
    EXPECT_EQ(textos(p, QStringLiteral("Contador")), QStringList{"2"});
    EXPECT_EQ(textos(p, QStringLiteral("ctdPagina")), QStringList{"Página 1"});

    const QString pdf = tmp.caminho(QStringLiteral("lista.pdf"));
    // The capital extension is deliberate: the format has to be picked without regard to letter
    // case.
    const QString txt = tmp.caminho(QStringLiteral("lista.TXT"));
    const QString xlsx = tmp.caminho(QStringLiteral("lista.xlsx"));
    ASSERT_TRUE(ExportarPelaExtensao(preparado, pdf));
    ASSERT_TRUE(ExportarPelaExtensao(preparado, txt));
    ASSERT_TRUE(ExportarPelaExtensao(preparado, xlsx));
    // The leading bytes tell the formats apart: a PDF starts with %PDF, and an xlsx is a ZIP
    // package, which starts with PK.
    EXPECT_TRUE(LerArquivo(pdf).startsWith("%PDF"));
    EXPECT_TRUE(LerArquivo(xlsx).startsWith("PK"));
    // The text file has every column where the layout put it: one character per 9.144 units
    // from the left margin.
    const QStringList linhas = QString::fromLatin1(LerArquivo(txt)).split(QStringLiteral("\r\n"));
    const report::PreparedItem *cabPreco = p.findItem(QStringLiteral("cabPreco"));
    ASSERT_TRUE(cabPreco);
    // A numeric column's heading stands to the right, as its values do.
    const int fim = qRound((cabPreco->rect.right() - p.margins.left()) / 9.144);
    // The blank after Nome matters. The filter line in the title also starts with Nome, but goes
    // on with a colon, and without the blank it could be taken for the heading.
    const auto cabecalho = std::find_if(linhas.begin(), linhas.end(), [](const QString &l) { return l.startsWith(QStringLiteral("Nome ")); });
    ASSERT_NE(cabecalho, linhas.end()) << linhas.join(u'\n').toStdString();
    // Preco has five letters, so its start plus 5 is the column just past its end. One column of
    // slack absorbs the rounding from page units to characters.
    EXPECT_NEAR(cabecalho->indexOf(QStringLiteral("Preco")) + 5, fim, 1) << cabecalho->toStdString();
    // Gives the starting character column of an item, or -1 when the page has none of that name,
    // which makes a missing Contador fail the comparison further down.
    auto colunaDe = [&](const char *item) {
        const report::PreparedItem *i = p.findItem(QString::fromLatin1(item));
        return i ? qRound((i->rect.left() - p.margins.left()) / 9.144) : -1;
    };
    // The pattern is anchored at both ends, so a match is a whole line holding exactly one record.
    // Two rows merged into one line would match neither pattern.
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^O'Brien +20,00 +2$"))).size(), 1)
        << linhas.join(QStringLiteral("|\n")).toStdString();
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^Ana +10,25 +1$"))).size(), 1);
    // The search uses only the start of the label, so a label cut short by the number would still
    // be found and then shown by the full comparison.
    const QStringList contador = linhas.filter(QStringLiteral("Total de re"));
    ASSERT_EQ(contador.size(), 1);
    // The count sits closer to its label than a character cell: it follows the label, nothing lost.
    EXPECT_EQ(contador[0], QStringLiteral("Total de registros = 2"));
    EXPECT_GT(colunaDe("Contador"), colunaDe("lblContador"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Produtos: Estoque")));
    // Messages pile up in the presenter. Clearing them lets the next check demand that the refusal
    // is the one message shown.
    presenter.shown.clear();
    // An unknown extension is refused with a false result and a message to the operator, not with
    // an exception.
    EXPECT_FALSE(ExportarPelaExtensao(preparado, tmp.caminho(QStringLiteral("lista.jpg"))));
    EXPECT_EQ(presenter.texts(),
              QStringList{"Exportação não pode ser realizada porque o arquivo destino contém extensão inválida"});
}

TEST_F(Relatorio, TextoDaListagemTemUmaLinhaPorLinhaDoRelatorioComAAlturaPadrao)
{
    // No font height and no mask are set here, so the generated layout keeps its defaults. That is
    // also why the price 20 is expected as a bare 20 below, while the masked listing of the
    // previous test prints 20,00.
    std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(QStringLiteral("Produtos"), kSql));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela);
    const QString txt = tmp.caminho(QStringLiteral("lista.txt"));
    ASSERT_TRUE(ExportarPelaExtensao(tela->Preparado(), txt));
    const QStringList linhas = QString::fromLatin1(LerArquivo(txt)).split(QStringLiteral("\r\n"));
    // The lines of a proportional 8-point layout are closer than a text line; none merges.
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^Ana +10,25 +1$"))).size(), 1) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^O'Brien +20 +2$"))).size(), 1) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas.filter(QStringLiteral("Total de registros = 3")).size(), 1) << linhas.join(u'\n').toStdString();
}

// A listing's rows are whole units apart while the font that measured them is not a whole
// number of units high: the text file must follow the rows, in whatever font the machine
// matched for the family asked.
TEST_F(Relatorio, TextoDaListagemLongaTemCadaRegistroEmSuaLinhaEmQualquerFonte)
{
    // Adds Item01 to Item40. The padded number fills every %1, so the seventh row is written as
    // 'Item07', 07.25, 07 and the database reads the last two as 7.25 and 7. With the three
    // products of the fixture the table holds 43 rows.
    for (int i = 1; i <= 40; ++i)
        Criar(QStringLiteral("INSERT INTO Produto VALUES ('Item%1', %1.25, %1);").arg(i, 2, 10, QLatin1Char('0')));
    for (const char *familia : {"Arial", "Helvetica", "Times New Roman", "Courier New", "Verdana", "DejaVu Sans"}) {
        SCOPED_TRACE(familia);
        std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(QStringLiteral("Produtos"), kSql));
        // The family has to be set before Visualizar, since the row spacing comes from measuring
        // the font when the layout is generated.
        janela->Fonte.setFamily(QString::fromLatin1(familia));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
        ASSERT_TRUE(tela);
        const QString txt = tmp.caminho(QStringLiteral("longa.txt"));
        ASSERT_TRUE(ExportarPelaExtensao(tela->Preparado(), txt));
        const QStringList linhas = QString::fromLatin1(LerArquivo(txt)).split(QStringLiteral("\r\n"));
        // Text for failure messages only: the family the machine really matched, then the whole
        // file. The name asked for would not explain a failure on a machine that lacks that font.
        const std::string todas = (QFontInfo(tela->Preparado().pages[0].findItem(QStringLiteral("detNome"))->font).family()
                                   + u'\n' + linhas.join(u'\n')).toStdString();
        for (int i = 1; i <= 40; ++i) {
            const QString valor = QStringLiteral("%1,25").arg(i);
            // The name is padded but the price and quantity are not: for 7 the pattern is ^Item07
            // +7,25 +7$. The first arg fills only %1, leaving %2 and %3 for the next two calls.
            const QRegularExpression linha(QStringLiteral("^Item%1 +%2 +%3$").arg(i, 2, 10, QLatin1Char('0')).arg(valor).arg(i));
            // Exactly one match catches both kinds of failure: a record merged with its neighbour
            // gives none, and a record written twice gives two.
            ASSERT_EQ(linhas.filter(linha).size(), 1) << i << "\n" << todas;
        }
        EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^Ana +10,25 +1$"))).size(), 1) << todas;
        EXPECT_EQ(linhas.filter(QStringLiteral("Total de registros = 43")).size(), 1) << todas;
    }
}

TEST_F(Relatorio, ListagemDeUmaListaOuDeUmDataSetComColunasGeradas)
{
    QTreeWidget lista;
    // The second heading would close a bracketed identifier and start another statement if it were
    // used as a column name. The generated names Coluna1 and Coluna2 keep such text out of the
    // SQL, and the heading survives as a display label.
    lista.setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome]; DROP TABLE Produto; --")});
    new QTreeWidgetItem(&lista, {QStringLiteral("1"), QStringLiteral("Primeiro")});
    // An empty cell must still produce its row, so detColuna2 is expected to hold an empty string
    // as its second text.
    new QTreeWidgetItem(&lista, {QStringLiteral("2"), QString()});
    std::unique_ptr<TRelatorioFrp> janela(CriarListaFr2(QStringLiteral("Lista"), lista));
    EXPECT_EQ(janela->Campos.fieldNames(), (QStringList{"Coluna1", "Coluna2"}));
    EXPECT_EQ(janela->Campos.field(1).displayLabel(), QStringLiteral("Nome]; DROP TABLE Produto; --"));
    // The size comes from the longest value, not from the heading: Primeiro has 8 letters and the
    // other cell is empty, while the heading is far longer.
    EXPECT_EQ(janela->Campos.field(1).size(), 8);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    const report::PreparedPage &p = tela->Preparado().pages[0];
    EXPECT_EQ(textos(p, QStringLiteral("cabColuna2")), QStringList{"Nome]; DROP TABLE Produto; --"});
    EXPECT_EQ(textos(p, QStringLiteral("detColuna2")), (QStringList{"Primeiro", ""}));

    db::Dataset produtos(QStringLiteral("Produtos"));
    produtos.setConnection(&ModuloDados->Empresa);
    produtos.setSql(kSql);
    produtos.open();
    produtos.fieldByName(QStringLiteral("Preco")).setDisplayLabel(QStringLiteral("Preço unitário"));
    // Parks the source on its third and last record, so that reading all its rows for the listing
    // has a position to put back. The recNo check below would prove little if the cursor had
    // stayed on the first record.
    produtos.last();
    std::unique_ptr<TRelatorioFrp> porDados(CriarListaFr2(QStringLiteral("Dados"), produtos));
    EXPECT_EQ(produtos.recNo(), 3); // back where it was
    // Controls left disabled would freeze whatever is bound to the caller's dataset, so the copy
    // must end with them enabled again.
    EXPECT_FALSE(produtos.controlsDisabled());
    EXPECT_EQ(porDados->Campos.recordCount(), 3);
    // The listing shows the label set on the source field, while the copied field itself is
    // reached as Coluna2.
    EXPECT_EQ(porDados->lbxSim->item(1)->text(), QStringLiteral("Preço unitário"));
    EXPECT_EQ(porDados->Campos.fieldByName(QStringLiteral("Coluna2")).asFloat(), 10.25);
}


TEST_F(Relatorio, ModeloGuardadoEscolhidoPorOperador)
{
    std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(QStringLiteral("Produtos"), kSql));
    // A model made from the generated layout, with a title band of its own.
    janela->MontarRelatorio(true, 2);
    report::Report &r = janela->ObterRelatorio();
    report::Band &titulo = r.page(0)->addBand(report::BandType::ReportTitle, QStringLiteral("bndMeuTitulo"),
                                              QRectF(36, 10, 684, 20));
    titulo.addMemo(QStringLiteral("lblModelo"), QRectF(0, 0, 300, 14), QStringLiteral("Modelo da empresa"));
    // The bytes must be taken while the built report still exists: after
    // EncerrarTelaDeVisualizacao, ObterRelatorio throws.
    const QByteArray modelo = ModeloDoRelatorio(r);
    janela->EncerrarTelaDeVisualizacao();
    janela->Modelos.Gravar(QStringLiteral("Padrão"), modelo);

    // The model is chosen by its name in the edit box, and it is used only with cbxUsarModelo
    // checked, hence the assertion before the preview.
    janela->edtModelo->setEditText(QStringLiteral("Padrão"));
    ASSERT_TRUE(janela->cbxUsarModelo->isChecked());
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    // A stored model counts as a design of its own, so the window no longer reports a generic
    // layout, although this model began as one.
    EXPECT_FALSE(janela->TelaGenerica);
    const report::PreparedPage &p = tela->Preparado().pages[0];
    EXPECT_EQ(textos(p, QStringLiteral("lblModelo")), QStringList{"Modelo da empresa"});
    EXPECT_EQ(textos(p, QStringLiteral("detNome")), (QStringList{"Ana", "O'Brien", "Zé"}));
    EXPECT_TRUE(textos(p, QStringLiteral("titTitulo")).isEmpty()); // the model has its own title
    EXPECT_EQ(tela->Relatorio.fileName(), QStringLiteral("Padrão"));

    // A model without a title of its own gets the generated one above it.
    janela->MontarRelatorio(true, 2);
    janela->Modelos.Gravar(QStringLiteral("Sem título"), ModeloDoRelatorio(janela->ObterRelatorio()));
    janela->EncerrarTelaDeVisualizacao();
    janela->edtModelo->setEditText(QStringLiteral("Sem título"));
    std::unique_ptr<TVisualizacaoDeRelatorio> semTitulo(janela->Visualizar());
    const report::PreparedPage &q = semTitulo->Preparado().pages[0];
    const report::PreparedItem *tit = q.findItem(QStringLiteral("titTitulo"));
    const report::PreparedItem *cab = q.findItem(QStringLiteral("cabNome"));
    ASSERT_TRUE(tit && cab);
    // Page coordinates grow downwards. A title placed above the headings therefore has its bottom
    // edge at a smaller value than their top edge.
    EXPECT_LT(tit->rect.bottom(), cab->rect.top());
    EXPECT_EQ(textos(q, QStringLiteral("detNome")), (QStringList{"Ana", "O'Brien", "Zé"}));

    // A model of another engine's format is refused with the engine's message.
    janela->Modelos.Gravar(QStringLiteral("Antigo"), QByteArray("FRF2\x01\x02", 6));
    janela->edtModelo->setEditText(QStringLiteral("Antigo"));
    EXPECT_THROW(janela->Visualizar(), EErro);
    // A name with no stored model must stop the preview with a message that names it, not fall
    // back silently to the generated layout. ADD_FAILURE covers the case where nothing is thrown,
    // which would otherwise pass unnoticed.
    janela->edtModelo->setEditText(QStringLiteral("Sumiu"));
    try {
        janela->Visualizar();
        ADD_FAILURE();
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Modelo 'Sumiu' não foi encontrado"));
    }

    // One choice per operator when the company asks for it.
    ModuloDados->ExecutarSQL(QStringLiteral("UPDATE PARFN SET [ModeloPorUsuário] = 'S'"));
    // The parameters are held in memory, so the UPDATE has no effect on the windows until they are
    // read again.
    ModuloDados->ReabrirParametrosEmpresa();
    janela->edtModelo->setEditText(QStringLiteral("Padrão"));
    janela->MemoriaSavePlacement();
    // With the option on, the key is the operator's name, a blank and the report's name. The next
    // check, under the plain report name, must come back empty, or one operator's choice would
    // leak to the others.
    EXPECT_EQ(RestaurarEscolhaDoModelo(ModuloDados->ObterNomeOperador() + QStringLiteral(" Produtos")).Nome,
              QStringLiteral("Padrão"));
    EXPECT_EQ(RestaurarEscolhaDoModelo(QStringLiteral("Produtos")).Nome, QString());
    // A second window over the same report proves that the choice is restored from storage at
    // creation, since nothing is set on it here.
    std::unique_ptr<TRelatorioFrp> outra(CriarListaBaseFr2(QStringLiteral("Produtos"), kSql));
    EXPECT_EQ(outra->edtModelo->currentText(), QStringLiteral("Padrão"));
    EXPECT_TRUE(outra->cbxUsarModelo->isChecked());
}

TEST_F(Relatorio, ExportacaoPeloBotaoFechaAJanelaSemAvisarAImpressao)
{
    // The window is on the heap and held by a bare pointer because it frees itself on closing. The
    // QPointer turns null when that happens and is the one thing that may be looked at afterwards.
    auto *janela = new TProdutosFr2;
    QPointer<TProdutosFr2> viva(janela);
    janela->cbxExportar->setChecked(true);
    EXPECT_EQ(janela->btnImprimir->text(), QStringLiteral("Exportar..."));
    EXPECT_FALSE(janela->btnImprimir->isEnabled()); // no file and no e-mail
    janela->edtExportacao->setText(tmp.caminho(QStringLiteral("produtos.html")));
    EXPECT_TRUE(janela->btnImprimir->isEnabled());
    // A type whose extension the name doesn't have clears it; the one it has keeps it.
    janela->rbtHTML->click();
    EXPECT_FALSE(janela->edtExportacao->text().isEmpty());
    janela->rbtPDF->click();
    EXPECT_TRUE(janela->edtExportacao->text().isEmpty());
    const QString arquivo = tmp.caminho(QStringLiteral("produtos.PDF"));
    janela->edtExportacao->setText(arquivo);
    janela->show();
    janela->btnImprimir->click();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(LerArquivo(arquivo).startsWith("%PDF"));
    // A deferred deletion waits for an event loop, and none is running in the test. Sending those
    // events by hand makes the deletion happen before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(viva); // closed and freed
}



// The operator types only a file's name: it goes to his documents, where the dialog would
// have put it, not to the folder the program was started from.
TEST_F(Relatorio, NomeDigitadoSemPastaExportaNosDocumentos)
{
    const QString casa = tmp.caminho(QStringLiteral("casa"));
    const QString documentos = QDir(casa).filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(documentos));
    // The user's folders as a new user has them, whatever this machine's own say.
    struct Voltar {
        // The old values are captured when the object is built, so it has to stand before the
        // first qputenv. Its destructor runs on every way out, including the early return of a
        // failed ASSERT, and keeps the changes from reaching later tests.
        QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
        ~Voltar()
        {
            qputenv("HOME", home);
            // A null array means that the variable was not set at all, which differs from set but
            // empty, so it is removed again instead of being written back as an empty string.
            config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
        }
    } voltar;
    qputenv("HOME", casa.toLocal8Bit());
    // By the XDG convention an unset variable means the .config folder under HOME. With HOME
    // already moved, the machine's own folder settings are no longer found.
    qunsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(PastaDosDocumentos(), documentos);

    TProdutosFr2 janela;
    // This window lives on the stack, and exporting closes it. If closing also freed it, the
    // object would be destroyed a second time at the end of the test.
    janela.LiberarAoFechar = false;
    janela.show();
    janela.cbxExportar->setChecked(true);
    janela.edtExportacao->setFocus();
    // Real key presses go through the edit box as an operator's would. The two leading blanks must
    // not become part of the file's name, which is checked below without them.
    QTest::keyClicks(janela.edtExportacao, QStringLiteral("  produtos.pdf"));
    QTest::mouseClick(janela.btnImprimir, Qt::LeftButton);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(LerArquivo(QDir(documentos).filePath(QStringLiteral("produtos.pdf"))).startsWith("%PDF"));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("produtos.pdf"))));
}

TEST_F(Relatorio, TelaDeVisualizacaoProcuraAmpliaESalva)
{
    TProdutosFr2 janela;
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    tela->show();
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Visualização de \"Produtos\""));
    tela->cbxZoom->setCurrentText(QStringLiteral("Duas páginas"));
    EXPECT_EQ(tela->Preview->zoomMode(), report::PreviewView::ZoomMode::TwoPages);
    tela->cbxZoom->setCurrentText(QStringLiteral("100%"));
    EXPECT_EQ(tela->Preview->zoomPercent(), 100);

    // Installing the hook returns the one before it, which is kept so that it can be put back at
    // the end of the test.
    auto texto = TVisualizacaoDeRelatorio::DefinirPerguntaDoTexto([](QWidget *) { return QStringLiteral("Brien"); });
    tela->btnProcurar->click();
    // Pages are counted from zero, so 0 is the first page and means that the text was found.
    EXPECT_EQ(tela->Preview->foundPage(), 0);
    const QString arquivo = tmp.caminho(QStringLiteral("salvo.csv"));
    // Stands in for the save dialog, answering with a fixed path and the type it was offered. It
    // captures local variables by reference, so it must be uninstalled before the test returns or
    // a later call would use dead objects.
    auto salvar = DefinirDialogoDeExportacao([&](QWidget *, const QString &, const QString &,
                                                 const QList<TTipoExportacao> &, TTipoExportacao tipo) {
        return std::optional<TArquivoDeExportacao>({arquivo, tipo});
    });
    tela->btnSalvar->click();
    EXPECT_TRUE(LerArquivo(arquivo).contains("O'Brien"));
    TVisualizacaoDeRelatorio::DefinirPerguntaDoTexto(texto);
    DefinirDialogoDeExportacao(salvar);
    tela->hide();
}

TEST_F(Relatorio, ExclusaoDoModeloPedeConfirmacao)
{
    TProdutosFr2 janela;
    janela.RestaurarMemorias();
    // The content is not a real model, and need not be: deleting goes by name and never has to
    // load it.
    janela.Modelos.Gravar(QStringLiteral("Padrão"), QByteArray("x"));
    janela.edtModelo->setEditText(QStringLiteral("Padrão"));
    // Answers are queued before the trigger, because the question is asked and answered inside
    // that call.
    presenter.answers = {ui::ModalResult::No};
    janela.opmExcluirModelo->trigger();
    EXPECT_TRUE(janela.Modelos.Localizar(QStringLiteral("Padrão")));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message.text, QStringLiteral("Você confirma a exclusão do modelo Padrão ?"));
    presenter.answers = {ui::ModalResult::Yes};
    janela.opmExcluirModelo->trigger();
    EXPECT_FALSE(janela.Modelos.Localizar(QStringLiteral("Padrão")));
    // Deleting removes the stored model but leaves the typed name in the box, so the list and the
    // text have to be checked apart.
    EXPECT_EQ(janela.edtModelo->currentText(), QStringLiteral("Padrão"));

    // Two models of one name, one under the report's identifier and one under "T" and it:
    // the operator deletes one and the other stays, still offered in the list.
    janela.Modelos.Gravar(QStringLiteral("Padrão"), QByteArray("do relatório"));
    ModuloDados->ExecutarSQL(QStringLiteral("INSERT INTO [Relatório] (Identificador, Nome, Modelo, Tipo) VALUES ('T%1', 'Padrão', NULL, 'Fas')")
                                 .arg(janela.IdentificadorDoRelatorio));
    // The row was inserted behind the window's back, so the list is read again before the name is
    // used.
    janela.RestaurarMemorias();
    janela.edtModelo->setEditText(QStringLiteral("Padrão"));
    presenter.answers = {ui::ModalResult::Yes};
    janela.opmExcluirModelo->trigger();
    EXPECT_TRUE(presenter.texts().filter(QStringLiteral("não foi encontrado")).isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(janela.Modelos.Localizar(QStringLiteral("Padrão")));
    EXPECT_GE(janela.edtModelo->findText(QStringLiteral("Padrão")), 0) << "the model left is still in the list";
    presenter.answers = {ui::ModalResult::Yes};
    janela.opmExcluirModelo->trigger();
    EXPECT_FALSE(janela.Modelos.Localizar(QStringLiteral("Padrão")));
    // Each confirmed deletion takes one stored model. The name leaves the list only when the
    // second and last one is gone.
    EXPECT_EQ(janela.edtModelo->findText(QStringLiteral("Padrão")), -1);
    // The script's report events get a data form of their own, freed afterwards.
    janela.DispararEvento(EventoAoCriarRelatorio, true);
    EXPECT_EQ(janela.TelaDeVisualizacao, nullptr);
}

TEST_F(Relatorio, PapelMargensEOrientacaoQuandoOTipoDeRelatorioMostra)
{
    TProdutosFr2 janela;
    // The settings of these groups apply when the kind of report shows them, so both are made
    // visible before the report is built.
    janela.PaperSizeGB->show();
    janela.oriTipo->show();
    janela.pplTamanho->setCurrentText(QStringLiteral("A3"));
    janela.oriPaisagem->setChecked(true);
    janela.mrgEsquerda->setValue(10);
    janela.mrgSuperior->setValue(5);
    janela.mrgDireita->setValue(7);
    janela.mrgInferior->setValue(3);
    janela.MontarRelatorio(false, 2);
    const report::Page &pagina = *janela.ObterRelatorio().page(0);
    EXPECT_EQ(pagina.paperCode(), report::paper::A3);
    EXPECT_EQ(pagina.orientation(), report::Orientation::Landscape);
    // The order is left, top, right, bottom. Left is 10 x 3.6 = 36 and top 5 x 3.6 = 18, while
    // right gives 25.2 and bottom 10.8, rounded to 25 and 11.
    EXPECT_EQ(pagina.margins(), QMarginsF(36, 18, 25, 11)); // millimetres by 3.6, rounded
    // The generated layout spans the printable width of that page.
    EXPECT_EQ(janela.Layout->LarguraUtil, int(pagina.size().width() - 36 - 25));
    EXPECT_EQ(janela.Layout->MargemEsquerda, 36);
    // The first band starts at the top margin, so it follows the 18 units set above.
    EXPECT_EQ(janela.ObterRelatorio().findBand(QStringLiteral("bndTitulo"))->top(), 18);
    // Reports reach the objects of their layouts by name and kind.
    EXPECT_EQ(janela.ObterObjetoDoRelatorio(QStringLiteral("cabNome"), QStringLiteral("Memo"))->name(),
              QStringLiteral("cabNome"));
    EXPECT_EQ(janela.ObterBandaDoRelatorio(QStringLiteral("bndDetalhe"))->dataset(), QStringLiteral("frpCampos"));
    // With false as its last argument the lookup returns null for a missing name. Left at its
    // default, the same lookup throws, as checked below.
    EXPECT_EQ(janela.ObterObjetoDoRelatorio(QStringLiteral("nada"), {}, false), nullptr);
    // Runs a call and gives back the message of the EErro it throws, or an empty string if it
    // throws nothing. A call that wrongly succeeds thus fails the comparison instead of passing,
    // and an exception of another type goes on to the test framework.
    auto mensagem = [](auto &&f) {
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return QString();
    };
    EXPECT_EQ(mensagem([&] { janela.ObterObjetoDoRelatorio(QStringLiteral("shpLinha1"), QStringLiteral("Memo")); }),
              QStringLiteral("Componente \"shpLinha1\" não é da classe \"Memo\""));
    EXPECT_EQ(mensagem([&] { janela.ObterObjetoDoRelatorio(QStringLiteral("nada")); }),
              QStringLiteral("Componente \"nada\" não foi encontrado"));
    janela.EncerrarTelaDeVisualizacao();
    // Ending the data form takes both the report and the main query away, and each getter answers
    // with its own message instead of a null or dangling pointer.
    EXPECT_EQ(mensagem([&] { janela.ObterRelatorio(); }),
              QStringLiteral("Tela de visualização do relatório não foi encontrada"));
    EXPECT_EQ(mensagem([&] { janela.ObterQueryPrincipal(); }),
              QStringLiteral("Query principal do relatório não foi encontrada"));
}

// A report with a data form and a design of its own.
class TVisualizacaoDeVendas : public TVisualizacaoDeRelatorio {
public:
    db::Dataset Total{QStringLiteral("Total")}, Auxiliar{QStringLiteral("Auxiliar")};
    TVisualizacaoDeVendas()
    {
        Total.setConnection(&ModuloDados->Empresa);
        Total.setSql(QStringLiteral("SELECT SUM(Preco) AS Soma FROM Produto"));
        Auxiliar.setConnection(&ModuloDados->Empresa);
        Auxiliar.setSql(QStringLiteral("SELECT * FROM TabelaQueNaoExiste"));
        // The tag of -1 keeps the query from being opened with the others. Its table does not
        // exist, so any attempt to open it would fail and show itself in the test.
        Auxiliar.setTag(-1);
        // Being in this list is what gets the form's queries handled when the report is built:
        // Total is opened without any call to open here.
        Consultas << &Total << &Auxiliar;
        report::Page &p = Relatorio.addPage();
        report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(36, 100, 684, 14));
        // The band is bound by the dataset's name in the report, frpCampos, while the expressions
        // say Campos and Total without the prefix. The main query is not registered here as Total
        // is, because the base form brings it.
        dados.setDataset(QStringLiteral("frpCampos"));
        dados.addMemo(QStringLiteral("memNome"), QRectF(0, 0, 200, 14), QStringLiteral("[Campos.\"Nome\"]"));
        Relatorio.addDataset(QStringLiteral("frpTotal"), Total);
        dados.addMemo(QStringLiteral("memTotal"), QRectF(210, 0, 100, 14), QStringLiteral("[Total.\"Soma\"]"));
    }
};

class TRelatorioDeVendas : public TProdutosFr2 {
public:
    using TProdutosFr2::TProdutosFr2;
    // The one point where the window decides which data form it gets. Callers can cast the result
    // of Visualizar to TVisualizacaoDeVendas only because of this override.
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override { return new TVisualizacaoDeVendas; }
};

TEST_F(Relatorio, RelatorioComTelaEDesenhoProprios)
{
    TRelatorioDeVendas janela;
    janela.cbxEmpresa->setChecked(true);
    janela.cbxIdentificacao->setChecked(true);
    janela.memFiltro->setPlainText(QStringLiteral("Nome: Zé"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    auto *vendas = static_cast<TVisualizacaoDeVendas *>(tela.get());
    EXPECT_FALSE(janela.TelaGenerica);
    EXPECT_TRUE(vendas->Total.isActive());
    // Checks that the query tagged -1 was passed over while its neighbour was opened.
    EXPECT_FALSE(vendas->Auxiliar.isActive());
    // The main query came from the window, filtered; the layout is the form's own, with the
    // title band above it.
    const report::PreparedPage &p = tela->Preparado().pages[0];
    EXPECT_EQ(textos(p, QStringLiteral("memNome")), QStringList{"Zé"});
    EXPECT_TRUE(textos(p, QStringLiteral("cabNome")).isEmpty());
    EXPECT_EQ(textos(p, QStringLiteral("titTitulo")), QStringList{"Produtos"});
    // The prefix is the window's object name, set in the constructor of TRelatorioDeProdutos.
    // Renaming the window changes this entry.
    EXPECT_TRUE(tela->Relatorio.hiddenDatasets().contains(QStringLiteral("RelatorioDeProdutos.qryRelatorios")));
}

// The routine of a report window changes the statement of a query of its data form before the
// report is built; the preview shows the changed figures.
TEST_F(Relatorio, RotinaAoCriarRelatorioMudaATelaDeDados)
{
    db::Dataset rotina;
    rotina.setConnection(&ModuloDados->EmpresaAdm);
    rotina.setSql(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Status, Titulo, Fonte) "
                                 "values ('VendasEmCentavos', 'Pascal', 'Tela', 'Ativo', 'Vendas', :Fonte)"));
    // The source goes in as a parameter because it contains quotes of its own, which would
    // otherwise need doubling inside the INSERT.
    rotina.paramByName(QStringLiteral("Fonte")).setValue(QStringLiteral(
        "unit VendasEmCentavos;\n"
        "procedure AoCriarRelatorio(Vsl: TVisualizacao);\n"
        "begin\n"
        "  Vsl.Total.SQL.Text := 'SELECT SUM(Preco) * 100 AS Soma FROM Produto';\n"
        "end;\n"
        "end."));
    rotina.execSQL();

    auto solicitante = std::make_unique<TSolicitante>();
    // Points the window at the routine just inserted. The row has to be there before the window is
    // built, since the constructor already loads and compiles it, as the two checks after it show.
    solicitante->IdPrograma = 1;
    TRelatorioDeVendas janela(std::move(solicitante));
    ASSERT_NE(janela.CompiladorPascal, nullptr);
    // The caption is made of the routine's title and, in brackets, its name. It also proves that
    // the right row was loaded.
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Vendas [VendasEmCentavos]"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    auto *vendas = static_cast<TVisualizacaoDeVendas *>(tela.get());
    EXPECT_EQ(vendas->Total.sqlText(), QStringLiteral("SELECT SUM(Preco) * 100 AS Soma FROM Produto"));
    const report::PreparedPage &p = tela->Preparado().pages[0];
    // The prices add up to 10.25 + 20 + 30.25 = 60.5, and the changed statement multiplies that by
    // 100. A result of 60.5 would mean that Total was opened before the routine ran. The memo sits
    // in the detail band and repeats on every row, so the first is enough.
    EXPECT_EQ(textos(p, QStringLiteral("memTotal")).value(0), QStringLiteral("6050"));
    EXPECT_EQ(textos(p, QStringLiteral("memNome")).size(), 3);
}

TEST_F(Relatorio, ModeloExportadoEImportadoEmArquivo)
{
    TProdutosFr2 janela;
    janela.RestaurarMemorias();
    janela.MontarRelatorio(true, 2);
    const QByteArray modelo = ModeloDoRelatorio(janela.ObterRelatorio());
    janela.EncerrarTelaDeVisualizacao();
    janela.Modelos.Gravar(QStringLiteral("Padrão"), modelo);
    janela.Modelos.Gravar(QStringLiteral("Estranho"), QByteArray("não é um modelo"));

    const QString arquivo = tmp.caminho(QStringLiteral("Colunas de produtos.xml"));
    auto anterior = TRelatorioFrp::DefinirDialogoDeModelo([&](QWidget *, const QString &, bool) { return arquivo; });
    janela.edtModelo->setEditText(QStringLiteral("Padrão"));
    janela.opmExportarModelo->trigger();
    EXPECT_EQ(LerArquivo(arquivo), modelo);
    // Overwriting asks; No leaves the file alone.
    janela.Modelos.Gravar(QStringLiteral("Padrão"), ModeloDoRelatorio(report::Report()));
    presenter.answers = {ui::ModalResult::No};
    janela.opmExportarModelo->trigger();
    EXPECT_EQ(LerArquivo(arquivo), modelo);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message.text, QStringLiteral("Arquivo %1 já existe, sobrescrever?").arg(arquivo));
    janela.edtModelo->setEditText(QStringLiteral("Estranho"));
    // Called directly, the handler lets the exception out; through the menu action the same
    // failure reaches the operator as a message.
    EXPECT_THROW(janela.opmExportarModeloClick(), EErro);
    presenter.shown.clear();
    janela.opmExportarModelo->trigger(); // the menu shows it instead
    EXPECT_EQ(presenter.shown.size(), 1u);

    // Into the chosen model, replacing it once the operator agrees; without one, a model
    // named after the file.
    janela.edtModelo->setEditText(QStringLiteral("Padrão"));
    presenter.shown.clear();
    presenter.answers = {ui::ModalResult::No};
    janela.opmImportarModelo->trigger();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message.text, QStringLiteral("O modelo Padrão já existe. Substituir?"));
    report::Report lido;
    CarregarModeloNoRelatorio(janela.Modelos.Modelo(QStringLiteral("Padrão")), lido);
    // The stored model is still the empty one, so the missing detail band shows that No kept it.
    // After Yes the band appears, because the file holds the full generated layout.
    EXPECT_FALSE(lido.findBand(QStringLiteral("bndDetalhe")));
    presenter.answers = {ui::ModalResult::Yes};
    janela.opmImportarModelo->trigger();
    CarregarModeloNoRelatorio(janela.Modelos.Modelo(QStringLiteral("Padrão")), lido);
    EXPECT_TRUE(lido.findBand(QStringLiteral("bndDetalhe")));
    // With no model chosen there is nothing to replace, so no answer is queued. The new model
    // takes the file's name without folder or extension, and becomes the chosen one.
    janela.edtModelo->setEditText(QString());
    janela.opmImportarModelo->trigger();
    EXPECT_EQ(janela.edtModelo->currentText(), QStringLiteral("Colunas de produtos"));
    EXPECT_TRUE(janela.Modelos.Localizar(QStringLiteral("Colunas de produtos")));
    // The hook refers to the local file name, so the previous one has to be back before that name
    // goes out of scope.
    TRelatorioFrp::DefinirDialogoDeModelo(anterior);
}

TEST_F(Relatorio, VariaveisGuardadasComoValores)
{
    report::Report r;
    // The custom variables come as name=value lines. The apostrophes in the values are the point
    // of the test: text stored as an expression would need them escaped, while a plain value keeps
    // them as they are.
    DefinirVariaveisDoRelatorio(r, {QStringLiteral("Cliente=D'Ávila"), QStringLiteral("Ano=2026")},
                                QStringLiteral("Ordem natural"), QStringLiteral("Nome: O'Brien"), QString(),
                                QStringLiteral("RelatorioX"), QStringLiteral("Relatório ' X"));
    const report::Variable *filtro = r.variables().find(QStringLiteral("Filtro"));
    ASSERT_TRUE(filtro);
    EXPECT_FALSE(filtro->isExpression);
    EXPECT_EQ(filtro->value.toString(), QStringLiteral("Nome: O'Brien"));
    // The leading blank is part of the category's name, so a lookup or comparison without it would
    // not match.
    EXPECT_EQ(filtro->category, QStringLiteral(" Opções"));
    EXPECT_EQ(r.variables().find(QStringLiteral("Cliente"))->value.toString(), QStringLiteral("D'Ávila"));
    EXPECT_EQ(r.variables().find(QStringLiteral("Descrição"))->category, QStringLiteral(" Identificação"));
}

}

namespace {

// A stored order line whose field is gone is skipped; the rest comes back in its place.
TEST_F(Relatorio, OrdemGuardadaSemCampoEIgnorada)
{
    TProdutosFr2 janela;
    // Must be set before the restore, which rebuilds the field list from it. Sumiu matches no
    // field and is dropped, Preco comes first, and the fields not mentioned follow unchecked in
    // the order of the query.
    janela.strOrdem = {QStringLiteral("Sumiu"), QStringLiteral("Descendente por Preco")};
    janela.MemoriaRestorePlacement();
    QStringList itens;
    for (int i = 0; i < janela.clbCampos->count(); ++i)
        itens << janela.clbCampos->item(i)->text();
    EXPECT_EQ(itens, (QStringList{"Descendente por Preco", "Nome", "Quantidade"}));
    EXPECT_EQ(janela.OrdemMarcada(), QStringList{"Descendente por Preco"});
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    EXPECT_TRUE(tela->Campos.sqlText().endsWith(QStringLiteral(" ORDER BY [PRECO] DESC")))
        << tela->Campos.sqlText().toStdString();
    // Descending by price gives 30.25, 20 and 10.25, which is Zé, O'Brien and Ana.
    EXPECT_EQ(textos(tela->Preparado().pages[0], QStringLiteral("detNome")), (QStringList{"Zé", "O'Brien", "Ana"}));
}

// Columns of every kind a dataset can hold get a type that keeps their values.
TEST_F(Relatorio, ListaDeUmDataSetComTiposQueGuardamOsValores)
{
    // The image starts with a zero byte and holds one above 127, so a copy that passed through
    // text would lose or change it.
    Criar(QStringLiteral("CREATE TABLE Ficha(Ativo BIT, Foto IMAGE, Apelido VARCHAR(12));"
                         "INSERT INTO Ficha VALUES (1, X'00FF10', 'Zeca');"));
    db::Dataset fichas(QStringLiteral("Fichas"));
    fichas.setConnection(&ModuloDados->Empresa);
    // Completo is a computed column with no declared size of its own. Its value, Zeca da Silva,
    // has 13 characters, one more than the 12 declared for Apelido, so it would be cut if it took
    // that size.
    fichas.setSql(QStringLiteral("SELECT Ativo, Foto, Apelido, Apelido + ' da Silva' AS Completo FROM Ficha"));
    fichas.open();
    ASSERT_EQ(fichas.fieldByName(QStringLiteral("Ativo")).dataType(), db::FieldType::Boolean);
    std::unique_ptr<TRelatorioFrp> janela(CriarListaFr2(QStringLiteral("Fichas"), fichas));
    db::Dataset &c = janela->Campos;
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.fieldNames(), (QStringList{"Coluna1", "Coluna2", "Coluna3", "Coluna4"}));
    EXPECT_EQ(c.field(3).displayLabel(), QStringLiteral("Completo"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("Coluna1")).dataType(), db::FieldType::Boolean);
    EXPECT_TRUE(c.fieldByName(QStringLiteral("Coluna1")).asBoolean());
    // The length is given explicitly because the literal begins with a zero byte, at which a plain
    // C string would end.
    EXPECT_EQ(c.fieldByName(QStringLiteral("Coluna2")).value().toByteArray(), QByteArray("\x00\xff\x10", 3));
    EXPECT_EQ(c.fieldByName(QStringLiteral("Coluna3")).asString(), QStringLiteral("Zeca"));
    EXPECT_EQ(c.fieldByName(QStringLiteral("Coluna4")).asString(), QStringLiteral("Zeca da Silva"));
}

// "Mostrar CNPJ" puts the company's CNPJ, as the dictionary masks it, in the title band.
TEST_F(Relatorio, TituloComOCNPJDaEmpresaMascarado)
{
    db::Dataset alterar;
    alterar.setConnection(&ModuloDados->EmpresaAdm);
    alterar.setSql(QStringLiteral("UPDATE PEMPRESA SET CGC = '12345678000195'"));
    alterar.execSQL();
    // Without reading the parameters again the window would print the company data loaded before
    // the UPDATE.
    ModuloDados->ReabrirParametrosEmpresa();
    std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(QStringLiteral("Produtos"), kSql));
    janela->cbxCNPJ->setChecked(true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    const report::PreparedPage &p = tela->Preparado().pages[0];
    // The fourteen stored digits are grouped as 2, 3, 3, 4 and 2, with the separators added only
    // for printing.
    EXPECT_EQ(textos(p, QStringLiteral("titCNPJ")), QStringList{"12.345.678/0001-95"});
    EXPECT_EQ(textos(p, QStringLiteral("titEmpresa")), QStringList{"Exemplo"});
    janela->cbxCNPJ->setChecked(false);
    // The same window builds a second preview, which must follow the check box as it stands now.
    // The new form is made before reset frees the old one, and the page reference taken above is
    // dead from here on.
    tela.reset(janela->Visualizar());
    EXPECT_TRUE(textos(tela->Preparado().pages[0], QStringLiteral("titCNPJ")).isEmpty());
}

}
