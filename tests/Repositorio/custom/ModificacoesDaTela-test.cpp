// Screen modifications rebuilt on a live window: where a new panel goes and what it and its
// companions are called, tabs among the visible tabs, button bars, the container behind a
// target, splitter pairs, the tab order, and the build from the stored rows in stages.
#include "Repositorio/custom/ModificacoesDaTela.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "platform/ui/WidgetEvents.h"
#include "platform/ui/Application.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/ui/ClassName.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Components.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Properties.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/Tag.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ui::Align;

// A window of 600x400 whose client-aligned panel pnDados holds an edit; with `guias`, a
// page control pcGuias at its top with the tabs Geral, Oculta (hidden) and Itens.
struct Tela {
    // Owns the controls below it through Qt's parent chain; the pointers that follow just refer to
    // them and are valid as long as this struct lives.
    QWidget janela;
    QFrame *pnDados = nullptr;
    QLineEdit *edNome = nullptr;
    QTabWidget *pcGuias = nullptr;

    explicit Tela(bool guias = false, const QString &nome = QStringLiteral("TelaTeste"))
    {
        janela.setObjectName(nome);
        janela.resize(600, 400);
        ui::manageLayout(&janela);
        // The page control is aligned to the top before pnDados is aligned to the client area, so
        // pnDados gets what is left under it. Without tabs pnDados covers the whole 600x400.
        if (guias) {
            pcGuias = new QTabWidget(&janela);
            pcGuias->setObjectName(QStringLiteral("pcGuias"));
            pcGuias->resize(600, 150);
            pcGuias->show();
            for (const char *legenda : {"Geral", "Oculta", "Itens"}) {
                auto *folha = new ui::TabSheet;
                folha->setObjectName(QStringLiteral("ts") + QString::fromLatin1(legenda));
                ui::insertPage(pcGuias, folha, QString::fromLatin1(legenda));
            }
            // The hidden page keeps its index, so page numbers and visible positions differ: Itens
            // is page 2 but the second visible tab. The tests of the tab order depend on this gap.
            ui::setPageVisible(pcGuias->widget(1), false);
            ui::setAlign(pcGuias, Align::Top);
        }
        pnDados = Novo<QFrame>(&janela, QStringLiteral("pnDados"));
        ui::setAlign(pnDados, Align::Client);
        edNome = Novo<QLineEdit>(pnDados, QStringLiteral("edNome"));
        ui::setBounds(edNome, {8, 30, 120, 21});
        janela.show();
    }

    // Creates a named control in the client widget of `pai`, which need not be `pai` itself. The
    // explicit show matters because Qt leaves a child hidden when it is added to a parent that is
    // already visible.
    template <class T>
    static T *Novo(QWidget *pai, const QString &nome)
    {
        auto *w = new T(ui::clientWidget(pai));
        w->setObjectName(nome);
        w->show();
        return w;
    }
    // Gives null both when no component has the name and when it has another class. With the
    // default T any widget is accepted, so EXPECT_FALSE on it means that no widget was found under
    // that name.
    template <class T = QWidget>
    T *Componente(const QString &nome) const
    {
        return qobject_cast<T *>(ui::findComponent(&janela, nome));
    }
};

// Turns "name=value" pairs into the single comma text that AplicarModificacao receives, so that
// values with spaces, such as "A direita", need no quoting by hand in each test.
QString Parametros(const QStringList &pares)
{
    return MontarCommaText(pares);
}

// Runs `f` for the message of what it throws. The fallback text matches the start of no expected
// message, so a call that should fail and does not is caught by the startsWith checks.
QString Mensagem(const std::function<void()> &f) { return testes_custom::MensagemDe(f, QStringLiteral("<nada>")); }

// The start and the end of a control along one axis of its parent.
std::pair<int, int> Trecho(const QWidget *w, bool horizontal)
{
    const QRect r = ui::bounds(w);
    // The end is start plus size, not QRect::right(), which is one less. Touching controls
    // therefore share a number: 0 to 100 is followed by 100 to 103.
    return horizontal ? std::pair{r.left(), r.left() + r.width()} : std::pair{r.top(), r.top() + r.height()};
}

TEST(ModificacoesDaTela, PainelLateralDeCadaLado)
{
    struct Caso {
        QString onde;
        Align lado;
        bool grid;
    };
    // The empty value and the unknown "Ao lado" both end up on the left, so a wrong Onde raises no
    // error. The last two rows repeat a vertical and a horizontal split with a grid as the new
    // container.
    const Caso casos[] = {{QStringLiteral("A direita"), Align::Right, false}, {QStringLiteral("A esquerda"), Align::Left, false},
                          {QStringLiteral("No alto"), Align::Top, false},     {QStringLiteral("Embaixo"), Align::Bottom, false},
                          {QString(), Align::Left, false},                    {QStringLiteral("Ao lado"), Align::Left, false},
                          {QStringLiteral("A direita"), Align::Right, true},  {QStringLiteral("Embaixo"), Align::Bottom, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.onde.toStdString() + (c.grid ? " grid" : ""));
        // A modification rearranges the parents of the window's controls, so each case starts from
        // a new window.
        Tela t;
        // The second argument is debug mode. It is off here, which is what the check on
        // RedimensionarColunas further down relies on.
        TModificacoesDaTela m(&t.janela, false);
        QStringList pares{QStringLiteral("NovoPainel=sbExtra"), QStringLiteral("Onde=") + c.onde};
        if (c.grid)
            pares << QStringLiteral("Grid=Sim");
        QWidget *novo = m.AplicarModificacao(t.pnDados, QStringLiteral("Acrescentar painel"), Parametros(pares));
        ASSERT_TRUE(novo);
        EXPECT_EQ(novo->objectName(), QStringLiteral("sbExtra"));
        EXPECT_EQ(ui::vclClassName(novo), c.grid ? QStringLiteral("TwwDBGrid") : QStringLiteral("TScrollBox"));
        if (c.grid) {
            auto *grade = qobject_cast<ui::DatasetGrid *>(novo);
            ASSERT_TRUE(grade);
            EXPECT_EQ(ui::tag(grade), 983478);
            EXPECT_FALSE(grade->useDatasetFields());
            EXPECT_TRUE(TModificacoesDaTela::OpcaoDoGrid(grade, TOpcaoDoGrid::LargurasProporcionais));
            EXPECT_FALSE(TModificacoesDaTela::OpcaoDoGrid(grade, TOpcaoDoGrid::RedimensionarColunas))
                << "columns are resized by the user in debug mode only";
        }
        EXPECT_EQ(ui::align(novo), c.lado);

        // The outer panel took the target's place; target, splitter and new container are in it.
        auto *externo = t.Componente(QStringLiteral("pnDeSbExtra"));
        ASSERT_TRUE(externo);
        EXPECT_EQ(ui::vclClassName(externo), QStringLiteral("TPanel"));
        // The outer panel has to inherit the target's parent, alignment and bounds, or the rest of
        // the window would shift. pnDados filled the window, so the panel must now measure
        // 600x400.
        EXPECT_EQ(ui::parentControl(externo), &t.janela);
        EXPECT_EQ(ui::align(externo), Align::Client);
        EXPECT_EQ(ui::bounds(externo), QRect(0, 0, 600, 400));
        auto *barra = t.Componente<ui::Splitter>(QStringLiteral("spDeSbExtra"));
        ASSERT_TRUE(barra);
        EXPECT_EQ(ui::align(barra), c.lado);
        EXPECT_EQ(ui::parentControl(novo), externo);
        EXPECT_EQ(ui::parentControl(barra), externo);
        EXPECT_EQ(ui::parentControl(t.pnDados), externo);
        EXPECT_EQ(ui::align(t.pnDados), Align::Client);
        EXPECT_EQ(ui::parentControl(t.edNome), t.pnDados);

        // New container, splitter and target follow each other without a gap, the new one on its side.
        const bool horizontal = c.lado == Align::Left || c.lado == Align::Right;
        // Left and Top put the new container at the start of the axis, Right and Bottom at its
        // end. The splitter is in the middle either way, so the expected order is one list or its
        // reverse.
        const bool primeiro = c.lado == Align::Left || c.lado == Align::Top;
        const std::vector<QWidget *> ordem = primeiro ? std::vector<QWidget *>{novo, barra, t.pnDados}
                                                      : std::vector<QWidget *>{t.pnDados, barra, novo};
        // Starting at 0, sharing both inner edges and ending at 600 or 400 together prove that the
        // three controls fill the panel exactly. The size given to the new container itself is not
        // fixed by the test.
        EXPECT_EQ(Trecho(ordem[0], horizontal).first, 0);
        EXPECT_EQ(Trecho(ordem[0], horizontal).second, Trecho(ordem[1], horizontal).first);
        EXPECT_EQ(Trecho(ordem[1], horizontal).second, Trecho(ordem[2], horizontal).first);
        EXPECT_EQ(Trecho(ordem[2], horizontal).second, horizontal ? 600 : 400);
        EXPECT_EQ(Trecho(barra, horizontal).second - Trecho(barra, horizontal).first, 3);
    }
}

