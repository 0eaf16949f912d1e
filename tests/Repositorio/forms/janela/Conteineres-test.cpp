// The containers of the window bases on the window layer: where they stand as designed, and
// what becomes of them when panels are added beside them, wrapped around them or put over
// the window's controls, as the customisation does with the layer's own calls.
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/janela/FormBase.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Components.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/Splitter.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// An editor as the system's are written: its controls in the client area's layout.
class TEditorSimples : public TEdicaoBase {
public:
    // The edits are made as children of the editor, but adding them to the client area's layout
    // hands them to the widget that layout manages. The stretch added last takes the spare height,
    // so both edits keep their hinted height and stay at the top instead of spreading over the
    // area.
    TEditorSimples() : TEdicaoBase(nullptr, false)
    {
        setObjectName(QStringLiteral("EditorSimples"));
        edtUm = new QLineEdit(this);
        edtUm->setObjectName(QStringLiteral("edtUm"));
        AreaCliente()->addWidget(edtUm);
        edtDois = new QLineEdit(this);
        edtDois->setObjectName(QStringLiteral("edtDois"));
        AreaCliente()->addWidget(edtDois);
        AreaCliente()->addStretch();
    }
    QLineEdit *edtUm;
    QLineEdit *edtDois;
};

// Showing alone leaves layout requests in the event queue. They are delivered here so that the
// geometry read afterwards is the settled one.
void Mostrar(QWidget *janela)
{
    janela->show();
    QCoreApplication::processEvents();
}

// A side panel as the customisation adds one beside a container: an outer panel takes the
// container's place, the new scroll box goes to the side with a splitter after it, and the
// container fills the rest of the outer panel.
struct PainelAoLado {
    QWidget *externo;
    ui::ScrollBox *novo;
    ui::Splitter *barra;
};

// Works on a container placed by alignment as well as on one placed by anchors, since the outer
// panel copies both. The container must already have a parent, and `tamanho` is a width for left
// and right, a height for top and bottom.
PainelAoLado AcrescentarAoLado(QWidget *fundo, ui::Align lado, int tamanho)
{
    QWidget *pai = ui::parentControl(fundo);
    auto *externo = new QWidget(pai);
    externo->setObjectName(QStringLiteral("pnDeNovo"));
    ui::setVclClassName(externo, QStringLiteral("TPanel"));
    // Bounds, anchors and alignment are copied while the container still has its own. Further down
    // its alignment is reset to None, and a copy taken after that would leave the outer panel
    // unable to follow the window.
    ui::setBounds(externo, ui::bounds(fundo));
    ui::setAnchors(externo, ui::anchors(fundo));
    ui::setAlign(externo, ui::align(fundo));
    externo->show();

    auto *novo = new ui::ScrollBox(externo);
    novo->setObjectName(QStringLiteral("Novo"));
    novo->setFrameShape(QFrame::NoFrame);
    // Just the size across the chosen side is set; the other one comes from the alignment, which
    // stretches the box along that side.
    if (lado == ui::Align::Left || lado == ui::Align::Right)
        ui::setWidth(novo, tamanho);
    else
        ui::setHeight(novo, tamanho);
    ui::setAlign(novo, lado);
    novo->show();

    // The container gives up its alignment before it moves, so that it does not compete with the
    // outer panel for the same place in the old parent. Its size limits go too, as they were meant
    // for the undivided place and could keep it from shrinking beside the new box.
    ui::setAlign(fundo, ui::Align::None);
    ui::setConstraints(fundo, {});
    auto *barra = new ui::Splitter(externo);
    barra->setObjectName(QStringLiteral("spDeNovo"));
    // Two controls aligned to the same side are ordered by where they stand when aligned. For left
    // and top the splitter is therefore first put just past the new box; for right and bottom
    // position 0 is already on the inner side of it. Without this the splitter could land between
    // the box and the outer edge.
    switch (lado) {
    case ui::Align::Left: ui::setLeft(barra, novo->x() + novo->width() + 1); break;
    case ui::Align::Right: ui::setLeft(barra, 0); break;
    case ui::Align::Top: ui::setTop(barra, novo->y() + novo->height() + 1); break;
    default: ui::setTop(barra, 0); break;
    }
    ui::setAlign(barra, lado);
    barra->show();
    // The container enters the outer panel after the box and the splitter hold their sides, and is
    // then aligned to Client, which gives it what they leave.
    ui::setParentControl(fundo, externo);
    ui::setAlign(fundo, ui::Align::Client);
    return {externo, novo, barra};
}

