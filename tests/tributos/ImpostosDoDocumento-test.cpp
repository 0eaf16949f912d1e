// PIS/COFINS, import totals, CBS/IBS and the sub-apuração rows, to the cent.
#include "tributos/ImpostosDoDocumento.h"
#include "tributos/PISCOFINS.h"
#include "tributos/SubApuracao.h"

#include "Cenario.h"
#include "Repositorio/core/Excecoes.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace tributos;
using cenario::Numero;

TEST(PISCOFINS, ORestoDoRateioSoVaiParaOUltimoItemAteUmCentavoPorUnidade)
{
    ConsultasEmMemoria c = cenario::Consultas();
    // The rate is read from product 1, and the PIS is expected again from the adjusted base:
    // 10.005 × 1.65 % is 0.1650825, kept unrounded.
    c.Produtos[1].PIS = 1.65;
    const struct {
        double Frete, Quantidade, Base;
    } casos[] = {{0.02, 4, 10.005}, {0.03, 2, 10}};
    // BasePIS is a value per unit, so the remainder is divided by the quantity before it is
    // compared with a cent. 0.02 over 4 is 0.005 and goes into the base, making 10.005. 0.03 over
    // 2 is 0.015, more than a cent, and the base stays at 10.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Frete);
        Cabecalho cab = cenario::CabecalhoDaVenda();
        cab.PISCOFINSCumulativo = QStringLiteral("N");
        cab.FRETE = caso.Frete;
        cab.TOTITENS = 0.0;  // every share 0: the whole charge is the remainder
        Item i;
        i.NUMREF = 1;
        i.QTDE = caso.Quantidade;
        i.VALOR = 10;
        i.BasePIS = 10;
        const std::vector<Item> itens{i};
        // The items' totals are worked out first, from the bases as they stand before the expenses
        // are spread, and are handed to the apportionment.
        const RateioPISCOFINS r = RatearDespesasNaBasePISCOFINS(cenario::Venda(), cab, itens, true, QString(),
                                                                CalcularBasePISCOFINSDosItens(itens), c);
        Item depois = i;
        Aplicar(depois, r.Itens[0]);
        EXPECT_NEAR(depois.BasePIS, caso.Base, 1e-9);
        EXPECT_NEAR(depois.PIS, caso.Base * 1.65 * 0.01, 1e-9);
    }
}

TEST(PISCOFINS, OCabecalhoSemItensTomaOValorEAAliquotaPadraoSeNenhumaFoiDigitada)
{
    Contexto ctx = cenario::Venda();
    ctx.Tipo = 0;
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.CST_PIS = QStringLiteral("01");
    // The cumulative "S" is what brings the default of 0.65 %: 1000 × 0.65 % is 6.5.
    cab.PISCOFINSCumulativo = QStringLiteral("S");
    cab.VALORLCTO = 1000;
    Cabecalho depois = cab;
    Aplicar(depois, DocfinCST_PISCOFINSChange(ctx, cab, true));
    EXPECT_DOUBLE_EQ(depois.BasePIS, 1000);
    EXPECT_DOUBLE_EQ(depois.AliquotaPIS, 0.65);
    EXPECT_NEAR(depois.PIS, 6.5, 1e-9);

    cab.AliquotaPIS = 1;  // typed: kept
    // The header is copied again because the earlier writes put 0.65 into the copy. Starting from
    // that one, the function would see a rate already filled in instead of the typed 1.
    depois = cab;
    Aplicar(depois, DocfinCST_PISCOFINSChange(ctx, cab, true));
    EXPECT_DOUBLE_EQ(depois.AliquotaPIS, 1);
    // The typed rate of 1 is still in cab, so for CST 05 the PIS has to be 0 because its base is
    // dropped, not because a rate is absent.
    cab.CST_PIS = QStringLiteral("05");
    depois = cab;
    Aplicar(depois, DocfinCST_PISCOFINSChange(ctx, cab, true));
    EXPECT_DOUBLE_EQ(depois.BasePIS, 0);
    EXPECT_DOUBLE_EQ(depois.PIS, 0);
}

