/*
 * Checks that two menu items, one for the NF-e and one for the NFC-e, lead to the same generation
 * window, each passing its own model and its name as the requester. The test goes through the
 * states in order: generic module actions alone, a direct call with no window registered, then the
 * registered actions with a recorder in place of the window. Menu actions and the window creator
 * are shared by the whole program, so the fixture puts neutral ones back after the test.
 */
#include "Repositorio/forms/janela/Solicitante.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/Menu.h"
#include "nfe/MontarEnvioNfeV3.h"
#include "nfe/RegistroNfe.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/RecordingPresenter.h"

#include <QMainWindow>
#include <QMdiArea>
#include <gtest/gtest.h>

namespace {

class GeracaoDaNota : public ::testing::Test {
protected:
    void SetUp() override
    {
        area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        ui::setMainWindow(&principal, area);
    }
    // The recorder registered by the test captures the fixture; left in place, it would be called
    // by a later test on a destroyed object. An empty action switches off a menu item.
    void TearDown() override
    {
        for (const nfe::ItemDeMontarEnvioNfe &m : nfe::ItensDeMontarEnvioNfe())
            RegistrarAcaoDoMenu(m.Item, TAcaoDoMenu());
        nfe::CriarMontarEnvioNfeV3() = [](bool, std::unique_ptr<TSolicitante>) {};
        // TearDown runs before the members are destroyed, so the main window is withdrawn while it
        // still exists.
        ui::setMainWindow(nullptr, nullptr);
    }
    QMainWindow principal;
    QMdiArea *area = nullptr;
    QStringList chamadas;
    ui::RecordingPresenter presenter;
};

// The NF-e's and the NFC-e's generation items open the one desk, each with its model; before
// the desk registers they stay off, and a call that comes before it (a user routine's) says the
// window is missing.
TEST_F(GeracaoDaNota, CadaItemAbreAGeracaoDoSeuModelo)
{
    const std::pair<const char *, const char *> casos[] = {
        {"imnMontarEnvioNFeV3", "NF-e por imnMontarEnvioNFeV3"},
        {"immGeracaoNFCe", "NFC-e por immGeracaoNFCe"},
    };
    RegistrarAcoesGenericasDoModulo(QStringLiteral("NFE"));
    for (const auto &[item, _] : casos) {
        EXPECT_FALSE(ItemDoMenuDisponivel(QString::fromLatin1(item))) << item;
        presenter.shown.clear();
        EXPECT_FALSE(ExecutarItemDoMenu(QString::fromLatin1(item))) << item;
        // value(0) gives an empty string when no box was shown, so the check fails instead of
        // reading past the list.
        EXPECT_TRUE(presenter.texts().value(0).startsWith(QString::fromUtf8("A opção 'Geração...' ainda não está disponível")))
            << presenter.texts().join(u'\n').toStdString();
        EXPECT_TRUE(MotivoDoItemIndisponivel(QString::fromLatin1(item)).contains(QStringLiteral("Nota fiscal eletrônica")))
            << item;
    }
    presenter.shown.clear();
    // Skips the menu and its availability test, as a user routine would, and so reaches the
    // message about the window.
    nfe::AbrirMontarEnvioNfeV3(true);
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(
                                     "Ainda não disponível: a janela \"Geração de Nota Fiscal Eletrônica V3.10\" ainda não faz "
                                     "parte do programa")});
    presenter.shown.clear();
    RegistrarNfe();
    for (const auto &[item, _] : casos)
        EXPECT_TRUE(ItemDoMenuDisponivel(QString::fromLatin1(item))) << item;
    // From here the window creator only notes the model and the requester's name. It owns the
    // requester, which is freed when the call ends.
    nfe::RegistrarMontarEnvioNfeV3([this](bool nfce, std::unique_ptr<TSolicitante> s) {
        chamadas << QStringLiteral("%1 por %2").arg(nfce ? "NFC-e" : "NF-e", s->Nome);
    });
    for (const auto &[item, esperado] : casos) {
        chamadas.clear();
        EXPECT_TRUE(ExecutarItemDoMenu(QString::fromLatin1(item))) << item;
        EXPECT_EQ(chamadas, QStringList{QString::fromUtf8(esperado)});
    }
    // Nothing was shown since the actions were registered: neither item fell back to an
    // unavailable message.
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

} // namespace
