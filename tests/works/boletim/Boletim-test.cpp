// Closing bulletins: the period, the works row locked against closed months, overlaps and a
// reversal, the consumption built from the compositions and the stock, and its distribution.
#include "Repositorio/core/Conexao.h"
#include "works/boletim/Boletim.h"
#include "works/composicao/ComposicaoObra.h"
#include "works/support/BancoDaObra.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Turns a refusal into a value the tests can compare: the text of the exception, or an empty
// string when f ran to its end. Only exceptions derived from std::exception are caught; others
// reach the test framework.
QString mensagem(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Fixture with works 1 already approved (Tipo 'Obra') and started on 2024-03-01. The tests build
// compositions with Linha, Item and Auxiliar, stock with Compra, and then call the bulletin
// functions directly on the connection.
class BoletimDaObra : public BancoDaObra {
protected:
    void SetUp() override
    {
        BancoDaObra::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so this one
        // has to stop by itself when no data module was opened.
        if (!ModuloDados)
            return;
        Executar("insert into Obra ([Número], Nome, Tipo, DataInicio) values (1, 'Escola', 'Obra', '2024-03-01')");
    }
    void TearDown() override
    {
        // The hook is global and its lambdas capture locals of the test by reference; left set, a
        // later save could call into a test that has ended.
        GanchoDoBoletim = nullptr;
        BancoDaObra::TearDown();
    }
    db::Connection &c() { return ModuloDados->Empresa; }
    // Takes the highest identifier as the newest item, which holds as long as the test inserts its
    // items one after another.
    int UltimoItem() { return Valor(QString::fromUtf8("select max(Identificador) from [ItensServiçoObra]")).toInt(); }
    // An auxiliary row below the last item written.
    int Auxiliar(int obra, double producao = 1)
    {
        // The parent is whatever item was written last, so Auxiliar has to be called straight
        // after the Item it details. A call to Item in between would hang the auxiliary row under
        // the wrong parent.
        const int item = UltimoItem();
        const int linha = Linha(obra, "", 0, {}, producao);
        Executar(QString::fromUtf8("update [ServiçosObra] set [Id_ItensServiçoObra] = %1 where Identificador = %2").arg(item).arg(linha).toUtf8().constData());
        return linha;
    }
    // A payable of the works buying an input.
    void Compra(int insumo, double qtde, double valor, int obra = 1)
    {
        Executar(QStringLiteral("insert into DOCPAG (Obra) values (%1)").arg(obra).toUtf8().constData());
        // The insert gives no number for the header, so it is read back as the highest one, and
        // the purchase line is then tied to it.
        const int numint = Valor("select max(NUMINT) from DOCPAG").toInt();
        Executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, %2, %3, %4)")
                     .arg(numint)
                     .arg(insumo)
                     .arg(qtde)
                     .arg(valor)
                     .toUtf8()
                     .constData());
    }
    // Another desk's program: a session of its own on the server, which waits 1 s for a lock.
    std::unique_ptr<db::Connection> OutraMesa()
    {
        // Starts from the fixture's own connection string, so both sessions reach the same
        // database, and sets the user and password from the environment.
        QString conexao = c().connectionString();
        DefinirValorConexao(conexao, QStringLiteral("User ID"), qEnvironmentVariable("TESSELA_PG_USER"));
        DefinirValorConexao(conexao, QStringLiteral("Password"), qEnvironmentVariable("TESSELA_PG_PASSWORD"));
        auto outra = std::make_unique<db::Connection>(QStringLiteral("outraMesa"));
        outra->setConnectionString(conexao);
        outra->open();
        // The hook runs inside the first session's save, on the same thread. Without a timeout the
        // second session would wait for a lock that is released only after the hook returns, and
        // the test would hang.
        outra->executeNative(QStringLiteral("SET lock_timeout = '1s'"));
        return outra;
    }
    // Sums over the rows of the input, since a distribution may split it. No rows and a null
    // column both read as 0, which is why tests that care about the row itself also use Contar.
    double Consumido(int boletim, int insumo, const char *coluna = "Qtde")
    {
        return Valor(QStringLiteral("select sum(%1) from Consumo where Boletim = %2 and Insumo = %3").arg(QString::fromUtf8(coluna)).arg(boletim).arg(insumo))
            .toDouble();
    }
};