TEST(ModificacoesDaTela, PorCimaPreencheOAlvoEPorBaixoOEnvolve)
{
    {
        Tela t;
        TModificacoesDaTela m(&t.janela, false);
        QWidget *novo = m.AplicarModificacao(t.pnDados, QStringLiteral("Acrescentar painel"),
                                             Parametros({QStringLiteral("NovoPainel=sbCima"), QStringLiteral("Onde=Por cima")}));
        ASSERT_TRUE(qobject_cast<ui::ScrollBox *>(novo));
        EXPECT_EQ(ui::parentControl(novo), t.pnDados);
        EXPECT_EQ(ui::align(novo), Align::Client);
        EXPECT_EQ(ui::parentControl(t.edNome), novo) << "the target's controls move into it";
        // Moving to another parent must not move the control: a plain panel has no caption to
        // allow for, so the bounds are the same as before. The group box case below differs.
        EXPECT_EQ(ui::bounds(t.edNome), QRect(8, 30, 120, 21));
    }
    {
        Tela t;
        TModificacoesDaTela m(&t.janela, false);
        QWidget *novo = m.AplicarModificacao(
            t.pnDados, QStringLiteral("Acrescentar painel"),
            Parametros({QStringLiteral("NovoPainel=grdCima"), QStringLiteral("Onde=Por cima"), QStringLiteral("Grid=Sim")}));
        ASSERT_TRUE(qobject_cast<ui::DatasetGrid *>(novo));
        EXPECT_EQ(ui::parentControl(novo), t.pnDados);
        EXPECT_EQ(ui::parentControl(t.edNome), t.pnDados) << "a grid takes no controls";
    }
    {
        // Out of a group box the controls go up by its caption.
        Tela t;
        // The edit goes in at top 40 and is expected at 25 in the scroll box, 15 less, while the
        // horizontal place is not checked.
        auto *caixa = Tela::Novo<QGroupBox>(t.pnDados, QStringLiteral("gbDados"));
        ui::setBounds(caixa, {0, 0, 300, 200});
        auto *edicao = Tela::Novo<QLineEdit>(caixa, QStringLiteral("edCidade"));
        ui::setBounds(edicao, {10, 40, 100, 21});
        TModificacoesDaTela m(&t.janela, false);
        QWidget *novo = m.AplicarModificacao(caixa, QStringLiteral("Acrescentar painel"),
                                             Parametros({QStringLiteral("NovoPainel=sbCaixa"), QStringLiteral("Onde=Por cima")}));
        EXPECT_EQ(ui::parentControl(edicao), novo);
        EXPECT_EQ(ui::bounds(edicao).top(), 25);
    }
    {
        Tela t;
        TModificacoesDaTela m(&t.janela, false);
        QWidget *novo = m.AplicarModificacao(t.pnDados, QStringLiteral("Acrescentar painel"),
                                             Parametros({QStringLiteral("NovoPainel=gbBaixo"), QStringLiteral("Onde=Por baixo"),
                                                         QStringLiteral("Legenda=Complemento")}));
        EXPECT_EQ(novo, t.pnDados) << "the target itself comes back";
        // Legenda makes the surrounding container a group box with that title. It has to be looked
        // up by name because the call returns the target, not the container it created.
        auto *caixa = t.Componente<QGroupBox>(QStringLiteral("gbBaixo"));
        ASSERT_TRUE(caixa);
        EXPECT_EQ(caixa->title(), QStringLiteral("Complemento"));
        EXPECT_EQ(ui::parentControl(caixa), &t.janela);
        EXPECT_EQ(ui::align(caixa), Align::Client);
        EXPECT_EQ(ui::bounds(caixa), QRect(0, 0, 600, 400));
        EXPECT_EQ(ui::parentControl(t.pnDados), caixa);
        EXPECT_EQ(ui::align(t.pnDados), Align::Client);
    }
}