TEST(ConteineresDaEdicao, ShownAtItsSizeTheBarsAndTheClientAreaStandWhereTheyWere)
{
    TEditorSimples e;
    Mostrar(&e);
    // The designed size, from which the numbers below follow: the bar takes 33 of the 174 pixels
    // of height, and 174 - 33 = 141 remain for the client area.
    EXPECT_EQ(e.size(), QSize(518, 174));
    for (QWidget *painel : {e.pnlInferior, e.pnlBotoes, e.pnlCliente}) {
        EXPECT_EQ(ui::vclClassName(painel), QStringLiteral("TPanel")) << painel->objectName().toStdString();
        EXPECT_EQ(ui::findComponent(&e, painel->objectName()), painel);
    }
    EXPECT_EQ(ui::align(e.pnlInferior), ui::Align::Bottom);
    EXPECT_EQ(ui::align(e.pnlCliente), ui::Align::Client);
    EXPECT_EQ(e.pnlInferior->geometry(), QRect(0, 141, 518, 33));
    EXPECT_EQ(e.pnlCliente->geometry(), QRect(0, 0, 518, 141));
    // The buttons on the right, 4 pixels inside the bar, side by side.
    EXPECT_EQ(e.pnlBotoes->geometry().right(), 518 - 4 - 1);
    // Four pixels are kept above and below the buttons, so their panel is 33 - 8 = 25 high.
    // QRect::right() is the last column inside the rectangle, hence the extra 1 taken off wherever
    // the right edge is compared.
    EXPECT_EQ(e.pnlBotoes->geometry().top(), 4);
    EXPECT_EQ(e.pnlBotoes->height(), 33 - 8);
    EXPECT_EQ(e.pnlBotoes->width(), e.pnlBotoes->sizeHint().width());
    EXPECT_LT(e.btnOK->geometry().right(), e.btnCancelar->x());
    // The editor's controls one below the other at the top of the client area.
    EXPECT_EQ(e.edtUm->geometry(), QRect(0, 0, 518, e.edtUm->sizeHint().height()));
    EXPECT_EQ(e.edtDois->y(), e.edtUm->height());
    // Narrower than its buttons the window cannot be, nor lower than its bar and controls.
    EXPECT_EQ(e.minimumWidth(), e.pnlBotoes->width() + 8);
    // The stretch under the edits adds nothing to the minimum height, so it is the bar plus the
    // two edits.
    EXPECT_EQ(e.minimumHeight(), 33 + e.edtUm->height() + e.edtDois->height());

    e.resize(700, 300);
    QCoreApplication::processEvents();
    // The bar keeps its height and moves down with the bottom edge: 300 - 33 = 267.
    EXPECT_EQ(e.pnlInferior->geometry(), QRect(0, 267, 700, 33));
    EXPECT_EQ(e.pnlBotoes->geometry().right(), 700 - 4 - 1);
    EXPECT_EQ(e.edtUm->width(), 700);

    // A hidden button leaves its room: the bar narrows and stays on the right.
    const int largura = e.pnlBotoes->width();
    e.btnOK->hide();
    e.btnLocalizar->hide();
    // Hiding a button posts a layout request; the panel has its new width once that request has
    // been handled.
    QCoreApplication::processEvents();
    EXPECT_LT(e.pnlBotoes->width(), largura);
    EXPECT_EQ(e.pnlBotoes->width(), e.pnlBotoes->sizeHint().width());
    EXPECT_EQ(e.pnlBotoes->geometry().right(), 700 - 4 - 1);
    // The remaining button must not be pushed out past the left edge of the narrowed panel.
    EXPECT_GE(e.btnCancelar->x(), 0);
}

