// The report designer's window, headless: its panels follow the editor, the inspector and the
// mouse change the model through it, and the preview, the close question and the modal run
// behave with live rows and failing hooks.
#include "ReportFixture.h"
#include "platform/report/Designer.h"
#include "platform/report/DesignerCanvas.h"
#include "platform/report/Edicao.h"
#include "platform/report/Functions.h"
#include "platform/report/Page.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/Variables.h"
#include "platform/ui/InspectorGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using report::Designer;
using report::DesignerCanvas;
using report::ReportEditor;

// Looks at direct children only and at column 0. The item is read without a null check, so a
// caller that passes node() relies on the text being in the tree.
QStringList childTexts(const QTreeWidgetItem *item)
{
    QStringList out;
    for (int i = 0; i < item->childCount(); ++i)
        out << item->child(i)->text(0);
    return out;
}

// Like childTexts, for the items without a parent. The lists are compared with their order, so a
// reordered tree fails as surely as a missing node.
QStringList topTexts(const QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->text(0);
    return out;
}

// Every node as "parent/child/..." paths, in tree order.
QStringList paths(const QTreeWidget *tree)
{
    QStringList out;
    // A std::function because a lambda can't call itself by name. It captures itself and the list
    // by reference, which holds since it is called only before the function returns.
    std::function<void(const QTreeWidgetItem *, const QString &)> walk = [&](const QTreeWidgetItem *it,
                                                                            const QString &prefix) {
        // An empty prefix marks a top-level item, so its path gets no leading slash. A page "pag"
        // holding "bndTitulo" gives "pag" and then "pag/bndTitulo".
        const QString path = prefix.isEmpty() ? it->text(0) : prefix + u'/' + it->text(0);
        // The parent goes in before its children are walked, which gives the order in which an
        // expanded tree shows its rows.
        out << path;
        for (int i = 0; i < it->childCount(); ++i)
            walk(it->child(i), path);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), {});
    return out;
}

// Searches column 0 at all depths for the exact text. With several matches it returns the first,
// and with none null, so the tests that go on to use the item's geometry assert it first.
QTreeWidgetItem *node(const QTreeWidget *tree, const QString &text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.constFirst();
}

// A designer over a report with a title band and a data band over the sales table, shown
// offscreen so the mouse reaches the canvas.
class DesignerTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // These two rows are what the printing tests expect back, "Ana" and then "Bruno", one text
        // per row of the data band.
        insert(1, QStringLiteral("A"), QStringLiteral("Ana"), 10);
        insert(2, QStringLiteral("B"), QStringLiteral("Bruno"), 20);
        publish(rep);
        // The question asked on closing quotes this name.
        rep.setFileName(QStringLiteral("vendas.xml"));
        // A temporary editor, not the one the designer owns. The page is complete before any
        // designer exists, so a new designer starts with an unmodified report and closes without
        // asking.
        ReportEditor ed(rep);
        ed.addPage(QStringLiteral("pag"));
        // Bands are placed in page coordinates and the memos in those of their band: memNome at
        // (10, 5) inside bndDados at (36, 100) lies at (46, 105) on the page.
        ed.addBand(QStringLiteral("pag"), report::BandType::ReportTitle, QStringLiteral("bndTitulo"),
                   QRectF(36, 36, 684, 40));
        ed.addDataBand(QStringLiteral("pag"), report::BandType::MasterData, QStringLiteral("frpCampos"),
                       QStringLiteral("bndDados"), QRectF(36, 100, 684, 30));
        ed.addMemo(QStringLiteral("bndTitulo"), QRectF(10, 5, 120, 16), QStringLiteral("Vendas"), QStringLiteral("memTitulo"));
        ed.addMemo(QStringLiteral("bndDados"), QRectF(10, 5, 150, 16), QStringLiteral("[frpCampos.\"Nome\"]"),
                   QStringLiteral("memNome"));
    }

    // Made on first use, after a test has set up what its constructor reads.
    Designer &designer(report::DesignerHooks hooks = {})
    {
        // Hooks count on the first call only; later ones are ignored because the window exists.
        // tree(), inspector() and canvas() come through here as well, so calling one of them first
        // makes a designer with empty hooks.
        if (!designer_) {
            designer_ = std::make_unique<Designer>(rep, std::move(hooks));
            designer_->show();
            // EXPECT, because the fatal ASSERT forms need a function returning void and this one
            // returns a reference.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(designer_.get()));
        }
        return *designer_;
    }
    // Finds by object name and type, and gives null if either differs. The names used in the tests
    // are therefore a contract with the window: renaming a panel or an action there breaks these
    // lookups.
    template <class W> W *child(const char *name) { return designer().findChild<W *>(QString::fromLatin1(name)); }
    QTreeWidget *tree(const char *name) { return child<QTreeWidget>(name); }
    ui::InspectorGrid *inspector() { return child<ui::InspectorGrid>("Propriedades"); }
    DesignerCanvas *canvas() { return child<DesignerCanvas>("Pagina"); }
    QString lineText(const QString &property)
    {
        const int i = inspector()->indexOf(property);
        return i < 0 ? QStringLiteral("<none>") : inspector()->line(i).text();
    }
    void type(const QString &property, const QString &text)
    {
        // Sets the text through the line itself, without key events. The ASSERT leaves only this
        // helper, so the calling test goes on to its own checks.
        const int i = inspector()->indexOf(property);
        ASSERT_GE(i, 0) << property.toStdString();
        inspector()->line(i).setText(text);
    }
    // Press, a few moves and release, as a hand drags.
    void drag(QWidget *w, QPoint from, QPoint by)
    {
        // "from" is in the widget's coordinates and "by" is the whole distance, not the end point.
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            // Each point is worked out from the start, so rounding doesn't add up. For by = (30,
            // 6) the offsets are (8, 2), (15, 3), (23, 5) and (30, 6); the last is exact, and the
            // release happens on that same point.
            const QPoint at = from + by * step / 4;
            // A move has no button of its own, hence NoButton, while the held left button goes in
            // the state after it. Without that state a handler reading buttons() would take the
            // drag for a hover.
            QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            // Delivered at once, without passing through the event queue, so the moves arrive in
            // order between the press and the release.
            QCoreApplication::sendEvent(w, &move);
        }
        QTest::mouseRelease(w, Qt::LeftButton, {}, from + by);
    }

    // Members are destroyed in reverse order: the designer goes first, then the presenter, then
    // the report it edits. Moving designer_ above rep would leave a window over a dead report.
    report::Report rep;
    // Records the message boxes in "shown" and replies to questions from "answers", in order. It
    // keeps adding up during a test, so the checks either compare with an earlier size or clear
    // it.
    ui::RecordingPresenter presenter;
    std::unique_ptr<Designer> designer_;
};

