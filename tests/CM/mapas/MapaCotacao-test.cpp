// The quotation maps' rules on a new company of either engine: who is invited for a new item,
// the item's complement, the available quantity that follows the item's, the amounts of a bid
// and its instalments, deletions that leave nothing partial, the map's number, present values,
// winners that never cover more than the item, and the map made from a requisition.
#include "CM/mapas/MapaCotacao.h"
#include "database/procedures/Compras.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "support/ModuloConectado.h"

#include <cmath>

namespace {

// Fixture for the quotation map tests. Each test drives a cm::TMapaCotacao bound to
// ModuloDados->Empresa, while the helpers below reach the tables by plain SQL. What a call stored
// is thus read back without going through the class under test, and states its methods would not
// produce, such as a hand-made instalment or a foreign winner, can be set up directly.
class MapaCotacao : public ModuloConectado {
protected:
    // The base class goes first because it brings up the ModuloDados that every line after it
    // uses.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // GoogleTest marks a skip or a fatal failure and lets the base SetUp return normally, so
        // without this check the code would go on to use a connection that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Registered before any test body runs, since the code under test and RotinasDoBanco
        // execute stored procedures by name.
        database::RegistrarProcedimentosDasCompras();
        database::RegistrarProcedimentosDeNumeracao();
        mapas = std::make_unique<cm::TMapaCotacao>(ModuloDados->Empresa);
        // Suppliers 1 to 4 exist in every test, so the bids and agreements below can use those
        // numbers without creating them.
        empresa(QStringLiteral("insert into FORNEC (FORNECEDOR) values (1), (2), (3), (4)"));
    }
    void TearDown() override
    {
        // The map object was built on the Empresa connection, so it is released before the base
        // class takes its own state down.
        mapas.reset();
        ModuloConectado::TearDown();
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // First column of the first row. Without a row it gives an invalid QVariant, which converts to
    // 0; the checks that expect 0 therefore use count(*), which returns a row in any case.
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // Each row becomes one string with its fields joined by a blank, so a whole result compares
    // with a QStringList. A text field with blanks is not marked off: "1 10 3 R10 Marca" is four
    // columns, the last being "R10 Marca".
    static QStringList linhas(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) {
            QStringList l;
            // Null turns into "-", which keeps an empty amount apart from 0 and an empty text
            // apart from a missing one.
            for (int i = 0; i < q.fieldCount(); ++i)
                l << (q.field(i).isNull() ? QStringLiteral("-") : q.field(i).asString());
            r << l.join(u' ');
        }
        return r;
    }
    // Creates a map with a fixed date. Number 0 leaves the choice of the number to CriarMapa; any
    // other value counts as typed by the user.
    int novoMapa(int numero = 0, const QString &local = QStringLiteral("001"))
    {
        cm::DadosDoMapa d;
        d.Numero = numero;
        d.Local = local;
        d.Data = QDate(2026, 5, 1);
        return mapas->CriarMapa(d);
    }
    // A pointer, because the object needs the connection and that exists only once the base SetUp
    // has run.
    std::unique_ptr<cm::TMapaCotacao> mapas;
};

// Who a new item invites, and with what: an agreement with a price alone, with its price and
// operation; without prices every supplier of the catalogue once, or of the agreements.
TEST_F(MapaCotacao, FornecedoresConvidadosPeloAcordoOuPeloCatalogo)
{
    // The third column is a percentage: 10 on product 10's price of 5 gives the 0,5 expected in
    // its bid. Product 30 has a type of its own, for which no supplier is listed.
    empresa(QStringLiteral("insert into REF (Numref, TipRef, ipi) values (10, 'PECA', 10), (20, 'PECA', 0), (30, 'OUTRO', 0)"));
    // Suppliers by product type: 3 and 1 supply PECA, so they are candidates for products 10 and
    // 20 alike.
    empresa(QStringLiteral("insert into grupfor (fornecedor, TIPREF) values (3, 'PECA'), (1, 'PECA')"));
    empresa(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE) values ('030', '30 dias')"));
    // Product 10 has a priced agreement with supplier 2, which shuts out supplier 4 and the
    // suppliers of the type. Product 20's priced agreement, with supplier 4, is inactive ('I') and
    // does not count, so that product follows the rule for no prices.
    empresa(QStringLiteral("insert into REFFOR (NUMREF, FORNECEDOR, VALOR, OPERACAO, SITUACAO) values "
                           "(10, 2, 5, '030', 'A'), (10, 4, null, null, 'A'), (20, 1, null, null, 'A'), (20, 4, 9, null, 'I')"));
    // Supplier 1 reaches product 20 by three ways, its agreement, its type and this link, and must
    // still be invited once. Supplier 2 comes through this table alone, which is why it is missing
    // when the catalogue is not used. Product 30's link is inactive, so nobody is invited.
    empresa(QStringLiteral("insert into REFFORFAB (NUMREF, FORNECEDOR, SITUACAO) values (20, 2, 'A'), (20, 1, 'A'), (30, 4, 'I')"));
    const int mapa = novoMapa();
    struct Caso {
        int produto;
        bool catalogo;
        QStringList propostas; // supplier, unit price, IPI, operation
    };
    const Caso casos[] = {
        {10, true, {"2 5 0,5 030"}},
        {20, true, {"1 - - -", "2 - - -", "3 - - -"}},
        {20, false, {"1 - - -", "3 - - -"}},
        {30, true, {}},
    };
    for (const Caso &c : casos) {
        // Every case adds its item to the same map; the bids are told apart by the item's key, so
        // the cases do not disturb each other. The last argument chooses between the catalogue and
        // the agreements.
        const qint64 item = mapas->IncluirItem(mapa, c.produto, 4, {}, {}, c.catalogo);
        EXPECT_EQ(linhas(QStringLiteral("select FORNECEDOR, VALORUNI, IPI, OPERACAO from MapcotSI where NUMMAPIT = %1 order by FORNECEDOR").arg(item)),
                  c.propostas)
            << "product " << c.produto << (c.catalogo ? " from the catalogue" : " from the agreements");
    }
    EXPECT_EQ(valor(QStringLiteral("select VALOR from MapcotSI where VALORUNI = 5")).toDouble(), 22.0) << "(5 + 0.5) x 4";
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSIVC")).toInt(), 0) << "no delivery date, no instalments";
}

TEST_F(MapaCotacao, ComplementoPelasReferenciasEMarcas)
{
    // Covers each way a pair can be odd: a reference without brand, a brand without reference,
    // both empty, and a repeat that differs in case alone.
    const std::vector<std::pair<QString, QString>> pares = {
        {"X-1", "Bosch"}, {"A-9", "Bosch"}, {"Z", ""}, {"", ""}, {"x-1", "BOSCH"}, {"", "Acme"}};
    // Sorted by brand, then by reference. The pair with both parts empty is dropped and x-1 BOSCH
    // merges with X-1 Bosch. A blank joins the two parts even when one is empty, hence "Z " at the
    // start and the two blanks before Acme.
    EXPECT_EQ(cm::MontarComplemento(pares), QStringLiteral("Z ,  Acme, A-9 Bosch, X-1 Bosch"));
    // The text is cut to a length: 60 letters, a blank and the brand would make 62 characters, and
    // the 60 letters are what comes back.
    EXPECT_EQ(cm::MontarComplemento({{QString(60, u'R'), "M"}}), QString(60, u'R'));

    empresa(QStringLiteral("insert into REF (Numref, Reffor, MARCA) values (10, 'R10', 'Marca'), (20, null, null)"));
    empresa(QStringLiteral("insert into REFFOR (NUMREF, FORNECEDOR, SITUACAO) values (10, 1, 'A')"));
    // R10 Marca is also the product's own reference and must appear once. Product 20 has a
    // manufacturer reference here, but its supplier link in the next statement is inactive, so F-3
    // Beta must not show up.
    empresa(QStringLiteral("insert into REFFAB (NUMREF, REFERENCIA, MARCA) values (10, 'F-2', 'Acme'), (10, 'R10', 'Marca'), (20, 'F-3', 'Beta')"));
    empresa(QStringLiteral("insert into REFFORFAB (NUMREF, FORNECEDOR, SITUACAO) values (10, 2, 'A'), (20, 2, 'I')"));
    EXPECT_EQ(mapas->ComplementoDoProduto(10), QStringLiteral("F-2 Acme, R10 Marca"));
    EXPECT_EQ(mapas->ComplementoDoProduto(20), QString()) << "an inactive manufacturer link gives nothing";
}

