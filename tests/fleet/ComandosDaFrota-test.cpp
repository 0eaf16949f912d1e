/*
 * Runs fleet menu items by name and compares which opener was reached, with which arguments and
 * for which requester. The fixture registers the fleet's commands, then puts lambdas in the global
 * tables that write one line per call into a shared list. The first two tests set the company
 * parameter, execute an item and compare that list whole. The last test takes the lambdas out
 * again and lets the real registration open a lubrication window. Since those tables are global,
 * the tear-down has to put them back.
 */
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Sf/ParametroDaEmpresa.h"
#include "fleet/ComandosDaFrota.h"
#include "fleet/RegistroFleet.h"
#include "fleet/combustivel/Lubrificacao.h"
#include <QApplication>
#include <QPushButton>
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

// The fleet's open functions replaced by recorders of their arguments and of the requester.
class ComandosDaFrota : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // This comes before the recorders because it registers actions for the reading items
        // itself; run afterwards, it would replace the reading recorder.
        RegistrarFleet();
        TAberturasDaFrota &a = AberturasDaFrota();
        a.AbrirEdicaoDocFinanceiro = [this](const QString &tabela, const QString &grupo, const QString &modulo,
                                            const QString &tipo, std::unique_ptr<TSolicitante> s) {
            // The requester is destroyed when the lambda returns, so its name is copied into the
            // text here.
            chamadas << QStringLiteral("AbrirEdicaoDocFinanceiro(%1,%2,%3,%4) por %5").arg(tabela, grupo, modulo, tipo, s->Nome);
        };
        a.AbrirLubrificacao = [this](const QString &modo, std::unique_ptr<TSolicitante> s) {
            chamadas << QStringLiteral("AbrirLubrificacao(%1) por %2").arg(modo, s->Nome);
        };
        RegistrarLeituraDeMedidor([this](bool manutencao, std::unique_ptr<TSolicitante> s) {
            chamadas << QStringLiteral("AbrirVeiculoLeituraEdicao(%1) por %2").arg(manutencao ? "true" : "false", s->Nome);
        });
    }
    void TearDown() override
    {
        // The recorders hold a pointer to this fixture, so they have to leave the global tables
        // before it is destroyed.
        RestaurarAberturasDaFrota();
        for (TIdDoItem i : {itm::immLeituraDeMedidor, itm::imtLeituraMedidor, itm::imcEquipamentoLeitura,
                            itm::imcLubrificacao, itm::immMTLubrificacao})
            RegistrarAcaoDoMenu(i, TAcaoDoMenu());
        DefinirPersonalizacaoCliente(12, false);
        // The commands made the lookup module on this connection.
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    QStringList chamadas;
};

struct Caso {
    const char *integrada; // null: no value
    bool personalizacao12;
    const char *item;
    bool botao;
    const char *esperado;
};

TEST_F(ComandosDaFrota, LubrificacaoPelaIntegracaoDaManutencao)
{
    // "N" or "n" leads to AbrirLubrificacao and the other values to AbrirEdicaoDocFinanceiro.
    // Setting 12 matters just with "N", where it turns immMTLubrificacao from Movimento to
    // Cadastro; with "S" the item keeps Movimento.
    const Caso casos[] = {
        {"S", false, "imcLubrificacao", false, "AbrirEdicaoDocFinanceiro(DOCREC,Cadastro,MT,Lubrificação interna) por imcLubrificacao"},
        {nullptr, false, "imcLubrificacao", false, "AbrirEdicaoDocFinanceiro(DOCREC,Cadastro,MT,Lubrificação interna) por imcLubrificacao"},
        {"N", false, "imcLubrificacao", false, "AbrirLubrificacao(Cadastro) por imcLubrificacao"},
        {"N", true, "imcLubrificacao", false, "AbrirLubrificacao(Cadastro) por imcLubrificacao"},
        {"S", true, "immMTLubrificacao", false, "AbrirEdicaoDocFinanceiro(DOCREC,Movimento,MT,Lubrificação interna) por immMTLubrificacao"},
        {"", false, "immMTLubrificacao", false, "AbrirEdicaoDocFinanceiro(DOCREC,Movimento,MT,Lubrificação interna) por immMTLubrificacao"},
        {"N", false, "immMTLubrificacao", false, "AbrirLubrificacao(Movimento) por immMTLubrificacao"},
        {"N", true, "immMTLubrificacao", false, "AbrirLubrificacao(Cadastro) por immMTLubrificacao"},
        {"n", false, "immMTLubrificacao", true, "AbrirLubrificacao(Movimento) por immMTLubrificacao"},
        {"S", false, "immMTLubrificacao", true, "AbrirEdicaoDocFinanceiro(DOCREC,Movimento,MT,Lubrificação interna) por immMTLubrificacao"},
    };
    QAction botao;
    // The button's name differs from the item's, so the rows with a button also show that the
    // requester is named after the item.
    botao.setObjectName(QStringLiteral("sbpimmLubrificacao"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.item) + " " + (c.integrada ? c.integrada : "null") + (c.botao ? " botão" : ""));
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ManutençãoIntegrada", c.integrada));
        DefinirPersonalizacaoCliente(12, c.personalizacao12);
        chamadas.clear();
        const QString item = QString::fromUtf8(c.item);
        EXPECT_TRUE(c.botao ? ExecutarItemDoBotao(item, nullptr, &botao) : ExecutarItemDoMenu(item));
        // Comparing the whole list also fails on a second call, and the presenter's messages help
        // to explain a command that opened nothing.
        EXPECT_EQ(chamadas, QStringList{QString::fromUtf8(c.esperado)}) << presenter.texts().join(u'\n').toStdString();
    }
}

