#include "Repositorio/forms/janela/Solicitante.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/RecordingPresenter.h"
#include "sales/PedidosDeVenda.h"
#include "sales/RegistroSales.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <gtest/gtest.h>

namespace {

class PedidosDeVenda : public ::testing::Test {
protected:
    void SetUp() override
    {
        area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        ui::setMainWindow(&principal, area);
    }
    void TearDown() override
    {
        for (TIdDoItem item : sales::ItensDeEdicaoPedVenda())
            RegistrarAcaoDoMenu(item, TAcaoDoMenu());
        for (const sales::ItemDeRelacaoPedVenda &r : sales::ItensDeRelacaoPedVenda())
            RegistrarAcaoDoMenu(r.Item, TAcaoDoMenu());
        sales::CriarEdicaoPedVenda() = [](int, std::unique_ptr<TSolicitante>) {};
        sales::CriarRelacaoPedVenda() = [](bool, std::unique_ptr<TSolicitante>) {};
        ui::setMainWindow(nullptr, nullptr);
    }
    QMainWindow principal;
    QMdiArea *area = nullptr;
    QStringList chamadas;
    ui::RecordingPresenter presenter;
};

// The sales and production order items open the order windows: the editor in the item's mode,
// the relation as the listing only from the registrations' "Listagem...". None is on after the
// start-up's registration until its window is there.
TEST_F(PedidosDeVenda, CadaItemAbreSuaJanelaNoSeuModo)
{
    struct Caso {
        const char *item;
        bool botao;
        const char *esperado;
    };
    const Caso casos[] = {
        {"imcPedVendaEdicao", false, "edição modo 2 por imcPedVendaEdicao"},
        {"immPedVendaEdicao", false, "edição modo 1 por immPedVendaEdicao"},
        {"immPedidoProducaoEdicao", false, "edição modo 1 por immPedidoProducaoEdicao"},
        // the sales toolbar's button stands for the registrations' item, and asks for mode 1
        {"imcPedVendaEdicao", true, "edição modo 1 por imcPedVendaEdicao"},
        {"imcPedVendaListagem", false, "listagem por imcPedVendaListagem"},
        {"immPedVendaRelacao", false, "relação por immPedVendaRelacao"},
        {"immPedidoProducaoRelacao", false, "relação por immPedidoProducaoRelacao"},
    };
    RegistrarSales();
    // the editor and the relation are there from the start-up
    for (const Caso &c : casos)
        EXPECT_TRUE(ItemDoMenuDisponivel(QString::fromLatin1(c.item))) << c.item;
    sales::RegistrarEdicaoPedVenda([this](int modo, std::unique_ptr<TSolicitante> s) {
        chamadas << QStringLiteral("edição modo %1 por %2").arg(modo).arg(s->Nome);
    });
    sales::RegistrarRelacaoPedVenda([this](bool listagem, std::unique_ptr<TSolicitante> s) {
        chamadas << QStringLiteral("%1 por %2").arg(listagem ? "listagem" : "relação", s->Nome);
    });
    QAction itemDoMenu, botao;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.item);
        chamadas.clear();
        const QString nome = QString::fromLatin1(c.item);
        EXPECT_TRUE(c.botao ? ExecutarItemDoBotao(nome, &itemDoMenu, &botao) : ExecutarItemDoMenu(nome, &itemDoMenu));
        EXPECT_EQ(chamadas, QStringList{QString::fromUtf8(c.esperado)});
    }
    // Only the exact mode text makes the listing.
    chamadas.clear();
    for (const char *modo : {"listagem", "Listagem ", "Relação"})
        sales::AbrirRelacaoPedVenda(QString::fromUtf8(modo), std::make_unique<TSolicitante>());
    EXPECT_EQ(chamadas, (QStringList{"relação por ", "relação por ", "relação por "}));
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

} // namespace
