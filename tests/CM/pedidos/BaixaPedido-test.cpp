// The closing of purchase orders on a new company of either engine: what each mode lists and
// how served it is, closing and reversal writing only orders still in the state listed (a
// reversal never reopens a cancelled order), and the automatic closing of old unserved orders
// by calendar months.
#include "CM/pedidos/BaixaPedido.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

namespace {

class BaixaPedido : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const QString &sql : {
                 QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (500, 'Fornecedor Um')"),
                 QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE) values ('001', 'A vista')"),
                 QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE) values ('002', 'A prazo')"),
                 QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('L1', 'Obra')"),
             })
            Empresa(sql);
    }
    static void Empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static void Pedido(int numero, const char *emissao, const char *situacao, const char *operacao = "'001'")
    {
        Empresa(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, LOCAL, OPERACAO, PAGAR, SITPED) "
                               "values (%1, 500, '%2', 'L1', %3, 100, '%4')")
                    .arg(numero)
                    .arg(QLatin1String(emissao), QLatin1String(operacao), QLatin1String(situacao)));
        Empresa(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (%1, 10, 4, 25)").arg(numero));
    }
    // An entry of `qtde` units against the order's item.
    static void Servir(int numero, int qtde)
    {
        Empresa(QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, SITPGTO, VALOR) values (%1, 500, 'P', 1)").arg(900 + numero));
        Empresa(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, PEDIDO, Id_ItemPedidoIt) "
                               "select %1, 10, %2, 25, NUMPED, ID_ITEM from Pedidoit where NUMPED = %3")
                    .arg(900 + numero)
                    .arg(qtde)
                    .arg(numero));
    }
    static QString Situacoes()
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select NUMPED, SITPED, coalesce(BaixaAutomatica, 'N') as Automatica from PEDIDO order by NUMPED"));
        q.open();
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << q.field(0).asString() + q.field(1).asString().trimmed() + q.field(2).asString().trimmed();
        return r.join(u' ');
    }
    static QStringList Lista(TMontarBaixaPedido &j)
    {
        QStringList r;
        db::Dataset &d = j.qryPedidosAbertos();
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QString::fromUtf8("Número")).asString() + u':' + QString::number(d.fieldByName(QStringLiteral("Porcentual")).asFloat());
        return r;
    }
};

TEST_F(BaixaPedido, CadaModoListaOsSeusEGravaSoOQueAindaEstaNoEstadoListado)
{
    Pedido(1, "2026-03-01", "A");
    Pedido(2, "2026-03-02", "A");
    Pedido(3, "2026-03-03", "B");
    Pedido(4, "2026-03-04", "C");
    Servir(2, 1);
    TMontarBaixaPedido baixa(nullptr, false);
    EXPECT_TRUE(Lista(baixa).isEmpty()) << "nothing before a search";
    baixa.btnPesquisarClick();
    EXPECT_EQ(Lista(baixa), (QStringList{QStringLiteral("1:0"), QStringLiteral("2:25")}));
    // a title with blanks sorts; a name that is not one refuses and leaves the order as it was
    baixa.Ordenar(QString::fromUtf8("Data de emissão"));
    EXPECT_EQ(Lista(baixa), (QStringList{QStringLiteral("1:0"), QStringLiteral("2:25")}));
    EXPECT_THROW(baixa.Ordenar(QStringLiteral("Nome]; delete from PEDIDO; --")), EErro);
    baixa.btnPesquisarClick();
    EXPECT_EQ(Lista(baixa), (QStringList{QStringLiteral("1:0"), QStringLiteral("2:25")}));
    TMontarBaixaPedido estorno(nullptr, true);
    EXPECT_EQ(estorno.windowTitle(), QStringLiteral("Estorno de baixa de pedidos"));
    estorno.btnPesquisarClick();
    EXPECT_EQ(Lista(estorno), QStringList{QStringLiteral("3:0")});
    EXPECT_NE(estorno.qryPedidosAbertos().findField(QStringLiteral("Data baixa")), nullptr);

    EXPECT_EQ(cm::BaixarPedidos(false, {1, 3, 4}), 1);
    EXPECT_EQ(Situacoes(), QStringLiteral("1BN 2AN 3BN 4CN"));
    // cancelled between the search and the reversal: it stays cancelled
    Empresa(QStringLiteral("update PEDIDO set SITPED = 'C' where NUMPED = 3"));
    EXPECT_EQ(cm::BaixarPedidos(true, {1, 3}), 1);
    EXPECT_EQ(Situacoes(), QStringLiteral("1AN 2AN 3CN 4CN"));
}

TEST_F(BaixaPedido, BaixaAutomaticaContaMesesDoCalendario)
{
    Pedido(1, "2026-01-31", "A");
    Pedido(2, "2026-02-01", "A");
    Pedido(3, "2026-01-15", "B");
    Pedido(4, "2026-01-10", "A");
    Pedido(5, "2026-01-10", "A", "'002'");
    Pedido(6, "2026-01-10", "A", "null");
    Servir(4, 1);
    // 30 June: January is five months back
    EXPECT_EQ(cm::BaixarPedidosAutomaticamente(QStringLiteral("002"), QDateTime(QDate(2026, 6, 30), QTime(18, 0))), 0);
    EXPECT_EQ(cm::BaixarPedidosAutomaticamente(QStringLiteral("002"), QDateTime(QDate(2026, 7, 1), QTime(9, 0))), 2);
    EXPECT_EQ(Situacoes(), QStringLiteral("1CS 2AN 3CS 4AN 5AN 6AN"));
    EXPECT_EQ(cm::BaixarPedidosAutomaticamente(QString(), QDateTime(QDate(2026, 7, 1), QTime(9, 0))), 2);
    EXPECT_EQ(Situacoes(), QStringLiteral("1CS 2AN 3CS 4AN 5CS 6CS"));
    // a reversal after the automatic closing leaves it cancelled
    EXPECT_EQ(cm::BaixarPedidos(true, {1, 3}), 0);
    EXPECT_EQ(Situacoes(), QStringLiteral("1CS 2AN 3CS 4AN 5CS 6CS"));
}

}
