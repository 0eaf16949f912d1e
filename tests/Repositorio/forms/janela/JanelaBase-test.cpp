#include "JanelaPrincipalDeTeste.h"
#include "Repositorio/core/Ganchos.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/settings/Storage.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Tag.h"

#include <QAction>
#include <QFrame>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class EdicaoDeTeste : public TJanela {
public:
    explicit EdicaoDeTeste(QWidget *dono) : TJanela(dono, false)
    {
        setObjectName(QStringLiteral("EdicaoCadastro"));
        InicializarCustomizacao();
    }
};

class JanelaBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ganchos().obterSistemaSelecionado = [this] { return sistema; };
        Ganchos().obterNomeBancoEmpresa = [this] { return banco; };
    }
    void TearDown() override
    {
        Ganchos().obterSistemaSelecionado = nullptr;
        Ganchos().obterNomeBancoEmpresa = nullptr;
        ProcessarLiberacoes();
    }

    static QMdiSubWindow *Moldura(QWidget *w) { return qobject_cast<QMdiSubWindow *>(w->parentWidget()); }

    // Shows a new editor as an MDI child; its frame's geometry after the restore.
    QRect Abrir(QPointer<TJanela> &janela)
    {
        janela = new EdicaoDeTeste(&principal.janela);
        MostrarForm(janela);
        return Moldura(janela)->geometry();
    }

    QString sistema = QStringLiteral("SF");
    QString banco = QStringLiteral("EmpresaA");
    JanelaPrincipalDeTeste principal;
};

TEST_F(JanelaBaseTest, InstancesShareTheirPlacementPerSystemAndCompanyDatabase)
{
    QPointer<TJanela> a;
    Abrir(a);
    const QRect guardada(20, 30, 500, 320);
    Moldura(a)->setGeometry(guardada);
    a->GravarMemorias();
    EXPECT_EQ(a->Memoria.path(), QStringLiteral("EdicaoCadastro\\"));

    QPointer<TJanela> b;
    EXPECT_EQ(Abrir(b), guardada) << "a second instance restores what the first stored";
    EXPECT_EQ(b->objectName(), QStringLiteral("EdicaoCadastro_1"));
    EXPECT_EQ(b->Memoria.path(), QStringLiteral("EdicaoCadastro\\"));

    banco = QStringLiteral("EmpresaB");
    QPointer<TJanela> c;
    EXPECT_NE(Abrir(c), guardada) << "another company database keeps its own placement";
    Moldura(c)->setGeometry(QRect(5, 6, 400, 250));
    EXPECT_TRUE(c->close()) << "closing saves";
    ProcessarLiberacoes();
    EXPECT_FALSE(c);

    banco = QStringLiteral("EmpresaA");
    QPointer<TJanela> d;
    EXPECT_EQ(Abrir(d), guardada);
    banco = QStringLiteral("EmpresaB");
    QPointer<TJanela> e;
    EXPECT_EQ(Abrir(e), QRect(5, 6, 400, 250));
    sistema = QStringLiteral("CM");
    QPointer<TJanela> f;
    EXPECT_NE(Abrir(f), QRect(5, 6, 400, 250)) << "and so does another system";
    for (TJanela *j : {a.data(), b.data(), d.data(), e.data(), f.data()})
        delete j;
}

TEST_F(JanelaBaseTest, AWindowRunningAProgramKeepsOnlyItsLocation)
{
    QPointer<TJanela> a;
    Abrir(a);
    Moldura(a)->setGeometry(QRect(40, 50, 510, 330));
    a->GravarMemorias();
    delete a;

    auto s = std::make_unique<TSolicitante>();
    s->IdPrograma = 12;
    DefinirSolicitantePendente(std::move(s));
    QPointer<TJanela> b = new EdicaoDeTeste(&principal.janela);
    ASSERT_TRUE(b->Solicitante);
    EXPECT_EQ(b->Posicionamento.options(), int(ui::PlacementOption::Location));
    MostrarForm(b);
    EXPECT_EQ(Moldura(b)->pos(), QPoint(40, 50));
    EXPECT_NE(Moldura(b)->size(), QSize(510, 330));
    delete b;
}

TEST_F(JanelaBaseTest, APendingRequesterRecordGoesToTheNextWindowOnly)
{
    auto s = std::make_unique<TSolicitante>();
    s->Nome = QStringLiteral("Rotina");
    DefinirSolicitantePendente(std::move(s));

    TJanela primeira(&principal.janela);
    ASSERT_TRUE(primeira.Solicitante);
    EXPECT_EQ(primeira.Solicitante->Nome, QStringLiteral("Rotina"));
    EXPECT_EQ(SolicitantePendenteDefinido(), nullptr);

    QWidget dono;
    TJanela segunda(&dono);
    ASSERT_TRUE(segunda.Solicitante);
    EXPECT_TRUE(segunda.Solicitante->Nome.isEmpty()) << "nothing pending any more";
    EXPECT_EQ(segunda.Solicitante->Componente.data(), &dono);
}

