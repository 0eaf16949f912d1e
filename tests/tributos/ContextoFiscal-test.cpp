// The states of a document, the application of its goods and the DIFAL test.
#include "tributos/ContextoFiscal.h"
#include "tributos/CFOP.h"

#include "Cenario.h"

#include <gtest/gtest.h>

using namespace tributos;

// Checks the lookups that settle a document's tax context before its taxes are computed: origin
// and destination states, the application of the goods, whether DIFAL is due, a product's ICMS
// data and whether a CFOP fits the states. Each test starts from the in-memory company of
// Cenario.h and changes just the fields its cases turn on. The lookups return their results, and
// AplicarUFs or Aplicar then carries them into the Contexto or the Item, so the tests also check
// which old values survive that second step.
TEST(ContextoFiscal, OsEstadosPeloTipoDoDocumentoESemLocalNenhum)
{
    ConsultasEmMemoria c = cenario::Consultas();
    // The customer's two states differ on purpose, to show which one is read: kind 14 takes RJ
    // unless ESTADOENT is filled, while kind 30 takes MG and ignores ESTADOENT.
    c.Clientes[QStringLiteral("1")] = DadosCliente{QStringLiteral("N"), QStringLiteral("RJ"), QStringLiteral("MG"), {}, {}, {}, {}};
    DadosLocal ba;
    ba.estado = QStringLiteral("BA");
    c.Locais[QStringLiteral("002")] = ba;
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.DESTINO = QStringLiteral("002");
    // Kind 19 runs the other way, from the customer's state to the local's. Kinds 15 and 27 go
    // between locals, so their destination is the state of DESTINO, here BA.
    const struct {
        int Tipo;
        const char *EstadoEnt, *Origem, *Destino;
    } casos[] = {{14, "", "SP", "RJ"},   {14, "PR", "SP", "PR"}, {14, "RJ", "SP", "RJ"}, {30, "PR", "SP", "MG"},
                 {19, "", "RJ", "SP"},   {15, "", "SP", "BA"},   {27, "", "SP", "BA"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Tipo);
        cab.ESTADOENT = QString::fromLatin1(caso.EstadoEnt);
        const UFsDoDocumento u = CarregarUFsDoDocumento(caso.Tipo, true, cab, c);
        EXPECT_EQ(u.UFOrigem, QString::fromLatin1(caso.Origem));
        EXPECT_EQ(u.UFDestino, QString::fromLatin1(caso.Destino));
    }
    EXPECT_EQ(CarregarUFsDoDocumento(14, true, cab, c).ContribuinteICMSCliente, QStringLiteral("N"));
    // Kind 19 has the customer as origin, and the contributor mark stays empty.
    EXPECT_TRUE(CarregarUFsDoDocumento(19, true, cab, c).ContribuinteICMSCliente.isEmpty());

    // a document without a local keeps no states of the one computed before it
    Contexto ctx = cenario::Venda();
    cab.LOCAL.clear();
    // ctx starts with SP on both sides, so the empty states must really be written over them, not
    // skipped as having no value.
    AplicarUFs(ctx, CarregarUFsDoDocumento(14, true, cab, c));
    EXPECT_TRUE(ctx.UFOrigem.isEmpty());
    EXPECT_TRUE(ctx.UFDestino.isEmpty());
    Cabecalho entrada = cenario::CabecalhoDaEntrada();
    // An entry takes its origin from the supplier; without one the state stays empty.
    entrada.FORNECEDOR = QVariant();
    EXPECT_TRUE(CarregarUFsDoDocumento(7, false, entrada, c).UFOrigem.isEmpty());
}

