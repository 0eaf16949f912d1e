// The authorisation of purchase orders on a new company of either engine: who may open it, what
// each filter lists (never an order an entry served), the ticks written with the login on
// "Aplicar", an empty stored flag read as not authorised, and an order an entry served between
// the search and "Aplicar" left as it was.
#include "CM/pedidos/AutorizacaoDePedido.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// These tests drive the authorisation window and the function that applies its ticks against four
// orders the fixture inserts for each test. SetUp stores the orders and marks order 4 as served,
// Permitir sets the company switch and the operator's right, and the window is created after that.
// Each check then compares the rows the window lists, or the flag and authoriser read back from
// PEDIDO, with the expected state. The login read in SetUp is shared by Permitir, which stores the
// operator under it, and by the expectations on who authorised an order.
class AutorizacaoDePedido : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base SetUp returns from that method alone, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        login = ModuloDados->ObterNomeOperador();
        // The statements run in list order: supplier, operation and places come before the orders
        // that name them, and the orders before their items. Dates, places and values differ
        // between orders so that a filter result identifies them.
        for (const QString &sql : {
                 QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (500, 'Fornecedor Um')"),
                 QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE) values ('001', 'A vista')"),
                 QStringLiteral("insert into LOCAL (LOCAL, FILIAL) values ('L1', '01')"),
                 QStringLiteral("insert into LOCAL (LOCAL, FILIAL) values ('L2', '02')"),
                 // 1 with an empty flag, 2 not authorised, 3 authorised by someone else, 4 served
                 QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, LOCAL, OPERACAO, VALOR, Autorizado) "
                                "values (1, 500, '2026-03-01', 'L1', '001', 10, null)"),
                 QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, LOCAL, OPERACAO, VALOR, Autorizado) "
                                "values (2, 500, '2026-03-02', 'L2', '001', 20, 'N')"),
                 QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, LOCAL, OPERACAO, VALOR, Autorizado, Autorizador) "
                                "values (3, 500, '2026-03-03', 'L1', '001', 30, 'S', 'outro')"),
                 QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, LOCAL, OPERACAO, VALOR, Autorizado) "
                                "values (4, 500, '2026-03-04', 'L1', '001', 40, 'N')"),
                 QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (1, 10, 1, 10)"),
                 QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (2, 10, 1, 20)"),
                 QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (3, 10, 1, 30)"),
                 QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (4, 10, 1, 40)"),
             })
            ModuloDados->Empresa.execute(sql);
        // This must follow the inserts, because Servir copies the item's id from Pedidoit.
        Servir(4);
    }
    // An entry item pointing at the order's item, written on a connection of its own.
    void Servir(int pedido)
    {
        db::Connection outra(QStringLiteral("outra"));
        outra.setConnectionString(ModuloDados->Empresa.connectionString());
        outra.open();
        outra.execute(QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, SITPGTO, VALOR) values (%1, 500, 'P', 1)").arg(900 + pedido));
        // The insert takes ID_ITEM from the stored item, so an order without items would add no
        // entry item and raise no error. The entry number is 900 plus the order, 904 for order 4,
        // so serving the same order twice would repeat it.
        outra.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, PEDIDO, Id_ItemPedidoIt) "
                                     "select %1, 10, 1, 1, NUMPED, ID_ITEM from Pedidoit where NUMPED = %2")
                          .arg(900 + pedido)
                          .arg(pedido));
    }
    // Call this before creating the window, whose constructor refuses with EErro when the switch
    // or the right is off.
    void Permitir(const char *uso, const char *direito)
    {
        ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set UsarAutorizacaoPedidoDeCompra = '%1'").arg(QLatin1String(uso)));
        // The operator's row is replaced, not added to, so the calls made in a loop by the first
        // test don't pile up rows with the same name and number 77.
        ModuloDados->Empresa.execute(QStringLiteral("delete from OPERADOR where NOME = '%1'").arg(login));
        ModuloDados->Empresa.execute(QStringLiteral("insert into OPERADOR (Numero, NOME, PodeAutorizarPedidosDeCompra) values (77, '%1', '%2')")
                                         .arg(login, QLatin1String(direito)));
        // The switch was changed by direct SQL, so the company parameters are reopened to pick up
        // the new value.
        ModuloDados->ReabrirParametrosEmpresa();
    }
    QString Linha(int pedido)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        // A null becomes '-', which keeps an empty flag apart from a stored 'N': order 1 starts as
        // "-/-" and order 2 as "N/-".
        q.setSql(QStringLiteral("select coalesce(Autorizado, '-') as A, coalesce(Autorizador, '-') as B from PEDIDO where NUMPED = %1").arg(pedido));
        q.open();
        return q.field(0).asString().trimmed() + u'/' + q.field(1).asString().trimmed();
    }
    // Walks the window's own rows, leaving the cursor at the end, and sorts the numbers so that
    // the comparison doesn't depend on the listing order.
    static QList<int> Listados(TMontarAutorizacaoDePedidoDeCompra &j)
    {
        QList<int> r;
        for (j.Pedidos().first(); !j.Pedidos().eof(); j.Pedidos().next())
            r << j.Pedidos().fieldByName(QStringLiteral("Pedido")).asInteger();
        std::sort(r.begin(), r.end());
        return r;
    }
    static void Marcar(TMontarAutorizacaoDePedidoDeCompra &j, int pedido, const char *valor)
    {
        // A failed assertion here leaves Marcar but not the calling test, which goes on with the
        // tick unchanged.
        ASSERT_TRUE(j.Pedidos().locate(QStringLiteral("Pedido"), pedido));
        j.Pedidos().edit();
        j.Pedidos().fieldByName(QStringLiteral("Autorizado")).setValue(QString::fromLatin1(valor));
        j.Pedidos().post();
    }
    QString login;
};

