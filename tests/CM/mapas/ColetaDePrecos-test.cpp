// The price collection of a grouped map: the common conditions built from one supplier's bids,
// the spread of its freight, other costs and discount over them, a typed cell and what follows
// from it, the payment condition's instalments, and "Aplicar" as one transaction.
#include "CM/mapas/ColetaDePrecos.h"
#include "CM/mapas/MapaCotacao.h"
#include "database/procedures/Compras.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

// Checks the price collection at two levels. The calculations are called first with plain numbers
// and no database; then TColetaDePrecos works on a company's tables and the result is read back by
// SQL. In those later tests TMapaCotacao must first create the map, its items and the bids,
// because the collection is called with their keys. Shares are proportional to the bids' values,
// so prices are entered before anything is spread.
TEST(RateioDaColeta, ProporcionalAoValorComOUltimoFechandoOTotal)
{
    struct Caso {
        std::vector<double> valores;
        double total, frete;
        std::vector<double> esperado;
    };
    // Shares are rounded to cents and the last bid with a value takes what is left: 10 over three
    // equal bids gives 3.33, 3.33 and 10 - 6.66 = 3.34. For 0.01 over 50, 0 and 50, the first
    // share of 0.005 rounds up to 0.01 and leaves 0 for the third.
    const std::vector<Caso> casos = {
        {{100, 300}, 400, 10, {2.5, 7.5}},
        {{100, 100, 100}, 300, 10, {3.33, 3.33, 3.34}},
        {{50, 0, 50}, 100, 0.01, {0.01, 0, 0}},  // the last with a share closes the total
        {{0, 0}, 0, 10, {0, 0}},                  // no total, no share
    };
    for (const Caso &c : casos) {
        const auto r = cm::RatearCondicoes(c.valores, c.total, c.frete, 0, 0);
        ASSERT_EQ(r.size(), c.esperado.size());
        for (size_t k = 0; k < r.size(); ++k)
            EXPECT_NEAR(r[k].Frete, c.esperado[k], 1e-9) << "case of total " << c.total << ", bid " << k;
    }
    // Other costs and discount follow the same proportion as freight: the second bid has 300 of
    // 400, so it takes 6 of the discount of 8.
    const auto d = cm::RatearCondicoes({100, 300}, 400, 0, 4, 8);
    EXPECT_NEAR(d[0].Outros + d[1].Outros, 4, 1e-9);
    EXPECT_NEAR(d[1].Desconto, 6, 1e-9);
}

TEST(RateioDaColeta, PercentualEVariacaoDoTotal)
{
    EXPECT_DOUBLE_EQ(cm::PercentualDoValor(5, 400), 20);
    // "Disponível" 10 -> 8 at 5.00 on an item of 10
    EXPECT_DOUBLE_EQ(cm::VariacaoDoValorDoFornecedor(10, 8, 5, 5, 0, 0, 10), -10);
    // more available than the item's quantity covers only the item
    EXPECT_DOUBLE_EQ(cm::VariacaoDoValorDoFornecedor(10, 20, 5, 5, 0, 0, 10), 0);
    // Price and IPI are added per unit and multiplied by the covered quantity: (5 + 1) x 8 = 48.
    EXPECT_DOUBLE_EQ(cm::ValorDoItemNaColeta(5, 1, 8, 10), 48);
    // A missing price or IPI counts as zero instead of making the result empty.
    EXPECT_DOUBLE_EQ(cm::ValorDoItemNaColeta({}, {}, 8, 10), 0);
}

