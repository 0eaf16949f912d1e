/*
 * Follows an exception through MostrarException and checks where it surfaces: nowhere, in the
 * short message box, or in the full error window. The short box is recorded by
 * ui::RecordingPresenter and the window by JanelaDeErro, so both are declared before the call
 * under test. An answer queued in rec.answers decides whether the short box leads on to the
 * window. The tests that enter through MostrarExcecaoNucleo need RegistrarFormularios first, and
 * they clear the global hook afterwards so that it doesn't reach later tests.
 */
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/Formularios.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// Runs the error window without blocking and keeps what it showed.
struct JanelaDeErro {
    // Grows only after the cast has succeeded, so a modal widget of another class fails the test
    // and is not counted. The two fields below hold the values of the last window counted.
    int vezes = 0;
    QString edtErro;
    QStringList informacoes;
    // Declared last because the lambda writes to the members above: they exist before it can run
    // and outlive it on destruction. It captures this, so the object must stay where it was
    // created.
    ui::ScopedModalRunner runner{[this](QWidget *w) {
        auto *janela = qobject_cast<TMostrarException *>(w);
        EXPECT_NE(janela, nullptr);
        if (!janela)
            return 0;
        ++vezes;
        // The text is copied out here because the window need not exist once MostrarException has
        // returned.
        edtErro = janela->findChild<QPlainTextEdit *>("edtErro")->toPlainText();
        informacoes = janela->InformacoesTecnicas;
        return int(ui::ModalResult::Ok);
    }};
};

TEST(MostrarExceptionTest, TheSilentAbortIsNeverShown)
{
    ui::RecordingPresenter rec;
    // Asks for the details in case a box does appear, so an abort that is wrongly shown would be
    // caught by the window count as well as by the presenter.
    rec.answers = {ui::ModalResult::NoToAll};
    JanelaDeErro janela;
    MostrarException(nullptr, EAbort(), QStringLiteral("TJanela::Teste"));
    RegistrarFormularios();
    MostrarExcecaoNucleo(nullptr, EAbort(), QStringLiteral("TJanela::Teste"));
    // An empty function unhooks the dialog from the core again; the hook is global and would
    // otherwise stay set for the next test.
    DefinirMostradorDeExcecao({});
    EXPECT_TRUE(rec.shown.empty());
    EXPECT_EQ(janela.vezes, 0);
}

TEST(MostrarExceptionTest, AnOrdinaryMessageShowsItsFirstLineInTheShortBox)
{
    ui::RecordingPresenter rec;
    JanelaDeErro janela;
    // The text is cut at the line break and the carriage return goes with it. No answer is queued
    // here, and the box still ends as OK.
    MostrarException(nullptr, EErro(QStringLiteral("Informe o código\r\nlinha de detalhe")), QStringLiteral("TEdicao"),
                     QStringLiteral("Gravar"));
    ASSERT_EQ(rec.shown.size(), 1u);
    const ui::Message &m = rec.shown[0].message;
    EXPECT_EQ(m.caption, QStringLiteral("Erro"));
    EXPECT_EQ(m.icon, ui::Icon::Error);
    EXPECT_EQ(m.text, QStringLiteral("Informe o código"));
    ASSERT_EQ(m.buttons.size(), 2);
    EXPECT_EQ(m.buttons[0].result, ui::ModalResult::Ok);
    // The details button returns NoToAll, which is why other tests queue that value to get from
    // the short box to the window.
    EXPECT_EQ(m.buttons[1].result, ui::ModalResult::NoToAll);
    EXPECT_EQ(m.buttons[1].text, QStringLiteral("&Detalhes"));
    EXPECT_EQ(m.defaultButton, ui::ModalResult::Ok);
    EXPECT_EQ(janela.vezes, 0) << "OK closes the short box and nothing else is shown";
}

TEST(MostrarExceptionTest, DetailsOpenTheWindowWithTheWholeMessageAndWhereItWasCaught)
{
    ui::RecordingPresenter rec;
    rec.answers = {ui::ModalResult::NoToAll};
    JanelaDeErro janela;
    QObject dono;
    dono.setObjectName(QStringLiteral("EdicaoCadastro"));
    // The call starts on the very next line, and that is the number the window has to report.
    // Anything inserted between the two statements makes the expected number wrong.
    const unsigned linha = std::source_location::current().line() + 1;
    MostrarException(&dono, EErro(QStringLiteral("Primeira\r\nSegunda\rTerceira")), QStringLiteral("TEdicaoBase"),
                     QStringLiteral("GravarRegistro"));
    ASSERT_EQ(janela.vezes, 1);
    // CR LF counts as one break and a lone CR as another, giving three lines with no blank one
    // between them.
    EXPECT_EQ(janela.edtErro, QStringLiteral("Primeira\nSegunda\nTerceira")) << "bare carriage returns break lines";
    ASSERT_FALSE(janela.informacoes.isEmpty());
    EXPECT_EQ(janela.informacoes[0], QStringLiteral("Erro gerado no método 'TEdicaoBase::GravarRegistro' linha ") +
                                         QString::number(linha));
    EXPECT_TRUE(janela.informacoes.filter(QStringLiteral("Levantado em ")).size() == 1);
    EXPECT_TRUE(janela.informacoes.contains(QStringLiteral("Owner: Name=EdicaoCadastro Classe=QObject")));
    // No signal is being delivered during this call, so there is no sender to name. Both sender
    // lines are still written, with a placeholder.
    EXPECT_TRUE(janela.informacoes.contains(QStringLiteral("Sender: <Não identificado>")));
    EXPECT_TRUE(janela.informacoes.contains(QStringLiteral("Sender Parent: <Não identificado>")));
}

