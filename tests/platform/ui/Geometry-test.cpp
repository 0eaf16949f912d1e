// The window geometry of the system's screens on plain widgets: alignment, anchors,
// constraints, splitters, group boxes, tab sheets and moving controls between parents.
#include "platform/ui/Geometry.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/TabSheet.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using ui::Align;

// A shown window of 400 × 300 whose client area starts at its corner.
struct Janela {
    QWidget w;
    Janela()
    {
        w.setContentsMargins(0, 0, 0, 0);
        w.resize(400, 300);
        w.show();
        // The layout is managed once the window has its size, so children are aligned against 400
        // × 300.
        ui::manageLayout(&w);
    }
    // Without a given parent the child goes into the window. The geometry is set before the
    // alignment because the starting position and size matter to the result: the thickness is
    // kept, and the position decides the order on a shared edge. Qt deletes the children together
    // with their parent.
    QWidget *filho(const QRect &r, Align a = Align::None, QWidget *pai = nullptr)
    {
        auto *c = new QWidget(pai ? pai : &w);
        c->setGeometry(r);
        c->show();
        ui::setAlign(c, a);
        return c;
    }
};

TEST(AlinhamentoTest, AlignedControlsShareTheParentEdgeByEdgeAndTheClientOneTakesTheRest)
{
    struct Caso {
        const char *nome;
        Align align;
        QRect antes;
        QRect depois;
    };
    // Creation order decides among controls on one edge whose positions do not.
    const Caso casos[] = {
        {"topo1", Align::Top, {0, 0, 10, 30}, {0, 0, 400, 30}},
        {"base1", Align::Bottom, {0, 0, 10, 20}, {0, 280, 400, 20}},
        {"esq1", Align::Left, {0, 0, 50, 10}, {0, 30, 50, 250}},
        {"topo2", Align::Top, {0, 200, 10, 40}, {0, 30, 400, 40}},
        {"dir1", Align::Right, {0, 0, 60, 10}, {340, 70, 60, 210}},
        {"cliente", Align::Client, {5, 5, 5, 5}, {50, 70, 290, 210}},
        {"livre", Align::None, {7, 8, 9, 10}, {7, 8, 9, 10}},
    };
    Janela j;
    std::vector<QWidget *> criados;
    for (const Caso &c : casos)
        criados.push_back(j.filho(c.antes, c.align));
    // The esq1 panel was placed before topo2 existed; a later realign puts topo2 above it.
    ui::realign(&j.w);
    // In creation order. The two top controls take 30 and 40, the bottom one takes 20, so the
    // sides run from 70 to 280, a height of 210. Left takes 50 and right takes 60, which leaves
    // 400 - 50 - 60 = 290 in width for the client one. The unaligned control keeps its rectangle.
    const QRect esperados[] = {{0, 0, 400, 30}, {0, 280, 400, 20}, {0, 70, 50, 210}, {0, 30, 400, 40},
                               {340, 70, 60, 210}, {50, 70, 290, 210}, {7, 8, 9, 10}};
    for (std::size_t i = 0; i < criados.size(); ++i)
        EXPECT_EQ(ui::bounds(criados[i]), esperados[i]) << casos[i].nome;

    // A hidden control leaves its place; shown again it takes it back.
    criados[3]->hide();
    // The control was hidden through the widget itself, and the parent still realigns. Without its
    // 40 the sides start at 30 and are 280 - 30 = 250 high.
    EXPECT_EQ(ui::bounds(criados[2]), QRect(0, 30, 50, 250));
    EXPECT_EQ(ui::bounds(criados[5]), QRect(50, 30, 290, 250));
    ui::setControlVisible(criados[3], true);
    EXPECT_EQ(ui::bounds(criados[5]), QRect(50, 70, 290, 210));

    // The parent grows: the edges follow it.
    j.w.resize(500, 400);
    // With 100 more each way, the bottom control moves to 400 - 20 = 380 and the right one to 500
    // - 60 = 440. The client one grows to 390 × 310.
    EXPECT_EQ(ui::bounds(criados[1]), QRect(0, 380, 500, 20));
    EXPECT_EQ(ui::bounds(criados[4]), QRect(440, 70, 60, 310));
    EXPECT_EQ(ui::bounds(criados[5]), QRect(50, 70, 390, 310));
}

