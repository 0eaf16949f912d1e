// The document's ICMS and IPI book columns, to the cent.
#include "tributos/ICMSDocumento.h"

#include "Cenario.h"

#include <gtest/gtest.h>

using namespace tributos;
using cenario::Escrito;
using cenario::Numero;

TEST(ICMSDocumento, OServicoVaiInteiroParaOutrasComCST90)
{
    ConsultasEmMemoria c = cenario::Consultas();
    Contexto ctx = cenario::Venda();
    ctx.Tipo = 1;
    ctx.CalculaICMS = false;
    ctx.CalculaIPI = true;
    ctx.UsarServicoeMercadoria = true;
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.TOTITENS = 1000.0;
    // A base already in the header has to give way: the whole 1000 goes to LF_OUTRAS, and BASECALC
    // is expected at 0 below.
    cab.BASECALC = 50;
    const Escritas e = CalcularICMSDocumento(ctx, cab, {}, {}, c);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("LF_OUTRAS")), 1000);
    EXPECT_EQ(Escrito(e, QStringLiteral("CST_ICMS")).toString(), QStringLiteral("90"));
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("OUTRASIPI")), 1000);
    for (const char *coluna : {"BASECALC", "ALIQICMS", "ICM", "LF_ISENCAO", "LF_SUBSTRB", "IPI", "BASEIPI"})
        EXPECT_DOUBLE_EQ(Numero(e, QString::fromLatin1(coluna)), 0) << coluna;

    // The same header and the other switches stay as they were. Type 29 with CalculaICMS on yields
    // no writes at all, not a list of zeros.
    ctx.Tipo = 29;
    ctx.CalculaICMS = true;
    EXPECT_TRUE(CalcularICMSDocumento(ctx, cab, {}, {}, c).empty());
}

TEST(ICMSDocumento, OsDocumentosSemItensValemPeloProprioCST)
{
    ConsultasEmMemoria c = cenario::Consultas();
    Contexto ctx = cenario::Entrada();
    ctx.Tipo = 22;
    Cabecalho cab = cenario::CabecalhoDaEntrada();
    // These documents have no items, so this value is the 1000 that the CST sends to one column or
    // another.
    cab.VALORLCTO = 1000;
    const struct {
        const char *CST;
        const char *Coluna;  // nothing: every column 0
        double Aliquota;
    } casos[] = {{"41", "LF_NAOINCI", 0}, {"60", "LF_SUBTRIB", 18}, {"80", nullptr, 18}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.CST);
        cab.CST_ICMS = QString::fromLatin1(caso.CST);
        // The writes go to a fresh copy on each pass. Applied to cab itself, the column filled for
        // CST 41 would still be there when CST 60 is tried.
        Cabecalho depois = cab;
        Aplicar(depois, CalcularICMSDocumento(ctx, cab, {}, {}, c));
        EXPECT_DOUBLE_EQ(depois.ALIQICMS, caso.Aliquota);
        // The sum catches a value booked twice. The named column alone could hold its 1000 while
        // another held a second 1000; CST 80 must leave the sum at 0 although its rate is still
        // 18.
        const double soma = depois.BASECALC + depois.LF_ISENCAO + depois.LF_NAOINCI + depois.LF_BASEREDUZIDA
                            + depois.LF_SUBSTRB + depois.LF_DIFERIM + depois.LF_SUSPENS + depois.LF_OUTRAS;
        if (caso.Coluna) {
            EXPECT_DOUBLE_EQ(Valor(depois, QString::fromLatin1(caso.Coluna)).toDouble(), 1000);
            EXPECT_DOUBLE_EQ(soma, 1000);
        } else {
            EXPECT_DOUBLE_EQ(soma, 0);
        }
    }
    // Without a CST there is no column to choose, so nothing is written and the header keeps its
    // figures.
    cab.CST_ICMS.clear();
    EXPECT_TRUE(CalcularICMSDocumento(ctx, cab, {}, {}, c).empty());
}

