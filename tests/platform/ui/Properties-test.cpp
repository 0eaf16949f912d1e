// Properties read and written as text, components found by name, free names, and the
// events of a widget chained without subclassing.
#include "platform/ui/ClassName.h"
#include "platform/ui/Components.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/Properties.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/WidgetEvents.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A check box whose class declares the data-aware controls' own options.
class CaixaComValores : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString valueChecked MEMBER valueChecked)
    Q_PROPERTY(bool readOnly MEMBER readOnly)
public:
    using QCheckBox::QCheckBox;
    // Declared with a small first letter but written below as ValueChecked, so finding the
    // property must not depend on that letter's case.
    QString valueChecked = QStringLiteral("S");
    bool readOnly = false;
};

// A window already on screen that parents the controls of a test. Qt leaves a child hidden when it
// is added to a visible parent, which is why tests that need focus, mouse or popups call show() on
// their controls.
struct Tela {
    QWidget w;
    Tela()
    {
        w.setContentsMargins(0, 0, 0, 0);
        w.resize(400, 300);
        w.show();
    }
};

TEST(PropriedadesTest, EachClassRoundTripsItsPropertiesAsText)
{
    Tela t;
    auto *rotulo = new QLabel(&t.w);
    auto *edicao = new QLineEdit(&t.w);
    auto *caixa = new QCheckBox(&t.w);
    auto *grupo = new QGroupBox(&t.w);
    auto *combo = new QComboBox(&t.w);
    // Only an editable combo has a line edit. Without this, lineEdit() would be null in the last
    // check, and the free text "livre" could not be held.
    combo->setEditable(true);
    auto *dados = new CaixaComValores(&t.w);
    // Declared after t, so it is destroyed first and leaves the window's list of children. In the
    // other order the window would try to delete an object on the stack.
    QTabWidget paginas(&t.w);
    auto *folha = new ui::TabSheet;
    ui::insertPage(&paginas, folha, QStringLiteral("x"));
    // A second page makes index 1 valid for both PageIndex and ActivePageIndex.
    ui::insertPage(&paginas, new ui::TabSheet, QStringLiteral("y"));
    struct Caso {
        QWidget *controle;
        const char *nome;
        const char *valor;
    };
    // The rows run in order on the same controls, so a later one builds on an earlier one. Anchors
    // is written as [akLeft,akRight], then Anchors.akBottom adds one member and keeps the other
    // two, which the check after the loop reads back as [akLeft,akRight,akBottom].
    const Caso casos[] = {
        {rotulo, "Caption", "Cliente"},          {rotulo, "Left", "8"},
        {rotulo, "Top", "-3"},                   {rotulo, "Width", "120"},
        {rotulo, "Height", "17"},                {rotulo, "Visible", "false"},
        {rotulo, "Anchors", "[akLeft,akRight]"}, {rotulo, "Anchors.akBottom", "true"},
        {rotulo, "Constraints.MinWidth", "10"},  {rotulo, "Constraints.MaxHeight", "40"},
        {rotulo, "Hint", "Nome do cliente"},     {rotulo, "Font.Style", "[fsBold,fsItalic]"},
        {rotulo, "Font.Size", "12"},             {rotulo, "Color", "clRed"},
        {rotulo, "Color", "$00804020"},          {rotulo, "Font.Color", "clNavy"},
        {rotulo, "Name", "lblCliente"},          {rotulo, "Tag", "983478"},
        {edicao, "Text", "abc"},                 {edicao, "ReadOnly", "true"},
        {edicao, "Enabled", "false"},            {edicao, "TabStop", "false"},
        {edicao, "Align", "alBottom"},           {edicao, "Align", "alNone"},
        {caixa, "Caption", "Ativo"},             {grupo, "Caption", "Dados"},
        {combo, "Text", "livre"},                {combo, "ReadOnly", "true"},
        {dados, "ValueChecked", "Sim"},          {dados, "ReadOnly", "true"},
        {folha, "Caption", "Geral"},             {folha, "TabVisible", "false"},
        {folha, "PageIndex", "1"},               {&paginas, "ActivePageIndex", "1"},
    };
    for (const Caso &c : casos) {
        const QString nome = QString::fromLatin1(c.nome), valor = QString::fromUtf8(c.valor);
        ASSERT_TRUE(ui::writeProperty(c.controle, nome, valor)) << c.nome;
        // The "?" stands in for a property that cannot be read, so the row fails by comparison
        // instead of dereferencing an empty optional.
        EXPECT_EQ(ui::readProperty(c.controle, nome).value_or(QStringLiteral("?")), valor) << c.nome;
    }
    // Asking the Qt widgets themselves shows that the writes took effect; a round trip alone would
    // also pass if the text were merely remembered.
    EXPECT_EQ(edicao->text(), QStringLiteral("abc"));
    EXPECT_TRUE(edicao->isReadOnly());
    EXPECT_EQ(rotulo->toolTip(), QStringLiteral("Nome do cliente"));
    EXPECT_EQ(*ui::readProperty(rotulo, QStringLiteral("Anchors")), QStringLiteral("[akLeft,akRight,akBottom]"));
    EXPECT_TRUE(combo->lineEdit()->isReadOnly());
}

