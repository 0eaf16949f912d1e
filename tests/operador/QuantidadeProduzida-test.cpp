// The produced quantity of a sales-order item typed from the sales menu, applied, and found
// again in the alteration window.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QDate>

using namespace operador;

// Follows one order item of 100 through the inclusion window and then the alteration window, both
// searched by product 8801. The 60 typed as ready is checked in three places: the quantity rows in
// the database, the balance column of the same grid, and the second window. The order matters, as
// the alteration window has nothing to show until Aplicar has written the quantity.
class QuantidadeProduzida : public SuiteConectada {};

TEST_F(QuantidadeProduzida, DigitadaAplicadaEEncontradaNaAlteracao)
{
    // The customer goes into the TabelasQVR database, the two dots leaving the schema to its
    // default, while product and order go into the connected one.
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (504, 'Cliente da extrusão')"));
    Executar(QStringLiteral("insert into REF (NUMREF, IDENT, Unidade) values (8801, 'Filme extrusado', 'KG')"));
    Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, SITPED) values (8801, 504, '001', 'A')"));
    // due today, in the form the server writes its own dates
    Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE, ENTREGA) values (8801, 8801, 100, getdate())"));
    EscolherSistema(QStringLiteral("Vendas"));
    const QString menu = QStringLiteral("Controle de quantidade produzida");
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {menu, QString::fromUtf8("Inclusão...")},
                                  QString::fromUtf8("Controle de quantidade produzida - Inclusão"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Produto"), QStringLiteral("8801"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(janela, 0);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(TextoDaCelula(grade, 0, QStringLiteral("Pedido")), QStringLiteral("8801")) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarNaCelula(grade, 0, QString::fromUtf8("Extrusão"));
    // This date comes from the test machine's clock and is typed as day/month/year, whereas the
    // item's due date came from the server's.
    Digitar(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    Tecla(Qt::Key_Tab);
    ClicarNaCelula(grade, 0, QStringLiteral("Pronto"));
    Digitar(QStringLiteral("60"));
    Tecla(Qt::Key_Tab);
    respostas.Mensagem(QString::fromUtf8("Alterações efetuadas com sucesso"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    // The quantity rows point to the item's Id_item and not to the order number, hence the join. A
    // sum over no rows is null and converts to 0, so an apply that wrote nothing fails here.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(q.Quantidade) from PedVendaitCQP q join PEDVENDAIT i on i.Id_item = q.Id_PedVendait "
                                          "where i.NUMPED = 8801"))
                         .toDouble(),
                     60.0)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // 100 ordered less 60 ready leaves 40, shown with three decimals and updated without a new
    // search.
    EXPECT_EQ(TextoDaCelula(grade, 0, QStringLiteral("A fabricar")), QStringLiteral("40,000"));

    // The first window is not closed; the second makes its own search, so the 60 it shows has to
    // come from the database.
    QWidget *alteracao = AbrirNaArea(*principal, QStringLiteral("Movimento"), {menu, QString::fromUtf8("Alteração...")},
                                     QString::fromUtf8("Controle de quantidade produzida - Alteração"));
    ASSERT_NE(alteracao, nullptr);
    Preencher(alteracao, QStringLiteral("Produto"), QStringLiteral("8801"));
    Clicar(alteracao, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    EXPECT_EQ(TextoDaCelula(Grade(alteracao, 0), 0, QStringLiteral("Pronto")), QStringLiteral("60,000"));
}
