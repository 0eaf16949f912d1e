// What the FastReport windows do apart from the FreeReport 2 one.
#include "Produtos.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/reports/RelatorioFrpNovoNome.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "platform/report/Band.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/settings/Storage.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using namespace produtos;
using TProdutos3 = TRelatorioDeProdutos<TRelatorioFrp3>;
using TProdutos4 = TRelatorioDeProdutos<TRelatorioFrp4>;

// Gives a null QString both when no object has that name and when the object isn't a memo, so a
// missing object fails the text comparison instead of crashing the test. The kind check is what
// makes the static_cast valid.
QString textoDe(const report::Page &p, const QString &nome)
{
    const report::ReportObject *o = p.findObject(nome);
    return o && o->kind() == report::ObjectKind::Memo ? static_cast<const report::Memo *>(o)->text() : QString();
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class RelatorioFrp3 : public Relatorio {};

// The generated layout of a window without a data form of its own, on the object model.
TEST_F(RelatorioFrp3, LeiauteGeradoComBandasEObjetosNomeados)
{
    // The data is picked for the layout: a column name with a space and a cedilla, prices that
    // need thousands and decimal separators (1234.5 and 0.25), and two texts of 120 characters
    // that can't share a row.
    Criar(QStringLiteral("CREATE TABLE Item(Descricao VARCHAR(120), [Preço unitário] FLOAT, Obs VARCHAR(120));"
                         "INSERT INTO Item VALUES ('Parafuso', 1234.5, 'x'), ('Porca', 0.25, 'y');"));
    TRelatorioFrp3 janela(nullptr, false);
    janela.setWindowTitle(QStringLiteral("Itens"));
    janela.Campos.setSql(QStringLiteral("SELECT Descricao, [Preço unitário], Obs FROM Item"));
    // The query is open before Inicializar runs; the mask and the sum are set between Inicializar
    // and Visualizar, and the layout that Visualizar returns carries both.
    janela.Campos.open();
    janela.Inicializar();
    janela.Mascaras[QStringLiteral("Preço unitário")] = QStringLiteral("#,##0.00");
    janela.MarcarSoma(QStringLiteral("Preço unitário"));
    // The pointer Visualizar returns is taken into a unique_ptr, so the preview is freed at the
    // end of the test, before the window declared above it.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_TRUE(janela.TelaGenerica);
    EXPECT_TRUE(qobject_cast<TVisualizacaoDeRelatorioFrp3 *>(tela.get()));
    const report::Report &r = tela->Relatorio;
    ASSERT_EQ(r.pageCount(), 1);
    const report::Page &p = *r.page(0);
    // This is the order of the page's band list, not the order from top to bottom: bndTitulo comes
    // fourth here though it prints above the others.
    QStringList bandas;
    for (const auto &b : p.bands())
        bandas << b->name();
    // The title band comes after the layout it was built over.
    EXPECT_EQ(bandas, (QStringList{"bndCabecalho", "bndDetalhe", "bndSomatorio", "bndTitulo", "bndPeDePagina"}));
    EXPECT_TRUE(p.findBand(QStringLiteral("bndCabecalho"))->repeatOnEveryPage());
    const report::Band *detalhe = p.findBand(QStringLiteral("bndDetalhe"));
    EXPECT_EQ(detalhe->dataset(), QStringLiteral("frpCampos"));
    EXPECT_TRUE(detalhe->stretch());
    // Names are identifiers whatever the field is called; expressions name frpCampos.
    EXPECT_EQ(textoDe(p, QStringLiteral("CabPrecoUnitario")), QStringLiteral("Preço unitário"));
    EXPECT_EQ(textoDe(p, QStringLiteral("DetDescricao")), QStringLiteral("[frpCampos.\"Descricao\"]"));
    // The mask set as "#,##0.00" reaches the expression after the "#N" mark with a decimal comma,
    // "#,##0,00", while its grouping comma stays as it was.
    EXPECT_EQ(textoDe(p, QStringLiteral("DetPrecoUnitario")), QStringLiteral("[frpCampos.\"Preço unitário\" #N#,##0,00]"));
    // The format goes outside SUM but inside the outer brackets, so the total is formatted and not
    // each value that is added.
    EXPECT_EQ(textoDe(p, QStringLiteral("SumPrecoUnitario")),
              QStringLiteral("[SUM([frpCampos.\"Preço unitário\"]) #N#,##0,00]"));
    EXPECT_EQ(textoDe(p, QStringLiteral("Contador")), QStringLiteral("[Count(bndDetalhe)]"));
    EXPECT_EQ(textoDe(p, QStringLiteral("lblContador")), QStringLiteral("Total de registros = "));
    // Two texts of 120 characters don't fit on one row: the third column starts a second line.
    const report::ReportObject *descricao = p.findObject(QStringLiteral("DetDescricao"));
    const report::ReportObject *obs = p.findObject(QStringLiteral("DetObs"));
    ASSERT_TRUE(descricao && obs);
    EXPECT_GT(obs->top(), descricao->top());
    // An equal left edge together with a greater top shows that the third column really wrapped to
    // the start of a new line and wasn't just moved down in its place.
    EXPECT_EQ(obs->left(), descricao->left());
    // The distance between the two tops is the height of one line, so the band must hold at least
    // two: with a step of 14 it has to be 28 or higher, or the second line would fall outside it.
    EXPECT_GE(detalhe->height(), 2 * (obs->top() - descricao->top()));

    const report::PreparedPage &pronta = tela->Preparado().pages[0];
    EXPECT_EQ(textos(pronta, QStringLiteral("DetDescricao")), (QStringList{"Parafuso", "Porca"}));
    // The same formats after the run: 1234.5 prints as "1.234,50" and 0.25 as "0,25". Their sum,
    // 1234.75, gives the "1.234,75" expected of the total.
    EXPECT_EQ(textos(pronta, QStringLiteral("DetPrecoUnitario")), (QStringList{"1.234,50", "0,25"}));
    EXPECT_EQ(textos(pronta, QStringLiteral("SumPrecoUnitario")), QStringList{"1.234,75"});
    EXPECT_EQ(textos(pronta, QStringLiteral("Contador")), QStringList{"2"});
    // The title text is the window title set at the start of the test.
    EXPECT_EQ(textos(pronta, QStringLiteral("titTitulo")), QStringList{"Itens"});
}

// A data form of the report's own with a designed page: where the title band may go.
class TVisualizacaoDesenhada : public TVisualizacaoDeRelatorioFrp3 {
public:
    // MasterData stands for "no extra band", since the page gets its own data band in any case.
    // Any other type adds bndPropria from 36 to 56, clear of the data band at 100.
    explicit TVisualizacaoDesenhada(report::BandType propria)
    {
        // Two pages: the title goes on the last one.
        Relatorio.addPage(QStringLiteral("Capa"));
        report::Page &p = Relatorio.addPage(QStringLiteral("Dados"));
        if (propria != report::BandType::MasterData)
            p.addBand(propria, QStringLiteral("bndPropria"), QRectF(36, 36, 684, 20));
        report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(36, 100, 684, 14));
        // The band and the memo reach the main query by the name frpCampos, the same one the
        // generated layout uses, so a designed page needs no dataset of its own.
        dados.setDataset(QStringLiteral("frpCampos"));
        dados.addMemo(QStringLiteral("memNome"), QRectF(0, 0, 200, 14), QStringLiteral("[frpCampos.\"Nome\"]"));
    }
};