TEST(ModificacoesDaTela, NomesOcupadosGanhamSufixoMasONovoPainelNao)
{
    Tela t(true);
    auto *pnOutro = Tela::Novo<QFrame>(t.pnDados, QStringLiteral("pnOutro"));
    // Placed inside pnDados, so it is a second possible target in the same window and travels
    // along when pnDados is moved into an outer panel.
    ui::setBounds(pnOutro, {0, 100, 300, 100});
    TModificacoesDaTela m(&t.janela, false);
    const QString lateral = Parametros({QStringLiteral("NovoPainel=sbExtra"), QStringLiteral("Onde=A direita")});
    QWidget *primeiro = m.AplicarModificacao(t.pnDados, QStringLiteral("Acrescentar painel"), lateral);
    // Same parameters, other target: the companion panel and splitter names are already taken and
    // get "_1".
    QWidget *segundo = m.AplicarModificacao(pnOutro, QStringLiteral("Acrescentar painel"), lateral);
    EXPECT_EQ(ui::parentControl(primeiro)->objectName(), QStringLiteral("pnDeSbExtra"));
    EXPECT_EQ(ui::parentControl(segundo)->objectName(), QStringLiteral("pnDeSbExtra_1"));
    EXPECT_TRUE(t.Componente(QStringLiteral("spDeSbExtra")));
    EXPECT_TRUE(t.Componente(QStringLiteral("spDeSbExtra_1")));
    // The requested name is used as it stands even though the first container has it too. Two
    // controls now answer to sbExtra, so the test works with the returned pointers instead of
    // searching by name.
    EXPECT_EQ(segundo->objectName(), QStringLiteral("sbExtra"));

    const QString guia = Parametros({QStringLiteral("NovoPainel=sbGuia"), QStringLiteral("Titulo=Extra"),
                                     QStringLiteral("Legenda=Dados extras")});
    QWidget *g1 = m.AplicarModificacao(t.pcGuias, QStringLiteral("Acrescentar guia"), guia);
    QWidget *g2 = m.AplicarModificacao(t.pcGuias, QStringLiteral("Acrescentar guia"), guia);
    // With Legenda the nesting is tab, group box, scroll box. The returned control is the scroll
    // box, so its parent is the group box and the parent of that is the tab.
    EXPECT_EQ(ui::parentControl(g1)->objectName(), QStringLiteral("gbDesbGuia"));
    EXPECT_EQ(ui::parentControl(g2)->objectName(), QStringLiteral("gbDesbGuia_1"));
    // Tab and group box names append NovoPainel unchanged, "tsDe" plus "sbGuia", whereas the
    // lateral panel and splitter capitalise its first letter, as in pnDeSbExtra. Code that looks
    // up a companion must follow the right form.
    EXPECT_EQ(ui::parentControl(ui::parentControl(g1))->objectName(), QStringLiteral("tsDesbGuia"));
    EXPECT_EQ(ui::parentControl(ui::parentControl(g2))->objectName(), QStringLiteral("tsDesbGuia_1"));
    EXPECT_EQ(qobject_cast<QGroupBox *>(ui::parentControl(g1))->title(), QStringLiteral("Dados extras"));

    // The tabbed panel is named NovoPainel; its first tab holds the target.
    const QRect lugar = ui::bounds(pnOutro);
    // The target's bounds were read before this call, since afterwards pnOutro sits in a tab and
    // its coordinates refer to that tab.
    auto *paginas = qobject_cast<QTabWidget *>(m.AplicarModificacao(
        pnOutro, QStringLiteral("Embutir em painel com guias"),
        Parametros({QStringLiteral("NovoPainel=pcOutro"), QStringLiteral("Titulo=Principal")})));
    ASSERT_TRUE(paginas);
    EXPECT_EQ(paginas->objectName(), QStringLiteral("pcOutro"));
    EXPECT_FALSE(t.Componente(QStringLiteral("pgDepcOutro")));
    ASSERT_EQ(paginas->count(), 1);
    EXPECT_EQ(paginas->widget(0)->objectName(), QStringLiteral("tsDepcOutro"));
    EXPECT_EQ(paginas->tabText(0), QStringLiteral("Principal"));
    EXPECT_EQ(paginas->currentIndex(), 0);
    EXPECT_EQ(ui::parentControl(pnOutro), paginas->widget(0));
    EXPECT_EQ(ui::align(pnOutro), Align::Client);
    // The second lateral panel had already moved pnOutro into pnDeSbExtra_1, so that panel, not
    // pnDados, is the parent the page control takes over.
    EXPECT_EQ(ui::parentControl(paginas), t.Componente(QStringLiteral("pnDeSbExtra_1")));
    EXPECT_EQ(ui::bounds(paginas), lugar) << "it took the target's place";
}

TEST(ModificacoesDaTela, GuiaNovaContaSoAsGuiasVisiveis)
{
    struct Caso {
        QString ordem;
        int indice; // of the new tab among all pages (Geral, Oculta hidden, Itens)
    };
    // The pages are Geral 0, Oculta 1 and Itens 2. Ordem 2 means the second visible tab, which is
    // Itens, so the new page goes in at 2, behind the hidden one. Ordem 3 is past the last visible
    // tab and gives 3. Too large, empty, zero and non-numeric values all append at the end as
    // well.
    const Caso casos[] = {{QStringLiteral("1"), 0}, {QStringLiteral("2"), 2}, {QStringLiteral("3"), 3},
                          {QStringLiteral("9"), 3}, {QString(), 3},         {QStringLiteral("0"), 3},
                          {QStringLiteral("x"), 3}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ordem.toStdString());
        Tela t(true);
        TModificacoesDaTela m(&t.janela, false);
        QWidget *caixa = m.AplicarModificacao(t.pcGuias, QStringLiteral("Acrescentar guia"),
                                              Parametros({QStringLiteral("NovoPainel=sbComplemento"),
                                                          QStringLiteral("Titulo=Complemento"), QStringLiteral("Ordem=") + c.ordem}));
        ASSERT_TRUE(qobject_cast<ui::ScrollBox *>(caixa));
        auto *folha = qobject_cast<ui::TabSheet *>(ui::parentControl(caixa));
        // One step up is enough here, unlike the case with Legenda, where a group box lies
        // between.
        ASSERT_TRUE(folha) << "without Legenda the scroll box fills the tab";
        EXPECT_EQ(folha->objectName(), QStringLiteral("tsDesbComplemento"));
        EXPECT_EQ(folha->pageIndex(), c.indice);
        EXPECT_EQ(folha->caption(), QStringLiteral("Complemento"));
        EXPECT_EQ(ui::align(caixa), Align::Client);
        EXPECT_EQ(t.pcGuias->count(), 4);
        if (c.ordem == u"1") {
            EXPECT_EQ(ui::pageIndexOfVisibleTab(t.pcGuias, 1), folha->pageIndex()) << "first among the visible tabs";
        }
    }

    // This window has no page control and the target is a plain panel, so adding a tab must be
    // refused with a message that names the component and the class it should have.
    Tela t;
    TModificacoesDaTela m(&t.janela, false);
    EXPECT_TRUE(Mensagem([&] {
                    m.AplicarModificacao(t.pnDados, QStringLiteral("Acrescentar guia"),
                                         Parametros({QStringLiteral("NovoPainel=sbX"), QStringLiteral("Titulo=X")}));
                }).startsWith(QStringLiteral("Componente 'pnDados' deve ser do tipo 'TPageControl'")));
}

TEST(ModificacoesDaTela, BarraDeBotoesEmpilhadaOuEmLinha)
{
    struct Caso {
        QString onde;
        bool empilhados;
        ui::Anchors ancoras;
    };
    // With buttons, Onde decides the arrangement as well as the side. The empty value and "A
    // esquerda" share the left edge and anchor, yet the first stacks the buttons and the second
    // sets them in a row. "A direita" stacks too; the top and bottom bars are rows.
    const Caso casos[] = {{QString(), true, ui::akLeft},
                          {QStringLiteral("A direita"), true, ui::akRight},
                          {QStringLiteral("A esquerda"), false, ui::akLeft},
                          {QStringLiteral("No alto"), false, ui::akTop},
                          {QStringLiteral("Embaixo"), false, ui::akBottom}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.onde.toStdString());
        Tela t;
        TModificacoesDaTela m(&t.janela, false);
        // Botões separates buttons with "|" and the parts of one button with "~": name, caption,
        // then an optional "Sim". The second button leaves the last part out, so both width rules
        // are exercised in one bar.
        QWidget *barra = m.AplicarModificacao(
            t.pnDados, QStringLiteral("Acrescentar painel"),
            Parametros({QStringLiteral("NovoPainel=pnBotoes"), QStringLiteral("Onde=") + c.onde,
                        QStringLiteral("Botões=btImprimir~Imprimir~Sim|btEnviar~Enviar")}));
        ASSERT_TRUE(barra);
        EXPECT_EQ(barra->objectName(), QStringLiteral("pnBotoes"));
        EXPECT_EQ(ui::parentControl(barra), t.pnDados) << "inside the target, not the container behind";
        // The bar is placed by its bounds and held by an anchor. An alignment would stretch it
        // along a whole side of the target.
        EXPECT_EQ(ui::align(barra), Align::None);
        auto *imprimir = t.Componente<QPushButton>(QStringLiteral("btImprimir"));
        auto *enviar = t.Componente<QPushButton>(QStringLiteral("btEnviar"));
        ASSERT_TRUE(imprimir && enviar);
        EXPECT_EQ(imprimir->text(), QStringLiteral("Imprimir"));
        EXPECT_EQ(ui::parentControl(enviar), barra);

        // "Sim": the caption's width plus 16, even below a default button's 75; without it
        // a narrow caption keeps the default width.
        const QFontMetrics medida(t.janela.font());
        const int larguraImprimir = medida.horizontalAdvance(QStringLiteral("Imprimir")) + 16;
        const int larguraEnviar = std::max(75, medida.horizontalAdvance(QStringLiteral("Enviar")) + 16);
        QRect esperadoImprimir, esperadoEnviar;
        QSize painel;
        if (c.empilhados) {
            // Stacked buttons share the width of the widest. Each is 25 high with a gap of 4, so
            // the second starts at 29 and the panel ends at 29 + 25 = 54.
            const int largura = std::max(larguraImprimir, larguraEnviar);
            esperadoImprimir = {0, 0, largura, 25};
            esperadoEnviar = {0, 29, largura, 25};
            painel = {largura, 54};
        } else {
            // In a row each button keeps its own width and the gap of 4 is horizontal, so the
            // panel is as wide as both buttons plus 4 and stays 25 high.
            esperadoImprimir = {0, 0, larguraImprimir, 25};
            esperadoEnviar = {larguraImprimir + 4, 0, larguraEnviar, 25};
            painel = {larguraImprimir + 4 + larguraEnviar, 25};
        }
        EXPECT_EQ(ui::bounds(imprimir), esperadoImprimir);
        EXPECT_EQ(ui::bounds(enviar), esperadoEnviar);

        // The bar lies 4 from its side and is centred along the other axis with integer division.
        // A stacked bar 54 high in the 400 high target starts at (400 - 54) / 2 = 173.
        QPoint canto;
        if (c.onde == u"A direita")
            canto = {600 - painel.width() - 4, (400 - painel.height()) / 2};
        else if (c.onde == u"No alto")
            canto = {(600 - painel.width()) / 2, 4};
        else if (c.onde == u"Embaixo")
            canto = {(600 - painel.width()) / 2, 400 - painel.height() - 4};
        else
            canto = {4, (400 - painel.height()) / 2};
        EXPECT_EQ(ui::bounds(barra), QRect(canto, painel));
        EXPECT_EQ(ui::anchors(barra), c.ancoras);
    }
}

