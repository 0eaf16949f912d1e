// The order lookup on a new company of either engine: every order when browsing, one order alone
// by its number, the pages' details read only while shown, their empty texts, and a delivery
// with nothing ordered showing no percentage.
#include "CM/pedidos/PedidoConsulta.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "support/ModuloConectado.h"

#include <QTabWidget>

namespace {

// Opens the lookup window with an order number, or 0 to browse, and checks the list in tblBase and
// the detail queries behind the tabs. The detail queries follow both the current tab and the
// current row of tblBase, so the tests move one or the other and look at which query is open and
// what it holds. Inicializar() comes right after construction, before anything is read.
class PedidoConsulta : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Order 1 has 4 units ordered and order 2 has 0, the case in which a delivered percentage
        // can't be worked out.
        for (const QString &sql : {
                 QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (10, 'P10', 'Parafuso', 'G', 'N')"),
                 QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, PAGAR, SITPED) values (1, 500, '2026-03-01', 100, 'A')"),
                 QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, PAGAR, SITPED) values (2, 500, '2026-03-02', 0, 'A')"),
                 QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (1, 10, 4, 25)"),
                 QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (2, 10, 0, 25)"),
             })
            ModuloDados->Empresa.execute(sql);
    }
    static QList<int> Lista(TPedidoConsulta &j)
    {
        QList<int> r;
        for (j.tblBase.first(); !j.tblBase.eof(); j.tblBase.next())
            r << j.tblBase.fieldByName(QStringLiteral("NUMPED")).asInteger();
        return r;
    }
};

TEST_F(PedidoConsulta, NavegaTodosOuMostraUmSoPeloNumero)
{
    // 0 means browse, so both orders are listed and the upper panel stays. 99 doesn't exist: the
    // list is empty, yet the panel is hidden as for a single order.
    const struct {
        int pedido;
        QList<int> lista;
    } casos[] = {{0, {1, 2}}, {2, {2}}, {99, {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pedido);
        TPedidoConsulta janela;
        janela.Inicializar(c.pedido);
        EXPECT_EQ(Lista(janela), c.lista);
        EXPECT_EQ(janela.pnlSuperior->isHidden(), c.pedido > 0);
        EXPECT_EQ(janela.pgcDocumentos->currentWidget(), janela.tbsPrincipal);
    }
}

TEST_F(PedidoConsulta, SoAPaginaMostradaLeSeusDetalhes)
{
    TPedidoConsulta janela;
    janela.Inicializar(0);
    // isVisible() is true only when the parents are shown too, so the grid checks below need the
    // window on screen.
    janela.show();
    EXPECT_FALSE(janela.qryItens.isActive());
    janela.pgcDocumentos->setCurrentWidget(janela.tbsItens);
    ASSERT_TRUE(janela.qryItens.isActive());
    EXPECT_EQ(janela.qryItens.recordCount(), 1);
    EXPECT_TRUE(janela.grdItens->isVisible());
    janela.pgcDocumentos->setCurrentWidget(janela.tbsNotasDeEntrada);
    // Changing the page closes the query of the page left behind and opens that of the new one.
    EXPECT_FALSE(janela.qryItens.isActive());
    EXPECT_TRUE(janela.qryNotaEntrada.isActive());
    EXPECT_FALSE(janela.grdNotaEntrada->isVisible()) << "no entry: the page's text instead";
    janela.pgcDocumentos->setCurrentWidget(janela.tbsAtendimento);
    ASSERT_TRUE(janela.qryPedidoAtd.isActive());
    // Order 1 has 4 units ordered and none delivered, which is a true 0 and not an absent value.
    EXPECT_DOUBLE_EQ(janela.qryPedidoAtd.fieldByName(QStringLiteral("%")).asFloat(), 0.0);
    // Moving the list to order 2 refreshes the page already shown, without changing the tab.
    ASSERT_TRUE(janela.tblBase.locate(QStringLiteral("NUMPED"), 2));
    ASSERT_EQ(janela.qryPedidoAtd.recordCount(), 1);
    EXPECT_TRUE(janela.qryPedidoAtd.fieldByName(QStringLiteral("%")).value().isNull()) << "nothing ordered, no percentage";
}

}