class TRelatorioDesenhado : public TProdutos3 {
public:
    // Read when the preview is created, so a test must set it before it calls Visualizar; a later
    // change has no effect on a preview already made.
    report::BandType propria = report::BandType::MasterData;
    // This override is what swaps the generated layout for the designed pages; the rest of the
    // window works as in TProdutos3.
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override { return new TVisualizacaoDesenhada(propria); }
};

TEST_F(RelatorioFrp3, RegrasDaBandaDeTitulo)
{
    using report::BandType;
    // One row is one window setup and what its last page must then hold. When titulo is false,
    // tipo is empty and isn't compared.
    struct Caso {
        const char *nome;
        BandType propria;
        bool repetir, semElementos, cabecalho;
        bool titulo;       // a bndTitulo is made
        const char *tipo;  // of that kind
        bool rodape;       // the page number in a page footer
    };
    // The two page header rows differ only in repetir. Without it the title is a ReportTitle,
    // which can stand beside the designed page header; with it the title would have to be a
    // PageHeader itself, and the page already has one. In the rows where no title is made, no page
    // footer is made either.
    const Caso casos[] = {
        {"página sem título", BandType::MasterData, false, false, false, true, "ReportTitle", true},
        {"repetida em todas as páginas", BandType::MasterData, true, false, false, true, "PageHeader", true},
        {"número no cabeçalho", BandType::MasterData, false, false, true, true, "ReportTitle", false},
        {"título do próprio desenho", BandType::ReportTitle, false, false, false, false, "", false},
        {"cabeçalho de página não impede sem repetir", BandType::PageHeader, false, false, false, true, "ReportTitle", true},
        {"cabeçalho de página impede ao repetir", BandType::PageHeader, true, false, false, false, "", false},
        {"nenhum elemento", BandType::MasterData, false, true, false, false, "", false},
    };
    // Each case gets a new window and a new preview, so no band added for one row can be seen by
    // the next.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TRelatorioDesenhado janela;
        janela.propria = c.propria;
        janela.cbxRepetir->setChecked(c.repetir);
        janela.rbtCabecalho->setChecked(c.cabecalho);
        for (QCheckBox *b : {janela.cbxEmpresa, janela.cbxIdentificacao, janela.cbxData, janela.cbxHora, janela.cbxOpcoes})
            b->setChecked(c.semElementos);
        if (c.semElementos)
            janela.edtTitulo->clear();
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela);
        const report::Report &r = tela->Relatorio;
        ASSERT_EQ(r.pageCount(), 2);
        EXPECT_EQ(r.page(0)->bandCount(), 0); // only the last page gets the title
        const report::Page &p = *r.page(1);
        const report::Band *titulo = p.findBand(QStringLiteral("bndTitulo"));
        EXPECT_EQ(titulo != nullptr, c.titulo);
        // A title that is present but not expected was already reported by the check above; its
        // kind is compared only where the row names one.
        if (titulo && c.titulo) {
            // The string_view makes this a comparison of the characters; two const char pointers
            // would be compared by address.
            EXPECT_EQ(titulo->type(), std::string_view(c.tipo) == "PageHeader" ? BandType::PageHeader : BandType::ReportTitle);
        }
        EXPECT_EQ(p.findBand(QStringLiteral("bndPeDePagina")) != nullptr, c.rodape);
        const report::ReportObject *numero = p.findObject(QStringLiteral("ctdPagina"));
        // The number has two possible homes: the page footer, or the title band when the header
        // option is on. Row three has no footer but a title with cabecalho set, so ctdPagina must
        // exist; row four has neither, so it must not.
        EXPECT_EQ(numero != nullptr, c.rodape || (c.titulo && c.cabecalho));
        // The report's own band stays where it was designed, the title above it.
        if (const report::Band *b = p.findBand(QStringLiteral("bndPropria")); b && titulo) {
            // Only the fifth row gets here, with both a designed band and a title: the title has
            // to end at or above the top of the page header.
            EXPECT_GE(b->top(), titulo->bounds().bottom());
        }
        // Whatever happens to the title, the three rows of data must still print on the last
        // prepared page.
        EXPECT_EQ(textos(tela->Preparado().pages.back(), QStringLiteral("memNome")), (QStringList{"Ana", "O'Brien", "Zé"}));
    }
}