TEST(JanelaSemPrincipalTest, WithoutAMainWindowARequesterRecordIsDropped)
{
    DefinirSolicitantePendente(std::make_unique<TSolicitante>());
    EXPECT_EQ(SolicitantePendenteDefinido(), nullptr);
    TJanela janela;
    EXPECT_FALSE(janela.Solicitante);
}

struct CasoArgumentos {
    const char *nome;
    int quantidade;
    QVariant primeiro;
    int passados;
};
void PrintTo(const CasoArgumentos &c, std::ostream *os) { *os << '"' << c.nome << "\" " << c.quantidade; }

class ArgumentosTest : public JanelaBaseTest, public ::testing::WithParamInterface<CasoArgumentos> {};

TEST_P(ArgumentosTest, AoCriarGetsTheRequesterNameAndAtMost31Parameters)
{
    const CasoArgumentos c = GetParam();
    QWidget dono;
    dono.setObjectName(QStringLiteral("MenuAgr"));
    TJanela janela(&dono);
    ASSERT_TRUE(janela.Solicitante);
    janela.Solicitante->Nome = QString::fromUtf8(c.nome);
    janela.Solicitante->QuantidadeDeParametros = c.quantidade;
    for (int i = 0; i < 32; ++i)
        janela.Solicitante->Parametros[size_t(i)] = QStringLiteral("p%1").arg(i);

    const QVariantList argumentos = janela.ArgumentosDoSolicitante();
    ASSERT_EQ(argumentos.size(), 32);
    EXPECT_EQ(argumentos[0], c.primeiro);
    for (int i = 1; i < 32; ++i) {
        EXPECT_EQ(argumentos[i], i <= c.passados ? QVariant(QStringLiteral("p%1").arg(i - 1)) : QVariant()) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ArgumentosTest,
                         ::testing::Values(CasoArgumentos{"", 40, QStringLiteral("MenuAgr"), 31},
                                           CasoArgumentos{"mniCadastro", 2, QStringLiteral("mniCadastro"), 2},
                                           CasoArgumentos{"", 0, QStringLiteral("MenuAgr"), 0}));

TEST_F(JanelaBaseTest, InstancesOfAWindowGetTheFirstFreeSuffix)
{
    TJanela a(&principal.janela);
    auto *b = new TJanela(&principal.janela);
    TJanela c(&principal.janela);
    EXPECT_EQ(a.objectName(), QStringLiteral("Janela"));
    EXPECT_EQ(b->objectName(), QStringLiteral("Janela_1"));
    EXPECT_EQ(c.objectName(), QStringLiteral("Janela_2"));
    delete b;
    TJanela d(&principal.janela);
    EXPECT_EQ(d.objectName(), QStringLiteral("Janela_1"));
    EXPECT_TRUE(JanelaExiste(c.NumeroDaJanela));
    EXPECT_FALSE(JanelaExiste(ContadorDeJanelas + 1));
}

TEST_F(JanelaBaseTest, AWindowOwningAControlGivesItsNumber)
{
    TJanela janela(&principal.janela);
    QFrame painel(&janela);
    QWidget controle(&painel);
    QWidget solto;
    EXPECT_EQ(ObterNumeroJanelaDono(&controle), janela.NumeroDaJanela);
    EXPECT_EQ(ObterNumeroJanelaDono(&solto), 0);
}

TEST(JanelaPrincipalTest, TheSecondCloseQueryOfTheMainWindowNeitherClosesNorDisconnects)
{
    AplicacaoFechando = false;
    int fechamentos = 0, desconexoes = 0;
    auto fechar = [&] { ++fechamentos; return true; };
    auto desconectar = [&] { ++desconexoes; };
    bool podeFechar = false;
    ConsultarFechamentoDaJanelaPrincipal(podeFechar, fechar, desconectar);
    EXPECT_TRUE(podeFechar);
    EXPECT_TRUE(AplicacaoFechando);
    bool segunda = false;
    ConsultarFechamentoDaJanelaPrincipal(segunda, fechar, desconectar);
    EXPECT_FALSE(segunda) << "the answer is left as it was";
    EXPECT_EQ(fechamentos, 1);
    EXPECT_EQ(desconexoes, 1);
    AplicacaoFechando = false;
}

TEST_F(JanelaBaseTest, ResettingAWindowScrollsBackAndShowsTheFirstPage)
{
    TJanela janela(&principal.janela);
    janela.resize(200, 200);
    auto *rolagem = new QScrollArea(&janela);
    rolagem->resize(100, 100);
    auto *conteudo = new QWidget;
    conteudo->resize(1000, 1000);
    rolagem->setWidget(conteudo);
    auto *paginas = new QTabWidget(&janela);
    paginas->addTab(new QWidget, QStringLiteral("Um"));
    paginas->addTab(new QWidget, QStringLiteral("Dois"));
    paginas->setCurrentIndex(1);
    janela.show();
    rolagem->verticalScrollBar()->setValue(300);
    ASSERT_EQ(rolagem->verticalScrollBar()->value(), 300);

    ReiniciarPosicaoDosControles(&janela);
    EXPECT_EQ(rolagem->verticalScrollBar()->value(), 0);
    EXPECT_EQ(paginas->currentIndex(), 0);
}

// The reset keeps the controls it found; these are the changes that must still reach it.
TEST_F(JanelaBaseTest, ResettingAgainFollowsControlsAddedRemovedMovedOrBuiltByAPageShown)
{
    QStandardItemModel modelo(5, 3);
    const auto grade = [&modelo](QWidget *pai) {
        auto *g = new QTableView(pai);
        ui::setVclClassName(g, QStringLiteral("TwwDBGrid"));
        g->setModel(&modelo);
        g->setCurrentIndex(modelo.index(2, 1));
        return g;
    };
    TJanela janela(&principal.janela);
    janela.resize(300, 300);
    auto *paginas = new QTabWidget(&janela);
    auto *primeira = new QWidget;
    paginas->addTab(primeira, QStringLiteral("Um"));
    paginas->addTab(new QWidget, QStringLiteral("Dois"));
    auto *antiga = new QScrollArea(&janela);
    QWidget fora;
    janela.show();
    ReiniciarPosicaoDosControles(&janela);

    auto *rolagem = new QScrollArea(primeira);
    rolagem->resize(100, 100);
    auto *conteudo = new QWidget;
    conteudo->resize(1000, 1000);
    rolagem->setWidget(conteudo);
    auto *internas = new QTabWidget(conteudo);
    internas->addTab(new QWidget, QStringLiteral("A"));
    internas->addTab(new QWidget, QStringLiteral("B"));
    internas->setCurrentIndex(1);
    QTableView *nova = grade(conteudo);
    QTableView *movida = grade(&janela);
    ReiniciarPosicaoDosControles(&janela);
    movida->setCurrentIndex(modelo.index(2, 1));
    movida->setParent(&fora);
    delete antiga;
    paginas->setCurrentIndex(1);
    nova->setCurrentIndex(modelo.index(3, 2));
    internas->setCurrentIndex(1);
    rolagem->show();
    rolagem->verticalScrollBar()->setValue(300);
    // The first page builds its grid when it is shown again.
    QTableView *construida = nullptr;
    QObject::connect(paginas, &QTabWidget::currentChanged, &janela, [&](int i) {
        if (i == 0 && !construida)
            construida = grade(primeira);
    });

    ReiniciarPosicaoDosControles(&janela);
    EXPECT_EQ(paginas->currentIndex(), 0);
    EXPECT_EQ(internas->currentIndex(), 0);
    EXPECT_EQ(rolagem->verticalScrollBar()->value(), 0);
    EXPECT_EQ(nova->currentIndex(), modelo.index(3, 0));
    ASSERT_TRUE(construida);
    EXPECT_EQ(construida->currentIndex(), modelo.index(2, 0));
    EXPECT_EQ(movida->currentIndex(), modelo.index(2, 1)) << "a grid moved to another window is left alone";
}

// Components of the platform under the names the system's code compares.
class PainelDaPlataforma : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
};
class TPainelDoSistema : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
};

