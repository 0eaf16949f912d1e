// The report window's page control and button bar on the window layer: as designed, beside a
// new side panel, and the page control embedded in a new one.
#include "Produtos.h"

#include "platform/ui/ClassName.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/TabSheet.h"

#include <QListWidget>
#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using namespace produtos;

TEST_F(Relatorio, APaginaEABarraDeBotoesFicamNaCamadaDeJanelas)
{
    TRelatorioDeProdutos<TRelatorioFrp> r;
    r.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::vclClassName(r.pgcInfo), QStringLiteral("TPageControl"));
    EXPECT_EQ(ui::vclClassName(r.pnlBotoes), QStringLiteral("TPanel"));
    for (QWidget *pagina : {r.pgnOpcoes, r.pgnElementos, r.pgnImpressora, r.pgnModelo, r.pgnExportacao})
        EXPECT_EQ(ui::vclClassName(pagina), QStringLiteral("TTabSheet")) << pagina->objectName().toStdString();
    EXPECT_EQ(static_cast<ui::TabSheet *>(r.pgnOpcoes)->caption(), QStringLiteral("Opções"));

    // The window holds the pages whole, inside its margins, the buttons below on the right.
    const QMargins m = r.contentsMargins();
    EXPECT_GE(r.width(), r.pgcInfo->minimumSizeHint().width() + m.left() + m.right());
    EXPECT_EQ(r.minimumSize(), r.size()) << "it grew to its contents, no further";
    EXPECT_EQ(r.pgcInfo->geometry(), QRect(m.left(), m.top(), r.width() - m.left() - m.right(),
                                           r.height() - m.top() - m.bottom() - r.pnlBotoes->height()));
    EXPECT_EQ(r.pnlBotoes->geometry(), QRect(m.left(), r.pgcInfo->geometry().bottom() + 1, r.pgcInfo->width(),
                                             r.pnlBotoes->sizeHint().height()));
    EXPECT_EQ(r.btnCancelar->geometry().right(), r.pnlBotoes->width() - 1);
    EXPECT_LT(r.btnVisualizar->geometry().right(), r.btnCancelar->x());
    EXPECT_LT(r.btnImprimir->geometry().right(), r.btnVisualizar->x());
    EXPECT_GT(r.btnCancelar->y(), 0) << "a gap between the pages and the buttons";

    // A side panel on the window takes the right of the pages; the bar keeps the whole width.
    // The pages need all their width, so the window grows by the panel and its splitter.
    const QRect paginas = r.pgcInfo->geometry();
    const int largura = r.width();
    auto *lateral = new QWidget(&r);
    ui::setWidth(lateral, 100);
    ui::setAlign(lateral, ui::Align::Right);
    lateral->show();
    auto *barra = new ui::Splitter(&r);
    ui::setLeft(barra, 0);
    ui::setAlign(barra, ui::Align::Right);
    barra->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(r.width(), largura + 103);
    EXPECT_EQ(r.pgcInfo->geometry(), paginas);
    EXPECT_EQ(lateral->geometry(), QRect(paginas.right() + 1 + 3, paginas.top(), 100, paginas.height()));
    EXPECT_EQ(r.pnlBotoes->width(), paginas.width() + 103);

    // The pages embedded in a new page control's first tab.
    auto *novas = new QTabWidget(&r);
    novas->setObjectName(QStringLiteral("pgcNovo"));
    ui::setBounds(novas, ui::bounds(r.pgcInfo));
    ui::setAlign(novas, ui::align(r.pgcInfo));
    novas->show();
    auto *aba = new ui::TabSheet;
    aba->setObjectName(QStringLiteral("tsDepgcNovo"));
    ui::insertPage(novas, aba, QStringLiteral("Opções do relatório"));
    ui::setParentControl(r.pgcInfo, aba);
    ui::setAlign(r.pgcInfo, ui::Align::Client);
    novas->setCurrentWidget(aba);
    QCoreApplication::processEvents();
    EXPECT_EQ(novas->geometry(), paginas);
    EXPECT_EQ(ui::parentControl(r.pgcInfo), aba);
    EXPECT_TRUE(r.pgcInfo->isVisible());
    EXPECT_EQ(r.pgcInfo->geometry(), aba->rect());
    EXPECT_TRUE(r.clbCampos->isVisible()) << "the first page's controls are still shown";
}

}
