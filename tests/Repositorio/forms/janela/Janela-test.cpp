/*
 * Opens windows under a real main window with an MDI area and follows them through numbering,
 * closing and release, then through the choice of the requester they carry, and ends with the
 * splash window's texts. The main window registered with the window layer is global, so the
 * fixture sets it before each test and takes it away afterwards. Release on close is deferred,
 * which is why the tests run the pending deletions before asking whether a window still lives. The
 * pending requester is global too and has to be emptied after each case.
 */
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/forms/janela/SplashForm.h"
#include "platform/settings/Paths.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ownership.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Outside a running event loop deferred deletions stay queued, so they are asked for by type.
// Several rounds are made because deleting one object can queue the deletion of another.
void Liberacoes()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class JanelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings go to a temporary folder before any window is made, so nothing is read from
        // or written to the user's own.
        settings::setRootForTests(pasta.caminho());
        area = new QMdiArea;
        // The main window takes ownership of the area, so the fixture does not delete it.
        principal.setCentralWidget(area);
        ui::setMainWindow(&principal, area);
        principal.show();
    }
    void TearDown() override
    {
        // `principal` outlives this call but is destroyed soon after; the layer must not keep a
        // pointer to it.
        ui::setMainWindow(nullptr, nullptr);
        settings::setRootForTests({});
    }

    testsupport::PastaTemporaria pasta;
    QMainWindow principal;
    QMdiArea *area = nullptr;
};

TEST_F(JanelaTest, NamesCaptionSizeAndANewNumberForEveryWindow)
{
    auto *a = new TJanela(&principal);
    EXPECT_EQ(a->objectName(), QStringLiteral("Janela"));
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Janela"));
    EXPECT_EQ(a->size(), QSize(448, 205));
    EXPECT_TRUE(a->LiberarAoFechar);
    EXPECT_EQ(a->Dono(), &principal);
    // Kept in a variable, since the window is deleted before the comparison.
    const int n = a->NumeroDaJanela;
    delete a;
    TJanela b(&principal);
    EXPECT_EQ(b.NumeroDaJanela, n + 1) << "a closed window's number is not used again";
    EXPECT_EQ(ContadorDeJanelas, b.NumeroDaJanela);
}

TEST_F(JanelaTest, AnMdiChildIsFreedOnCloseUnlessItKeepsItself)
{
    QPointer<TJanela> liberada = new TJanela(&principal);
    QPointer<TJanela> mantida = new TJanela(&principal);
    // The flag is cleared before the window is shown; it is read again at the close.
    mantida->LiberarAoFechar = false;
    MostrarForm(liberada);
    MostrarForm(mantida);
    ASSERT_EQ(area->subWindowList().size(), 2);

    EXPECT_TRUE(liberada->close());
    EXPECT_TRUE(mantida->close());
    Liberacoes();
    EXPECT_FALSE(liberada);
    ASSERT_TRUE(mantida);
    EXPECT_FALSE(mantida->isVisible());
    // One frame remains, that of the window that was kept, which is hidden and not freed.
    EXPECT_EQ(area->subWindowList().size(), 1) << "the freed window takes its MDI frame along";
    EXPECT_EQ(ui::owner(mantida), &principal) << "it stays owned by the main window inside the MDI area";
    delete mantida;
}

TEST_F(JanelaTest, AModalWindowIsNotFreedByItsCloseButByWhoShowedIt)
{
    QWidget dialogo;
    // With an application-modal window open, MostrarForm shows the new window modally and not as
    // an MDI child.
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.show();
    QPointer<TJanela> janela = new TJanela(&principal);
    // Set to false on purpose, so that finding it true inside the runner proves that MostrarForm
    // changed it.
    janela->LiberarAoFechar = false;
    bool vivaDepoisDeFechar = false;
    {
        // Replaces the modal loop while in scope. It closes the window and runs the pending
        // deletions where an operator's click would, and the window has to survive both, because
        // MostrarForm still uses it after the loop.
        ui::ScopedModalRunner runner([&](QWidget *w) {
            EXPECT_TRUE(janela->LiberarAoFechar) << "MostrarForm sets the flag";
            w->show();
            w->close();
            Liberacoes();
            vivaDepoisDeFechar = !janela.isNull();
            return int(ui::ModalResult::Ok);
        });
        MostrarForm(janela);
    }
    EXPECT_TRUE(vivaDepoisDeFechar);
    // Checked without running deletions again: the window is already gone when MostrarForm
    // returns.
    EXPECT_FALSE(janela);
}

class JanelaQueRecusa : public TJanela {
public:
    using TJanela::TJanela;
    bool recusar = true;
    int consultas = 0;

protected:
    // The base decides first and the refusal is applied afterwards, so the base cannot turn it
    // back into a yes.
    void FormCloseQuery(bool &podeFechar) override
    {
        ++consultas;
        TJanela::FormCloseQuery(podeFechar);
        if (recusar)
            podeFechar = false;
    }
};

TEST_F(JanelaTest, AWindowStaysOpenWhileAWindowItOwnsRefusesToClose)
{
    QPointer<TJanela> dona = new TJanela(&principal);
    MostrarForm(dona);
    auto *filha = new JanelaQueRecusa(dona);
    MostrarForm(filha);

    EXPECT_FALSE(dona->close());
    Liberacoes();
    ASSERT_TRUE(dona);
    EXPECT_TRUE(dona->isVisible());
    // One attempt to close the owner asks the owned window once.
    EXPECT_EQ(filha->consultas, 1);

    // With the refusal lifted the same call closes the owner, which is then freed. `filha` belongs
    // to it and must not be used after this.
    filha->recusar = false;
    EXPECT_TRUE(dona->close());
    Liberacoes();
    EXPECT_FALSE(dona);
}

