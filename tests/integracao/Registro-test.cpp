// Every module registers the actions of its own menu items; the menu table says which module
// owns each item. Lists, per module, the items that have a handler but no action yet.
#include "mainwindow/MenuPrincipalBase.h"
#include "mainwindow/servicos/Menu.h"
#include "Sf/RegistroSf.h"
#include "Caixas/RegistroCaixas.h"
#include "assets/RegistroAssets.h"
#include "banking/RegistroBanking.h"
#include "Quitacao/RegistroQuitacao.h"
#include "fleet/RegistroFleet.h"
#include "fleet/Veiculo.h"
#include "mainwindow/servicos/ServicosDaConexao.h"
#include "masterdata/RegistroMasterdata.h"
#include "nfe/RegistroNfe.h"
#include "sales/EdicaoPedVenda.h"
#include "sales/RegistroSales.h"
#include "CM/RegistroCM.h"
#include "PD/RegistroPD.h"

#include <QMap>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// What app/main.cpp registers.
void RegistrarModulos()
{
    // Each test in this file calls this again, normally in one process, so the registration
    // functions must bear being repeated.
    RegistrarJanelaPrincipal();
    RegistrarMasterdata();
    RegistrarFleet();
    RegistrarBanking();
    RegistrarQuitacao();
    RegistrarSf();
    RegistrarCaixas();
    RegistrarAssets();
    RegistrarNfe();
    RegistrarPD();
    RegistrarSales();
    RegistrarCM();
}

// Tells whether an item needs an action of its own. It works both ways below: a missing action is
// noted only when this is true, and a registered action is an error when it is false.
bool TemAcaoPropria(const TItemDeMenu &item)
{
    return item.Forma != TFormaDoManipulador::Nenhuma && item.Forma != TFormaDoManipulador::Vazio
           && item.Forma != TFormaDoManipulador::Encaminhamento;
}

} // namespace

TEST(RegistroDosModulos, CadaModuloRegistraSoOQueEhSeu)
{
    RegistrarModulos();
    QStringList erros;
    QMap<QString, QStringList> semAcao;
    QMap<QString, int> comAcao;
    // Each item ends in one of four ways: skipped, noted in semAcao, reported in erros, or counted
    // in comAcao under its owner.
    for (const TItemDeMenu &item : ItensDoMenu()) {
        const QString nome = QString::fromUtf8(item.Nome);
        const QString dono = QString::fromUtf8(item.Modulo);
        if (!AcaoDoMenuRegistrada(nome)) {
            // A handler without an action doesn't fail the test; it only goes into the printed
            // list.
            if (TemAcaoPropria(item))
                semAcao[dono] << nome;
            continue;
        }
        // The form is checked before the owner, so an item adds at most one error.
        if (!TemAcaoPropria(item))
            erros << nome + QStringLiteral(": an action on an item whose handler the table gives as none, empty or forwarding");
        else if (ModuloDaAcaoDoMenu(nome) != dono)
            erros << nome + QStringLiteral(": registered by '") + ModuloDaAcaoDoMenu(nome)
                         + QStringLiteral("', the table names '") + dono + u'\'';
        else
            ++comAcao[dono];
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // Without these two checks the test would also pass if nothing had been registered, because
    // erros would then be empty too.
    EXPECT_GT(comAcao.value(QStringLiteral("mainwindow")), 0);
    EXPECT_GT(comAcao.value(QStringLiteral("masterdata")), 0);

    // Joins the keys of both maps, so a module with all its actions in place, absent from semAcao,
    // still gets a line. Further down, value() gives 0 or an empty list for a missing key.
    QStringList modulos = semAcao.keys();
    for (const QString &m : comAcao.keys())
        if (!modulos.contains(m))
            modulos << m;
    modulos.sort();
    for (const QString &m : modulos) {
        std::cout << m.toStdString() << ": " << comAcao.value(m) << " with an action, " << semAcao.value(m).size()
                  << " without";
        if (!semAcao.value(m).isEmpty())
            std::cout << ": " << semAcao.value(m).join(QStringLiteral(", ")).toStdString();
        std::cout << "\n";
    }
}

// A forwarding item is as available as the item it names.
TEST(RegistroDosModulos, EncaminhamentoSegueODestino)
{
    RegistrarModulos();
    for (const TItemDeMenu &item : ItensDoMenu())
        if (item.Forma == TFormaDoManipulador::Encaminhamento) {
            // Acao holds the name of another menu item here. Two unavailable items also count as
            // equal.
            EXPECT_EQ(ItemDoMenuDisponivel(QString::fromUtf8(item.Nome)), ItemDoMenuDisponivel(QString::fromUtf8(item.Acao)))
                << item.Nome;
        }
}

// The fleet keeps its meter service per connection through the services below it.
TEST(RegistroDosModulos, ServicosDaConexaoDosModulos)
{
    RegistrarModulos();
    // Registering alone must not create the service, and whatever ran earlier in the process must
    // have released it.
    ASSERT_EQ(Veiculo, nullptr);
    CriarServicosDaConexao();
    EXPECT_NE(Veiculo, nullptr);
    LiberarServicosDaConexao();
    EXPECT_EQ(Veiculo, nullptr);
}

// The order editor prints a new production order's sheet through the production library.
TEST(RegistroDosModulos, FichaDeProducaoAposOPedido)
{
    // The function returns a reference to a hook that outlives a test. Clearing it first proves
    // that the registration below is what sets it.
    sales::ImprimirFichaDeProducaoDireto() = nullptr;
    RegistrarModulos();
    EXPECT_TRUE(sales::ImprimirFichaDeProducaoDireto());
    EXPECT_TRUE(AcaoDoMenuRegistrada(QStringLiteral("immProducaoFicha")));
    EXPECT_TRUE(AcaoDoMenuRegistrada(QStringLiteral("immProducaoEtiqueta")));
}
