// An item's ICMS, DIFAL and IPI books, and the totals over the items, to the cent.
#include "tributos/ImpostosItem.h"

#include "Cenario.h"

#include <gtest/gtest.h>

using namespace tributos;
using cenario::Numero;

namespace {

Item itemDaVenda(const char *aplicacao)
{
    Item i;
    i.QTDE = 2;
    i.VALOR = 100;
    i.IPI = 10;
    i.DescontoItem = 5;
    i.Aplicacao = QString::fromLatin1(aplicacao);
    i.CODICMS = QStringLiteral("00");
    i.ALIQICMS = 18;
    return i;
}

}

TEST(ImpostosItem, AVendaComIPIPorAplicacaoDeixaOIPIForaOuDentroDaBaseESemSaldoNosLivros)
{
    ConsultasEmMemoria c = cenario::Consultas();
    Contexto ctx = cenario::Venda();
    ctx.CalculaIPI = true;
    const struct {
        const char *Aplicacao;
        double Base, ICM, Outras;
    } casos[] = {{"R", 95, 17.10, 10}, {"C", 105, 18.90, 0}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Aplicacao);
        const Escritas e = CalcularImpostosItem(ctx, cenario::CabecalhoDaVenda(), itemDaVenda(caso.Aplicacao), c);
        EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("BASECALC")), caso.Base);
        EXPECT_NEAR(Numero(e, QStringLiteral("ICM")), caso.ICM, 1e-9);
        EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("LF_OUTRAS")), caso.Outras);
        // the books add up: no column is written twice by the balance
        EXPECT_EQ(cenario::Vezes(e, QStringLiteral("BASECALC")), 1);
        EXPECT_EQ(cenario::Vezes(e, QStringLiteral("LF_OUTRAS")), 1);
        EXPECT_EQ(cenario::Escrito(e, QStringLiteral("PercICMSInterPart")).toDouble(), 100);
    }
}

TEST(ImpostosItem, AsPartesDoDIFALPeloAnoDoDocumento)
{
    ConsultasEmMemoria c = cenario::Consultas();
    c.Clientes[QStringLiteral("1")] = DadosCliente{QStringLiteral("N"), QStringLiteral("BA"), QStringLiteral("BA"), {}, {}, {}, {}};
    Contexto ctx = cenario::Venda();
    ctx.UFDestino = QStringLiteral("BA");
    ctx.ContribuinteICMSCliente = QStringLiteral("N");
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.CODFIS = QStringLiteral("6108");
    cab.indFinal = QStringLiteral("1");
    cab.TOTITENS = 1000.0;
    Item i;
    i.QTDE = 1;
    i.VALOR = 1000;
    i.CODICMS = QStringLiteral("00");
    i.ALIQICMS = 12;  // the destination's internal rate is 18: a difference of 6
    const struct {
        int Ano;
        double Destino, Remetente;
    } casos[] = {{2017, 36, 24}, {2019, 60, 0}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Ano);
        cab.DATAEMI = QDate(caso.Ano, 3, 1);
        const Escritas e = CalcularImpostosItem(ctx, cab, i, c);
        EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("AliquotaDifAliq")), 6);
        EXPECT_NEAR(Numero(e, QStringLiteral("ICMSUFDest")), caso.Destino, 1e-9);
        EXPECT_NEAR(Numero(e, QStringLiteral("ICMSUFRemet")), caso.Remetente, 1e-9);
    }
    // a taxpayer customer bears none: the shares are cleared, the percentage still written
    ctx.ContribuinteICMSCliente = QStringLiteral("S");
    const Escritas e = CalcularImpostosItem(ctx, cab, i, c);
    EXPECT_EQ(cenario::Escrito(e, QStringLiteral("ICMSUFDest")).toString(), QStringLiteral("<nulo>"));
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("PercICMSInterPart")), 100);
}

TEST(ImpostosItem, AImportacaoAcresceOICMSABaseEOOrgaoPublicoGuardaOICMSSemIsencao)
{
    ConsultasEmMemoria c = cenario::Consultas();
    c.Fornecedores[QStringLiteral("2")] = DadosFornecedor{QStringLiteral("EX"), QStringLiteral("S"), QStringLiteral("N")};
    Contexto ctx = cenario::Entrada();
    ctx.UFOrigem = QStringLiteral("EX");
    Cabecalho cab = cenario::CabecalhoDaEntrada();
    cab.CODFIS = QStringLiteral("3102");
    Item i;
    i.QTDE = 1;
    i.VALOR = 82;
    i.CODICMS = QStringLiteral("00");
    i.ALIQICMS = 18;
    Escritas e = CalcularImpostosItem(ctx, cab, i, c);
    EXPECT_NEAR(Numero(e, QStringLiteral("BASECALC")), 100, 1e-9);
    EXPECT_NEAR(Numero(e, QStringLiteral("ICMS")), 18, 1e-9);
    EXPECT_EQ(cenario::Vezes(e, QStringLiteral("BASECALC")), 1);

    Contexto publico = cenario::Venda();
    publico.Tipo = 37;
    Item p;
    p.QTDE = 1;
    p.VALOR = 82;
    p.ValorUnitarioSemIsencao = 100;
    p.CODICMS = QStringLiteral("00");
    p.ALIQICMS = 18;
    e = CalcularImpostosItem(publico, cenario::CabecalhoDaVenda(), p, c);
    EXPECT_NEAR(Numero(e, QStringLiteral("IcmsSemIsenção")), 18, 1e-9);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("ICM")), 0);
}

