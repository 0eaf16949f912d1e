// The procedures the save of a financial document calls, on a company database made by the
// program: the items total against the items, the payment released by purchase orders, and the
// average cost per local worked out again from a date.
#include "database/BancoDeTeste.h"
#include "database/Procedimentos.h"
#include "database/procedures/DocumentosFinanceiros.h"

#include "platform/db/Dataset.h"
#include "platform/db/Session.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Seeds a company database with plain SQL, calls the document procedures by name and checks what
// they return or leave in the tables; the rounding test alone calls its function directly. The
// helpers work over the one connection of banco_: inserir makes a row and hands back its identity,
// chamar runs a procedure and returns its output parameters, valor reads a single value back.
// Googletest builds a new fixture for each test, so rows and identities are not shared between
// tests. The cost tests depend on order: documents go in first, CalcularCustoMedio then fills
// CustoMedioLocal, and only after that does custo have averages to read.
class ProcedimentosDosDocumentos : public ::testing::Test {
protected:
    void SetUp() override { database::RegistrarProcedimentos(); }
    db::Connection &e() { return banco_.empresa(); }
    void sql(const QString &s) { e().execute(s); }
    // Gives the first column of the first row, or an invalid QVariant when no row comes back.
    // Converted with toInt, that invalid value becomes 0, so an absent row and a stored 0 look
    // alike to the caller.
    QVariant valor(const QString &s)
    {
        db::Dataset d;
        d.setConnection(&e());
        d.setSql(s);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The identity is read on the same connection straight after the insert; another insert in
    // between could change what @@identity gives. Use it for one row at a time, since a statement
    // inserting several rows yields one identity only.
    int inserir(const QString &s)
    {
        sql(s);
        return valor(QStringLiteral("select @@identity")).toInt();
    }
    // Outputs come back keyed by parameter name, and rowsets the procedure returns are dropped. A
    // misspelt output name does not fail here: QVariantMap::value gives an invalid QVariant for
    // it.
    QVariantMap chamar(const char *procedimento, const QVariantMap &entradas)
    {
        QVariantMap in = entradas, out;
        std::vector<db::Rowset> rowsets;
        e().session().call(e(), QString::fromLatin1(procedimento), in, out, rowsets);
        return out;
    }
    // Null, absent and zero averages all come out as 0.0, so a case expecting 0 says that there is
    // no cost, not which of the three was returned.
    double custo(const char *local, int numref, const QDateTime &quando)
    {
        return chamar("BuscarCustoMedioNoLocal", {{QStringLiteral("Local"), QString::fromLatin1(local)},
                                                  {QStringLiteral("Numref"), numref}, {QStringLiteral("Data"), quando}})
            .value(QStringLiteral("CustoMedio"))
            .toDouble();
    }
    testdb::BancoDeTeste banco_;
};

TEST_F(ProcedimentosDosDocumentos, ArredondamentoDosDocumentos)
{
    struct Caso {
        double valor, esperado;
    };
    // Halves go away from zero, on both signs. 2.675 has no exact binary form and is stored
    // slightly below the half, yet must give 2.68, so scaling and truncating the raw double is not
    // enough. 1.23499 must be rounded once: passing through four decimals would make it 1.2350 and
    // then 1.24.
    const Caso casos[] = {{0.005, 0.01}, {0.00499, 0.0}, {1.23499, 1.23}, {2.675, 2.68}, {-0.005, -0.01}, {1000.0049, 1000.0}};
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(database::ArredondarDocumento(c.valor), c.esperado) << c.valor;
}

// Each item counts as its rounded value plus its rounded IPI; the component rows of a composite
// product are not items; a master without items sums to 0.
TEST_F(ProcedimentosDosDocumentos, TotalDosItensContraOsItens)
{
    for (const char *tabela : {"DOCPAG", "DOCREC"}) {
        SCOPED_TRACE(tabela);
        const QString t = QString::fromLatin1(tabela);
        const int numint = inserir(QStringLiteral("insert into %1 (Tipo, DATAEMI, TOTITENS) values ('X', '2026-05-10', 1000)").arg(t));
        // The figures tell apart the places where rounding could happen. IPI is per unit and is
        // rounded after multiplying: 2 x 0.333 = 0.666 gives 0.67, where rounding the unit first
        // would give 0.66. Summing unrounded gives 998.675 + 0.25 + 0.666 + 0.005 = 999.596, or
        // 999.60, not the expected 999.61.
        sql(QStringLiteral("insert into %1IT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (%2, 1, 1, 998.675, 0), (%2, 2, 2, 0.125, 0.333), "
                           "(%2, 3, 1, 0.005, 0)").arg(t).arg(numint));
        // Counting this row would add 5 x 100 and bring the sum to 1499.61, far outside the
        // tolerance below.
        sql(QStringLiteral("insert into %1IT (NUMINT, NUMREF, QTDE, VALOR, Componente) values (%2, 4, 5, 100, 'S')").arg(t).arg(numint));
        // The fourth letter, P or R, picks the procedure that belongs to the table. The stored
        // total of 1000 differs from the items on purpose, so the two outputs cannot be mistaken
        // for each other.
        const QVariantMap r = chamar(tabela[3] == 'P' ? "VerificaTotitensDocpag" : "VerificaTotitensDocrec",
                                     {{QStringLiteral("NUMINT"), numint}, {QStringLiteral("Arredondar"), 0}});
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("TOTITENS")).toDouble(), 1000.0);
        // 998.68 + (0.25 + 0.67) + 0.01
        EXPECT_NEAR(r.value(QStringLiteral("VALORITENS")).toDouble(), 999.61, 1e-9);
        // TOTITENS is left out of this insert, so the stored total must come back as null while
        // the sum of the items is a real 0.
        const int vazio = inserir(QStringLiteral("insert into %1 (Tipo, DATAEMI) values ('X', '2026-05-10')").arg(t));
        const QVariantMap s = chamar(tabela[3] == 'P' ? "VerificaTotitensDocpag" : "VerificaTotitensDocrec",
                                     {{QStringLiteral("NUMINT"), vazio}, {QStringLiteral("Arredondar"), 0}});
        EXPECT_TRUE(s.value(QStringLiteral("TOTITENS")).isNull());
        EXPECT_DOUBLE_EQ(s.value(QStringLiteral("VALORITENS")).toDouble(), 0.0);
    }
}

