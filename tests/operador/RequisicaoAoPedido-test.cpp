// A fresh company's first administrator takes a requisition to a purchase order by keys and
// clicks: the requisition typed and saved; its authorisation refused, the refusal naming the
// right and where it is granted; the right granted to himself in the operator editor; the
// requisition authorised into a quotation map; the suppliers' prices collected, the winner
// marked, and the winner's order made from the map.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>

using namespace operador;

namespace {

// One test walks the whole chain and reads the database after its main stages, so each stage works
// on rows the earlier ones wrote: the requisition item becomes a map, the map gets prices and a
// winner, and the winner gets an order. Answers for dialogs are registered in respostas before the
// click that raises them, and Concluir runs before results are read. ASSERT stops the chain where
// the next stage could not go on, and its text shows the messages seen on the way.
class RequisicaoAoPedido : public SuiteDoAdministrador {};

TEST_F(RequisicaoAoPedido, PrimeiroAdministradorDaRequisicaoAoPedido)
{
    // Inserts the location only when '001' is not there yet, so an existing row causes no
    // duplicate.
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' "
                            "where not exists (select 1 from LOCAL where LOCAL = '001')"));
    // TipRef 'PECA' is the link to the suppliers: both get the same type in grupfor below, and the
    // price stage later expects two supplier rows for this one item.
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo, TipRef) values (10, 'P10', 'Parafuso', 'G', 'N', 'PECA')"));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (601, 'Ferragens Um'), (602, 'Ferragens Dois')"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR) values (601), (602)"));
    Executar(QStringLiteral("insert into grupfor (fornecedor, TIPREF) values (601, 'PECA'), (602, 'PECA')"));
    // CC1 is the cost centre the order will be charged to near the end.
    Executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('CC1', 'Oficina')"));
    EscolherSistema(QStringLiteral("Compras"));

    QWidget *requisicao = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Requisição"), QString::fromUtf8("Edição...")},
                                      QString::fromUtf8("Requisição de materiais: Edição"));
    ASSERT_NE(requisicao, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(requisicao, QStringLiteral("Novo"));
    respostas.Concluir(300);
    PreencherEmOrdem(requisicao, {{QStringLiteral("Local"), QStringLiteral("001")}, {QStringLiteral("Necessidade"), QStringLiteral("20/03/2026")}});
    auto *itens = requisicao->findChild<QAbstractItemView *>(QStringLiteral("grdRequisicaoIt"));
    ASSERT_NE(itens, nullptr);
    // The values go in from the Quantidade column onwards, so 5 is the quantity and 10 the
    // product; the check after saving reads Produto = 10 and Qtde = 5.
    NovaLinha(itens, QStringLiteral("Quantidade"), {QStringLiteral("5"), QStringLiteral("10")});
    respostas.Concluir(300);
    Clicar(requisicao, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    ASSERT_EQ(Valor(QString::fromUtf8("select count(*) from \"RequisiçãoIt\" where Produto = 10 and Qtde = 5")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // he holds no right to authorise requisitions yet: his own name is refused, saying where
    respostas.Quando(
        [&](QWidget *pedido) {
            // Only the name box is clicked. The password is typed wherever the focus is, so the
            // Return after the name has to come between the two.
            ClicarEm(Campo(pedido, QStringLiteral("Nome")));
            Digitar(kAdmin);
            Tecla(Qt::Key_Return);
            Digitar(kSenha);
            // Registered before the last Return, because that key is what brings up the refusal.
            respostas.Mensagem(QString::fromUtf8("é concedido em \"Operador: Edição\", página \"Compras\""));
            // Enter in the password is the OK; refused, this prompt gives up at once
            Tecla(Qt::Key_Return);
        },
        QString::fromUtf8("Autorização"));
    Clicar(requisicao, QString::fromUtf8("Autorizar e gerar cotação"));
    respostas.Concluir(1000);
    EXPECT_TRUE(respostas.TextosMostrados().join(u'\n').contains(QString::fromUtf8("Tem permissão para autorizar requisições de compra")))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // No map may come from a refused authorisation. It also means that the max(NUMMAP) read later
    // can only be the map of the second attempt.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MAPCOT")).toInt(), 0);

    // the right, granted where the refusal said
    QWidget *operador = AbrirNaArea(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Operadores"), QString::fromUtf8("Edição...")},
                                    QString::fromUtf8("Operador: Edição"));
    ASSERT_NE(operador, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The operator's number is looked up by name, so the test does not depend on which number the
    // administrator was given. The Tab that follows leaves the box before the pages are used.
    Preencher(operador, QString::fromUtf8("Número"), Valor(QStringLiteral("select Numero from OPERADOR where NOME = '%1'").arg(kAdmin)).toString());
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    Aba(operador, QStringLiteral("Compras"));
    Clicar(operador, QString::fromUtf8("Tem permissão para autorizar requisições de compra"));
    Preencher(operador, QStringLiteral("Senha"), QStringLiteral("Req#2026"));
    Clicar(operador, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // Read from the table and not from the screen: the second authorisation rests on the saved
    // right, so the test stops here if it is not 'S'.
    ASSERT_EQ(Valor(QStringLiteral("select PodeAutorizarRequisicoes from OPERADOR where NOME = '%1'").arg(kAdmin)).toString(),
              QStringLiteral("S"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(operador, QStringLiteral("Fechar"));
    respostas.Concluir(300);

    // now his own right authorises without asking anybody
    Ativar(requisicao);
    Clicar(requisicao, QString::fromUtf8("Autorizar e gerar cotação"));
    respostas.Concluir(1000);
    // With no map in the table max() is null, which toInt() turns into 0, so the check for more
    // than 0 also covers an authorisation that made nothing.
    const int mapa = Valor(QStringLiteral("select max(NUMMAP) from MAPCOT")).toInt();
    ASSERT_GT(mapa, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Needs no where clause, since the requisition has a single item.
    EXPECT_EQ(Valor(QString::fromUtf8("select Autorizado from \"RequisiçãoIt\"")).toString(), QStringLiteral("S"));
    Clicar(requisicao, QStringLiteral("Fechar"));
    respostas.Concluir(300);

    // the map: each supplier's price collected, the cheaper one marked the winner
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Cotação"), QStringLiteral("Mapa")},
                                  QString::fromUtf8("Mapa de cotação agrupado"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QString::fromUtf8("Número"), QString::number(mapa));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    Aba(janela, QString::fromUtf8("Coleta de preços"));
    QAbstractItemView *coleta = janela->findChild<QAbstractItemView *>(QStringLiteral("grdMapcotITCol"));
    ASSERT_NE(coleta, nullptr);
    // One row although two suppliers are to be priced: the grid is worked through one price at a
    // time.
    ASSERT_EQ(coleta->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Both prices are typed into row 0, with Aplicar after each; the count below proves that they
    // reached two different supplier rows. The loop does not choose which supplier gets which
    // price.
    for (const QString &preco : {QStringLiteral("3"), QStringLiteral("2,5")}) {
        ClicarNaCelula(coleta, 0, QString::fromUtf8("Valor unitário"));
        Digitar(preco);
        Tecla(Qt::Key_Return);
        Clicar(janela, QStringLiteral("Aplicar"));
        respostas.Concluir(300);
    }
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from MapcotSI where PAGAR > 0")).toInt(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QString::fromUtf8("Marcar automaticamente como vencedor o fornecedor com melhor preço para cada produto"));
    respostas.Concluir(300);
    // The winner is read back because the order of the suppliers is not fixed here. The same
    // number then finds the order at the end.
    const int vencedor = Valor(QStringLiteral("select FORNECEDOR from MapcotSI where VENCEDOR = 'S'")).toInt();
    // The cheaper price wins: 5 units at 2.5 make 12.5, against 15 at 3. The value 12.5 is exact
    // in binary, so a plain comparison of doubles holds.
    EXPECT_EQ(Valor(QStringLiteral("select PAGAR from MapcotSI where VENCEDOR = 'S'")).toDouble(), 12.5)
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // the winner's order, made from the map and saved
    respostas.Quando(
        [&](QWidget *pedidos) {
            // The answer for the order editor is registered from inside the answer for the list,
            // before Incluir... is clicked, because that click opens the editor while the list is
            // still being handled.
            respostas.Quando(
                [&](QWidget *pedido) {
                    // the map gave the supplier, the item and its price; the delivery and the
                    // classification are the buyer's
                    Preencher(pedido, QStringLiteral("Entrega final"), QStringLiteral("20/03/2026"));
                    Tecla(Qt::Key_Tab);
                    Aba(pedido, QString::fromUtf8("Classificação"));
                    QAbstractItemView *categorias = pedido->findChild<QAbstractItemView *>(QStringLiteral("grdCategorias"));
                    // A failed ASSERT inside this handler leaves only the handler; the test goes
                    // on to the PEDIDO checks below.
                    ASSERT_NE(categorias, nullptr);
                    NovaLinha(categorias, QStringLiteral("Categoria"), {QStringLiteral("C1")});
                    // The row is taken from the current cell, which NovaLinha leaves on the new
                    // line, so the value lands beside the category just typed.
                    ClicarNaCelula(categorias, categorias->currentIndex().row(), QStringLiteral("Valor"));
                    // The whole order, 5 x 2.5 = 12.50, goes to one category, and below the same
                    // amount goes to one cost centre.
                    Digitar(QStringLiteral("12,50"));
                    Tecla(Qt::Key_Tab);
                    QAbstractItemView *centros = pedido->findChild<QAbstractItemView *>(QStringLiteral("dbgCentrosDeCusto"));
                    ASSERT_NE(centros, nullptr);
                    NovaLinha(centros, QStringLiteral("Centro de Custo"), {QStringLiteral("CC1")});
                    ClicarNaCelula(centros, centros->currentIndex().row(), QStringLiteral("Valor"));
                    Digitar(QStringLiteral("12,50"));
                    Tecla(Qt::Key_Tab);
                    // Saved before it is closed; the checks at the end look for the stored order.
                    Clicar(pedido, QStringLiteral("Aplicar"));
                    Clicar(pedido, QStringLiteral("Fechar"));
                },
                QString::fromUtf8("Pedido: Edição"));
            Clicar(pedidos, QStringLiteral("Incluir..."));
            Clicar(pedidos, QStringLiteral("Fechar"));
        },
        QString::fromUtf8("Pedidos do mapa de cotação número %1").arg(mapa));
    Clicar(janela, QStringLiteral("Pedidos..."));
    respostas.Concluir(1000);
    // Exactly one order, and for the winner: the losing supplier's number would give a count of 0.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDO where FORNECEDOR = %1").arg(vencedor)).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The quantity typed in the requisition has come through the map to the order unchanged.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select QTDE from PEDIDOIT where NUMREF = 10")).toDouble(), 5.0);
}

} // namespace