TEST(PISCOFINS, ABaseDoCSTTiraODescontoEOICMSMenosNaDevolucao)
{
    ConsultasEmMemoria c = cenario::Consultas();
    Cabecalho cab = cenario::CabecalhoDaVenda();
    Item i;
    i.VALOR = 100;
    i.DescontoItem = 5;
    i.ICM = 18;
    i.CST_PIS = QStringLiteral("01");
    const struct {
        int Tipo;
        double Base;
    } casos[] = {{14, 77}, {20, 95}, {1, 82}};
    // Of the 100, type 14 takes off the discount of 5 and the ICMS of 18, leaving 77. Type 20
    // takes off only the discount, leaving 95, and type 1 only the ICMS, leaving 82. The three
    // different results tell which deduction was applied.
    for (const auto &caso : casos) {
        Contexto ctx = cenario::Venda();
        ctx.Tipo = caso.Tipo;
        EXPECT_DOUBLE_EQ(Numero(BasePISCOFINSDoCST(ctx, cab, i, true, false, c), QStringLiteral("BasePIS")), caso.Base)
            << caso.Tipo;
    }
    i.CST_PIS = QStringLiteral("05");
    const Escritas e = BasePISCOFINSDoCST(cenario::Venda(), cab, i, true, false, c);
    EXPECT_EQ(e.size(), 3u);  // value, base and rate zeroed, no rate read
}

TEST(Importacao, CadaItemArredondadoAntesDeSomar)
{
    Item i;
    i.QTDE = 3;
    i.ImpostoImportacao = 1.005;
    // 3 × 1.005 is 3.015, rounded to 3.02 for each item, and two of them make 6.04. Adding first
    // would give 6.03. The default item adds nothing.
    const Escritas e = CalcularImpostosImportacaoDosItens({i, i, Item{}});
    EXPECT_NEAR(Numero(e, QStringLiteral("ImpostoImportação")), 6.04, 1e-9);
    // Six columns are written even though only one import tax has a value, so applying the list
    // also resets the others.
    EXPECT_EQ(e.size(), 6u);
}

TEST(IBSCBS, OsCincoGruposDoClassTrib)
{
    ConsultasEmMemoria c = cenario::Consultas();
    // A reduction of 60 % leaves 40 % of each rate: 0.9 becomes 0.36 and 0.1 becomes 0.04. The
    // base stays at 100.
    c.ClassesTrib[QStringLiteral("200001")] = ReducoesClassTrib{60, 60};
    Contexto ctx = cenario::Venda();
    const struct {
        const char *Codigo;
        double Base, AliqCBS, AliqUF, CBS, UF, DifCBS, DifUF;
    } casos[] = {{"000001", 100, 0.9, 0.1, 0.9, 0.1, 0, 0},  {"410001", 0, 0.9, 0.1, 0, 0, 0, 0},
                 {"550001", 100, 0, 0, 0, 0, 0, 0},          {"200001", 100, 0.36, 0.04, 0.36, 0.04, 0, 0},
                 {"510001", 100, 0.9, 0.1, 0, 0, 0.9, 0.1}};
    // The groups differ in what they drop. 410001 loses the base but keeps its rates, 550001 keeps
    // the base at rates of 0, and 510001 keeps both but moves the amounts to the vDif columns,
    // leaving ValorCBS and ValorIBS_UF at 0.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Codigo);
        Item i;
        i.QTDE = 1;
        i.VALOR = 100;
        i.cClassTrib = QString::fromLatin1(caso.Codigo);
        const Escritas e = CalcularBaseIBSCBSItem(ctx, i, c);
        EXPECT_NEAR(Numero(e, QStringLiteral("vBCIBSCBS")), caso.Base, 1e-9);
        EXPECT_NEAR(Numero(e, QStringLiteral("AliquotaCBS")), caso.AliqCBS, 1e-9);
        EXPECT_NEAR(Numero(e, QStringLiteral("AlíquotaIBS_UF")), caso.AliqUF, 1e-9);
        EXPECT_NEAR(Numero(e, QStringLiteral("ValorCBS")), caso.CBS, 1e-9);
        EXPECT_NEAR(Numero(e, QStringLiteral("ValorIBS_UF")), caso.UF, 1e-9);
        EXPECT_NEAR(Numero(e, QStringLiteral("vDifCBS")), caso.DifCBS, 1e-9);
        EXPECT_NEAR(Numero(e, QStringLiteral("vDifIBS_UF")), caso.DifUF, 1e-9);
    }
    // Neither a quantity nor a cClassTrib is set here. The result is an empty list, not a set of
    // zeros, so the item's columns are left alone.
    Item zero;
    zero.VALOR = 100;
    EXPECT_TRUE(CalcularBaseIBSCBSItem(ctx, zero, c).empty());
}

