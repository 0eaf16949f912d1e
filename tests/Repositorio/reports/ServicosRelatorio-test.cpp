/*
 * Checks how Perguntar turns its flags into a question box and the button pressed into a result. A
 * RecordingPresenter takes the place of the screen while it is in scope: it keeps each message in
 * shown and replies from answers, from responder or with the default button. The tests call
 * Perguntar and then compare the recorded message with the flags.
 */
#include "Repositorio/reports/ServicosRelatorio.h"

#include "platform/ui/RecordingPresenter.h"

#include <QGuiApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using ui::ModalResult;

// Keeps the order of the buttons, so a comparison also covers their position in the box.
QList<ModalResult> botoes(const ui::Message &m)
{
    QList<ModalResult> r;
    for (const auto &b : m.buttons)
        r.append(b.result);
    return r;
}

TEST(Perguntar, CaixaDePerguntaComOTituloDaAplicacao)
{
    // The display name belongs to the whole application, so it is saved here and put back at the
    // end for the tests that follow.
    const QString tituloAnterior = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tessela Duzad"));
    ui::RecordingPresenter caixas;
    caixas.answers = {ModalResult::Yes, ModalResult::No};

    EXPECT_EQ(Perguntar(QStringLiteral("Confirma a exclusão?"), pbSimNao | pbSegundoBotaoPadrao), rpSim);
    EXPECT_EQ(Perguntar(QStringLiteral("De novo?"), pbSimNao | pbSegundoBotaoPadrao), rpNao);
    ASSERT_EQ(caixas.shown.size(), 2u);
    const ui::Message &m = caixas.shown[0].message;
    EXPECT_EQ(m.icon, ui::Icon::Question);
    EXPECT_EQ(m.caption, QStringLiteral("Tessela Duzad"));
    EXPECT_EQ(m.text, QStringLiteral("Confirma a exclusão?"));
    EXPECT_EQ(botoes(m), (QList<ModalResult>{ModalResult::Yes, ModalResult::No}));
    EXPECT_EQ(m.defaultButton, ModalResult::No);
    QGuiApplication::setApplicationDisplayName(tituloAnterior);
}

TEST(Perguntar, BotoesPelasFlags)
{
    struct Caso {
        int flags;
        QList<ModalResult> botoes;
        ModalResult padrao;
    };
    // The default flag counts positions: the third of Yes, No and Cancel is Cancel. Without one
    // the first button is the default.
    const Caso casos[] = {
        {pbOK, {ModalResult::Ok}, ModalResult::Ok},
        {pbOKCancelar, {ModalResult::Ok, ModalResult::Cancel}, ModalResult::Ok},
        {pbSimNao, {ModalResult::Yes, ModalResult::No}, ModalResult::Yes},
        {pbSimNaoCancelar | pbTerceiroBotaoPadrao, {ModalResult::Yes, ModalResult::No, ModalResult::Cancel},
         ModalResult::Cancel},
        {pbAbortarRepetirIgnorar | pbSegundoBotaoPadrao, {ModalResult::Abort, ModalResult::Retry, ModalResult::Ignore},
         ModalResult::Retry},
        {pbRepetirCancelar, {ModalResult::Retry, ModalResult::Cancel}, ModalResult::Retry},
        {pbOK | pbSegundoBotaoPadrao, {ModalResult::Ok}, ModalResult::Ok}, // no second button to default to
    };
    for (const auto &c : casos) {
        ui::RecordingPresenter caixas; // answers with the default button
        EXPECT_EQ(Perguntar(QStringLiteral("?"), c.flags), int(c.padrao)) << c.flags;
        ASSERT_EQ(caixas.shown.size(), 1u);
        EXPECT_EQ(botoes(caixas.shown[0].message), c.botoes) << c.flags;
    }
}

TEST(Perguntar, ProcessaOsEventosPendentesAntesDaCaixa)
{
    bool processado = false;
    // A zero timer fires only when events are processed, and nothing in this test does so;
    // Perguntar has to. The responder runs when the box would appear and notes whether the timer
    // had already fired.
    QTimer::singleShot(0, [&] { processado = true; });
    ui::RecordingPresenter caixas;
    bool processadoAntes = false;
    caixas.responder = [&](const ui::Message &) -> std::optional<ModalResult> {
        processadoAntes = processado;
        return ModalResult::Yes;
    };
    EXPECT_EQ(Perguntar(QStringLiteral("?"), pbSimNao), rpSim);
    EXPECT_TRUE(processadoAntes);
}

}
