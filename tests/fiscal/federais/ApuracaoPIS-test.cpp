// The PIS and COFINS apuração reports on a company made by the program: purchases entered in and
// out of March from suppliers that give credit, that don't and that have no supplier record, sales
// with and without a part outside the base, a cancelled one, and the depreciation of an asset
// acquired after April 2004 beside one acquired on the last day before; the groups' lines, the
// running balances, the details under a document and the balance to recover or pay.
#include "fiscal/federais/ApuracaoPIS.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include "platform/report/Export.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using testsupport::textos;

namespace {

// Fills a company with purchases, sales and depreciation chosen so that one row stands for one
// rule of selection, then runs the report windows over March 2026 and reads the prepared items by
// name. The tests share these rows, so a document added or changed here moves lines, running
// balances and totals in several of them, and the expected text file too.
class ApuracaoPISNoBanco : public LivroNoBanco {
protected:
    void Preencher() override
    {
        // The people go into the Geral database, while the documents below go into Empresa;
        // FORNECEDOR and CLIENTE carry the NUMCAD given here, which is how names such as "8 -
        // Fornecedor Oito" reach the report.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(
            QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Cliente Sete'), (8, 'Fornecedor Oito'), (9, 'Fornecedor Nove'), "
                              "(10, 'Fornecedor Dez')"),
            false, &ModuloDados->Geral));
        // Purchases 32 to 34 have no entry date and are placed in March by their issue date.
        // Supplier 10 has no row in FORNEC on purpose. Of the three depreciation entries only the
        // first is expected: the second belongs to the asset of 30 April 2004 and the third has
        // OCORRENCIA '2'; with the third counted, the line would show 1.300,00 instead of
        // 1.000,00.
        for (const char *sql : {
                 "insert into FORNEC (FORNECEDOR, \"Crédito PIS\") values (8, 'S'), (9, 'N')",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATENT, SITPGTO, CODDOC, NUMDOC, SERDOC, TOTITENS, VALORLCTO, \"Base PIS\") values "
                 // issued in February, entered in March: listed
                 "(30, 'Comum', 8, '2026-02-25 00:00:00', '2026-03-02 00:00:00', 'A', 'NF', 30, 'A', 9000, 9000, 9000), "
                 // issued in March, entered in April: not
                 "(31, 'Comum', 8, '2026-03-30 00:00:00', '2026-04-02 00:00:00', 'A', 'NF', 31, 'A', 700, 700, 700), "
                 "(32, 'Comum', 10, '2026-03-10 00:00:00', null, 'A', 'NF', 32, 'A', 500, 500, 300), "
                 "(33, 'Comum', 9, '2026-03-12 00:00:00', null, 'A', 'NF', 33, 'A', 400, 400, null), "
                 "(34, 'Comum', 8, '2026-03-13 00:00:00', null, 'C', 'NF', 34, 'A', 800, 800, 800)",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, SITPGTO, CODDOC, NUMDOC, SERDOC, TOTITENS, VALORLCTO, \"Base PIS\") values "
                 "(40, 'Comum', 7, '2026-03-15 00:00:00', 'A', 'NF', 40, 'B', 4000, 4000, 4000), "
                 "(41, 'Comum', 7, '2026-03-31 15:30:00', 'A', 'NF', 41, 'B', null, 3000, 2060.60), "
                 "(42, 'Comum', 7, '2026-03-16 00:00:00', 'I', 'NF', 42, 'B', 100, 100, 100)",
                 "insert into BENS (NUMBEM, CODCTA, DTAAQS, \"Crédito PIS\") values (1, '1.2.3.01', '2010-01-01 00:00:00', 'S'), "
                 "(2, '1.2.3.02', '2004-04-30 00:00:00', 'S')",
                 "insert into LCTBEM (NUMBEM, GRUPO, DATALCT, OCORRENCIA, VALORDP) values (1, 'A', '2026-03-31 00:00:00', '1', 1000), "
                 "(2, 'A', '2026-03-31 00:00:00', '1', 500), (1, 'A', '2026-03-31 00:00:00', '2', 300)",
                 "insert into EVENTO (CONTAEV, DESCEVENTO) values ('3.1', 'Mercadorias')",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Loja')",
                 "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (30, '3.1', '01', 9000)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Sets the period explicitly, so the result doesn't hang on the dates a window opens with. It
    // takes the base window type; the window of the documents without credit is passed to it as
    // well.
    static void Marco(fiscal::federais::TRelatorioApuracaoPIS &j)
    {
        j.edtDataIni->setDate(QDate(2026, 3, 1));
        j.edtDataFim->setDate(QDate(2026, 3, 31));
    }
};

TEST_F(ApuracaoPISNoBanco, CreditosDebitosESaldo)
{
    fiscal::federais::TRelatorioApuracaoPIS janela(nullptr);
    Marco(janela);
    // The window is declared before the preview, so the preview is destroyed first. The assertion
    // below ends the test on a null preview, before it is dereferenced.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("grpTabela")), (QStringList{"Custos geradores de crédito de PIS", "Depreciação no período",
                                                                    "Receitas geradores de dédito de PIS"}));
    // The lists from here on run in parallel: the same position in detDocumento, detEmissao,
    // detParticipacao and detPIS is the same printed line. For the depreciation line the
    // document's place is taken by the asset's account.
    EXPECT_EQ(textos(r, QStringLiteral("detDocumento")), (QStringList{"NF30A", "1.2.3.01", "NF40B", "NF41B"}))
        << "entered in the period; not the supplier without credit or record, the cancelled, nor the asset of April 2004; "
           "a sale late on the last day counts";
    EXPECT_EQ(textos(r, QStringLiteral("cabDocumento")), (QStringList{"Documento", QString::fromUtf8("Conta Contábil"), "Documento"}));
    EXPECT_EQ(textos(r, QStringLiteral("cabPIS")), (QStringList{QString::fromUtf8("Créditos PIS"), QString::fromUtf8("Créditos PIS"),
                                                                 QString::fromUtf8("Débitos PIS")}));
    // Purchase 30 shows the day it was entered, 2 March, not its issue on 25 February.
    EXPECT_EQ(textos(r, QStringLiteral("detEmissao")), (QStringList{"02/03/2026", "31/03/2026", "15/03/2026", "31/03/2026"}));
    EXPECT_EQ(textos(r, QStringLiteral("detParticipacao")), (QStringList{"9.000,00", "1.000,00", "4.000,00", "2.060,60"}));
    // PIS is 1.65 % of the base: 9,000.00 gives 148.50, and 2,060.60 gives 33.9999, printed as
    // 34,00. The odd cents of sale 41 are there to exercise the rounding.
    EXPECT_EQ(textos(r, QStringLiteral("detPIS")), (QStringList{"148,50", "16,50", "66,00", "34,00"}));
    // The balance goes on from the purchases into the depreciation, 148.50 + 16.50 = 165.00, and
    // starts again at the debits, 66.00 + 34.00 = 100.00.
    EXPECT_EQ(textos(r, QStringLiteral("detSaldoPIS")), (QStringList{"148,50", "165,00", "66,00", "100,00"}))
        << "credits run on the credit lines, debits on the debit lines";
    // Sale 41 has a null TOTITENS, so its VALORLCTO is printed; its taxed part stays 2,060.60,
    // taken from the base.
    EXPECT_EQ(textos(r, QStringLiteral("detValor")).at(3), QStringLiteral("3.000,00")) << "the value without item totals";
    EXPECT_EQ(textos(r, QStringLiteral("detCadastro")), (QStringList{"8 - Fornecedor Oito", "", "7 - Cliente Sete", "7 - Cliente Sete"}));
    // A single entry, since purchase 30 is the one document with a row in DOCPAGCC; the other
    // lines print no category or cost centre.
    EXPECT_EQ(textos(r, QStringLiteral("detCategorias")), QStringList{"3.1 - Mercadorias"});
    EXPECT_EQ(textos(r, QStringLiteral("detCentroDeCusto")), QStringList{"01 - Loja"});
    EXPECT_EQ(textos(r, QStringLiteral("totCreditos")), QStringList{"165,00"});
    EXPECT_EQ(textos(r, QStringLiteral("totDebitos")), QStringList{"100,00"});
    EXPECT_EQ(textos(r, QStringLiteral("totSaldo")), QStringList{"65,00"});
    EXPECT_EQ(textos(r, QStringLiteral("memSaldo")), QStringList{"PIS a Recuperar/Pagar"});
    // COFINS is 7.6 % of the same bases: 760.00 of credit on 10,000.00, less 460.61 of debit on
    // 6,060.60, leaves 299.39.
    EXPECT_EQ(textos(r, QStringLiteral("totSaldoCOFINS")), QStringList{"299,39"});
}

