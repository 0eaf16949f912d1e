/*
 * Drives the progress window through real Qt events: the tests start a run, move the bar, click or
 * press Escape, and read the window's public state. The button only records a cancel request,
 * which reaches the caller when AvancarItem hits a refresh point or when the loop asks Cancelado.
 * Iniciar disables other windows, and Terminar gives them back at once or after OK. A closed
 * window is freed by a deferred delete, so the tests flush those events before checking that it is
 * gone.
 */
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "platform/ui/RecordingPresenter.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the releases that closed windows asked for.
void liberarFechadas() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A progress window as the callers make it: on the heap, freeing itself when it closes.
struct Execucao {
    // Turns null when the window deletes itself, so the destructor can tell whether there is still
    // something to close.
    QPointer<TEvolucao> janela;
    explicit Execucao(QWidget *dono = nullptr) : janela(new TEvolucao(dono)) {}
    ~Execucao()
    {
        if (janela) {
            // Without this mark a window still running would answer close with its question and
            // stay open.
            janela->Terminado = true;
            janela->close();
        }
        // Needed also when the test closed the window itself, since a closed window lives on until
        // its deferred delete is delivered.
        liberarFechadas();
    }
    TEvolucao *operator->() const { return janela.data(); }
};

TEST(EvolucaoCancelamentoTest, AClickFromATimerDuringALongLoopReachesTheLoopAsTheSilentAbort)
{
    Execucao e;
    e->Iniciar();
    // The step comes to 0 with a billion items, so the bar stands still; what counts here is the
    // refresh every 100 items, where the timer's click can be delivered.
    e->Preparar(100, 1000000000, 100);
    // The window is the timer's context object, so the click is dropped if the window goes first.
    // The timer cannot fire until AvancarItem lets events run.
    QTimer::singleShot(30, e.janela, [&] { QTest::mouseClick(e->btnCancelar, Qt::LeftButton); });

    QElapsedTimer relogio;
    relogio.start();
    bool abortado = false;
    try {
        while (relogio.elapsed() < 10000)
            e->AvancarItem();
    } catch (const EAbort &) {
        abortado = true;
    }
    ASSERT_TRUE(abortado) << "the loop must not run until the guard's ten seconds";
    EXPECT_TRUE(e->PedidoDeCancelamento);
    EXPECT_FALSE(e->Terminado) << "the button only asks; the loop's caller ends the run";
    EXPECT_EQ(e->ItensProcessados % 100, 0) << "stopped at a refresh point";
    EXPECT_TRUE(e->isVisible());

    e->Terminar(false);
    liberarFechadas();
    EXPECT_TRUE(e.janela.isNull()) << "the window frees itself once closed";
}

TEST(EvolucaoCancelamentoTest, TheRequestWaitsForTheNextRefreshPoint)
{
    Execucao e;
    e->Iniciar();
    e->Preparar(100, 50, 10);
    // Pending before the loop: the first refresh point (the tenth item) delivers the click.
    QMetaObject::invokeMethod(e->btnCancelar, &QPushButton::click, Qt::QueuedConnection);
    int feitos = 0;
    try {
        for (int i = 0; i < 50; ++i) {
            e->AvancarItem();
            ++feitos;
        }
    } catch (const EAbort &) {
    }
    // The tenth call counts its item, delivers the click and then raises, so the counter says 10
    // while the line after the call ran only 9 times.
    EXPECT_EQ(e->ItensProcessados, 10);
    EXPECT_EQ(feitos, 9) << "the tenth item's call raised";
}

TEST(EvolucaoCancelamentoTest, LoopsThatTestCanceladoLeaveByThemselves)
{
    Execucao e;
    e->Iniciar();
    QMetaObject::invokeMethod(e->btnCancelar, &QPushButton::click, Qt::QueuedConnection);
    int voltas = 0;
    // Cancelado delivers the queued click itself, so its first test already answers true and the
    // body does not run once.
    for (int i = 0; i < 5 && !e->Cancelado(); ++i) {
        e->DefinirFase(QStringLiteral("Imprimindo registro ") + QString::number(i + 1));
        ++voltas;
    }
    EXPECT_EQ(voltas, 0);
    EXPECT_TRUE(e->PedidoDeCancelamento);
}

// One Preparar call with the step it must give, and the bar position expected after itens calls of
// AvancarItem.
struct CasoPreparar {
    int percentual, quantidade, intervalo;
    int incremento;
    int itens;
    int posicao;
};

class EvolucaoPrepararTest : public ::testing::TestWithParam<CasoPreparar> {};

