// What the database answers purchasing, on a new company of either engine: an order's stored
// total against its items, a product's purchase price, what is open of a service order, the
// deliveries of each order line, and a requisition item's served, pending and servable
// quantities.
#include "database/procedures/Compras.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

namespace {

// Runs the purchasing routines and views against rows inserted by each test, with no window
// involved, and compares their answers with numbers worked out by hand. SetUp registers the
// routines before a test calls them. Stored routines go through procedimento, which hands the
// outputs back as a map, with preco as its shorthand for the purchase price; single values from a
// table, a view or a function come through valor.
class RotinasDasCompras : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        database::RegistrarProcedimentosDasCompras();
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Null both when no row comes back and when the field itself is null.
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // Adds the inputs first and then the outputs, runs the routine and reads each output back by
    // name. A QVariantMap walks its keys in sorted order, so the inputs may be added in another
    // order than the caller lists them. Outputs are declared Float, so this suits routines that
    // answer in numbers.
    static QVariantMap procedimento(const QString &nome, const QVariantMap &entradas, const QStringList &saidas)
    {
        db::Dataset p;
        p.setConnection(&ModuloDados->Empresa);
        p.setProcedureName(nome);
        for (auto it = entradas.cbegin(); it != entradas.cend(); ++it) {
            p.params().add(db::Param(it.key(), db::FieldType::Unknown));
            p.paramByName(it.key()).setValue(it.value());
        }
        for (const QString &s : saidas)
            p.params().add(db::Param(s, db::FieldType::Float, db::ParamDirection::Output));
        p.execProc();
        QVariantMap r;
        for (const QString &s : saidas)
            r.insert(s, p.paramByName(s).value());
        return r;
    }
    // The date is fixed at 01/05/2026, later than the orders the price test inserts. Without a
    // colour a null text is passed, and the newest line of whichever colour answers.
    static QVariantMap preco(int produto, const QString &operacao, const QString &cor = {})
    {
        return procedimento(QStringLiteral("BuscarPrecoCompra"),
                            {{QStringLiteral("Numref"), produto}, {QStringLiteral("Data"), QDate(2026, 5, 1)},
                             {QStringLiteral("Operacao"), operacao}, {QStringLiteral("Cor"), cor}},
                            {QStringLiteral("Preco")});
    }
};

// One unit costs 10.333 + 1.111 = 11.444 and two make 22.888, rounded to 22.89 on the line.
// Rounding the unit first would give 11.44 x 2 = 22.88 and miss the stored total.
TEST_F(RotinasDasCompras, TotalDosItensArredondadoPorLinha)
{
    empresa(QStringLiteral("insert into PEDIDO (NUMPED, TOTITENS, PAGAR) values (1, 22.89, 22.89)"));
    empresa(QStringLiteral("insert into Pedidoit (NUMPED, QTDE, Valor, IPI) values (1, 2, 10.333, 1.111)"));
    const QVariantMap r = procedimento(QStringLiteral("VerificaTotitensPedido"), {{QStringLiteral("NUMPED"), 1}, {QStringLiteral("Arredondar"), 0}},
                                       {QStringLiteral("Totitens"), QStringLiteral("ValorItens")});
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Totitens")).toDouble(), 22.89);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("ValorItens")).toDouble(), 22.89);
}

// The active agreement for the operation first, one without operation next, then the newest
// order line of the colour, else 0.
TEST_F(RotinasDasCompras, PrecoDeCompraPeloAcordoPeloUltimoPedidoOuZero)
{
    empresa(QStringLiteral("insert into REFFOR (NUMREF, FORNECEDOR, VALOR, OPERACAO, SITUACAO) values "
                           "(10, 1, 7.5, '001', 'A'), (10, 2, 8, null, 'A'), (10, 3, 1, '001', 'I')"));
    // Order 3 is the newest, yet its status C leaves it out, so order 2 of February is the newest
    // that counts.
    empresa(QStringLiteral("insert into PEDIDO (NUMPED, DATAEMI, SITPED) values (1, '2026-01-10', 'A'), (2, '2026-02-10', 'A'), "
                           "(3, '2026-03-10', 'C')"));
    empresa(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor, COR) values (1, 20, 1, 4, 'AZ'), (2, 20, 1, 5, 'VD'), "
                           "(3, 20, 1, 99, 'VD')"));
    EXPECT_DOUBLE_EQ(preco(10, QStringLiteral("001")).value(QStringLiteral("Preco")).toDouble(), 7.5);
    // No agreement names operation 002, so the one with a null operation answers.
    EXPECT_DOUBLE_EQ(preco(10, QStringLiteral("002")).value(QStringLiteral("Preco")).toDouble(), 8.0);
    EXPECT_DOUBLE_EQ(preco(20, QStringLiteral("001")).value(QStringLiteral("Preco")).toDouble(), 5.0) << "the newest, the cancelled left out";
    // With colour AZ only order 1 is left, though order 2 is newer.
    EXPECT_DOUBLE_EQ(preco(20, QStringLiteral("001"), QStringLiteral("AZ")).value(QStringLiteral("Preco")).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(preco(30, QStringLiteral("001")).value(QStringLiteral("Preco")).toDouble(), 0.0);
}