TEST_F(DesignerTest, StructureTreeFollowsTheEditorAndSelectsBothWays)
{
    Designer &d = designer();
    QTreeWidget *t = tree("Estrutura");
    ASSERT_TRUE(t);
    // Pages, bands and objects come in the order SetUp added them.
    EXPECT_EQ(paths(t), (QStringList{"pag", "pag/bndTitulo", "pag/bndTitulo/memTitulo", "pag/bndDados",
                                     "pag/bndDados/memNome"}));

    ReportEditor &ed = d.editor();
    // No event loop turn separates these edits from the check below, so the tree has to be up to
    // date by the time the editor's calls return.
    ed.addLine(QStringLiteral("bndTitulo"), QRectF(0, 30, 600, 0), QStringLiteral("linSeparador"));
    // A memo may sit on the page itself. It is then listed beside the bands, not under one.
    ed.addMemo(QStringLiteral("pag"), QRectF(400, 40, 80, 14), QStringLiteral("[PAGE#]"), QStringLiteral("memPagina"));
    ed.addPage(QStringLiteral("pagResumo"));
    EXPECT_EQ(paths(t), (QStringList{"pag", "pag/bndTitulo", "pag/bndTitulo/memTitulo", "pag/bndTitulo/linSeparador",
                                     "pag/bndDados", "pag/bndDados/memNome", "pag/memPagina", "pagResumo"}));

    // The node picks the item; the item picks the node.
    t->setCurrentItem(node(t, QStringLiteral("memNome")));
    // One click in the tree has to reach the designer, the canvas and the inspector; a panel left
    // behind would edit or show another item.
    EXPECT_EQ(d.selected(), QStringLiteral("memNome"));
    EXPECT_EQ(canvas()->selected(), QStringLiteral("memNome"));
    EXPECT_EQ(lineText(QStringLiteral("Text")), QStringLiteral("[frpCampos.\"Nome\"]"));
    // Names are matched without regard to case, and what selected() gives back is the model's
    // spelling, not the one passed in.
    d.select(QStringLiteral("LINSEPARADOR"));
    ASSERT_TRUE(t->currentItem());
    EXPECT_EQ(t->currentItem()->text(0), QStringLiteral("linSeparador"));
    EXPECT_EQ(d.selected(), QStringLiteral("linSeparador"));
    d.select(QStringLiteral("pagResumo"));
    // Selecting an item also turns to its page, and for a page that is the page itself.
    EXPECT_EQ(d.currentPage(), QStringLiteral("pagResumo"));
    EXPECT_EQ(canvas()->page(), QStringLiteral("pagResumo"));

    // A rename keeps the selection on the item; a removal clears it.
    d.select(QStringLiteral("memNome"));
    ed.rename(QStringLiteral("memNome"), QStringLiteral("memCliente"));
    EXPECT_EQ(d.selected(), QStringLiteral("memCliente"));
    EXPECT_EQ(t->currentItem()->text(0), QStringLiteral("memCliente"));
    EXPECT_EQ(lineText(QStringLiteral("Name")), QStringLiteral("memCliente"));
    // memNome lives on "pag", so selecting it brought that page back from pagResumo, and the
    // rename left it there.
    EXPECT_EQ(d.currentPage(), QStringLiteral("pag"));
    // The selected memo isn't named here. It goes because its band goes, and the selection must
    // clear for that case too, or the inspector would keep lines for an item that no longer
    // exists.
    ed.remove(QStringLiteral("bndDados"));
    EXPECT_TRUE(d.selected().isEmpty());
    EXPECT_EQ(inspector()->count(), 0);
    EXPECT_EQ(paths(t), (QStringList{"pag", "pag/bndTitulo", "pag/bndTitulo/memTitulo", "pag/bndTitulo/linSeparador",
                                     "pag/memPagina", "pagResumo"}));
    // Removing the page on view takes its bands and objects along and moves the view to the page
    // that is left.
    ed.remove(QStringLiteral("pag"));
    EXPECT_EQ(d.currentPage(), QStringLiteral("pagResumo"));
    EXPECT_EQ(paths(t), QStringList{"pagResumo"});
}

