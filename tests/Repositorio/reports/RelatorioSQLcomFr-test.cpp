// A user's SQL report kept in RELGER, run as an operator runs it: its parameter window, its
// statement on the company database, its model previewed or written to a PDF.
#include "ItensPreparados.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/RelatorioSQLcomFr.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "support/ModuloConectado.h"

#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/InspectorGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

using testsupport::LerArquivo;
using testsupport::textos;

// Each test saves its report under a number of its own with gravarRelatorio(), adds the parameter
// rows under the same number and then runs it through relatorio, which reads the company database
// set in SetUp.
class RelatorioSQLcomFr : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Criar(QStringLiteral(
            "CREATE TABLE Frota(Placa VARCHAR(8) COLLATE PTBR_CI_AI, Situacao CHAR(1), Ano INT, Compra DATETIME);"
            "INSERT INTO Frota VALUES ('ABC1234', 'A', 2020, '2025-01-10 00:00:00'),"
            " ('XYZ9876', 'I', 2018, '2025-03-02 00:00:00'), ('ABD5555', 'A', 2022, '2025-03-02 00:00:00');"));
        relatorio.DefinirBanco(&ModuloDados->Empresa);
    }

    // A model listing the statement's plates, with the title and the value of the parameter
    // Situacao (or the title alone).
    static QByteArray modeloDasPlacas(bool situacao = true)
    {
        report::Report r;
        report::Page &p = r.addPage();
        report::Band &titulo = p.addBand(report::BandType::ReportTitle, QStringLiteral("bndTitulo"), QRectF(36, 36, 684, 20));
        // The title band shows how values reach the model: [Nome] prints the report's TITULO and
        // [Situacao] the value of that parameter. A report without such a parameter takes the
        // model with the title alone.
        titulo.addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, 400, 14), situacao ? QStringLiteral("[Nome] - [Situacao]") : QStringLiteral("[Nome]"));
        report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndPlacas"), QRectF(36, 60, 684, 14));
        // The name SQL ties the band to the rows of the report's statement; the memo below reads
        // its field through the same name.
        dados.setDataset(QStringLiteral("SQL"));
        dados.addMemo(QStringLiteral("memPlaca"), QRectF(0, 0, 300, 14), QStringLiteral("[SQL.\"Placa\"]"));
        return ModeloDoRelatorio(r);
    }

    // Writes the report through dataset fields instead of an INSERT text, so quotes in the
    // statement and the bytes of the model need no escaping.
    void gravarRelatorio(int numero, const QString &comando, const QByteArray &modelo = modeloDasPlacas())
    {
        db::Dataset r(QStringLiteral("r"));
        r.setConnection(&ModuloDados->Empresa);
        // No report has number -1, so the dataset opens empty and serves only to append the new
        // row.
        r.setSql(QStringLiteral("select * from RELGER where NUMERO = -1"));
        r.open();
        r.append();
        r.fieldByName(QStringLiteral("NUMERO")).setValue(numero);
        r.fieldByName(QStringLiteral("TITULO")).setValue(QStringLiteral("Frota"));
        r.fieldByName(QStringLiteral("COMANDOSQL")).setValue(comando);
        r.fieldByName(QStringLiteral("VERSAO")).setValue(QStringLiteral("DBX"));
        // An empty model leaves MODELO unset, which is how a report without a model is made.
        if (!modelo.isEmpty())
            r.fieldByName(QStringLiteral("MODELO")).setValue(modelo);
        r.post();
    }

    // A parameter row; `extras` are further "column|SQL literal" pairs.
    void parametro(int numero, int ordem, const QString &nome, const QString &tipo,
                   const QList<std::pair<QString, QString>> &extras = {})
    {
        // The two lists grow together, so column and value keep the same position. Each item
        // brings its own leading comma, so without extras both are empty and the INSERT stays
        // valid.
        QString colunas, valores;
        for (const auto &[coluna, valor] : extras) {
            colunas += QStringLiteral(", ") + coluna;
            valores += QStringLiteral(", ") + valor;
        }
        // arg fills the lowest marker left: the columns go to %1, the number to %2 and the order
        // to %3. Name, type and values then go in one call, so a percent sign in a value is not
        // replaced. Legenda is the name with a colon, as the window shows it.
        ModuloDados->ExecutarSQL(QStringLiteral("INSERT INTO RELGERParams (idRELGER, Ordem, Legenda, Nome, Tipo%1) "
                                                "VALUES (%2, %3, '%4:', '%4', '%5'%6)")
                                     .arg(colunas)
                                     .arg(numero)
                                     .arg(ordem)
                                     .arg(nome, tipo, valores));
    }


    TRelatorioSQLcomFr relatorio;
};

