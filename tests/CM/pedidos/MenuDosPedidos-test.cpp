// The order editors from the menu of a real main window: the registration items ("imc") give
// the maintenance page and the delete button, the movement items neither; the goods and the
// service order each in its own caption.
#include "CM/pedidos/EdicaoPedido.h"
#include "CM/RegistroCM.h"
#include "support/JanelaConectada.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

class MenuDosPedidos : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        RegistrarCM();
        abrir();
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
        // the purchasing system, whose menus hold both kinds of item
        janela->SelecionarSistema(QStringLiteral("CS"));
    }
};

TEST_F(MenuDosPedidos, ItensDeCadastroDaoManutencaoEExcluir)
{
    const struct {
        const char *item, *titulo;
        bool manutencao;
    } casos[] = {
        {"imcPedidoEdicao", "Pedido: Edição", true},
        {"immPedidoEdicao", "Pedido: Edição", false},
        {"imcEdicaoPedidoOS", "OS: Edição", true},
        {"immEdicaoPedidoOS", "OS: Edição", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        auto *janela = peloMenu<TEdicaoPedido>(c.item);
        ASSERT_NE(janela, nullptr);
        EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(janela->Modo(), c.manutencao ? 2 : 1);
        EXPECT_EQ(janela->pgcPaginas->indexOf(janela->tbsManutencao) >= 0, c.manutencao);
        EXPECT_EQ(janela->btnExcluir->isVisibleTo(janela), c.manutencao);
        EXPECT_EQ(janela->Tipo().Servico, QByteArray(c.item).contains("OS"));
        janela->close();
        delete janela;
    }
}

}