TEST_P(EvolucaoPrepararTest, TheItemsFillTheirShareOfTheBar)
{
    const CasoPreparar &c = GetParam();
    Execucao e;
    e->Iniciar();
    e->Preparar(c.percentual, c.quantidade, c.intervalo);
    // The step is the percentage of the 800000 bar divided by the quantity, cut to a whole number:
    // 50 percent is 400000, over 3 items 133333, so three items end at 399999.
    EXPECT_EQ(e->Incremento, c.incremento);
    for (int i = 0; i < c.itens; ++i)
        e->AvancarItem();
    EXPECT_EQ(e->ItensProcessados, c.itens);
    EXPECT_EQ(e->pgbEvolucao->value(), c.posicao);
}

// A quantity of 0 gives a step of 0: 25 items are counted and the bar stays at 0. With 8 items and
// an interval of 100 the bar must still end full, though the interval is never reached.
INSTANTIATE_TEST_SUITE_P(Casos, EvolucaoPrepararTest,
                         ::testing::Values(CasoPreparar{100, 0, 10, 0, 25, 0},
                                           CasoPreparar{50, 3, 1, 133333, 3, 399999},
                                           CasoPreparar{100, 8, 100, 100000, 8, 800000},
                                           // More items than announced stop at the end of the bar.
                                           CasoPreparar{100, 2, 1, 400000, 5, 800000},
                                           // An interval below 1 refreshes at every item.
                                           CasoPreparar{10, 1, 0, 80000, 2, 160000}));

TEST(EvolucaoTest, PrepararStartsTheCountAgain)
{
    Execucao e;
    e->Iniciar();
    EXPECT_EQ(e->lblFase->text(), QStringLiteral("Aguarde..."));
    EXPECT_EQ(e->pgbEvolucao->maximum(), 800000);
    e->Preparar(50, 10, 1);
    for (int i = 0; i < 4; ++i)
        e->AvancarItem();
    e->Preparar(50, 4, 2);
    e->AvancarItem();
    EXPECT_EQ(e->ItensProcessados, 1);
    // Ten items over half the bar are worth 40000 each, so four reach 160000. Four items over the
    // other half are worth 100000 each, and the first brings the bar to 260000.
    EXPECT_EQ(e->pgbEvolucao->value(), 4 * 40000 + 100000) << "the bar keeps what was done";
}

TEST(EvolucaoTest, BetweenDefinirPassoAndAvancarTheButtonCannotAskToStop)
{
    Execucao e;
    e->Iniciar();
    // Stores a step of 25 percent, 200000 of 800000, and disables the button; the bar moves only
    // with Avancar, which also enables the button again.
    e->DefinirPasso(25);
    EXPECT_EQ(e->Incremento, 200000);
    EXPECT_FALSE(e->btnCancelar->isEnabled());
    QTest::mouseClick(e->btnCancelar, Qt::LeftButton);
    QTest::keyClick(e.janela, Qt::Key_Escape);
    // Cancelado lets pending events run, so a request that was merely delayed would show up here.
    EXPECT_FALSE(e->Cancelado());

    e->Avancar();
    EXPECT_TRUE(e->btnCancelar->isEnabled());
    EXPECT_EQ(e->pgbEvolucao->value(), 200000);
    QTest::keyClick(e.janela, Qt::Key_Escape);
    EXPECT_TRUE(e->Cancelado()) << "Escape is the cancel button";
    EXPECT_TRUE(e->isVisible());
}

TEST(EvolucaoTest, TerminarTrueLeavesOkUpAndOkClosesAndEnablesTheOthers)
{
    QWidget outra;
    outra.show();
    Execucao e;
    e->Iniciar();
    EXPECT_FALSE(outra.isEnabled());
    e->Terminar(true);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->btnCancelar->text(), QStringLiteral("OK"));
    EXPECT_TRUE(e->lblFase->font().bold());
    EXPECT_FALSE(outra.isEnabled()) << "still up for the operator to read";

    QTest::mouseClick(e->btnCancelar, Qt::LeftButton);
    // After Terminar(true) the same button means OK, so its click closes the window and must not
    // count as a cancel request.
    EXPECT_FALSE(e->PedidoDeCancelamento);
    liberarFechadas();
    EXPECT_TRUE(e.janela.isNull());
    EXPECT_TRUE(outra.isEnabled());
}

TEST(EvolucaoTest, TerminarFalseClosesAtOnce)
{
    QWidget outra;
    outra.show();
    QWidget desabilitada;
    // Disabled before Iniciar, so the run must not count it among the windows it gives back.
    desabilitada.setEnabled(false);
    desabilitada.show();
    Execucao e;
    e->Iniciar();
    e->Terminar(false);
    EXPECT_FALSE(e->isVisible());
    liberarFechadas();
    EXPECT_TRUE(e.janela.isNull());
    EXPECT_TRUE(outra.isEnabled());
    EXPECT_FALSE(desabilitada.isEnabled()) << "a window disabled for reasons of its own stays so";
}