TEST(NomeDeClasseTest, ComponentsAnswerTheVclClassNames)
{
    QScrollArea rolagem;
    QTabWidget paginas;
    PainelDaPlataforma painel;
    TPainelDoSistema proprio;
    TJanela janela;
    QFrame marcado;
    ui::setVclClassName(&marcado, QStringLiteral("TBevel"));
    const std::pair<QObject *, const char *> casos[] = {
        {&rolagem, "TScrollBox"}, {&paginas, "TPageControl"}, {&painel, "TPanel"},
        {&proprio, "TPainelDoSistema"}, {&janela, "TJanela"}, {&marcado, "TBevel"},
    };
    for (const auto &[objeto, esperado] : casos) {
        EXPECT_EQ(ui::vclClassName(objeto), QString::fromLatin1(esperado)) << esperado;
    }
    EXPECT_TRUE(ui::isVclClass(&rolagem, QStringLiteral("tscrollbox")));

    ui::setVclClassName("QTabWidget", QStringLiteral("TTabControl"));
    EXPECT_EQ(ui::vclClassName(&paginas), QStringLiteral("TTabControl"));
    ui::setVclClassName("QTabWidget", QStringLiteral("TPageControl"));
}

TEST(TagTest, ATagHoldsAnIntegerOrAnObjectThatMayGoAway)
{
    QObject componente;
    EXPECT_EQ(ui::tag(&componente), 0);
    ui::setTag(&componente, -1);
    EXPECT_EQ(ui::tag(&componente), -1);
    auto *objeto = new QObject;
    ui::setTagObject(&componente, objeto);
    EXPECT_EQ(ui::tag(&componente), 0) << "one value: the object replaces the integer";
    EXPECT_EQ(ui::tagObject(&componente), objeto);
    delete objeto;
    EXPECT_EQ(ui::tagObject(&componente), nullptr);
}

}

#include "JanelaBase-test.moc"