// The FastReport windows keep the page of the report's design: no printer tab, and each
// export asks for its file as the type's filter does; Excel writes a workbook.
TEST_F(RelatorioFrp3, ExportacaoPedeOArquivoDoTipoEscolhido)
{
    // Both windows are driven through TRelatorioBase, so the same steps must hold for each; the
    // caption of the JPEG option is the one difference allowed for.
    for (const bool frp4 : {false, true}) {
        SCOPED_TRACE(frp4 ? "Frp4" : "Frp3");
        std::unique_ptr<TRelatorioBase> janela;
        if (frp4)
            janela = std::make_unique<TProdutos4>();
        else
            janela = std::make_unique<TProdutos3>();
        EXPECT_FALSE(janela->pgcInfo->isTabVisible(janela->pgcInfo->indexOf(janela->pgnImpressora)));
        // The window is never shown, so isVisible would be false for every control. isHidden tells
        // which ones were hidden on purpose.
        EXPECT_TRUE(janela->edtExportacao->isHidden());
        EXPECT_TRUE(janela->rbtExcelXML->isHidden());
        EXPECT_EQ(janela->rbtExcel->text(), QStringLiteral("Excel"));
        EXPECT_EQ(janela->rbtJPEG->text(), frp4 ? QStringLiteral("Gráfico (JPEG)") : QStringLiteral("Imagem (JPEG)"));
        janela->cbxExportar->setChecked(true);
        EXPECT_TRUE(janela->btnImprimir->isEnabled()); // no name needed beforehand
        janela->rbtExcel->setChecked(true);
        QList<TTipoExportacao> oferecidos;
        QString pedido;
        const QString arquivo = tmp.caminho(QStringLiteral("produtos.xlsx"));
        bool cancelar = true;
        auto dialogo = DefinirDialogoDeExportacao([&](QWidget *, const QString &, const QString &inicial,
                                                      const QList<TTipoExportacao> &tipos, TTipoExportacao tipo) {
            oferecidos = tipos;
            pedido = inicial;
            return cancelar ? std::nullopt : std::optional<TArquivoDeExportacao>({arquivo, tipo});
        });
        janela->btnImprimirClick(false);
        // With Excel chosen the dialogue is offered one type only, XLSX, so the user can't pick a
        // filter that disagrees with the option.
        EXPECT_EQ(oferecidos, QList<TTipoExportacao>{TTipoExportacao::XLSX});
        // The proposed path ends in the report's title with no extension.
        EXPECT_TRUE(pedido.endsWith(QStringLiteral("/Produtos"))) << pedido.toStdString();
        EXPECT_FALSE(QFile::exists(arquivo)); // cancelled: nothing written
        cancelar = false;
        janela->btnImprimirClick(false);
        DefinirDialogoDeExportacao(dialogo);
        // An XLSX workbook is a zip archive, and those begin with "PK"; this tells a real workbook
        // from text or XML under the same name.
        EXPECT_TRUE(LerArquivo(arquivo).startsWith("PK")) << presenter.texts().join(u'\n').toStdString();
        // Covers both clicks: neither the cancelled export nor the completed one may show a
        // message.
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
        // Both passes use the same path. If the file stayed, the check that a cancelled export
        // writes nothing would fail in the Frp4 pass.
        QFile::remove(arquivo);
    }
}