TEST(ConteineresDaEdicao, APanelAlignedRightWithASplitterTakesTheRightSideAndTheClientAreaShrinks)
{
    TEditorSimples e;
    Mostrar(&e);
    auto *lateral = new QWidget(&e);
    lateral->setObjectName(QStringLiteral("pnLateral"));
    ui::setWidth(lateral, 120);
    ui::setAlign(lateral, ui::Align::Right);
    lateral->show();
    auto *barra = new ui::Splitter(&e);
    // Position 0 is left of the side panel, so among the two right-aligned controls the splitter
    // ends up on the inner side, between the panel and the client area.
    ui::setLeft(barra, 0);
    ui::setAlign(barra, ui::Align::Right);
    barra->show();
    QCoreApplication::processEvents();

    EXPECT_EQ(lateral->geometry(), QRect(518 - 120, 0, 120, 141)) << "the bottom bar keeps the whole width";
    // The panel starts at 518 - 120 = 398 and the splitter, 3 wide, at 395. The client area is
    // left with columns 0 to 394, a width of 395.
    EXPECT_EQ(barra->geometry(), QRect(518 - 120 - 3, 0, 3, 141));
    EXPECT_EQ(e.pnlCliente->geometry(), QRect(0, 0, 518 - 123, 141));
    EXPECT_EQ(e.pnlInferior->geometry(), QRect(0, 141, 518, 33));
    EXPECT_EQ(e.edtUm->width(), 518 - 123) << "the editor's controls follow the client area";
    // The neighbour is the control the splitter resizes, here the panel on its outer side.
    EXPECT_EQ(barra->neighbour(), lateral);

    // A negative distance moves the splitter to the left and so widens the right-hand panel: 120 +
    // 30 = 150, leaving 518 - 150 - 3 = 365 for the client area. The value returned is the
    // distance really moved, the full 30 here because no limit was reached.
    EXPECT_EQ(barra->moveBy(-30), -30);
    QCoreApplication::processEvents();
    EXPECT_EQ(lateral->width(), 150);
    EXPECT_EQ(e.pnlCliente->width(), 518 - 153);
    EXPECT_EQ(e.edtUm->width(), 518 - 153);
}

TEST(ConteineresDaEdicao, ASidePanelAroundTheClientAreaSplitsItOnEachSide)
{
    // Both rectangles are in the outer panel's coordinates. For Right, the box starts at 518 - 120
    // = 398 and the client area keeps 398 - 3 = 395 columns; for Top, it starts at 40 + 3 = 43 and
    // keeps 141 - 43 = 98 rows.
    struct Caso {
        ui::Align lado;
        QRect novo;
        QRect cliente;
    };
    // The client area is 518 × 141; the new box 120 wide or 40 high, the splitter 3.
    const Caso casos[] = {
        {ui::Align::Left, QRect(0, 0, 120, 141), QRect(123, 0, 395, 141)},
        {ui::Align::Right, QRect(398, 0, 120, 141), QRect(0, 0, 395, 141)},
        {ui::Align::Top, QRect(0, 0, 518, 40), QRect(0, 43, 518, 98)},
        {ui::Align::Bottom, QRect(0, 101, 518, 40), QRect(0, 0, 518, 98)},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(int(caso.lado));
        // A new editor for each side, because the call rearranges the window for good.
        TEditorSimples e;
        Mostrar(&e);
        const PainelAoLado p = AcrescentarAoLado(e.pnlCliente, caso.lado, caso.lado == ui::Align::Left || caso.lado == ui::Align::Right ? 120 : 40);
        QCoreApplication::processEvents();
        EXPECT_EQ(p.externo->geometry(), QRect(0, 0, 518, 141)) << "the outer panel takes the client area's place";
        EXPECT_EQ(ui::parentControl(e.pnlCliente), p.externo);
        EXPECT_EQ(p.novo->geometry(), caso.novo);
        EXPECT_EQ(e.pnlCliente->geometry(), caso.cliente);
        // This is what the starting position given to the splitter decides: it has to have the new
        // box, and not the window's edge, beside it.
        EXPECT_EQ(p.barra->neighbour(), p.novo);
        EXPECT_TRUE(e.edtUm->isVisible());
        EXPECT_EQ(e.edtUm->width(), caso.cliente.width());
        EXPECT_EQ(e.pnlInferior->geometry(), QRect(0, 141, 518, 33));

        e.resize(600, 274);
        QCoreApplication::processEvents();
        // The outer panel inherited the Client alignment, so it grows with the window while the
        // bar keeps its 33 pixels: 274 - 33 = 241.
        EXPECT_EQ(p.externo->geometry(), QRect(0, 0, 600, 241)) << "and follows the window";
        EXPECT_EQ(e.edtUm->width(), e.pnlCliente->width());
    }
}