// The three kinds of line an operator meets: a date with its default, a pick list that shows
// whole words and stores letters, a text searched as a fragment; a statement using one name
// twice gets one value.
TEST_F(RelatorioSQLcomFr, ParametrosPedidosNaTelaChegamAoComandoEAoModelo)
{
    // With one date for both uses of :DATA, only the purchases of that day pass: 2 March leaves
    // XYZ9876 and ABD5555. Situacao A then drops XYZ9876, and the fragment D5 matches the plate
    // that remains.
    gravarRelatorio(3, QStringLiteral("select Placa from Frota where Compra >= :DATA and Compra <= :DATA"
                                      " and Situacao = :Situacao and Placa like :Placa order by Placa"));
    // The default is a script, so it is quoted twice: the SQL literal '''02/03/2025''' stores
    // '02/03/2025' with its quotes, and evaluating that gives the text of the date.
    parametro(3, 1, QStringLiteral("DATA"), QStringLiteral("D"), {{"[Padrão]", "'''02/03/2025'''"}});
    // Tamanho 1 makes the stored part the first letter of each word: Ativo is kept as A and
    // Inativo as I.
    parametro(3, 2, QStringLiteral("Situacao"), QStringLiteral("C"),
              {{"ValoresAssumidos", "'Ativo,Inativo'"}, {"Tamanho", "1"}, {"[Padrão]", "'''A'''"}});
    parametro(3, 3, QStringLiteral("Placa"), QStringLiteral("C"), {{"[Like]", "'S'"}});

    QStringList janelas;
    // After the run this is only tested for being set. What the checks need from the prepared
    // report is copied into placas and cabecalho while the preview window still exists.
    const report::PreparedReport *pronto = nullptr;
    QStringList placas, cabecalho;
    // Takes the operator's place: each window shown modally comes here, and the number returned is
    // its modal result. Ok on the parameter window lets the report run; Cancel closes the preview.
    ui::ScopedModalRunner operador([&](QWidget *w) {
        janelas << w->windowTitle();
        if (auto *tela = qobject_cast<TRelatorioSQLcomFrTela *>(w)) {
            ui::InspectorGrid &g = *tela->DataInspector;
            EXPECT_EQ(g.count(), 3);
            EXPECT_EQ(g.line(0).caption(), QStringLiteral("DATA:"));
            EXPECT_EQ(g.line(0).editor(), ui::InspectorLine::Editor::Date);
            EXPECT_EQ(g.line(0).date(), QDate(2025, 3, 2));
            const ui::InspectorLine &situacao = g.line(1);
            EXPECT_EQ(situacao.editor(), ui::InspectorLine::Editor::PickList);
            EXPECT_EQ(situacao.text(), QStringLiteral("A"));
            EXPECT_EQ(situacao.displayText(), QStringLiteral("Ativo"));
            QStringList mostrados;
            for (const QString &e : situacao.pickList())
                mostrados << ui::InspectorLine::shownPart(e) + u'=' + ui::InspectorLine::storedPart(e);
            EXPECT_EQ(mostrados, (QStringList{"Ativo=A", "Inativo=I"}));
            // Only the third line is typed; the date and Situacao keep their defaults.
            // ObterValores then has to give the stored letter A, not the word Ativo on the screen.
            g.line(2).setText(QStringLiteral("D5"));
            EXPECT_EQ(tela->ObterValores(), QStringLiteral("DATA=02/03/2025,Situacao=A,Placa=D5"));
            return int(ui::ModalResult::Ok);
        }
        auto *dados = qobject_cast<TVisualizacaoDeRelatorio *>(w);
        EXPECT_TRUE(dados);
        if (dados) {
            placas = textos(dados->Preparado(), QStringLiteral("memPlaca"));
            cabecalho = textos(dados->Preparado(), QStringLiteral("memTitulo"));
            pronto = &dados->Preparado();
        }
        return int(ui::ModalResult::Cancel);
    });
    relatorio.Executar(3);
    // The second title is taken from the list itself, so this fixes the first title and the number
    // of windows: two, the parameters and then the preview.
    EXPECT_EQ(janelas, (QStringList{"Frota: Parâmetros", janelas.value(1)}));
    EXPECT_TRUE(pronto);
    EXPECT_EQ(placas, QStringList{"ABD5555"});
    EXPECT_EQ(cabecalho, QStringList{"Frota - A"});
}