// A window that takes no text layouts refuses a chosen one by name, and it can't be previewed.
TEST_F(RelatorioFrp3, ModeloDeTextoRecusadoPeloNome)
{
    TProdutos3 janela;
    janela.Modelos.Gravar(QStringLiteral("Etiqueta"), QByteArray("* Formato de documento só texto"), TipoModeloFTO);
    janela.edtModelo->setEditText(QStringLiteral("Etiqueta"));
    // Nothing ticked this box: typing the name of a stored model is enough to turn it on.
    ASSERT_TRUE(janela.cbxUsarModelo->isChecked());
    EXPECT_FALSE(janela.btnVisualizar->isEnabled());
    // The handler is called directly, so the refusal is tested in the print road itself and
    // doesn't depend on the state of a button.
    janela.btnImprimirClick(false);
    EXPECT_EQ(presenter.texts(),
              QStringList{"O modelo 'Etiqueta' é um leiaute de texto (FTO), que este relatório não imprime"});
    EXPECT_EQ(janela.antes, 0);
    // Asked for directly, the preview raises EErro; the click above turned the refusal into a
    // message instead.
    EXPECT_THROW(janela.ObterTelaDeVisualizacao(), EErro);
}

// A model stored by a FastReport window is an "Fr3" one, listed without a mark.
TEST_F(RelatorioFrp3, ModeloImportadoGuardadoComoFr3)
{
    TProdutos3 janela;
    janela.MontarRelatorio(true, 2);
    // The bytes are taken before the preview is closed, while the report they are written from is
    // still there.
    const QByteArray modelo = ModeloDoRelatorio(janela.ObterRelatorio());
    janela.EncerrarTelaDeVisualizacao();
    const QString arquivo = tmp.caminho(QStringLiteral("Colunas.xml"));
    {
        // The inner block closes the file, and so flushes it, before the import opens it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(modelo);
    }
    // Answers the file dialogue with the prepared path. It refers to a local, so the former
    // dialogue is put back right after the import.
    auto anterior = TRelatorioBase::DefinirDialogoDeModelo([&](QWidget *, const QString &, bool) { return arquivo; });
    janela.edtModelo->setEditText(QString());
    janela.opmImportarModelo->trigger();
    TRelatorioBase::DefinirDialogoDeModelo(anterior);
    // The stored name is the file name without its folder and extension: "Colunas.xml" becomes
    // "Colunas".
    EXPECT_EQ(janela.edtModelo->currentText(), QStringLiteral("Colunas"));
    EXPECT_EQ(janela.Modelos.Tipo(QStringLiteral("Colunas")), QStringLiteral("Fr3"));
    ASSERT_TRUE(janela.Modelos.Localizar(QStringLiteral("Colunas")));
    // Localizar leaves the query on the model's record, where the type field is null. "Fr3" is
    // therefore what Tipo answers for a null, not a value that is stored.
    EXPECT_TRUE(janela.Modelos.qryRelatorios.fieldByName(QStringLiteral("dTipo")).isNull());
    janela.cbxUsarModelo->setChecked(true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    EXPECT_FALSE(janela.TelaGenerica);
    // DetNome is a name from the generated layout, so finding it in a preview that isn't generic
    // shows that the layout survived being stored, imported and built again.
    EXPECT_EQ(textos(tela->Preparado().pages[0], QStringLiteral("DetNome")), (QStringList{"Ana", "O'Brien", "Zé"}));
}

// The FastReport 4 window builds from the model its caller gave when none is chosen, on the
// design road too; a plain data form hears "AoCriarRelatorio" before the model is in it.
class TRelatorioComModeloDado : public TProdutos4 {
public:
    // One entry for each time the event is heard, holding the page count at that moment; it shows
    // both how often and how early the event comes.
    QList<int> paginasAoCriar;
    void ExecutarEventoDeScript(const QString &evento, QVariantList *argumentos, bool atualizar) override
    {
        // The count is taken before the base class handles the event, so nothing done there can
        // alter it.
        if (evento == EventoAoCriarRelatorio)
            paginasAoCriar << ObterRelatorio().pageCount();
        TProdutos4::ExecutarEventoDeScript(evento, argumentos, atualizar);
    }
};

TEST_F(RelatorioFrp3, Frp4ConstroiPeloModeloDadoPeloChamador)
{
    report::Report desenho;
    report::Page &p = desenho.addPage();
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(36, 100, 684, 14));
    dados.setDataset(QStringLiteral("frpCampos"));
    dados.addMemo(QStringLiteral("memNome"), QRectF(0, 0, 200, 14), QStringLiteral("[frpCampos.\"Nome\"]"));
    TRelatorioComModeloDado janela;
    janela.setToolTip(QStringLiteral("Os produtos da loja"));
    janela.ModeloFornecido = ModeloDoRelatorio(desenho);

    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    EXPECT_FALSE(janela.TelaGenerica);
    // A single zero: the event came once, while the report still had no page.
    EXPECT_EQ(janela.paginasAoCriar, QList<int>{0});
    // The main query is the data form's "SQL", which the model reaches as frpCampos.
    EXPECT_EQ(tela->Relatorio.datasetNames(), QStringList{"SQL"});
    EXPECT_EQ(tela->Relatorio.findDataset(QStringLiteral("frpCampos")), tela->Relatorio.findDataset(QStringLiteral("SQL")));
    EXPECT_EQ(tela->QueryPrincipal(), &static_cast<TVisualizacaoDeRelatorioFrp4 *>(tela.get())->SQLQuery);
    const report::PreparedPage &pronta = tela->Preparado().pages[0];
    EXPECT_EQ(textos(pronta, QStringLiteral("memNome")), (QStringList{"Ana", "O'Brien", "Zé"}));
    // lblContador belongs to the generated layout; its absence shows that the given model replaced
    // that layout and wasn't mixed with it. The title is still added on top of the model.
    EXPECT_TRUE(textos(pronta, QStringLiteral("lblContador")).isEmpty());
    EXPECT_EQ(textos(pronta, QStringLiteral("titTitulo")), QStringList{"Produtos"});
    const report::Variable *descricao = tela->Relatorio.variables().find(QStringLiteral("Descrição"));
    ASSERT_TRUE(descricao);
    EXPECT_EQ(descricao->value.toString(), QStringLiteral("Os produtos da loja"));
    EXPECT_EQ(tela->Relatorio.variables().find(QStringLiteral("Nome"))->value.toString(), QStringLiteral("Produtos"));

    // The design road builds from it too, and opens the main query.
    janela.MontarRelatorio(true, 2);
    EXPECT_TRUE(janela.ObterRelatorio().findObject(QStringLiteral("memNome")));
    // The title band is added for the preview only. On the design road the report holds just what
    // the model has, so the title doesn't get into a design that is saved.
    EXPECT_FALSE(janela.ObterRelatorio().findObject(QStringLiteral("titTitulo")));
    EXPECT_TRUE(janela.ObterQueryPrincipal().isActive());
    janela.EncerrarTelaDeVisualizacao();

    // A chosen model comes before the caller's.
    janela.Modelos.Gravar(QStringLiteral("Gerado"), ModeloDoRelatorio([] {
                              // Static because the lambda hands back a reference to it, which
                              // would dangle if the report were a plain local. clearPages makes
                              // sure that the page added next is the only one.
                              static report::Report vazio;
                              vazio.clearPages();
                              vazio.addPage()
                                  .addBand(report::BandType::ReportTitle, QStringLiteral("bndFixo"), QRectF(36, 36, 684, 20))
                                  .addMemo(QStringLiteral("memFixo"), QRectF(0, 0, 200, 14), QStringLiteral("Modelo escolhido"));
                              return std::cref(vazio);
                          }()));
    janela.edtModelo->setEditText(QStringLiteral("Gerado"));
    std::unique_ptr<TVisualizacaoDeRelatorio> escolhido(janela.Visualizar());
    // ModeloFornecido is still set at this point, so the fixed text proves the order of choice and
    // not just that the chosen model works.
    EXPECT_EQ(textos(escolhido->Preparado().pages[0], QStringLiteral("memFixo")), QStringList{"Modelo escolhido"});
    EXPECT_TRUE(textos(escolhido->Preparado().pages[0], QStringLiteral("memNome")).isEmpty());
}