TEST(IBSCBS, AsDespesasDoCabecalhoSeDividemPeloValorDosItens)
{
    ConsultasEmMemoria c = cenario::Consultas();
    Contexto ctx = cenario::Venda();
    ctx.CalculaIBSCBS = true;
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.FRETE = 10;
    Item i;
    i.QTDE = 1;
    i.VALOR = 100;
    i.cClassTrib = QStringLiteral("000001");
    // The item needs its own base of 100 before the expenses are spread, because the expected 105
    // is that base plus half of the freight.
    Aplicar(i, CalcularBaseIBSCBSItem(ctx, i, c));
    const RateioIBSCBS r = RatearDespesasNaBaseIBSCBS(ctx, cab, {i, i}, c);
    for (const Escritas &e : r.Itens)
        EXPECT_NEAR(Numero(e, QStringLiteral("vBCIBSCBS")), 105, 1e-9);
    EXPECT_NEAR(Numero(r.Cabecalho, QStringLiteral("vBCIBSCBS")), 210, 1e-9);
    // The header adds up the items' amounts as rounded: 0.9 % of 105 is 0.945, so 0.95 for each
    // item and 1.90 for both. Taking the rate on the header's base of 210 would give 1.89.
    EXPECT_NEAR(Numero(r.Cabecalho, QStringLiteral("vCBS")), 1.9, 1e-9);
}

// 10.00 over three items of 100.00 leaves 0.01 for the last one: the header counts it once, as
// the sum of the items' bases as adjusted.
TEST(IBSCBS, OResiduoDoRateioEntraUmaVezNoCabecalho)
{
    ConsultasEmMemoria c = cenario::Consultas();
    Contexto ctx = cenario::Venda();
    ctx.CalculaIBSCBS = true;
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.FRETE = 10;
    Item i;
    i.QTDE = 1;
    i.VALOR = 100;
    i.cClassTrib = QStringLiteral("000001");
    Aplicar(i, CalcularBaseIBSCBSItem(ctx, i, c));
    const RateioIBSCBS r = RatearDespesasNaBaseIBSCBS(ctx, cab, {i, i, i}, c);
    ASSERT_EQ(r.Itens.size(), 3u);
    double itens = 0;
    // Each base is rounded before it is added, as the books would show it: 103.33, 103.33 and
    // 103.34 make 310.00.
    for (const Escritas &e : r.Itens)
        itens += std::round(Numero(e, QStringLiteral("vBCIBSCBS")) * 100) / 100;
    // The last item holds its unrounded share of 3.333333 plus the residue, 10.00 less three times
    // 3.33, which is 0.01.
    EXPECT_NEAR(Numero(r.Itens.back(), QStringLiteral("vBCIBSCBS")), 103.343333, 1e-6);
    EXPECT_NEAR(itens, 310, 1e-9);
    EXPECT_NEAR(Numero(r.Cabecalho, QStringLiteral("vBCIBSCBS")), itens, 1e-9);
}