TEST_F(DesignerTest, InspectorSetsTypedValuesAndShowsTheRealOneAfterARefusal)
{
    Designer &d = designer();
    ReportEditor &ed = d.editor();
    d.select(QStringLiteral("memTitulo"));
    struct Case {
        const char *property;
        QString typed;
        QString shown;    // the line afterwards
        QVariant model;   // what the model holds afterwards
        bool refused;
    };
    // The rows run in order on the same memo and build on each other: "Diagonal" is expected to
    // fall back to the "Center" of the row before, and "nao-e-cor" to the red set earlier. A
    // decimal comma is accepted, so "12,5" is stored as 12.5, and an empty colour is a valid
    // value, the invalid QColor. Width stays at the 120 given in SetUp.
    const Case cases[] = {
        {"Alignment", "center", "Center", QStringLiteral("Center"), false},
        {"Alignment", "Diagonal", "Center", QStringLiteral("Center"), true},
        {"Left", "12,5", "12,5", 12.5, false},
        {"Width", "muito", "120", 120.0, true},
        {"Width", "-4", "120", 120.0, true},
        {"WordWrap", "True", "True", true, false},
        {"HideRepeated", "True", "True", true, false},
        {"Font.Size", "14", "14", 14, false},
        {"FillColor", "#ff0000", "#ff0000", QColor(Qt::red), false},
        {"FillColor", "nao-e-cor", "#ff0000", QColor(Qt::red), true},
        {"FillColor", "", "", QColor(), false},
        {"Text", "Vendas de [DATE]", "Vendas de [DATE]", QStringLiteral("Vendas de [DATE]"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.property) + " <- " + c.typed.toStdString());
        // Taken again for each row because boxes and changes add up over the loop. A refusal must
        // add exactly one box and leave the change count alone.
        const size_t boxes = presenter.shown.size();
        const quint64 changes = ed.changeCount();
        type(QString::fromLatin1(c.property), c.typed);
        EXPECT_EQ(presenter.shown.size(), boxes + (c.refused ? 1 : 0));
        EXPECT_EQ(lineText(QString::fromLatin1(c.property)), c.shown);
        EXPECT_EQ(ed.property(QStringLiteral("memTitulo"), QString::fromLatin1(c.property)), c.model);
        if (c.refused) {
            EXPECT_EQ(ed.changeCount(), changes);
        }
    }

    // The name through the line's own editor: the tree and the selection follow the rename.
    const int nameLine = inspector()->indexOf(QStringLiteral("Name"));
    ASSERT_TRUE(inspector()->editLine(nameLine));
    // The open editor is the widget set on column 0 of the line's row, which is how the test gets
    // at it to send real keys.
    auto *edit = qobject_cast<QLineEdit *>(inspector()->indexWidget(inspector()->model()->index(nameLine, 0)));
    ASSERT_TRUE(edit);
    // Ctrl+A selects the old name, so the keys that follow replace it instead of adding to it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("memCabecalho"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Lets work queued by the commit run before the model and the panels are checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ed.contains(QStringLiteral("memCabecalho")));
    EXPECT_EQ(d.selected(), QStringLiteral("memCabecalho"));
    EXPECT_TRUE(node(tree("Estrutura"), QStringLiteral("memCabecalho")));

    // A band's new type brings the lines of that type once the edit is over.
    d.select(QStringLiteral("bndTitulo"));
    // indexOf gives -1 for a property the item's type doesn't have; the same lookup must succeed
    // after the type changes.
    EXPECT_EQ(inspector()->indexOf(QStringLiteral("PrintOnFirstPage")), -1);
    type(QStringLiteral("Type"), QStringLiteral("PageHeader"));
    QCoreApplication::processEvents();
    EXPECT_EQ(ed.kindOf(QStringLiteral("bndTitulo")), QStringLiteral("PageHeader"));
    EXPECT_EQ(lineText(QStringLiteral("PrintOnFirstPage")), QStringLiteral("True"));
    EXPECT_EQ(lineText(QStringLiteral("Type")), QStringLiteral("PageHeader"));
}