TEST(ModificacoesDaTela, BotoesSemNomeELinhasDeBotoes)
{
    Tela t;
    TModificacoesDaTela m(&t.janela, false);
    // An empty text and an empty first item are refused alike: a caption does not stand in for the
    // missing name.
    EXPECT_TRUE(Mensagem([&] { m.CriarBotao(t.pnDados, QString()); }).startsWith(QString::fromUtf8(MensagemResultadoInvalido)));
    EXPECT_TRUE(Mensagem([&] { m.CriarBotao(t.pnDados, QStringLiteral("\"\",Legenda")); })
                    .startsWith(QString::fromUtf8(MensagemResultadoInvalido)));

    // Each line comes back as comma text, so a caption holding quotes and a comma has to be quoted
    // on the way out. Reading the second line again proves that it is still one item and not two.
    const QStringList linhas = SepararLinhasDeBotoes(QStringLiteral("Gravar~btGravar|Diga \"oi\", já~btOi|"));
    ASSERT_EQ(linhas.size(), 2) << "a break at the end starts no line";
    EXPECT_EQ(LerCommaText(linhas[0]), (QStringList{QStringLiteral("Gravar"), QStringLiteral("btGravar")}));
    EXPECT_EQ(LerCommaText(linhas[1]), (QStringList{QStringLiteral("Diga \"oi\", já"), QStringLiteral("btOi")}));
}

TEST(ModificacoesDaTela, BotoesEGridsRegistramSeusEventosNaRotina)
{
    Tela t;
    // The compiler object is declared before `m` and so outlives it. Given as the third argument,
    // it receives the events of the controls that the modifications create.
    TCompiladorPascal host(&t.janela);
    TModificacoesDaTela m(&t.janela, false, &host);
    m.AplicarModificacao(t.pnDados, QStringLiteral("Acrescentar painel"),
                         Parametros({QStringLiteral("NovoPainel=pnBotoes"), QStringLiteral("Botões=btImprimir~Imprimir")}));
    m.AplicarModificacao(t.pnDados, QStringLiteral("Acrescentar painel"),
                         Parametros({QStringLiteral("NovoPainel=grdItens"), QStringLiteral("Onde=Embaixo"), QStringLiteral("Grid=Sim")}));
    QStringList nomes;
    // Name, caption and signature are joined into one string, so the comparison also fixes the
    // order of registration: the button of the first modification, then the three events of the
    // grid. Control names get a capital first letter inside the event name.
    for (const TEvento &e : host.Eventos())
        nomes << e.ObterNome() + u'|' + e.ObterLegenda() + u'|' + e.ObterAssinatura();
    EXPECT_EQ(nomes, (QStringList{
                         QStringLiteral("AoClicarEmBtImprimir|Ao clicar em 'btImprimir'|Sender=TButton"),
                         QStringLiteral("AoColorirGrdItens|Ao colorir 'grdItens'|Sender=TGrid,Campo=TField,LinhaSelecionada=bool,"
                                        "Fonte=TFont,Pincel=TBrush"),
                         QStringLiteral("AoDuploCliqueGrdItens|Ao duplo clique 'grdItens'|Sender=TGrid"),
                         QStringLiteral("AoSelecionarGrdItens|Ao selecionar em modo multiseleção 'grdItens'|"
                                        "Sender=TGrid,Selecionado=bool,\"Aceitar=var bool\"")}));

    QStringList disparados;
    QObject *remetente = nullptr;
    // DefinirExecutor replaces a shared executor and returns the previous one. The lambda refers
    // to locals of this test, so the old executor must be put back before they go out of scope.
    auto anterior = TCompiladorPascal::DefinirExecutor([&](TCompiladorPascal &, const QString &evento, QVariantList *argumentos) {
        disparados << evento;
        // The argument list may be null or empty. When present, its first entry is the Sender,
        // which has to be the clicked button itself.
        if (argumentos && !argumentos->isEmpty())
            remetente = argumentos->at(0).value<QObject *>();
        return true;
    });
    auto *botao = t.Componente<QPushButton>(QStringLiteral("btImprimir"));
    ASSERT_TRUE(botao);
    // click() emits its signal directly, so the result can be checked without running an event
    // loop, and the executor can be restored right after.
    botao->click();
    TCompiladorPascal::DefinirExecutor(anterior);
    EXPECT_EQ(disparados, QStringList{QStringLiteral("AoClicarEmBtImprimir")});
    EXPECT_EQ(remetente, botao);
}