// Quantity 10 to 12: the bids offering 10 offer 12 and are valued by it; the one offering 8 stays.
TEST_F(MapaCotacao, QtdeDisponivelSegueAQtdeDoItem)
{
    const int mapa = novoMapa();
    const qint64 item = mapas->IncluirItem(mapa, {}, 10);
    // A bid added without a quantity starts with the item's, so all three offer 10 here.
    const qint64 a = mapas->IncluirProposta(item, 1), b = mapas->IncluirProposta(item, 2), c = mapas->IncluirProposta(item, 3);
    mapas->AlterarProposta(a, {{"VALORUNI", 2}});
    mapas->AlterarProposta(b, {{QString::fromUtf8("Qtde disponível"), 8}, {"VALORUNI", 2}});
    // Offers more than the item asks: the bid is valued at 1 x min(15, 10) = 10, while the 15
    // itself is kept as entered.
    mapas->AlterarProposta(c, {{QString::fromUtf8("Qtde disponível"), 15}, {"VALORUNI", 1}});
    EXPECT_EQ(valor(QStringLiteral("select VALOR from MapcotSI where NUMMAPSI = %1").arg(c)).toDouble(), 10.0) << "the item's quantity bounds it";
    // A bid is recognised as following the item when its quantity equals the item's old one. The
    // first goes from 10 to 12 and to 2 x 12 = 24; the second keeps 8 and 16. The third's 15 was
    // not equal to 10, so its row, stored amounts included, is left alone.
    mapas->AlterarQtdeDoItem(item, 12);
    EXPECT_EQ(linhas(QString::fromUtf8("select FORNECEDOR, \"Qtde disponível\", VALOR, PAGAR from MapcotSI where NUMMAPIT = %1 order by FORNECEDOR").arg(item)),
              (QStringList{"1 12 24 24", "2 8 16 16", "3 15 10 10"}));
    // The amount to pay is the value plus freight less discount: 16 + 4 - 1 = 19.
    mapas->AlterarProposta(b, {{"FRETE", 4}, {"DESCONTO", 1}});
    EXPECT_EQ(valor(QStringLiteral("select PAGAR from MapcotSI where NUMMAPSI = %1").arg(b)).toDouble(), 19.0);
    // An invalid QVariant writes null. Price, freight and discount are cleared together so that
    // neither the value nor the amount to pay has anything positive left; both must then be null
    // and not 0.
    mapas->AlterarProposta(b, {{"VALORUNI", QVariant()}, {"FRETE", QVariant()}, {"DESCONTO", QVariant()}});
    EXPECT_EQ(linhas(QStringLiteral("select VALOR, PAGAR from MapcotSI where NUMMAPSI = %1").arg(b)), QStringList{"- -"}) << "not positive: empty";
}

// Checks the rescaling first as a plain function on a vector, then as a side effect of changing a
// bid's price.
TEST_F(MapaCotacao, ParcelasReescaladasPeloValorAPagar)
{
    struct Caso {
        std::vector<double> parcelas;
        double pagar;
        std::vector<double> esperadas;
    };
    // Each part is scaled by the new total over the old sum and rounded to cents, and the last
    // takes what is left. For 150 the factor is 1.5: 49.995 becomes 50 twice, leaving 50. For
    // 100.01 the first two stay 33.33 and the last gets 100.01 - 66.66 = 33.35. Nothing to pay, or
    // a sum of zero that gives no proportion, empties the list.
    const Caso casos[] = {
        {{33.33, 33.33, 33.34}, 150, {50, 50, 50}},
        {{33.33, 33.33, 33.34}, 100.01, {33.33, 33.33, 33.35}},
        {{10, 20}, 0, {}},
        {{0, 0}, 50, {}},
    };
    for (const Caso &c : casos) {
        std::vector<double> p = c.parcelas;
        // Works in place and may empty the vector, so the test hands it a copy and compares the
        // sizes before it indexes the parts.
        cm::ReescalarParcelasDaProposta(p, c.pagar);
        ASSERT_EQ(p.size(), c.esperadas.size()) << c.pagar;
        for (size_t i = 0; i < p.size(); ++i)
            EXPECT_NEAR(p[i], c.esperadas[i], 1e-9) << c.pagar << " part " << i;
    }

    // Through the bid: the stored instalments follow PAGAR, their dates stay; cleared, they go.
    const int mapa = novoMapa();
    // With a quantity of 1 and no extras, the amount to pay equals the unit price, which keeps the
    // totals below at 100 and 150.
    const qint64 item = mapas->IncluirItem(mapa, {}, 1);
    const qint64 s = mapas->IncluirProposta(item, 1);
    mapas->AlterarProposta(s, {{"VALORUNI", 100}});
    // Inserted by SQL because the bid has neither delivery date nor operation and so gets no
    // instalments of its own. They add up to 100, the amount to pay at this moment.
    empresa(QStringLiteral("insert into MapcotSIVC (NUMMAPSI, Data, Valor) values (%1, '2026-06-01', 33.33), (%1, '2026-07-01', 33.33), "
                           "(%1, '2026-08-01', 33.34)").arg(s));
    // The new price raises the amount to pay from 100 to 150, and the change of the bid alone must
    // carry the stored instalments along.
    mapas->AlterarProposta(s, {{"VALORUNI", 150}});
    EXPECT_EQ(linhas(QStringLiteral("select Valor from MapcotSIVC where NUMMAPSI = %1 order by id").arg(s)), (QStringList{"50", "50", "50"}));
    // Without a price there is no amount to pay, so the instalments have nothing to split and are
    // deleted.
    mapas->AlterarProposta(s, {{"VALORUNI", QVariant()}});
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSIVC where NUMMAPSI = %1").arg(s)).toInt(), 0);
}

// A bid with a value, a delivery date and an operation gets its instalments from the operation;
// an operation that yields none gives one of the whole value on the delivery date.
TEST_F(MapaCotacao, ParcelasCalculadasPelaOperacaoOuUmaNaEntrega)
{
    // An operation with just a code and a description, so no instalments can be worked out from
    // it.
    empresa(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE) values ('XXX', 'sem regras')"));
    const int mapa = novoMapa();
    const qint64 item = mapas->IncluirItem(mapa, {}, 2);
    const qint64 s = mapas->IncluirProposta(item, 1);
    // The value is 2 x 30 = 60 and the delivery date is set, which leaves the operation as the one
    // condition still missing.
    mapas->AlterarProposta(s, {{"VALORUNI", 30}, {"ENTREGA", QDateTime(QDate(2026, 6, 10), QTime())}});
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSIVC")).toInt(), 0) << "no operation yet";
    mapas->AlterarProposta(s, {{"OPERACAO", "XXX"}});
    const QStringList parcelas = linhas(QStringLiteral("select Data, Valor from MapcotSIVC where NUMMAPSI = %1").arg(s));
    // Stops here if the list is empty, since front() on an empty list is undefined.
    ASSERT_EQ(parcelas.size(), 1);
    // Compares the end of the row, the value, so the check does not depend on how the date is
    // written as text.
    EXPECT_TRUE(parcelas.front().endsWith(QStringLiteral(" 60"))) << parcelas.front().toStdString();
}