// Entry items that are not cancelled deliver the order: per line in the view, and as what is
// left to pay of a service order.
TEST_F(RotinasDasCompras, EntregasDoPedidoNaVistaENoSaldoDaOS)
{
    empresa(QStringLiteral("insert into PEDIDO (NUMPED, Tipo, PAGAR, ENTREGA) values (5, 'OS', 300, '2026-04-01')"));
    empresa(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor, IPI) values (5, 10, 2, 150, 0)"));
    // The database gives the item its number, so it is read back; the table holds just this one
    // row.
    const int item = valor(QStringLiteral("select ID_ITEM from Pedidoit")).toInt();
    empresa(QStringLiteral("insert into DOCPAG (NUMINT, SITPGTO) values (1, 'P'), (2, 'C')"));
    // arg fills both places marked %1. Document 1 counts and document 2, in status C, does not: 1
    // of 2 delivered, 1 left, and 300 - 150 = 150 still to pay.
    empresa(QStringLiteral("insert into DOCPAGIT (NUMINT, PEDIDO, Id_ItemPedidoIt, QTDE, VALOR) values (1, 5, %1, 1, 150), (2, 5, %1, 1, 150)")
                .arg(item));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select [Qtde entregue] from PEDIDOATD where NUMPED = 5")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select [Qtde a entregar] from PEDIDOATD where NUMPED = 5")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select [Valor total] from PEDIDOATD where NUMPED = 5")).toDouble(), 300.0);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select dbo.CalculaSaldoDePedidosOS(5)")).toDouble(), 150.0);
    EXPECT_TRUE(valor(QStringLiteral("select dbo.CalculaSaldoDePedidosOS(6)")).isNull());
}

TEST_F(RotinasDasCompras, QuantidadesDaRequisicaoPeloAtendidoEPeloEstoque)
{
    empresa(QString::fromUtf8("insert into \"Requisição\" (Data, Local) values ('2026-03-01', '001')"));
    const int numero = valor(QString::fromUtf8("select max(\"Número\") from \"Requisição\"")).toInt();
    EXPECT_EQ(valor(QString::fromUtf8("select Status from \"Requisição\"")).toString(), QStringLiteral("A"));
    // 10: 5 asked, 3 + 2 served; 11: 4 pending with 7 in stock; 12: 4 pending with 2; 13: no stock row
    empresa(QString::fromUtf8("insert into \"RequisiçãoIt\" (\"Número\", Produto, Qtde) values (%1, 10, 5), (%1, 11, 4), (%1, 12, 4), "
                              "(%1, 13, 4)")
                .arg(numero));
    // The lowest item number belongs to product 10, the first row inserted.
    const int primeiro = valor(QString::fromUtf8("select min(\"Id_RequisiçãoIt\") from \"RequisiçãoIt\"")).toInt();
    empresa(QStringLiteral("insert into DOCREC (NUMINT) values (1), (2)"));
    empresa(QString::fromUtf8("insert into DOCRECIT (NUMINT, NUMREF, QTDE, \"RequisiçãoIt\") values (1, 10, 3, %1), (2, 10, 2, %1)").arg(primeiro));
    empresa(QStringLiteral("insert into ESTOQUE (LOCAL, NUMREF, ESTINST) values ('001', 10, 50), ('001', 11, 7), ('001', 12, 2)"));
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(database::ConsultaDasQuantidadesDaRequisicao());
    q.paramByName(QStringLiteral("Numero")).setValue(numero);
    q.open();
    QStringList linhas;
    // Null and 0 have to stay apart, so a null servable quantity is written as a dash.
    for (; !q.eof(); q.next())
        linhas << QStringLiteral("%1: %2 %3 %4")
                      .arg(q.fieldByName(QStringLiteral("Produto")).asInteger())
                      .arg(q.fieldByName(QStringLiteral("QTDEAtendida")).asFloat())
                      .arg(q.fieldByName(QStringLiteral("QTDEFaltaAtender")).asFloat())
                      .arg(q.fieldByName(QStringLiteral("QTDEAtender")).isNull() ? QStringLiteral("-")
                                                                                   : q.fieldByName(QStringLiteral("QTDEAtender")).asString());
    // Servable is the smaller of pending and stock: 4 against 7 gives 4, 4 against 2 gives 2.
    // Product 10 has 3 + 2 = 5 served, so nothing is pending and its stock of 50 changes nothing;
    // without a stock row the result is null.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("10: 5 0 0"), QStringLiteral("11: 0 4 4"), QStringLiteral("12: 0 4 2"),
                                   QStringLiteral("13: 0 4 -")}));
}

}