namespace {

ConsultasEmMemoria comSubApuracao()
{
    ConsultasEmMemoria c = cenario::Consultas();
    // This is a reference into the scenario's own entry, so the fields not set here keep the
    // values the other calculations use.
    DadosLocal &mg = c.Locais[QStringLiteral("001")];
    mg.estado = QStringLiteral("MG");
    mg.ObservacaoFiscalDebitoSubApuracao = 10;
    mg.ObservacaoFiscalCreditoSubApuracao = 11;
    mg.ObservacaoFiscalEstornoCreditoSubApuracao = 12;
    DadosProduto p;
    p.ident = QStringLiteral("Arroz");
    // The two effective rates differ on purpose: the amounts expected further down show whether 12
    // or 7 was picked.
    p.AliquotaEfetivaICMSOpInterna = 12;
    p.AliquotaEfetivaICMSOpInterestadual = 7;
    c.Produtos[5] = p;
    return c;
}

}

TEST(SubApuracao, DoisItensDoMesmoProdutoFazemUmaLinhaEAsOutrasObservacoesFicam)
{
    ConsultasEmMemoria c = comSubApuracao();
    Contexto ctx = cenario::Venda();
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.CODFIS = QStringLiteral("5101");
    Item i;
    i.NUMREF = 5;
    i.QTDE = 2;
    i.BASECALC = 50;
    i.ICM = 9;
    i.ALIQICMS = 18;
    // The totals match the two items: base 50 × 2 units × 2 items is 200, and ICMS 9 × 2 × 2 is
    // 36.
    TotaisDoDocumento t;
    t.TotalBaseICMS = 200;
    t.TotalICMS = 36;
    ObservacaoFiscal digitada;
    digitada.Observacao = 3;
    ObservacaoFiscal antiga;
    // Observation 10 is the one configured for the debit, so this row counts as generated earlier
    // and is replaced. Observation 3 is not among the configured ones, so its row is kept and
    // comes first.
    antiga.Observacao = 10;
    antiga.CodAjuste = QStringLiteral("MG23000999");
    const auto r = GerarObservacoesSubApuracao(ctx, cab, {i, i}, t, {digitada, antiga}, c);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], digitada);
    EXPECT_EQ(r[1].CodAjuste, QStringLiteral("MG23000999"));
    EXPECT_EQ(r[1].ComplementoAjuste, QStringLiteral("Débito para sub-apuração do produto Arroz"));
    EXPECT_DOUBLE_EQ(r[1].BaseICMS, 200);
    EXPECT_DOUBLE_EQ(r[1].ValorICMS, 36);

    cab.CODFIS = QStringLiteral("5102");
    // With CFOP 5102 no debit is due, yet the earlier debit row still goes: two rows come in and
    // one is left. A list that only gained rows would keep a stale debit after the CFOP is
    // changed.
    EXPECT_EQ(GerarObservacoesSubApuracao(ctx, cab, {i}, t, {digitada, antiga}, c).size(), 1u);
    c.Locais[QStringLiteral("001")].estado = QStringLiteral("SP");  // no codes for that state
    cab.CODFIS = QStringLiteral("5101");
    EXPECT_EQ(GerarObservacoesSubApuracao(ctx, cab, {i}, t, {digitada, antiga}, c).size(), 1u);
}

