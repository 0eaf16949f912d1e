// A sales order typed from the menu: its customer, one item and its classification, applied,
// and found again by its number; then a quote under analysis approved into an order.
#include "operador/Operador.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>

using namespace operador;

// Fixture for the sales order tests. It adds to the connected suite the one step both tests share,
// the cost centre classification, so the order editor is driven the same way whether opened from
// the menu or by an approval.
class PedidoDeVenda : public SuiteConectada {
protected:
    // Inside another answer (the approval's modal editor) the answers are not waited for here.
    void CentroDeCusto(QWidget *janela, const QString &valor, bool esperar = true)
    {
        Aba(janela, QString::fromUtf8("Classificação"));
        Clicar(janela, QStringLiteral("Distribuir conforme os produtos"));
        if (esperar)
            respostas.Concluir(300);
        // Grids are taken by position: in the order editor 0 holds the items and 1 the cost
        // centres.
        QAbstractItemView *centros = Grade(janela, 1);
        ASSERT_NE(centros, nullptr);
        ClicarEm(centros);
        Tecla(Qt::Key_Insert);
        // Insert leaves the new row current, so its number is read from currentIndex() instead of
        // being assumed to be 0.
        ClicarNaCelula(centros, centros->currentIndex().row(), QStringLiteral("Centro de Custo"));
        // Tab carries the typing to the next column, so the order of this list must follow the
        // order of the columns: centre, then value.
        for (const QString &v : {QStringLiteral("1"), valor}) {
            Digitar(v);
            Tecla(Qt::Key_Tab);
        }
    }
};

TEST_F(PedidoDeVenda, DigitadoGravadoEEncontradoDeNovo)
{
    // The customer, the category and the product must exist before the window opens, since the
    // order typed below refers to them by number. CONTAEV '1' on the product is what the order's
    // category is later checked against.
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (502, 'Cliente do pedido')"));
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Vendas')"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo, CONTAEV) values (77, 'P77', 'Cadeira', 'G', 'N', '1')"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Pedido"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Pedido de venda: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Cliente"), QStringLiteral("502"));
    Tecla(Qt::Key_Tab);
    Preencher(janela, QString::fromUtf8("Operação"), QStringLiteral("V01"));
    Preencher(janela, QStringLiteral("Local"), QStringLiteral("001"));
    QAbstractItemView *itens = Grade(janela, 0);
    ASSERT_NE(itens, nullptr);
    ClicarEm(itens);
    Tecla(Qt::Key_Insert);
    // The first column is clicked once; the loop then fills product, quantity and price by moving
    // with Tab. The product is typed by its Numref, 77, and not by its Codref, P77.
    ClicarNaCelula(itens, itens->currentIndex().row(), QStringLiteral("Produto"));
    for (const QString &v : {QStringLiteral("77"), QStringLiteral("3"), QStringLiteral("33,333")}) {
        Digitar(v);
        Tecla(Qt::Key_Tab);
    }
    // 3 x 33,333 is 99,999, which the order holds as 100,00, so the cost centre gets the rounded
    // total.
    CentroDeCusto(janela, QStringLiteral("100"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // The order's number is not known in advance, so it is looked up by the customer, whom this
    // test alone uses. With no order saved, max() is null and reads as 0, which the next line
    // turns into a failure that lists the messages shown.
    const int numero = Valor(QStringLiteral("select max(NUMPED) from PEDVENDA where CLIENTE = 502")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The rounded total is expected in the database too: 100.00 and not 99.999.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select TOTITENS from PEDVENDA where NUMPED = %1").arg(numero)).toDouble(), 100.00);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDAIT where NUMPED = %1 and NUMREF = 77").arg(numero)).toInt(), 1);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(VALOR) from PEDVENDACC where NUMPED = %1").arg(numero)).toDouble(), 100.00);
    // The category was not typed anywhere in the window; it comes from the product's CONTAEV.
    EXPECT_EQ(Valor(QStringLiteral("select CONTAEV from PEDVENDAEV where NUMPED = %1").arg(numero)).toString(), QStringLiteral("1"));

    // a new order, then the number typed into the key brings the saved one back
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(500);
    // The classification step left another page in front; the number is typed on this one.
    Aba(janela, QStringLiteral("Principal"));
    Preencher(janela, QString::fromUtf8("Número"), QString::number(numero));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(500);
    EXPECT_EQ(TextoDaCelula(Grade(janela, 0), 0, QStringLiteral("Produto")), QStringLiteral("77"));
}

