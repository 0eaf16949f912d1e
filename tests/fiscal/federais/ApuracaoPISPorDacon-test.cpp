// PIS and COFINS by DACON line on a company made by the program: a sale of two lines split 70/30
// over two cost centres, a return of a product without a line, a sale without cost-centre lines,
// a purchase of a product that gives credit and one of a product that doesn't; the analytic
// rows by cost centre with their sums, and the synthetic totals per line.
#include "fiscal/federais/ApuracaoPISPorDacon.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/report/Export.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using testsupport::textos;

namespace {

// Fills a company whose documents have product lines and cost-centre lines, then checks how the
// two are crossed: a product line's amount, quantity times unit value, is divided among the
// document's cost centres, and the parts are grouped by debit or credit, cost centre and DACON
// line. The tests share these rows; two of them add or alter documents before opening the window,
// which must come before the report is prepared.
class ApuracaoPorDaconNoBanco : public LivroNoBanco {
protected:
    void Preencher() override
    {
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Cliente Sete'), (8, 'Fornecedor Oito')"),
                                             false, &ModuloDados->Geral));
        for (const char *sql : {
                 "insert into DACON (\"Número\", \"Descrição\") values (10, 'Receita de vendas'), (20, 'Serviços')",
                 "insert into REF (Numref, Ident, dacon, \"Crédito PIS\") values (1, 'Cimento', 10, 'S'), (2, 'Montagem', 20, 'S'), "
                 "(3, 'Brinde', null, 'S'), (4, 'Café', 10, 'N')",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('A', 'Loja'), ('B', 'Oficina')",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, CODDOC, NUMDOC, SERDOC, HISTORICO, VALORLCTO) values "
                 "(50, 'Venda', 7, '2026-03-05 00:00:00', 'NF', 50, '1', 'Venda de março', 1000), "
                 "(51, 'Devolução', 7, '2026-03-10 00:00:00', 'NF', 51, '1', 'Devolução', 100), "
                 "(52, 'Venda', 7, '2026-03-11 00:00:00', 'NF', 52, '1', 'Sem centro', 300)",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (50, 1, 2, 300), (50, 2, 1, 400), (51, 3, 1, 100), (52, 1, 1, 300)",
                 "insert into DOCRECCC (NUMDOC, CONTACC, VALOR) values (50, 'A', 700), (50, 'B', 300), (51, 'A', 100)",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, CODDOC, NUMDOC, SERDOC, HISTORICO, VALORLCTO) values "
                 "(60, 'Entrada', 8, '2026-03-12 00:00:00', 'NF', 60, '1', 'Compra', 500), "
                 "(61, 'Entrada', 8, '2026-03-13 00:00:00', 'NF', 61, '1', 'Sem crédito', 200)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (60, 1, 5, 100), (61, 4, 2, 100)",
                 "insert into DOCPAGCC (NUMDOC, CONTACC, VALOR) values (60, 'B', 500), (61, 'B', 200)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // A template, so that it accepts either report window; it only needs the two date fields.
    template <class J> static void Marco(J &j)
    {
        j.edtDataIni->setDate(QDate(2026, 3, 1));
        j.edtDataFim->setDate(QDate(2026, 3, 31));
    }
};

TEST_F(ApuracaoPorDaconNoBanco, AnaliticoPorCentroDeCusto)
{
    fiscal::federais::TApuracaoDePISXDacon janela(nullptr);
    Marco(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("grpTabela")), (QStringList{QString::fromUtf8("Débito PIS/COFINS"), QString::fromUtf8("Crédito PIS/COFINS")}));
    // Oficina appears twice because the cost centres are grouped inside the debits and again
    // inside the credits.
    EXPECT_EQ(textos(r, QStringLiteral("grpCentro")), (QStringList{"A - Loja", "B - Oficina", "B - Oficina"}));
    // Centre A gets 70 % of sale 50, 420.00 of its 600.00 and 280.00 of its 400.00; centre B gets
    // the other 180.00 and 120.00. The return has one cost centre and goes to it whole.
    EXPECT_EQ(textos(r, QStringLiteral("detValor")), (QStringList{"100,00", "420,00", "280,00", "180,00", "120,00", "500,00"}))
        << "each line's sum spread over the cost centres; the sale without them and the purchase without credit absent";
    // Lines are ordered by DACON code inside a cost centre, with the product that has none first.
    EXPECT_EQ(textos(r, QStringLiteral("detCodigo")), (QStringList{"", "10", "20", "10", "20", "10"}));
    EXPECT_EQ(textos(r, QStringLiteral("detInterno")), (QStringList{"51", "50", "50", "50", "50", "60"})) << "the return among the debits";
    // 1.65 % of 420.00: the tax is worked out on the share, not on the whole product line.
    EXPECT_EQ(textos(r, QStringLiteral("detPIS")).at(1), QStringLiteral("6,93"));
    EXPECT_EQ(textos(r, QStringLiteral("totValor")), (QStringList{"800,00", "300,00", "500,00"}));
    // 7.6 % of the group totals: 800.00 gives 60.80, 300.00 gives 22.80 and 500.00 gives 38.00.
    EXPECT_EQ(textos(r, QStringLiteral("totCOFINS")), (QStringList{"60,80", "22,80", "38,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("memTotalDeRegistros")), QStringList{"Total de registros = 6"});
}

TEST_F(ApuracaoPorDaconNoBanco, SinteticoPorLinha)
{
    fiscal::federais::TApuracaoDePISXDaconSintetico janela(nullptr);
    Marco(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // The cost centres are no longer a level here, so the shares join again by DACON line.
    // "Receita de vendas" still comes twice, once among the debits and once among the credits.
    EXPECT_EQ(textos(r, QStringLiteral("totDescricao")), (QStringList{"", "Receita de vendas", QString::fromUtf8("Serviços"), "Receita de vendas"}))
        << "the product without a line in a group of its own";
    // 420.00 + 180.00 = 600.00 and 280.00 + 120.00 = 400.00: the shares of sale 50 add back to its
    // product lines.
    EXPECT_EQ(textos(r, QStringLiteral("totValor")), (QStringList{"100,00", "600,00", "400,00", "500,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("totPIS")), (QStringList{"1,65", "9,90", "6,60", "8,25"}));
    EXPECT_EQ(textos(r, QStringLiteral("detValor")), QStringList{}) << "no line of its own";
}

// A share is the line over the sum of the document's lines, whatever its total says: a total of
// 0 or none at all, and one the lines don't match; a sale with services among the debits.
TEST_F(ApuracaoPorDaconNoBanco, RateioPelaSomaDasLinhas)
{
    // These changes come before the window is prepared. Sale 53 has cost-centre lines of 1 and 3
    // against a total of 999, so the shares must be 1/4 and 3/4; dividing by the total would give
    // almost nothing.
    for (const char *sql : {
             "update DOCREC set VALORLCTO = 0 where NUMINT = 50", "update DOCPAG set VALORLCTO = null where NUMINT = 60",
             "insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, CODDOC, NUMDOC, SERDOC, HISTORICO, VALORLCTO) values "
             "(53, 'Venda e serviço', 7, '2026-03-20 00:00:00', 'NF', 53, '1', 'Com serviço', 999)",
             "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (53, 1, 1, 250)",
             "insert into DOCRECCC (NUMDOC, CONTACC, VALOR) values (53, 'A', 1), (53, 'B', 3)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    fiscal::federais::TApuracaoDePISXDacon janela(nullptr);
    Marco(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("detInterno")), (QStringList{"51", "50", "53", "50", "50", "53", "50", "60"}));
    // Sale 53 spreads its 250.00 as 62.50 and 187.50. Sale 50 and purchase 60 keep the shares of
    // the first test although their totals are now 0 and null.
    EXPECT_EQ(textos(r, QStringLiteral("detValor")), (QStringList{"100,00", "420,00", "62,50", "280,00", "180,00", "187,50", "120,00", "500,00"}));
    // Centre A goes from 800.00 to 862.50 and centre B from 300.00 to 487.50, the increase being
    // sale 53 alone.
    EXPECT_EQ(textos(r, QStringLiteral("totValor")), (QStringList{"862,50", "487,50", "500,00"}));
}

// Lines that add up to nothing spread nothing: the run is refused, naming the document.
TEST_F(ApuracaoPorDaconNoBanco, LinhasSemSomaRecusadas)
{
    // The cost-centre lines are 100 and -100, so the divisor of the shares is 0 although the
    // document has both a value and a product line.
    for (const char *sql : {
             "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, CODDOC, NUMDOC, SERDOC, HISTORICO, VALORLCTO) values "
             "(62, 'Entrada', 8, '2026-03-14 00:00:00', 'NF', 62, '1', 'Estorno', 100)",
             "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (62, 1, 1, 100)",
             "insert into DOCPAGCC (NUMDOC, CONTACC, VALOR) values (62, 'A', 100), (62, 'B', -100)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    // The third constructor argument picks the synthetic form, so both forms are held to the same
    // refusal.
    for (bool sintetico : {false, true}) {
        SCOPED_TRACE(sintetico);
        fiscal::federais::TApuracaoDePISXDacon janela(nullptr, {}, sintetico);
        Marco(janela);
        try {
            // Visualizar is called directly and its result handed to a unique_ptr, so a preview
            // that does come back is freed. The try block is used in place of EXPECT_THROW because
            // the message has to be read as well.
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
            ADD_FAILURE() << "spread over lines of no sum";
        } catch (const EErro &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("documento 62"))) << e.Mensagem().toStdString();
        }
    }
}

// Both prints as text, byte for byte.
TEST_F(ApuracaoPorDaconNoBanco, ArquivosTexto)
{
    fiscal::federais::TApuracaoDePISXDacon analitico(nullptr);
    fiscal::federais::TApuracaoDePISXDaconSintetico sintetico(nullptr);
    // The pair type is written out for both entries because the synthetic window's pointer has to
    // convert to the base type; left to deduction, the two pairs would differ and the list would
    // have no single type.
    for (auto [janela, golden] : {std::pair<fiscal::federais::TApuracaoDePISXDacon *, const char *>{&analitico, "ApuracaoPISPorDacon.txt"},
                                  std::pair<fiscal::federais::TApuracaoDePISXDacon *, const char *>{&sintetico, "ApuracaoPISPorDaconSintetico.txt"}}) {
        Marco(*janela);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(*janela);
        ASSERT_TRUE(tela);
        // A new directory in each turn, so the second export can't pick up the first one's
        // dacon.txt.
        QTemporaryDir saida;
        const QString arquivo = QDir(saida.path()).filePath(QStringLiteral("dacon.txt"));
        report::exportReport(tela->Preparado(), report::ExportType::Text, arquivo);
        QFile gerado(arquivo);
        ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
        testsupport::CompararComOEsperado(gerado.readAll(), QStringLiteral("fiscal/golden/") + QString::fromLatin1(golden));
    }
}

}