TEST(PropriedadesTest, OnlyTrueIsTrueABadValueNamesPropertyAndValueAndUnknownNamesAreReported)
{
    Tela t;
    auto *edicao = new QLineEdit(&t.w);
    auto *rotulo = new QLabel(&t.w);
    // "True" with a capital is neither an error nor true: it is taken as false and hides the
    // control.
    ui::writeProperty(edicao, QStringLiteral("Visible"), QStringLiteral("True"));
    EXPECT_EQ(*ui::readProperty(edicao, QStringLiteral("Visible")), QStringLiteral("false"));
    ui::writeProperty(edicao, QStringLiteral("Visible"), QStringLiteral("true"));
    EXPECT_TRUE(ui::isControlVisible(edicao));

    // These are properties an edit does have, given values that cannot be taken: a fraction for a
    // whole number, a set without brackets, an unknown member or colour, a negative minimum, a
    // name starting with a digit, and an empty number.
    const std::pair<const char *, const char *> ruins[] = {
        {"Width", "abc"}, {"Top", "1.5"}, {"Align", "alMeio"}, {"Anchors", "akLeft"}, {"Anchors", "[akCentro]"},
        {"Constraints.MinWidth", "-1"}, {"Color", "clTijolo"}, {"Font.Style", "[fsNegrito]"}, {"Name", "1x"},
        {"TabOrder", ""},
    };
    for (const auto &[nome, valor] : ruins) {
        try {
            ui::writeProperty(edicao, QString::fromLatin1(nome), QString::fromLatin1(valor));
            // Reached only when the write did not throw.
            ADD_FAILURE() << nome << "=" << valor << " was taken";
        } catch (const ui::PropertyValueError &e) {
            EXPECT_EQ(e.property(), QString::fromLatin1(nome));
            EXPECT_EQ(e.value(), QString::fromLatin1(valor));
            // The message has to quote the bad value, since it is what a user would see of the
            // error.
            EXPECT_NE(std::string(e.what()).find(valor), std::string::npos) << e.what();
        }
    }
    const QRect antes = ui::bounds(edicao);
    EXPECT_EQ(ui::bounds(edicao), antes);

    // A label has no text, no tab order and no read-only flag; an edit has no caption.
    for (const char *nome : {"Text", "TabOrder", "ReadOnly", "Inexistente"}) {
        // A property the class lacks gives false or an empty optional and does not throw, so a
        // caller can tell a missing property from a bad value.
        EXPECT_FALSE(ui::writeProperty(rotulo, QString::fromLatin1(nome), QStringLiteral("1"))) << nome;
        EXPECT_FALSE(ui::readProperty(rotulo, QString::fromLatin1(nome))) << nome;
    }
    EXPECT_FALSE(ui::writeProperty(edicao, QStringLiteral("Caption"), QStringLiteral("x")));
}

