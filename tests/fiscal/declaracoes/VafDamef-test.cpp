// The VAF and DAMEF report: the natures and exclusions as tables of cases; over a fixture, every
// nature listed (zeros too), a CFOP outside the lists counted nowhere, an import's IPI excluded
// whatever its use, the entries' substitution blocks out of the exclusions but in the GI, the
// final stock at the day after the period; the text file.
#include "fiscal/declaracoes/VafDamef.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

using testsupport::textos;

namespace {

// These tables are plain functions, so this test uses TEST without a fixture and needs no database
// rows.
TEST(TabelasDoVafDamef, NaturezasEExclusoes)
{
    // The sizes are checked first because the numbers in the cases are positions in the list of
    // natures, 0 to 6, with -1 for a CFOP that belongs to none.
    ASSERT_EQ(fiscal::NaturezasDoDamef().size(), 7u);
    ASSERT_EQ(fiscal::ExclusoesDoVAF().size(), 13u);
    // The direction counts as much as the code: 1102 is nature 0 as an entry and -1 as an exit.
    // Neighbouring codes mark the edges of the lists, such as 5125 in and 5126 out, or 2128 in and
    // 3128 out. An empty CFOP gives -1 and no error.
    const struct {
        const char *cfop;
        bool saida;
        int natureza;
    } casos[] = {
        {"1102", false, 0}, {"2126", false, 0}, {"5125", true, 0}, {"5126", true, -1}, {"6667", true, 0}, {"1667", false, -1},
        {"1152", false, 1}, {"5156", true, 1},  {"1155", false, -1}, {"1202", false, 2}, {"5504", true, 6}, {"1504", false, 2},
        {"1258", false, -1}, {"5258", true, 3}, {"1307", false, -1}, {"5307", true, 4}, {"3353", false, 5}, {"1128", false, 6},
        {"2128", false, 6}, {"3128", false, -1}, {"1949", false, 6}, {"1999", false, -1}, {"5102", false, -1}, {"1102", true, -1},
        {"7949", true, 6},  {"", false, -1},
    };
    for (const auto &c : casos)
        EXPECT_EQ(fiscal::NaturezaDoDamef(QString::fromUtf8(c.cfop), c.saida), c.natureza) << c.cfop << " " << c.saida;
    // Codes 10 and 70 both fall under substitution, though 20, which like 70 is not a full rate
    // code, stays with the taxed ones. An unknown code such as 02 gives an empty class.
    const struct {
        const char *codigo, *classe;
    } classes[] = {{"00", "Tributados"}, {"20", "Tributados"}, {"41", "Isentos"}, {"90", "Outros"}, {"10", "Substituição"}, {"70", "Substituição"},
                   {"02", ""}};
    for (const auto &c : classes)
        EXPECT_EQ(fiscal::ClasseDoEstoque(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.classe)) << c.codigo;
}

// The suppliers' states spread the entries over the report's blocks: 7 is in MG like the branch, 8
// in SP and 6 in 'EX', abroad. APLICACAO, kept by CFOP in CODFIS and by customer in CLIENTE,
// decides which exclusion a value falls into.
class VafDamef : public LivroNoBanco {
protected:
    void Preencher() override
    {
        for (const char *sql : {"insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (7, 'Fornecedor Mineiro', 'MG'), (8, 'Fornecedor Paulista', 'SP'), "
                                "(9, 'Cliente Paulista', 'SP'), (6, 'Exportador', 'EX')",
                                "insert into CODFIS (CODFIS, DESCCOD, APLICACAO) values ('1102', 'Compra', 'R'), ('3102', 'Importação', 'C'), "
                                "('1556', 'Consumo', 'C'), ('1949', 'Outra', 'A'), ('2102', 'Compra', 'R'), ('6102', 'Venda', 'R'), ('1999', 'Fora', 'A')"})
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        // Entry 90 arrives at 10:00 on the last day of March and the average cost row bears the
        // same moment, so a stock read at midnight of the 31st would miss it. Document 94 alone
        // carries substitution, a base of 100 and a tax of 18.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, CIDADE, ESTADO) values ('01', 'Matriz', '000191', 'Belo Horizonte', 'MG')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Sede', '01')",
                 "insert into REF (Numref, Ident, Unidade, CodICMS) values (1, 'Parafuso', 'UN', '00')",
                 "insert into CLIENTE (CLIENTE, APLICACAO) values (9, 'R')",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS, BASESTRIB, ICMSSTRIB) values "
                 "(90, 'Entrada', 'E', 7, '001', '01', '2026-03-31 00:00:00', '2026-03-31 10:00:00', 1050, 'P', 'NF', 1, '1', '1102', null, null), "
                 "(91, 'Entrada', 'E', 6, '001', '01', '2026-03-06 00:00:00', '2026-03-06 00:00:00', 110, 'P', 'NF', 2, '1', '3102', null, null), "
                 "(92, 'Entrada', 'E', 7, '001', '01', '2026-03-07 00:00:00', '2026-03-07 00:00:00', 200, 'P', 'NF', 3, '1', '1556', null, null), "
                 "(93, 'Entrada', 'E', 7, '001', '01', '2026-03-08 00:00:00', '2026-03-08 00:00:00', 70, 'P', 'NF', 4, '1', '1949', null, null), "
                 "(94, 'Entrada', 'E', 8, '001', '01', '2026-03-09 00:00:00', '2026-03-09 00:00:00', 300, 'P', 'NF', 5, '1', '2102', 100, 18), "
                 "(96, 'Entrada', 'E', 7, '001', '01', '2026-03-09 00:00:00', '2026-03-09 00:00:00', 40, 'P', 'NF', 6, '1', '1999', null, null)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, CODFIS) values "
                 "(90, 1, 10, 100, 5, 18, 1000, '1102'), (91, null, 1, 100, 10, 0, 0, '3102'), (92, null, 1, 200, 0, 0, 0, '1556'), "
                 "(93, null, 1, 70, 0, 0, 0, '1949'), (94, null, 1, 300, 0, 12, 300, '2102'), (96, null, 1, 40, 0, 0, 0, '1999')",
                 "insert into CustoMedioLocal (LOCAL, NUMREF, DATA, Saldo, CustoMedio) values ('001', 1, '2026-03-31 10:00:00', 10, 100)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS) values "
                 "(95, 'Venda', 'S', 9, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 520, 'P', 'NF', '1', 500, '6102')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, CODFIS) values (95, null, 1, 500, 20, 12, 500, '6102')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

TEST_F(VafDamef, NaturezasExclusoesGIEEstoque)
{
    fiscal::TRelatorioVafDamef janela(nullptr);
    Periodo(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // The order is that of the nature positions, so index 0 is purchases here and sales in the
    // exits' block.
    const QStringList entradas{"Compras", "Transferências", "Devoluções", "Energia Elétrica", "Comunicação", "Transportes", "Outras"};
    EXPECT_EQ(textos(r, QStringLiteral("DamefEntradasEstado_Natureza")), entradas) << "every nature, with zeros too";
    // Others is 200 of CFOP 1556 plus 70 of 1949. The 40 of 1999 would make it 310 if that CFOP
    // were counted.
    EXPECT_EQ(textos(r, QStringLiteral("DamefEntradasEstado_valorlcto")),
              (QStringList{"1.050,00", "0,00", "0,00", "0,00", "0,00", "0,00", "270,00"}))
        << "1999 in no nature";
    // For purchases this is the document's 1050 less its base of 1000, which leaves the 50 of IPI.
    // The entries under others have no base, so their whole 270 lands here.
    EXPECT_EQ(textos(r, QStringLiteral("DamefEntradasEstado_outras")), (QStringList{"50,00", "0,00", "0,00", "0,00", "0,00", "0,00", "270,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DamefEntradasExterior_valorlcto"))[0], QStringLiteral("110,00"));
    EXPECT_EQ(textos(r, QStringLiteral("DamefEntradasOutroEstado_basecalc"))[0], QStringLiteral("300,00"));
    EXPECT_EQ(textos(r, QStringLiteral("DamefSaidasOutrosEstados_Natureza"))[0], QStringLiteral("Vendas"));
    // The tax follows from the base and the rate: 500 at 12 % is 60.
    EXPECT_EQ(textos(r, QStringLiteral("DamefSaidasOutrosEstados_ICM"))[0], QStringLiteral("60,00"));

    const QStringList vaf = textos(r, QStringLiteral("VAF_Entrada"));
    // The size must hold before positions up to 12 are read.
    ASSERT_EQ(vaf.size(), 13);
    EXPECT_EQ(vaf[0], QStringLiteral("0,00")) << "the entries' substitution block is no exclusion";
    // Entry 90 gives 10 x 5 = 50 and the import gives 10, although its CFOP has application 'C'
    // and not 'R'.
    EXPECT_EQ(vaf[1], QStringLiteral("60,00")) << "resale's IPI and the import's whatever its use";
    EXPECT_EQ(vaf[7], QStringLiteral("200,00")) << "consumption";
    // The sum is 110 + 70 + 40 = 220. CFOP 1999 has no nature in the DAMEF part but is still
    // excluded here, so the two parts must not share one filter.
    EXPECT_EQ(vaf[12], QStringLiteral("220,00")) << "others: the import, 1949 and 1999 of uses and consumption, in no list";
    EXPECT_EQ(textos(r, QString::fromUtf8("VAF_Saída"))[1], QStringLiteral("20,00")) << "the reselling customer's IPI";

    // Just the entry from SP is listed: neither the purchases inside MG nor the import from 'EX'
    // makes a row.
    EXPECT_EQ(textos(r, QStringLiteral("GIEntradas_Estado")), QStringList{"SP"});
    EXPECT_EQ(textos(r, QStringLiteral("GIEntradas_ST")), QStringList{"18,00"});
    EXPECT_EQ(textos(r, QStringLiteral("GISaidas_ValorLcto")), QStringList{"520,00"});

    EXPECT_EQ(textos(r, QStringLiteral("Estoque_Discriminação")), (QStringList{"Tributados", "Isentos", "Outros", "Substituição"}));
    EXPECT_EQ(textos(r, QStringLiteral("Estoque_Estoque Inicial"))[0], QStringLiteral("0,00"));
    // A balance of 10 at an average cost of 100 makes 1.000, in the first class because the
    // product's CodICMS is '00'. The initial stock is zero, as no cost row precedes the period.
    EXPECT_EQ(textos(r, QStringLiteral("Estoque_Estoque Final"))[0], QStringLiteral("1.000,00")) << "the last day's entry counts";
}

TEST_F(VafDamef, ArquivoTexto)
{
    // The whole report is compared as text, so this also catches changes in blocks that the test
    // above reads at a single position.
    fiscal::TRelatorioVafDamef janela(nullptr);
    Periodo(janela);
    CompararComOEsperado(janela, QStringLiteral("VafDamef.txt"));
}

}