// Runs the complementary report over the same rows: it lists what the first one leaves out, so a
// sale with a partial base, such as 41, appears in both with a different share.
TEST_F(ApuracaoPISNoBanco, ParteNaoAproveitada)
{
    fiscal::federais::TRelatorioApuracaoPISSemCredito janela(nullptr);
    Marco(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("grpTabela")), (QStringList{"Custos sem crédito de PIS", QString::fromUtf8("Receitas sem débito de PIS")}))
        << "no depreciation";
    EXPECT_EQ(textos(r, QStringLiteral("detDocumento")), (QStringList{"NF32A", "NF33A", "NF41B"}))
        << "the supplier without a record by its part outside the base, the one without credit whole; the sale of base equal to value absent";
    // The share is the value less the base when there is one: 500.00 - 300.00 = 200.00 for
    // purchase 32 and 3,000.00 - 2,060.60 = 939.40 for sale 41. Purchase 33 has a null base and
    // comes in whole, 400.00.
    EXPECT_EQ(textos(r, QStringLiteral("detParticipacao")), (QStringList{"200,00", "400,00", "939,40"}));
    EXPECT_EQ(textos(r, QStringLiteral("detPIS")), (QStringList{"3,30", "6,60", "15,50"}));
    EXPECT_EQ(textos(r, QStringLiteral("memSaldo")), QStringList{QString::fromUtf8("PIS não aproveitado")});
    EXPECT_EQ(textos(r, QStringLiteral("memTituloPIS")), QStringList{QString::fromUtf8("Apuração Geral dos documentos sem Crédito/Débito de PIS")});
    // Costs less revenues, 3.30 + 6.60 - 15.50, so the total is negative when the untaxed sales
    // weigh more.
    EXPECT_EQ(textos(r, QStringLiteral("totSaldo")), QStringList{"-5,60"});
}

