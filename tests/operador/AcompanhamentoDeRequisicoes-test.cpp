// "Movimento" > "Acompanhamento de requisições...": a place's requisition items followed to their
// map and order, all of them or only those still without an order.
#include "operador/Operador.h"

#include <QAbstractItemView>

using namespace operador;

namespace {

// Follows two requisition items of one place as far as their order and checks the search with and
// without its filter. The test writes the chain straight into the tables, from requisition item to
// map item to order item, and completes it for one item only. It then works the window as the
// operator would: place, search, filter, search again.
class AcompanhamentoDeRequisicoes : public SuiteConectada {};

TEST_F(AcompanhamentoDeRequisicoes, ItensAteOPedido)
{
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('077', 'Obra 77', '01')"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (77, 'P77', 'Cimento', 'G', 'N')"));
    Executar(QString::fromUtf8("insert into \"Requisição\" (\"Número\", Data, Local, Status) values (770, '2026-03-01', '077', 'A')"));
    // The quantities 10 and 4 differ on purpose of the checks below, where Qtde alone tells which
    // item is left.
    Executar(QString::fromUtf8("insert into \"RequisiçãoIt\" (\"Id_RequisiçãoIt\", \"Número\", Produto, Qtde, Autorizado) values "
                               "(7701, 770, 77, 10, 'S'), (7702, 770, 77, 4, 'S')"));
    Executar(QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, Tipo) values (77, '2026-03-02', 'Comum')"));
    // The last column links each map item to its requisition item: 771 to 7701 and 772 to 7702.
    Executar(QString::fromUtf8("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE, \"RequisiçãoIt\") values (771, 77, 77, 10, 7701), "
                               "(772, 77, 77, 4, 7702)"));
    Executar(QStringLiteral("insert into MapcotSI (NUMMAPIT, FORNECEDOR, VALOR) values (771, 1, 50), (772, 1, 20)"));
    Executar(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR) values (7700, 1)"));
    // Only map item 771 is ordered. Item 772 has a supplier's price but no order, and that is the
    // difference the filter must find.
    Executar(QStringLiteral("insert into PEDIDOIT (NUMPED, NUMREF, QTDE, NUMMAPIT) values (7700, 77, 10, 771)"));
    EscolherSistema(QStringLiteral("Compras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Acompanhamento de requisições...")},
                                  QString::fromUtf8("Acompanhamento de requisições"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Local"), QStringLiteral("077"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = janela->findChild<QAbstractItemView *>(QStringLiteral("grdRequisicoes"));
    ASSERT_NE(grade, nullptr);
    // Item 7702 must be listed although it has no order to show.
    ASSERT_EQ(grade->model()->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(grade, 0, QStringLiteral("Pedido")), QStringLiteral("7700"));
    Clicar(janela, QString::fromUtf8("Cotações sem pedido"));
    // The search is repeated once the option is set. The grid pointer is kept, so the window has
    // to refill the same grid and not replace it.
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // The 4 identifies item 7702; a 10 would mean that the filter had kept the ordered one.
    EXPECT_EQ(TextoDaCelula(grade, 0, QStringLiteral("Qtde")), QStringLiteral("4"));
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

} // namespace
