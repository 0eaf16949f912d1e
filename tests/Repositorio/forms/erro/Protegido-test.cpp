// The error boundary of window handlers: the abort stays silent, any other error is shown
// once with the window and the sender, nothing escapes, and flags set around the work are
// put back.
#include "JanelasDeErro.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/RecordingPresenter.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <stdexcept>

namespace {

// Runs the same boundary over five outcomes. The return value tells whether the work reached its
// end, so a silent abort and a displayed error both give false and differ only in what was shown.
TEST(ProtegidoTest, TheAbortIsSilentAnyOtherErrorIsShownOnceAndNothingEscapes)
{
    struct Caso {
        const char *nome;
        std::function<void()> acao;
        bool completa;
        const char *mostrado; // the short box's text; null: nothing shown
    };
    // The last case throws an int, which carries no message, so a fixed text takes its place. None
    // of the texts counts as technical, which is why they appear in the short box and not in the
    // window.
    const Caso casos[] = {
        {"nothing raised", [] {}, true, nullptr},
        {"silent abort", [] { throw EAbort(); }, false, nullptr},
        {"error", [] { throw EErro(QStringLiteral("Tabela 'PEMPRESA' não existe")); }, false,
         "Tabela 'PEMPRESA' não existe"},
        {"standard exception", [] { throw std::runtime_error("falhou"); }, false, "falhou"},
        {"anything else", [] { throw 42; }, false, "Erro desconhecido"},
    };
    for (const Caso &c : casos) {
        // The recorders are created anew for each case, so the counts below belong to that case
        // alone.
        ui::RecordingPresenter rec;
        JanelasDeErro janelas;
        QWidget janela;
        // If the call let an exception out, the assignment would be skipped and this would stay
        // false.
        bool completou = false;
        EXPECT_NO_THROW(completou = ExecutarProtegido(&janela, QStringLiteral("TJanela::Teste"), c.acao)) << c.nome;
        EXPECT_EQ(completou, c.completa) << c.nome;
        if (c.mostrado) {
            ASSERT_EQ(rec.shown.size(), 1u) << c.nome;
            EXPECT_EQ(rec.shown[0].message.text, QString::fromUtf8(c.mostrado)) << c.nome;
        } else {
            EXPECT_TRUE(rec.shown.empty()) << c.nome;
        }
        EXPECT_EQ(janelas.vezes, 0) << c.nome << ": OK on the short box opens nothing else";
    }
}

// The error is raised by a real click, so the sender comes from the signal, while the window,
// method name and line were fixed when the handler was connected.
TEST(ProtegidoTest, AConnectedHandlerNamesTheWindowTheSenderAndWhereItWasConnected)
{
    ui::RecordingPresenter rec;
    rec.answers = {ui::ModalResult::NoToAll};
    JanelasDeErro janelas;
    QWidget janela;
    janela.setObjectName(QStringLiteral("EdicaoCadastro"));
    auto *btnGravar = new QPushButton(QStringLiteral("Gravar"), &janela);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    janela.show();
    // Protegido is called two lines below, on the second line of the connect statement, and that
    // line is the one reported, not the place of the throw or of the click. Keep the distance when
    // editing.
    const unsigned linha = std::source_location::current().line() + 2;
    QObject::connect(btnGravar, &QPushButton::clicked, &janela,
                     Protegido(&janela, QStringLiteral("TCadastro::btnGravarClick"),
                               [] { throw EErro(QStringLiteral("Informe o código")); }));

    // Qt does not support exceptions passing through its event delivery, so the wrapper has to
    // stop this one before it reaches the button's code.
    EXPECT_NO_THROW(QTest::mouseClick(btnGravar, Qt::LeftButton));
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_EQ(rec.shown[0].message.text, QStringLiteral("Informe o código"));
    ASSERT_EQ(janelas.vezes, 1);
    EXPECT_EQ(janelas.edtErro, QStringLiteral("Informe o código"));
    ASSERT_FALSE(janelas.informacoes.isEmpty());
    EXPECT_EQ(janelas.informacoes[0], QStringLiteral("Erro gerado no método 'TCadastro::btnGravarClick' linha ") +
                                          QString::number(linha));
    EXPECT_TRUE(janelas.informacoes.contains(QStringLiteral("Owner: Name=EdicaoCadastro Classe=QWidget")));
    // The button is a direct child of the window, so the sender's parent and the owner name the
    // same widget.
    EXPECT_TRUE(janelas.informacoes.contains(QStringLiteral("Sender: Name=btnGravar Classe=QPushButton")));
    EXPECT_TRUE(janelas.informacoes.contains(QStringLiteral("Sender Parent: Name=EdicaoCadastro Classe=QWidget")));
}

TEST(ProtegidoTest, AHandlerGetsTheSignalsArgumentsItTakes)
{
    ui::RecordingPresenter rec;
    QWidget janela;
    auto *caixa = new QCheckBox(&janela);
    int semArgumentos = 0;
    QList<bool> marcados;
    // Takes none of the signal's arguments, while the second handler takes the bool; Protegido has
    // to fit both to the same signal.
    QObject::connect(caixa, &QCheckBox::toggled, &janela,
                     Protegido(&janela, QStringLiteral("TJanela::caixaClick"), [&] { ++semArgumentos; }));
    QObject::connect(caixa, &QCheckBox::toggled, &janela,
                     Protegido(&janela, QStringLiteral("TJanela::caixaClick"), [&](bool marcado) { marcados << marcado; }));
    // toggled is emitted on a change of state. The box starts unchecked, so these two calls give
    // exactly two signals: true, then false.
    caixa->setChecked(true);
    caixa->setChecked(false);
    EXPECT_EQ(semArgumentos, 2);
    EXPECT_EQ(marcados, QList<bool>({true, false}));
    EXPECT_TRUE(rec.shown.empty());
}

// Checks that the guard restores the flag during unwinding, before the error is shown and
// ExecutarProtegido returns.
TEST(ProtegidoTest, AFlagSetAroundTheWorkIsPutBackWhenTheWorkRaises)
{
    struct Caso {
        bool antes;
        bool durante;
        std::optional<bool> depois; // none: the value it had
        bool esperado;
    };
    // With a closing value, that value wins over the earlier one: the second case starts true and
    // ends false. Without one the old value returns: the last case goes true, false, true.
    const Caso casos[] = {
        {false, true, false, false},
        {true, true, false, false},
        {false, true, std::nullopt, false},
        {true, false, std::nullopt, true},
    };
    for (const Caso &c : casos) {
        ui::RecordingPresenter rec;
        QWidget janela;
        bool marca = c.antes;
        // Starts as the opposite of the expected value, so the check below fails if the work never
        // ran.
        bool vistoDurante = !c.durante;
        ExecutarProtegido(&janela, QStringLiteral("TJanela::Teste"), [&] {
            // The optional lets either constructor be chosen at run time while the guard still
            // lives to the end of the lambda. Declared inside the if, it would end before the flag
            // is read.
            std::optional<TValorTemporario<bool>> guarda;
            if (c.depois)
                guarda.emplace(marca, c.durante, *c.depois);
            else
                guarda.emplace(marca, c.durante);
            vistoDurante = marca;
            throw EErro(QStringLiteral("falhou no meio"));
        });
        EXPECT_EQ(vistoDurante, c.durante);
        EXPECT_EQ(marca, c.esperado) << "antes " << c.antes << " durante " << c.durante;
        EXPECT_EQ(rec.shown.size(), 1u);
    }
}

}
