#pragma once
// The options window opened from "O&pções..." of a real main window, driven while it is
// shown modally.
#include "support/JanelaConectada.h"

#include "Repositorio/forms/erro/MostrarException.h"
#include "mainwindow/servicos/OpcoesSF.h"

#include <functional>

class OpcoesPeloMenu : public JanelaConectada {
protected:
    // Runs "O&pções..." from the menu bar; `acao` drives the window and the window's modal
    // result is what it returns. Other modal windows go to `outras`; error windows are counted.
    void opcoes(const std::function<void(TOpcoesSF &)> &acao)
    {
        abertas = 0;
        ui::ScopedModalRunner executor([&](QWidget *w) {
            if (auto *janela = qobject_cast<TOpcoesSF *>(w)) {
                ++abertas;
                EXPECT_EQ(JanelaDeOpcoes(), janela);
                janela->show();
                acao(*janela);
                return ui::modalResult(janela);
            }
            if (qobject_cast<TMostrarException *>(w))
                ++erros;
            if (outras)
                return outras(w);
            return int(ui::ModalResult::Cancel);
        });
        QAction *opcoesDoMenu = item(QStringLiteral("mprBancoDeDadosOpcoes"));
        ASSERT_NE(opcoesDoMenu, nullptr);
        ASSERT_TRUE(opcoesDoMenu->isEnabled());
        opcoesDoMenu->trigger();
        ASSERT_EQ(abertas, 1) << mostrado().toStdString();
    }

    int abertas = 0;
    int erros = 0;
    // Answers the other modal windows (a file dialog, the expression history).
    std::function<int(QWidget *)> outras;
};