// Deleting a map removes instalments, bids, items and header, so a failure halfway must undo all
// of it.
TEST_F(MapaCotacao, ExclusaoQueFalhaNaoExcluiNada)
{
    const int mapa = novoMapa();
    const qint64 item = mapas->IncluirItem(mapa, {}, 2);
    const qint64 s = mapas->IncluirProposta(item, 1);
    // Gives the first bid a child row, so the test also sees whether instalments removed before
    // the failure come back.
    empresa(QStringLiteral("insert into MapcotSIVC (NUMMAPSI, Data, Valor) values (%1, '2026-06-01', 5)").arg(s));
    mapas->IncluirProposta(item, 2);
    // The second bid's deletion is refused by the database.
    ModuloDados->Empresa.executeNative(NoPostgres()
        ? QStringLiteral("CREATE FUNCTION recusa_exclusao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                         "IF OLD.FORNECEDOR = 2 THEN RAISE EXCEPTION 'recusada'; END IF; RETURN OLD; END $$; "
                         "CREATE TRIGGER recusa BEFORE DELETE ON \"MapcotSI\" FOR EACH ROW EXECUTE FUNCTION recusa_exclusao()")
        : QStringLiteral("CREATE TRIGGER recusa BEFORE DELETE ON MapcotSI WHEN OLD.FORNECEDOR = 2 BEGIN SELECT RAISE(ABORT, 'recusada'); END"));
    // The refusal is raised by the trigger inside the database, so the test asks for any standard
    // exception and not for one of the class's own messages.
    EXPECT_THROW(mapas->ExcluirMapa(mapa), std::exception);
    // Everything is still there: 1 map, 1 item, 2 bids and 1 instalment, including whatever had
    // been deleted before the second bid was refused.
    EXPECT_EQ(linhas(QStringLiteral("select (select count(*) from MAPCOT) as m, (select count(*) from MapcotIt) as i, "
                                    "(select count(*) from MapcotSI) as s, (select count(*) from MapcotSIVC) as v")),
              QStringList{"1 1 2 1"});

    // An item an order points to stays.
    const qint64 outro = mapas->IncluirItem(mapa, {}, 1);
    empresa(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR) values (7, 1)"));
    // The order line's NUMMAPIT is the link that protects the item, so ExcluirItem must refuse it
    // even though the item has no bids.
    empresa(QStringLiteral("insert into Pedidoit (NUMPED, QTDE, NUMMAPIT) values (7, 1, %1)").arg(outro));
    EXPECT_THROW(mapas->ExcluirItem(outro), db::Error);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotIt where NUMMAPIT = %1").arg(outro)).toInt(), 1);
}

// Empty with place 001 asks the place's next number; one typed stays; one another place took
// is skipped; one typed that exists is refused.
TEST_F(MapaCotacao, NumeroDoMapa)
{
    // The calls build on each other and their order matters, since each number depends on those
    // taken before it.
    EXPECT_EQ(novoMapa(0, QStringLiteral("001")), 1);
    // A typed number does not move the place's counter: the next number asked for place 001 is 3
    // and not 501.
    EXPECT_EQ(novoMapa(500), 500);
    EXPECT_EQ(novoMapa(0, QStringLiteral("002")), 1 + 1) << "the place 002 counts on its own, 1 is taken";
    EXPECT_EQ(novoMapa(0, QStringLiteral("001")), 3) << "2 went to the place 002";
    // Written as try and catch because the message matters too: it is the text the user sees, and
    // a different refusal would fail the test.
    try {
        novoMapa(500);
        ADD_FAILURE() << "a number that exists was accepted";
    } catch (const db::Error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Este número de mapa já existe"));
    }
    // Map 1 comes first in the order by number and shows what CriarMapa fills in on its own: the
    // common type, not yet acknowledged, and the database login as operator.
    EXPECT_EQ(linhas(QStringLiteral("select NUMMAP, Tipo, Ciente, Operador from MAPCOT order by NUMMAP")).first(),
              QStringLiteral("1 Comum N %1").arg(valor(QStringLiteral("select suser_sname()")).toString()));
}

// Plain functions on values, so the expected figures can be worked out by hand.
TEST_F(MapaCotacao, ValorPresente)
{
    const QDate hoje(2026, 5, 1);
    struct Caso {
        double taxa;
        std::vector<cm::ParcelaDaProposta> parcelas;
        double presente;
    };
    // The rate is per month of 30 days: 102 due in 30 days is 102 / 1.02 = 100, and due tomorrow
    // it is discounted by a thirtieth of a month. Instalments due today or already past count in
    // full, a rate of 0 gives the plain sum, and no instalments give 0.
    const Caso casos[] = {
        {2, {{hoje.addDays(30), 102}}, 100},
        {2, {{hoje.addDays(-10), 50}, {hoje, 50}}, 100},
        {0, {{hoje.addDays(90), 70}, {hoje.addDays(10), 30}}, 100},
        {2, {{hoje.addDays(1), 102}}, 102 / std::pow(1.02, 1.0 / 30)},
        {2, {}, 0},
    };
    for (const Caso &c : casos) {
        // Starts at -1 so that the case without instalments proves the function writes the 0 and
        // does not merely leave the variable alone.
        double nominal = -1;
        EXPECT_NEAR(cm::ObterValorPresente(hoje, c.taxa, c.parcelas, &nominal), c.presente, 1e-9) << c.taxa;
        double soma = 0;
        for (const auto &p : c.parcelas)
            soma += p.Valor;
        EXPECT_DOUBLE_EQ(nominal, soma);
    }
    // The second value stands in when the first is 0. With both at 0 the key is a huge number, so
    // in a search for the lowest a bid without any value does not beat a real price.
    EXPECT_DOUBLE_EQ(cm::ChaveDoVencedor(0, 7), 7);
    EXPECT_DOUBLE_EQ(cm::ChaveDoVencedor(0, 0), 99999999999999.0);
    EXPECT_DOUBLE_EQ(cm::ValorNominalUnitario({10, 1, 6, 0, 2, 0}, 5), 11.0) << "nothing available: no share of the extras";
    EXPECT_DOUBLE_EQ(cm::ValorNominalUnitario({10, 1, 6, 0, 2, 2}, 5), 13.0);
    EXPECT_DOUBLE_EQ(cm::ValorNominalUnitario({10, 1, 6, 0, 2, 8}, 4), 12.0);
}

TEST_F(MapaCotacao, ValorPresenteUnitarioPelaTaxaDoMapaOuDaEmpresa)
{
    // The company's monthly rate, used as long as the map has none of its own; novoMapa sets none.
    empresa(QStringLiteral("update PEMPRESA set Taxa = 2"));
    const int mapa = novoMapa();
    const qint64 item = mapas->IncluirItem(mapa, {}, 4);
    const qint64 s = mapas->IncluirProposta(item, 1);
    // The due date is counted from the server's date, as the calculation has today as its base; a
    // client clock on another day would shift the 30 days.
    const QDate hoje = ModuloDados->ObterDataServidor();
    // 408 / 1.02 = 400 for the whole bid, and over the 4 units 100 each.
    empresa(QStringLiteral("insert into MapcotSIVC (NUMMAPSI, Data, Valor) values (%1, '%2', 408)").arg(s).arg(hoje.addDays(30).toString(Qt::ISODate)));
    EXPECT_NEAR(mapas->CalcularValorPresenteUnitario(s), 100, 1e-6) << "408 at 2 % a month for 30 days, over 4";
    empresa(QStringLiteral("update MAPCOT set TAXA = 0.0000001"));
    EXPECT_NEAR(mapas->CalcularValorPresenteUnitario(s), 100, 1e-6) << "a rate within the tolerance is the company's";
    // The same calculation, this time stored in VALPRESENT for the bids of the item.
    mapas->AtualizarValoresPresentes(item);
    EXPECT_NEAR(valor(QStringLiteral("select VALPRESENT from MapcotSI")).toDouble(), 100, 1e-6);
    empresa(QStringLiteral("update MapcotIt set SITAUT = 'P'"));
    // A marker no calculation here would give: if the item with status 'P' were still updated, the
    // 1 would turn back into 100.
    empresa(QStringLiteral("update MapcotSI set VALPRESENT = 1"));
    mapas->AtualizarValoresPresentes(item);
    EXPECT_EQ(valor(QStringLiteral("select VALPRESENT from MapcotSI")).toDouble(), 1.0) << "an authorised item keeps its values";
}