// Empty counts as integrated for the readings too, so both commands agree.
TEST_F(ComandosDaFrota, LeituraDeMedidorPelaIntegracaoDaManutencao)
{
    // immLeituraDeMedidor passes true at "N" and false at "S" or no value, while the other two
    // items pass true even at "S".
    const Caso casos[] = {
        {"S", false, "immLeituraDeMedidor", false, "AbrirVeiculoLeituraEdicao(false) por immLeituraDeMedidor"},
        {nullptr, false, "immLeituraDeMedidor", false, "AbrirVeiculoLeituraEdicao(false) por immLeituraDeMedidor"},
        {"N", false, "immLeituraDeMedidor", false, "AbrirVeiculoLeituraEdicao(true) por immLeituraDeMedidor"},
        {"S", false, "imtLeituraMedidor", false, "AbrirVeiculoLeituraEdicao(true) por imtLeituraMedidor"},
        {"S", false, "imcEquipamentoLeitura", false, "AbrirVeiculoLeituraEdicao(true) por imcEquipamentoLeitura"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.item) + " " + (c.integrada ? c.integrada : "null"));
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ManutençãoIntegrada", c.integrada));
        chamadas.clear();
        EXPECT_TRUE(ExecutarItemDoMenu(QString::fromUtf8(c.item)));
        EXPECT_EQ(chamadas, QStringList{QString::fromUtf8(c.esperado)});
    }
}

// Until the maintenance module registers its lubrication editor it says so; the reading items
// come on with the fleet's own readings window.
TEST_F(ComandosDaFrota, SemAJanelaDaManutencaoDizQueNaoFazParte)
{
    // Takes out what SetUp installed, so that the item's availability can be seen to change with
    // the second RegistrarFleet.
    RestaurarAberturasDaFrota();
    for (TIdDoItem i : {itm::immLeituraDeMedidor, itm::imtLeituraMedidor, itm::imcEquipamentoLeitura})
        RegistrarAcaoDoMenu(i, TAcaoDoMenu());
    EXPECT_FALSE(ItemDoMenuDisponivel(QStringLiteral("immLeituraDeMedidor")));
    RegistrarFleet();
    EXPECT_TRUE(ItemDoMenuDisponivel(QStringLiteral("immLeituraDeMedidor")));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ManutençãoIntegrada", "N"));
    presenter.shown.clear();
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("immMTLubrificacao")));
    // the maintenance module gives its lubrication editor, in the movement mode without deletion
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    TLubrificacao *aberta = nullptr;
    // The command returns no pointer to the window it opens, so it is looked for among the
    // application's widgets.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *l = qobject_cast<TLubrificacao *>(w))
            aberta = l;
    ASSERT_NE(aberta, nullptr);
    EXPECT_EQ(aberta->windowTitle(), QString::fromUtf8("Edição de lubrificações"));
    // isVisibleTo asks about the button relative to its window, so the answer does not need the
    // window on screen.
    EXPECT_FALSE(aberta->btnExcluir->isVisibleTo(aberta));
    // Deleted here so that the window is gone before TearDown releases the lookup module.
    delete aberta;
}

}