TEST(ICMSDocumento, OPedagioDoConhecimentoNaoTributadoSaiDaBase)
{
    ConsultasEmMemoria c = cenario::Consultas();
    // The "N" takes the toll out of the taxed base: of the 500, 20 goes to LF_NAOINCI and 480
    // stays in BASECALC, so the two still add up to the document's value.
    c.Locais[QStringLiteral("001")].PedTributDeICMSEmConhDeTransp = QStringLiteral("N");
    Contexto ctx = cenario::Venda();
    ctx.Tipo = 21;
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.DESTINAT = 1;
    cab.CST_ICMS = QStringLiteral("00");
    cab.VALORLCTO = 500;
    cab.PEDAGIO = 20;
    Cabecalho depois = cab;
    Aplicar(depois, CalcularICMSDocumento(ctx, cab, {}, {}, c));
    EXPECT_DOUBLE_EQ(depois.LF_NAOINCI, 20);
    EXPECT_DOUBLE_EQ(depois.BASECALC, 480);
}

TEST(ICMSDocumento, AAliquotaDoDocumentoEAMaiorDosItensTributados)
{
    ConsultasEmMemoria c = cenario::Consultas();
    std::vector<Item> itens(4);
    // The highest taxed rate comes first and the lowest second, so taking the last taxed item
    // would give 12 and counting the item without a base would give 25. Only the maximum over
    // items with a base gives 18.
    const double aliquotas[] = {18, 7, 12, 25};
    for (std::size_t n = 0; n < itens.size(); ++n) {
        itens[n].QTDE = 1;
        itens[n].ALIQICMS = aliquotas[n];
        itens[n].BASECALC = n < 3 ? 100 : 0;  // the last has no base: its rate does not count
    }
    const Escritas e = CalcularICMSDocumento(cenario::Venda(), cenario::CabecalhoDaVenda(), {}, {&itens, false}, c);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("ALIQICMS")), 18);
    // With the flag beside the items set to true the rate must not be written at all, not even
    // with its old value, which is why the writes are counted instead of read.
    const Escritas emEdicao = CalcularICMSDocumento(cenario::Venda(), cenario::CabecalhoDaVenda(), {}, {&itens, true}, c);
    EXPECT_EQ(cenario::Vezes(emEdicao, QStringLiteral("ALIQICMS")), 0);
}

TEST(ICMSDocumento, AsDespesasDaImportacaoTemABaseAcrescidaDoICMS)
{
    ConsultasEmMemoria c = cenario::Consultas();
    c.Fornecedores[QStringLiteral("2")] = DadosFornecedor{QStringLiteral("EX"), QStringLiteral("S"), QStringLiteral("N")};
    Cabecalho cab = cenario::CabecalhoDaEntrada();
    cab.CODFIS = QStringLiteral("3102");
    // 82 is chosen to come out whole. The ICMS is part of its own base, so the freight is divided
    // by 1 − 0.18, giving a base of 100 and an ICMS of 18. Added to the items' 18, the document's
    // ICM is 36. Taking 18 % of the bare 82 would give 14.76.
    cab.FRETE = 82;
    Item i;
    i.QTDE = 1;
    i.BASECALC = 100;
    i.ALIQICMS = 18;
    std::vector<Item> itens{i};
    TotaisDoDocumento t;
    t.TotalBaseICMS = 100;
    t.TotalICMS = 18;
    const Escritas e = CalcularICMSDocumento(cenario::Entrada(), cab, t, {&itens, false}, c);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("BaseICMSDespInc")), 100);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("ICMSDespInc")), 18);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("ICM")), 36);
}

TEST(ICMSDocumento, UmCentavoDeDiferencaVaiParaAsOutrasEDoisNao)
{
    ConsultasEmMemoria c = cenario::Consultas();
    // The book columns add up to 110.00, and each case sets TOTITENS a cent or two away from that.
    TotaisDoDocumento t;
    t.TotalBaseICMS = 100;
    t.TotalOutras = 10;
    const struct {
        double Totitens, Outras;
    } casos[] = {{110.01, 10.01}, {110.02, 10}, {109.99, 9.99}};
    // A difference of 0.01 either way is absorbed by LF_OUTRAS: 110.01 makes it 10.01 and 109.99
    // makes it 9.99. At 110.02 the columns stay as they are. BASECALC must not move in any of the
    // cases, since the tax is figured on it.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Totitens);
        Cabecalho cab = cenario::CabecalhoDaEntrada();
        cab.TOTITENS = caso.Totitens;
        Cabecalho depois = cab;
        Aplicar(depois, CalcularICMSDocumento(cenario::Entrada(), cab, t, {}, c));
        // A tolerance is needed because adding or taking off a cent in floating point need not
        // give exactly the double nearest to 10.01 or 9.99.
        EXPECT_NEAR(depois.LF_OUTRAS, caso.Outras, 1e-9);
        EXPECT_DOUBLE_EQ(depois.BASECALC, 100);
    }
}