// Two bids of 10 on 10 cannot both win, 6 and 4 can, 0.1 and 0.2 on 0.3 too; a second
// connection reads the winners the first wrote.
TEST_F(MapaCotacao, VencedoresNaoCobremMaisQueOItem)
{
    // The rule compares the sum of the winners' available quantities, the new winner included,
    // with the item's quantity.
    const int mapa = novoMapa();
    struct Caso {
        double qtde;
        std::vector<double> disponiveis;
        std::vector<bool> aceitos;
    };
    // In floating point 0.1 + 0.2 comes out slightly above 0.3, so the comparison needs a
    // tolerance for the third case. In the last, the bid offering 0 uses up nothing and may win,
    // the next fills the item with 10, and the 3 after it no longer fit.
    const Caso casos[] = {
        {10, {10, 10}, {true, false}},
        {10, {6, 4}, {true, true}},
        {0.3, {0.1, 0.2}, {true, true}},
        {10, {0, 10, 3}, {true, true, false}},
    };
    for (const Caso &c : casos) {
        // A new item for each case, so the winners of one do not count against the next.
        const qint64 item = mapas->IncluirItem(mapa, {}, c.qtde);
        for (size_t i = 0; i < c.disponiveis.size(); ++i) {
            const qint64 s = mapas->IncluirProposta(item, int(i) + 1);
            mapas->AlterarProposta(s, {{QString::fromUtf8("Qtde disponível"), c.disponiveis[i]}});
            if (c.aceitos[i]) {
                EXPECT_NO_THROW(mapas->DefinirVencedor(s, true)) << c.qtde << " bid " << i;
            } else {
                // Checks the wording as well, so that a refusal for some other reason does not
                // pass as this one.
                try {
                    mapas->DefinirVencedor(s, true);
                    ADD_FAILURE() << c.qtde << " bid " << i << " won";
                } catch (const db::Error &e) {
                    EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Produto já tem vencedor definido"));
                }
            }
        }
    }

    const qint64 item = mapas->IncluirItem(mapa, {}, 5);
    // Both bids offer the item's full 5, so a second winner would bring the total to 10.
    const qint64 a = mapas->IncluirProposta(item, 1), b = mapas->IncluirProposta(item, 2);
    // A separate connection and a separate map object stand for another workstation: the database
    // is all the two have in common, so the rule must read the winners from there.
    db::Connection outra(QStringLiteral("Outra"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    cm::TMapaCotacao outraEstacao(outra);
    mapas->DefinirVencedor(a, true);
    EXPECT_THROW(outraEstacao.DefinirVencedor(b, true), db::Error);
    // The refused call must leave the first winner in place and its own bid unmarked.
    EXPECT_EQ(linhas(QStringLiteral("select NUMMAPSI from MapcotSI where NUMMAPIT = %1 and VENCEDOR = 'S'").arg(item)),
              QStringList{QString::number(a)});
}

TEST_F(MapaCotacao, MelhoresPropostasTodasOuNenhuma)
{
    const int mapa = novoMapa();
    // Products 1 and 2 have no catalogue rows in this test, so the items start without bids and
    // those added below are the complete field.
    const qint64 i1 = mapas->IncluirItem(mapa, 1, 2), i2 = mapas->IncluirItem(mapa, 2, 2);
    const qint64 a = mapas->IncluirProposta(i1, 1), b = mapas->IncluirProposta(i1, 2);
    mapas->AlterarProposta(a, {{"VALORUNI", 9}});
    mapas->AlterarProposta(b, {{"VALORUNI", 8}});
    const qint64 c = mapas->IncluirProposta(i2, 1), d = mapas->IncluirProposta(i2, 2);
    mapas->AlterarProposta(c, {{"VALORUNI", 3}});
    // A price of 0 means no offer. Although it is the lowest figure, the bid at 3 must win the
    // second item, just as 8 beats 9 on the first.
    mapas->AlterarProposta(d, {{"VALORUNI", 0}});
    mapas->MarcarMelhoresPropostas(mapa);
    EXPECT_EQ(linhas(QStringLiteral("select NUMMAPSI from MapcotSI where VENCEDOR = 'S' order by NUMMAPSI")),
              (QStringList{QString::number(b), QString::number(c)}));

    // The second item already has the worse bid as winner: the run fails there and the first
    // item's mark goes with it.
    empresa(QStringLiteral("update MapcotSI set VENCEDOR = 'N'"));
    // This bid offers all 2 units of the second item, so adding the better one would make 4 and
    // DefinirVencedor's rule refuses it.
    empresa(QStringLiteral("update MapcotSI set VENCEDOR = 'S' where NUMMAPSI = %1").arg(d));
    EXPECT_THROW(mapas->MarcarMelhoresPropostas(mapa), db::Error);
    // What remains is the winner set by hand; the mark on the first item, reached before the
    // failure, has been rolled back.
    EXPECT_EQ(linhas(QStringLiteral("select NUMMAPSI from MapcotSI where VENCEDOR = 'S'")), QStringList{QString::number(d)});
}

// A requisition's authorised lines go to one map for what is still to serve; a line already in a
// map is never put in another, and a generation that meets one leaves no map behind.
TEST_F(MapaCotacao, MapaDaRequisicao)
{
    empresa(QString::fromUtf8("insert into \"Requisição\" (\"Número\", Data, Local, Necessidade, Obs) values (1, '2026-03-01', '001', '2026-03-20', 'urgente')"));
    empresa(QString::fromUtf8("insert into \"RequisiçãoIt\" (\"Id_RequisiçãoIt\", \"Número\", Produto, Qtde, Autorizado, Complemento) values "
                              "(1, 1, 10, 5, 'S', null), (2, 1, 11, 4, 'N', null), (3, 1, null, 2, 'S', 'parafuso')"));
    empresa(QStringLiteral("insert into DOCREC (NUMINT) values (1)"));
    empresa(QString::fromUtf8("insert into DOCRECIT (NUMINT, NUMREF, QTDE, \"RequisiçãoIt\") values (1, 10, 2, 1)"));
    // Product 10 has agreements without price and suppliers of its type; product 12 a priced one.
    empresa(QStringLiteral("insert into REF (Numref, TipRef, Reffor, MARCA, ipi) values (10, 'PECA', 'R10', 'Marca', 0), (12, 'PECA', null, null, 10)"));
    empresa(QStringLiteral("insert into grupfor (fornecedor, TIPREF) values (3, 'PECA'), (1, 'PECA')"));
    // For product 10, supplier 2 has an active agreement without price and supplier 4's is
    // inactive; with 1 and 3 from its type that makes three bids. For product 12 both agreements
    // have prices and the first one found, supplier 4's at 5, is taken, not the cheaper 3.
    empresa(QStringLiteral("insert into REFFOR (NUMREF, FORNECEDOR, VALOR, OPERACAO, SITUACAO) values "
                           "(10, 2, null, null, 'A'), (10, 4, null, null, 'I'), (12, 4, 5, null, 'A'), (12, 1, 3, null, 'A')"));
    empresa(QString::fromUtf8("insert into \"RequisiçãoIt\" (\"Id_RequisiçãoIt\", \"Número\", Produto, Qtde, Autorizado) values (4, 1, 12, 2, 'S')"));
    const int mapa = mapas->GerarMapaDaRequisicao(1);
    // GerarMapaDaRequisicao returns 0 when no line is left for a map, so a positive number is
    // needed before the rest makes sense.
    ASSERT_GT(mapa, 0);
    // The header takes its place and remarks from the requisition, and its closing date from the
    // date of need.
    EXPECT_EQ(linhas(QStringLiteral("select LOCAL, OBSERVACAO from MAPCOT")), QStringList{"001 urgente"});
    EXPECT_EQ(valor(QStringLiteral("select DATFECMAP from MAPCOT")).toDate(), QDate(2026, 3, 20));
    // Item 1 gets its complement from the product, as its line had none; item 3 keeps the line's
    // own text. Product 12 has neither reference nor brand, so its complement stays null and not
    // empty.
    EXPECT_EQ(linhas(QString::fromUtf8("select \"RequisiçãoIt\", NUMREF, QTDE, COMPLEMENT from MapcotIt order by 1")),
              (QStringList{"1 10 3 R10 Marca", "3 - 2 parafuso", "4 12 2 -"}));
    // Product 12's bid is worth (5 + 0,5) x 2 = 11, its tax being 10 % of 5. The bids without a
    // price keep their amounts null.
    EXPECT_EQ(linhas(QString::fromUtf8("select i.NUMREF, s.FORNECEDOR, s.\"Qtde disponível\", s.VALORUNI, s.IPI, s.VALOR from MapcotSI s\n"
                                       "join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT order by s.NUMMAPSI")),
              (QStringList{"10 1 3 - - -", "10 2 3 - - -", "10 3 3 - - -", "12 4 2 5 0,5 11"}))
        << "the agreement list by supplier; the first priced agreement alone, with its amounts";
    EXPECT_EQ(mapas->GerarMapaDaRequisicao(1), 0) << "nothing left for a map";

    // A workstation that read the line as free before the first map was saved.
    {
        // The guard is not committed, so leaving the block undoes the second map along with the
        // refused item; the count after it must be 1 again.
        db::TransactionGuard t(ModuloDados->Empresa);
        const int segundo = novoMapa();
        // The last argument is the requisition line, already tied to the first map. The check
        // belongs to IncluirItem itself, so it also holds for a caller that skips
        // GerarMapaDaRequisicao.
        EXPECT_THROW(mapas->IncluirItem(segundo, 10, 3, 1), db::Error);
    }
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MAPCOT")).toInt(), 1);
}

TEST_F(MapaCotacao, RotinasDoBanco)
{
    const int mapa = novoMapa();
    const qint64 item = mapas->IncluirItem(mapa, {}, 1);
    // Runs the procedure and returns the item's status, whether it has an authorisation date, and
    // its reason. The date itself changes with each run, so it is reduced to "em" or "-". The
    // table holds a single item, which makes first() the right row.
    const auto autorizar = [&](const QString &sit, const QVariant &just) {
        db::Dataset p;
        p.setConnection(&ModuloDados->Empresa);
        p.setProcedureName(QStringLiteral("AutorizarMapaCotacao"));
        for (const auto &[n, v] : std::vector<std::pair<QString, QVariant>>{{"NUMMAPIT", item}, {"SITAUT", sit}, {"Justificativa", just}}) {
            p.params().add(db::Param(n, db::FieldType::Unknown));
            p.paramByName(n).setValue(v);
        }
        p.execProc();
        return linhas(QStringLiteral("select SITAUT, case when AutorizadoEm is null then '-' else 'em' end, Justificativa from MapcotIt")).first();
    };
    EXPECT_EQ(autorizar(QStringLiteral("P"), QStringLiteral("falta de estoque")), QStringLiteral("P em falta de estoque"));
    // Taking the authorisation back clears the date, while a null reason leaves the earlier text
    // in place.
    EXPECT_EQ(autorizar(QStringLiteral("N"), {}), QStringLiteral("N - falta de estoque"));
    EXPECT_THROW(autorizar(QStringLiteral("X"), {}), std::exception);

    // The function answers S for an order without an end date. Order 2 gets one in the next
    // statement and order 3 does not exist; both must give N.
    empresa(QStringLiteral("insert into OSINTERNASM (NUMOS, CODOS) values (1, 'A'), (2, 'B')"));
    empresa(QStringLiteral("update OSINTERNASM set DATAFIM = '2026-01-01' where NUMOS = 2"));
    EXPECT_EQ(linhas(QStringLiteral("select dbo.VerificaSeOSEstaAberta(1) as a, dbo.VerificaSeOSEstaAberta(2) as b, "
                                    "dbo.VerificaSeOSEstaAberta(3) as c")),
              QStringList{"S N N"});

    // Returns the corrected amount from the procedure's output parameter; the original 50, its
    // date of 10 January and the current date of 1 May stay the same for every index.
    const auto atualizar = [](const QString &indice) {
        db::Dataset p;
        p.setConnection(&ModuloDados->Empresa);
        p.setProcedureName(QStringLiteral("AtualizarValor"));
        for (const auto &[n, v] : std::vector<std::pair<QString, QVariant>>{
                 {"Indice", indice}, {"ValorOriginal", 50.0}, {"DataDoValorOriginal", QDateTime(QDate(2026, 1, 10), QTime())},
                 {"DataAtual", QDateTime(QDate(2026, 5, 1), QTime())}}) {
            p.params().add(db::Param(n, db::FieldType::Unknown));
            p.paramByName(n).setValue(v);
        }
        // The output has no value going in that could tell its type, so the type is given here.
        p.params().add(db::Param(QStringLiteral("ValorAtual"), db::FieldType::Float, db::ParamDirection::Output));
        p.execProc();
        return p.paramByName(QStringLiteral("ValorAtual")).value().toDouble();
    };
    // The index values lie in the Geral database and not in the company's. On 10 January the last
    // known value is 2, on 1 May it is 3, so 50 x 3 / 2 = 75. The 9 of June lies after the current
    // date and must not be used.
    ModuloDados->Geral.execute(QStringLiteral("insert into LCBA5 (A05_CODMOE, A05_DATMOE, A05_VALDIA) values "
                                              "('IGP', '2026-01-01', 2), ('IGP', '2026-04-15', 3), ('IGP', '2026-06-01', 9)"));
    EXPECT_DOUBLE_EQ(atualizar(QString()), 50.0) << "no index, no correction";
    EXPECT_DOUBLE_EQ(atualizar(QStringLiteral("IGP")), 75.0) << "the last values known on each date";
    EXPECT_DOUBLE_EQ(atualizar(QStringLiteral("USD")), 50.0) << "an index without values";

    // The last purchase of each product: the newest order that is not cancelled, its last line.
    empresa(QStringLiteral("insert into PEDIDO (NUMPED, DATAEMI, SITPED) values (1, '2026-01-10', 'A'), (2, '2026-02-10', 'A'), "
                           "(3, '2026-03-10', 'C')"));
    // For product 10, order 3 is the newest but cancelled ('C'), so order 2 counts, and of its two
    // lines the later one at 6. Product 20 was bought in order 1 alone.
    empresa(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor, IPI) values (1, 10, 1, 4, 0), (2, 10, 2, 5, 1), "
                           "(2, 10, 3, 6, 0), (3, 10, 9, 99, 0), (1, 20, 7, 8, 0)"));
    EXPECT_EQ(linhas(QStringLiteral("select NUMREF, valor, IPI, Qtde from UltimaCompra order by NUMREF")), (QStringList{"10 6 0 3", "20 8 0 7"}));
}