TEST(PropriedadesTest, TheInspectorListsWhatEachClassHasExpandingAnchorsAndConstraints)
{
    Tela t;
    auto *rotulo = new QLabel(QStringLiteral("Cliente"), &t.w);
    rotulo->setGeometry(8, 4, 50, 13);
    auto *edicao = new QLineEdit(&t.w);
    const QStringList doRotulo = ui::inspectorProperties(rotulo);
    EXPECT_TRUE(doRotulo.contains(QStringLiteral("Caption")));
    EXPECT_TRUE(doRotulo.contains(QStringLiteral("Constraints.MaxHeight")));
    // Only the parts, such as Constraints.MaxHeight, are listed; the group's own name is not a
    // line of its own.
    EXPECT_FALSE(doRotulo.contains(QStringLiteral("Constraints")));
    EXPECT_FALSE(ui::inspectorProperties(edicao).contains(QStringLiteral("Caption")));
    const QStringList linhas = ui::inspectorLines(rotulo);
    EXPECT_TRUE(linhas.contains(QStringLiteral("Left=8")));
    // No anchors were set here, so these two lines show the default: held on the left, free on the
    // right.
    EXPECT_TRUE(linhas.contains(QStringLiteral("Anchors.akLeft=true")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Anchors.akRight=false")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Caption=Cliente")));

    // A masked box holds a secret being typed: it has no text to list, read or store.
    auto *senha = new QLineEdit(&t.w);
    // The echo mode is what marks the box as secret; the ordinary edit further down keeps its
    // Text.
    senha->setEchoMode(QLineEdit::Password);
    senha->setText(QStringLiteral("segredo-digitado"));
    EXPECT_FALSE(ui::inspectorProperties(senha).contains(QStringLiteral("Text")));
    EXPECT_FALSE(ui::readProperty(senha, QStringLiteral("Text")).has_value());
    // Joining the lines catches the secret under whatever property name it might appear, not just
    // under Text.
    EXPECT_FALSE(ui::inspectorLines(senha).join(u'|').contains(QStringLiteral("segredo")));
    edicao->setText(QStringLiteral("visível"));
    EXPECT_EQ(ui::readProperty(edicao, QStringLiteral("Text")).value_or(QString()), QStringLiteral("visível"));
}

TEST(PropriedadesTest, TabOrderReordersTheFocusAmongSiblings)
{
    Tela t;
    std::vector<QLineEdit *> e;
    // Created in this order, the edits start with tab orders 0, 1 and 2.
    for (int i = 0; i < 3; ++i) {
        e.push_back(new QLineEdit(&t.w));
        e.back()->show();
    }
    auto *rotulo = new QLabel(&t.w);
    // A label takes no part in the tab order, which is told by -1.
    EXPECT_EQ(ui::tabOrder(rotulo), -1);
    EXPECT_EQ(ui::tabOrder(e[2]), 2);
    // Moving the last edit to 0 pushes the others down one place, giving e[2], e[0], e[1]. The
    // focus chain is checked too, because that is what the Tab key follows.
    ui::writeProperty(e[2], QStringLiteral("TabOrder"), QStringLiteral("0"));
    EXPECT_EQ(*ui::readProperty(e[2], QStringLiteral("TabOrder")), QStringLiteral("0"));
    EXPECT_EQ(ui::tabOrder(e[0]), 1);
    EXPECT_EQ(ui::tabOrder(e[1]), 2);
    EXPECT_EQ(e[2]->nextInFocusChain(), e[0]);
    EXPECT_EQ(e[0]->nextInFocusChain(), e[1]);
    // A position past the end is brought back to the last one: 99 becomes 2, and the order is now
    // e[2], e[1], e[0].
    ui::setTabOrder(e[0], 99);
    EXPECT_EQ(ui::tabOrder(e[0]), 2);
    EXPECT_EQ(e[1]->nextInFocusChain(), e[0]);
}

TEST(NomeDeClasseDaPlataformaTest, ThePlatformsControlsAnswerTheirVclNames)
{
    QTabWidget paginas;
    ui::TabSheet folha;
    ui::Splitter barra;
    QGroupBox grupo;
    QFrame painel;
    const std::pair<QObject *, const char *> casos[] = {
        {&paginas, "TPageControl"}, {&folha, "TTabSheet"}, {&barra, "TSplitter"}, {&grupo, "TGroupBox"}, {&painel, "TPanel"},
    };
    for (const auto &[o, nome] : casos)
        EXPECT_EQ(ui::vclClassName(o), QString::fromLatin1(nome));
}

// A system class keeps its own name, and is still of its platform base's kind.
namespace {
// Q_OBJECT gives the class a meta-object of its own. Without it className() would answer with the
// base's name, and the class could not be told apart from a plain grid.
class TGradeDoSistema : public ui::DatasetGrid {
    Q_OBJECT
};
}