TEST(ModificacoesDaTela, UmaCorQueFalhaDesligaOColorirDaGradeEMostraSeuErroUmaVez)
{
    db::Dataset itens(QStringLiteral("qryItens"));
    itens.addField(QStringLiteral("Codigo"), db::FieldType::Integer);
    itens.addField(QStringLiteral("Descricao"), db::FieldType::String, 40);
    // The rows exist in memory alone: neither a connection nor an SQL text is set, so the test
    // needs no database.
    itens.setLocal(true);
    itens.open();
    // Three rows by two columns give six cells for one painting, and the grid is painted twice. A
    // handler that stayed connected would therefore run far more than once.
    for (int i = 1; i <= 3; ++i) {
        itens.append();
        itens.fieldByName(QStringLiteral("Codigo")).setValue(i);
        itens.post();
    }
    db::DataSource fonte(&itens);
    Tela t;
    TCompiladorPascal host(&t.janela);
    TModificacoesDaTela m(&t.janela, false, &host);
    // CriarGrid is called directly rather than through a stored modification; `m` was built with
    // the compiler object, so the colouring event is connected here too.
    ui::DatasetGrid *grade = m.CriarGrid(t.pnDados, QStringLiteral("grdItens"), Align::Client);
    grade->setDataSource(&fonte);
    grade->setSelected({QStringLiteral("Codigo\t10\tCódigo\t"), QStringLiteral("Descricao\t30\tDescrição\t")});
    // The routine appends an "x" to edNome before it raises, so the length of that text afterwards
    // is the number of times it ran, whether or not the error was shown.
    host.DefinirFonte(QStringLiteral(
        "procedure AoColorirGrdItens(Sender: TGrid; Campo: TField; LinhaSelecionada: bool; Fonte: TFont; Pincel: TBrush);\n"
        "begin\n"
        "  edNome.Text := edNome.Text + 'x';\n"
        "  raise Exception.Create('Cor inválida');\n"
        "end;"));
    host.Compilar();

    QStringList mostradas;
    // Errors can reach the user through the program's own display function or through the handler
    // of the ui layer. Both are diverted to the same list, so the count of one holds whichever way
    // is taken and a double report would show up.
    TMostradorDeExcecao antes = DefinirMostradorDeExcecao(
        [&](QObject *, const std::exception &e, const QString &, const std::source_location &) { mostradas << MensagemDaExcecao(e); });
    ui::ExceptionHandler tratador = ui::setExceptionHandler([&](QObject *, std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception &x) {
            mostradas << MensagemDaExcecao(x);
        }
    });
    for (int vez = 0; vez < 2; ++vez) {
        grade->grab(); // every cell of the three rows painted
        // Lets work that was queued during painting run before the next pass, so a message shown
        // later is counted as well.
        QCoreApplication::processEvents();
    }
    // Both handlers capture local variables by reference and are shared settings, so they are
    // restored before the checks; an ASSERT that leaves the test early cannot leave them behind.
    ui::setExceptionHandler(std::move(tratador));
    DefinirMostradorDeExcecao(std::move(antes));

    EXPECT_EQ(t.edNome->text(), QStringLiteral("x")) << "the routine runs for the first cell only";
    ASSERT_EQ(mostradas.size(), 1) << mostradas.join(u'\n').toStdString();
    EXPECT_TRUE(mostradas[0].contains(QStringLiteral("Cor inválida"))) << mostradas[0].toStdString();
    // Switching the handler off is what ends the repetition: with it still set, each later
    // painting would call the failing routine again.
    EXPECT_FALSE(ui::events(grade).onCalcCellColors) << "the grid paints without the handler";
}

TEST(ModificacoesDaTela, GridDeLargurasProporcionaisOcupaSuaLargura)
{
    db::Dataset itens(QStringLiteral("qryItens"));
    itens.addField(QStringLiteral("Codigo"), db::FieldType::Integer);
    itens.addField(QStringLiteral("Descricao"), db::FieldType::String, 40);
    // The dataset stays closed: fields added by hand are enough for the grid to build its columns,
    // and no cell content matters here.
    db::DataSource fonte(&itens);
    Tela t;
    TModificacoesDaTela m(&t.janela, false);
    ui::DatasetGrid *grade = m.CriarGrid(t.pnDados, QStringLiteral("grdItens"), Align::Client);
    grade->setDataSource(&fonte);
    grade->setSelected({QStringLiteral("Codigo\t10\tCódigo\t"), QStringLiteral("Descricao\t30\tDescrição\t")});
    QHeaderView *titulos = grade->horizontalHeader();
    ASSERT_EQ(titulos->count(), 2);
    auto soma = [&] { return titulos->sectionSize(0) + titulos->sectionSize(1); };
    // The visible width is that of the viewport, not of the whole grid, which also includes its
    // frame. The column widths must add up to it exactly, without a rounding remainder.
    EXPECT_EQ(soma(), grade->viewport()->width());
    // The entries ask for 10 and 30, a ratio of three. The check wants just more than double,
    // which leaves room for rounding and margins.
    EXPECT_LT(titulos->sectionSize(0) * 2, titulos->sectionSize(1)) << "in proportion to the entries' widths";

    // Fixed: the widths stay when the grid grows.
    TModificacoesDaTela::AplicarAjustesEmGrid(grade, QStringLiteral("LarguraColuna=Fixa"));
    EXPECT_FALSE(TModificacoesDaTela::OpcaoDoGrid(grade, TOpcaoDoGrid::LargurasProporcionais));
    // Measured after switching to fixed widths, so it is the reference both for staying the same
    // at 800 wide and for growing again afterwards.
    const int antes = soma();
    t.janela.resize(800, 400);
    EXPECT_EQ(soma(), antes);
    // Variable again (also without the name): they fill it once more.
    TModificacoesDaTela::AplicarAjustesEmGrid(grade, QString());
    // An empty adjustment text is not "no change": without LarguraColuna the grid goes back to
    // proportional widths and refits at once, with no further resize.
    EXPECT_TRUE(TModificacoesDaTela::OpcaoDoGrid(grade, TOpcaoDoGrid::LargurasProporcionais));
    EXPECT_EQ(soma(), grade->viewport()->width());
    EXPECT_GT(soma(), antes);
}

TEST(ModificacoesDaTela, ContainerDeFundoPorEstrutura)
{
    struct Caso {
        const char *classe;
        bool emCaixa;
        QString codigo;
    };
    // A scroll box, grid or panel directly inside a group box gets a combined code such as GbSb,
    // and the group box is the container behind it. A group box or page control stands for itself,
    // even inside another group box, so their codes are the same in both rows.
    const Caso casos[] = {{"sb", true, QStringLiteral("GbSb")},  {"grid", true, QStringLiteral("GbGrid")},
                          {"pn", true, QStringLiteral("GbPn")},  {"sb", false, QStringLiteral("Sb")},
                          {"grid", false, QStringLiteral("Grid")}, {"gb", false, QStringLiteral("Gb")},
                          {"gb", true, QStringLiteral("Gb")},    {"pn", false, QStringLiteral("Pn")},
                          {"pc", false, QStringLiteral("Pc")},   {"pc", true, QStringLiteral("Pc")}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.classe) + (c.emCaixa ? " in a group box" : ""));
        Tela t;
        QWidget *pai = t.pnDados;
        if (c.emCaixa)
            pai = Tela::Novo<QGroupBox>(t.pnDados, QStringLiteral("gbFundo"));
        const QString classe = QString::fromLatin1(c.classe);
        // The casts give the branches of the conditional one common type, which pointers to
        // different widget classes lack. The last branch takes what is left, "pc".
        QWidget *alvo = classe == u"sb"     ? static_cast<QWidget *>(Tela::Novo<ui::ScrollBox>(pai, QStringLiteral("alvo")))
                        : classe == u"grid" ? static_cast<QWidget *>(Tela::Novo<ui::DatasetGrid>(pai, QStringLiteral("alvo")))
                        : classe == u"pn"   ? static_cast<QWidget *>(Tela::Novo<QFrame>(pai, QStringLiteral("alvo")))
                        : classe == u"gb"   ? static_cast<QWidget *>(Tela::Novo<QGroupBox>(pai, QStringLiteral("alvo")))
                                            : static_cast<QWidget *>(Tela::Novo<QTabWidget>(pai, QStringLiteral("alvo")));
        QString codigo;
        QWidget *fundo = TModificacoesDaTela::ObterWcDeFundo(alvo, &codigo);
        EXPECT_EQ(codigo, c.codigo);
        // "GbSb" starts with Gb and is longer, so the outer group box is expected. A bare "Gb"
        // also starts that way but means the target itself, which is why it is excluded.
        EXPECT_EQ(fundo, codigo.startsWith(u"Gb") && codigo != u"Gb" ? pai : alvo);
    }
    Tela t;
    EXPECT_TRUE(Mensagem([&] { TModificacoesDaTela::ObterWcDeFundo(t.edNome); })
                    .startsWith(QStringLiteral("Painel 'edNome' não pode ser modificado")));
    // A panel beside its target refused the same way: nothing is built.
    TModificacoesDaTela m(&t.janela, false);
    EXPECT_TRUE(Mensagem([&] {
                    m.AplicarModificacao(t.edNome, QStringLiteral("Acrescentar painel"),
                                         Parametros({QStringLiteral("NovoPainel=sbX"), QStringLiteral("Onde=A direita")}));
                }).startsWith(QStringLiteral("Painel 'edNome' não pode ser modificado")));
    // The refusal has to come before the first control is created, or a failed modification would
    // leave a half-built panel in the window.
    EXPECT_FALSE(t.Componente(QStringLiteral("sbX")));
}