TEST_F(ApuracaoPISNoBanco, FiltroDoOperador)
{
    fiscal::federais::TRelatorioApuracaoPIS janela(nullptr);
    Marco(janela);
    // The operator's filter is typed as a field name and a range, low:high. Sale 41, worth
    // 3,000.00, falls below 3,500.00 and drops out, as does the depreciation line.
    janela.memFiltro->setPlainText(QStringLiteral("Valor: 3500:100000"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("detDocumento")), (QStringList{"NF30A", "NF40B"}));
}

TEST_F(ApuracaoPISNoBanco, ArquivoTexto)
{
    fiscal::federais::TRelatorioApuracaoPIS janela(nullptr);
    Marco(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    // The directory is removed when it goes out of scope. The QFile is declared after it and so is
    // destroyed, and closed, before the removal.
    QTemporaryDir saida;
    const QString arquivo = QDir(saida.path()).filePath(QStringLiteral("apuracao.txt"));
    report::exportReport(tela->Preparado(), report::ExportType::Text, arquivo);
    QFile gerado(arquivo);
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    // Compares the bytes with the stored file, so a change of layout, label or fixture row shows
    // up here even where no item is checked by name.
    testsupport::CompararComOEsperado(gerado.readAll(), QStringLiteral("fiscal/golden/ApuracaoPIS.txt"));
}

}