TEST(RateioDaColeta, CondicoesComunsSoQuandoTodosConcordam)
{
    cm::ItemDaColeta a, b;
    a.ValorUni = 10;
    a.Disponivel = 2;
    a.Qtde = 2;
    a.Frete = 1;
    a.Vendedor = QStringLiteral("Ana");
    a.Operacao = QStringLiteral("030");
    a.Indice = QStringLiteral("IGPM");
    // Copied before the seller changes, so the two bids differ in that field alone.
    b = a;
    b.Vendedor = QStringLiteral("Bia");
    const cm::CondicoesDaColeta c = cm::MontarCondicoes({a, b});
    // Amounts are summed while texts must agree: 2 x 10 for each bid gives 40, the freights give
    // 2, and the amount to pay is 42.
    EXPECT_DOUBLE_EQ(c.Valor, 40);
    EXPECT_DOUBLE_EQ(c.Frete, 2);
    EXPECT_TRUE(c.Vendedor.isEmpty()) << "the sellers differ";
    EXPECT_EQ(c.Operacao, QStringLiteral("030"));
    EXPECT_EQ(c.Indice, QStringLiteral("IGPM"));
    EXPECT_DOUBLE_EQ(c.Pagar(), 42);
}

class ColetaDePrecos : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        database::RegistrarProcedimentosDasCompras();
        database::RegistrarProcedimentosDeNumeracao();
        mapas = std::make_unique<cm::TMapaCotacao>(ModuloDados->Empresa);
        coleta = std::make_unique<cm::TColetaDePrecos>(ModuloDados->Empresa);
        empresa(QStringLiteral("insert into FORNEC (FORNECEDOR) values (1), (2)"));
        empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, TipRef, ipi) values (10, 'P10', 'Arruela', 'PECA', 0), "
                               "(20, 'P20', 'Broca', 'PECA', 0), (30, 'P30', 'Chave', 'PECA', 10)"));
        // An operation with a name and nothing else, used below as a condition that yields no
        // instalments of its own.
        empresa(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE) values ('XXX', 'sem regras')"));
        cm::DadosDoMapa d;
        d.Local = QStringLiteral("001");
        mapa = mapas->CriarMapa(d);
    }
    void TearDown() override
    {
        // Both objects were built over the company's connection, so they are released before the
        // base fixture tears down.
        coleta.reset();
        mapas.reset();
        ModuloConectado::TearDown();
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Turns each row into one string, with two decimals per value and "-" for null, so a count of
    // two reads "2.00". Values are read as floats, so the queries select numeric columns.
    static QStringList linhas(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) {
            QStringList l;
            for (int i = 0; i < q.fieldCount(); ++i)
                l << (q.field(i).isNull() ? QStringLiteral("-") : QString::number(q.field(i).asFloat(), 'f', 2));
            r << l.join(u' ');
        }
        return r;
    }
    // A bid of the supplier for a new item of the product.
    qint64 proposta(int produto, double qtde, int fornecedor = 1)
    {
        // A new item is made on each call, so two calls for one supplier give bids on two
        // different items.
        const qint64 item = mapas->IncluirItem(mapa, produto, qtde, {}, {}, false);
        return mapas->IncluirProposta(item, fornecedor);
    }
    std::unique_ptr<cm::TMapaCotacao> mapas;
    std::unique_ptr<cm::TColetaDePrecos> coleta;
    int mapa = 0;
};