TEST_F(DesignerTest, MouseDragsChangeTheModelOnceOnRelease)
{
    Designer &d = designer();
    ReportEditor &ed = d.editor();
    DesignerCanvas *c = canvas();
    ASSERT_TRUE(c);
    // At zoom 1 a pixel is one unit of the model, which is what lets the drags below be written in
    // pixels and the bounds expected in units.
    ASSERT_DOUBLE_EQ(c->zoom(), 1.0);

    // A click picks the topmost item and changes nothing.
    const quint64 start = ed.changeCount();
    QTest::mouseClick(c, Qt::LeftButton, {}, c->widgetRect(QStringLiteral("memNome")).center());
    EXPECT_EQ(d.selected(), QStringLiteral("memNome"));
    // The band is 684 wide, so its centre is 342 along and the click falls at 542, well past
    // memNome, which ends at 160. Only the band is under the mouse there.
    QTest::mouseClick(c, Qt::LeftButton, {}, c->widgetRect(QStringLiteral("bndDados")).center() + QPoint(200, 0));
    EXPECT_EQ(d.selected(), QStringLiteral("bndDados"));
    // Selecting is no edit: it must not raise the change count, or a mere click would make the
    // report look modified.
    EXPECT_EQ(ed.changeCount(), start);

    struct Case {
        const char *what;
        QString item;
        // A function, not a point, because the earlier drags move the item: the handle of the
        // second case is where the first case left the memo.
        std::function<QPoint()> from;
        QPoint by;
        QRectF bounds;    // of the item afterwards
    };
    // Each case starts from the result of the one before. (10, 5) moved by (30, 6) gives (40, 11);
    // 150 by 16 stretched by (20, 4) gives 170 by 20; the band's height of 30 plus 15 gives 45.
    const Case cases[] = {
        {"move", "memNome", [&] { return c->widgetRect(QStringLiteral("memNome")).center(); }, QPoint(30, 6),
         QRectF(40, 11, 150, 16)},
        {"resize by the handle", "memNome", [&] { return c->widgetRect(QStringLiteral("memNome")).bottomRight(); },
         QPoint(20, 4), QRectF(40, 11, 170, 20)},
        {"band height by its bottom edge", "bndDados",
         [&] { return QPoint(c->widgetRect(QStringLiteral("bndDados")).center().x() + 200,
                             c->widgetRect(QStringLiteral("bndDados")).bottom()); },
         QPoint(0, 15), QRectF(36, 100, 684, 45)},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // The band isn't selected first, so its bottom edge has to respond while a memo is still
        // the selected item.
        if (k.item != QStringLiteral("bndDados"))
            d.select(k.item);
        const quint64 before = ed.changeCount();
        drag(c, k.from(), k.by);
        // The four moves on the way must leave the model alone; one drag is one change, whatever
        // the number of mouse moves.
        EXPECT_EQ(ed.changeCount(), before + 1);
        EXPECT_EQ(ed.bounds(k.item), k.bounds);
    }

    // Dropped in the title's strip, the memo goes with the title, where it was let go.
    const QRectF onPage = ed.pageRect(QStringLiteral("memNome"));
    // The memo is at (40, 11) in bndDados, so at y = 111 on the page, and 20 high. Seventy up puts
    // it at 41 with its centre at 51, inside the title's strip from 36 to 76.
    drag(c, c->widgetRect(QStringLiteral("memNome")).center(), QPoint(0, -70));
    EXPECT_EQ(ed.containerOf(QStringLiteral("memNome")), QStringLiteral("bndTitulo"));
    // Changing container changes the coordinates the memo is stored in, so the page rectangle is
    // compared: it must move by the drag and by nothing else.
    EXPECT_EQ(ed.pageRect(QStringLiteral("memNome")), onPage.translated(0, -70));
    EXPECT_TRUE(presenter.shown.empty());

    // Del on the page removes the object selected there.
    d.activateWindow();
    // A widget gets the keyboard focus only once its window is active, so setFocus before this
    // could leave the key without its target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Delete);
    EXPECT_FALSE(ed.contains(QStringLiteral("memNome")));
}