TEST(ModificacoesDaTela, VincularPainelRecusaUmPaiDentroDoPainel)
{
    Tela t;
    auto *pnA = Tela::Novo<QFrame>(t.pnDados, QStringLiteral("pnA"));
    auto *pnB = Tela::Novo<QFrame>(t.pnDados, QStringLiteral("pnB"));
    auto *pnDentro = Tela::Novo<QFrame>(pnA, QStringLiteral("pnDentro"));
    // Tries the panel itself and then a control inside it. Either would close a loop in the chain
    // of parents, so both must be refused before anything moves.
    for (QWidget *novoPai : {static_cast<QWidget *>(pnA), static_cast<QWidget *>(pnDentro)})
        EXPECT_TRUE(Mensagem([&] { TModificacoesDaTela::VincularPainel(pnA, novoPai); })
                        .startsWith(QStringLiteral("Painel 'pnA' não pode ser vinculado ao painel '") + novoPai->objectName() +
                                    QStringLiteral("' porque este último já é vinculado a ele")));
    // A refused call leaves the panel where it was. The accepted one below moves pnA with its
    // content, so pnDentro still hangs from pnA.
    EXPECT_EQ(ui::parentControl(pnA), t.pnDados);
    TModificacoesDaTela::VincularPainel(pnA, pnB);
    EXPECT_EQ(ui::parentControl(pnA), pnB);
    EXPECT_EQ(ui::parentControl(pnDentro), pnA);
}

// A 300x200 panel holding A aligned to `lado`, a splitter and B filling the rest.
struct ParComSplitter {
    Tela t;
    QFrame *pnPar, *pnA, *pnB;
    ui::Splitter *barra;
    explicit ParComSplitter(Align lado)
    {
        pnPar = Tela::Novo<QFrame>(t.pnDados, QStringLiteral("pnPar"));
        ui::setBounds(pnPar, {0, 0, 300, 200});
        pnA = Tela::Novo<QFrame>(pnPar, QStringLiteral("pnA"));
        // 100 is the size that counts once the panel is aligned: its height for Top, its width for
        // Left. The other dimension follows from the parent.
        ui::setBounds(pnA, {0, 0, 100, 100});
        ui::setAlign(pnA, lado);
        barra = new ui::Splitter(pnPar);
        barra->setObjectName(QStringLiteral("spPar"));
        barra->show();
        // The alignment is cleared so that size and position can be set by hand, then set again
        // below. At 101 the splitter lies beyond the far edge of A, so aligning it to the same
        // side puts it after A, at 100 to 103, and not before it.
        ui::setAlign(barra, Align::None);
        const bool horizontal = lado == Align::Left || lado == Align::Right;
        barra->resize(horizontal ? 3 : 300, horizontal ? 200 : 3);
        if (horizontal)
            ui::setLeft(barra, 101);
        else
            ui::setTop(barra, 101);
        ui::setAlign(barra, lado);
        // Added last and aligned to the client area, so it gets the rest: 300 - 103 = 197 wide or
        // 200 - 103 = 97 high.
        pnB = Tela::Novo<QFrame>(pnPar, QStringLiteral("pnB"));
        ui::setAlign(pnB, Align::Client);
    }
};