TEST(AlinhamentoTest, APositionMovedBeforeAnotherOnTheSameEdgePutsTheControlBeforeIt)
{
    struct Caso {
        const char *nome;
        Align align;
        int novaPosicao;   // Top or Left given to the second control
        bool segundoAntes;
    };
    // The first control sits at 0. A position of -1 or 0 puts the second one before it, so on a
    // tie the control just moved wins; 300 or 500 leaves it behind.
    const Caso casos[] = {
        {"acima do primeiro", Align::Top, -1, true},
        {"no mesmo topo", Align::Top, 0, true},
        {"abaixo", Align::Top, 500, false},
        {"à esquerda", Align::Left, 0, true},
        {"à direita dele", Align::Left, 300, false},
    };
    for (const Caso &c : casos) {
        Janela j;
        QWidget *a = j.filho({0, 0, 60, 60}, c.align);
        QWidget *b = j.filho({100, 100, 40, 40}, c.align);
        // The second control was placed at 100 but is drawn up against the first, which is 60
        // thick.
        ASSERT_EQ(c.align == Align::Top ? b->y() : b->x(), 60) << c.nome;
        if (c.align == Align::Top)
            ui::setTop(b, c.novaPosicao);
        else
            ui::setLeft(b, c.novaPosicao);
        if (c.segundoAntes) {
            EXPECT_EQ(c.align == Align::Top ? b->y() : b->x(), 0) << c.nome;
            // Once the order is reversed, the first control follows the second one's thickness of
            // 40.
            EXPECT_EQ(c.align == Align::Top ? a->y() : a->x(), 40) << c.nome;
        } else {
            EXPECT_EQ(c.align == Align::Top ? a->y() : a->x(), 0) << c.nome;
            EXPECT_EQ(c.align == Align::Top ? b->y() : b->x(), 60) << c.nome;
        }
    }
}

TEST(AncorasTest, AnchoredControlsFollowTheParentsResizeAndComeBackWhenItShrinksAgain)
{
    struct Caso {
        const char *nome;
        ui::Anchors ancoras;
        QRect depois;   // the control at (100, 50, 80, 20) after 400×300 → 500×360
    };
    using ui::akBottom;
    using ui::akLeft;
    using ui::akRight;
    using ui::akTop;
    // The parent grows by 100 in width and 60 in height. A control anchored on one side moves with
    // that side (100 to 200, 50 to 110); anchored on both sides it stretches (80 to 180, 20 to
    // 80). With neither left nor right its centre keeps its proportion: 140 of 400 becomes 175 of
    // 500, and 175 - 40 gives a left of 135.
    const Caso casos[] = {
        {"esquerda e topo", akLeft | akTop, {100, 50, 80, 20}},
        {"direita", akRight | akTop, {200, 50, 80, 20}},
        {"esquerda e direita", akLeft | akTop | akRight, {100, 50, 180, 20}},
        {"base", akLeft | akBottom, {100, 110, 80, 20}},
        {"os quatro", akLeft | akTop | akRight | akBottom, {100, 50, 180, 80}},
        {"nenhum na horizontal", akTop, {135, 50, 80, 20}},   // its centre in proportion
    };
    for (const Caso &c : casos) {
        Janela j;
        QWidget *x = j.filho({100, 50, 80, 20});
        ui::setAnchors(x, c.ancoras);
        j.w.resize(500, 360);
        EXPECT_EQ(ui::bounds(x), c.depois) << c.nome;
        // Going back to the first size must give the first rectangle exactly, so the proportional
        // case may not gather rounding errors.
        j.w.resize(400, 300);
        EXPECT_EQ(ui::bounds(x), QRect(100, 50, 80, 20)) << c.nome;
    }
}

TEST(AncorasTest, AControlMovedByItsCodeIsAnchoredFromWhereItWasPut)
{
    Janela j;
    QWidget *x = j.filho({10, 10, 50, 20});
    ui::setAnchors(x, ui::akRight | ui::akTop);
    x->move(300, 10);   // not through the layer
    j.w.resize(450, 300);
    // After the move the right edge is at 350, which is 50 from the parent's edge. At a width of
    // 450 that distance gives 450 - 50 - 50 = 350. Measured from the old position, the control
    // would end at 60 instead.
    EXPECT_EQ(ui::bounds(x).topLeft(), QPoint(350, 10));
}