TEST(NomeDeClasseDaPlataformaTest, ASystemClassKeepsItsNameAndItsBasesKind)
{
    TGradeDoSistema grade;
    ui::DatasetGrid simples;
    EXPECT_EQ(ui::vclClassName(&grade), QStringLiteral("TGradeDoSistema"));
    // isVclClass looks at the name the object itself goes by, while inheritsVclClass also accepts
    // the names of its bases, without regard to case.
    EXPECT_FALSE(ui::isVclClass(&grade, QStringLiteral("TwwDBGrid")));
    EXPECT_TRUE(ui::inheritsVclClass(&grade, QStringLiteral("twwdbgrid")));
    EXPECT_TRUE(ui::inheritsVclClass(&simples, QStringLiteral("TwwDBGrid")));
    EXPECT_FALSE(ui::inheritsVclClass(&simples, QStringLiteral("TPanel")));
}

// What a class goes by is kept once asked: a registration made afterwards and a name set on the
// object itself (then taken off) are still what the next question answers.
TEST(NomeDeClasseDaPlataformaTest, TheNameKeptForAClassFollowsLaterRegistrationsAndTheObjectsOwn)
{
    QProgressBar barra;
    ui::DatasetGrid grade;
    // Asking now makes the class's name a kept answer before the registrations below change it.
    EXPECT_EQ(ui::vclClassName(&barra), QStringLiteral("TProgressBar"));
    EXPECT_FALSE(ui::inheritsVclClass(&barra, QStringLiteral("TGauge")));
    EXPECT_TRUE(ui::inheritsVclClass(&grade, QStringLiteral("TwwDBGrid")));
    // Registered for the Qt class and not for an object, yet the bar that already exists answers
    // with the new name at once.
    ui::setVclClassName("QProgressBar", QStringLiteral("TGauge"));
    EXPECT_EQ(ui::vclClassName(&barra), QStringLiteral("TGauge"));
    EXPECT_TRUE(ui::inheritsVclClass(&barra, QStringLiteral("tgauge")));
    // The registration belongs to the class and would outlive this test, so the usual name is put
    // back. The check that follows shows that the replaced name stops matching.
    ui::setVclClassName("QProgressBar", QStringLiteral("TProgressBar"));
    EXPECT_FALSE(ui::inheritsVclClass(&barra, QStringLiteral("TGauge")));
    // the object's own name wins, and once taken off the class's answers again
    ui::setVclClassName(&grade, QStringLiteral("TGradeDaJanela"));
    EXPECT_EQ(ui::vclClassName(&grade), QStringLiteral("TGradeDaJanela"));
    EXPECT_TRUE(ui::inheritsVclClass(&grade, QStringLiteral("TGradeDaJanela")));
    // A name of its own adds to what the object is and does not hide its class's name from
    // inheritsVclClass.
    EXPECT_TRUE(ui::inheritsVclClass(&grade, QStringLiteral("TwwDBGrid")));
    // An empty name takes the object's own one off.
    ui::setVclClassName(&grade, QString());
    EXPECT_EQ(ui::vclClassName(&grade), QStringLiteral("TwwDBGrid"));
    EXPECT_FALSE(ui::inheritsVclClass(&grade, QStringLiteral("TGradeDaJanela")));
}

