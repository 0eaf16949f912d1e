// The removed items' hidden layer on a bar of its own: kept through rebuilds, and lifting it
// never shows what another rule hides.
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/Tag.h"

#include <QAction>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

struct CamadaLimpa {
    ~CamadaLimpa()
    {
        RestaurarItensRemovidosDoMenu();
        RestaurarItensDoMenu();
    }
};

TEST(CamadaDeRemovidos, SobreviveAReconstrucaoESoMostraOQueNadaMaisOculta)
{
    CamadaLimpa limpa;
    QMenuBar barra;
    for (const char *nome : {"CopiarBancoDeDados", "BancoDeDadosUsuarios", "imbTabelasRegistro", "Manuteno1"})
        RemoverItemDoMenu(QString::fromLatin1(nome));
    RemoverItemDoMenu(QString());
    // Switched off by the company, hidden by an installation option.
    DefinirTagDoItem(QStringLiteral("BancoDeDadosUsuarios"), -1);
    OcultarItemDoMenu(QStringLiteral("imbTabelasRegistro"));
    EXPECT_EQ(ItensRemovidosDoMenu(), (QStringList{"bancodedadosusuarios", "copiarbancodedados", "imbtabelasregistro",
                                                   "manuteno1"}));

    for (const char *sistema : {"SF", "BO"}) {
        SCOPED_TRACE(sistema);
        MontarMenus(&barra, QLatin1String(sistema));
        for (const char *nome : {"CopiarBancoDeDados", "BancoDeDadosUsuarios", "imbTabelasRegistro", "Manuteno1"})
            EXPECT_FALSE(LocalizarAcaoDoMenu(&barra, QString::fromLatin1(nome))->isVisible()) << nome;
        EXPECT_TRUE(LocalizarAcaoDoMenu(&barra, QStringLiteral("imbAtualizaTriggersRegistro"))->isVisible());
    }

    for (const char *nome : {"CopiarBancoDeDados", "BancoDeDadosUsuarios", "imbTabelasRegistro", "Manuteno1"}) {
        RemoverItemDoMenu(QString::fromLatin1(nome), false);
        ReexibirItemDoMenu(&barra, QString::fromLatin1(nome), QStringLiteral("BO"), true);
    }
    EXPECT_TRUE(LocalizarAcaoDoMenu(&barra, QStringLiteral("copiarbancodedados"))->isVisible());
    EXPECT_TRUE(LocalizarAcaoDoMenu(&barra, QStringLiteral("Manuteno1"))->isVisible());
    EXPECT_FALSE(LocalizarAcaoDoMenu(&barra, QStringLiteral("BancoDeDadosUsuarios"))->isVisible());
    EXPECT_EQ(ui::tag(LocalizarAcaoDoMenu(&barra, QStringLiteral("BancoDeDadosUsuarios"))), -1);
    EXPECT_FALSE(LocalizarAcaoDoMenu(&barra, QStringLiteral("imbTabelasRegistro"))->isVisible());
    EXPECT_TRUE(ItensRemovidosDoMenu().isEmpty());
}

} // namespace