// Starts from a quote written straight to the tables and follows it through the approval window:
// found by the search, approved, completed in the order editor, then checked on both sides, the
// quote's status and the new order's rows.
TEST_F(PedidoDeVenda, OrcamentoAprovadoViraPedido)
{
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (503, 'Cliente aprovado')"));
    // the order's category is the product's: one without a category is left for the operator
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Vendas')"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo, CONTAEV) values (77, 'P77', 'Cadeira', 'G', 'N', '1')"));
    // issued now, in the form the server writes its own dates
    Executar(QString::fromUtf8("insert into Orçamento (NUMORC, CLIENTE, OPERACAO, LOCAL, DATAEMI, SITORC, BASEVENC, TOTITENS, VALORLCTO, "
                               "VALOR, DATAVENC) values (901, 503, 'V01', '001', getdate(), 'E', '1', 60, 60, 60, getdate())"));
    // 2 x 30 gives the 60 already written as the quote's total. The same 60 is classified in the
    // editor and expected in the order, so the four places change together.
    Executar(QString::fromUtf8("insert into Orçamentoit (NUMORC, NUMREF, QTDE, VALORVENDA) values (901, 77, 2, 30)"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Aprovação...")},
                                  QString::fromUtf8("Aprovação de orçamento"));
    ASSERT_NE(janela, nullptr);
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    // Stops here if the quote is not in the first row, since the approval below relies on that row
    // without selecting another.
    ASSERT_EQ(TextoDaCelula(Grade(janela, 0), 0, QString::fromUtf8("Orçamento")), QStringLiteral("901"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // the order editor opens modally, filled: the operator gives the cost centre and says OK
    respostas.Quando(
        [this](QWidget *editor) {
            CentroDeCusto(editor, QStringLiteral("60"), false);
            Clicar(editor, QStringLiteral("OK"));
        },
        QStringLiteral("o pedido do orçamento"));
    respostas.Mensagem(QString::fromUtf8("O orçamento 901 foi aprovado no pedido de venda"));
    // The second message follows from the first: 901 is the one quote this test writes, and once
    // approved it is no longer under analysis.
    respostas.Mensagem(QString::fromUtf8("Nenhum orçamento em análise"));
    Clicar(janela, QStringLiteral("Aprovar"));
    respostas.Concluir(2000);
    // The quote was inserted with status E; A shows that the approval wrote back to it and did not
    // merely create an order.
    EXPECT_EQ(Valor(QString::fromUtf8("select SITORC from Orçamento where NUMORC = 901")).toString(), QStringLiteral("A"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    const int numero = Valor(QStringLiteral("select max(NUMPED) from PEDVENDA where CLIENTE = 503")).toInt();
    ASSERT_GT(numero, 0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select TOTITENS from PEDVENDA where NUMPED = %1").arg(numero)).toDouble(), 60.00);
    // The link between the two documents is kept on the order's item, which carries the quote's
    // number.
    EXPECT_EQ(Valor(QStringLiteral("select NUMORC from PEDVENDAIT where NUMPED = %1").arg(numero)).toInt(), 901);
    EXPECT_EQ(Valor(QStringLiteral("select CONTAEV from PEDVENDAEV where NUMPED = %1").arg(numero)).toString(), QStringLiteral("1"));
}