TEST_F(DesignerTest, DataTreeListsPublishedDatasetsWithTheirVisibleFields)
{
    db::Dataset oculto;
    oculto.setConnection(&con);
    oculto.setSql(QStringLiteral("select Numero from Venda"));
    rep.addDataset(QStringLiteral("frpOculto"), oculto);
    // Written in capitals while the dataset was added as frpOculto: hiding, too, ignores case.
    rep.setHiddenDatasets({QStringLiteral("FRPOCULTO")});
    // Done before designer() builds the window, so the field is already invisible when the tree is
    // first filled.
    campos.fieldByName(QStringLiteral("Quando")).setVisible(false);

    Designer &d = designer();
    QTreeWidget *t = tree("Dados");
    ASSERT_TRUE(t);
    EXPECT_EQ(d.datasetNames(), QStringList{"frpCampos"});
    EXPECT_EQ(topTexts(t), QStringList{"frpCampos"});
    EXPECT_EQ(childTexts(t->topLevelItem(0)), (QStringList{"Numero", "Grupo", "Nome", "Valor"}));
    EXPECT_TRUE(d.fieldNames(QStringLiteral("frpOculto")).isEmpty());
    // Filling the tree must not run the query of a hidden dataset just to find out its fields.
    EXPECT_FALSE(oculto.isActive());

    // A closed dataset is opened to tell its fields.
    report::DbReportDataset fechado(QStringLiteral("x"), oculto);
    EXPECT_EQ(fechado.fieldNames(), QStringList{"Numero"});
    // Asking for the names leaves the dataset open; it isn't closed again afterwards.
    EXPECT_TRUE(oculto.isActive());

    // A double-click on a field puts a memo reading it in the selected band.
    d.select(QStringLiteral("bndDados"));
    QTreeWidgetItem *field = node(t, QStringLiteral("Nome"));
    ASSERT_TRUE(field);
    // Brings the row into view first, since a rectangle outside the viewport would send the click
    // nowhere.
    t->scrollToItem(field);
    const QPoint at = t->visualItemRect(field).center();
    // Item views take the mouse on their viewport, not on the widget itself, and accept a
    // double-click only on the item pressed last, hence the plain click before it.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
    // The new memo's name is made by the designer; the test learns it from the selection, which
    // moves to the inserted item.
    const QString added = d.selected();
    ASSERT_EQ(d.editor().kindOf(added), QStringLiteral("Memo"));
    EXPECT_EQ(d.editor().containerOf(added), QStringLiteral("bndDados"));
    EXPECT_EQ(d.editor().property(added, QStringLiteral("Text")), QStringLiteral("[frpCampos.\"Nome\"]"));

    // What the memo reads, the engine prints.
    ASSERT_TRUE(rep.prepare());
    EXPECT_EQ(textsOf(rep.prepared().pages.at(0), added), (QStringList{"Ana", "Bruno"}));
}

// The operator knows a field by its caption (the dictionary's title): the tree shows it, with
// the name beside it, and a double-click still writes the name, which the engine reads.
TEST_F(DesignerTest, DataTreeShowsCaptionsAndInsertsTheFieldName)
{
    // Two of the five fields get a caption, so the tree has to mix captions with plain names.
    // Quando is visible here, unlike in the test above, and is therefore listed.
    campos.fieldByName(QStringLiteral("Nome")).setDisplayLabel(QStringLiteral("Nome do cliente"));
    campos.fieldByName(QStringLiteral("Valor")).setDisplayLabel(QStringLiteral("Valor vendido"));

    Designer &d = designer();
    QTreeWidget *t = tree("Dados");
    ASSERT_TRUE(t);
    EXPECT_EQ(childTexts(t->topLevelItem(0)), (QStringList{"Numero", "Grupo", "Nome do cliente", "Valor vendido", "Quando"}));
    QTreeWidgetItem *field = node(t, QStringLiteral("Nome do cliente"));
    ASSERT_TRUE(field);
    // Column 0 shows the caption and column 1 the field's name, filled only when the two differ.
    EXPECT_EQ(field->text(1), QStringLiteral("Nome"));
    EXPECT_EQ(node(t, QStringLiteral("Numero"))->text(1), QString()) << "a field without a caption is named once";
    EXPECT_EQ(d.fieldCaption(QStringLiteral("frpCampos"), QStringLiteral("Valor")), QStringLiteral("Valor vendido"));

    d.select(QStringLiteral("bndDados"));
    t->scrollToItem(field);
    const QPoint at = t->visualItemRect(field).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
    const QString added = d.selected();
    ASSERT_EQ(d.editor().kindOf(added), QStringLiteral("Memo"));
    // The caption stays out of the expression. Written there, "Nome do cliente" would name no
    // field, and the memo couldn't be printed.
    EXPECT_EQ(d.editor().property(added, QStringLiteral("Text")), QStringLiteral("[frpCampos.\"Nome\"]"));
    ASSERT_TRUE(rep.prepare());
    EXPECT_EQ(textsOf(rep.prepared().pages.at(0), added), (QStringList{"Ana", "Bruno"}));
}