TEST(ConteineresDaEdicao, TheWindowsControlsMovedIntoANewBoxKeepTheirPlacesInIt)
{
    TEditorSimples e;
    Mostrar(&e);
    auto *caixa = new ui::ScrollBox(&e);
    caixa->setObjectName(QStringLiteral("sbPorCima"));
    caixa->setFrameShape(QFrame::NoFrame);
    // The box is aligned while the bar and the client area are still in the window; it covers the
    // whole window once they have moved out of the way.
    ui::setAlign(caixa, ui::Align::Client);
    caixa->show();
    for (QWidget *c : ui::controls(&e))
        if (c != caixa)
            ui::setParentControl(c, caixa);
    QCoreApplication::processEvents();

    EXPECT_EQ(ui::controls(&e), QList<QWidget *>{caixa});
    EXPECT_EQ(caixa->geometry(), QRect(0, 0, 518, 174));
    EXPECT_EQ(ui::parentControl(e.pnlInferior), caixa);
    EXPECT_EQ(ui::parentControl(e.pnlCliente), caixa);
    // The alignments travel with the controls. Since the box is as large as the window, the bar
    // and the client area come out at the same coordinates inside it.
    EXPECT_EQ(ui::bounds(e.pnlInferior), QRect(0, 141, 518, 33));
    EXPECT_EQ(ui::bounds(e.pnlCliente), QRect(0, 0, 518, 141));
    // Qt hides a widget when its parent changes, so a control moved without being shown again
    // would be in its place but invisible. The edit and the button did not move themselves; they
    // depend on the containers that did.
    for (QWidget *w : {static_cast<QWidget *>(e.pnlInferior), static_cast<QWidget *>(e.pnlCliente),
                       static_cast<QWidget *>(e.edtUm), static_cast<QWidget *>(e.btnAplicar)})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(e.edtUm->width(), 518);
    EXPECT_EQ(e.pnlBotoes->geometry().right(), 518 - 4 - 1);

    e.resize(600, 250);
    QCoreApplication::processEvents();
    // The moved bar now follows the box, which follows the window: 250 - 33 = 217.
    EXPECT_EQ(ui::bounds(e.pnlInferior), QRect(0, 217, 600, 33));
    EXPECT_EQ(e.edtUm->width(), 600);
}

TEST(ConteineresDoFormBase, TheBaseScrollBoxIsAnchoredAndASidePanelAroundItFollowsTheForm)
{
    TFormBase form(nullptr);
    Mostrar(&form);
    ui::ScrollBox *base = form.sbPainelBase;
    EXPECT_EQ(ui::vclClassName(base), QStringLiteral("TScrollBox"));
    EXPECT_EQ(ui::bounds(base), QRect(8, 8, 319, 261));
    // The box has anchors and no alignment to a side, so this is the case where the outer panel
    // has to copy the anchors to keep up with the form.
    EXPECT_EQ(ui::anchors(base), ui::Anchors(ui::akLeft) | ui::akTop | ui::akRight | ui::akBottom);
    // The margins of 8 pixels are kept on the four sides: 435 - 16 = 419 wide and 377 - 16 = 361
    // high.
    form.resize(435, 377);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::bounds(base), QRect(8, 8, 419, 361)) << "anchored on all sides";

    // A control beyond the view makes the area scroll.
    auto *longe = new QLineEdit(base->widget());
    longe->show();
    ui::setBounds(longe, QRect(10, 500, 100, 22));
    QCoreApplication::processEvents();
    // The edit's lower edge is at 500 + 22 = 522, beyond the 361 pixels in view, so the scrolled
    // widget must grow at least that far.
    EXPECT_GE(base->widget()->height(), 522);

    const PainelAoLado p = AcrescentarAoLado(base, ui::Align::Right, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::bounds(p.externo), QRect(8, 8, 419, 361)) << "the outer panel takes the box's place and anchors";
    // Inside the 419 wide panel the new box starts at 419 - 100 = 319, and 319 - 3 = 316 columns
    // remain for the base box.
    EXPECT_EQ(p.novo->geometry(), QRect(319, 0, 100, 361));
    EXPECT_EQ(base->geometry(), QRect(0, 0, 316, 361));
    EXPECT_TRUE(longe->isVisible());

    // Shrinking the form takes the width from the base box alone: the outer panel goes to 335 - 16
    // = 319, the new box keeps its 100, and 319 - 100 - 3 = 216 are left.
    form.resize(335, 277);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::bounds(p.externo), QRect(8, 8, 319, 261));
    EXPECT_EQ(p.novo->geometry(), QRect(219, 0, 100, 261));
    EXPECT_EQ(base->geometry(), QRect(0, 0, 216, 261));
}

}