TEST_F(RelatorioSQLcomFr, ComValoresDadosEscreveOPdfSemNenhumaJanela)
{
    gravarRelatorio(4, QStringLiteral("select Placa from Frota where Situacao = :Situacao order by Placa"));
    parametro(4, 1, QStringLiteral("Situacao"), QStringLiteral("C"));
    int janelas = 0;
    // Nothing should arrive here. The runner is installed so that an unexpected window is counted
    // and cancelled instead of waiting for an operator.
    ui::ScopedModalRunner operador([&](QWidget *) {
        ++janelas;
        return int(ui::ModalResult::Cancel);
    });
    const QString pdf = tmp.caminho(QStringLiteral("frota.pdf"));
    relatorio.Executar(4, pdf, QStringLiteral("Situacao=A"));
    EXPECT_EQ(janelas, 0);
    ASSERT_TRUE(LerArquivo(pdf).startsWith("%PDF"));
    QProcess texto;
    // Needs the pdftotext program on the machine running the tests; the last argument, a hyphen,
    // sends the text to standard output. If it can't be started, waitForFinished returns false and
    // the test stops there.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished());
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(lido.contains(QStringLiteral("Frota - A"))) << lido.toStdString();
    EXPECT_TRUE(lido.contains(QStringLiteral("ABC1234")));
    EXPECT_TRUE(lido.contains(QStringLiteral("ABD5555")));
    // XYZ9876 has Situacao I, so its absence shows that the given value filtered the statement and
    // did not merely reach the title.
    EXPECT_FALSE(lido.contains(QStringLiteral("XYZ9876")));
}

TEST_F(RelatorioSQLcomFr, SemParametrosNaoHaTelaECanceladaNadaRoda)
{
    gravarRelatorio(5, QStringLiteral("select Placa from Frota order by Placa"), modeloDasPlacas(false));
    gravarRelatorio(6, QStringLiteral("select Placa from Frota where Ano >= :Ano order by Placa"), modeloDasPlacas(false));
    // Unlike a quoted text, this default is stored as the script 2019 + 1, and the window has to
    // show its result, 2020.
    parametro(6, 1, QStringLiteral("Ano"), QStringLiteral("I"), {{"[Padrão]", "'2019 + 1'"}});
    QStringList classes;
    QString ano;
    ui::ScopedModalRunner operador([&](QWidget *w) {
        classes << QString::fromLatin1(w->metaObject()->className());
        if (auto *tela = qobject_cast<TRelatorioSQLcomFrTela *>(w)) {
            ano = tela->DataInspector->line(0).text();
            EXPECT_EQ(tela->DataInspector->line(0).editor(), ui::InspectorLine::Editor::Integer);
        }
        return int(ui::ModalResult::Cancel);
    });
    relatorio.Executar(5);
    // Without parameter rows the preview is the first and only window, so no empty parameter
    // window came before it.
    EXPECT_EQ(classes, QStringList{"TVisualizacaoDeRelatorioFrp4"});
    classes.clear();
    relatorio.Executar(6);
    // The default is the value of its script; cancelled, the report doesn't run.
    EXPECT_EQ(ano, QStringLiteral("2020"));
    // One window only: after Cancel on the parameters no preview follows.
    EXPECT_EQ(classes, QStringList{"TRelatorioSQLcomFrTela"});
}

