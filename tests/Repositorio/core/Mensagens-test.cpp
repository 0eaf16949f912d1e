/*
 * Checks the standard message boxes, the hourglass guard and the display of exceptions, with a
 * RecordingPresenter collecting the boxes. Abort exceptions must leave no box behind. The cursor
 * and the installed exception dialog outlast a single call, so the tests that change them put them
 * back.
 */
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/RecordingPresenter.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// One box function with its expected caption and icon; processaPendentes tells whether it lets
// queued events run before the box appears.
struct CasoMensagem {
    int (*mostrar)(const QString &);
    const char *legenda;
    ui::Icon icone;
    bool processaPendentes;
};

class MensagensTest : public ::testing::TestWithParam<CasoMensagem> {};

TEST_P(MensagensTest, CaptionIconSingleOkAndPendingEvents)
{
    const CasoMensagem c = GetParam();
    ui::RecordingPresenter rec;
    bool pendenteRodou = false;
    bool rodouAntesDaCaixa = false;
    // Runs while the box is being presented, so it catches whether the queued call had already run
    // by then. Returning nullopt gives no answer of its own, and the box still ends in Ok.
    rec.responder = [&](const ui::Message &) -> std::optional<ui::ModalResult> {
        rodouAntesDaCaixa = pendenteRodou;
        return std::nullopt;
    };
    QMetaObject::invokeMethod(qApp, [&] { pendenteRodou = true; }, Qt::QueuedConnection);

    EXPECT_EQ(c.mostrar(QStringLiteral("Texto da caixa")), int(ui::ModalResult::Ok));

    ASSERT_EQ(rec.shown.size(), 1u);
    const ui::Message &m = rec.shown[0].message;
    EXPECT_EQ(m.caption, QString::fromUtf8(c.legenda));
    EXPECT_EQ(m.icon, c.icone);
    EXPECT_EQ(m.text, QStringLiteral("Texto da caixa"));
    // An empty button list is accepted as the single Ok.
    EXPECT_TRUE(m.buttons.isEmpty() ||
                (m.buttons.size() == 1 && m.buttons[0].result == ui::ModalResult::Ok));
    EXPECT_EQ(rodouAntesDaCaixa, c.processaPendentes);
    // A box that does not process events leaves the queued lambda waiting, and it refers to a
    // local variable; it has to run here, before that variable is gone.
    QCoreApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Caixas, MensagensTest,
                         ::testing::Values(CasoMensagem{MensagemAdvertencia, "Advertência", ui::Icon::Warning, true},
                                           CasoMensagem{MensagemErro, "Erro", ui::Icon::Error, false},
                                           CasoMensagem{MensagemInformacao, "Informação", ui::Icon::Information, false}));

class AmpulhetaTest : public ::testing::Test {
protected:
    // The cursor belongs to the whole application and would carry over into the next test.
    void TearDown() override { ui::setScreenCursor(ui::cursor::Default); }
};

TEST_F(AmpulhetaTest, NestedGuardsPutBackTheCursorOfBeforeTheFirst)
{
    ui::setScreenCursor(ui::cursor::IBeam);
    {
        TAmpulheta externa;
        EXPECT_EQ(ui::screenCursor(), ui::cursor::HourGlass);
        {
            TAmpulheta interna;
            EXPECT_EQ(ui::screenCursor(), ui::cursor::HourGlass);
        }
        // The end of the inner guard must not bring the I-beam back while the outer one is still
        // in force.
        EXPECT_EQ(ui::screenCursor(), ui::cursor::HourGlass);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(ui::screenCursor(), ui::cursor::IBeam);
}

TEST_F(AmpulhetaTest, WithoutSavingItRestoresTheArrow)
{
    ui::setScreenCursor(ui::cursor::IBeam);
    {
        // With false the guard does not remember the I-beam and ends on the arrow. That is an
        // override of its own, unlike the default cursor, which leaves no override at all.
        TAmpulheta ampulheta(false);
        EXPECT_EQ(ui::screenCursor(), ui::cursor::HourGlass);
    }
    EXPECT_EQ(ui::screenCursor(), ui::cursor::Arrow);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
}

TEST_F(AmpulhetaTest, LeavingByAnExceptionRestoresTheCursor)
{
    try {
        TAmpulheta ampulheta;
        // Unwinding destroys the guard before the catch body runs, so the cursor is already back
        // by the checks below.
        throw EErro(QStringLiteral("falha"));
    } catch (const EErro &) {
    }
    EXPECT_EQ(ui::screenCursor(), ui::cursor::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(MostrarExcecaoNucleoTest, StandardBoxUntilTheDialogIsInstalledAndNeverTheAbort)
{
    ui::RecordingPresenter rec;
    MostrarExcecaoNucleo(nullptr, EErro(QStringLiteral("Sem conexão")), QStringLiteral("T::M"));
    MostrarExcecaoNucleo(nullptr, EAbort(), QStringLiteral("T::M"));
    MostrarExcecaoPadrao(EAbort());
    // Three calls, one box: both aborts, through either function, show nothing.
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_TRUE(rec.shown[0].exception);
    EXPECT_EQ(rec.shown[0].message.text, QStringLiteral("Sem conexão"));

    QString metodo;
    unsigned linha = 0;
    // Installing returns the previous dialog, kept here so that it can be put back.
    TMostradorDeExcecao antes = DefinirMostradorDeExcecao(
        [&](QObject *, const std::exception &, const QString &m, const std::source_location &onde) {
            metodo = m;
            linha = onde.line();
        });
    // The + 1 stands for the line of the call below, whose source location is passed on to the
    // dialog. The two lines must stay adjacent; even a comment between them would break the check.
    const unsigned aqui = std::source_location::current().line() + 1;
    MostrarExcecaoNucleo(nullptr, EErro(QStringLiteral("x")), QStringLiteral("TModulo::Abrir"));
    MostrarExcecaoNucleo(nullptr, EAbort(), QStringLiteral("ignorado"));
    DefinirMostradorDeExcecao(antes);
    // Had the abort reached the dialog, the method would now read "ignorado". The box count also
    // stays at 1, because the installed dialog replaces the standard box.
    EXPECT_EQ(metodo, QStringLiteral("TModulo::Abrir"));
    EXPECT_EQ(linha, aqui);
    EXPECT_EQ(rec.shown.size(), 1u);
}

TEST(TratarExcecaoPadraoTest, WithoutAMainWindowTheStandardBoxShowsAllButTheAbort)
{
    struct Caso {
        std::exception_ptr erro;
        const char *mostrado; // null: nothing
    };
    // exception_ptr can hold any thrown value: the 42 is no std::exception and has no text of its
    // own, so a general message is expected.
    const Caso casos[] = {
        {std::make_exception_ptr(EAbort()), nullptr},
        {std::make_exception_ptr(EErro(QStringLiteral("Tabela 'PEMPRESA' não existe"))), "Tabela 'PEMPRESA' não existe"},
        {std::make_exception_ptr(42), "Erro desconhecido"},
    };
    for (const Caso &c : casos) {
        // A new recorder for each case starts the count at zero.
        ui::RecordingPresenter rec;
        TratarExcecaoPadrao(nullptr, c.erro);
        if (!c.mostrado) {
            EXPECT_TRUE(rec.shown.empty());
            continue;
        }
        ASSERT_EQ(rec.shown.size(), 1u) << c.mostrado;
        EXPECT_TRUE(rec.shown[0].exception);
        EXPECT_EQ(rec.shown[0].message.text, QString::fromUtf8(c.mostrado));
    }
}

}
