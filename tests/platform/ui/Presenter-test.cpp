/*
 * Runs message boxes and modal windows and checks the answers that come back. A RecordingPresenter
 * takes over ui::presenter() for as long as it lives, so questions and notices land in its shown
 * list instead of on the screen. The tests that open a real box or window queue a zero-delay timer
 * before the blocking call, and the timer acts once the nested event loop is running. Answers
 * travel as ui::ModalResult, cast to int where runModal is involved.
 */
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/RecordingPresenter.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(RecordingPresenterTest, AnswersFromResponderThenQueueThenDefault)
{
    ui::RecordingPresenter rec;
    // A queued answer serves one question: the first call takes No, and the second finds the queue
    // empty and gets its default, Yes.
    rec.answers = {ui::ModalResult::No};
    const QList<ui::ButtonSpec> yesNo{{ui::ModalResult::Yes, {}}, {ui::ModalResult::No, {}}};
    EXPECT_EQ(ui::question("P", "primeira", yesNo, ui::ModalResult::Yes), ui::ModalResult::No);
    EXPECT_EQ(ui::question("P", "segunda", yesNo, ui::ModalResult::Yes), ui::ModalResult::Yes);
    // Returning nullopt leaves the question to the other sources of an answer.
    rec.responder = [](const ui::Message &m) -> std::optional<ui::ModalResult> {
        if (m.text == "terceira")
            return ui::ModalResult::Cancel;
        return std::nullopt;
    };
    EXPECT_EQ(ui::question("P", "terceira", yesNo, ui::ModalResult::Yes), ui::ModalResult::Cancel);
    ui::exceptionBox("falhou");
    // The exception box shares the list with the questions, which makes four entries; the assert
    // guards the index 3 used below.
    ASSERT_EQ(rec.shown.size(), 4u);
    EXPECT_EQ(rec.texts(), QStringList({"primeira", "segunda", "terceira", "falhou"}));
    EXPECT_TRUE(rec.shown[3].exception);
    EXPECT_EQ(rec.shown[0].message.icon, ui::Icon::Question);
}

TEST(RecordingPresenterTest, RestoresThePresenterItReplaced)
{
    ui::Presenter *standard = &ui::presenter();
    {
        ui::RecordingPresenter outer;
        {
            // With two recorders alive the newest takes the message, and leaving its block hands
            // the presenter back to outer.
            ui::RecordingPresenter inner;
            ui::information("C", "x");
            EXPECT_EQ(inner.shown.size(), 1u);
            EXPECT_TRUE(outer.shown.empty());
        }
        EXPECT_EQ(&ui::presenter(), &outer);
    }
    EXPECT_EQ(&ui::presenter(), standard);
}

// Esc on the program's own boxes: the way out where the box has one, else its default answer,
// never a button of its own such as the error box's "Detalhes".
TEST(MessageBoxPresenterTest, EscAnswersTheWayOutOrTheDefault)
{
    using R = ui::ModalResult;
    struct Caso {
        QList<ui::ButtonSpec> botoes;
        R padrao;
        R esperado;
    };
    // The first row has no way out, so Esc gives the default Ok and not NoToAll. In the last row
    // Abort wins over the default Retry.
    const Caso casos[] = {
        {{{R::Ok, {}}, {R::NoToAll, QStringLiteral("&Detalhes")}}, R::Ok, R::Ok},
        {{{R::Yes, {}}, {R::No, {}}}, R::Yes, R::No},
        {{{R::Ok, {}}, {R::Cancel, {}}}, R::Ok, R::Cancel},
        {{{R::Yes, {}}, {R::YesToAll, {}}, {R::No, {}}, {R::NoToAll, {}}}, R::Yes, R::No},
        {{{R::Abort, {}}, {R::Retry, {}}, {R::Ignore, {}}}, R::Retry, R::Abort},
    };
    ui::MessageBoxPresenter caixas;
    for (const Caso &c : casos) {
        QString mostrada;
        QTimer::singleShot(0, [&mostrada] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!caixa)
                return;
            mostrada = caixa->text();
            QTest::keyClick(caixa, Qt::Key_Escape);
            // If Esc did not close the box, this ends its loop, so the test fails on the answer
            // instead of hanging.
            if (caixa->isVisible())
                caixa->done(0);
        });
        EXPECT_EQ(caixas.show(ui::Message{ui::Icon::Error, QStringLiteral("Erro"), QStringLiteral("falhou"), c.botoes, c.padrao}),
                  c.esperado)
            << int(c.esperado);
        // Still empty if the timer found no message box, so this also proves that the key reached
        // one.
        EXPECT_EQ(mostrada, QStringLiteral("falhou"));
    }
}

TEST(ModalTest, PlainWindowRunsUntilAModalResultClosesIt)
{
    QWidget janela;
    bool marcadaDurante = false;
    QTimer::singleShot(0, &janela, [&] {
        marcadaDurante = ui::isShownModally(&janela) && janela.isVisible();
        ui::setModalResult(&janela, int(ui::ModalResult::Yes));
    });
    EXPECT_EQ(ui::runModal(&janela), int(ui::ModalResult::Yes));
    EXPECT_TRUE(marcadaDurante);
    EXPECT_FALSE(ui::isShownModally(&janela));
    EXPECT_FALSE(janela.isVisible());
}

TEST(ModalTest, ClosingAPlainWindowWithoutAResultIsACancel)
{
    QWidget janela;
    QTimer::singleShot(0, &janela, [&] { janela.close(); });
    EXPECT_EQ(ui::runModal(&janela), int(ui::ModalResult::Cancel));
}

TEST(ModalTest, AWindowFreedWhileModalEndsTheRun)
{
    auto *janela = new QWidget;
    // Closing deletes the window while runModal is still on the stack, so the run has to end
    // without reading the window again. It also means the test must not delete it.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QTimer::singleShot(0, janela, [janela] { janela->close(); });
    EXPECT_EQ(ui::runModal(janela), int(ui::ModalResult::Cancel));
}

TEST(ModalTest, ARunnerReplacesTheRunForItsScope)
{
    QDialog dialogo;
    {
        // The runner is called in place of the event loop, so no timer is needed here. The window
        // already counts as shown modally when it is called.
        ui::ScopedModalRunner runner([](QWidget *w) {
            EXPECT_TRUE(ui::isShownModally(w));
            return int(ui::ModalResult::Retry);
        });
        EXPECT_EQ(ui::runModal(&dialogo), int(ui::ModalResult::Retry));
    }
    // The runner went with its scope, so this run blocks for real and needs the timer to end it.
    QTimer::singleShot(0, &dialogo, [&] { dialogo.done(int(ui::ModalResult::Ok)); });
    EXPECT_EQ(ui::runModal(&dialogo), int(ui::ModalResult::Ok));
}

}