TEST(EvolucaoTest, AWindowOnTheStackIsNotFreedByItsClose)
{
    QWidget outra;
    outra.show();
    {
        TEvolucao e;
        // The scope's end destroys this object; a deferred delete on close would destroy it a
        // second time. The flush below runs inside the scope so that such a delete would act here.
        e.LiberarAoFechar = false;
        e.Iniciar();
        e.Terminar(false);
        liberarFechadas();
        EXPECT_FALSE(e.isVisible());
    }
    EXPECT_TRUE(outra.isEnabled());
}

// The operator's answer to the question, and whether it must leave a cancel request behind.
struct CasoFechamento {
    ui::ModalResult resposta;
    bool pedido;
};

class EvolucaoFechamentoTest : public ::testing::TestWithParam<CasoFechamento> {};

TEST_P(EvolucaoFechamentoTest, ACloseRequestDuringTheRunAsksAndNeverClosesTheWindow)
{
    ui::RecordingPresenter presenter;
    // Queued beforehand because the question is asked and answered inside the close call.
    presenter.answers << GetParam().resposta;
    Execucao e;
    e->Iniciar();
    // Refused for both answers: Yes records the request, No leaves the run as it was, and the
    // window stays up either way.
    EXPECT_FALSE(e->close());
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->PedidoDeCancelamento, GetParam().pedido);
    ASSERT_EQ(presenter.shown.size(), 1u);
    const ui::Message &m = presenter.shown[0].message;
    EXPECT_EQ(m.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(m.text, QStringLiteral("Você quer abandonar este processamento ?"));
    EXPECT_EQ(m.icon, ui::Icon::Question);
    EXPECT_EQ(m.defaultButton, ui::ModalResult::No);
    ASSERT_EQ(m.buttons.size(), 2);
    EXPECT_EQ(m.buttons[0].result, ui::ModalResult::Yes);
    EXPECT_EQ(m.buttons[1].result, ui::ModalResult::No);

    e->Terminar(true);
    EXPECT_TRUE(e->close()) << "once finished it closes without asking";
    EXPECT_EQ(presenter.shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Respostas, EvolucaoFechamentoTest,
                         ::testing::Values(CasoFechamento{ui::ModalResult::Yes, true},
                                           CasoFechamento{ui::ModalResult::No, false}));

TEST(EvolucaoJanelasTest, WithAModalWindowOpenOnlyThatOneIsDisabled)
{
    QWidget principal;
    principal.show();
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    // The rest has meaning only if Qt already takes the dialog as the active modal window when
    // Iniciar runs.
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);

    Execucao e;
    e->Iniciar();
    EXPECT_FALSE(modal.isEnabled());
    EXPECT_TRUE(principal.isEnabled()) << "the modal run already holds it";
    EXPECT_EQ(QApplication::activeModalWidget(), e.janela.data()) << "the progress window takes the input";
    e->Terminar(false);
    EXPECT_TRUE(modal.isEnabled());
    EXPECT_TRUE(principal.isEnabled());
}

TEST(EvolucaoJanelasTest, AnOwnedProgressWindowStaysUsableWhileItsOwnerIsHeld)
{
    QWidget principal;
    principal.show();
    QWidget outra;
    outra.show();
    Execucao e(&principal);
    e->Iniciar();
    EXPECT_TRUE(e->isEnabled());
    EXPECT_TRUE(e->btnCancelar->isEnabled());
    EXPECT_FALSE(outra.isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), e.janela.data()) << "the owner is held by the modality";
    QTest::mouseClick(e->btnCancelar, Qt::LeftButton);
    EXPECT_TRUE(e->PedidoDeCancelamento);
    e->Terminar(false);
    EXPECT_TRUE(outra.isEnabled());
}

TEST(EvolucaoJanelasTest, ANestedRunDoesNotReleaseWhatTheOuterOneHolds)
{
    QWidget outra;
    outra.show();
    Execucao externa;
    externa->Iniciar();
    Execucao interna;
    // The outer progress window is the active modal one by now, so the inner run disables just
    // that. The window outra is held by the outer run, and the inner Terminar must leave it
    // disabled.
    interna->Iniciar();
    EXPECT_FALSE(externa->isEnabled());
    interna->Terminar(false);
    EXPECT_TRUE(externa->isEnabled());
    EXPECT_FALSE(outra.isEnabled()) << "the outer run still goes on";
    externa->Terminar(false);
    EXPECT_TRUE(outra.isEnabled());
}

}