TEST(ImpostosItem, QuantidadeZeroNaoEscreveNadaEABaseReduzidaDoCabecalhoForcaO20)
{
    ConsultasEmMemoria c = cenario::Consultas();
    Item i = itemDaVenda("R");
    i.QTDE = 0;
    EXPECT_TRUE(CalcularImpostosItem(cenario::Venda(), cenario::CabecalhoDaVenda(), i, c).empty());

    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.BaseCalculoICMSReduzida = QStringLiteral("S");
    i.QTDE = 1;
    i.REDICMS = 10;
    const Escritas e = CalcularImpostosItem(cenario::Venda(), cab, i, c);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(cenario::Escrito(e, QStringLiteral("CODICMS")).toString(), QStringLiteral("20"));
    EXPECT_NEAR(Numero(e, QStringLiteral("LF_BASEREDUZIDA")), 9.5, 1e-9);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("BASESTRIB")), 0);
}

TEST(ImpostosItem, CST10SemSubstitutoVaiInteiroParaASubstituicaoEComFEMSoCobraOFCP)
{
    ConsultasEmMemoria c = cenario::Consultas();
    Item i;
    i.QTDE = 1;
    i.VALOR = 100;
    i.CODICMS = QStringLiteral("10");
    i.ALIQICMS = 18;
    i.MVA = 40;
    Escritas e = CalcularImpostosItem(cenario::Venda(), cenario::CabecalhoDaVenda(), i, c);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("LF_SUBSTRB")), 100);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("BASESTRIB")), 0);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("ICMSSTINC")), 0);

    i.FEM = 2;
    e = CalcularImpostosItem(cenario::Venda(), cenario::CabecalhoDaVenda(), i, c);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("BASECALC")), 100);
    EXPECT_NEAR(Numero(e, QStringLiteral("BASESTRIB")), 140, 1e-9);
    EXPECT_NEAR(Numero(e, QStringLiteral("FCP")), 2.8, 1e-9);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("ICMSSTINC")), 0);

    i.PMPF = 150;  // the reference price is the base, whatever the margin
    e = CalcularImpostosItem(cenario::Venda(), cenario::CabecalhoDaVenda(), i, c);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("BASESTRIB")), 150);
}

TEST(ImpostosItem, OsTotaisArredondamCadaItemEOResiduoDoDescontoVaiParaOUltimo)
{
    Contexto ctx = cenario::Venda();
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.DESCINC = 0.05;
    Item a;
    a.QTDE = 3;
    a.VALOR = 10;
    a.BASECALC = 10;
    a.ICM = 1.805;  // 5.415 a item: 5.42
    std::vector<Item> itens{a};
    const auto r = CalcularImpostosItens(ctx, cab, itens, true);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->Totais.TotalICMS, 5.42, 1e-9);
    // 0.05 on a quantity of 3: 0.016666 a unit off the first positive column, the whole off its total
    ASSERT_EQ(r->UltimoItem.size(), 1u);
    EXPECT_EQ(r->UltimoItem[0].Coluna, QStringLiteral("BASECALC"));
    EXPECT_NEAR(r->UltimoItem[0].Valor.toDouble(), 10 - 0.016666, 1e-9);
    EXPECT_NEAR(r->Totais.TotalBaseICMS, 29.95, 1e-9);

    const auto aviso = CalcularImpostosItens(ctx, cab, itens, false);
    EXPECT_EQ(aviso->Aviso, QString::fromUtf8(AvisoDescontoNaoDistribuido));
    ctx.CalculaICMS = false;
    EXPECT_FALSE(CalcularImpostosItens(ctx, cab, itens, true));
}

TEST(ImpostosItem, ODIFALDosItensArredondaCadaItem)
{
    Item a;
    a.QTDE = 2;
    a.ICMSUFDest = 1.25;
    a.ICMSFCPUFDest = 0.2;
    Item b;
    b.QTDE = 1;
    EXPECT_NEAR(TotalDIFALDosItens({a, b}), 2.90, 1e-9);
    Aplicar(a, LimparDIFALDoItem());
    EXPECT_FALSE(a.ICMSUFDest || a.ICMSFCPUFDest || a.ICMSUFRemet || a.PercICMSInterPart);
}