TEST_F(ProcedimentosDosDocumentos, PagamentoAutorizadoPeloPedido)
{
    const int pedido = 1, cancelado = 2;
    sql(QStringLiteral("insert into PEDIDO (NUMPED, DATAEMI, SITPED) values (1, '2026-05-01', 'A'), (2, '2026-05-01', 'C')"));
    const int item = inserir(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (%1, 1, 10, 5)").arg(pedido));
    // Same product, quantity and price as the open order's item, so the order's situation is the
    // only thing that can turn the answer to N.
    const int doCancelado = inserir(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (%1, 1, 10, 5)").arg(cancelado));
    struct Caso {
        const char *nome;
        double qtde, valor;
        int itemDoPedido; // 0: none
        const char *esperado;
    };
    // Both limits are inclusive: 10 at 5 equals the order and passes, while 11 units or a price of
    // 5.01 fails on its own. The documents of earlier cases stay in the table, and the second
    // still gets S after the first took the full 10, so each document is measured against the
    // whole order item, not against what is left of it.
    const Caso casos[] = {{"covered", 10, 5, item, "S"},       {"less", 4, 4.99, item, "S"},
                          {"more quantity", 11, 5, item, "N"}, {"dearer", 10, 5.01, item, "N"},
                          {"no order", 1, 1, 0, "N"},          {"cancelled order", 1, 1, doCancelado, "N"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int numint = inserir(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI) values ('Entrada', '2026-05-10')"));
        // An itemDoPedido of 0 is written as SQL NULL, so the no order case has no link at all
        // instead of a link to an item numbered 0.
        sql(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, Id_ItemPedidoIt) values (%1, 1, %2, %3, %4)")
                .arg(numint).arg(c.qtde).arg(c.valor).arg(c.itemDoPedido ? QString::number(c.itemDoPedido) : QStringLiteral("NULL")));
        // The answer is written to the document's own row, so the returned outputs are ignored and
        // the column is read back.
        chamar("AutorizarPgtoConformePedido", {{QStringLiteral("NUMINT"), numint}});
        EXPECT_EQ(valor(QStringLiteral("select PgtoAutorizadoPorPedido from DOCPAG where NUMINT=%1").arg(numint)).toString(),
                  QString::fromLatin1(c.esperado));
    }
}

// Entries raise the balance at their cost with IPI, outputs lower it at the average; a cancelled
// document, an item that moves no stock and another branch's local count for nothing; working it
// out again from a day keeps what came before and takes up changes after it.
TEST_F(ProcedimentosDosDocumentos, CustoMedioPorLocalEData)
{
    sql(QStringLiteral("insert into FILIAL (FILIAL) values ('01'), ('02')"));
    sql(QStringLiteral("insert into LOCAL (LOCAL, FILIAL) values ('1', '01'), ('2', '01'), ('3', '02')"));
    // Makes a one-item entry of product 7 with the same issue and entry date, and returns its
    // NUMINT so that a test can change the item later. The defaults describe an entry that counts;
    // sit and tipmovit each switch that off separately.
    const auto entrada = [&](const char *local, const char *data, double qtde, double valor, double ipi, const char *sit = "P",
                             const char *tipmovit = "E") {
        const int n = inserir(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI, DATENT, LOCAL, TIPMOV, SITPGTO) values "
                                             "('Entrada', '%1', '%1', '%2', 'E', '%3')").arg(QString::fromLatin1(data), QString::fromLatin1(local), QString::fromLatin1(sit)));
        sql(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, TIPMOVIT) values (%1, 7, %2, %3, %4, '%5')")
                .arg(n).arg(qtde).arg(valor).arg(ipi).arg(QString::fromLatin1(tipmovit)));
        return n;
    };
    entrada("1", "2026-05-01", 10, 5, 0);
    // The cost is 7 + 1 of IPI, so the average becomes (10 x 5 + 10 x 8) / 20 = 6.5. Taking in any
    // of the three entries of 100 at 1 that follow would pull it far down.
    const int segunda = entrada("1", "2026-05-02", 10, 7, 1);
    entrada("1", "2026-05-02", 100, 1, 0, "C");
    entrada("1", "2026-05-02", 100, 1, 0, "P", "N");
    entrada("3", "2026-05-02", 100, 1, 0);
    const int saida = inserir(QStringLiteral("insert into DOCREC (Tipo, DATAEMI, DATSAI, LOCAL, TIPMOV) values ('Venda', '2026-05-03', '2026-05-03', '1', 'S')"));
    // The sale price of 99 must have no effect: 5 units leave at 6.5, and 15 remain at 6.5.
    sql(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, 7, 5, 99)").arg(saida));
    entrada("1", "2026-05-04", 5, 10, 0);

    const auto dia = [](int d, int h = 12) { return QDateTime(QDate(2026, 5, d), QTime(h, 0)); };
    // The start is five seconds before midnight, on 30 April, so the first day's entry falls
    // inside the recalculation.
    chamar("CalcularCustoMedio", {{QStringLiteral("Filial"), QStringLiteral("01")}, {QStringLiteral("Numref"), 7},
                                  {QStringLiteral("DataInicial"), dia(1, 0).addSecs(-5)}});
    struct Caso {
        const char *local;
        QDateTime quando;
        double custo;
    };
    // The last entry gives (15 x 6.5 + 5 x 10) / 20 = 7.375. Local 2 has no movement, and local 3
    // has an entry but belongs to branch 02, which this call does not work out, so both read 0.
    const Caso antes[] = {{"1", dia(1, 0).addSecs(-1), 0}, {"1", dia(1), 5}, {"1", dia(2), 6.5}, {"1", dia(3), 6.5},
                          {"1", dia(4), (15 * 6.5 + 50) / 20}, {"2", dia(4), 0}, {"3", dia(4), 0}};
    for (const Caso &c : antes)
        EXPECT_NEAR(custo(c.local, 7, c.quando), c.custo, 1e-6) << c.local << " " << c.quando.toString().toStdString();
    // one row a day that moved: the output's day keeps the average at the lower balance
    EXPECT_EQ(valor(QStringLiteral("select count(*) from CustoMedioLocal where LOCAL='1' and NUMREF=7")).toInt(), 4);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from CustoMedioLocal where LOCAL='1' and Saldo=15 and CustoMedio=6.5")).toInt(), 1);

    // the second entry dearer, worked out again from its day: the first day stays
    sql(QStringLiteral("update DOCPAGIT set VALOR = 11 where NUMINT = %1").arg(segunda));
    // The documents give 5 for the first day, never 4.5. Finding 4.5 afterwards proves that the
    // stored row was kept and used as the opening average, not rebuilt from the documents.
    sql(QStringLiteral("update CustoMedioLocal set CustoMedio = 4.5 where CustoMedio = 5"));
    // The start is 9:00 but the entries of 2 May carry no time, and the second one must still be
    // taken up: the day is recalculated whole. At 11 + 1 of IPI it gives (45 + 120) / 20 = 8.25.
    chamar("CalcularCustoMedio", {{QStringLiteral("Filial"), QStringLiteral("01")}, {QStringLiteral("Numref"), 7},
                                  {QStringLiteral("DataInicial"), dia(2, 9)}});
    EXPECT_NEAR(custo("1", 7, dia(1)), 4.5, 1e-9) << "before the day nothing is worked out again";
    EXPECT_NEAR(custo("1", 7, dia(2)), (10 * 4.5 + 10 * 12) / 20.0, 1e-9);
}