// A typed cell makes the bid's value over what it covers (nothing is kept as 0), its value to pay,
// the IPI from the product's rate when it has none, and its instalments by the supplier's condition.
TEST_F(ColetaDePrecos, CelulaDigitadaRefazValorEParcelas)
{
    const qint64 a = proposta(10, 10), c = proposta(30, 2);
    // No available quantity is set yet, so the item's 10 count: 5 x 10 = 50. Product 10 has no
    // IPI, which leaves the amount to pay equal.
    coleta->AlterarItem(a, {{"VALORUNI", 5}}, {});
    EXPECT_EQ(linhas(QStringLiteral("select VALOR, PAGAR from MapcotSI where NUMMAPSI = %1").arg(a)), QStringList{"50.00 50.00"});
    // Now 8 of the 10 are covered, at 5 each.
    coleta->AlterarItem(a, {{QString::fromUtf8("Qtde disponível"), 8}}, {});
    EXPECT_EQ(linhas(QStringLiteral("select VALOR from MapcotSI where NUMMAPSI = %1").arg(a)), QStringList{"40.00"});
    coleta->AlterarItem(a, {{"VALORUNI", QVariant()}}, {});
    EXPECT_EQ(linhas(QStringLiteral("select VALOR from MapcotSI where NUMMAPSI = %1").arg(a)), QStringList{"0.00"}) << "kept as 0";
    // 10% of 20 is an IPI of 2 per unit, and (20 + 2) x 2 = 44.
    coleta->AlterarItem(c, {{"VALORUNI", 20}}, {});
    EXPECT_EQ(linhas(QStringLiteral("select IPI, VALOR from MapcotSI where NUMMAPSI = %1").arg(c)), QStringList{"2.00 44.00"})
        << "the product's 10% IPI";
    EXPECT_TRUE(linhas(QStringLiteral("select Valor from MapcotSIVC")).isEmpty()) << "no condition, no delivery";
    coleta->AlterarItem(c, {{"ENTREGA", QDateTime(QDate(2026, 6, 10), QTime())}}, QStringLiteral("XXX"));
    EXPECT_EQ(linhas(QStringLiteral("select Valor from MapcotSIVC where NUMMAPSI = %1").arg(c)), QStringList{"44.00"})
        << "one instalment of the whole value at the delivery when the condition gives none";
    // The IPI of 2 is now the bid's own and is not worked out again from the rate: (30 + 2) x 2 =
    // 64, where 10% of 30 would have given 66.
    coleta->AlterarItem(c, {{"VALORUNI", 30}}, QStringLiteral("XXX"));
    EXPECT_EQ(linhas(QStringLiteral("select Valor from MapcotSIVC where NUMMAPSI = %1").arg(c)), QStringList{"64.00"})
        << "rescaled; the IPI typed before stays";
}

// The supplier's freight spread over its bids, the last closing the total; another supplier's
// bids are untouched.
TEST_F(ColetaDePrecos, FreteRateadoPelosItensDoFornecedor)
{
    const qint64 a = proposta(10, 1), b = proposta(20, 1);
    // Supplier 2 bids on an item of the same map, so the spread has to select by supplier as well
    // as by map.
    const qint64 outro = mapas->IncluirProposta(mapas->IncluirItem(mapa, 30, 1, {}, {}, false), 2);
    coleta->AlterarItem(a, {{"VALORUNI", 100}}, {});
    coleta->AlterarItem(b, {{"VALORUNI", 300}}, {});
    // The conditions are built from the stored bids, so the total of 400 that the shares are
    // measured against is already in them; freight and discount are then set on top.
    cm::CondicoesDaColeta c = cm::MontarCondicoes(coleta->Itens(mapa, 1));
    ASSERT_DOUBLE_EQ(c.Valor, 400);
    c.Frete = 10;
    c.Desconto = 4;
    coleta->Ratear(mapa, 1, c);
    // The first bid has a quarter of the value: freight 2.50, discount 1.00, to pay 100 + 2.50 -
    // 1.00 = 101.50. The second pays 300 + 7.50 - 3.00 = 304.50.
    EXPECT_EQ(linhas(QStringLiteral("select FRETE, DESCONTO, PAGAR from MapcotSI where NUMMAPSI in (%1, %2) order by NUMMAPSI").arg(a).arg(b)),
              (QStringList{"2.50 1.00 101.50", "7.50 3.00 304.50"}));
    // Null rather than 0.00 shows that this bid was not written at all.
    EXPECT_EQ(linhas(QStringLiteral("select FRETE from MapcotSI where NUMMAPSI = %1").arg(outro)), QStringList{"-"});
}

