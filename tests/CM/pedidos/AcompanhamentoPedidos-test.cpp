// The follow-up of open orders in its six views: which statuses each reads, the lines' share
// of the payable total, the delivered value and the percentage left, the filter on lines.
#include "CM/pedidos/AcompanhamentoPedidos.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QPlainTextEdit>

using testsupport::textos;

namespace {

// Fixture with three orders of one supplier at one place, chosen so that each view gives a
// different figure when it reads the wrong statuses or shares a total wrongly.
class AcompanhamentoPedidos : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegistrarRelatorios();
        // A line's value is scaled by its order's PAGAR / TOTITENS: in order 1, 220 / 200 = 1.1
        // turns each line of 10 x 10 = 100 into 110. Order 3 has no items total to divide by, so
        // its line counts as 0.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedora Sete')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
                 "insert into REF (NUMREF, CODREF, IDENT) values (1, 'CIM', 'Cimento'), (2, 'ARE', 'Areia')",
                 // 1 open, payable 220 over items of 200; 2 partial; 3 open without an items total
                 "insert into PEDIDO (NUMPED, FORNECEDOR, LOCAL, DATAEMI, TOTITENS, PAGAR, SITPED, Tipo) values "
                 "(1, 7, '001', '2026-03-01', 200, 220, 'A', 'Estoque'), (2, 7, '001', '2026-03-01', 50, 50, 'P', 'Estoque'), "
                 "(3, 7, '001', '2026-03-01', null, 30, 'A', 'Estoque')",
                 "insert into Pedidoit (ID_ITEM, NUMPED, NUMREF, QTDE, Valor) values (11, 1, 1, 10, 10), (12, 1, 2, 10, 10), (21, 2, 1, 5, 10), (31, 3, 2, 3, 10)",
                 // 4 of item 11 delivered
                 "insert into DOCPAG (NUMINT, SITPGTO) values (90, 'P')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, Id_ItemPedidoIt) values (90, 1, 4, 10, 11)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // Previews still open are destroyed before the base class takes its own part down. The
        // loop runs over a list returned by value, so deleting a window doesn't alter the sequence
        // being walked.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
    // Opens the window in the given view, applies the filter, prepares the report and returns the
    // texts printed by one report object, in print order. An exception or an empty preview is
    // recorded as a failure together with what the presenter showed.
    QStringList coluna(const QString &modo, const QString &objeto, const QString &filtro = {})
    {
        TRelAcompanhamentoPedidos janela(nullptr, modo);
        janela.memFiltro->setPlainText(filtro);
        // Declared after the window, so the preview is destroyed first.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela;
        try {
            tela.reset(janela.Visualizar());
        } catch (const std::exception &) {
            ADD_FAILURE() << presenter.texts().join(u'\n').toStdString();
            return {};
        }
        EXPECT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        // A preview that can't be prepared yields a word that matches no expected column, so the
        // comparison fails instead of passing on an empty list.
        if (!tela || !tela->Preparar())
            return {QStringLiteral("falhou")};
        return textos(tela->Preparado(), objeto);
    }
};

TEST_F(AcompanhamentoPedidos, SeisVisoes)
{
    struct Caso {
        const char *modo, *objeto;
        QStringList esperado;
    };
    // The supplier view leaves out partial order 2: its total is 110 + 110 + 0, without that
    // order's 50. Delivered is 4 x 10 x 1.1 = 44. The percentage left goes by quantity: (6 + 10 +
    // 3) of (10 + 10 + 3) is 19 / 23 = 82.61. The order views do include order 2. An unknown view
    // name prints the same orders as PedidoEProduto.
    const Caso casos[] = {
        // 110 + 110 of order 1, 0 of order 3 without an items total
        {"Fornecedor", "DetValortotal", {"220,00"}},
        {"Fornecedor", "DetValorentregue", {"44,00"}},
        {"Fornecedor", "DetPorcentual", {"82,61"}},
        {"Pedido", "DetPedido", {"1", "2", "3"}},
        // the order prints on its first product only
        {"PedidoEProduto", "DetPedido", {"1", "", "2", "3"}},
        // the supplier again where an order starts, not within one
        {"PedidoEProduto", "DetForn", {"7", "", "7", "7"}},
        {"Pedido", "DetForn", {"7", "", ""}},
        {"Pedido", "DetLocal", {"001", "", ""}},
        {"PedidoEProduto", "DetPorcentual", {"60,00", "100,00", "100,00", "100,00"}},
        {"Local", "DetLocal", {"001"}},
        {"LocalEProduto", "DetProduto", {"1", "2"}},
        {"FornecedorEProduto", "DetAentregar", {"6", "13"}},
        {"qualquer", "DetPedido", {"1", "", "2", "3"}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(coluna(QString::fromLatin1(c.modo), QString::fromLatin1(c.objeto)), c.esperado) << c.modo << " " << c.objeto;
}

TEST_F(AcompanhamentoPedidos, FiltroEscolheLinhasETotais)
{
    // Product 2 is on orders 1 and 3 only, so order 2 drops out.
    EXPECT_EQ(coluna(QStringLiteral("Pedido"), QStringLiteral("DetPedido"), QStringLiteral("Produto: 2")), (QStringList{"1", "3"}));
    // This view's total includes the 50 of partial order 2, which the supplier view leaves out.
    EXPECT_EQ(coluna(QStringLiteral("Pedido"), QStringLiteral("TotalGeralValortotal")), QStringList{"270,00"}) << "110 + 110 + 50 + 0";
    // Only item 11 is below 100: 6 of 10 left, 60%. Item 12 belongs to the same order but is
    // dropped, since the range is tested line by line.
    EXPECT_EQ(coluna(QStringLiteral("PedidoEProduto"), QStringLiteral("DetPedido"), QStringLiteral("Porcentual a entregar: 0:99")), QStringList{"1"})
        << "the filter keeps single lines";
}

}