// The data form keeps its free lines between runs, the FastReport 4 one under the general key.
TEST_F(RelatorioFrp3, LinhasDaTelaDeDadosGuardadasEntreExecucoes)
{
    {
        // No save or load is called in this test: the lines are written when the form is destroyed
        // and read when the next one is built, so each block must end before the next begins.
        TVisualizacaoDeRelatorioFrp3 tela;
        tela.Info = {QStringLiteral("Ultimo=7")};
    }
    {
        TVisualizacaoDeRelatorioFrp3 tela;
        EXPECT_EQ(tela.Info, QStringList{"Ultimo=7"});
    }
    {
        TVisualizacaoDeRelatorioFrp4 tela;
        // The lines left by the Frp3 form must not appear here; the two forms keep theirs apart.
        EXPECT_TRUE(tela.Info.isEmpty());
        tela.Info = {QStringLiteral("Coluna=3")};
    }
    settings::RegistryStorage geral(QStringLiteral("Software\\QVR\\Geral"));
    // Read straight from the storage, so the key and the value name are fixed too; a change to
    // either would lose the lines users already have.
    EXPECT_EQ(geral.readStringList(QStringLiteral("VisualizacaoDeRelatorioFrp4\\Info_Strings")), QStringList{"Coluna=3"});
    TVisualizacaoDeRelatorioFrp4 outra;
    EXPECT_EQ(outra.Info, QStringList{"Coluna=3"});
}


