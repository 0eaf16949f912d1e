// A purchase typed from the stock menu and filled from its supplier's open order: "Buscar pedido"
// lists the order's lines, the operator picks one, the items what is left to deliver come in
// with the order's classification, and the entry is saved naming the order.
#include "operador/Operador.h"

#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>

using namespace operador;

namespace {

// Prepares a partly delivered purchase order, lets the purchase entry fill itself from it, and
// checks what was saved and what remains to deliver. The fixture writes the order before the suite
// starts and logs in, so the test body begins at the menus. The supplier typed in the entry leads
// to the list of open orders, and a handler registered beforehand answers that list while the
// click on the link is being processed. The saved entry is then traced through its items, its
// category row and the order's remaining quantity.
class BuscarPedido : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        // The seeded amounts agree with each other: 10 screws and 6 washers at 2 each make the 32
        // in PAGAR, PEDIDOEV and PEDIDOCC, and the 4 delivered screws make the 8 of the earlier
        // DOCPAG. That delivery is tied to the order through PEDIDO and Id_ItemPedidoIt, with
        // max(NUMINT) and min(ID_ITEM) picking the rows. FILIAL and LOCAL '001' are inserted only
        // if absent.
        SuiteDoOperador::SetUp();
        // order 71 of supplier 10: 10 screws of which 4 were already delivered, and 6 washers
        Executar(QString::fromUtf8(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) select '001', 'Matriz', 'SP' where not exists (select 1 from FILIAL where FILIAL = '001')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' where not exists (select 1 from LOCAL where LOCAL = '001')\n"
            "insert into REF (Numref, Ident, Tipo) values (901, 'Parafuso sextavado', 'G'), (902, 'Arruela lisa', 'G')\n"
            "insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (10, 'Parafusos do Sul', 'N')\n"
            "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (10, 'PSUL')\n"
            "insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Compras')\n"
            "insert into LCBA9 (CONTACC, A09_DESCST) values ('ADM', 'Administração')\n"
            "insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, SITPED, LOCAL, Tipo, PAGAR, OBS) values (71, 10, '2027-01-02', 'A', '001', 'Estoque', 32, 'Reposição de janeiro')\n"
            "insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor, ENTREGA) values (71, 901, 10, 2, '2027-01-03'), (71, 902, 6, 2, '2027-01-03')\n"
            "insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (71, '1', 32)\n"
            "insert into PEDIDOCC (NUMPED, CONTAEV, CONTACC, VALOR) values (71, '1', 'ADM', 32)\n"
            "insert into DOCPAG (Tipo, TIPMOV, FORNECEDOR, LOCAL, DATAEMI, DATENT, VALORLCTO, SITPGTO) values ('Entrada', 'E', 10, '001', '2027-01-03', '2027-01-03', 8, 'P')\n"
            "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, PEDIDO, Id_ItemPedidoIt) select max(d.NUMINT), 901, 4, 2, 71, "
            "(select min(ID_ITEM) from Pedidoit where NUMPED = 71) from DOCPAG d"));
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
    // Opens its own connection for each call, so it can be used before the suite has been started
    // or logged in.
    void Executar(const QString &sql)
    {
        db::Connection c(QStringLiteral("preparo"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(sql);
    }
};

TEST_F(BuscarPedido, EntradaPreenchidaPeloPedidoEGravada)
{
    EscolherSistema(QStringLiteral("Estoque"));
    Menu(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Nota de estoque"), QStringLiteral("Entrada"), QStringLiteral("Compra...")});
    respostas.Concluir(500);
    QMdiSubWindow *sub = JanelaDaArea(*principal);
    ASSERT_NE(sub, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QWidget *entrada = sub->widget();
    // Tab after each value takes the focus out of the box, and pending windows are dealt with
    // before the next one is typed. The supplier must be in place before the link is used, as the
    // order sought is his.
    for (const auto &[rotulo, texto] : {std::pair{QString::fromUtf8("Emissão"), QStringLiteral("05/01/2027")},
                                        std::pair{QStringLiteral("Fornecedor"), QStringLiteral("10")}}) {
        Preencher(entrada, rotulo, texto);
        Tecla(Qt::Key_Tab);
        respostas.Concluir(300);
    }
    auto *ligacao = entrada->findChild<QLabel *>(QStringLiteral("lblPedido"));
    ASSERT_NE(ligacao, nullptr);
    ASSERT_TRUE(ligacao->isVisible());
    EXPECT_EQ(ligacao->text(), QStringLiteral("Buscar pedido"));

    // the order's two lines are listed; the operator picks the screws' line alone
    int linhasListadas = -1;
    // The handler has to be registered before the click that opens the list. The counter starts at
    // -1, so a list that never opened, or whose grid was not found, differs from an empty one with
    // 0 rows; a failed ASSERT in here leaves only the lambda.
    respostas.Quando(
        [&linhasListadas](QWidget *lista) {
            EXPECT_EQ(lista->windowTitle(), QStringLiteral("Pedidos em aberto"));
            EXPECT_NE(lista->findChild<QCheckBox *>(QStringLiteral("cbxItensMarcados")), nullptr);
            QAbstractItemView *grade = Grade(lista);
            ASSERT_NE(grade, nullptr);
            linhasListadas = grade->model()->rowCount();
            ClicarNaCelula(grade, 0, QStringLiteral("Pedido"));
            Clicar(lista, QStringLiteral("OK"));
        },
        QStringLiteral("a lista dos pedidos em aberto"));
    ClicarEm(ligacao);
    respostas.Concluir(2000);
    EXPECT_EQ(linhasListadas, 2);

    // without "Itens marcados" the order's open items all come: 6 screws left and 6 washers
    auto *itens = entrada->findChild<QAbstractItemView *>(QStringLiteral("dbgDocpagit"));
    ASSERT_NE(itens, nullptr);
    // One line was clicked in the list, yet two items are expected, in the order's sequence: 901,
    // then 902.
    ASSERT_EQ(itens->model()->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(itens, 0, QStringLiteral("Produto")).trimmed(), QStringLiteral("901"));
    EXPECT_EQ(TextoDaCelula(itens, 1, QStringLiteral("Produto")).trimmed(), QStringLiteral("902"));

    Clicar(entrada, QStringLiteral("Aplicar"));
    respostas.Concluir(2000);
    // The history was never typed in this test: it is the order's OBS carried into the entry. The
    // seeded delivery has no HISTORICO, so this text singles out the new document.
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where HISTORICO = 'Reposição de janeiro'")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    const int numint = Valor(QStringLiteral("select NUMINT from DOCPAG where HISTORICO = 'Reposição de janeiro'")).toInt();
    // Of the 10 screws ordered 4 had been delivered, so the entry must bring 10 - 4 = 6, not the
    // full 10.
    EXPECT_EQ(Valor(QStringLiteral("select sum(QTDE) from DOCPAGIT where NUMINT = %1 and NUMREF = 901 and PEDIDO = 71").arg(numint)).toDouble(), 6.0);
    EXPECT_EQ(Valor(QStringLiteral("select sum(QTDE) from DOCPAGIT where NUMINT = %1 and NUMREF = 902 and PEDIDO = 71").arg(numint)).toDouble(), 6.0);
    // The category was not typed either; '1' comes from the order's PEDIDOEV row.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGEV where NUMDOC = %1 and CONTAEV = '1'").arg(numint)).toInt(), 1);

    // the order is now delivered: the link finds nothing more to list
    Clicar(entrada, QStringLiteral("Fechar"));
    respostas.Concluir(500);
    // Both items must reach zero: 10 - 4 - 6 for the screws and 6 - 6 for the washers.
    EXPECT_EQ(Valor(QStringLiteral("select sum([Qtde a entregar]) from PEDIDOATD where NUMPED = 71")).toDouble(), 0.0);
}

} // namespace