TEST(ComponentesTest, NamesAreFoundWithoutRegardToCaseThroughRenamesMovesAndDeaths)
{
    QWidget janela;
    auto *painel = new QWidget(&janela);
    painel->setObjectName(QStringLiteral("pnlBase"));
    auto *edicao = new QLineEdit(painel);
    edicao->setObjectName(QStringLiteral("edtNome"));
    // The first search comes before the changes below, so an index built here and never refreshed
    // would fail the later checks.
    EXPECT_EQ(ui::findComponent(&janela, QStringLiteral("EDTNOME")), edicao);

    // Created, named and moved after the index exists.
    auto *novo = new QLabel(&janela);
    novo->setObjectName(QStringLiteral("lblNovo"));
    EXPECT_EQ(ui::findComponent(&janela, QStringLiteral("lblnovo")), novo);
    edicao->setObjectName(QStringLiteral("edtOutro"));
    // A rename has to drop the old name as well as add the new one.
    EXPECT_FALSE(ui::hasComponent(&janela, QStringLiteral("edtNome")));
    EXPECT_EQ(ui::findComponent(&janela, QStringLiteral("EdtOutro")), edicao);
    auto *filho = new QWidget(edicao);
    filho->setObjectName(QStringLiteral("interno"));
    EXPECT_EQ(ui::findComponent(&janela, QStringLiteral("INTERNO")), filho);

    // Out of the window, the control and what it holds go; back in, they return.
    QWidget fora;
    edicao->setParent(&fora);
    EXPECT_FALSE(ui::hasComponent(&janela, QStringLiteral("edtOutro")));
    EXPECT_FALSE(ui::hasComponent(&janela, QStringLiteral("interno")));
    edicao->setParent(painel);
    EXPECT_EQ(ui::findComponent(&janela, QStringLiteral("interno")), filho);
    // Deletes filho along with its parent, so from here only the names may be asked for, not the
    // pointers.
    delete edicao;
    EXPECT_FALSE(ui::hasComponent(&janela, QStringLiteral("edtOutro")));
    EXPECT_FALSE(ui::hasComponent(&janela, QStringLiteral("interno")));

    // What the window owns counts wherever it lives; what another window owns does not.
    QObject consulta;
    consulta.setObjectName(QStringLiteral("qryDados"));
    // The object is no widget and has no Qt parent; its owner alone makes it part of the window.
    ui::setOwner(&consulta, &janela);
    EXPECT_EQ(ui::findComponent(&janela, QStringLiteral("QRYDADOS")), &consulta);
    QWidget outra;
    // novo is still a child of janela, but an explicit owner counts for more than the parent. With
    // the owner cleared, the parent decides again.
    ui::setOwner(novo, &outra);
    EXPECT_FALSE(ui::hasComponent(&janela, QStringLiteral("lblNovo")));
    ui::setOwner(novo, nullptr);
    EXPECT_TRUE(ui::hasComponent(&janela, QStringLiteral("lblNovo")));
    // Without an owner or a parent nothing ties the object to the window, so its name goes.
    ui::setOwner(&consulta, nullptr);
    EXPECT_FALSE(ui::hasComponent(&janela, QStringLiteral("qryDados")));

    // A window inside keeps its own controls.
    auto *dialogo = new QWidget(&janela, Qt::Dialog);
    auto *doDialogo = new QLineEdit(dialogo);
    doDialogo->setObjectName(QStringLiteral("edtDoDialogo"));
    EXPECT_FALSE(ui::hasComponent(&janela, QStringLiteral("edtDoDialogo")));
    EXPECT_EQ(ui::findComponent(dialogo, QStringLiteral("edtdodialogo")), doDialogo);
}

TEST(ComponentesTest, AFreeNameIsTheBaseOrTheFirstFreeNumberedOne)
{
    QWidget janela;
    struct Caso {
        QStringList existentes;
        const char *base;
        const char *livre;
    };
    // An empty base becomes SemNome, and taken names are compared without regard to case. The
    // number is the first gap, not one past the highest: with pnDeTotais and pnDeTotais_2 taken,
    // the answer is pnDeTotais_1. A base that is free is used as it stands, even when its _1 is
    // taken.
    const Caso casos[] = {
        {{}, "", "SemNome"},
        {{"SemNome"}, "", "SemNome_1"},
        {{"semnome", "SEMNOME_1"}, "", "SemNome_2"},
        {{"pnDeTotais", "pnDeTotais_2"}, "pnDeTotais", "pnDeTotais_1"},
        {{"tsDeX_1"}, "tsDeX", "tsDeX"},
    };
    for (const Caso &c : casos) {
        // Lives for one round only, so its objects leave the window at the end and the next case
        // does not see their names.
        std::vector<std::unique_ptr<QObject>> objetos;
        for (const QString &n : c.existentes) {
            objetos.push_back(std::make_unique<QObject>(&janela));
            objetos.back()->setObjectName(n);
        }
        EXPECT_EQ(ui::freeComponentName(&janela, QString::fromLatin1(c.base)), QString::fromLatin1(c.livre)) << c.base;
    }
}