TEST(LimitesTest, ConstraintsBoundExplicitSizesAlignmentAndAnchors)
{
    Janela j;
    QWidget *topo = j.filho({0, 0, 10, 300}, Align::Top);
    // The order is least width, least height, greatest width, greatest height, and 0 means no
    // limit. Here the height of 300 is cut to 80 at once.
    ui::setConstraints(topo, {0, 0, 0, 80});
    EXPECT_EQ(topo->height(), 80);
    QWidget *cliente = j.filho({0, 0, 10, 10}, Align::Client);
    ui::setConstraints(cliente, {0, 0, 250, 0});
    // The client control could take 400 in width but stops at its limit of 250; its height is the
    // 300 - 80 left under the top one.
    EXPECT_EQ(ui::bounds(cliente), QRect(0, 80, 250, 220));
    QWidget *livre = j.filho({0, 0, 10, 10});
    ui::setConstraints(livre, {30, 40, 0, 0});
    EXPECT_EQ(livre->size(), QSize(30, 40));
    // A size below the least width is raised to 30, not refused.
    ui::setWidth(livre, 5);
    EXPECT_EQ(livre->width(), 30);
    EXPECT_EQ(ui::constraints(livre), (ui::Constraints{30, 40, 0, 0}));
    // Empty constraints lift the limits, and the same width of 5 then takes effect.
    ui::setConstraints(livre, {});
    ui::setWidth(livre, 5);
    EXPECT_EQ(livre->width(), 5);
}

TEST(DivisorTest, DraggingTheBarResizesItsNeighbourWithinTheLimits)
{
    // The drag counts to the right and downwards, so neighbours on the right and bottom grow when
    // it is negative. The bar and the 30 kept for the rest bound the growth: 400 - 3 - 30 = 367
    // across and 300 - 3 - 30 = 267 down. Shrinking stops at 30, or at the neighbour's own least
    // size when that is larger, as with 70.
    struct Caso {
        const char *nome;
        Align align;
        int arrasto;
        int minimoDoVizinho;
        int tamanho;   // the neighbour's after the drag; it starts at 100
    };
    // The parent is 400 wide and 300 high; the bar is 3 thick; MinSize 30 for the rest.
    const Caso casos[] = {
        {"esquerda para a direita", Align::Left, 50, 0, 150},
        {"esquerda para a esquerda", Align::Left, -50, 0, 50},
        {"abaixo do mínimo", Align::Left, -90, 0, 30},
        {"além do que resta", Align::Left, 400, 0, 367},
        {"limite do vizinho", Align::Left, -60, 70, 70},
        {"direita para a esquerda", Align::Right, -40, 0, 140},
        {"topo para baixo", Align::Top, 20, 0, 120},
        {"base para cima", Align::Bottom, -20, 0, 120},
        {"base até o limite", Align::Bottom, -500, 0, 267},
    };
    for (const Caso &c : casos) {
        Janela j;
        const bool vertical = c.align == Align::Top || c.align == Align::Bottom;
        QWidget *vizinho = j.filho({0, 0, 100, 100}, c.align);
        auto *barra = new ui::Splitter(&j.w);
        barra->resize(3, 3);
        barra->show();
        // Placed just past the neighbour, as the screens' code does, then aligned.
        if (c.align == Align::Left)
            ui::setLeft(barra, 101);
        else if (c.align == Align::Top)
            ui::setTop(barra, 101);
        else
            ui::setBounds(barra, {0, 0, 3, 3});
        // The position decides which side of the neighbour the bar lands on. On the left and top,
        // 101 lies past the neighbour's 100; on the right and bottom, 0 lies on the inner side, so
        // the bar comes between the neighbour and the rest.
        ui::setAlign(barra, c.align);
        QWidget *resto = j.filho({0, 0, 10, 10}, Align::Client);
        // The limit is put on the dimension the drag changes: height for top and bottom, width for
        // the sides.
        if (c.minimoDoVizinho)
            ui::setConstraints(vizinho, vertical ? ui::Constraints{0, c.minimoDoVizinho, 0, 0}
                                                 : ui::Constraints{c.minimoDoVizinho, 0, 0, 0});
        ASSERT_EQ(barra->neighbour(), vizinho) << c.nome;
        barra->moveBy(c.arrasto);
        EXPECT_EQ(vertical ? vizinho->height() : vizinho->width(), c.tamanho) << c.nome;
        // The bar stays beside its neighbour and the rest fills what is left.
        EXPECT_EQ(barra->neighbour(), vizinho) << c.nome;
        // The neighbour, the bar and the rest together must fill the parent, so a drag of 50 to
        // the right leaves 400 - 150 - 3 = 247.
        const int resta = (vertical ? 300 : 400) - c.tamanho - 3;
        EXPECT_EQ(vertical ? resto->height() : resto->width(), resta) << c.nome;
    }
}