TEST_F(DesignerTest, FunctionAndVariableTreesGroupByCategory)
{
    // Registered for the whole process, unlike those added to rep, which go away with the report.
    // Both kinds have to be there before the designer is made.
    report::globalFunctions().add(report::FunctionInfo{
        QStringLiteral("EXTENSO_TESTE"), 1, 1, [](const QVariantList &) { return QVariant(); },
        QStringLiteral("Financeiro"), QStringLiteral("O valor por extenso."), QStringLiteral("EXTENSO_TESTE(Valor)")});
    rep.functions().add(report::FunctionInfo{QStringLiteral("PROPRIA"), 0, 0, [](const QVariantList &) { return QVariant(1); },
                                             QStringLiteral("Deste relatório"), QStringLiteral("Uma função própria."), {}});
    report::globalVariables().setValue(QStringLiteral("EmpresaTeste"), QStringLiteral("ACME"), QStringLiteral("Sistema"));
    rep.variables().setValue(QStringLiteral("Periodo"), QStringLiteral("2024"), QStringLiteral("Filtros"));
    rep.variables().setValue(QStringLiteral("Usuario"), QStringLiteral("ana"), QStringLiteral("Sistema"));
    // A destructor, so that the global entries are removed even when an ASSERT returns early; left
    // behind, they would show up in other tests of the same run.
    struct Cleanup {
        ~Cleanup()
        {
            report::globalFunctions().remove(QStringLiteral("EXTENSO_TESTE"));
            report::globalVariables().remove(QStringLiteral("EmpresaTeste"));
        }
    } cleanup;

    Designer &d = designer();
    QTreeWidget *f = tree("Funcoes");
    ASSERT_TRUE(f);
    // fromUtf8 because some of the categories have accents; fromLatin1, which child() uses for its
    // plain names, would garble "Números".
    for (const char *category : {"Texto", "Números", "Datas", "Financeiro", "Deste relatório"})
        EXPECT_TRUE(d.functionCategories().contains(QString::fromUtf8(category))) << category;
    EXPECT_TRUE(d.functionNames(QStringLiteral("Texto")).contains(QStringLiteral("COPY")));
    EXPECT_FALSE(d.functionNames(QStringLiteral("Texto")).contains(QStringLiteral("YEAROF")));
    // An exact list: a global function added to this category elsewhere would fail the check.
    EXPECT_EQ(d.functionNames(QStringLiteral("Financeiro")), QStringList{"EXTENSO_TESTE"});
    // Every built-in one says what it returns.
    for (const QString &name : report::builtinFunctions().names())
        EXPECT_FALSE(d.functionDescription(name).isEmpty()) << name.toStdString();
    EXPECT_EQ(topTexts(f), d.functionCategories());
    EXPECT_EQ(childTexts(node(f, QStringLiteral("Datas"))), d.functionNames(QStringLiteral("Datas")));

    auto *label = child<QLabel>("descricaoFuncao");
    ASSERT_TRUE(label);
    // Making the item current is enough to fill the label; no click or double-click is needed.
    f->setCurrentItem(node(f, QStringLiteral("EXTENSO_TESTE")));
    EXPECT_TRUE(label->text().contains(QStringLiteral("EXTENSO_TESTE(Valor)")));
    EXPECT_TRUE(label->text().contains(QStringLiteral("O valor por extenso.")));
    f->setCurrentItem(node(f, QStringLiteral("YEAROF")));
    EXPECT_TRUE(label->text().contains(d.functionDescription(QStringLiteral("YEAROF"))));

    QTreeWidget *v = tree("Variaveis");
    ASSERT_TRUE(v);
    EXPECT_EQ(childTexts(node(v, QStringLiteral("Filtros"))), QStringList{"Periodo"});
    // The category is shared: the report's own variable comes first and the global one after it,
    // in a single node.
    EXPECT_EQ(childTexts(node(v, QStringLiteral("Sistema"))), (QStringList{"Usuario", "EmpresaTeste"}));
}

