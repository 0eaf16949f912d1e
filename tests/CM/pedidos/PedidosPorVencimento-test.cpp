// Orders by due date, analytic and synthetic, by the orders' status; and each product's last
// order lines, N of them in the statuses chosen; and the order list with its items and the
// entry documents that delivered them.
#include "CM/pedidos/PedidosPorVencimento.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

using testsupport::textos;

namespace {

// Prepares the three reports from their option windows and compares the texts of named report
// objects with lists worked out from four seeded orders, one for each of the statuses 'A', 'P',
// 'B' and 'C'. Each test sets the options first, then calls preparado(), which builds and prepares
// the preview, and reads the result with textos(), whose sequence is the printed one. The order
// list needs supplier and place rows that SetUp leaves out, so its tests add their own. The last
// test checks the composition of the SQL text alone and needs no database.
class PedidosPorVencimento : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegistrarRelatorios();
        // Order 1 is due in four parts, 10 + 20 + 30 + 40 = 100, the first in PEDIDO itself and
        // the others in PEDIDOVC. Order 3 has the product on two lines, which tells a count of
        // lines from a count of orders.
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
        // Previews that a test left open are deleted before the base takes its part down.
        // topLevelWidgets() returns a list of its own, so deleting widgets doesn't disturb the
        // loop's iteration.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
    // Takes ownership of the preview that Visualizar() returns. When there is none, the failure
    // carries the messages shown to the user. The function returns a value, so it can't use
    // ASSERT, and callers have to check the pointer before using it.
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
    // By date, 11/03 has orders 1 and 2, 21/03 has 1, 3 and 4, and the last two dates only 1. By
    // name, Alfa's orders 2, 3 and 4 come before Zeta's four instalments. "Abertos" takes 'A'
    // alone here: the partial order 2 is in neither of the narrower lists.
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
        // Compared as std::string because == between two char pointers would compare addresses.
        if (c.situacao == std::string("Todos") && !c.porNome) {
            // Order 1 is split over two cost centres, which must neither repeat its instalment nor
            // halve it.
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetValor")).first(), QStringLiteral("10,00")) << "the order's full value, once";
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("SumGeral")), QStringList{"121,00"});
            // Days from the issue on 01/03 to the due date of 11/03.
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetPrazo")).first(), QStringLiteral("10"));
        }
    }
}

TEST_F(PedidosPorVencimento, SinteticoUmTotalPorData)
{
    TRelPedidosPorVencimento janela(nullptr, QString::fromUtf8("Sintético"));
    EXPECT_TRUE(janela.rgpOrdem->isHidden());
    // The choice of order is hidden in this variant, so selecting the name must not change the
    // sequence by date.
    janela.rbNome->setChecked(true);
    auto tela = preparado(janela);
    ASSERT_TRUE(tela);
    // 11/03 gives 10 + 5 = 15 and 21/03 gives 20 + 7 + 9 = 36; the last two dates have one
    // instalment each.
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
    const Caso casos[] = {
        {0, "Todos", {}},
        {2, "Todos", {"3", "3"}},
        {3, "Todos", {"1", "3", "3"}},
        {9, "Abertos", {"1"}},
        {9, "", {"1", "3", "3"}},
    };
    for (const Caso &c : casos) {
        // A new window for each case, so no option is carried over from the one before.
        TRelacaoUltimosPedidosDeCompra janela(nullptr);
        janela.edtPedidos->setValue(c.n);
        janela.edtSituacao->setCurrentIndex(janela.edtSituacao->findText(QString::fromLatin1(c.situacao)));
        auto tela = preparado(janela);
        ASSERT_TRUE(tela);
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetPedido")), c.pedidos) << c.n << " " << c.situacao;
        // The two lines of order 3 hold 3 and 4 units.
        if (c.n == 2)
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("SumQuantidade")), QStringList{"7"});
    }
}