TEST(EventosTest, AChainedHandlerRunsAfterTheOneThatWasThereAndEventsComeWithTheirState)
{
    Tela t;
    auto *botao = new QPushButton(QStringLiteral("Ok"), &t.w);
    botao->setGeometry(10, 10, 80, 25);
    botao->show();
    QStringList ouvidos;
    ui::WidgetEvents &e = ui::events(botao);
    // Asking again gives the same object, so handlers set through separate calls add up on one
    // widget.
    EXPECT_EQ(&ui::events(botao), &e);
    // The name is read when the handler runs, not when it is set, so the rename on the next line
    // shows in what is heard.
    e.onClick.set([&](QWidget *w) { ouvidos << QStringLiteral("primeiro ") + w->objectName(); });
    botao->setObjectName(QStringLiteral("btOk"));
    // The earlier handler runs first without being called from the new one. The value returned
    // only tells whether there was one.
    const auto anterior = e.onClick.chain([&](QWidget *) { ouvidos << QStringLiteral("segundo"); });
    EXPECT_TRUE(anterior);
    ui::ShiftState estado;
    QPoint ponto;
    ui::MouseButton qual = ui::MouseButton::Left;
    e.onMouseDown.set([&](QWidget *, ui::MouseButton b, ui::ShiftState s, QPoint p) {
        qual = b;
        estado = s;
        ponto = p;
    });
    QTest::mouseClick(botao, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 6));
    EXPECT_EQ(ouvidos, (QStringList{"primeiro btOk", "segundo"}));
    EXPECT_EQ(qual, ui::MouseButton::Left);
    EXPECT_TRUE(estado & ui::ssCtrl);
    // The state at the press already includes the button going down, besides the Ctrl key held.
    EXPECT_TRUE(estado & ui::ssLeft);
    EXPECT_FALSE(estado & ui::ssShift);
    EXPECT_EQ(ponto, QPoint(5, 6));

    // A plain widget: click, double click, resize; a combo: before its list drops down.
    auto *painel = new QWidget(&t.w);
    painel->setGeometry(100, 100, 50, 50);
    painel->show();
    int cliques = 0, duplos = 0, redimensionado = 0;
    // A plain QWidget has no clicked signal, so the press and release have to be turned into a
    // click.
    ui::events(painel).onClick.set([&](QWidget *) { ++cliques; });
    ui::events(painel).onDblClick.set([&](QWidget *) { ++duplos; });
    ui::events(painel).onResize.set([&](QWidget *) { ++redimensionado; });
    QTest::mouseClick(painel, Qt::LeftButton);
    // Checked before the double click, whose own presses could otherwise blur the count.
    EXPECT_EQ(cliques, 1);
    QTest::mouseDClick(painel, Qt::LeftButton);
    // The handler was set after the geometry and show(), so this change from 50 to 70 is the one
    // resize counted.
    ui::setWidth(painel, 70);
    EXPECT_EQ(duplos, 1);
    EXPECT_EQ(redimensionado, 1);
    // existingEvents only looks and creates nothing, unlike events(), so an untouched widget gives
    // null.
    EXPECT_EQ(ui::existingEvents(new QWidget(&t.w)), nullptr);

    // A press the panel does not take reaches its parent's handler only when the panel has none.
    QStringList apertados;
    // One handler serves both widgets and notes the name of the one it was called for, which shows
    // who heard each press.
    auto apertar = [&](QWidget *w, ui::MouseButton, ui::ShiftState, QPoint) { apertados << w->objectName(); };
    t.w.setObjectName(QStringLiteral("janela"));
    painel->setObjectName(QStringLiteral("painel"));
    ui::events(&t.w).onMouseDown.set(apertar);
    QTest::mouseClick(painel, Qt::RightButton);
    // From here the panel hears its own presses, so the second click must not add another
    // "janela".
    ui::events(painel).onMouseDown.set(apertar);
    QTest::mouseClick(painel, Qt::RightButton);
    EXPECT_EQ(apertados, (QStringList{"janela", "painel"}));

    auto *combo = new QComboBox(&t.w);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    combo->show();
    int antesDeAbrir = 0;
    ui::events(combo).onBeforeDropDown.set([&](QWidget *) { ++antesDeAbrir; });
    QTest::keyClick(combo, Qt::Key_F4);
    EXPECT_EQ(antesDeAbrir, 1);
    // An open popup holds the mouse and keyboard, so it is closed before the window goes.
    combo->hidePopup();
}

TEST(EventosTest, LeavingAControlFiresItsExit)
{
    Tela t;
    auto *a = new QLineEdit(&t.w);
    auto *b = new QLineEdit(&t.w);
    a->show();
    b->show();
    t.w.activateWindow();
    // Focus events reach only the active window, so it is made active before the focus moves;
    // otherwise onExit would have nothing to answer to.
    QApplication::setActiveWindow(&t.w);
    a->setFocus();
    int saidas = 0;
    ui::events(a).onExit.set([&](QWidget *) { ++saidas; });
    b->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(saidas, 1);
}

}

#include "Properties-test.moc"