TEST(ContextoFiscal, AAplicacaoDoClienteOuDoCFOPEADoItemQuandoPreenchida)
{
    ConsultasEmMemoria c = cenario::Consultas();
    Item item;
    // The sale's CFOP 5102 is registered with "R", so the "C" found here shows that a sale looks
    // at the customer and not at the CFOP.
    Aplicacao a = BuscarAplicacao(cenario::Venda(), cenario::CabecalhoDaVenda(), &item, true, true, c);
    EXPECT_EQ(a.Codigo, QStringLiteral("C"));  // a customer without one
    ASSERT_EQ(a.Escritas.size(), 1u);
    // The fifth argument decides whether the application is also written to the item; without it
    // the list of writes is empty.
    EXPECT_TRUE(BuscarAplicacao(cenario::Venda(), cenario::CabecalhoDaVenda(), &item, true, false, c).Escritas.empty());
    item.Aplicacao = QStringLiteral("I");
    EXPECT_EQ(BuscarAplicacao(cenario::Venda(), cenario::CabecalhoDaVenda(), &item, true, true, c).Codigo, QStringLiteral("I"));
    // An entry has no customer to ask, so the application comes from CFOP 1102; a null item is
    // accepted.
    EXPECT_EQ(BuscarAplicacao(cenario::Entrada(), cenario::CabecalhoDaEntrada(), nullptr, false, false, c).Codigo,
              QStringLiteral("R"));
}

TEST(ContextoFiscal, TemDIFALSoParaConsumidorFinalNaoContribuinteDeOutroEstado)
{
    ConsultasEmMemoria c = cenario::Consultas();
    Contexto ctx = cenario::Venda();
    ctx.UFDestino = QStringLiteral("BA");
    ctx.ContribuinteICMSCliente = QStringLiteral("N");
    Cabecalho cab = cenario::CabecalhoDaVenda();
    cab.CODFIS = QStringLiteral("6108");
    cab.indFinal = QStringLiteral("1");
    // This is the one combination that passes; the refusals that follow each copy it and change a
    // single condition. The third argument is true here, but the issuer is still outside the
    // Simples Nacional.
    EXPECT_TRUE(TemDIFAL(ctx, cab, true, c));
    Cabecalho de2015 = cab;
    // The last day before DIFAL came into force, on 1 January 2016.
    de2015.DATAEMI = QDate(2015, 12, 31);
    EXPECT_FALSE(TemDIFAL(ctx, de2015, false, c));
    Cabecalho dentro = cab;
    // The context still says SP to BA, so the CFOP of an operation inside the state is enough to
    // rule DIFAL out.
    dentro.CODFIS = QStringLiteral("5102");
    EXPECT_FALSE(TemDIFAL(ctx, dentro, false, c));
    Contexto contribuinte = ctx;
    contribuinte.ContribuinteICMSCliente = QStringLiteral("S");
    EXPECT_FALSE(TemDIFAL(contribuinte, cab, false, c));
    // kind 14 ignores the CFOPs without DIFAL; 28 does not
    Cabecalho semDIFAL = cab;
    semDIFAL.CODFIS = QStringLiteral("6915");
    EXPECT_TRUE(TemDIFAL(ctx, semDIFAL, false, c));
    Contexto remessa = ctx;
    remessa.Tipo = 28;
    EXPECT_FALSE(TemDIFAL(remessa, semDIFAL, false, c));
    // an issuer in the Simples Nacional when the flag asks
    c.Locais[QStringLiteral("001")].OptanteSimplesNacional = QStringLiteral("S");
    // The customer and the CFOP are unchanged; only the issuer's regime, looked up through the
    // document's local, turns the answer around.
    EXPECT_FALSE(TemDIFAL(ctx, cab, true, c));
    EXPECT_TRUE(TemDIFAL(ctx, cab, false, c));
}