TEST(CaixaDeGrupoTest, TopsCountFromTheBoxsOuterEdgeAndAlignedControlsStayInsideItsFrame)
{
    Janela j;
    auto *caixa = new QGroupBox(QStringLiteral("Legenda"), &j.w);
    caixa->setGeometry(10, 10, 200, 150);
    caixa->show();
    auto *edicao = new QLineEdit(caixa);
    ui::setBounds(edicao, {8, 20, 100, 21});
    // Bounds and the widget's own geometry agree, so the frame and caption add no offset to a
    // control placed by position.
    EXPECT_EQ(edicao->geometry(), QRect(8, 20, 100, 21));
    EXPECT_EQ(ui::bounds(edicao).top(), 20);
    auto *cheio = new QWidget(caixa);
    cheio->show();
    ui::setAlign(cheio, Align::Client);
    // An aligned control, in contrast, is held to the contents rectangle, which leaves out the
    // caption and the frame.
    EXPECT_EQ(cheio->geometry(), caixa->contentsRect());
    EXPECT_GT(cheio->y(), 0);   // below the caption
}

TEST(GuiasTest, SheetsGoInAtAnIndexAndHiddenTabsKeepTheirPlaces)
{
    QTabWidget paginas;
    paginas.resize(300, 200);
    paginas.show();
    std::vector<ui::TabSheet *> folhas;
    for (const char *nome : {"A", "B", "C", "D"}) {
        auto *f = new ui::TabSheet;
        f->setObjectName(QString::fromLatin1(nome));
        // Without an index the sheet goes to the end, so A to D get the indexes 0 to 3.
        ui::insertPage(&paginas, f, QString::fromLatin1(nome));
        folhas.push_back(f);
    }
    folhas[1]->setTabVisible(false);
    EXPECT_EQ(folhas[1]->pageIndex(), 1);
    EXPECT_FALSE(ui::isControlVisible(folhas[1]));

    struct Caso {
        int ordem;          // among the visible tabs, from 1
        int indiceEsperado;
    };
    // Visible: A(0) C(2) D(3); B hidden at 1.
    const Caso casos[] = {{1, 0}, {2, 2}, {3, 3}, {4, -1}, {0, -1}};
    for (const Caso &c : casos)
        EXPECT_EQ(ui::pageIndexOfVisibleTab(&paginas, c.ordem), c.indiceEsperado) << c.ordem;

    auto *nova = new ui::TabSheet;
    nova->setCaption(QStringLiteral("Nova"));
    // The new sheet takes the index of C and pushes it along, so it stands after the hidden B and,
    // to the user, right after A.
    const int onde = ui::insertPage(&paginas, nova, nova->caption(), ui::pageIndexOfVisibleTab(&paginas, 2));
    EXPECT_EQ(onde, 2);
    QStringList visiveis;
    for (int i = 0; i < paginas.count(); ++i)
        if (paginas.isTabVisible(i))
            visiveis << paginas.tabText(i);
    EXPECT_EQ(visiveis, (QStringList{"A", "Nova", "C", "D"}));
    EXPECT_EQ(ui::parentControl(nova), &paginas);
    EXPECT_EQ(nova->caption(), QStringLiteral("Nova"));

    folhas[1]->setTabVisible(true);
    EXPECT_EQ(paginas.tabText(1), QStringLiteral("B"));
    // Moving a sheet also changes the order in which the parent lists its controls.
    folhas[3]->setPageIndex(0);
    EXPECT_EQ(paginas.tabText(0), QStringLiteral("D"));
    EXPECT_EQ(ui::controls(&paginas).first(), folhas[3]);
}