// Where a requester can come from: Dado is handed to the constructor, Registro was left pending by
// a routine. The first value removes the main window.
enum class Pendente { SemJanelaPrincipal, Nada, Dado, Registro, DadoERegistro };

struct CasoSolicitante {
    Pendente pendente;
    bool temSolicitante;
    // The Nome expected in the requester; empty when the window had to make its own.
    const char *nome;
    bool componenteEhDono; // else the main window
    bool registroFicaPendente;
};

class SolicitanteTest : public JanelaTest, public ::testing::WithParamInterface<CasoSolicitante> {};

TEST_P(SolicitanteTest, TheWindowTakesTheRequesterItIsGivenOrThePendingOne)
{
    const CasoSolicitante c = GetParam();
    if (c.pendente == Pendente::SemJanelaPrincipal)
        ui::setMainWindow(nullptr, nullptr);
    if (c.pendente == Pendente::Registro || c.pendente == Pendente::DadoERegistro) {
        auto registro = std::make_unique<TSolicitante>();
        // The id marks this record, so that it can be told from a requester the window makes
        // itself.
        registro->IdPrograma = 7;
        registro->Nome = QStringLiteral("Rotina");
        DefinirSolicitantePendente(std::move(registro));
    }
    std::unique_ptr<TSolicitante> dado;
    if (c.pendente == Pendente::Dado || c.pendente == Pendente::DadoERegistro) {
        dado = std::make_unique<TSolicitante>();
        dado->Nome = QStringLiteral("mniCadastro");
        dado->Componente = &principal;
    }
    // A widget apart from the main window, so that a component taken from the owner differs from
    // one taken from the given requester.
    QWidget dono;
    TJanela janela(&dono, true, std::move(dado));

    // Looked at before the record is withdrawn. The withdrawal then keeps a record left over in
    // one case from reaching the next one.
    EXPECT_EQ(SolicitantePendenteDefinido() != nullptr, c.registroFicaPendente);
    RetirarSolicitantePendente();
    ASSERT_EQ(janela.Solicitante != nullptr, c.temSolicitante);
    if (!c.temSolicitante)
        return;
    EXPECT_EQ(janela.Solicitante->Nome, QString::fromUtf8(c.nome));
    if (c.pendente == Pendente::Registro) {
        EXPECT_EQ(janela.Solicitante->IdPrograma, 7);
    } else {
        EXPECT_EQ(janela.Solicitante->Componente.data(),
                  c.componenteEhDono ? static_cast<QObject *>(&dono) : static_cast<QObject *>(&principal));
    }
}

// With nothing given and nothing pending, the window makes a requester whose component is its
// owner.
INSTANTIATE_TEST_SUITE_P(
    Casos, SolicitanteTest,
    ::testing::Values(CasoSolicitante{Pendente::SemJanelaPrincipal, false, "", false, false},
                      CasoSolicitante{Pendente::Nada, true, "", true, false},
                      CasoSolicitante{Pendente::Dado, true, "mniCadastro", false, false},
                      CasoSolicitante{Pendente::Registro, true, "Rotina", false, false},
                      // the given one wins; the routine's record waits for the next window
                      CasoSolicitante{Pendente::DadoERegistro, true, "mniCadastro", false, true}));

// Both texts are drawn white over the dark picture, the name in a larger bold face.
TEST(SplashFormTest, TheTextsAreWhiteOverThePicture)
{
    TSplashForm splash(QStringLiteral("Tessela Duzad"), QStringLiteral("1.0.12993.0"));
    splash.Exibir();
    const QImage imagem = splash.grab().toImage();
    for (const QLabel *rotulo : {splash.lblProduto, splash.lblVersao}) {
        int brancos = 0;
        // Cut to the picture, so that no pixel outside the image is read.
        const QRect r = rotulo->geometry() & imagem.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                brancos += imagem.pixelColor(x, y) == QColor(Qt::white);
        // Only pure white counts. The smoothed edges of the letters mix with the picture, so a
        // small minimum is asked for and not an exact number.
        EXPECT_GT(brancos, 20) << rotulo->objectName().toStdString();
    }
    EXPECT_TRUE(splash.lblProduto->font().bold());
    // Compares the line heights of the two fonts, so it holds whatever font the platform supplies.
    EXPECT_GT(splash.lblProduto->fontMetrics().height(), 2 * splash.lblVersao->fontMetrics().height());
}

TEST(SplashFormTest, ShowsTheProductAndItsVersion)
{
    TSplashForm splash(QStringLiteral("Tessela Duzad"), QStringLiteral("1.0.12993.0"));
    splash.Exibir();
    EXPECT_EQ(splash.objectName(), QStringLiteral("SplashForm"));
    EXPECT_EQ(splash.size(), QSize(568, 261));
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.findChild<QLabel *>("lblProduto")->text(), QStringLiteral("Tessela Duzad"));
    EXPECT_TRUE(splash.findChild<QLabel *>("lblVersao")->text().contains(QStringLiteral("1.0.12993.0")));
}

}
