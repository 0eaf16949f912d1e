// A quotation map looked up from "Cadastro" > "Mapa de cotação" > "Consulta...": its number
// typed, its items and the ranked bids shown, and its orders listed by "Pedidos...".
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"

#include <QAbstractItemView>
#include <QDialog>

using namespace operador;

namespace {

// Seeds a map with one item and two bids, then drives the menu and windows to read it back. The
// grids are found by object name and read through their models, so the checks cover what the
// window loaded and not just what the tables hold. The orders window is answered by a handler that
// has to be registered before the button is pressed. It leaves its findings in two locals, which
// are compared after the pending replies have run.
class CotacaoVencedor : public SuiteConectada {};

TEST_F(CotacaoVencedor, MapaConsultadoComSeusLancesEPedidos)
{
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (801, 'Ferragens Oito'), (802, 'Ferragens Nove')"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (80, 'P80', 'Prego', 'G', 'N')"));
    Executar(QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, Tipo, Concluido) values (88, getdate(), 'Comum', 'S')"));
    // Item 881 ties the seed together: both bids below and the order's line point to it through
    // NUMMAPIT, which connects order 880 to map 88.
    Executar(QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE, SITAUT) values (881, 88, 80, 10, 'N')"));
    // The winning bid is inserted second, so insertion order would not put it in row 0. It is also
    // the cheaper one: 10 x 2 = 20 to pay against 10 x 3 = 30.
    Executar(QString::fromUtf8("insert into MapcotSI (NUMMAPIT, FORNECEDOR, VALORUNI, [Qtde disponível], PAGAR, VENCEDOR) values "
                               "(881, 801, 3, 10, 30, 'N'), (881, 802, 2, 10, 20, 'S')"));
    Executar(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR) values (880, 802)"));
    Executar(QStringLiteral("insert into PEDIDOIT (NUMPED, NUMREF, QTDE, NUMMAPIT) values (880, 80, 10, 881)"));
    EscolherSistema(QStringLiteral("Compras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QString::fromUtf8("Mapa de cotação"), QStringLiteral("Consulta...")},
                                  QString::fromUtf8("Mapa de Cotação: Consulta"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Mapa"), QStringLiteral("88"));
    // Leaving the field is what makes the window load map 88; no button is pressed before the
    // grids are read.
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    QAbstractItemView *itens = janela->findChild<QAbstractItemView *>(QStringLiteral("grdItens"));
    QAbstractItemView *lances = janela->findChild<QAbstractItemView *>(QStringLiteral("grdPropostas"));
    ASSERT_TRUE(itens && lances);
    ASSERT_EQ(itens->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(itens, 0, QString::fromUtf8("Descrição")), QStringLiteral("Prego"));
    ASSERT_EQ(lances->model()->rowCount(), 2);
    EXPECT_EQ(TextoDaCelula(lances, 0, QStringLiteral("Fornecedor")), QStringLiteral("Ferragens Nove")) << "the cheaper bid first";
    EXPECT_EQ(TextoDaCelula(lances, 0, QStringLiteral("Valor nominal")), QStringLiteral("2,00"));
    // No row count is -1, so the comparison with 1 fails if the handler never runs or returns
    // before it fills these two.
    int pedidos = -1;
    QString pedido;
    respostas.Quando(
        [&](QWidget *w) {
            auto *lista = w->findChild<QAbstractItemView *>(QStringLiteral("grdPedidos"));
            // Inside the lambda this assertion returns from the lambda alone; the test body goes
            // on and fails at the count, still -1.
            ASSERT_NE(lista, nullptr) << w->windowTitle().toStdString();
            pedidos = lista->model()->rowCount();
            pedido = TextoDaCelula(lista, 0, QStringLiteral("Pedido"));
            Clicar(w, QStringLiteral("Fechar"));
        },
        QString::fromUtf8("Pedidos do mapa de cotação número 88"));
    Clicar(janela, QStringLiteral("Pedidos..."));
    respostas.Concluir(500);
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(pedido, QStringLiteral("880"));
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

} // namespace