TEST_F(DesignerTest, PreviewRunsOnLiveRowsAndAModelErrorLeavesTheDesignerOpen)
{
    Designer &d = designer();
    int previews = 0;
    QStringList printed;
    // While it is in scope the runner takes the place of the modal loop: it gets the widget that
    // would have been run and its return value is the result. Nothing blocks, and the preview can
    // be read while it exists.
    ui::ScopedModalRunner runner([&](QWidget *w) {
        auto *window = qobject_cast<report::PreviewWindow *>(w);
        EXPECT_TRUE(window);
        // The texts are copied out here because the window belongs to the preview call and needn't
        // outlive it.
        if (window && !window->report().pages.empty())
            printed = textsOf(window->report().pages.at(0), QStringLiteral("memNome"));
        ++previews;
        return 0;
    });
    child<QAction>("visualizar")->trigger();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(printed, (QStringList{"Ana", "Bruno"}));

    d.editor().setProperty(QStringLiteral("memNome"), QStringLiteral("Text"), QStringLiteral("[frpCampos.\"Inexistente\"]"));
    EXPECT_FALSE(d.preview());
    // The model fails before any window is run: the runner isn't called again, and the one trace
    // is the error box.
    EXPECT_EQ(previews, 1);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].exception);
    EXPECT_TRUE(d.isVisible());
}

TEST_F(DesignerTest, ClosingAModifiedReportAsksAndSavesOnYes)
{
    struct Case {
        ui::ModalResult answer;
        bool saved;
        bool closed;
    };
    const Case cases[] = {
        {ui::ModalResult::Yes, true, true},
        {ui::ModalResult::No, false, true},
        {ui::ModalResult::Cancel, false, false},
    };
    // the close box and "Arquivo", "Fechar" ask the same
    for (const bool menu : {false, true})
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.answer));
        SCOPED_TRACE(menu ? "Fechar" : "close box");
        int saves = 0;
        // A fresh designer for each case, so each starts unmodified, although the report keeps the
        // small moves of the cases before. The first hook saves and the second, empty here, opens.
        // Closing saves under the current name, hence saveAs false.
        Designer d(rep, {[&](report::Report &, bool saveAs) {
                             EXPECT_FALSE(saveAs);
                             ++saves;
                             return true;
                         },
                         {}});
        d.show();
        // The designer is on the stack, so closing may only hide it; the same window is shown
        // again below.
        d.close();   // nothing changed: no question
        EXPECT_TRUE(presenter.shown.empty());
        d.show();
        d.editor().moveBy(QStringLiteral("memTitulo"), 1, 0);
        presenter.answers = {c.answer};
        if (menu) {
            auto *fechar = d.findChild<QAction *>(QStringLiteral("fechar"));
            ASSERT_NE(fechar, nullptr);
            fechar->trigger();
        } else {
            d.close();
        }
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown[0].message.text, QStringLiteral("Salvar as alterações de vendas.xml ?"));
        EXPECT_EQ(saves, c.saved ? 1 : 0);
        EXPECT_EQ(d.isVisible(), !c.closed);
        // Only a save that succeeds clears the modified state. After No the window is closed with
        // the change still unsaved, and after Cancel it is open with the change pending.
        EXPECT_EQ(d.editor().isModified(), !c.saved);
        // The next case begins by requiring that nothing has been shown.
        presenter.shown.clear();
    }
}

TEST_F(DesignerTest, DesignShowsWhatAHookRaisesAndFreesTheDesigner)
{
    // Turns null when the object is deleted, which is how the test can tell afterwards that the
    // designer was freed without touching a dead pointer.
    QPointer<Designer> seen;
    ui::ScopedModalRunner runner([&](QWidget *w) {
        seen = qobject_cast<Designer *>(w);
        EXPECT_TRUE(seen);
        seen->openReport();
        return 0;
    });
    // Returns once the runner has returned. The hook throws from inside openReport, and the
    // exception must become a box here, not escape to the caller.
    Designer::design(rep, {{}, [](report::Report &) -> bool { throw report::Error(QStringLiteral("O modelo está corrompido")); }});
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].exception);
    EXPECT_EQ(presenter.texts(), QStringList{"O modelo está corrompido"});
    EXPECT_TRUE(seen.isNull());
}