TEST(ModificacoesDaTela, FixarEVariarDimensaoTrocamOLadoFixo)
{
    struct Caso {
        Align lado;
        Align invertido;
        bool fixar; // "Fixar dimensão" on B, else "Variar dimensão" on A
    };
    // Fixing B and letting A vary are two ways to ask for the same thing, so both must give the
    // same layout. Each is tried on a vertical and on a horizontal pair.
    const Caso casos[] = {{Align::Top, Align::Bottom, true}, {Align::Top, Align::Bottom, false},
                          {Align::Left, Align::Right, true}, {Align::Left, Align::Right, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(int(c.lado) * 10 + c.fixar);
        ParComSplitter p(c.lado);
        const bool horizontal = c.lado == Align::Left;
        const int tamanhoDeB = horizontal ? 197 : 97;
        // Checks the starting layout, without which the comparison of sizes after the change would
        // say nothing.
        ASSERT_EQ(horizontal ? p.pnB->width() : p.pnB->height(), tamanhoDeB);
        if (c.fixar)
            TModificacoesDaTela::FixarDimensao(p.pnB);
        else
            TModificacoesDaTela::VariarDimensao(p.pnA);
        // The fixed side moves over: B and the splitter are aligned to the opposite edge and A
        // becomes the one that fills. On screen nothing shifts, A 0 to 100, splitter 100 to 103, B
        // from 103 on; the difference shows at the next resize.
        EXPECT_EQ(ui::align(p.pnB), c.invertido);
        EXPECT_EQ(ui::align(p.barra), c.invertido);
        EXPECT_EQ(ui::align(p.pnA), Align::Client);
        EXPECT_EQ(horizontal ? p.pnB->width() : p.pnB->height(), tamanhoDeB) << "B keeps its size, now fixed";
        EXPECT_EQ(Trecho(p.pnA, horizontal), (std::pair{0, 100}));
        EXPECT_EQ(Trecho(p.barra, horizontal), (std::pair{100, 103}));
        EXPECT_EQ(Trecho(p.pnB, horizontal), (std::pair{103, horizontal ? 300 : 200}));
    }
    // A fourth control in the parent: there is no pair, and nothing changes.
    ParComSplitter p(Align::Top);
    Tela::Novo<QFrame>(p.pnPar, QStringLiteral("pnQuarto"));
    // The two calls work from the sibling across the splitter. With four controls in the parent
    // that sibling is not defined, so both return without touching the alignments and without
    // raising an error.
    TModificacoesDaTela::FixarDimensao(p.pnB);
    TModificacoesDaTela::VariarDimensao(p.pnA);
    EXPECT_EQ(ui::align(p.pnA), Align::Top);
    EXPECT_EQ(ui::align(p.pnB), Align::Client);
    EXPECT_FALSE(TModificacoesDaTela::ObterPainelIrmao(p.pnA));
}

TEST(ModificacoesDaTela, TabulacaoPelaPosicaoComOCampoChavePrimeiro)
{
    for (const bool comChave : {false, true}) {
        SCOPED_TRACE(comChave);
        Tela t;
        auto novo = [&](const char *nome, int top, int left) {
            auto *e = Tela::Novo<QLineEdit>(t.pnDados, QString::fromLatin1(nome));
            ui::setBounds(e, {left, top, 40, 21});
            return e;
        };
        t.edNome->hide();
        // The controls are created out of order on purpose of the check: by top and then left the
        // order is edRolado at -5, edEsquerda and edDireita both at 10 with left 5 before 50, then
        // edAbaixo at 40.
        auto *direita = novo("edDireita", 10, 50);
        auto *esquerda = novo("edEsquerda", 10, 5);
        auto *abaixo = novo("edAbaixo", 40, 0);
        auto *rolado = novo("edRolado", -5, 100); // a negative top sorts first
        // By position it would come second, after the one at -5. It has no name, so it takes no
        // part in the ordering and must end up behind the named controls.
        auto *semNome = novo("", 0, 0);
        // The key field is recognised by its class name. Given to the lowest control, it moves
        // that one from last to first and leaves the order of the others alone.
        if (comChave)
            ui::setVclClassName(abaixo, QStringLiteral("TDBChave"));
        TModificacoesDaTela::ReordenarTabulacao(&t.janela);
        const std::vector<QLineEdit *> esperado = comChave ? std::vector<QLineEdit *>{abaixo, rolado, esquerda, direita}
                                                           : std::vector<QLineEdit *>{rolado, esquerda, direita, abaixo};
        // Starts in an order that is neither of the expected ones, so the sort by tab order has to
        // do the work.
        std::vector<QLineEdit *> obtido{direita, esquerda, abaixo, rolado};
        std::sort(obtido.begin(), obtido.end(), [](QWidget *a, QWidget *b) { return ui::tabOrder(a) < ui::tabOrder(b); });
        EXPECT_EQ(obtido, esperado);
        EXPECT_LT(ui::tabOrder(esperado.back()), ui::tabOrder(semNome)) << "unnamed controls are left where they are";
    }
}

TEST(ModificacoesDaTela, ObterParametroDizOQueFalta)
{
    // The "_1" at the end makes this look like a second instance of the window. Messages and
    // ObterAlvo use the name without it, TelaTeste.
    Tela t(false, QStringLiteral("TelaTeste_1"));
    TModificacoesDaTela m(&t.janela, false);
    struct Caso {
        QWidget *controle;
        QStringList lista;
        bool obrigatorio;
        QString esperado; // the value, or the error's beginning after "!"
    };
    // Names match without regard to case, a value of spaces counts as missing, and a missing value
    // is an error just for a compulsory parameter; otherwise it is empty. When the list also has
    // Tabela and Campo, the message adds the field, here [Cliente.Nome].
    const Caso casos[] = {
        {t.pnDados, {QStringLiteral("NovoPainel=sbX")}, true, QStringLiteral("sbX")},
        {t.pnDados, {QStringLiteral("NOVOPAINEL=sbX")}, true, QStringLiteral("sbX")},
        {t.pnDados, {}, false, QString()},
        {t.pnDados, {QStringLiteral("NovoPainel=  ")}, true,
         QStringLiteral("!Parâmetro 'NovoPainel' não foi definido para o componente 'pnDados'")},
        {&t.janela, {}, true, QStringLiteral("!Parâmetro 'NovoPainel' não foi definido para o componente 'TelaTeste'")},
        {t.pnDados, {QStringLiteral("Tabela=Cliente"), QStringLiteral("Campo=Nome")}, true,
         QStringLiteral("!Parâmetro 'NovoPainel' não foi definido para o campo [Cliente.Nome] no componente 'pnDados'")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        if (c.esperado.startsWith(u'!')) {
            const QString mensagem = Mensagem([&] { m.ObterParametro(c.controle, QStringLiteral("NovoPainel"), c.obrigatorio, c.lista); });
            // mid(1) drops the "!" that marks the row as an expected error.
            EXPECT_TRUE(mensagem.startsWith(c.esperado.mid(1))) << mensagem.toStdString();
            // The message carries a place name whose class differs from the class called here. It
            // is part of the expected text, so renaming the method does not mean this string may
            // change.
            EXPECT_TRUE(mensagem.contains(QStringLiteral("TLibCamposAgregados::ObterParametro")));
        } else {
            EXPECT_EQ(m.ObterParametro(c.controle, QStringLiteral("NovoPainel"), c.obrigatorio, c.lista), c.esperado);
        }
    }
    EXPECT_EQ(m.ObterAlvo(QStringLiteral("telateste")), &t.janela) << "the window by its base name";
    EXPECT_EQ(m.ObterAlvo(QStringLiteral("PNDADOS")), t.pnDados);
    // An unknown name gives null instead of an error; telling the two apart is left to the caller.
    EXPECT_FALSE(m.ObterAlvo(QStringLiteral("pnNenhum")));
}

class ModificacoesGravadas : public ModuloConectado {
protected:
    static constexpr int RotinaDeTeste = 7;
    // Inserts one stored modification. A null `painel` and an empty `ordem` are written as
    // database NULL, which is how the tests make rows without a panel or without an order.
    static void Linha(const QString &painel, const QString &nome, const QString &parametros, const QString &ordem,
                      int rotina = RotinaDeTeste)
    {
        db::Dataset q(QStringLiteral("insFormAgr"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("insert into FormAgr (fkPrgAgr, Painel, Nome, Parametros, Ordem) "
                                "values (:fkPrgAgr, :Painel, :Nome, :Parametros, :Ordem)"));
        q.paramByName(QStringLiteral("fkPrgAgr")).setValue(rotina);
        // isNull, not isEmpty: QString() is stored as NULL, while an empty literal would go in as
        // a text.
        q.paramByName(QStringLiteral("Painel")).setValue(painel.isNull() ? QVariant() : QVariant(painel));
        q.paramByName(QStringLiteral("Nome")).setValue(nome);
        q.paramByName(QStringLiteral("Parametros")).setValue(parametros);
        q.paramByName(QStringLiteral("Ordem")).setValue(ordem.isEmpty() ? QVariant() : QVariant(ordem.toInt()));
        q.execSQL();
    }
};

TEST_F(ModificacoesGravadas, TresEtapasNaOrdemEmQueOsContainersJaExistem)
{
    // Stored in no particular order: fields and redesigns of a tab that a later row makes.
    Linha(QStringLiteral("sbComplemento"), QStringLiteral("Redesenho de painel"), QString(), QStringLiteral("1"));
    Linha(QStringLiteral("sbComplemento"), QStringLiteral("Campo editado"), QStringLiteral("Tabela=Cliente,Campo=Fone"),
          QStringLiteral("20"));
    Linha(QStringLiteral("sbComplemento"), QStringLiteral("Campo editado"), QStringLiteral("Tabela=Cliente,Campo=Obs"),
          QStringLiteral("10"));
    Linha(QStringLiteral("pnDados"), QStringLiteral("Campo editado"), QStringLiteral("Tabela=Cliente,Campo=Cidade"),
          QStringLiteral("15"));
    // This adjustment has no Ordem and names a grid that the row with Ordem 50 creates. It must
    // still reach the grid, as the check on LargurasProporcionais shows.
    Linha(QStringLiteral("grdItens"), QStringLiteral("Ajustes em grid"), QStringLiteral("LarguraColuna=Fixa"), QString());
    // Names a scroll box, so the adjustment meets a target that is no grid. The build has to go on
    // regardless.
    Linha(QStringLiteral("sbLado"), QStringLiteral("Ajustes em grid"), QStringLiteral("LarguraColuna=Fixa"), QString());
    // Its target is the scroll box in the new tab, so it depends on the row with Ordem 30 inserted
    // after it: Ordem decides, not the order of insertion.
    Linha(QStringLiteral("sbComplemento"), QStringLiteral("Acrescentar painel"),
          Parametros({QStringLiteral("NovoPainel=sbLado"), QStringLiteral("Onde=A direita")}), QStringLiteral("40"));
    Linha(QStringLiteral("pcGuias"), QStringLiteral("Acrescentar guia"),
          Parametros({QStringLiteral("NovoPainel=sbComplemento"), QStringLiteral("Titulo=Complemento"), QStringLiteral("Ordem=1")}),
          QStringLiteral("30"));
    Linha(QStringLiteral("pnDados"), QStringLiteral("Acrescentar painel"),
          Parametros({QStringLiteral("NovoPainel=grdItens"), QStringLiteral("Onde=Embaixo"), QStringLiteral("Grid=Sim")}),
          QStringLiteral("50"));
    // Never applied: no Painel, a Painel the window does not have, another routine's row.
    Linha(QString(), QStringLiteral("Acrescentar painel"), QStringLiteral("NovoPainel=sbSemPainel"), QStringLiteral("2"));
    Linha(QStringLiteral("pnNenhum"), QStringLiteral("Acrescentar painel"), QStringLiteral("NovoPainel=sbSemAlvo"),
          QStringLiteral("3"));
    Linha(QStringLiteral("pnDados"), QStringLiteral("Acrescentar painel"), QStringLiteral("NovoPainel=sbOutraRotina"),
          QStringLiteral("4"), RotinaDeTeste + 1);

    Tela t(true);
    TModificacoesDaTela m(&t.janela, false);
    QStringList passos;
    // The hooks just note that they were called and with which target; no field or redesign is
    // really carried out, so `passos` shows the sequence of stages alone.
    m.AplicarDimensoesGuardadas = [&] { passos << QStringLiteral("dimensões"); };
    m.AplicarAdiado = [&](const QString &tipo, QWidget *alvo) { passos << tipo + u':' + alvo->objectName(); };
    bool concluido = false;
    m.LigarMenuDeCustomizacao = [&] { concluido = true; };
    // sbComplemento has field rows at 10 and 20 and pnDados one at 15. The first rows decide, 10
    // before 15, and the row at 20 adds no second call. The stored dimensions are applied once
    // before the fields and again before the redesigns.
    m.MontarModificacoesDoForm(RotinaDeTeste);

    // Each panel's fields once, panels in the order of their first rows.
    EXPECT_EQ(passos, (QStringList{QStringLiteral("dimensões"), QStringLiteral("Campo editado:sbComplemento"),
                                   QStringLiteral("Campo editado:pnDados"), QStringLiteral("dimensões"),
                                   QStringLiteral("Redesenho de painel:sbComplemento")}));
    auto *complemento = t.Componente(QStringLiteral("sbComplemento"));
    ASSERT_TRUE(complemento);
    // Ordem=1 in the stored text puts the tab first among the visible ones, as when the
    // modification is applied directly.
    EXPECT_EQ(ui::pageIndexOfVisibleTab(t.pcGuias, 1), t.pcGuias->indexOf(t.Componente(QStringLiteral("tsDesbComplemento"))));
    auto *lado = t.Componente(QStringLiteral("sbLado"));
    ASSERT_TRUE(lado) << "a later row finds the tab an earlier one made";
    EXPECT_EQ(ui::parentControl(lado)->objectName(), QStringLiteral("pnDeSbLado"));
    auto *grade = t.Componente<ui::DatasetGrid>(QStringLiteral("grdItens"));
    ASSERT_TRUE(grade);
    EXPECT_FALSE(TModificacoesDaTela::OpcaoDoGrid(grade, TOpcaoDoGrid::LargurasProporcionais)) << "its stored adjustment";
    for (const char *nunca : {"sbSemPainel", "sbSemAlvo", "sbOutraRotina"})
        EXPECT_FALSE(t.Componente(QString::fromLatin1(nunca))) << nunca;
    EXPECT_FALSE(concluido) << "the customisation menu is for debug mode";
}

TEST_F(ModificacoesGravadas, LinhaComFalhaVaiParaOLogForaDaDepuracaoEInterrompeNela)
{
    // Lacks NovoPainel, so it fails. The valid row after it, with a higher Ordem, shows whether
    // the build went on.
    Linha(QStringLiteral("pnDados"), QStringLiteral("Acrescentar painel"), QStringLiteral("Onde=Embaixo"), QStringLiteral("10"));
    Linha(QStringLiteral("pnDados"), QStringLiteral("Acrescentar painel"),
          Parametros({QStringLiteral("NovoPainel=sbDepois"), QStringLiteral("Onde=A direita")}), QStringLiteral("20"));
    const QString falta = QStringLiteral("Parâmetro 'NovoPainel' não foi definido para o componente 'pnDados'");

    // The log is emptied before each half, so what the second one looks for cannot be left over
    // from the first.
    ReiniciarLog();
    {
        Tela t;
        TModificacoesDaTela m(&t.janela, false);
        m.MontarModificacoesDoForm(RotinaDeTeste);
        EXPECT_TRUE(t.Componente(QStringLiteral("sbDepois"))) << "the next row is applied";
        const QString log = ConteudoDoLog().join(u'\n');
        EXPECT_TRUE(log.contains(falta)) << log.toStdString();
        // The entry must identify the failing row completely, by routine, panel, modification name
        // and order, since outside debug mode the log is where the failure is reported.
        for (const QString &parte : {QStringLiteral("rotina 7"), QStringLiteral("Painel 'pnDados'"),
                                     QStringLiteral("Nome 'Acrescentar painel'"), QStringLiteral("Ordem 10")})
            EXPECT_TRUE(log.contains(parte)) << parte.toStdString();
    }
    ReiniciarLog();
    {
        Tela t;
        // In debug mode the same row lets its exception through to the caller. The build stops
        // there, so the later row is not applied, nothing is logged and the final hook for the
        // menu is not reached.
        TModificacoesDaTela m(&t.janela, true);
        bool concluido = false;
        m.LigarMenuDeCustomizacao = [&] { concluido = true; };
        EXPECT_TRUE(Mensagem([&] { m.MontarModificacoesDoForm(RotinaDeTeste); }).startsWith(falta));
        EXPECT_FALSE(t.Componente(QStringLiteral("sbDepois"))) << "the rows after it are not applied";
        EXPECT_FALSE(ConteudoDoLog().join(u'\n').contains(falta));
        EXPECT_FALSE(concluido);
    }
}

TEST_F(ModificacoesGravadas, EmDepuracaoOsContainersRecebemOMouseEOMenu)
{
    Linha(QStringLiteral("pnDados"), QStringLiteral("Acrescentar painel"),
          Parametros({QStringLiteral("NovoPainel=sbLado"), QStringLiteral("Onde=A direita")}), QStringLiteral("10"));
    // By now pnDados lies inside the outer panel that the first row made. It is found by name all
    // the same, so rows can pile up on one target.
    Linha(QStringLiteral("pnDados"), QStringLiteral("Acrescentar painel"),
          Parametros({QStringLiteral("NovoPainel=grdItens"), QStringLiteral("Onde=Embaixo"), QStringLiteral("Grid=Sim")}),
          QStringLiteral("20"));
    Tela t;
    TModificacoesDaTela m(&t.janela, true);
    QStringList ligados;
    // Collects the controls handed over for mouse handling. The checks ask whether the two new
    // containers are among them and leave open which others are.
    m.LigarMouse = [&](QWidget *w) { ligados << w->objectName(); };
    bool concluido = false;
    m.LigarMenuDeCustomizacao = [&] { concluido = true; };
    m.MontarModificacoesDoForm(RotinaDeTeste);
    EXPECT_TRUE(ligados.contains(QStringLiteral("sbLado")));
    EXPECT_TRUE(ligados.contains(QStringLiteral("grdItens")));
    EXPECT_TRUE(concluido);
    auto *grade = t.Componente<ui::DatasetGrid>(QStringLiteral("grdItens"));
    ASSERT_TRUE(grade);
    // The counterpart of the lateral panel test, where the same option is off because that window
    // is built outside debug mode.
    EXPECT_TRUE(TModificacoesDaTela::OpcaoDoGrid(grade, TOpcaoDoGrid::RedimensionarColunas));
}

}
