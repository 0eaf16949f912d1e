#pragma once
// Runs the error and support windows without blocking and keeps what they showed.
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/SuporteQVR.h"
#include "platform/ui/Modal.h"

#include <QPlainTextEdit>
#include <functional>
#include <gtest/gtest.h>

struct JanelasDeErro {
    int vezes = 0;
    QString edtErro;
    QString edtDetalhes;
    QStringList informacoes;
    int suportes = 0;
    QString mensagemDoSuporte;
    // Runs inside the error window while it is open, e.g. to click the support link.
    std::function<void(TMostrarException &)> aoMostrar;
    // Runs inside the support window while it is open.
    std::function<void(TSuporteQVR &)> aoMostrarSuporte;

    ui::ScopedModalRunner runner{[this](QWidget *w) {
        if (auto *suporte = qobject_cast<TSuporteQVR *>(w)) {
            ++suportes;
            mensagemDoSuporte = suporte->edtMensagem->toPlainText();
            if (aoMostrarSuporte)
                aoMostrarSuporte(*suporte);
            return int(ui::ModalResult::Ok);
        }
        auto *janela = qobject_cast<TMostrarException *>(w);
        EXPECT_NE(janela, nullptr) << "an unexpected modal window";
        if (!janela)
            return 0;
        ++vezes;
        edtErro = janela->edtErro->toPlainText();
        edtDetalhes = janela->edtDetalhes->toPlainText();
        informacoes = janela->InformacoesTecnicas;
        if (aoMostrar)
            aoMostrar(*janela);
        return int(ui::ModalResult::Ok);
    }};
};
