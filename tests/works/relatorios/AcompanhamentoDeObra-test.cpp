// "Acompanhamento de obra" over a real company (SQLite, and PostgreSQL in the _postgres run): the
// classifications' budget and consumption by column, and the chain from the operating result to
// the net profit, with its preview exported against a golden file.
#include "works/relatorios/AcompanhamentoDeObra.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "works/support/BancoDaObra.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "platform/report/TextExporter.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using testsupport::textos;

namespace {

// Feeds one works with a budget, bulletins and billing documents, and checks the monthly follow-up
// computed from them. Amounts fall into six columns, one accumulated and five monthly, and each
// result of the chain is the base of the next deduction. The first test checks the figures, the
// second the text exported from the preview, and the last the choice of the starting month. Works
// 2 has data in the same period, so a missing filter by works would show in the totals.
class AcompanhamentoDeObra : public BancoDaObra {
protected:
    void SetUp() override
    {
        BancoDaObra::SetUp();
        if (!ModuloDados)
            return;
        // local taxes 10 %, overs 5 % + 3 %, central expenses 2 + 1 + 1 %
        Executar("insert into Obra ([Número], Nome, Tipo, Iss, Pis, Cofins, [Over especifico], [Over], [Despesa Administrativa], Irpj, Cssl) "
                 "values (1, 'Escola', 'Obra', 5, 3, 2, 5, 3, 2, 1, 1)");
        Executar("insert into Obra ([Número], Nome, Tipo) values (2, 'Outra', 'Obra')");
        // the codes are not the accounts: the tree goes by account
        for (const char *sql :
             {"insert into DespesaCls ([Código], Conta, Tipo, [Descrição]) values ('A', '01', 'Direto', 'MATERIAIS')",
              "insert into DespesaCls ([Código], Conta, Tipo, [Descrição]) values ('A1', '0101', 'Direto', 'CIMENTO')",
              "insert into DespesaCls ([Código], Conta, Tipo, [Descrição]) values ('A2', '0102', 'Custo indireto', 'AREIA')",
              "insert into DespesaCls ([Código], Conta, Tipo, [Descrição]) values ('B', '02', 'Direto', 'PEDREIROS')",
              "insert into DespesaCls ([Código], Conta, Tipo, [Descrição]) values ('C', '03', 'Direto', 'DIVERSOS')"})
            Executar(sql);
        Insumo(1, "Material", 0, "ClassDespesas", "'A1'");
        Insumo(2, "Mão de obra", 0, "ClassDespesas", "'B'");
        Insumo(3, "Material", 0, "ClassDespesas", "'A2'");
        // 10 × 2 × 3,3333 = 66,666 → 66,67; labour 10 × 1 × 10 ÷ 4 = 25; 10 × 5 = 50
        const int a = Linha(1, "01", 10, {}, 4);
        Item(a, 1, 2, 3.3333);
        Item(a, 2, 1, 10.0);
        Item(a, 3, 1, 5.0);
        // Adds to the direct budget of the same classification: 50 from the item plus 100 here
        // makes the 150 expected for account 0102.
        Executar(QString::fromUtf8("insert into CustoIndiretoObra (Obra, [Classificação], Valor) values (1, 'A2', 100)").toUtf8().constData());
        // the other works' bulletin and document stay out
        const char *boletins[] = {"(1, 1, '2024-01-10', '2024-01-20')", "(2, 1, '2024-03-01', '2024-03-31')",
                                  "(3, 1, '2024-07-31', '2024-07-31')", "(4, 1, '2024-08-01', '2024-08-31')",
                                  "(5, 2, '2024-03-01', '2024-03-31')"};
        for (const char *b : boletins)
            Executar((QStringLiteral("insert into Boletim ([Número], Obra, Inicio, Final) values ") + QLatin1String(b)).toUtf8().constData());
        // Each tuple is bulletin, quantity, unit value and classification, so the first one is
        // worth 2 x 50 = 100. ZZ is not a registered classification.
        const char *consumos[] = {"(1, 2, 50, 'A1')", "(2, 10, 30, 'A1')", "(2, 1, 300, 'A2')", "(2, 1, 77, 'ZZ')",
                                  "(3, 4, 25, 'B')",  "(4, 1, 999, 'A1')", "(5, 1, 888, 'A1')"};
        for (const char *c : consumos)
            Executar((QString::fromUtf8("insert into Consumo (Boletim, Qtde, Valor, [Classificação]) values ") + QLatin1String(c)).toUtf8().constData());
        // The documents differ in type on purpose: the Comum one of July counts as billing just as
        // the Venda ones do.
        const char *documentos[] = {"(8001, 1, '2024-03-15', 'Venda', 1000)", "(8002, 1, '2024-01-05', 'Venda', 500)",
                                    "(8003, 1, '2024-07-02', 'Comum', 50)", "(8004, 2, '2024-03-02', 'Venda', 700)"};
        for (const char *d : documentos)
            Executar((QStringLiteral("insert into DOCREC (NUMINT, Obra, DATAEMI, Tipo, VALORLCTO) values ") + QLatin1String(d)).toUtf8().constData());
    }
};

std::vector<double> Valores(const TValoresDoAcompanhamento &v) { return {v.begin(), v.end()}; }

void Perto(const std::vector<double> &obtido, const std::vector<double> &esperado, const std::string &linha)
{
    // Stops before the loop when the sizes differ, as the loop indexes both vectors. It leaves
    // only this function; the calling test goes on.
    ASSERT_EQ(obtido.size(), esperado.size()) << linha;
    for (size_t i = 0; i < esperado.size(); ++i)
        EXPECT_NEAR(obtido[i], esperado[i], 1e-6) << linha << " coluna " << i;
}

TEST_F(AcompanhamentoDeObra, ClassificacoesEResultadoPorColuna)
{
    // Any day of the starting month will do: 20 March gives the monthly columns March to July, and
    // what came before goes into the first one.
    const TAcompanhamentoDaObra a = AcompanhamentoDaObra(1, QDate(2024, 3, 20));
    EXPECT_EQ(a.textos, (QStringList{QString::fromUtf8("Acum até fev/2024"), "mar/2024", "abr/2024", "mai/2024", "jun/2024", "jul/2024"}));
    EXPECT_EQ(a.meses[0], QDate(2024, 2, 1));
    EXPECT_EQ(a.meses[5], QDate(2024, 7, 1));
    // The query has no filter because the works has a single row; a second one in SetUp would make
    // it ambiguous.
    EXPECT_NEAR(a.faturamentoPrevisto, Valor("select round(dbo.ObterPrecoUnitarioServico(Identificador) * 10, 2) from [ServiçosObra]").toDouble(), 1e-6);

    // January's bulletin in the accumulated column, the one of 31 July in July, August's nowhere
    struct Caso {
        const char *conta;
        // Left null for a classification without a budget, which the report keeps apart from a
        // budget of 0.
        QVariant orcamento;
        std::vector<double> valores;
    };
    // A parent account sums its children: the budget of 01 is 66.67 + 150 = 216.67, and its March
    // is 10 x 30 + 1 x 300 = 600. Account 03 has no movement and is still listed.
    const Caso casos[] = {{"01", 216.67, {100, 600, 0, 0, 0, 0}},
                          {"0101", 66.67, {100, 300, 0, 0, 0, 0}},
                          {"0102", 150.0, {0, 300, 0, 0, 0, 0}},
                          {"02", 25.0, {0, 0, 0, 0, 0, 100}},
                          {"03", {}, {0, 0, 0, 0, 0, 0}}};
    ASSERT_EQ(a.insumos.size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i) {
        EXPECT_EQ(a.insumos[i].conta, QLatin1String(casos[i].conta));
        // Compared apart from the amount, because a null variant also converts to 0 and would pass
        // the next check.
        EXPECT_EQ(a.insumos[i].orcamento.isNull(), casos[i].orcamento.isNull()) << casos[i].conta;
        EXPECT_NEAR(a.insumos[i].orcamento.toDouble(), casos[i].orcamento.toDouble(), 1e-6) << casos[i].conta;
        Perto(Valores(a.insumos[i].valores), casos[i].valores, casos[i].conta);
    }

    // March: billing 1.000 less 600 consumed under known classifications (the 77 under none left
    // out); July's result is negative, and nothing is deducted from it
    Perto(Valores(a.faturamento), {0, 1000, 0, 0, 0, 50}, "faturamento");
    Perto(Valores(a.operacional), {0, 400, 0, 0, 0, -50}, "operacional");
    // March loses the local taxes, 10 % of 400, and keeps 360.
    Perto(Valores(a.margem), {0, 360, 0, 0, 0, -50}, "margem");
    // Both overs are taken from the same 360, not one after the other: 18 + 10.8 = 28.8, which
    // leaves 331.2.
    Perto(Valores(a.lucroBruto), {0, 331.2, 0, 0, 0, -50}, "lucro bruto");
    Perto(Valores(a.lucroLiquido), {0, 331.2 - 331.2 * 4 / 100, 0, 0, 0, -50}, "lucro líquido");
    // The entries are not all to be added up. The first local tax is the total, 40 = 20 + 12 + 8,
    // and the four expenses sum to 19.872 while the net profit deducts only 4 % of 331.2, 13.248.
    const std::vector<std::pair<const TTaxaDoAcompanhamento *, double>> taxas{
        {&a.impostosLocais[0], 40}, {&a.impostosLocais[1], 20}, {&a.impostosLocais[2], 12},    {&a.impostosLocais[3], 8},
        {&a.impostosLocais[4], 0},  {&a.over[0], 18},           {&a.over[1], 10.8},            {&a.despesas[0], 6.624},
        {&a.despesas[1], 6.624},    {&a.despesas[2], 3.312},    {&a.despesas[3], 3.312}};
    // Only March has amounts: July's base is negative, so each rate gives 0 there.
    for (const auto &[t, marco] : taxas)
        Perto(Valores(t->valores), {0, marco, 0, 0, 0, 0}, t->codigo.toStdString());
    EXPECT_EQ(a.impostosLocais[0].descricao, QStringLiteral("IMPOSTOS LOCAIS"));
    EXPECT_DOUBLE_EQ(a.impostosLocais[0].taxa, 10);
    EXPECT_DOUBLE_EQ(a.despesas[1].taxa, 2);
}

TEST_F(AcompanhamentoDeObra, PreviaExportadaComoOArquivoGuardado)
{
    TRelatorioAcompanhamentoDeObras janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Acompanhamento de obra"));
    EXPECT_FALSE(janela.findChildren<QLabel *>().isEmpty());
    bool rotulo = false;
    for (QLabel *l : janela.findChildren<QLabel *>())
        rotulo = rotulo || l->text() == QString::fromUtf8("5 (cinco) meses a partir do mês inicial:");
    EXPECT_TRUE(rotulo);
    janela.edtObra->setText(QStringLiteral("1"));
    janela.edtMes->setDate(QDate(2024, 3, 9));
    // The caller owns the preview, and the pointer frees it at the end of the test.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabV0")), QStringList{QString::fromUtf8("Acum até fev/2024")});
    report::TextExportOptions opcoes;
    // Encoding and line ends are fixed here so that the bytes do not change with the platform.
    opcoes.encoding = report::TextExportOptions::Encoding::Utf8;
    opcoes.lineEnd = "\n";
    opcoes.pageBreaks = false;
    // a text line per data line of the layout
    opcoes.cellHeight = 13;
    opcoes.cellWidth = 5;
    const QByteArray bytes = report::TextExporter(opcoes).toBytes(tela->Preparado());
    // The path starts from an environment variable, so the test needs TESSELA_SOURCE_DIR set; the
    // next line stops it with the file name if the file does not open.
    QFile golden(QStringLiteral("%1/tests/works/golden/AcompanhamentoDeObra.txt").arg(qEnvironmentVariable("TESSELA_SOURCE_DIR")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    // Compared byte for byte: a change in layout, spacing or wording of the report needs the
    // stored file updated too.
    EXPECT_EQ(bytes.toStdString(), golden.readAll().toStdString());
}

// Unlike the other monthly works reports, this one opens on no month: the operator chooses the
// first of its five, and a run without one is refused rather than printed from a made-up date.
TEST_F(AcompanhamentoDeObra, AbreSemMesERecusaSemUm)
{
    TRelatorioAcompanhamentoDeObras janela;
    auto *mes = qobject_cast<TCampoDeDataOpcional *>(janela.edtMes);
    ASSERT_NE(mes, nullptr);
    // The optional date field reports blank as an invalid date, which is what Mes has to refuse.
    EXPECT_FALSE(mes->DataOuVazia().isValid());
    janela.edtObra->setText(QStringLiteral("1"));
    // Caught by hand because the message is checked as well as the type of the exception.
    try {
        (void)janela.Mes();
        ADD_FAILURE() << "a blank month was taken";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("O mês inicial deve ser informado"));
    }
    mes->setDate(QDate(2024, 3, 9));
    // Mes brings the chosen day back to the first of its month, so 9 March becomes 1 March.
    EXPECT_EQ(janela.Mes(), QDate(2024, 3, 1));

    TRelatorioDadosEconomicos outro;
    EXPECT_TRUE(outro.edtMes->date().isValid());
    // The other report uses a field that is not the optional kind, so the cast gives null and a
    // date is there from the start.
    EXPECT_EQ(qobject_cast<TCampoDeDataOpcional *>(outro.edtMes), nullptr);
}

} // namespace