TEST(ICMSDocumento, ADIFALDasDespesasDeUmaEntradaParaConsumoGuardaAsDuasCasas)
{
    ConsultasEmMemoria c = cenario::Consultas();
    Cabecalho cab = cenario::CabecalhoDaEntrada();
    cab.CODFIS = QStringLiteral("2556");
    cab.FRETE = 100;
    Item i;
    i.QTDE = 1;
    i.LF_OUTRAS = 1000;
    i.AliquotaDifAliq = 6.5;
    std::vector<Item> itens{i};
    TotaisDoDocumento t;
    t.TotalOutras = 1000;
    const Escritas e = CalcularICMSDocumento(cenario::Entrada(), cab, t, {&itens, false}, c);
    EXPECT_EQ(Escrito(e, QStringLiteral("DiferençaAlíquotaICMS")).toString(), QStringLiteral("S"));
    // 65.00 over 1,000.00 is 6.50 %, not the whole 7 a rounded fraction would give
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("AliquotaDifAliq")), 6.5);
    // The items have no taxed base, only LF_OUTRAS, so the freight of 100 follows them there: 1000
    // plus 100. BASECALC stays at 0.
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("LF_OUTRAS")), 1100);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("BASECALC")), 0);

    Contexto naGrade = cenario::Entrada();
    naGrade.GradeDeItensAtiva = true;  // the rate waits until the grid is left; the old one stays
    // 4 is neither the 6.5 of the items nor 0, and it must not even be written again: the count
    // below has to be 0.
    cab.AliquotaDifAliq = 4;
    cab.DiferencaAliquotaICMS = QStringLiteral("S");
    const Escritas espera = CalcularICMSDocumento(naGrade, cab, t, {&itens, false}, c);
    EXPECT_EQ(cenario::Vezes(espera, QStringLiteral("AliquotaDifAliq")), 0);
}

TEST(ICMSDocumento, OIPIDasDespesasSemBaseDeIPINosItensVaiParaOutras)
{
    ConsultasEmMemoria c = cenario::Consultas();
    Contexto ctx = cenario::Venda();
    ctx.CalculaIPI = true;
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.FRETE = 50;
    cab.IPIDESPINC = 5;
    // A single default item brings no IPI base. The freight of 50 and its IPI of 5 then go
    // together to OutrasIPIDespInc as 55, and no IPI is charged.
    std::vector<Item> itens(1);
    const Escritas e = CalcularICMSDocumento(ctx, cab, {}, {&itens, false}, c);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("IPI")), 0);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("BaseIPIDespInc")), 0);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("OutrasIPIDespInc")), 55);
    for (const Escrita &w : e) {
        // With no IPI on the items, taking the 5 of the expenses out of the total would leave −5,
        // so each column with IPI in its name is checked for a negative value.
        if (w.Coluna.contains(QStringLiteral("IPI"))) {
            EXPECT_GE(w.Valor.toDouble(), 0) << w.Coluna.toStdString();
        }
    }
}

TEST(ICMSDocumento, OICMSSTRetidoEOSTMaisOFCPArredondados)
{
    // The two parts add up to 11.009 and the result is rounded to cents.
    EXPECT_DOUBLE_EQ(ICMSSTRIBDoDocumento(10.005, 1.004), 11.01);
    ConsultasEmMemoria c = cenario::Consultas();
    Contexto ctx = cenario::Venda();
    ctx.CalculaICMSST = true;
    TotaisDoDocumento t;
    t.TotalBaseICMS = 100;
    t.TotalBaseICMSST = 140;
    t.TotalICMSST = 7.2;
    t.TotalFCP = 2.8;
    std::vector<Item> itens(1);
    const Escritas e = CalcularICMSDocumento(ctx, cenario::CabecalhoDaVenda(), t, {&itens, false}, c);
    // The ST and the FCP are written apart, 7.2 and 2.8, while ICMSSTRIB holds both together, 10.
    // A reader that adds FCP to ICMSSTRIB would count it twice.
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("ICMSSTINC")), 7.2);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("FCP")), 2.8);
    EXPECT_DOUBLE_EQ(Numero(e, QStringLiteral("ICMSSTRIB")), 10);
}