TEST_F(DesignerTest, InsertActionsAskWhatTheyNeedAndGoToTheSelectedBand)
{
    Designer &d = designer();
    ReportEditor &ed = d.editor();
    QStringList offered;
    // One runner answers both dialogs, the choice of dataset and the group's condition, and tells
    // them apart by object name. Any other dialog is reported by the check on the name.
    ui::ScopedModalRunner runner([&](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        EXPECT_TRUE(dialog);
        if (!dialog)
            return int(QDialog::Rejected);
        if (dialog->objectName() == QStringLiteral("escolherDados")) {
            offered = dialog->comboBoxItems();
            dialog->setTextValue(QStringLiteral("frpCampos"));
        } else {
            EXPECT_EQ(dialog->objectName(), QStringLiteral("condicaoGrupo"));
            dialog->setTextValue(QStringLiteral("[frpCampos.\"Grupo\"]"));
        }
        return int(QDialog::Accepted);
    });

    child<QAction>("bandaDetailData")->trigger();
    EXPECT_EQ(offered, QStringList{"frpCampos"});
    const QString detail = d.selected();
    EXPECT_EQ(ed.kindOf(detail), QStringLiteral("DetailData"));
    EXPECT_EQ(ed.property(detail, QStringLiteral("DataSet")), QStringLiteral("frpCampos"));

    child<QAction>("bandaGroupHeader")->trigger();
    const QString group = d.selected();
    EXPECT_EQ(ed.property(group, QStringLiteral("Condition")), QStringLiteral("[frpCampos.\"Grupo\"]"));

    d.select(QStringLiteral("bndDados"));
    child<QAction>("bandaChild")->trigger();
    // The link is kept on the parent: the band selected when the action ran gets the new band's
    // name in its ChildBand property.
    EXPECT_EQ(ed.property(QStringLiteral("bndDados"), QStringLiteral("ChildBand")), d.selected());

    struct Case {
        const char *action;
        const char *kind;
    };
    for (const Case &c : {Case{"inserirTexto", "Memo"}, Case{"inserirLinha", "Line"}, Case{"inserirForma", "Shape"},
                          Case{"inserirImagem", "Picture"}, Case{"inserirCodigoBarras", "BarCode"}, Case{"inserirGrafico", "Chart"}}) {
        SCOPED_TRACE(c.action);
        d.select(QStringLiteral("memTitulo"));   // an object: the new one goes to its band
        child<QAction>(c.action)->trigger();
        EXPECT_EQ(ed.kindOf(d.selected()), QString::fromLatin1(c.kind));
        EXPECT_EQ(ed.containerOf(d.selected()), QStringLiteral("bndTitulo"));
    }

    // Removing an object needs no question; a band asks, and No keeps it.
    const QString last = d.selected();
    // The selection then passes to the container, so the next "excluir" acts on bndTitulo without
    // another select.
    child<QAction>("excluir")->trigger();
    EXPECT_FALSE(ed.contains(last));
    EXPECT_EQ(d.selected(), QStringLiteral("bndTitulo"));
    // Used up in order: the first question gets No and the second Yes.
    presenter.answers = {ui::ModalResult::No, ui::ModalResult::Yes};
    child<QAction>("excluir")->trigger();
    EXPECT_TRUE(ed.contains(QStringLiteral("bndTitulo")));
    child<QAction>("excluir")->trigger();
    EXPECT_FALSE(ed.contains(QStringLiteral("bndTitulo")));
    EXPECT_FALSE(ed.contains(QStringLiteral("memTitulo")));
    EXPECT_EQ(d.selected(), QStringLiteral("pag"));
    // Three removals but two questions, so the object's went through without one.
    EXPECT_EQ(presenter.shown.size(), 2u);
}


TEST_F(DesignerTest, PictureButtonLoadsTheFileIntoTheModel)
{
    Designer &d = designer();
    ReportEditor &ed = d.editor();
    ed.addPicture(QStringLiteral("bndTitulo"), QRectF(200, 2, 40, 30), QStringLiteral("picLogo"));
    d.select(QStringLiteral("picLogo"));
    // A real image file is written, since the loader has to tell a picture from other content.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString png = tmp.caminho(QStringLiteral("logo.png"));
    ASSERT_TRUE(image.save(png));
    const QString notAnImage = tmp.caminho(QStringLiteral("logo.txt"));
    {
        // The inner block closes the file, so its text is on disk before the dialog's choice is
        // read.
        QFile f(notAnImage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("texto");
    }

    // Captured by reference and read when the dialog runs, so one runner serves both presses with
    // a different file.
    QString chosen;
    ui::ScopedModalRunner runner([&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        EXPECT_TRUE(dialog);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->selectFile(chosen);
        return int(QDialog::Accepted);
    });
    const int line = inspector()->indexOf(QStringLiteral("ImageData"));
    ASSERT_GE(line, 0);
    // The line shows a size, not the data, so it can't be typed into; the button is the way in.
    EXPECT_TRUE(inspector()->line(line).readOnly());
    chosen = png;
    inspector()->line(line).pressButton();
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The model holds the file's own bytes, not a re-encoded image, so they can be compared
    // directly.
    EXPECT_EQ(ed.property(QStringLiteral("picLogo"), QStringLiteral("ImageData")), file.readAll());
    EXPECT_EQ(lineText(QStringLiteral("ImageData")), QStringLiteral("%1 bytes").arg(file.size()));

    // A file that isn't a picture is refused and the one loaded stays.
    chosen = notAnImage;
    inspector()->line(line).pressButton();
    ASSERT_EQ(presenter.shown.size(), 1u);
    // The size is compared with the PNG's: a refused file must neither replace nor clear the
    // stored picture.
    EXPECT_EQ(ed.property(QStringLiteral("picLogo"), QStringLiteral("ImageData")).toByteArray().size(), file.size());
}

}
