/*
 * Checks how MostrarForm chooses between an MDI child, a modal run and a plain show, and how the
 * closing query goes through the windows of an owner. JanelaDeTeste records the calls it receives.
 * ScopedModalRunner takes the place of the modal loop, so its lambda sees the window as it is
 * while open. The registered main window is global, set and cleared around each test of the
 * fixture.
 */
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ownership.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

// A window of the system as the core sees it.
class JanelaDeTeste : public QWidget, public TJanelaDoSistema {
    Q_OBJECT
public:
    // Qt::Window keeps it a top-level window even with a parent. The owner is registered apart
    // from the Qt parent, through ui::setOwner.
    explicit JanelaDeTeste(QWidget *dono = nullptr) : QWidget(dono, Qt::Window) { ui::setOwner(this, dono); }
    void DefinirLiberarAoFechar(bool l) override { liberar = l; }
    void RestaurarMemorias() override { ++restauracoes; }
    // Counts the query before answering, so a refusal is counted too.
    void ConsultarFechamento(bool &podeFechar) override
    {
        ++consultas;
        podeFechar = aceitaFechar;
    }
    bool liberar = false;
    int restauracoes = 0;
    int consultas = 0;
    bool aceitaFechar = true;
};

// The class names of these three are part of the test, since the modal preparation depends on
// them. Q_OBJECT is needed in each, or its meta-object would report the name of the base class.
class TConsultaTabela : public JanelaDeTeste {
    Q_OBJECT
};
class TVisualizacaoDeRelatorio : public JanelaDeTeste {
    Q_OBJECT
};
class TRelatorioDeVendas : public TVisualizacaoDeRelatorio {
    Q_OBJECT
};

class MostrarFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        area = new QMdiArea;
        principal.setCentralWidget(area);
        ui::setMainWindow(&principal, area);
        principal.show();
    }
    // The main window is a member and is destroyed after this, so its registration is removed
    // while it still exists.
    void TearDown() override { ui::setMainWindow(nullptr, nullptr); }

    // A modal dialog has the focus while `corpo` runs.
    void ComDialogoModal(const std::function<void()> &corpo)
    {
        QWidget dialogo;
        // The modality has to be set before show() to take effect. show() does not block, so the
        // body runs with the dialog open.
        dialogo.setWindowModality(Qt::ApplicationModal);
        dialogo.show();
        corpo();
    }

    QMainWindow principal;
    QMdiArea *area = nullptr;
};

TEST_F(MostrarFormTest, WithOnlyTheMainWindowItBecomesAnMdiChildAndReturnsAtOnce)
{
    bool rodouModal = false;
    // Only notes that a modal run was asked for; in this test none may happen.
    ui::ScopedModalRunner runner([&](QWidget *) {
        rodouModal = true;
        return 1;
    });
    // QPointer turns null if the window is destroyed, so the check after the call shows that it is
    // still alive.
    QPointer<JanelaDeTeste> janela = new JanelaDeTeste(&principal);
    MostrarForm(janela);
    ASSERT_TRUE(janela);
    EXPECT_FALSE(rodouModal);
    EXPECT_EQ(ui::formStyle(janela), ui::FormStyle::MdiChild);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->restauracoes, 1);
    // An active MDI child still gives an MDI child.
    QPointer<JanelaDeTeste> segunda = new JanelaDeTeste(&principal);
    MostrarForm(segunda);
    EXPECT_EQ(ui::formStyle(segunda), ui::FormStyle::MdiChild);
    EXPECT_EQ(area->subWindowList().size(), 2);
}

TEST_F(MostrarFormTest, OverAModalDialogItRunsModallyCentredAndIsFreedAfter)
{
    ComDialogoModal([&] {
        QPointer<JanelaDeTeste> janela = new JanelaDeTeste(&principal);
        janela->resize(200, 100);
        // Starts at the corner so that centring shows as a change of position.
        janela->move(0, 0);
        bool modalDurante = false, liberarDurante = false;
        QPoint posicao;
        // The state is copied during the run because the window no longer exists once MostrarForm
        // returns.
        ui::ScopedModalRunner runner([&](QWidget *w) {
            modalDurante = ui::isShownModally(w);
            liberarDurante = janela->liberar;
            posicao = w->pos();
            return 1;
        });
        MostrarForm(janela);
        EXPECT_TRUE(modalDurante);
        EXPECT_TRUE(liberarDurante);
        EXPECT_NE(posicao, QPoint(0, 0));
        EXPECT_FALSE(janela) << "a modal window is freed once it has closed";
    });
}