TEST(VincularTest, AControlMovedToAnotherParentKeepsItsBoundsAndBothParentsRealign)
{
    Janela j;
    QWidget *esquerda = j.filho({0, 0, 100, 10}, Align::Left);
    QWidget *painel = j.filho({0, 0, 10, 10}, Align::Client);
    // The panel needs a managed layout of its own, or it would not align the control it is about
    // to receive.
    ui::manageLayout(painel);
    QWidget *topo = j.filho({0, 0, 10, 40}, Align::Top);
    EXPECT_EQ(ui::bounds(esquerda), QRect(0, 40, 100, 260));

    ui::setParentControl(topo, painel);
    EXPECT_EQ(ui::parentControl(topo), painel);
    // Qt hides a widget when its parent changes, so the move has to show it again; a control that
    // was hidden on purpose must stay hidden, as checked further down.
    EXPECT_TRUE(ui::isControlVisible(topo));
    EXPECT_EQ(ui::bounds(esquerda), QRect(0, 0, 100, 300));
    // The panel starts after the 100 of the left control, so the top control is now 300 wide
    // instead of 400, and the left one gets back the full height.
    EXPECT_EQ(ui::bounds(topo), QRect(0, 0, 300, 40));

    auto *livre = new QLabel(QStringLiteral("x"), esquerda);
    ui::setBounds(livre, {5, 6, 30, 13});
    ui::setControlVisible(livre, false);
    ui::setParentControl(livre, painel);
    EXPECT_EQ(ui::bounds(livre), QRect(5, 6, 30, 13));
    EXPECT_FALSE(ui::isControlVisible(livre));

    // Into a scroll box: the control lies on its scrolled area, and the box is its parent.
    auto *rolagem = new ui::ScrollBox(painel);
    ui::setBounds(rolagem, {0, 50, 200, 100});
    rolagem->show();
    ui::setParentControl(livre, rolagem);
    EXPECT_EQ(ui::parentControl(livre), rolagem);
    EXPECT_EQ(ui::controls(rolagem), (QList<QWidget *>{livre}));
    EXPECT_EQ(ui::bounds(livre), QRect(5, 6, 30, 13));

    // The panel contains the top control, so this would close a circle of parents. That and a
    // control as its own parent are refused, and the old parent stays.
    EXPECT_THROW(ui::setParentControl(painel, topo), std::invalid_argument);
    EXPECT_THROW(ui::setParentControl(painel, painel), std::invalid_argument);
    EXPECT_EQ(ui::parentControl(painel), &j.w);
}

TEST(VincularTest, AParentWithAQLayoutOfItsOwnIsLeftToIt)
{
    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    auto *a = new QLineEdit(&w);
    layout->addWidget(a);
    w.resize(200, 100);
    w.show();
    const QRect antes = a->geometry();
    ui::setAlign(a, Align::Bottom);
    w.resize(210, 120);
    // Applies the pending layout now instead of waiting for the event loop.
    layout->activate();
    // Aligned to the bottom of a height of 120, the last row would be 119, since QRect counts it
    // inclusively. The width shows that the QLayout is at work: it grows by the window's 10.
    EXPECT_NE(a->geometry().bottom(), 119);
    EXPECT_EQ(a->width(), antes.width() + 10);
}

TEST(RolagemTest, TheScrolledAreaHoldsItsControlsAndTheirTopsCountFromTheVisibleOrigin)
{
    Janela j;
    auto *caixa = new ui::ScrollBox(&j.w);
    caixa->setFrameShape(QFrame::NoFrame);
    caixa->show();
    ui::setAlign(caixa, Align::Client);
    auto *baixo = new QLineEdit(ui::clientWidget(caixa));
    baixo->show();
    ui::setBounds(baixo, {10, 600, 100, 21});
    caixa->updateRange();
    // The area has to reach the control's lower edge, 600 + 21 = 621.
    EXPECT_GE(ui::clientWidget(caixa)->height(), 621);
    caixa->ensureWidgetVisible(baixo);
    const int rolado = caixa->verticalScrollBar()->value();
    // The scrolled distance must be more than 0, or the next check would hold without any
    // scrolling.
    EXPECT_GT(rolado, 0);
    EXPECT_EQ(ui::bounds(baixo).top(), 600 - rolado);
}

// The range follows a control placed while hidden and shown later, and one moved further.
TEST(RolagemTest, TheRangeFollowsTheControlsOwnChanges)
{
    Janela j;
    auto *caixa = new ui::ScrollBox(&j.w);
    caixa->setFrameShape(QFrame::NoFrame);
    caixa->show();
    ui::setAlign(caixa, Align::Client);
    auto *oculto = new QLineEdit(ui::clientWidget(caixa));
    ui::setControlVisible(oculto, false);
    ui::setBounds(oculto, {10, 700, 100, 21});
    const int antes = ui::clientWidget(caixa)->height();
    // While hidden, the control does not extend the area, although its lower edge would be at 700
    // + 21 = 721.
    EXPECT_LT(antes, 721);
    ui::setControlVisible(oculto, true);
    // The test does not call updateRange here: showing the control, and then moving it to 900 + 21
    // = 921, must widen the area by itself.
    EXPECT_GE(ui::clientWidget(caixa)->height(), 721);
    ui::setTop(oculto, 900);
    EXPECT_GE(ui::clientWidget(caixa)->height(), 921);
}

}
