// The reports over the operations log of the works, on a real main window: the releases above
// the budget with the document, order and input of each, and the budget approvals and their
// reversals; both take the period's two days whole and print the operator without his domain.
#include "support/JanelaConectada.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/RelatorioDeAprovacaoEEstorno.h"
#include "mainwindow/servicos/RelatorioDeAutorizacoesForaDoPadrao.h"

#include <QCheckBox>
#include <QDateEdit>

using testsupport::textos;

namespace {

// Each test gets its own connected window with the reports registered. A test writes rows into the
// log with registro, lets a window build its report, and reads the printed texts back with
// impressos, which works on what Preparar() has laid out and so comes after it.
class RelatoriosDoRegistro : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        RegistrarRelatorios();
        abrir();
        // A fatal failure here keeps the test body from running, so the tests can use the database
        // without checking again; TearDown still runs.
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    }
    void TearDown() override
    {
        // The previews go before the base class takes its part down. The loop walks a list
        // returned by value, so deleting a widget does not disturb it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        JanelaConectada::TearDown();
    }
    // The default operator carries a domain, so a test that names no other also checks that the
    // domain is cut off. The texts are placed between single quotes as they come, so they must
    // hold none themselves.
    void registro(const char *hora, const char *tipo, const char *tabela, const QString &complemento,
                  const char *operador = "EMPRESA\\ana")
    {
        // Only the kind is decoded as UTF-8 here, for its accents; hour, operator and table must
        // stay plain ASCII.
        executar(QStringLiteral("insert into RegMov (Hora, Operador, Tipo, Tabela, Complemento) values ('%1', '%2', '%3', '%4', '%5')")
                     .arg(QLatin1String(hora), QLatin1String(operador), QString::fromUtf8(tipo), QLatin1String(tabela),
                          complemento));
    }
    static QStringList impressos(TVisualizacaoDeRelatorio &tela, const char *memo)
    {
        return textos(tela.Preparado(), QLatin1String(memo));
    }
};

// Six rows go into the log and three must come out: the other three fail by kind, by being too
// late and by being too early.
TEST_F(RelatoriosDoRegistro, ReleasesAboveTheBudgetOfThePeriodWithTheirDocumentOrderAndInput)
{
    executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedora Sete')"));
    executar(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, SERDOC, TIPO, FORNECEDOR) values ('NF', '123', '1', 'NFE', 7)"));
    // The insert gave no number, so it is read back; the first release below names it in "Número"
    // to reach the document.
    const int interno = valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
    executar(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT) values (5, 'CIM', 'Cimento')"));
    registro("2026-03-31 23:59:00", "Autorização compra obra", "DOCPAG",
             QStringLiteral("Obra=12,Autorizador=Chefe,Número=%1,Insumo=5,Qtde=10,Saldo=2,Valor=150.5").arg(interno));
    registro("2026-03-15 10:00:00", "Autorização compra obra", "DOCPAG",
             QStringLiteral("Obra=12,Autorizador=Chefe,Insumo=5,Qtde=1,Saldo=0,Valor=9"));
    registro("2026-03-10 10:00:00", "Autorização pedido compra obra", "PEDIDO",
             QStringLiteral("Obra=13,Autorizador=Diretor,Pedido=4,Insumo=abc,Qtde=3,Saldo=1,Valor=20"));
    // This row lies on the first instant of the period, so only its kind can keep it out.
    registro("2026-03-01 00:00:00", "Aprovação de orçamento", "OBRA", QStringLiteral("Obra=12,Nome=Ponte"));
    // One row at the midnight after the last day and one a second before the first day. Their
    // works, 99 and 98, occur nowhere else, so a wrong limit shows up at once in the list of
    // works.
    registro("2026-04-01 00:00:00", "Autorização compra obra", "DOCPAG", QStringLiteral("Obra=99,Insumo=5"));
    registro("2026-02-28 23:59:59", "Autorização compra obra", "DOCPAG", QStringLiteral("Obra=98,Insumo=5"));

    // The window is declared before the preview, so the preview is destroyed first.
    auto dono = std::make_unique<TRelatorioDeAutorizacoesForaDoPadrao>(nullptr);
    TRelatorioDeAutorizacoesForaDoPadrao *janela = dono.get();
    janela->edtDataInicial->setDate({2026, 3, 1});
    janela->edtDataFinal->setDate({2026, 3, 31});
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela) << mostrado().toStdString();
    ASSERT_TRUE(tela->Preparar());
    // Newest first is not asked for: the log's order, one line per release of the period.
    QStringList obras = impressos(*tela, "DetObra");
    obras.sort();
    EXPECT_EQ(obras, (QStringList{"12", "12", "13"})) << "the last day's 23:59 is in, other kinds and days are out";
    // These lists stay unsorted, unlike the works: index i must mean the same printed line in
    // each, and an empty cell must keep its place.
    const QStringList datas = impressos(*tela, "DetData");
    const QStringList codigos = impressos(*tela, "DetCod");
    const QStringList numeros = impressos(*tela, "DetNumero");
    const QStringList tipos = impressos(*tela, "DetTipo");
    const QStringList insumos = impressos(*tela, "DetInsumo");
    const QStringList fornecedores = impressos(*tela, "DetFornecedor");
    const QStringList usuarios = impressos(*tela, "DetUsuario");
    ASSERT_EQ(datas.size(), 3);
    // The three releases have different dates, so the date tells which row a line came from,
    // whatever the order.
    for (int i = 0; i < datas.size(); ++i) {
        SCOPED_TRACE(datas[i].toStdString());
        EXPECT_EQ(usuarios[i], QStringLiteral("ana")) << "without the Windows domain";
        if (datas[i] == u"31/03/26") {
            EXPECT_EQ(codigos[i], QStringLiteral("NF"));
            EXPECT_EQ(numeros[i], QStringLiteral("123"));
            EXPECT_EQ(tipos[i], QStringLiteral("NFE"));
            EXPECT_EQ(insumos[i], QStringLiteral("CIM - Cimento"));
            EXPECT_EQ(fornecedores[i], QStringLiteral("Fornecedora Sete"));
        } else if (datas[i] == u"15/03/26") {
            // Without "Número" the document is not found: its columns stay empty.
            EXPECT_EQ(codigos[i], QString());
            EXPECT_EQ(numeros[i], QString());
            EXPECT_EQ(fornecedores[i], QString());
            EXPECT_EQ(insumos[i], QStringLiteral("CIM - Cimento"));
        } else {
            // An input that is not a number prints its row, with empty budget columns.
            EXPECT_EQ(datas[i], QStringLiteral("10/03/26"));
            EXPECT_EQ(tipos[i], QStringLiteral("Pedido"));
            EXPECT_EQ(insumos[i], QString());
            EXPECT_EQ(impressos(*tela, "DetQtdeOrcada")[i], QString());
        }
    }
    EXPECT_EQ(impressos(*tela, "DetValorAprovado").size(), 3);
    // The log writes 150.5 with a point; the report prints it with a comma and two decimals.
    EXPECT_TRUE(impressos(*tela, "DetValorAprovado").contains(QStringLiteral("150,50")));
    EXPECT_EQ(impressos(*tela, "memTitulo"), QStringList{QStringLiteral("Autorizações de Quantidades e Valores Acima do Orçado")});
    EXPECT_EQ(impressos(*tela, "memPagina"), QStringList{QStringLiteral("Página: 1/1")});
}