// The average cost of a whole entry in one call gives every product, at every local of the
// branch, the rows the call per product gives, and its items that move no stock the local's
// average at the movement date; other products' rows and other branches stay as they were.
TEST_F(ProcedimentosDosDocumentos, CustoMedioDaEntradaComoPorProduto)
{
    sql(QStringLiteral("insert into FILIAL (FILIAL) values ('01'), ('02')"));
    sql(QStringLiteral("insert into LOCAL (LOCAL, FILIAL) values ('1', '01'), ('2', '01'), ('3', '02')"));
    constexpr int Produtos = 60; // more rows than one insert carries
    const auto documento = [&](const char *local, const char *data) {
        return inserir(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI, DATENT, LOCAL, TIPMOV, SITPGTO) values "
                                      "('Entrada', '%1', '%1', '%2', 'E', 'P')").arg(QString::fromLatin1(data), QString::fromLatin1(local)));
    };
    const int primeira = documento("1", "2026-05-01"), noOutro = documento("2", "2026-05-02"), daOutraFilial = documento("3", "2026-05-02");
    const int entrada = documento("1", "2026-05-02");
    const int venda = inserir(QStringLiteral("insert into DOCREC (Tipo, DATAEMI, DATSAI, LOCAL, TIPMOV) values ('Venda', '2026-05-03', '2026-05-03', '1', 'S')"));
    // The divisors mix the situations: even products also enter local 2, multiples of 3 move no
    // stock in the entry under test, multiples of 5 are sold the next day, and product 30 meets
    // all three. Product 1 is the plain case: 10 at 1 and 5 at 2.5 average 1.5.
    for (int p = 1; p <= Produtos; ++p) {
        sql(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (%1, %2, 10, %3, 0)").arg(primeira).arg(p).arg(p));
        if (p % 2 == 0)
            sql(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (%1, %2, 4, %3, 1)").arg(noOutro).arg(p).arg(p * 2));
        sql(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (%1, %2, 3, 1, 0)").arg(daOutraFilial).arg(p));
        sql(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, TIPMOVIT) values (%1, %2, 5, %3, 0.5, '%4')")
                .arg(entrada).arg(p).arg(p + 1).arg(p % 3 == 0 ? QStringLiteral("N") : QStringLiteral("E")));
        if (p % 5 == 0)
            sql(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, %2, 6, 99)").arg(venda).arg(p));
    }
    const auto dia = [](int d, int h = 12) { return QDateTime(QDate(2026, 5, d), QTime(h, 0)); };
    // what stood before: the first day worked out, a stale later row and a product not entered
    const auto antes = [&] {
        // Both runs must begin from identical rows, so the table is emptied and rebuilt each time
        // instead of continuing from what the previous run left.
        sql(QStringLiteral("delete from CustoMedioLocal"));
        for (int p = 1; p <= Produtos; ++p)
            chamar("CalcularCustoMedio", {{QStringLiteral("Filial"), QStringLiteral("01")}, {QStringLiteral("Numref"), p},
                                          {QStringLiteral("DataInicial"), dia(1, 0)}});
        sql(QStringLiteral("delete from CustoMedioLocal where DATA >= '2026-05-02'"));
        sql(QStringLiteral("insert into CustoMedioLocal (LOCAL, NUMREF, DATA, Saldo, CustoMedio) values "
                           "('1', 1, '2026-05-09', 1, 1234), ('1', 999, '2026-05-09', 1, 77), ('3', 2, '2026-05-09', 1, 88)"));
        // Clearing the column keeps a cost from an earlier run from passing as the result; items
        // that do move stock are expected to be still null at the end.
        sql(QStringLiteral("update DOCPAGIT set [Custo Médio] = null where NUMINT = %1").arg(entrada));
    };
    // Fixed order and fixed decimals make the two runs comparable as text, and differences beyond
    // the sixth decimal of the cost do not count.
    const auto linhas = [&] {
        db::Dataset d;
        d.setConnection(&e());
        d.setSql(QStringLiteral("select LOCAL, NUMREF, DATA, Saldo, CustoMedio from CustoMedioLocal order by LOCAL, NUMREF, DATA"));
        d.open();
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << QStringLiteral("%1|%2|%3|%4|%5").arg(d.field(0).asString(), d.field(1).asString(),
                                                         d.field(2).asDateTime().toString(Qt::ISODate))
                       .arg(d.field(3).asFloat(), 0, 'f', 4).arg(d.field(4).asFloat(), 0, 'f', 6);
        return out;
    };
    const auto custosDosItens = [&] {
        db::Dataset d;
        d.setConnection(&e());
        d.setSql(QString::fromUtf8("select NUMREF, [Custo Médio] from DOCPAGIT where NUMINT = %1 order by NUMREF").arg(entrada));
        d.open();
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << d.field(0).asString() + u'|' + (d.field(1).isNull() ? QStringLiteral("nulo") : QString::number(d.field(1).asFloat(), 'f', 6));
        return out;
    };

    antes();
    const QDateTime movimento = dia(2, 10);
    QStringList esperados;
    for (int p = 1; p <= Produtos; ++p) {
        chamar("CalcularCustoMedio", {{QStringLiteral("Filial"), QStringLiteral("01")}, {QStringLiteral("Numref"), p},
                                      {QStringLiteral("DataInicial"), movimento.addSecs(-5)}});
        // The expected cost is read after this product's recalculation, because custo answers from
        // the stored rows. The list follows the product number, matching the order of
        // custosDosItens.
        esperados << QString::number(p) + u'|'
                         + (p % 3 == 0 ? QString::number(custo("1", p, movimento), 'f', 6) : QStringLiteral("nulo"));
    }
    // This copy has to be taken before antes runs again and deletes the table.
    const QStringList porProduto = linhas();
    // Keeps the comparison from passing on two nearly empty lists: the first day alone accounts
    // for 60 rows.
    ASSERT_GT(porProduto.size(), 2 * Produtos);

    antes();
    // Local and Data serve the items that move no stock, while the rows are recalculated for the
    // whole branch, local 2 included.
    chamar("CalcularCustoMedioDaEntrada", {{QStringLiteral("Filial"), QStringLiteral("01")}, {QStringLiteral("Numint"), entrada},
                                           {QStringLiteral("DataInicial"), movimento.addSecs(-5)}, {QStringLiteral("Local"), QStringLiteral("1")},
                                           {QStringLiteral("Data"), movimento}});
    EXPECT_EQ(linhas(), porProduto);
    EXPECT_EQ(custosDosItens(), esperados);
    // product 3: 10 at 3, then 5 that move no stock; its items take the first day's average
    EXPECT_EQ(esperados.value(2), QStringLiteral("3|3.000000"));
    EXPECT_TRUE(porProduto.contains(QStringLiteral("1|999|2026-05-09T00:00:00|1.0000|77.000000")));
    // Product 2 is in the entry, so this row survives only because local 3 belongs to the other
    // branch. The lists were compared equal above, so the check holds for both runs.
    EXPECT_TRUE(porProduto.contains(QStringLiteral("3|2|2026-05-09T00:00:00|1.0000|88.000000")));
}

}