// The designer's save: a plain save writes the model in edition; "save as" writes a file or a
// model of a new name; after a file, a plain save writes the file again and says where.
TEST_F(RelatorioFrp3, SalvarDoDesenhistaNoModeloOuEmArquivo)
{
    TProdutos3 janela;
    report::Report desenho;
    // The report's own name differs from the model's on purpose: the save must go by
    // ModeloEmEdicao.
    desenho.setName(QStringLiteral("Sem título"));
    desenho.addPage(QStringLiteral("Pagina1")).addBand(report::BandType::ReportTitle, QStringLiteral("bndTitulo"),
                                                       QRectF(36, 36, 684, 20));
    // Kept as the reference for the stored model. The later steps compare against these bytes to
    // show that "Produtos" was not touched.
    const QByteArray bytes = ModeloDoRelatorio(desenho);

    janela.ModeloEmEdicao = QStringLiteral("Produtos");
    // The second argument tells a plain save (false) from "save as" (true); the result says
    // whether anything was saved.
    ASSERT_TRUE(janela.SalvarModeloDoDesigner(desenho, false));
    EXPECT_EQ(janela.Modelos.Modelo(QStringLiteral("Produtos")), bytes);
    EXPECT_EQ(janela.Modelos.Tipo(QStringLiteral("Produtos")), QStringLiteral("Fr3"));
    EXPECT_EQ(janela.edtModelo->currentText(), QStringLiteral("Produtos"));

    // Save as, Cancel: nothing.
    presenter.answers = {ui::ModalResult::Cancel};
    EXPECT_FALSE(janela.SalvarModeloDoDesigner(desenho, true));
    // The list has not been cleared since the start, so a count of one also shows that the first
    // plain save asked nothing.
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message.text, QStringLiteral("Salvar Produtos como arquivo ?"));

    // Save as, Yes: a file; the stored model is left as it was, also by the next plain save.
    const QString arquivo = tmp.caminho(QStringLiteral("produtos.xml"));
    auto anterior = TRelatorioBase::DefinirDialogoDeModelo([&](QWidget *, const QString &, bool) { return arquivo; });
    // The extra page makes the new bytes differ from the stored ones, so a save to the wrong place
    // can be told apart.
    desenho.addPage(QStringLiteral("Pagina2"));
    const QByteArray mudado = ModeloDoRelatorio(desenho);
    presenter.answers = {ui::ModalResult::Yes};
    ASSERT_TRUE(janela.SalvarModeloDoDesigner(desenho, true));
    EXPECT_EQ(LerArquivo(arquivo), mudado);
    // With the file gone, the next plain save has to write it again; a leftover file would let the
    // check pass without any write.
    QFile::remove(arquivo);
    presenter.shown.clear();
    ASSERT_TRUE(janela.SalvarModeloDoDesigner(desenho, false));
    EXPECT_EQ(LerArquivo(arquivo), mudado);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message.text, QStringLiteral("Modelo gravado no arquivo %1").arg(arquivo));
    EXPECT_EQ(janela.Modelos.Modelo(QStringLiteral("Produtos")), bytes);
    TRelatorioBase::DefinirDialogoDeModelo(anterior);

    // Save as, No: a model under the name typed in "Salvar modelo como...".
    QString proposto;
    // Captured by reference, so the name typed can be changed between saves without installing
    // another runner.
    QString digitado = QStringLiteral("Produtos em estoque");
    ui::ScopedModalRunner operador([&](QWidget *w) {
        auto *d = qobject_cast<TRelatorioFrpNovoNome *>(w);
        EXPECT_TRUE(d);
        // EXPECT_TRUE doesn't stop the lambda, and the fatal ASSERT can't be used where a value is
        // returned, so a wrong dialogue is cancelled here before it is dereferenced.
        if (!d)
            return int(ui::ModalResult::Cancel);
        proposto = d->edtNovoNome->text();
        EXPECT_TRUE(d->cbxFto->isHidden());
        d->edtNovoNome->setText(digitado);
        return int(ui::ModalResult::Ok);
    });
    presenter.answers = {ui::ModalResult::No};
    ASSERT_TRUE(janela.SalvarModeloDoDesigner(desenho, true));
    EXPECT_EQ(proposto, QStringLiteral("Produtos"));
    EXPECT_EQ(janela.Modelos.Modelo(QStringLiteral("Produtos em estoque")), mudado);
    // Saving under a new name moves the edition to it, and the file flag goes off, which ends the
    // saving to a file begun above.
    EXPECT_EQ(janela.ModeloEmEdicao, QStringLiteral("Produtos em estoque"));
    EXPECT_FALSE(janela.ModeloSalvoEmArquivo);
    // A name that exists asks before it replaces.
    digitado = QStringLiteral("Produtos");
    presenter.shown.clear();
    // The two answers are used in order: the first No chooses a model over a file, the second
    // declines to replace the existing one. The save then returns false and the old bytes stay.
    presenter.answers = {ui::ModalResult::No, ui::ModalResult::No};
    EXPECT_FALSE(janela.SalvarModeloDoDesigner(desenho, true));
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown[1].message.text, QStringLiteral("O modelo Produtos já existe. Substituir?"));
    EXPECT_EQ(janela.Modelos.Modelo(QStringLiteral("Produtos")), bytes);
}

}