TEST_F(PedidosPorVencimento, RelacaoDePedidosPorSituacao)
{
    for (const char *sql : {
             "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (7, 'ZETA'), (8, 'ALFA')",
             "insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Depósito')",
             // order 1's item delivered 4 of 10 by two documents, one with a complement of its own
             "update Pedidoit set COMPLEMENT = null, QTDE = 10, ID_ITEM = 101 where NUMPED = 1",
             "insert into DOCPAG (NUMINT, SITPGTO, CODDOC, NUMDOC, SERDOC, DATAEMI, DATENT) values "
             "(90, 'P', 'NF', 501, '1', '2026-03-05 00:00:00', '2026-03-06 00:00:00'), (91, 'P', 'NF', 502, '1', '2026-03-07 00:00:00', '2026-03-08 00:00:00')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    // The first two rows name item 101 and deliver 3 + 1 = 4; their complements, one empty and one
    // null, both match the item's null. The third has no item number and another complement, so
    // its 9 units must stay out, or more would be delivered than the 10 ordered.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, PEDIDO, Id_ItemPedidoIt, COMPLEMENT) values "
                                                "(90, 1, 3, 10, 1, 101, ''), (91, 1, 1, 10, 1, 101, null), (91, 1, 9, 10, 1, null, 'Outro')"));
    struct Caso {
        const char *situacao;
        QStringList pedidos;
    };
    // order 4 is cancelled; every order has a supplier with a FORNEC row and a place
    const Caso casos[] = {
        {"Todos", {"Pedido: 1", "Pedido: 2", "Pedido: 3", "Pedido: 4"}},
        {"Abertos", {"Pedido: 1", "Pedido: 2"}},
        {"Baixados", {"Pedido: 3"}},
        {"Cancelados", {"Pedido: 4"}},
    };
    for (const Caso &c : casos) {
        TRelacaoPedidos janela(nullptr);
        janela.cbxImprimirPedidos->setCurrentIndex(janela.cbxImprimirPedidos->findText(QString::fromLatin1(c.situacao)));
        // The status chosen also appears in the description of the options.
        EXPECT_EQ(janela.DescricaoDasOpcoes(), QStringLiteral("Imprimir pedidos: ") + QString::fromLatin1(c.situacao));
        auto tela = preparado(janela);
        ASSERT_TRUE(tela);
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memPedido")), c.pedidos) << c.situacao;
        if (c.situacao == std::string("Abertos")) {
            // The name printed is the SIGLAFOR of FORNEC, not the NOMECAD of CADASTRO.
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memFornecedor")).first(), QStringLiteral("Fornecedor: 7 - ZETA"));
            // One total for each order listed: 4 units for order 1 and none for order 2, which no
            // document names.
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("TotQtdeEntregue")), (QStringList{"4", "0"}));
            // Order 1 has (10 - 4) × 10.00 to come and order 2 has 2 × 20.00.
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("TotValorAEntregar")), (QStringList{"60,00", "40,00"}));
            // the documents naming the order for the item's product and (empty) complement
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetDocumento")), (QStringList{"NF 501 1", "NF 502 1"}));
            // Quantity times price for each document: 3 × 10.00 and 1 × 10.00.
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetValorTotalNota")), (QStringList{"30,00", "10,00"}));
            // 10 × 10.00 of order 1 plus 2 × 20.00 of order 2; the delivered and the outstanding
            // sums below add up to it.
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("SumValorPedido")), QStringList{"140,00"});
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("SumValorEntregue")), QStringList{"40,00"});
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("SumValorAEntregar")), QStringList{"100,00"});
        }
    }
    // the operator's order fields: supplier, then number
    ModuloDados->Empresa.execute(QStringLiteral("update PEDIDO set FORNECEDOR = 7 where NUMPED = 4"));
    TRelacaoPedidos janela(nullptr);
    // The fields are found by their position in the list, so moving entries in clbCampos means
    // changing 5 and 6 here too.
    for (int i = 0; i < janela.clbCampos->count(); ++i)
        if (i == 5 || i == 6)
            janela.clbCampos->item(i)->setCheckState(Qt::Checked);
    auto tela = preparado(janela);
    ASSERT_TRUE(tela);
    // Order 4 was moved to supplier 7 for this check: before that, sorting by supplier and number
    // gave the same 1, 2, 3, 4 as sorting by number alone. No status was chosen, and the cancelled
    // order is listed all the same.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memPedido")), (QStringList{"Pedido: 1", "Pedido: 4", "Pedido: 2", "Pedido: 3"}));
}

TEST_F(PedidosPorVencimento, RelacaoDePedidosSemFornecedorOuLocalEListagem)
{
    // Only supplier 8 gets a FORNEC row, which leaves order 1 without one; order 3 is then sent to
    // a place that doesn't exist.
    ModuloDados->Empresa.execute(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR) values (8, 'ALFA')"));
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Depósito')"));
    ModuloDados->Empresa.execute(QStringLiteral("update PEDIDO set LOCAL = '009' where NUMPED = 3"));
    // The second argument selects the variant of the window, which has a title and an object name
    // of its own; without it the title is the one checked at the end.
    TRelacaoPedidos listagem(nullptr, QStringLiteral("Listagem"));
    EXPECT_EQ(listagem.windowTitle(), QStringLiteral("Listagem de pedidos"));
    EXPECT_TRUE(listagem.objectName().startsWith(QStringLiteral("RelacaoPedidosLst")));
    auto tela = preparado(listagem);
    ASSERT_TRUE(tela);
    // 1's supplier has no FORNEC row, 3's place is missing
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memPedido")), (QStringList{"Pedido: 2", "Pedido: 4"}));
    EXPECT_EQ(TRelacaoPedidos(nullptr).windowTitle(), QString::fromUtf8("Relação de pedidos"));
}

// No fixture is needed, as AcrescentarCondicao is static and works on text alone.
TEST(RelacaoDePedidosCondicao, DepoisDoWhereDoFiltro)
{
    const QString c = QStringLiteral("(SITPED='B')");
    // The placeholder still stands as a comment, so no filter was applied and the condition has to
    // bring its own WHERE.
    EXPECT_EQ(TRelacaoPedidos::AcrescentarCondicao(QStringLiteral("select * from (select * from X) t\n/*WHERE*/"), c),
              QStringLiteral("select * from (select * from X) t\n/*WHERE*/ WHERE (SITPED='B')"));
    // The filter has already put a WHERE in place of the placeholder, so the condition joins it
    // with AND; a second WHERE would be invalid SQL.
    EXPECT_EQ(TRelacaoPedidos::AcrescentarCondicao(QStringLiteral("select * from (select 1) t\nWHERE ([NUMPED] = :F1)"), c),
              QStringLiteral("select * from (select 1) t\nWHERE ([NUMPED] = :F1) AND (SITPED='B')"));
    // An empty condition returns the statement unchanged, with no WHERE left dangling.
    EXPECT_EQ(TRelacaoPedidos::AcrescentarCondicao(QStringLiteral("select 1"), QString()), QStringLiteral("select 1"));
}

}