struct CasoTecnico {
    const char *mensagem;
    bool tecnica;
};

class TecnicoTest : public ::testing::TestWithParam<CasoTecnico> {};

// No answer is queued, so the two results exclude each other: a technical message gives no box and
// one window, any other gives a box and no window.
TEST_P(TecnicoTest, TechnicalMessagesSkipTheShortBox)
{
    const CasoTecnico c = GetParam();
    ui::RecordingPresenter rec;
    JanelaDeErro janela;
    MostrarException(nullptr, std::runtime_error(c.mensagem), QStringLiteral("T::M"));
    EXPECT_EQ(rec.shown.empty(), c.tecnica);
    EXPECT_EQ(janela.vezes, c.tecnica ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, TecnicoTest,
                         ::testing::Values(CasoTecnico{"Field 'X' not found", true},
                                           CasoTecnico{"Table already exists", true},
                                           CasoTecnico{"Arithmetic overflow", true},
                                           CasoTecnico{"Linha de código retornou resultado inválido", true},
                                           CasoTecnico{"Erro ao carregar qvrnfe.dll", true},
                                           CasoTecnico{"zint.exe terminou com erro", true},
                                           CasoTecnico{"Access violation at address 0040", true},
                                           // the tests are case-sensitive
                                           CasoTecnico{"Not Found", false},
                                           CasoTecnico{"Valor inválido", false}));

TEST(MostrarExceptionTest, AnOutOfDateDatabaseAddsTheAdviceFirst)
{
    ui::RecordingPresenter rec;
    JanelaDeErro janela;
    // The checker is global, so the previous one is kept and put back right after the call. The
    // message contains "not found", which takes it straight to the window where the advice can be
    // read.
    TVerificadorDeRevisoes antes = DefinirVerificadorDeRevisoes([] { return 2; });
    MostrarException(nullptr, std::runtime_error("Column not found"), QStringLiteral("T::M"));
    DefinirVerificadorDeRevisoes(antes);
    const QStringList linhas = janela.edtErro.split(QLatin1Char('\n'));
    // Advice, blank, heading, blank and the original message make the five lines; the assertion
    // guards the indexing below.
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("O erro ocorrido pode ter sido causado")));
    EXPECT_EQ(linhas[1], QString());
    EXPECT_EQ(linhas[2], QStringLiteral("Erro ocorrido:"));
    EXPECT_EQ(linhas[3], QString());
    EXPECT_EQ(linhas[4], QStringLiteral("Column not found"));
}

TEST(MostrarExceptionTest, AFailureInsideTheDialogBecomesAPlainBox)
{
    ui::RecordingPresenter rec;
    // Throws at the point where the window would run. "Column not found" normally skips the short
    // box, so the one box recorded below can only be the fallback, which joins both messages.
    ui::ScopedModalRunner runner([](QWidget *) -> int { throw EErro(QStringLiteral("sem memória")); });
    MostrarException(nullptr, std::runtime_error("Column not found"), QStringLiteral("T::M"));
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_EQ(rec.shown[0].message.caption, QStringLiteral("Erro"));
    EXPECT_EQ(rec.shown[0].message.text,
              QStringLiteral("Column not found (Erro em MostrarException: 'sem memória')"));
}

TEST(MostrarExceptionTest, TheCoreReachesTheDialogOnceTheFormsAreRegistered)
{
    ui::RecordingPresenter rec;
    JanelaDeErro janela;
    RegistrarFormularios();
    // A technical message opens the window directly, so one window is expected without queuing an
    // answer.
    MostrarExcecaoNucleo(nullptr, std::runtime_error("Procedure not found"), QStringLiteral("IniciarModuloDados"));
    DefinirMostradorDeExcecao({});
    EXPECT_EQ(janela.vezes, 1);
    ASSERT_FALSE(janela.informacoes.isEmpty());
    EXPECT_TRUE(janela.informacoes[0].startsWith(QStringLiteral("Erro gerado no método 'IniciarModuloDados' linha ")));
}

}