TEST_F(RelatorioSQLcomFr, RelatorioInexistenteOuComandoQueNaoSoLeSaoRecusados)
{
    try {
        relatorio.Executar(99);
        ADD_FAILURE();
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Relatório solicitado não encontrado"));
    }
    // A statement or a lookup kept in a table may only read, whoever saved it.
    gravarRelatorio(7, QStringLiteral("delete from Frota"));
    // The file name and the values take the route that opens no window, so the refusal comes from
    // the run itself and not from a cancelled screen.
    EXPECT_THROW(relatorio.Executar(7, tmp.caminho(QStringLiteral("x.pdf")), QStringLiteral("a=1")), EErro);
    gravarRelatorio(8, QStringLiteral("select Placa from Frota where Placa = :Placa"));
    // The lookup begins as a valid select and hides the delete after a semicolon, while the
    // report's own statement only reads. So it is the lookup that has to be refused.
    parametro(8, 1, QStringLiteral("Placa"), QStringLiteral("C"),
              {{"LookupQuery", "'select Placa from Frota; delete from Frota'"}});
    ui::ScopedModalRunner operador([&](QWidget *) { return int(ui::ModalResult::Cancel); });
    EXPECT_THROW(relatorio.Executar(8), EErro);
    db::Dataset q(QStringLiteral("q"));
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select count(*) as n from Frota"));
    // Both deletes would empty Frota; the count of 3 shows that neither reached the table.
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asInteger(), 3);
}

TEST_F(RelatorioSQLcomFr, ValoresDaConsultaComoListaDeEscolha)
{
    gravarRelatorio(9, QStringLiteral("select Placa from Frota where Placa = :Placa"));
    // Each row of the lookup becomes one entry, the shown text and the stored part split by a tab.
    // Tamanho 3 cuts the stored part, so ABC1234 is kept as ABC.
    parametro(9, 1, QStringLiteral("Placa"), QStringLiteral("C"),
              {{"LookupQuery", "'select Placa from Frota order by Placa'"}, {"Tamanho", "3"}});
    QStringList entradas;
    ui::ScopedModalRunner operador([&](QWidget *w) {
        if (auto *tela = qobject_cast<TRelatorioSQLcomFrTela *>(w))
            entradas = tela->DataInspector->line(0).pickList();
        return int(ui::ModalResult::Cancel);
    });
    relatorio.Executar(9);
    EXPECT_EQ(entradas, (QStringList{"ABC1234\tABC", "ABD5555\tABD", "XYZ9876\tXYZ"}));
}


// The same report as a FastReport 4 listing created by name: its Parâmetros tab, the values
// reaching the statement and the report's variables, and coming back on reopening.
class ListagemDoRelatorioDoUsuario : public RelatorioSQLcomFr {};

