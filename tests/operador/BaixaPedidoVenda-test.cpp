// Open sales orders listed from the sales menu, all selected through the grid's menu and closed.
#include "operador/Operador.h"

#include <QAbstractItemView>

using namespace operador;

// Seeds two open orders straight into the database, closes them through the window's search,
// context menu and button, then checks both the stored situation and the emptied grid.
class BaixaPedidoVenda : public SuiteConectada {};

TEST_F(BaixaPedidoVenda, TodosSelecionadosEBaixados)
{
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (505, 'Cliente da baixa')"));
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('B81', 'Loja da baixa')"));
    Executar(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE) values ('B81', 'Venda da baixa')"));
    // Both orders start with SITPED 'A', so the count of 'B' at the end can come from the closing
    // alone.
    Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, OPERACAO, SITPED) values (8811, 505, 'B81', 'B81', 'A'), "
                            "(8812, 505, 'B81', 'B81', 'A')"));
    Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE) values (8811, 77, 1), (8812, 77, 2)"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Pedido"), QStringLiteral("Baixa...")},
                                  QStringLiteral("Baixa de pedidos de venda"));
    ASSERT_NE(janela, nullptr);
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(janela, 0);
    ASSERT_NE(grade, nullptr);
    // A search that found nothing stops here with the messages shown, because the final check for
    // zero rows would also hold for a grid that was never filled.
    ASSERT_FALSE(TextoDaCelula(grade, 0, QString::fromUtf8("Número")).isEmpty()) << respostas.TextosMostrados().join(u'\n').toStdString();
    MenuDeContexto(grade, QStringLiteral("Selecionar todos os pedidos"));
    Clicar(janela, QStringLiteral("Baixar"));
    respostas.Concluir(500);
    // The count must be exactly 2: closing just one of the selected orders gives 1 and fails.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDA where NUMPED in (8811, 8812) and SITPED = 'B'")).toInt(), 2)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(grade->model()->rowCount(), 0);
}