// "Aplicar" copies seller, condition and index into every bid of the supplier, or into none when
// the last one fails.
TEST_F(ColetaDePrecos, AplicarTudoOuNada)
{
    const qint64 a = proposta(10, 1), b = proposta(20, 1);
    cm::CondicoesDaColeta c;
    c.Vendedor = QStringLiteral("Carla");
    c.Operacao = QStringLiteral("XXX");
    // The trigger rejects the higher key; with bids written in key order, the other one has
    // already been changed when it fires.
    const qint64 ultimo = std::max(a, b);
    // Trigger syntax differs by engine, hence native SQL. PostgreSQL needs a function and quoted
    // names to keep their case. In SQLite, RAISE(ABORT) undoes just the failing statement and
    // leaves the transaction open, so an earlier update disappears only if Aplicar rolls back.
    ModuloDados->Empresa.executeNative(
        NoPostgres() ? QStringLiteral("CREATE FUNCTION falha_aplicar() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                      "IF new.\"NUMMAPSI\" = %1 THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN new; END $$; "
                                      "CREATE TRIGGER falha_aplicar BEFORE UPDATE ON \"MapcotSI\" FOR EACH ROW EXECUTE FUNCTION falha_aplicar()")
                           .arg(ultimo)
                     : QStringLiteral("CREATE TRIGGER falha_aplicar BEFORE UPDATE ON MapcotSI WHEN new.NUMMAPSI = %1 "
                                      "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
                           .arg(ultimo));
    EXPECT_ANY_THROW(coleta->Aplicar(mapa, 1, c));
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from MapcotSI where VENDEDOR is not null or OPERACAO is not null")), QStringList{"0.00"});
    // PostgreSQL requires the table's name when dropping a trigger; SQLite does not accept it.
    ModuloDados->Empresa.executeNative(NoPostgres() ? QStringLiteral("DROP TRIGGER falha_aplicar ON \"MapcotSI\"")
                                                    : QStringLiteral("DROP TRIGGER falha_aplicar"));
    // The same call with the same conditions now succeeds, which ties the earlier failure to the
    // trigger.
    coleta->Aplicar(mapa, 1, c);
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from MapcotSI where VENDEDOR = 'Carla' and OPERACAO = 'XXX'")), QStringList{"2.00"});
}

// A new condition rescales bids that have instalments and computes the others; with the company's
// choice to redate, every bid is computed anew.
TEST_F(ColetaDePrecos, CondicaoReescalaOuRedata)
{
    const qint64 a = proposta(10, 1), b = proposta(20, 1);
    const QDateTime entrega(QDate(2026, 6, 10), QTime());
    // Both bids are priced with a delivery but no condition. Bid a then gets two instalments by
    // hand that add up to its 100; b gets none that way.
    coleta->AlterarItem(a, {{"VALORUNI", 100}, {"ENTREGA", entrega}}, {});
    coleta->AlterarItem(b, {{"VALORUNI", 50}, {"ENTREGA", entrega}}, {});
    empresa(QStringLiteral("insert into MapcotSIVC (NUMMAPSI, Data, Valor) values (%1, '2026-07-01', 60), (%1, '2026-08-01', 40)").arg(a));
    // With redating off, a's 60 and 40 already total 100 and stay as they are, while b gets one
    // instalment of its 50.
    coleta->AlterarCondicao(mapa, 1, QStringLiteral("XXX"), false);
    EXPECT_EQ(linhas(QStringLiteral("select Valor from MapcotSIVC where NUMMAPSI = %1 order by Data").arg(a)),
              (QStringList{"60.00", "40.00"})) << "kept dates, already adding up";
    EXPECT_EQ(linhas(QStringLiteral("select Valor from MapcotSIVC where NUMMAPSI = %1").arg(b)), QStringList{"50.00"}) << "computed";
    // With redating on, a's two instalments are replaced by a single one of 100.
    coleta->AlterarCondicao(mapa, 1, QStringLiteral("XXX"), true);
    EXPECT_EQ(linhas(QStringLiteral("select Valor from MapcotSIVC where NUMMAPSI = %1").arg(a)), QStringList{"100.00"}) << "redated";
}

}
