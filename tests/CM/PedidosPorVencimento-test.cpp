// Orders by due date, analytic and synthetic, by the orders' status; and each product's last
// order lines, N of them in the statuses chosen.
#include "CM/PedidosPorVencimento.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "support/ModuloConectado.h"

#include "../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

using testsupport::textos;

namespace {

// Seeds four orders whose status, supplier and due dates make the filters and orderings tried give
// different lists, then prepares the reports and reads the printed fields back by name. SetUp
// registers the reports before a window is asked to preview one. From there preparado turns a
// parameter window into a prepared preview, and textos takes the values of one named field from
// it.
class PedidosPorVencimento : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegistrarRelatorios();
        // An order's first due date and value stand in PEDIDO and the further ones in PEDIDOVC, so
        // order 1 falls due four times: 10 + 20 + 30 + 40 = 100, also the sum of its cost centres.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Zeta Materiais'), (8, 'Alfa Ferragens')",
                 "insert into REF (NUMREF, CODREF, IDENT, UNIDADE) values (1, 'CIM', 'Cimento', 'SC')",
                 // 1: open, three further instalments, two cost centres; 2: partial 'P'; 3: closed
                 "insert into PEDIDO (NUMPED, FORNECEDOR, LOCAL, DATAEMI, DATAVENC, VALOR, SITPED, Tipo) values "
                 "(1, 7, '001', '2026-03-01 00:00:00', '2026-03-11 00:00:00', 10, 'A', 'Estoque'), "
                 "(2, 8, '001', '2026-03-01 00:00:00', '2026-03-11 00:00:00', 5, 'P', 'Estoque'), "
                 "(3, 8, '001', '2026-03-02 00:00:00', '2026-03-21 00:00:00', 7, 'B', 'Estoque'), "
                 "(4, 8, '001', '2026-03-02 00:00:00', '2026-03-21 00:00:00', 9, 'C', 'Estoque')",
                 "insert into PEDIDOVC (NUMPED, DATAVENC, VALOR) values (1, '2026-03-21 00:00:00', 20), (1, '2026-03-31 00:00:00', 30), (1, '2026-04-10 00:00:00', 40)",
                 "insert into PEDIDOCC (NUMPED, CONTACC, VALOR) values (1, 'CC1', 50), (1, 'CC2', 50), (2, 'CC1', 5), (3, 'CC1', 7), (4, 'CC1', 9)",
                 "insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (1, 'EV1', 100), (2, 'EV1', 5), (3, 'EV1', 7), (4, 'EV1', 9)",
                 "insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (1, 1, 1, 10), (2, 1, 2, 20), (3, 1, 3, 30), (3, 1, 4, 40), (4, 1, 5, 50)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
    // Takes ownership of the window Visualizar returns. Without one it records a failure with the
    // messages shown and returns null; a failed preparation is recorded too, but the window is
    // still returned, so the caller's ASSERT_TRUE stops only the first case.
    template <class J> std::unique_ptr<TVisualizacaoDeRelatorio> preparado(J &j)
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        EXPECT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        if (tela && !tela->Preparar())
            ADD_FAILURE() << "not prepared";
        return tela;
    }
};

TEST_F(PedidosPorVencimento, AnaliticoPorSituacaoEOrdem)
{
    struct Caso {
        const char *situacao;
        bool porNome;
        QStringList pedidos;
    };
    // By date, 11/03 has orders 1 and 2, 21/03 has 1, 3 and 4, and the last two dates only order
    // 1. By name, Alfa's 2, 3 and 4 come before Zeta's four instalments. Order 2, in status P, is
    // in neither Abertos nor Baixados.
    const Caso casos[] = {
        {"Todos", false, {"1", "2", "1", "3", "4", "1", "1"}},
        {"Abertos", false, {"1", "1", "1", "1"}},
        {"Baixados", false, {"3"}},
        {"Todos", true, {"2", "3", "4", "1", "1", "1", "1"}},
    };
    for (const Caso &c : casos) {
        TRelPedidosPorVencimento janela(nullptr, QString::fromUtf8("Analítico"));
        janela.cbxConsiderarPedidos->setCurrentIndex(janela.cbxConsiderarPedidos->findText(QString::fromLatin1(c.situacao)));
        (c.porNome ? janela.rbNome : janela.rbVencimento)->setChecked(true);
        auto tela = preparado(janela);
        ASSERT_TRUE(tela);
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetPedido")), c.pedidos) << c.situacao << " " << c.porNome;
        // Compared as std::string, since == on two char pointers would compare addresses.
        if (c.situacao == std::string("Todos") && !c.porNome) {
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetValor")).first(), QStringLiteral("10,00")) << "the order's full value, once";
            // Order 1 gives 100 and the others 5 + 7 + 9, so 121; its two cost centres do not
            // count it twice.
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("SumGeral")), QStringList{"121,00"});
            // Issued on 01/03 and due on 11/03, so 10 days.
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetPrazo")).first(), QStringLiteral("10"));
        }
    }
}

TEST_F(PedidosPorVencimento, SinteticoUmTotalPorData)
{
    TRelPedidosPorVencimento janela(nullptr, QString::fromUtf8("Sintético"));
    // isHidden is asked rather than isVisible, which is false for any widget of a window not yet
    // shown.
    EXPECT_TRUE(janela.rgpOrdem->isHidden());
    // Choosing the order by name changes nothing here: the totals still come by date, 10 + 5, 20 +
    // 7 + 9, 30 and 40.
    janela.rbNome->setChecked(true);
    auto tela = preparado(janela);
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetValor")), (QStringList{"15,00", "36,00", "30,00", "40,00"}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetVencimento")).first(), QStringLiteral("11/03/2026"));
}

TEST_F(PedidosPorVencimento, UltimosPedidosPorProduto)
{
    struct Caso {
        int n;
        const char *situacao;
        QStringList pedidos;
    };
    // The number counts order lines, not orders: 2 takes both lines of order 3, and 3 adds the
    // line of order 1, printed first. Orders 2 and 4, in statuses P and C, stay out even with 9
    // asked and no status chosen.
    const Caso casos[] = {
        {0, "Todos", {}},
        {2, "Todos", {"3", "3"}},
        {3, "Todos", {"1", "3", "3"}},
        {9, "Abertos", {"1"}},
        {9, "", {"1", "3", "3"}},
    };
    for (const Caso &c : casos) {
        TRelacaoUltimosPedidosDeCompra janela(nullptr);
        janela.edtPedidos->setValue(c.n);
        janela.edtSituacao->setCurrentIndex(janela.edtSituacao->findText(QString::fromLatin1(c.situacao)));
        auto tela = preparado(janela);
        ASSERT_TRUE(tela);
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetPedido")), c.pedidos) << c.n << " " << c.situacao;
        // The quantities of order 3's two lines, 3 + 4.
        if (c.n == 2)
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("SumQuantidade")), QStringList{"7"});
    }
}

}