TEST_F(RelatoriosDoRegistro, ApprovalsAndReversalsAsTheBoxesSayBothWhenNeitherIsTicked)
{
    registro("2026-05-04 08:00:00", "Aprovação de orçamento", "OBRA", QStringLiteral("Obra=12,Nome=Ponte"));
    // The name holds a comma, which also separates the fields of the log, so it is quoted; it must
    // print whole and without the quotes, as "13 - Viaduto, norte". The operator has no domain and
    // must print unchanged.
    registro("2026-05-31 23:59:00", "Estorno aprovação de orçamento", "OBRA", QStringLiteral("Obra=13,Nome=\"Viaduto, norte\""),
             "joao");
    registro("2026-05-10 08:00:00", "Autorização compra obra", "DOCPAG", QStringLiteral("Obra=12,Insumo=5"));
    registro("2026-06-01 00:00:00", "Aprovação de orçamento", "OBRA", QStringLiteral("Obra=14,Nome=Fora"));
    // The expected lists are in sorted order, as the printed ones are sorted before comparing. The
    // last case must stay last: the boxes it leaves behind are what the end of the test expects to
    // be remembered.
    struct Caso {
        bool aprovados, estornados;
        QStringList obras, tipos;
    } casos[] = {
        {false, false, {"12 - Ponte", "13 - Viaduto, norte"}, {"Aprovação de orçamento", "Estorno de obra"}},
        {true, true, {"12 - Ponte", "13 - Viaduto, norte"}, {"Aprovação de orçamento", "Estorno de obra"}},
        {true, false, {"12 - Ponte"}, {"Aprovação de orçamento"}},
        {false, true, {"13 - Viaduto, norte"}, {"Estorno de obra"}},
    };
    TRelatorioDeAprovacaoEEstorno janela(nullptr);
    janela.edtDataInicial->setDate({2026, 5, 1});
    janela.edtDataFinal->setDate({2026, 5, 31});
    // One window serves all cases, with a new preview for each, so a box must take effect on a
    // window that has already made a report.
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.aprovados) + "/" + std::to_string(c.estornados));
        janela.cbxAprovados->setChecked(c.aprovados);
        janela.cbxEstornados->setChecked(c.estornados);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << mostrado().toStdString();
        ASSERT_TRUE(tela->Preparar());
        QStringList obras = impressos(*tela, "DetObra"), tipos = impressos(*tela, "DetTipo");
        obras.sort();
        tipos.sort();
        EXPECT_EQ(obras, c.obras);
        EXPECT_EQ(tipos, c.tipos);
        // Approvals alone print only ana's row; in the other three cases the reversal is listed,
        // and with it joao.
        EXPECT_TRUE(impressos(*tela, "DetUsuario").contains(c.aprovados && !c.estornados ? QStringLiteral("ana")
                                                                                           : QStringLiteral("joao")));
    }
    // The choice comes back at the next opening.
    janela.GravarMemorias();
    // A second window, made after the saving, must start with the last case's boxes, reversals
    // only, and with the same period.
    TRelatorioDeAprovacaoEEstorno outra(nullptr);
    EXPECT_FALSE(outra.cbxAprovados->isChecked());
    EXPECT_TRUE(outra.cbxEstornados->isChecked());
    EXPECT_EQ(outra.edtDataInicial->date(), QDate(2026, 5, 1));
    EXPECT_EQ(outra.edtDataFinal->date(), QDate(2026, 5, 31));
}

}