TEST_F(ListagemDoRelatorioDoUsuario, AbaDeParametrosLevaOsValoresAoComandoEVoltaAoReabrir)
{
    RegistrarRelatorios();
    gravarRelatorio(3, QStringLiteral("select Placa from Frota where Situacao = :Situacao and Ano >= :Ano order by Placa"));
    parametro(3, 1, QStringLiteral("Situacao"), QStringLiteral("C"),
              {{"ValoresAssumidos", "'Ativo,Inativo'"}, {"Tamanho", "1"}, {"[Padrão]", "'''A'''"}});
    parametro(3, 2, QStringLiteral("Ano"), QStringLiteral("I"));
    // The menu's routine of the report, as the conversion of the old report menu writes it.
    ModuloDados->ExecutarSQL(QStringLiteral("INSERT INTO PrgAgr (Nome, Linguagem, Tipo, Parametros) "
                                            "VALUES ('RelFrota', 'VCL', 'Relatório', 'id=3,Versao=1')"));
    QList<int> pedidos;
    // Which runner a kind of report takes is the user programs' choice; this one lists.
    const TObterExecutorDoRelger antes = DefinirObterExecutorDoRelger([&](int numero) {
        pedidos << numero;
        return QStringLiteral("ListaBaseFrp4");
    });
    // Restores the previous function on every way out, including the early return of a failed
    // ASSERT. It is declared after pedidos and so destroyed before it; otherwise the global
    // function would keep a reference to a list that no longer exists.
    struct Repor {
        TObterExecutorDoRelger antes;
        ~Repor() { DefinirObterExecutorDoRelger(std::move(antes)); }
    } repor{antes};
    // The caller owns the created window through the unique_ptr. If the window is of another class
    // the cast gives null, and the ASSERT after each call stops the test before it is used.
    auto criar = [] {
        QWidget *w = CriarFormDoPrgAgr(QStringLiteral("RelFrota"), nullptr, {}, 0);
        auto *j = qobject_cast<TRelatorioFrp4 *>(w);
        EXPECT_TRUE(j);
        return std::unique_ptr<TRelatorioFrp4>(j);
    };
    {
        // The inner scope destroys the first window before the second is created, so the values
        // seen on reopening can come only from what was saved.
        auto janela = criar();
        ASSERT_TRUE(janela);
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Frota"));
        EXPECT_EQ(janela->pgcInfo->currentWidget(), janela->pgnParametros);
        EXPECT_TRUE(janela->pgcInfo->isTabVisible(janela->pgcInfo->indexOf(janela->pgnParametros)));
        ASSERT_EQ(janela->DataInspector->count(), 2);
        EXPECT_EQ(janela->DataInspector->line(0).displayText(), QStringLiteral("Ativo"));
        // Situacao keeps its default A, and from 2021 on only ABD5555, of 2022, is left; ABC1234
        // is of 2020.
        janela->DataInspector->line(1).setText(QStringLiteral("2021"));
        EXPECT_EQ(janela->DescricaoDosParametros(), QStringLiteral("Situacao=A,Ano=2021"));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
        ASSERT_TRUE(tela);
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memPlaca")), QStringList{"ABD5555"});
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memTitulo")), QStringList{"Frota - A"});
        tela.reset();
        janela->DataInspector->line(0).setText(QStringLiteral("I"));
        janela->DataInspector->line(1).setText(QStringLiteral("2000"));
        janela->MemoriaSavePlacement();
    }
    auto janela = criar();
    ASSERT_TRUE(janela);
    // Each of the two creations asked once which runner report 3 takes.
    EXPECT_EQ(pedidos, (QList<int>{3, 3}));
    EXPECT_EQ(janela->DescricaoDosParametros(), QStringLiteral("Situacao=I,Ano=2000"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memPlaca")), QStringList{"XYZ9876"});
}

TEST_F(ListagemDoRelatorioDoUsuario, SemParametrosNaoHaAbaESemIdNaoHaJanela)
{
    RegistrarRelatorios();
    // The empty braces give an empty model, so MODELO stays unset and the column panel has to
    // appear.
    gravarRelatorio(5, QStringLiteral("select Placa from Frota order by Placa"), {});
    std::unique_ptr<TRelatorioFrp4> janela(CriarListaBaseFrp4(nullptr, {QStringLiteral("id=5")}));
    EXPECT_FALSE(janela->pgcInfo->isTabVisible(janela->pgcInfo->indexOf(janela->pgnParametros)));
    EXPECT_EQ(janela->pgcInfo->currentWidget(), janela->pgnOpcoes);
    // Without a model the operator chooses the columns.
    EXPECT_FALSE(janela->pnlCampos->isHidden());
    // The report number is required: an empty request, an id that is no number and a request with
    // only Versao are each refused with EErro.
    for (const QStringList &pedido : {QStringList{}, QStringList{QStringLiteral("id=x")}, QStringList{QStringLiteral("Versao=1")}}) {
        EXPECT_THROW(CriarListaBaseFrp4(nullptr, pedido), EErro) << pedido.join(u',').toStdString();
    }
}

}