// criar builds the window inside the test body, when the dialog is already open; the three flags
// are what the modal run should find.
struct CasoClasse {
    std::function<JanelaDeTeste *()> criar;
    bool minimizar;
    bool restaurada;
    bool centrada;
};

class MostrarFormClasseTest : public MostrarFormTest, public ::testing::WithParamInterface<CasoClasse> {};

TEST_P(MostrarFormClasseTest, ExactClassNamesDecideTheModalPreparation)
{
    const CasoClasse c = GetParam();
    ComDialogoModal([&] {
        JanelaDeTeste *janela = c.criar();
        // The button is taken away first, so if it is there during the run, MostrarForm put it
        // there.
        janela->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        janela->resize(200, 100);
        janela->move(0, 0);
        bool minimizar = false;
        int restauracoes = 0;
        QPoint posicao;
        ui::ScopedModalRunner runner([&](QWidget *w) {
            minimizar = w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
            restauracoes = janela->restauracoes;
            posicao = w->pos();
            return 1;
        });
        // Frees the window, so from here on only the copied values may be used, not janela.
        MostrarForm(janela);
        EXPECT_EQ(minimizar, c.minimizar);
        EXPECT_EQ(restauracoes > 0, c.restaurada);
        EXPECT_EQ(posicao != QPoint(0, 0), c.centrada);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Classes, MostrarFormClasseTest,
    ::testing::Values(CasoClasse{[] { return new TConsultaTabela; }, true, true, false},
                      CasoClasse{[] { return new TVisualizacaoDeRelatorio; }, true, false, true},
                      // a descendant has another class name: centred, no minimise button
                      CasoClasse{[] { return new TRelatorioDeVendas; }, false, false, true},
                      CasoClasse{[] { return new JanelaDeTeste; }, false, false, true}));

TEST_F(MostrarFormTest, AnExceptionOfTheModalRunReachesTheCallerAndTheWindowIsFreed)
{
    ComDialogoModal([&] {
        QPointer<JanelaDeTeste> janela = new JanelaDeTeste;
        // The return type is written out because a lambda that only throws would be deduced as
        // void, while the runner must return an int.
        ui::ScopedModalRunner runner([](QWidget *) -> int { throw EErro(QStringLiteral("falhou")); });
        EXPECT_THROW(MostrarForm(janela), EErro);
        EXPECT_FALSE(janela);
    });
}

TEST_F(MostrarFormTest, AMainWindowThatIsNoMdiParentOnlyShowsTheWindow)
{
    // Replaces the registration of the fixture with a main window that has no MDI area.
    ui::setMainWindow(&principal, nullptr);
    ComDialogoModal([&] {
        bool rodouModal = false;
        ui::ScopedModalRunner runner([&](QWidget *) {
            rodouModal = true;
            return 1;
        });
        // Can live on the stack because the plain show does not free the window, as a modal run
        // would.
        JanelaDeTeste janela;
        MostrarForm(&janela);
        EXPECT_FALSE(rodouModal);
        EXPECT_TRUE(janela.isVisible());
        EXPECT_EQ(ui::formStyle(&janela), ui::FormStyle::Normal);
    });
}

TEST(ConsultarFechamentoDosFormsTest, StopsAtTheWindowThatRefusesAndBringsItForward)
{
    QWidget dono;
    QObject naoJanela;
    // An owned object that is not a window: the query must pass over it without failing.
    ui::setOwner(&naoJanela, &dono);
    auto *primeira = new JanelaDeTeste(&dono);
    auto *segunda = new JanelaDeTeste(&dono);
    auto *terceira = new JanelaDeTeste(&dono);
    segunda->aceitaFechar = false;
    // The windows are asked in the order they were created, and the refusal of the second ends the
    // walk with an EAbort, so the third is never asked.
    EXPECT_THROW(ConsultarFechamentoDosForms(&dono), EAbort);
    EXPECT_EQ(primeira->consultas, 1);
    EXPECT_EQ(segunda->consultas, 1);
    EXPECT_EQ(terceira->consultas, 0);
    // It was never shown before, so being visible now comes from the query bringing it forward.
    EXPECT_TRUE(segunda->isVisible());

    // With no refusal left the walk reaches the end, and the third window is asked for the first
    // time.
    segunda->aceitaFechar = true;
    EXPECT_NO_THROW(ConsultarFechamentoDosForms(&dono));
    EXPECT_EQ(terceira->consultas, 1);
}

}

#include "MostrarForm-test.moc"
