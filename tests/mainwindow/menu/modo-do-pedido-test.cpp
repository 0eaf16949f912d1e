/*
 * Runs menu items with stub actions and checks which mode each rule reads from the request, then
 * checks how an open window is found. The stub turns the request into one line holding the item
 * and the answer of each rule, and the test compares that line with the expected one. The same
 * item may be run from the menu or from a toolbar button, which can change its mode. The last test
 * needs no request: it sets up a main window with an MDI area and searches it by name and class.
 */
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModoDoPedido.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Ownership.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

// What an open function would learn from the request: the item, and each mode rule.
QString modos(const TPedidoDoMenu &p)
{
    return QStringLiteral("%1 modo=%2 produto=%3 pneu=%4 sub=%5 estorno=%6")
        .arg(p.NomeDoItem())
        .arg(ModoDoPedido(p))
        .arg(ModoDoProduto(p))
        .arg(ModoDoPneu(p), ModoDoSubconjunto(p))
        .arg(EstornoDaBaixaDePedido(p) ? 1 : 0);
}

class ModoDoPedidoTeste : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (TIdDoItem item : registrados_)
            RegistrarAcaoDoMenu(item, TAcaoDoMenu());
    }
    // A stub open function, registered the way the item's module will register its own.
    void gravador(TIdDoItem item)
    {
        RegistrarAcaoDoMenu(item, [this](const TPedidoDoMenu &p) { vistos << modos(p); });
        registrados_.push_back(item);
    }
    QStringList vistos;

private:
    std::vector<TIdDoItem> registrados_;
};

TEST_F(ModoDoPedidoTeste, OModoVemDoItemOuDoBotao)
{
    struct Caso {
        TIdDoItem item;
        bool botao;
        const char *esperado;
    };
    // Without a button the "imc" items give mode 2 and the "imm" ones mode 1. The other rules each
    // single out one item here: produto=2 for imcProdutoManutencao, pneu=Edição for immPneuEdicao,
    // sub=Edição for immSubconjuntoEdicao and estorno=1 for immPedidoEstornoBaixa.
    const Caso casos[] = {
        {itm::imcProdutoEdicao, false, "imcProdutoEdicao modo=2 produto=1 pneu=Manutenção sub=Manutenção estorno=0"},
        {itm::imcProdutoManutencao, false, "imcProdutoManutencao modo=2 produto=2 pneu=Manutenção sub=Manutenção estorno=0"},
        {itm::imcPneuEdicao, false, "imcPneuEdicao modo=2 produto=1 pneu=Manutenção sub=Manutenção estorno=0"},
        {itm::immPneuEdicao, false, "immPneuEdicao modo=1 produto=1 pneu=Edição sub=Manutenção estorno=0"},
        {itm::immSubconjuntoEdicao, false, "immSubconjuntoEdicao modo=1 produto=1 pneu=Manutenção sub=Edição estorno=0"},
        {itm::immPedidoBaixa, false, "immPedidoBaixa modo=1 produto=1 pneu=Manutenção sub=Manutenção estorno=0"},
        {itm::immPedidoEstornoBaixa, false, "immPedidoEstornoBaixa modo=1 produto=1 pneu=Manutenção sub=Manutenção estorno=1"},
        // A button counts as an item whose name does not begin with "imc", whatever it stands for.
        {itm::imcPedVendaEdicao, true, "imcPedVendaEdicao modo=1 produto=1 pneu=Manutenção sub=Manutenção estorno=0"},
        {itm::imcPedVendaEdicao, false, "imcPedVendaEdicao modo=2 produto=1 pneu=Manutenção sub=Manutenção estorno=0"},
        {itm::MovBancariosLancamentos, true, "MovBancariosLancamentos modo=1 produto=1 pneu=Manutenção sub=Manutenção estorno=0"},
    };
    QAction itemDoMenu, botao;
    for (const Caso &c : casos) {
        const QString nome = QString::fromUtf8(ItemDoMenu(c.item).Nome);
        SCOPED_TRACE(nome.toStdString());
        vistos.clear();
        gravador(c.item);
        // imcPedVendaEdicao is run both ways: mode 1 through the button, 2 from the menu.
        EXPECT_TRUE(c.botao ? ExecutarItemDoBotao(nome, &itemDoMenu, &botao) : ExecutarItemDoMenu(nome, &itemDoMenu));
        EXPECT_EQ(vistos, QStringList{QString::fromUtf8(c.esperado)});
    }
    // The button is known only while its item runs.
    vistos.clear();
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("imcPedVendaEdicao")));
    // Takes the second field of the line, the one between the first two spaces. The previous run
    // came from a button, so a button still remembered would give modo=1.
    EXPECT_EQ(vistos.value(0).section(u' ', 1, 1), QStringLiteral("modo=2"));
}

// The bank-entry and works editors allow one window: it is found by name and class, also when
// it showed itself in the MDI area with no owner.
TEST_F(ModoDoPedidoTeste, JanelaAbertaPorNomeEClasse)
{
    QMainWindow principal;
    auto *area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    ui::setMainWindow(&principal, area);

    // Known through its owner alone: it is never put in the MDI area. None of the windows here is
    // shown, so the search cannot depend on visibility.
    auto *possuida = new QWidget(&principal, Qt::Window);
    possuida->setObjectName(QStringLiteral("EdicaoLancamentoBancario"));
    ui::setVclClassName(possuida, QStringLiteral("TEdicaoLancamentoBancario"));
    ui::setOwner(possuida, &principal);

    auto *mostrouSe = new QWidget;
    mostrouSe->setObjectName(QStringLiteral("EdicaoObraManutencaoObra"));
    ui::setVclClassName(mostrouSe, QStringLiteral("TEdicaoObra"));
    area->addSubWindow(mostrouSe);

    // Has the name asked for below but is given no class name, so a match by name alone would
    // wrongly return it.
    auto *outraClasse = new QWidget;
    outraClasse->setObjectName(QStringLiteral("ManutencaoLancamentoBancario"));
    area->addSubWindow(outraClasse);

    struct Caso {
        const char *nome;
        const char *classe;
        QWidget *esperada;
    };
    // The name matches in any case, as the second row shows, but the class must agree too: the
    // third row finds nothing although a window of that name is open. The last row asks for a name
    // that no window has.
    const Caso casos[] = {
        {"EdicaoLancamentoBancario", "TEdicaoLancamentoBancario", possuida},
        {"edicaolancamentobancario", "TEdicaoLancamentoBancario", possuida},
        {"EdicaoLancamentoBancario", "TEdicaoObra", nullptr},
        {"EdicaoObraManutencaoObra", "TEdicaoObra", mostrouSe},
        {"ManutencaoLancamentoBancario", "TEdicaoLancamentoBancario", nullptr},
        {"EdicaoObraOrcamento", "TEdicaoObra", nullptr},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LocalizarJanelaAberta(QString::fromUtf8(c.nome), QString::fromUtf8(c.classe)), c.esperada)
            << c.nome << " " << c.classe;
    // A deleted window must no longer be found, or a caller would be handed a pointer to freed
    // memory.
    delete possuida;
    EXPECT_EQ(LocalizarJanelaAberta(QStringLiteral("EdicaoLancamentoBancario"), QStringLiteral("TEdicaoLancamentoBancario")),
              nullptr);
    // The main window is local to this test, so its pointer is withdrawn before it is destroyed.
    ui::setMainWindow(nullptr, nullptr);
}

}