TEST(ContextoFiscal, OsDadosDeICMSDoProdutoSemLinhaLimpamOItemMasNaoOcBenef)
{
    ConsultasEmMemoria c = cenario::Consultas();
    Item item;
    // No ICMS row exists yet for product 8, so the first lookup finds nothing and has to clear the
    // old rate of 18.
    item.NUMREF = 8;
    item.ALIQICMS = 18;
    item.cBenef = QStringLiteral("SP123");
    item.FEM = 2;
    Aplicar(item, PreencherDadosICMSDoItem(item, true, u"SP"_qs, u"SP"_qs, u"R"_qs, false, true, c));
    EXPECT_DOUBLE_EQ(item.ALIQICMS, 0);
    EXPECT_DOUBLE_EQ(item.FEM, 2);
    EXPECT_EQ(item.cBenef, QStringLiteral("SP123"));

    DadosICMSProduto d;
    d.CST = QStringLiteral("10");
    d.AliquotaICMS = 18;
    d.cBenef = QStringLiteral("SP999");
    d.AliquotaICMSST = 18;
    // "*" stands for any destination and any application, so this one row answers for "R" here and
    // for "C" in the ST lookup below.
    c.ICMSProdutos[{8, u"SP"_qs, u"*"_qs, u"*"_qs}] = d;
    Aplicar(item, PreencherDadosICMSDoItem(item, false, u"SP"_qs, u"SP"_qs, u"R"_qs, true, true, c));
    EXPECT_EQ(item.CODICMS, QStringLiteral("10"));
    EXPECT_EQ(item.cBenef, QStringLiteral("SP123"));  // payable items never take it
    // FEM outlived the lookup without a row, but is overwritten once a row is found and the sixth
    // argument is true.
    EXPECT_DOUBLE_EQ(item.FEM, 0);
    EXPECT_DOUBLE_EQ(BuscarAliquotasICMSST(8, u"SP"_qs, u"SP"_qs, u"C"_qs, c).ICMSST, 18);
    // Product 9 has no row, which gives a rate of zero and not an error.
    EXPECT_DOUBLE_EQ(BuscarAliquotasICMSST(9, u"SP"_qs, u"SP"_qs, u"C"_qs, c).ICMSST, 0);
}

// A CFOP whose scope is "P" serves operations inside the state, any other scope operations
// outside it; the states are compared trimmed, in any case, and an empty one is its own error.
TEST(ContextoFiscal, OCFOPContraOsEstados)
{
    using R = EstadosDoCFOP;
    const struct {
        const char *origem, *destino, *destorig;
        R esperado;
    } casos[] = {
        {"SP", "SP", "P", R::Atende},          {"sp ", "SP", "p", R::Atende},
        {"SP", "BA", "P", R::SoDentroDoEstado}, {"SP", "BA", "E", R::Atende},
        {"SP", "BA", "", R::Atende},            {"SP", "sp", "E", R::SoForaDoEstado},
        {"SP", "SP", "", R::SoForaDoEstado},    {" ", "SP", "P", R::SemOrigem},
        {"", "", "P", R::SemOrigem},            {"SP", "", "P", R::SemDestino},
    };
    // When both states are empty the origin is reported first, and a lone space counts as empty
    // because of the trimming.
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.origem) + "/" + caso.destino + "/" + caso.destorig);
        EXPECT_EQ(VerificarEstadosDoCFOP(QString::fromLatin1(caso.origem), QString::fromLatin1(caso.destino),
                                         QString::fromLatin1(caso.destorig)),
                  caso.esperado);
    }
    // The flag adds the question that lets the user go on; without it the text is a plain refusal.
    EXPECT_EQ(MensagemDosEstadosDoCFOP(R::SoDentroDoEstado, true),
              QStringLiteral("Este código fiscal atende apenas operações dentro do estado. Você confirma a operação ?"));
    EXPECT_EQ(MensagemDosEstadosDoCFOP(R::SoForaDoEstado, false),
              QStringLiteral("Este código fiscal atende apenas operações fora do estado"));
    // A missing state can't be confirmed away, so no question is added even with the flag set.
    EXPECT_EQ(MensagemDosEstadosDoCFOP(R::SemOrigem, true), QStringLiteral("Estado origem não está definido"));
    EXPECT_EQ(MensagemDosEstadosDoCFOP(R::SemDestino, false), QStringLiteral("Estado destino não está definido"));
    // An empty message means there is nothing to show, whatever the flag.
    EXPECT_TRUE(MensagemDosEstadosDoCFOP(R::Atende, true).isEmpty());
}