TEST(SubApuracao, ADevolucaoDeVendaCreditaAAliquotaEfetivaEEstornaADiferenca)
{
    ConsultasEmMemoria c = comSubApuracao();
    Contexto ctx = cenario::Venda();
    ctx.Tipo = 19;
    // Origin and destination are the same state, so the effective rate is the internal 12 and not
    // the interstate 7.
    ctx.UFOrigem = ctx.UFDestino = QStringLiteral("MG");
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.CODFIS = QStringLiteral("1201");
    Item i;
    i.NUMREF = 5;
    i.QTDE = 1;
    i.BASECALC = 100;
    i.ALIQICMS = 18;
    const auto r = GerarObservacoesSubApuracao(ctx, cab, {i}, {}, {}, c);
    // The return is split into two rows on the same base of 100: a credit at the effective 12 %
    // and a reversal at the rest of the item's rate, 18 less 12. Together 12 and 6 make the 18 of
    // ICMS on the item.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].CodAjuste, QStringLiteral("MG53000999"));
    EXPECT_EQ(r[0].Observacao, 11);
    EXPECT_DOUBLE_EQ(r[0].AliquotaICMS, 12);
    EXPECT_DOUBLE_EQ(r[0].ValorICMS, 12);
    EXPECT_EQ(r[1].CodAjuste, QStringLiteral("MG50000999"));
    EXPECT_DOUBLE_EQ(r[1].AliquotaICMS, 6);
    EXPECT_DOUBLE_EQ(r[1].BaseICMS, 100);
    EXPECT_DOUBLE_EQ(r[1].ValorICMS, 6);
}