// A map is released once every item has a winner, to an operator who may authorise maps; a
// catalogue map counts groups, and only its own winners; the release is undone whatever the items.
TEST_F(MapaCotacao, LiberacaoParaAutorizacao)
{
    empresa(QStringLiteral("insert into OPERADOR (Numero, NOME, Autorizador) values (50, 'chefe', 'S'), (51, 'ajudante', 'N')"));
    const int mapa = novoMapa();
    const qint64 i1 = mapas->IncluirItem(mapa, {}, 1), i2 = mapas->IncluirItem(mapa, {}, 1);
    const qint64 a = mapas->IncluirProposta(i1, 1);
    mapas->IncluirProposta(i2, 2);
    mapas->DefinirVencedor(a, true);
    // Turns the outcome into text: the refusal's message, or an empty string when the map was
    // released.
    const auto recusa = [&](int m, const QVariant &autorizador) {
        try {
            mapas->LiberarParaAutorizacao(m, autorizador);
        } catch (const db::Error &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // Item 2 has a bid but no winner, and in a common map each item needs its own.
    EXPECT_EQ(recusa(mapa, 50), QString::fromUtf8("Este mapa não está com todos os vencedores definidos"));
    EXPECT_EQ(recusa(999, 50), QString::fromUtf8("É necessário selecionar um mapa para executar esta função"));

    // The catalogue map: item 2 shares item 1's group; a winner of that group in another map does not count.
    empresa(QString::fromUtf8("update MAPCOT set Tipo = 'Catálogo' where NUMMAP = %1").arg(mapa));
    // The update has no condition, but the second map does not exist yet, so it touches the two
    // items of this one alone.
    empresa(QStringLiteral("update MapcotIt set GRUPO = 7"));
    const int outro = novoMapa();
    const qint64 i3 = mapas->IncluirItem(outro, {}, 1);
    empresa(QStringLiteral("update MapcotIt set GRUPO = 8 where NUMMAPIT = %1").arg(i3));
    empresa(QStringLiteral("update MapcotIt set GRUPO = 8 where NUMMAPIT = %1").arg(i2));
    // Group 8 now has a winner, but in the other map; if the check looked at groups alone, it
    // would wrongly let this map through.
    mapas->DefinirVencedor(mapas->IncluirProposta(i3, 1), true);
    EXPECT_EQ(recusa(mapa, 50), QString::fromUtf8("Este mapa não está com todos os vencedores definidos")) << "group 8 wins only elsewhere";
    // Back in group 7, item 2 is covered by item 1's winner, so the map is complete though item 2
    // has none of its own. The calls that follow can then reach the check on the authoriser.
    empresa(QStringLiteral("update MapcotIt set GRUPO = 7 where NUMMAPIT = %1").arg(i2));
    // Operator 51 exists but lacks the right, and an empty authoriser is treated the same. Neither
    // refusal may leave the map released, otherwise the call with 50 would be told that it already
    // is.
    EXPECT_EQ(recusa(mapa, 51), QString::fromUtf8("O autorizador indicado não pode autorizar mapas de cotação."));
    EXPECT_EQ(recusa(mapa, QString()), QString::fromUtf8("O autorizador indicado não pode autorizar mapas de cotação."));
    EXPECT_EQ(recusa(mapa, 50), QString());
    EXPECT_EQ(linhas(QStringLiteral("select Concluido, Autorizador from MAPCOT where NUMMAP = %1").arg(mapa)), QStringList{"S 50"});
    EXPECT_EQ(recusa(mapa, 50), QString::fromUtf8("Mapa já está liberado"));
    mapas->DefinirLiberacaoTecnica(mapa, true);
    EXPECT_EQ(linhas(QStringLiteral("select Pronto from MAPCOT where NUMMAP = %1").arg(mapa)), QStringList{"S"});
    // Gives every item a status, to show that the items do not stand in the way of undoing the
    // release. The authoriser is cleared to null as well, so a later release has to name one
    // again.
    empresa(QStringLiteral("update MapcotIt set SITAUT = 'L'"));
    mapas->EstornarLiberacao(mapa);
    EXPECT_EQ(linhas(QStringLiteral("select Concluido, Autorizador from MAPCOT where NUMMAP = %1").arg(mapa)), QStringList{"N -"});
}

// A new order from one supplier's winners: what is left of each item after every order, the
// bids' extras and the winning bids' instalments per date; the save's check counts every order.
TEST_F(MapaCotacao, PedidoDosVencedores)
{
    // The order takes its cost centre from the map's place, CC1 here, and the category from the
    // product.
    empresa(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL, CONTACC) values ('001', 'Matriz', '01', 'CC1')"));
    empresa(QStringLiteral("insert into REF (Numref, CategoriaDeCusto) values (10, 'MAT'), (20, null)"));
    const int mapa = novoMapa();
    const qint64 i1 = mapas->IncluirItem(mapa, 10, 10), i2 = mapas->IncluirItem(mapa, 20, 5), i3 = mapas->IncluirItem(mapa, {}, 1);
    // Supplier 1 wins items 1 and 2; supplier 2's bid on item 2 is there to lose, so that its
    // instalment can be shown to stay out.
    const qint64 a = mapas->IncluirProposta(i1, 1), b = mapas->IncluirProposta(i2, 1), perdedora = mapas->IncluirProposta(i2, 2);
    mapas->IncluirProposta(i3, 1);
    mapas->AlterarProposta(a, {{"VALORUNI", 2}, {"FRETE", 3}, {"OPERACAO", "001"}});
    // Offers 4 of the 5 units asked, so the order may not take more than 4. The discount here and
    // the freight of the other bid end up together in the order's header.
    mapas->AlterarProposta(b, {{"VALORUNI", 4}, {QString::fromUtf8("Qtde disponível"), 4}, {"DESCONTO", 1}});
    for (qint64 s : {a, b})
        mapas->DefinirVencedor(s, true);
    // Both winners have an instalment on 1 June, 10 and 5, which must merge into one of 15; the 10
    // of July stays alone. The 99 belongs to the losing bid.
    empresa(QStringLiteral("insert into MapcotSIVC (NUMMAPSI, Data, Valor) values (%1, '2026-06-01', 10), (%2, '2026-06-01', 5), "
                           "(%2, '2026-07-01', 10), (%3, '2026-06-01', 99)").arg(a).arg(b).arg(perdedora));
    // 4 of item 1 already lie in order 7, the supplier's.
    empresa(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR) values (7, 1)"));
    // Leaves 10 - 4 = 6 of item 1 still to order.
    empresa(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, NUMMAPIT) values (7, 10, 4, %1)").arg(i1));

    // The last argument asks for authorised items alone; with false the winners are enough. The
    // same call with true, further down, finds nothing because no item has been authorised.
    const cm::PedidoDoMapa p = cm::MontarPedidoDoMapa(ModuloDados->Empresa, mapa, 1, false);
    ASSERT_EQ(p.Itens.size(), 2u) << "the item without product is not ordered";
    EXPECT_EQ(p.Itens[0].MapaItem, i1);
    EXPECT_DOUBLE_EQ(p.Itens[0].Qtde, 6);
    EXPECT_EQ(p.Itens[0].Valor.toDouble(), 2.0);
    EXPECT_EQ(p.Itens[0].Categoria, QStringLiteral("MAT"));
    EXPECT_EQ(p.Itens[0].CentroDeCusto, QStringLiteral("CC1"));
    EXPECT_DOUBLE_EQ(p.Itens[1].Qtde, 4) << "what the winner offers";
    EXPECT_EQ(p.Operacao, QStringLiteral("001"));
    EXPECT_EQ(p.Local, QStringLiteral("001"));
    EXPECT_DOUBLE_EQ(p.Frete, 3);
    EXPECT_DOUBLE_EQ(p.Desconto, 1);
    ASSERT_EQ(p.Parcelas.size(), 2u) << "the losing bid's instalments stay out";
    EXPECT_DOUBLE_EQ(p.Parcelas[0].Valor, 15);
    EXPECT_DOUBLE_EQ(p.Parcelas[1].Valor, 10);
    EXPECT_TRUE(cm::MontarPedidoDoMapa(ModuloDados->Empresa, mapa, 1, true).Itens.empty()) << "nothing authorised yet";

    // The order's save: 6 more of item 1 pass, one more is refused, also when another order holds it.
    empresa(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR) values (8, 1)"));
    // With the 4 of order 7 this makes exactly the item's 10, which must still pass.
    empresa(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, NUMMAPIT) values (8, 10, 6, %1)").arg(i1));
    EXPECT_NO_THROW(cm::VerificarQuantidadesDoMapa(ModuloDados->Empresa, 8));
    EXPECT_TRUE(cm::MontarPedidoDoMapa(ModuloDados->Empresa, mapa, 1, false).Itens.size() == 1u) << "item 1 is ordered in full";
    empresa(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR) values (9, 1)"));
    empresa(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, NUMMAPIT) values (9, 10, 0.5, %1)").arg(i1));
    // 4 + 6 + 0.5 = 10.5 is more than the item's 10, although the order being saved brings just
    // the 0.5.
    EXPECT_THROW(cm::VerificarQuantidadesDoMapa(ModuloDados->Empresa, 9), db::Error);
    // Order 8 passed before and has not changed. It is refused now because the check adds up all
    // orders of the item, whichever of them went over.
    EXPECT_THROW(cm::VerificarQuantidadesDoMapa(ModuloDados->Empresa, 8), db::Error);
    empresa(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR) values (10, 1)"));
    // No NUMMAPIT, so these 50 units count against no map item, even though the product is the
    // same.
    empresa(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE) values (10, 10, 50)"));
    EXPECT_NO_THROW(cm::VerificarQuantidadesDoMapa(ModuloDados->Empresa, 10)) << "an order without map lines";
}

TEST_F(MapaCotacao, FornecedoresIncluidosEExcluidosDosItens)
{
    const int mapa = novoMapa();
    const qint64 i1 = mapas->IncluirItem(mapa, 1, 2), i2 = mapas->IncluirItem(mapa, 2, 3);
    mapas->IncluirProposta(i1, 1);
    // Item 1 already has a bid from supplier 1, which must be kept and not doubled; the other
    // missing pairs are added with each item's own quantity.
    mapas->AdicionarFornecedores(mapa, {1, 2});
    // The list of items narrows the call; without it the whole map is meant. Supplier 3 is
    // therefore added to item 2 alone.
    mapas->AdicionarFornecedores(mapa, {3}, {i2});
    EXPECT_EQ(linhas(QString::fromUtf8("select NUMMAPIT, FORNECEDOR, \"Qtde disponível\" from MapcotSI order by NUMMAPIT, FORNECEDOR")),
              (QStringList{QStringLiteral("%1 1 2").arg(i1), QStringLiteral("%1 2 2").arg(i1), QStringLiteral("%1 1 3").arg(i2),
                           QStringLiteral("%1 2 3").arg(i2), QStringLiteral("%1 3 3").arg(i2)}));
    const QString s = valor(QStringLiteral("select NUMMAPSI from MapcotSI where NUMMAPIT = %1 and FORNECEDOR = 2").arg(i1)).toString();
    // Gives the bid about to be removed an instalment, which must go with it and not be left
    // behind.
    empresa(QStringLiteral("insert into MapcotSIVC (NUMMAPSI, Data, Valor) values (%1, '2026-06-01', 5)").arg(s));
    // Removes supplier 2 from item 1 and leaves its bid on item 2. The next call has no list and
    // takes supplier 3 out of the whole map.
    mapas->RemoverFornecedor(mapa, 2, {i1});
    mapas->RemoverFornecedor(mapa, 3);
    EXPECT_EQ(linhas(QStringLiteral("select NUMMAPIT, FORNECEDOR from MapcotSI order by NUMMAPIT, FORNECEDOR")),
              (QStringList{QStringLiteral("%1 1").arg(i1), QStringLiteral("%1 1").arg(i2), QStringLiteral("%1 2").arg(i2)}));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSIVC")).toInt(), 0);

    // an item chosen that is no longer in the map (or is another map's) is skipped
    const int outro = novoMapa();
    const qint64 alheio = mapas->IncluirItem(outro, 1, 1);
    // Of the three keys, one is valid, one does not exist and one belongs to the other map. The
    // valid item gets its bid and the other two are passed over without an error.
    mapas->AdicionarFornecedores(mapa, {4}, {i2, 999999, alheio});
    EXPECT_EQ(linhas(QStringLiteral("select NUMMAPIT from MapcotSI where FORNECEDOR = 4")), QStringList{QString::number(i2)});
    mapas->AdicionarFornecedores(outro, {4});
    // The map given and the item named do not match, so nothing is removed: supplier 4 keeps its
    // bid on item 2 and the one in the other map.
    mapas->RemoverFornecedor(mapa, 4, {alheio});
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where FORNECEDOR = 4")).toInt(), 2) << "the other map's bid stays";
}

// Adding suppliers to a whole map and taking one out are all or nothing: a failure at the last
// bid leaves the map as it was.
TEST_F(MapaCotacao, FornecedoresDoMapaTudoOuNada)
{
    const int mapa = novoMapa();
    const qint64 i1 = mapas->IncluirItem(mapa, 1, 2), i2 = mapas->IncluirItem(mapa, 2, 3);
    // Makes the database refuse one chosen row, so the failure comes in the middle of the work.
    // PostgreSQL needs a function behind the trigger, and its result matters: a null from a BEFORE
    // row trigger would silently skip the row, and on a delete new is null, so old is returned.
    const auto gatilho = [&](const QString &quando, const QString &condicaoPg, const QString &condicaoSqlite) {
        ModuloDados->Empresa.executeNative(
            NoPostgres() ? QStringLiteral("CREATE FUNCTION falha_fornecedores() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                          "IF %1 THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN coalesce(new, old); END $$; "
                                          "CREATE TRIGGER falha_fornecedores BEFORE %2 ON \"MapcotSI\" FOR EACH ROW EXECUTE FUNCTION falha_fornecedores()")
                               .arg(condicaoPg, quando)
                         : QStringLiteral("CREATE TRIGGER falha_fornecedores BEFORE %1 ON MapcotSI WHEN %2 "
                                          "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
                               .arg(quando, condicaoSqlite));
    };
    // In PostgreSQL the trigger goes first, because the function cannot be dropped while a trigger
    // depends on it.
    const auto semGatilho = [] {
        ModuloDados->Empresa.executeNative(NoPostgres() ? QStringLiteral("DROP TRIGGER falha_fornecedores ON \"MapcotSI\"; DROP FUNCTION falha_fornecedores()")
                                                        : QStringLiteral("DROP TRIGGER falha_fornecedores"));
    };
    // Fails on one bid of the six, supplier 3 on the second item, so bids written before it have
    // to be taken back.
    gatilho(QStringLiteral("INSERT"), QStringLiteral("new.\"FORNECEDOR\" = 3 and new.\"NUMMAPIT\" = %1").arg(i2),
            QStringLiteral("new.FORNECEDOR = 3 and new.NUMMAPIT = %1").arg(i2));
    EXPECT_ANY_THROW(mapas->AdicionarFornecedores(mapa, {1, 2, 3}));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI")).toInt(), 0) << "nothing of the failed run stays";
    semGatilho();
    // The same call without the trigger: 2 items x 3 suppliers = 6 bids, which shows that the
    // failed run left nothing that blocks a repeat.
    mapas->AdicionarFornecedores(mapa, {1, 2, 3});
    ASSERT_EQ(valor(QStringLiteral("select count(*) from MapcotSI")).toInt(), 6);

    // Picks the bid on the item with the higher key, so that supplier 2's other bid can already be
    // deleted when this one is refused.
    const qint64 ultimo = valor(QStringLiteral("select NUMMAPSI from MapcotSI where FORNECEDOR = 2 and NUMMAPIT = %1").arg(std::max(i1, i2))).toLongLong();
    gatilho(QStringLiteral("DELETE"), QStringLiteral("old.\"NUMMAPSI\" = %1").arg(ultimo), QStringLiteral("old.NUMMAPSI = %1").arg(ultimo));
    EXPECT_ANY_THROW(mapas->RemoverFornecedor(mapa, 2));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where FORNECEDOR = 2")).toInt(), 2);
    semGatilho();
    mapas->RemoverFornecedor(mapa, 2);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where FORNECEDOR = 2")).toInt(), 0);
}

// A map made by hand gets a requisition with its place and need date, every item a line; a map
// partly from a requisition links the rest to that one; an existing order's code links it.
TEST_F(MapaCotacao, VinculoComOSESetor)
{
    cm::DadosDoMapa d;
    d.Local = QStringLiteral("001");
    // This date has to arrive in the requisition as its date of need.
    d.Previsao = QDate(2026, 6, 30);
    const int mapa = mapas->CriarMapa(d);
    mapas->IncluirItem(mapa, 10, 2);
    mapas->IncluirItem(mapa, {}, 1);
    // Gives the refusal's message, or an empty string if the link was made.
    const auto recusa = [&](int m, const cm::TMapaCotacao::VinculoDoMapa &v) {
        try {
            mapas->VincularMapaOS(m, v);
        } catch (const db::Error &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // An empty link names neither order nor sector and is refused before anything is written; a
    // map that does not exist is reported by its number.
    EXPECT_EQ(recusa(mapa, {}), QStringLiteral("Você deve informar a OS e ou o setor"));
    EXPECT_EQ(recusa(999, {QStringLiteral("Oficina")}), QStringLiteral("Mapa 999 não encontrado"));
    // Returns the number of the requisition, which the later calls must give again.
    const int r = mapas->VincularMapaOS(mapa, {QStringLiteral("Oficina"), {}, QStringLiteral("OS-1")});
    // Compares the first 18 characters, place, sector, day and month, so the check does not depend
    // on how the year is written. value(0) gives an empty string if no row came back, which fails
    // the comparison without a crash.
    EXPECT_EQ(linhas(QString::fromUtf8("select Local, Setor, Necessidade from \"Requisição\" where \"Número\" = %1").arg(r)).value(0).left(18),
              QStringLiteral("001 Oficina 30/06/"));
    EXPECT_EQ(linhas(QStringLiteral("select CODOS from OSINTERNASM")), QStringList{"OS-1"}) << "a new code makes the order";
    EXPECT_EQ(valor(QString::fromUtf8("select count(*) from MapcotIt where \"RequisiçãoIt\" is null")).toInt(), 0);
    EXPECT_EQ(valor(QString::fromUtf8("select count(*) from \"RequisiçãoIt\" where \"Número\" = %1").arg(r)).toInt(), 2);

    // A new item links to the same requisition; the existing code links its order.
    mapas->IncluirItem(mapa, 20, 1);
    // Two items already point to requisition r, so the new one joins it as a third line and no
    // second requisition is made. The code exists by now, so no second order appears either.
    EXPECT_EQ(mapas->VincularMapaOS(mapa, {{}, {}, QStringLiteral("OS-1")}), r);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from OSINTERNASM")).toInt(), 1);
    EXPECT_EQ(valor(QString::fromUtf8("select count(*) from \"RequisiçãoIt\" where \"Número\" = %1").arg(r)).toInt(), 3);
    // The requisition stores the order's number, NUMOS, and not the code that was typed.
    EXPECT_EQ(valor(QString::fromUtf8("select OS from \"Requisição\" where \"Número\" = %1").arg(r)).toInt(),
              valor(QStringLiteral("select NUMOS from OSINTERNASM")).toInt());

    // the order's own fields are written to it, and the link reads back whole
    cm::TMapaCotacao::DadosDaOS o;
    o.DataSolicitacao = QDate(2026, 6, 2);
    o.Equipamento = QStringLiteral("TR-01");
    o.Historico = QStringLiteral("revisão");
    o.Tipo = QStringLiteral("P");
    o.Subtipo = QStringLiteral("Regular");
    // Passes the order's fields along with its code. The sector is left empty, and the Oficina
    // read back below shows that an empty one does not erase what is stored.
    mapas->VincularMapaOS(mapa, {{}, {}, QStringLiteral("OS-1"), o});
    const cm::TMapaCotacao::VinculoAtual v = mapas->LerVinculoDoMapa(mapa);
    EXPECT_EQ(v.Requisicao, r);
    EXPECT_EQ(v.Setor, QStringLiteral("Oficina"));
    EXPECT_EQ(v.CodigoOS, QStringLiteral("OS-1"));
    EXPECT_EQ(v.Ordem.DataSolicitacao, QDate(2026, 6, 2));
    EXPECT_EQ(v.Ordem.Equipamento, QStringLiteral("TR-01"));
    EXPECT_EQ(v.Ordem.Tipo, QStringLiteral("P"));
    EXPECT_EQ(v.Ordem.Subtipo, QStringLiteral("Regular"));
    // An unknown order gives an empty result, since asking for a new code is normal; a map that
    // does not exist is an error.
    EXPECT_FALSE(mapas->LerOrdemDeServico({}, QStringLiteral("OS-9")));
    EXPECT_THROW(mapas->LerVinculoDoMapa(999), db::Error);
}

}

namespace {

// A header saved from what another workstation already changed is refused, and what that one
// wrote stays.
TEST_F(MapaCotacao, CabecalhoAlteradoPorOutroNaoESobrescrito)
{
    const int mapa = novoMapa();
    // The header as this workstation read it. It is kept unchanged, because it serves later as the
    // "before" state that the save is compared with.
    const cm::DadosDoMapa lidoAqui = *mapas->LerMapa(mapa);
    cm::DadosDoMapa ali = *mapas->LerMapa(mapa);
    ali.Observacao = QStringLiteral("da outra estação");
    // The other workstation saves from a fresh read, so its "before" state matches the row and the
    // save goes through.
    mapas->AlterarCabecalho(mapa, *mapas->LerMapa(mapa), ali);
    cm::DadosDoMapa aqui = lidoAqui;
    aqui.Observacao = QStringLiteral("desta estação");
    // The row now holds the other remark while lidoAqui still has the old one, so the save is
    // refused. Both sides use the same object here: the conflict is found by comparing values, not
    // by who is connected.
    EXPECT_THROW(mapas->AlterarCabecalho(mapa, lidoAqui, aqui), std::exception);
    EXPECT_EQ(valor(QStringLiteral("select OBSERVACAO from MAPCOT where NUMMAP = %1").arg(mapa)).toString(), QStringLiteral("da outra estação"));
    // The same edit passes once its "before" state is read again, so what was refused was the
    // outdated base and not the new text.
    mapas->AlterarCabecalho(mapa, *mapas->LerMapa(mapa), aqui);
    EXPECT_EQ(valor(QStringLiteral("select OBSERVACAO from MAPCOT where NUMMAP = %1").arg(mapa)).toString(), QStringLiteral("desta estação"));
}

}