TEST(PeriodoDoBoletim, UmMesSoEmOrdem)
{
    struct Caso {
        QDate inicio, final;
        const char *mensagem;
    };
    // The last case has the same month number in both dates but different years, so comparing the
    // months alone would let it through. It also shows which message is given for periods crossing
    // a month.
    const Caso casos[] = {
        {QDate(2024, 3, 25), QDate(2024, 4, 2), "Data inicial do período deve ser no mesmo mês da data final"},
        {QDate(2024, 3, 1), QDate(2024, 3, 1), ""},
        {QDate(2024, 3, 10), QDate(2024, 3, 9), "Data inicial do período deve ser menor ou igual a data final"},
        {QDate(2023, 3, 1), QDate(2024, 3, 2), "Data inicial do período deve ser no mesmo mês da data final"},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(mensagem([&] { ConferirPeriodoDoBoletim(k.inicio, k.final); }), QString::fromUtf8(k.mensagem))
            << k.inicio.toString(Qt::ISODate).toStdString();
}

TEST_F(BoletimDaObra, RecusaMesFechadoSobreposicaoEObraNaoAprovada)
{
    // A number not in use yet creates the bulletin under that number; the same call with a stored
    // number changes it, as further down.
    EXPECT_EQ(GravarBoletim(c(), 5, 1, QDate(2024, 3, 1), QDate(2024, 3, 15)), 5);
    // Closes February and leaves March open, so the first case is refused for its month and the
    // others have to fail for reasons of their own.
    Executar("update Obra set Fechamento = '2024-02-01' where [Número] = 1");
    Executar("insert into Obra ([Número], Nome, Tipo) values (2, 'Ponte', 'Orçamento')");
    struct Caso {
        int numero, obra;
        QDate inicio, final;
        const char *mensagem;
    };
    // The days 10 to 20 meet bulletin 5's 1 to 15. The last case tries to move the existing
    // bulletin to works 2: approval is required of the works it goes to, not only for new
    // bulletins.
    const Caso casos[] = {
        {0, 1, QDate(2024, 2, 10), QDate(2024, 2, 20), "O mês 02/2024 da obra 1 já está fechado"},
        {0, 1, QDate(2024, 3, 10), QDate(2024, 3, 20), "Período se sobrepõe ao do boletim 5"},
        {0, 2, QDate(2024, 3, 1), QDate(2024, 3, 2), "Obra 2 não está aprovada"},
        {0, 9, QDate(2024, 3, 1), QDate(2024, 3, 2), "Obra não encontrada"},
        {5, 2, QDate(2024, 3, 1), QDate(2024, 3, 2), "Obra 2 não está aprovada"},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(mensagem([&] { GravarBoletim(c(), k.numero, k.obra, k.inicio, k.final); }), QString::fromUtf8(k.mensagem));
    EXPECT_EQ(Contar("Boletim"), 1);
    // the bulletin's own period may change inside its month
    EXPECT_EQ(GravarBoletim(c(), 5, 1, QDate(2024, 3, 2), QDate(2024, 3, 20)), 5);
    // The 21st directly follows the stored end on the 20th: neighbouring periods do not overlap.
    // Number 0 asks for a new bulletin, and the number it received is returned.
    const int novo = GravarBoletim(c(), 0, 1, QDate(2024, 3, 21), QDate(2024, 3, 31));
    EXPECT_GT(novo, 0);
    EXPECT_NE(novo, 5);
    // With March closed, the stored period counts as well as the new one: April is open, yet the
    // refusal names 03/2024, the month the bulletin would leave.
    Executar("update Obra set Fechamento = '2024-03-01' where [Número] = 1");
    EXPECT_EQ(mensagem([&] { ExcluirBoletim(c(), 5); }), QString::fromUtf8("O mês 03/2024 da obra 1 já está fechado"));
    EXPECT_EQ(mensagem([&] { GravarBoletim(c(), 5, 1, QDate(2024, 4, 2), QDate(2024, 4, 20)); }), QString::fromUtf8("O mês 03/2024 da obra 1 já está fechado"))
        << "um boletim de um mês fechado não sai dele";
    EXPECT_EQ(Contar("Boletim"), 2);
}

// A reversal on another workstation while a bulletin is being saved: the works row decides which
// of the two goes through, and the other is refused.
TEST_F(BoletimDaObra, EstornoDisputandoUmBoletimNovo)
{
    Executar("update Obra set [Centro de custo] = '1', Cliente = 1 where [Número] = 1");
    // The rest needs two sessions competing for a row lock, which only the server run offers.
    if (!NoPostgres())
        GTEST_SKIP() << "a SQLite folder already admits one writer at a time";
    const auto mesa = OutraMesa();
    db::Connection &outra = *mesa;
    QString doEstorno;
    // Called from inside GravarBoletim, before its transaction ends, so the reversal meets the
    // works row while the save still holds it. mensagem keeps the failure from escaping into the
    // save.
    GanchoDoBoletim = [&] {
        GanchoDoBoletim = nullptr;
        TComposicaoObra composicao(outra);
        doEstorno = mensagem([&] { composicao.EstornarAprovacao(1, QStringLiteral("OUTRO")); });
    };
    EXPECT_EQ(GravarBoletim(c(), 1, 1, QDate(2024, 3, 1), QDate(2024, 3, 2)), 1);
    // Here the reversal fails on the lock, so only the presence of a message is checked. Once the
    // save is over, the same call is refused by the rule on bulletins, with its own text.
    EXPECT_FALSE(doEstorno.isEmpty()) << "o estorno esperou o boletim e não passou";
    EXPECT_EQ(Valor("select Tipo from Obra where [Número] = 1").toString(), QStringLiteral("Obra"));
    TComposicaoObra composicao(outra);
    EXPECT_EQ(mensagem([&] { composicao.EstornarAprovacao(1, QStringLiteral("OUTRO")); }),
              QString::fromUtf8("Obra 1 tem boletins de fechamento e sua aprovação não pode ser estornada"));
    // the other way round: the reversal first, and the bulletin is refused
    Executar("insert into Obra ([Número], Nome, Tipo) values (2, 'Ponte', 'Obra')");
    composicao.EstornarAprovacao(2, QStringLiteral("OUTRO"));
    EXPECT_EQ(mensagem([&] { GravarBoletim(c(), 0, 2, QDate(2024, 3, 1), QDate(2024, 3, 2)); }), QString::fromUtf8("Obra 2 não está aprovada"));
    EXPECT_EQ(Contar("Boletim", QStringLiteral("Obra = 2")), 0);
    // Only the reversal of works 2 went through; the two refused attempts on works 1 must leave no
    // entry in the log.
    EXPECT_EQ(Contar("RegMov", QString::fromUtf8("Tipo = 'Estorno aprovação de orçamento'")), 1);
    outra.close();
}

// Service 1 holds a material directly and an auxiliary three levels deep; only the innermost
// inputs are consumed, multiplied along the path; labour over the production of its own row.
TEST_F(BoletimDaObra, ConsumoDasComposicoesEDoEstoque)
{
    // Labour 12 has a production of its own, 2, different from the 4 of the row that will hold it,
    // so the expected value shows which of them divides. Input 15 is neither used nor bought.
    Insumo(10, "Material");
    Insumo(11, "Material");
    Insumo(12, "Mão de obra", 0, "[Produção]", "2");
    Insumo(13, "Equipamento", 0, "[Depreciação]", "300");
    Insumo(14, "Material");
    Insumo(15, "Material");
    Insumo(16, "Mão de obra", 0, "[Produção]", "1");
    Executar("update REF set ClassDespesas = 'MAT' where NUMREF = 10");
    const int s1 = Linha(1, "1", 10);
    Item(s1, 10, 2, 1.0);
    Item(s1, 0, 3, 0.0);  // auxiliary a
    const int a = Auxiliar(1);
    Item(a, 0, 2, 0.0);  // auxiliary b
    const int b = Auxiliar(1, 4);
    Item(b, 11, 5, 1.0);
    Item(b, 12, 8, 1.0);
    Item(b, 0, 1, 0.0);  // auxiliary c, production 0: labour over 1
    const int cc = Auxiliar(1, 0);
    Item(cc, 16, 7, 1.0);
    Item(cc, 13, 1, 1.0);
    const int s2 = Linha(1, "2", 5);
    Item(s2, 10, 1, 1.0);
    Compra(10, 15, 2.0);  // predicted 2 x 4 + 1 x 2 = 10: it takes 10 of 15
    Compra(11, 10, 3.0);  // predicted 5 x 6 x 4 = 120: it takes the 10
    Compra(14, 7, 4.0);   // in no composition
    Compra(16, 1000, 0.5, 2);  // another works' purchase
    const int boletim = GravarBoletim(c(), 0, 1, QDate(2024, 3, 1), QDate(2024, 3, 31));
    IncluirProducao(c(), boletim, s1, 4);
    IncluirProducao(c(), boletim, s2, 2);
    // True means the consumption was built now. Once there is any, the call returns false and
    // leaves the rows alone, so the stock is not spent twice.
    ASSERT_TRUE(MontarConsumo(c(), boletim));
    EXPECT_FALSE(MontarConsumo(c(), boletim)) << "o consumo não é montado outra vez";
    struct Esperado {
        int insumo;
        double prevista, qtde, comprada, valor;
    };
    // The path to the innermost rows multiplies 4 produced x 3 x 2 = 24. Labour 12 is 24 x 8 / 4 =
    // 48; labour 16 sits on a row with production 0, which counts as 1, giving 168. Labour and
    // equipment have a prediction but no consumed quantity, and the equipment's value is 300 / 30
    // = 10.
    const Esperado esperados[] = {
        {10, 10, 10, 15, 2},
        {11, 120, 10, 10, 3},
        {12, 4 * 3 * 2 * 8 / 4.0, 0, 0, 0},
        {16, 4 * 3 * 2 * 1 * 7, 0, 0, 0},
        {13, 4 * 3 * 2 * 1 * 1, 0, 0, 10},
        {14, 0, 0, 7, 4},
    };
    for (const Esperado &e : esperados) {
        SCOPED_TRACE(e.insumo);
        // Input 10 is used by both services and still gets a single row, holding the total
        // prediction of 8 + 2.
        EXPECT_EQ(Contar("Consumo", QStringLiteral("Insumo = %1").arg(e.insumo)), 1);
        EXPECT_NEAR(Consumido(boletim, e.insumo, "QtdePrevista"), e.prevista, 1e-6);
        EXPECT_NEAR(Consumido(boletim, e.insumo), e.qtde, 1e-6);
        EXPECT_NEAR(Consumido(boletim, e.insumo, "QtdeComprada"), e.comprada, 1e-6);
        EXPECT_NEAR(Consumido(boletim, e.insumo, "Valor"), e.valor, 1e-6);
    }
    EXPECT_EQ(Contar("Consumo", QString::fromUtf8("Insumo = 10 and [Classificação] = 'MAT'")), 1);
    // Being registered is not enough: a row needs a composition that uses the input or a purchase
    // for this works.
    EXPECT_EQ(Contar("Consumo", QStringLiteral("Insumo = 15")), 0);
    EXPECT_EQ(Contar("Consumo", QString::fromUtf8("Insumo = 10 and [Id_Produção] = (select min([Id_Produção]) from [Produção])")), 1)
        << "o insumo de dois serviços vai ao primeiro";
    // Bought but used by no service: the row exists so that the stock can be distributed by hand,
    // with no service and a null quantity rather than 0.
    EXPECT_EQ(Contar("Consumo", QString::fromUtf8("Insumo = 14 and [Id_Produção] is null and Qtde is null")), 1);
    // a second bulletin of the works finds only what the first left
    const int segundo = GravarBoletim(c(), 0, 1, QDate(2024, 4, 1), QDate(2024, 4, 30));
    IncluirProducao(c(), segundo, s1, 4);
    ASSERT_TRUE(MontarConsumo(c(), segundo));
    // The prediction is 4 x 2 = 8, but the first bulletin took 10 of the 15, so only 5 are left to
    // consume.
    EXPECT_NEAR(Consumido(segundo, 10), 5, 1e-6);
    EXPECT_NEAR(Consumido(segundo, 10, "QtdeComprada"), 5, 1e-6);
    EXPECT_EQ(Contar("Consumo", QStringLiteral("Boletim = %1 and Insumo = 11").arg(segundo)), 1);
    EXPECT_NEAR(Consumido(segundo, 11, "QtdeComprada"), 0, 1e-6) << "o estoque do insumo 11 já foi gasto";
    // cleared, the bulletin builds again from its production
    LimparConsumo(c(), segundo);
    EXPECT_EQ(Contar("Consumo", QStringLiteral("Boletim = %1").arg(segundo)), 0);
    EXPECT_TRUE(MontarConsumo(c(), segundo));
    // Deleting the bulletin takes its production and consumption with it; the count below adds
    // both tables and must be 0.
    ExcluirBoletim(c(), segundo);
    EXPECT_EQ(Contar("Consumo", QStringLiteral("Boletim = %1").arg(segundo)) + Contar("Produção", QStringLiteral("Boletim = %1").arg(segundo)), 0);
}

// Two builds of one works cannot both spend its stock: the second waits for the first.
TEST_F(BoletimDaObra, DuasMontagensNaoGastamOMesmoEstoque)
{
    // Each bulletin would need 8 of a stock of 10. If both builds read the stock before either
    // wrote, they would consume 16 together.
    Insumo(10, "Material");
    const int s1 = Linha(1, "1", 10);
    Item(s1, 10, 1, 1.0);
    Compra(10, 10, 2.0);
    const int primeiro = GravarBoletim(c(), 0, 1, QDate(2024, 3, 1), QDate(2024, 3, 15));
    const int segundo = GravarBoletim(c(), 0, 1, QDate(2024, 3, 16), QDate(2024, 3, 31));
    IncluirProducao(c(), primeiro, s1, 8);
    IncluirProducao(c(), segundo, s1, 8);
    if (!NoPostgres())
        GTEST_SKIP() << "a SQLite folder already admits one writer at a time";
    const auto mesa = OutraMesa();
    db::Connection &outra = *mesa;
    QString daOutra;
    // Starts the second build in the middle of the first, when the works row is already taken.
    GanchoDoBoletim = [&] {
        GanchoDoBoletim = nullptr;
        daOutra = mensagem([&] { MontarConsumo(outra, segundo); });
    };
    ASSERT_TRUE(MontarConsumo(c(), primeiro));
    EXPECT_FALSE(daOutra.isEmpty());
    // The build that gave up leaves no partial rows, so it can be repeated. After the first ends,
    // the repeat finds 10 - 8 = 2.
    EXPECT_EQ(Contar("Consumo", QStringLiteral("Boletim = %1").arg(segundo)), 0);
    ASSERT_TRUE(MontarConsumo(outra, segundo));
    EXPECT_NEAR(Consumido(primeiro, 10) + Consumido(segundo, 10), 10, 1e-6);
    EXPECT_NEAR(Consumido(segundo, 10), 2, 1e-6);
    outra.close();
}

// Input 10 starts with 4 consumed of 10 by service 1, while service 2 has no composition and
// serves only as a target for what is split off. Equipment 13 is in no composition either, so the
// build gives it no row.
TEST_F(BoletimDaObra, Distribuicao)
{
    Insumo(10, "Material");
    Insumo(20, "Diversos");
    Insumo(13, "Equipamento", 0, "[Depreciação]", "300");
    const int s1 = Linha(1, "1", 10);
    Item(s1, 10, 1, 1.0);
    Item(s1, 20, 1, 1.0);
    const int s2 = Linha(1, "2", 10);
    Compra(10, 10, 2.5);
    Compra(20, 100, 1.5);
    const int boletim = GravarBoletim(c(), 0, 1, QDate(2024, 3, 1), QDate(2024, 3, 31));
    IncluirProducao(c(), boletim, s1, 4);
    const int p2 = IncluirProducao(c(), boletim, s2, 1);
    MontarConsumo(c(), boletim);
    const int linha = Valor("select Id_Consumo from Consumo where Insumo = 10").toInt();
    const QVariant p1 = Valor(QString::fromUtf8("select [Id_Produção] from Consumo where Insumo = 10"));
    // stock 10: 4 on the first row, 6 on a new one; 7 would leave the stock below 0
    const int nova = GravarConsumoDistribuido(c(), boletim, 10, {0, p2, {}, {}, 6});
    EXPECT_NEAR(Valor(QStringLiteral("select Valor from Consumo where Id_Consumo = %1").arg(nova)).toDouble(), 2.5, 1e-9) << "o valor unitário do insumo";
    // The row's old 6 is replaced, not added: 4 + 7 = 11 exceeds the stock of 10. Changed to 5,
    // the total is 9 and it passes.
    EXPECT_EQ(mensagem([&] { GravarConsumoDistribuido(c(), boletim, 10, {nova, p2, {}, {}, 7}); }),
              QString::fromUtf8("Estoque final não pode ser negativo"));
    GravarConsumoDistribuido(c(), boletim, 10, {nova, p2, {}, {}, 5});
    EXPECT_NEAR(Consumido(boletim, 10), 9, 1e-9);
    EXPECT_EQ(mensagem([&] { GravarConsumoDistribuido(c(), boletim, 10, {linha, {}, {}, {}, 1}); }),
              QString::fromUtf8("O serviço ou o equipamento deve ser apontado"));
    // An equipment's own consumption cannot be charged to an equipment, so naming one does not
    // satisfy the check and a service is still demanded.
    EXPECT_EQ(mensagem([&] { GravarConsumoDistribuido(c(), boletim, 13, {0, {}, 13, {}, 1}); }), QString::fromUtf8("O serviço deve ser apontado"));
    // 20 of the sundry charged to the equipment bring the equipment's row once, at its depreciation / 30
    for (int vez = 0; vez < 2; ++vez)
        GravarConsumoDistribuido(c(), boletim, 20, {0, {}, 13, {}, 20});
    // Two charges to the same equipment and one row for it: the second charge finds the row made
    // by the first. Its value is 300 / 30 = 10.
    EXPECT_EQ(Contar("Consumo", QStringLiteral("Boletim = %1 and Insumo = 13").arg(boletim)), 1);
    EXPECT_NEAR(Consumido(boletim, 13, "Valor"), 10, 1e-9);
    // a service chosen empties the equipment
    const int equipada = Valor("select max(Id_Consumo) from Consumo where Insumo = 20 and Equipamento = 13").toInt();
    // Both a service and an equipment are passed for the existing row, and the service wins; a row
    // is charged to one or the other.
    GravarConsumoDistribuido(c(), boletim, 20, {equipada, p1, 13, {}, 20});
    EXPECT_EQ(Contar("Consumo", QStringLiteral("Id_Consumo = %1 and Equipamento is null").arg(equipada)), 1);
    ConferirConsumoDistribuido(10, 100, 0, 5, true);  // an equipment has no stock to keep
}

}