// The complementary fiscal-only sale: the rows of the debit code give way to one debit row of the
// complementary product with the header's figures, and only for a complement's CFOP, a product
// with both effective rates, an ICMS and a state with codes.
TEST(SubApuracao, ANotaComplementarDebitaOProdutoComplementar)
{
    ConsultasEmMemoria c = comSubApuracao();
    DadosProduto semEfetiva;
    semEfetiva.ident = QStringLiteral("Feijão");
    // Only the internal rate is set; the interstate one stays at its default, so this product has
    // to be refused.
    semEfetiva.AliquotaEfetivaICMSOpInterna = 12;
    c.Produtos[6] = semEfetiva;
    ObservacaoFiscal digitada;
    digitada.Observacao = 3;
    digitada.CodAjuste = QStringLiteral("MG10990001");
    ObservacaoFiscal antiga;
    antiga.Observacao = 10;
    antiga.CodAjuste = QStringLiteral("MG23000999");
    // 99 is unlike the expected 18, so an old debit row kept by mistake would show in the value
    // check.
    antiga.ValorICMS = 99;
    const struct {
        const char *nome, *cfop, *estado;
        qint64 produto;
        // The ICMS is judged in cents: 0.004 rounds to 0.00 and makes no row, while 18.004 gives a
        // row of 18.00.
        double icm;
        bool linha;
    } casos[] = {{"complement of a sale", "5101", "MG", 5, 18.004, true},
                 {"complement of a return", "2201", "MG", 5, 18.004, true},
                 {"another CFOP", "5102", "MG", 5, 18.004, false},
                 {"no product", "6101", "MG", 0, 18.004, false},
                 {"a product without both rates", "6101", "MG", 6, 18.004, false},
                 {"no ICMS", "6101", "MG", 5, 0.004, false},
                 {"a state without codes", "6101", "SP", 5, 18.004, false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The state is set again on each pass because c is shared by the whole loop; otherwise the
        // "SP" of one case would carry over to whatever case is added after it.
        c.Locais[QStringLiteral("001")].estado = QString::fromLatin1(caso.estado);
        Cabecalho cab = cenario::CabecalhoDaVenda();
        cab.CODFIS = QString::fromLatin1(caso.cfop);
        cab.BASECALC = 100.004;
        cab.ALIQICMS = 18;
        cab.ICM = caso.icm;
        const auto r = ObservacoesDaNotaComplementar(cab, caso.produto, {digitada, antiga}, c);
        // The old debit row is gone in both outcomes. With no new row only the typed one is left,
        // and it has to come back unchanged.
        ASSERT_EQ(r.size(), caso.linha ? 2u : 1u);
        EXPECT_EQ(r[0], digitada);
        if (!caso.linha)
            continue;
        EXPECT_EQ(r[1].Observacao, 10);
        EXPECT_EQ(r[1].CodAjuste, QStringLiteral("MG23000999"));
        EXPECT_EQ(r[1].ComplementoAjuste, QStringLiteral("Débito para sub-apuração do produto Arroz"));
        EXPECT_EQ(r[1].ItemNumref, 5);
        EXPECT_DOUBLE_EQ(r[1].BaseICMS, 100);
        EXPECT_DOUBLE_EQ(r[1].AliquotaICMS, 18);
        EXPECT_DOUBLE_EQ(r[1].ValorICMS, 18);
    }
}

TEST(ChaveNFe, ANumeracaoEASerieSaemDaChaveSoOndeOCabecalhoNaoTem)
{
    // The pieces follow the key's layout: 22 digits, then 3 of series, 9 of number and 10 more, 44
    // in all. The number is read as an integer and loses its zeros, 12345, while the series stays
    // text, "001".
    const QString chave = QStringLiteral("3519011234567800019955") + QStringLiteral("001") + QStringLiteral("000012345")
                          + QStringLiteral("1000000010");
    ASSERT_EQ(chave.size(), 44);
    Cabecalho cab;
    Aplicar(cab, DadosDaChaveNFe(cab, chave));
    EXPECT_EQ(cab.NUMDOC, 12345);
    EXPECT_EQ(cab.SERDOC, QStringLiteral("001"));
    EXPECT_EQ(cab.ChaveNFe, chave);

    Cabecalho numerado;
    numerado.NUMDOC = 77;
    Aplicar(numerado, DadosDaChaveNFe(numerado, chave));
    EXPECT_EQ(numerado.NUMDOC, 77);
    // The length is right here, so the error has to come from the content: 44 characters that are
    // not digits.
    EXPECT_THROW(DadosDaChaveNFe(Cabecalho{}, QString(44, u'X')), EErro);
}

TEST(RateioDasDespesas, ProporcionalAoValorDosItensEoSTSoNosItensDoCST60)
{
    Contexto ctx = cenario::Entrada();
    Cabecalho cab = cenario::CabecalhoDaEntrada();
    cab.FRETE = 30;
    cab.ICMSSTINC = 9;
    cab.TOTITENS = 300.0;
    Item a;
    a.QTDE = 2;
    a.VALOR = 50;
    a.CODICMS = QStringLiteral("60");
    Item b;
    b.QTDE = 1;
    b.VALOR = 200;
    b.CODICMS = QStringLiteral("00");
    const std::vector<Escritas> r = RatearDespesasNosItens(ctx, cab, {a, b});
    // The goods are 2 × 50 and 1 × 200, so the first item bears a third of the freight, 10, and
    // the second 20. The ST of 9 goes whole to the only item with CODICMS 60 and is stored per
    // unit, 4.5, instead of being shared by value.
    EXPECT_DOUBLE_EQ(Numero(r[0], QStringLiteral("DESPESAS")), 5);   // 10 over a quantity of 2
    EXPECT_DOUBLE_EQ(Numero(r[0], QStringLiteral("ICMSSTINC")), 4.5);
    EXPECT_DOUBLE_EQ(Numero(r[1], QStringLiteral("DESPESAS")), 20);
    EXPECT_DOUBLE_EQ(Numero(r[1], QStringLiteral("ICMSSTINC")), 0);

    // With no goods total the share is 0 and must not become a division by zero. What is left in
    // DESPESAS is the item's discount with its sign turned, so the column can be negative.
    cab.TOTITENS = 0.0;
    a.DescontoItem = 1.5;
    EXPECT_DOUBLE_EQ(Numero(RatearDespesasNosItens(ctx, cab, {a})[0], QStringLiteral("DESPESAS")), -1.5);
}
