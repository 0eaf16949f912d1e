// "Banco de Dados" > "Registro" > "Consulta pedidos de venda...": an order's changes found by its
// number, its item's change opening under the keys into the grid of the field it touched.
#include "operador/Operador.h"
#include "Repositorio/forms/edicao/HistoricoDoRegistro.h"

#include <QTreeWidget>

using namespace operador;

// The test writes an order and its item straight to the database, changes the item's quantity from
// 1 to 4, and reads the trail of those statements in the history window. The path goes from the
// order number to a grid of events, and from one event to a nested grid of the fields it touched,
// which exists only once the event is opened.
class HistoricoDeVendasPeloMenu : public SuiteConectada {};

TEST_F(HistoricoDeVendasPeloMenu, HistoricoDeUmPedido)
{
    Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, SITPED) values (8891, 1, 'A')"));
    Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE) values (8891, 77, 1)"));
    // The events of the two inserts get one fixed date before the update runs, so the update keeps
    // a date of its own. The grid is then expected to hold three events, one per statement, with
    // the change as the third, at index 2.
    Executar(QStringLiteral("update RegTab set Data = '2026-03-02 10:00:00' where Tabela in ('PEDVENDA', 'PEDVENDAIT')"));
    Executar(QStringLiteral("update PEDVENDAIT set QTDE = 4 where NUMPED = 8891"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Banco de Dados"),
                                  {QStringLiteral("Registro"), QStringLiteral("Consulta pedidos de venda...")},
                                  QString::fromUtf8("Histórico de um registro de pedido de venda"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QString::fromUtf8("Número Interno"), QStringLiteral("8891"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    auto *grade = janela->findChild<QTreeWidget *>(QStringLiteral("grdRegistros"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->topLevelItemCount(), 3) << respostas.TextosMostrados().join(u'\n').toStdString();
    QTreeWidgetItem *alteracao = grade->topLevelItem(2);
    EXPECT_EQ(alteracao->text(3), QString::fromUtf8("Alteração"));
    EXPECT_EQ(alteracao->text(4).toUpper(), QStringLiteral("PEDVENDAIT"));
    // the event opens under the keys into the grid of its fields
    auto *arvore = qobject_cast<TArvoreDoRegistro *>(grade);
    ASSERT_NE(arvore, nullptr);
    // No detail grid exists until the Right key expands the event.
    EXPECT_EQ(arvore->DetalheDe(alteracao), nullptr);
    ClicarNaCelula(grade, 2, QStringLiteral("Data"));
    Tecla(Qt::Key_Right);
    QTreeWidget *campos = arvore->DetalheDe(alteracao);
    ASSERT_NE(campos, nullptr);
    ASSERT_EQ(campos->topLevelItemCount(), 1);
    EXPECT_EQ(TextoDaCelula(campos, 0, QStringLiteral("Campo")).toUpper(), QStringLiteral("QTDE"));
    EXPECT_EQ(TextoDaCelula(campos, 0, QStringLiteral("Chave")), alteracao->text(6));
    EXPECT_EQ(TextoDaCelula(campos, 0, QStringLiteral("Valor anterior")).toDouble(), 1);
    EXPECT_EQ(TextoDaCelula(campos, 0, QStringLiteral("Valor novo")).toDouble(), 4);
    // closed and opened again, the grid is read again
    Tecla(Qt::Key_Left);
    EXPECT_FALSE(alteracao->isExpanded());
    Tecla(Qt::Key_Right);
    ASSERT_NE(arvore->DetalheDe(alteracao), nullptr);
    // Still one row after reopening: the second reading replaces the first and does not add to it.
    EXPECT_EQ(arvore->DetalheDe(alteracao)->topLevelItemCount(), 1);
}