TEST_F(AutorizacaoDePedido, SoAbreComOUsoLigadoEODireitoDoOperador)
{
    // A null message means the window must open. The lower-case "s" cases show that case doesn't
    // matter: with "s" and "N" the switch passes and the refusal is about the right.
    const struct {
        const char *uso, *direito, *mensagem;
    } casos[] = {
        {"N", "S", "O Tessela não está configurado para usar autorização de pedidos de compra."},
        // the refusal says where the right is granted
        {"s", "N", "Você não tem permisão para autorizar pedidos de compra.\n"
                   "O direito \"Tem permissão para autorizar pedidos de compra\" é concedido em \"Operador: Edição\", página \"Compras\"."},
        {"S", "s", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.uso + std::string("/") + c.direito);
        Permitir(c.uso, c.direito);
        try {
            TMontarAutorizacaoDePedidoDeCompra janela;
            EXPECT_EQ(c.mensagem, nullptr);
        } catch (const EErro &e) {
            // Checked first because the next line needs a real text; a refusal in the case that
            // should open ends the test here.
            ASSERT_NE(c.mensagem, nullptr);
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST_F(AutorizacaoDePedido, FiltrosNuncaListamPedidoJaAtendido)
{
    Permitir("S", "S");
    TMontarAutorizacaoDePedidoDeCompra janela;
    const struct {
        // A pointer to member lets the table name a radio button before it is tied to the window
        // in the loop.
        QRadioButton *TMontarAutorizacaoDePedidoDeCompra::*escolha;
        QDate de, ate;
        const char *filial, *local;
        QList<int> pedidos;
    } casos[] = {
        {&TMontarAutorizacaoDePedidoDeCompra::rdgTodos, {}, {}, "", "", {1, 2, 3}},
        {&TMontarAutorizacaoDePedidoDeCompra::rdgSim, {}, {}, "", "", {3}},
        // an empty stored flag reads as not authorised
        {&TMontarAutorizacaoDePedidoDeCompra::rdgNao, {}, {}, "", "", {1, 2}},
        {&TMontarAutorizacaoDePedidoDeCompra::rdgTodos, QDate(2026, 3, 2), QDate(2026, 3, 3), "", "", {2, 3}},
        {&TMontarAutorizacaoDePedidoDeCompra::rdgTodos, QDate(2026, 3, 3), {}, "", "", {3}},
        {&TMontarAutorizacaoDePedidoDeCompra::rdgTodos, {}, {}, "01", "", {1, 3}},
        {&TMontarAutorizacaoDePedidoDeCompra::rdgTodos, {}, {}, "", "L2", {2}},
        {&TMontarAutorizacaoDePedidoDeCompra::rdgTodos, {}, {}, "99", "", {}},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(++n);
        (janela.*c.escolha)->setChecked(true);
        // The minimum date stands for no limit. QDateEdit ignores an invalid date, so passing one
        // would keep the previous case's limit: 3 March from the fifth case would hide order 1 in
        // the sixth.
        janela.edtDe->setDate(c.de.isValid() ? c.de : janela.edtDe->minimumDate());
        janela.edtAte->setDate(c.ate.isValid() ? c.ate : janela.edtAte->minimumDate());
        janela.edtFilial->setText(QString::fromLatin1(c.filial));
        janela.edtLocal->setText(QString::fromLatin1(c.local));
        janela.btnPesquisarClick();
        EXPECT_EQ(Listados(janela), c.pedidos);
    }
}

TEST_F(AutorizacaoDePedido, AplicarGravaSoOsPedidosCujaMarcaMudou)
{
    Permitir("S", "S");
    TMontarAutorizacaoDePedidoDeCompra janela;
    janela.rdgTodos->setChecked(true);
    janela.btnPesquisarClick();
    ASSERT_EQ(Listados(janela), (QList<int>{1, 2, 3}));
    // unticking everything and applying leaves the empty flag and the 'N' untouched
    janela.ipmDesmarcarClick();
    // Order 3 is back at its stored 'S', so applying must keep "outro" as its authoriser.
    Marcar(janela, 3, "S");
    janela.AutorizarClick();
    EXPECT_EQ(Linha(1), QStringLiteral("-/-"));
    EXPECT_EQ(Linha(2), QStringLiteral("N/-"));
    EXPECT_EQ(Linha(3), QStringLiteral("S/outro"));
    // two ticked, the authorised one unticked
    janela.impMarcarClick();
    // Now all three marks differ from what is stored. Removing an authorisation also records the
    // login, hence "N/" and the login for order 3.
    Marcar(janela, 3, "N");
    janela.AutorizarClick();
    EXPECT_EQ(Linha(1), QStringLiteral("S/") + login);
    EXPECT_EQ(Linha(2), QStringLiteral("S/") + login);
    EXPECT_EQ(Linha(3), QStringLiteral("N/") + login);
    EXPECT_EQ(Linha(4), QStringLiteral("N/-"));
    EXPECT_EQ(Listados(janela), (QList<int>{1, 2, 3}));
}

TEST_F(AutorizacaoDePedido, PedidoAtendidoDepoisDaPesquisaFicaComoEstava)
{
    Permitir("S", "S");
    TMontarAutorizacaoDePedidoDeCompra janela;
    janela.btnPesquisarClick();
    // No radio button is chosen here, and the initial choice lists the unauthorised orders,
    // leaving out order 3.
    ASSERT_EQ(Listados(janela), (QList<int>{1, 2}));
    janela.impMarcarClick();
    Servir(2);
    // The result counts the orders written: order 1 changes, while order 2, served after the
    // search, is passed over, giving 1 and not 2.
    EXPECT_EQ(cm::AplicarAutorizacoes({{1, QStringLiteral("S")}, {2, QStringLiteral("S")}}, login), 1);
    EXPECT_EQ(Linha(1), QStringLiteral("S/") + login);
    EXPECT_EQ(Linha(2), QStringLiteral("N/-"));
    // an order already as ticked is not counted
    EXPECT_EQ(cm::AplicarAutorizacoes({{1, QStringLiteral("S")}}, login), 0);
}

}
