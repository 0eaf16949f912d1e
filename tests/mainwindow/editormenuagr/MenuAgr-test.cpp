// The user menu editor on a connected company database: the tree of the main menu's groups,
// the rows every action writes, the drops it refuses, and a failed change that leaves table
// and tree as they were.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/custom/LibAgr.h"
#include "Repositorio/forms/controles/MemoEdit.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/MenuAgr.h"
#include "mainwindow/servicos/MenuAgregado.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <memory>

namespace {

// Answers for the main window with every item allowed and "SF" as the selected system, whatever is
// asked to be selected. The tests read "SF" back from the rows the editor creates or makes
// specific to a system.
struct JanelaPrincipalDoEditor : TJanelaPrincipal {
    bool ItemLiberado(const QString &) const override { return true; }
    QString ObterSistemaSelecionado() const override { return QStringLiteral("SF"); }
    void SelecionarSistemaPorCodigo(const QString &) override {}
    bool ManutencaoIntegrada() const override { return true; }
};

// Opens the editor over a small real main window and a known MenuAgr table. Tests act on the tree
// by row id through No and check both sides: the table through Valor and Tabela, the tree through
// Legendas and Arvore.
class EditorDoMenuAgr : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        principal = std::make_unique<QMainWindow>();
        auto *area = new QMdiArea(principal.get());
        principal->setCentralWidget(area);
        // Each menu of the bar becomes a root of the tree, its caption without the "&". The rows
        // below join a root through their Grupo.
        principal->menuBar()->addMenu(QStringLiteral("&Tabela"))->addAction(QStringLiteral("País"));
        principal->menuBar()->addMenu(QStringLiteral("&Relatório"))->addAction(QStringLiteral("Vendas"));
        ui::setMainWindow(principal.get(), area);
        DefinirJanelaPrincipal(&janelaPrincipal);
        // Counts the rebuilds and still does the real one, because the editor loads its tree from
        // what the last build left.
        DefinirAtualizacaoDoMenuAgregado([this](QMenuBar *menu, const QString &sistema, const QString &descricao) {
            ++reconstrucoes;
            MontarMenuAgregado(menu, sistema, descricao);
        });
        principal->show();

        // Tabela: A, B (with B1, whose B11 hangs below it), C runs a routine; a row of another
        // system stays out of the tree. Relatório: R.
        A = Inserir(QStringLiteral("Tabela"), 0, 10, QStringLiteral("A"), QStringLiteral("SF"));
        B = Inserir(QStringLiteral("Tabela"), 0, 20, QStringLiteral("B"), QStringLiteral("SF"));
        B1 = Inserir(QStringLiteral("Tabela"), B, 10, QStringLiteral("B1"), QStringLiteral("SF"));
        B11 = Inserir(QStringLiteral("Tabela"), B1, 10, QStringLiteral("B11"), QStringLiteral("SF"));
        // The last argument is the routine, here 7. Having one is what makes C differ from A and B
        // in the context menu and as a drop target.
        C = Inserir(QStringLiteral("Tabela"), 0, 30, QStringLiteral("C"), QStringLiteral("SF"), 7);
        // A child of B in the table but not in the tree, which tells apart the actions that follow
        // the tree from those that follow the table.
        Outro = Inserir(QStringLiteral("Tabela"), B, 20, QStringLiteral("Outro"), QStringLiteral("BO"));
        // With no Modulo the row is generic: it shows in every system.
        R = Inserir(QStringLiteral("Relatório"), 0, 10, QStringLiteral("R"), QVariant());
    }
    void TearDown() override
    {
        // The editor goes first, while the rebuild hook, the main window and the connection it may
        // use on closing are still there. The hook captures this fixture, and the window is
        // unregistered before it is destroyed.
        FecharMenuAgr();
        DefinirAtualizacaoDoMenuAgregado({});
        DefinirJanelaPrincipal(nullptr);
        ui::setMainWindow(nullptr, nullptr);
        principal.reset();
        ModuloConectado::TearDown();
    }

    // Adds a row and returns its id. A menuDe or rotina of 0 is written as NULL, which is how a
    // first-level item and an item without routine are stored.
    static int Inserir(const QString &grupo, int menuDe, int ordem, const QString &legenda, const QVariant &modulo,
                       int rotina = 0)
    {
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select * from MenuAgr where idMenuAgr=:id"));
        // A null id matches no row, so the dataset opens empty and serves just to append.
        q.paramByName(QStringLiteral("id")).setValue(QVariant());
        q.open();
        q.append();
        q.fieldByName(QStringLiteral("Grupo")).setValue(grupo);
        q.fieldByName(QStringLiteral("MenuDe")).setValue(menuDe ? QVariant(menuDe) : QVariant());
        q.fieldByName(QStringLiteral("Ordem")).setValue(ordem);
        q.fieldByName(QStringLiteral("Legenda")).setValue(legenda);
        q.fieldByName(QStringLiteral("Modulo")).setValue(modulo);
        q.fieldByName(QStringLiteral("fkPrgAgr")).setValue(rotina ? QVariant(rotina) : QVariant());
        q.post();
        // The id is generated by the database and read from the posted row, which is still the
        // current one.
        return q.fieldByName(QStringLiteral("idMenuAgr")).asInteger();
    }

    // One column of one row; null when the row is gone.
    static QVariant Valor(int id, const char *coluna)
    {
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select * from MenuAgr where idMenuAgr=:id"));
        q.paramByName(QStringLiteral("id")).setValue(id);
        q.open();
        // An invalid value stands for a missing row, and Existe depends on it. A NULL column is
        // null as well, so a test of isNull alone does not prove that the row is there.
        if (q.isEmpty())
            return {};
        return q.fieldByName(QString::fromLatin1(coluna)).value();
    }
    static bool Existe(int id) { return Valor(id, "idMenuAgr").isValid(); }

    // The whole table, one line a row.
    static QStringList Tabela()
    {
        // Covers all columns in id order, with "<null>" kept apart from an empty text, so that
        // comparing two of these lists reveals any write between them.
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select * from MenuAgr order by idMenuAgr"));
        q.open();
        QStringList linhas;
        for (q.first(); !q.eof(); q.next()) {
            QStringList valores;
            for (int i = 0; i < q.fieldCount(); ++i)
                valores << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString());
            linhas << valores.join(u'|');
        }
        return linhas;
    }

    // The tree as indented captions with their node data.
    QStringList Arvore() const
    {
        QStringList linhas;
        // A std::function, because the lambda has to call itself for the children. Two spaces of
        // indent per level make a node that changed parent show up as a different line.
        std::function<void(QTreeWidgetItem *, int)> listar = [&](QTreeWidgetItem *no, int nivel) {
            linhas << QString(nivel * 2, u' ') + no->text(0) + u' ' + no->data(0, Qt::UserRole).toString();
            for (int i = 0; i < no->childCount(); ++i)
                listar(no->child(i), nivel + 1);
        };
        for (int i = 0; i < janela()->tvwMenu->topLevelItemCount(); ++i)
            listar(janela()->tvwMenu->topLevelItem(i), 0);
        return linhas;
    }

    // Direct children only, in the order shown.
    static QStringList Legendas(QTreeWidgetItem *pai)
    {
        QStringList legendas;
        for (int i = 0; i < pai->childCount(); ++i)
            legendas << pai->child(i)->text(0);
        return legendas;
    }

    TMenuAgr *Abrir()
    {
        // With 0 no item is asked for. The check is an EXPECT because an ASSERT cannot be used in
        // a function that returns a value.
        ExecutarMenuAgr(0);
        EXPECT_NE(JanelaMenuAgr(), nullptr);
        return JanelaMenuAgr();
    }
    TMenuAgr *janela() const { return JanelaMenuAgr(); }
    // Looks the node up by row id on each call and gives null when the tree has none, so tests
    // need not hold pointers across a move, a deletion or a reload.
    QTreeWidgetItem *No(int id) const { return janela()->ObterNoDaChave(id); }
    QTreeWidgetItem *Raiz(const QString &legenda) const
    {
        for (int i = 0; i < janela()->tvwMenu->topLevelItemCount(); ++i)
            if (janela()->tvwMenu->topLevelItem(i)->text(0) == legenda)
                return janela()->tvwMenu->topLevelItem(i);
        return nullptr;
    }
    // The description panel and the menu actions work on the current node, so tests select before
    // calling them.
    void Selecionar(QTreeWidgetItem *no) { janela()->tvwMenu->setCurrentItem(no); }

    std::unique_ptr<QMainWindow> principal;
    JanelaPrincipalDoEditor janelaPrincipal;
    int reconstrucoes = 0;
    int A = 0, B = 0, B1 = 0, B11 = 0, C = 0, Outro = 0, R = 0;
};

TEST_F(EditorDoMenuAgr, OTituloEAArvoreSeguemOMenuPrincipalEOSistema)
{
    TMenuAgr *j = Abrir();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Menu agregado ao módulo Financeiro: Edição"));
    EXPECT_EQ(reconstrucoes, 1) << "the menu is built once before the window is made";
    ASSERT_EQ(j->tvwMenu->topLevelItemCount(), 2);
    QTreeWidgetItem *tabela = Raiz(QStringLiteral("Tabela"));
    ASSERT_TRUE(tabela);
    EXPECT_TRUE(Raiz(QStringLiteral("Relatório")));
    EXPECT_EQ(Legendas(tabela), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(Legendas(No(B)), QStringList{QStringLiteral("B1")}) << "the other system's row is left out";
    EXPECT_EQ(Legendas(No(B1)), QStringList{QStringLiteral("B11")});
    // A root has no row behind it: its key is 0 and its Grupo is empty. The group of a deeper node
    // comes from the root above it, as B11 shows with "Tabela".
    EXPECT_EQ(TMenuAgr::ObterChaveDoNo(tabela), 0);
    EXPECT_EQ(TMenuAgr::ObterValorDoNo(tabela, QStringLiteral("Grupo")), QString());
    EXPECT_EQ(TMenuAgr::ObterValorDoNo(No(C), QStringLiteral("fkPrgAgr")), QStringLiteral("7"));
    EXPECT_EQ(TMenuAgr::ObterValorDoNo(No(C), QStringLiteral("Modulo")), QStringLiteral("SF"));
    EXPECT_EQ(TMenuAgr::ObterValorDoNo(No(R), QStringLiteral("Modulo")), QString());
    EXPECT_EQ(TMenuAgr::ObterGrupoDoNo(No(B11)), QStringLiteral("Tabela"));
    EXPECT_TRUE(No(B11)->isExpanded() || No(B1)->isExpanded());
    EXPECT_FALSE(j->Alterado());

    // A second call brings the same window to the front and selects the item asked for.
    ExecutarMenuAgr(B1);
    EXPECT_EQ(JanelaMenuAgr(), j);
    EXPECT_EQ(j->tvwMenu->currentItem(), No(B1));
    // The window was already open, so the second call does not build the menu again.
    EXPECT_EQ(reconstrucoes, 1);
}

TEST_F(EditorDoMenuAgr, OPainelEOMenuDeContextoDependemDoNo)
{
    TMenuAgr *j = Abrir();
    struct Caso {
        const char *no;
        QTreeWidgetItem *item;
        bool descricao, generico;
        bool mostrar, definirNome, subitem, excluir;
    };
    // The table holds these rules: a description for any item but not a root; the generic flag on
    // the first level; "Mostrar" and the name where a routine runs; a sub-item anywhere but under
    // a routine; deletion for anything but a root.
    const Caso casos[] = {
        {"root", Raiz(QStringLiteral("Tabela")), false, false, false, false, true, false},
        {"first level with a routine", No(C), true, true, true, true, false, true},
        {"first level without routine", No(B), true, true, false, false, true, true},
        {"second level", No(B1), true, false, false, false, true, true},
    };
    for (const Caso &c : casos) {
        Selecionar(c.item);
        // The visible actions are worked out when the menu opens, from the node selected at that
        // moment.
        j->ppmMenuPopup();
        EXPECT_EQ(j->edtHint->isEnabled(), c.descricao) << c.no;
        EXPECT_EQ(j->lblHint->isEnabled(), c.descricao) << c.no;
        EXPECT_EQ(j->cbxAparecerSempre->isEnabled(), c.generico) << c.no;
        EXPECT_EQ(j->ipmMostrar->isVisible(), c.mostrar) << c.no;
        EXPECT_EQ(j->ipmDefinirNome->isVisible(), c.definirNome) << c.no;
        EXPECT_EQ(j->ipmSubitem->isVisible(), c.subitem) << c.no;
        EXPECT_EQ(j->ipmExcluir->isVisible(), c.excluir) << c.no;
    }
    Selecionar(Raiz(QStringLiteral("Tabela")));
    EXPECT_EQ(j->edtHint->toPlainText(), QStringLiteral("Item superior do menu principal"));
    EXPECT_FALSE(j->cbxAparecerSempre->isChecked());
    Selecionar(No(R));
    EXPECT_TRUE(j->cbxAparecerSempre->isChecked()) << "a generic row";

    // Without the repository, "Mostrar" says so.
    Selecionar(No(C));
    j->ipmMostrarClick();
    // Stops the test if nothing was shown, since back() on an empty list is undefined.
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_TRUE(presenter.shown.back().message.text.contains(QStringLiteral("repositório de customização")));
}

TEST_F(EditorDoMenuAgr, OItemGenericoLevaSuaSubarvoreInteira)
{
    TMenuAgr *j = Abrir();
    Selecionar(No(B));
    // B, B1 and B11 start in "SF". The click clears the system in all three rows and in the data
    // of their nodes, which the checks below read separately.
    j->cbxAparecerSempre->click();
    for (int id : {B, B1, B11})
        EXPECT_TRUE(Valor(id, "Modulo").isNull()) << id;
    EXPECT_EQ(TMenuAgr::ObterValorDoNo(No(B11), QStringLiteral("Modulo")), QString());
    // Outro hangs below B in the table, but the flag follows the nodes of the tree, so the row
    // keeps "BO".
    EXPECT_EQ(Valor(Outro, "Modulo").toString(), QStringLiteral("BO")) << "a row the tree does not show";
    EXPECT_TRUE(j->Alterado());

    // The second click gives the three rows a system again: the selected one, "SF".
    j->cbxAparecerSempre->click();
    for (int id : {B, B1, B11})
        EXPECT_EQ(Valor(id, "Modulo").toString(), QStringLiteral("SF")) << id;
    EXPECT_EQ(TMenuAgr::ObterValorDoNo(No(B1), QStringLiteral("Modulo")), QStringLiteral("SF"));
}

TEST_F(EditorDoMenuAgr, ArrastesRecusados)
{
    TMenuAgr *j = Abrir();
    const Qt::KeyboardModifiers nenhum{}, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    struct Caso {
        const char *nome;
        QTreeWidgetItem *arrastado, *alvo;
        Qt::KeyboardModifiers modificadores;
        bool aceito;
    };
    // The siblings stand as A, B, C. Ctrl puts the item after its target and Shift before it, so
    // Ctrl onto the previous sibling or Shift onto the next would change nothing and is refused.
    // With no modifier the item becomes a child, which a node running a routine cannot have.
    const Caso casos[] = {
        {"root dragged", Raiz(QStringLiteral("Tabela")), Raiz(QStringLiteral("Relatório")), nenhum, false},
        {"no target", No(A), nullptr, nenhum, false},
        {"onto itself", No(A), No(A), nenhum, false},
        {"onto its root parent", No(A), Raiz(QStringLiteral("Tabela")), nenhum, false},
        {"onto its item parent", No(B1), No(B), nenhum, false},
        {"Ctrl onto the previous sibling", No(B), No(A), ctrl, false},
        {"Ctrl and Shift: Ctrl wins", No(B), No(A), ctrl | shift, false},
        {"Shift onto the next sibling", No(B), No(C), shift, false},
        {"without modifier onto a routine", No(A), No(C), nenhum, false},
        {"into its own subtree", No(B), No(B11), nenhum, false},
        {"into its own subtree with Ctrl", No(B), No(B1), ctrl, false},
        {"Ctrl onto the next sibling", No(B), No(C), ctrl, true},
        {"Shift onto the previous sibling", No(B), No(A), shift, true},
        {"Ctrl onto a routine", No(A), No(C), ctrl, true},
        {"child of another item", No(A), No(B), nenhum, true},
        {"onto another root", No(A), Raiz(QStringLiteral("Relatório")), shift, true},
    };
    const QStringList tabela = Tabela();
    for (const Caso &c : casos) {
        EXPECT_EQ(j->AceitarSoltar(c.arrastado, c.alvo, c.modificadores), c.aceito) << c.nome;
        // Refused pairs are dropped all the same, to show that Soltar checks for itself and does
        // not count on AceitarSoltar having been asked. Accepted ones are only asked about, so the
        // later cases still find the tree as it was.
        if (!c.aceito)
            j->Soltar(c.arrastado, c.alvo, c.modificadores);
    }
    EXPECT_EQ(Tabela(), tabela) << "a refused drop writes nothing";
    EXPECT_FALSE(j->Alterado());

    // The press decides the modifiers of the drag that follows.
    j->tvwMenuMouseDown(Qt::ControlModifier | Qt::ShiftModifier);
    // Of Ctrl and Shift pressed together Ctrl is kept, and Alt does not count.
    EXPECT_EQ(j->ModificadoresDoArraste(), Qt::KeyboardModifiers(Qt::ControlModifier));
    j->tvwMenuMouseDown(Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(j->ModificadoresDoArraste(), Qt::KeyboardModifiers(Qt::ShiftModifier));
    j->tvwMenuMouseDown(Qt::AltModifier);
    EXPECT_EQ(j->ModificadoresDoArraste(), Qt::KeyboardModifiers());
}

TEST_F(EditorDoMenuAgr, CtrlEShiftColocamAoLadoERenumeramONivel)
{
    TMenuAgr *j = Abrir();
    QTreeWidgetItem *tabela = Raiz(QStringLiteral("Tabela"));
    // Takes the captions from the tree and the numbers from the table, so one string shows whether
    // the two agree.
    auto ordens = [&] {
        QStringList r;
        for (int i = 0; i < tabela->childCount(); ++i)
            r << tabela->child(i)->text(0) + u'=' + Valor(TMenuAgr::ObterChaveDoNo(tabela->child(i)), "Ordem").toString();
        return r.join(u' ');
    };

    // From A, B, C the item A leaves and comes back before C, giving B, A, C. The whole level is
    // then numbered 10, 20, 30.
    j->Soltar(No(A), No(C), Qt::ShiftModifier);
    EXPECT_EQ(ordens(), QStringLiteral("B=10 A=20 C=30"));
    // Ctrl puts C right after B, which pushes A to 30.
    j->Soltar(No(C), No(B), Qt::ControlModifier);
    EXPECT_EQ(ordens(), QStringLiteral("B=10 C=20 A=30"));

    // From a lower level: the item comes up beside its target, under the root.
    j->Soltar(No(B1), No(C), Qt::ShiftModifier);
    EXPECT_EQ(ordens(), QStringLiteral("B=10 B1=20 C=30 A=40"));
    // A first-level item has no parent row, so moving up under a root clears MenuDe.
    EXPECT_TRUE(Valor(B1, "MenuDe").isNull());
    EXPECT_EQ(Legendas(No(B1)), QStringList{QStringLiteral("B11")}) << "its subtree goes with it";
    EXPECT_EQ(Valor(B11, "MenuDe").toInt(), B1);
    EXPECT_TRUE(j->Alterado());
}

TEST_F(EditorDoMenuAgr, ArrastarParaOutroGrupoReescreveASubarvore)
{
    // B11 was left generic by mistake: the move gives it the group and system of its subtree.
    ModuloDados->Empresa.execute(QStringLiteral("UPDATE MenuAgr SET Modulo = NULL WHERE idMenuAgr = %1").arg(B11));
    TMenuAgr *j = Abrir();

    // Without a modifier B becomes a child of R, in the other group. Grupo is stored in each row,
    // so B1 and B11 have to be rewritten too, although their own parents stay the same.
    j->Soltar(No(B), No(R), {});
    EXPECT_EQ(Valor(B, "MenuDe").toInt(), R);
    // R had no children: 0 x 10 + 10 = 10.
    EXPECT_EQ(Valor(B, "Ordem").toInt(), 10) << "R's number of children x 10 + 10";
    for (int id : {B, B1, B11}) {
        EXPECT_EQ(Valor(id, "Grupo").toString(), QStringLiteral("Relatório")) << id;
        // R is generic, yet the moved rows are in "SF": the system comes from the item dragged and
        // not from its target.
        EXPECT_EQ(Valor(id, "Modulo").toString(), QStringLiteral("SF")) << id;
        EXPECT_EQ(TMenuAgr::ObterValorDoNo(No(id), QStringLiteral("Grupo")), QStringLiteral("Relatório")) << id;
    }
    EXPECT_EQ(Legendas(No(R)), QStringList{QStringLiteral("B")});

    // Onto a root it goes last: the root holds R and A's level is Tabela's.
    j->Soltar(No(A), Raiz(QStringLiteral("Relatório")), Qt::ControlModifier);
    // The root already held R, so A gets 1 x 10 + 10 = 20. Ctrl makes no difference when the
    // target is a root.
    EXPECT_EQ(Valor(A, "Ordem").toInt(), 20);
    EXPECT_TRUE(Valor(A, "MenuDe").isNull());
    EXPECT_EQ(Valor(A, "Grupo").toString(), QStringLiteral("Relatório"));
    EXPECT_EQ(Legendas(Raiz(QStringLiteral("Relatório"))), (QStringList{QStringLiteral("R"), QStringLiteral("A")}));

    // The tree loaded again shows what the table holds.
    j->CarregarArvore(MenuDaUltimaMontagem(), SistemaDaUltimaMontagem(), DescricaoDaUltimaMontagem());
    EXPECT_EQ(Legendas(Raiz(QStringLiteral("Tabela"))), QStringList{QStringLiteral("C")});
    EXPECT_EQ(Legendas(No(R)), QStringList{QStringLiteral("B")});
    EXPECT_EQ(Legendas(No(B1)), QStringList{QStringLiteral("B11")});
}

TEST_F(EditorDoMenuAgr, IncluirSubitemGravaALinhaEAbreALegenda)
{
    TMenuAgr *j = Abrir();
    Selecionar(Raiz(QStringLiteral("Relatório")));
    j->ipmSubitemClick();
    QTreeWidgetItem *novo = j->tvwMenu->currentItem();
    ASSERT_TRUE(novo);
    const int id = TMenuAgr::ObterChaveDoNo(novo);
    // R was the last row inserted in SetUp, so a higher id proves that a new row was made and that
    // the current node is not an old one.
    ASSERT_GT(id, R);
    EXPECT_EQ(novo->text(0), QStringLiteral("<Informar legenda>"));
    EXPECT_EQ(Valor(id, "Legenda").toString(), QStringLiteral("<Informar legenda>"));
    EXPECT_EQ(Valor(id, "Grupo").toString(), QStringLiteral("Relatório"));
    EXPECT_TRUE(Valor(id, "MenuDe").isNull());
    // Relatório had one child, R: 1 x 10 + 10 = 20.
    EXPECT_EQ(Valor(id, "Ordem").toInt(), 20);
    EXPECT_EQ(Valor(id, "Modulo").toString(), QStringLiteral("SF"));
    EXPECT_TRUE(Valor(id, "fkPrgAgr").isNull());
    EXPECT_TRUE(j->Alterado());

    // The caption is being edited in place; what is typed is written to the row.
    auto *edicao = j->tvwMenu->findChild<QLineEdit *>();
    ASSERT_TRUE(edicao) << "the caption editor is open";
    edicao->setText(QStringLiteral("Vendas do mês"));
    QTest::keyClick(edicao, Qt::Key_Return);
    // The view commits the editor from a queued call, the window writes from another.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(Valor(id, "Legenda").toString(), QStringLiteral("Vendas do mês"));
    EXPECT_EQ(No(id)->text(0), QStringLiteral("Vendas do mês"));

    // Below an item: numbered after its children, in the item's own system.
    Selecionar(No(B));
    j->ipmSubitemClick();
    const int abaixo = TMenuAgr::ObterChaveDoNo(j->tvwMenu->currentItem());
    EXPECT_EQ(Valor(abaixo, "MenuDe").toInt(), B);
    // Only the nodes shown are counted: B has B1 and also Outro in the table, but the number is 1
    // x 10 + 10 = 20 and not 30.
    EXPECT_EQ(Valor(abaixo, "Ordem").toInt(), 20) << "B shows one child";
    EXPECT_EQ(Valor(abaixo, "Modulo").toString(), QStringLiteral("SF"));
    Selecionar(No(R));
    j->ipmSubitemClick();
    const int generico = TMenuAgr::ObterChaveDoNo(j->tvwMenu->currentItem());
    EXPECT_EQ(Valor(generico, "MenuDe").toInt(), R);
    EXPECT_TRUE(Valor(generico, "Modulo").isNull()) << "below a generic item the item is generic too";
    EXPECT_EQ(Valor(generico, "Ordem").toInt(), 10);
}

TEST_F(EditorDoMenuAgr, ExcluirUmaSubarvorePerguntaAntesEApagaDoMaisFundo)
{
    // A trigger notes the id of each deleted row in a table whose key grows by itself, so the
    // order of the deletions can be read afterwards. PostgreSQL needs a function for the trigger
    // to call, and quotes to keep the case of the names.
    if (NoPostgres()) {
        Criar(QStringLiteral("CREATE TABLE \"ExclusoesMenuAgr\" (\"Ordem\" serial PRIMARY KEY, id integer)"));
        Criar(QStringLiteral("CREATE FUNCTION exclusao_menuagr() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                             "INSERT INTO \"ExclusoesMenuAgr\" (id) VALUES (OLD.\"idMenuAgr\"); RETURN OLD; END $$; "
                             "CREATE TRIGGER exclusao_menuagr AFTER DELETE ON \"MenuAgr\" FOR EACH ROW "
                             "EXECUTE FUNCTION exclusao_menuagr()"));
    } else {
        Criar(QStringLiteral("CREATE TABLE ExclusoesMenuAgr (Ordem INTEGER PRIMARY KEY AUTOINCREMENT, id INTEGER)"));
        Criar(QStringLiteral("CREATE TRIGGER ExclusaoMenuAgr AFTER DELETE ON MenuAgr BEGIN "
                             "INSERT INTO ExclusoesMenuAgr (id) VALUES (OLD.idMenuAgr); END"));
    }
    TMenuAgr *j = Abrir();
    const QStringList tabela = Tabela();
    Selecionar(No(B));
    // The first answer is No: the question is put before anything is deleted, so table, tree and
    // flag must stay as they were.
    presenter.answers = {ui::ModalResult::No};
    j->ipmExcluirClick();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(presenter.shown[0].message.text,
              QStringLiteral("Todos os subitens também serão excluidos, você confirma a exclusão?"));
    EXPECT_EQ(presenter.shown[0].message.defaultButton, ui::ModalResult::No);
    EXPECT_EQ(Tabela(), tabela);
    EXPECT_TRUE(No(B));
    EXPECT_FALSE(j->Alterado());

    presenter.answers = {ui::ModalResult::Yes};
    j->ipmExcluirClick();
    // Outro goes as well, though the tree does not show it. The deletion follows MenuDe in the
    // table, otherwise the row would be left pointing at a parent that is gone.
    for (int id : {B, B1, B11, Outro})
        EXPECT_FALSE(Existe(id)) << id;
    EXPECT_TRUE(Existe(A));
    EXPECT_FALSE(No(B));
    EXPECT_TRUE(j->Alterado());
    db::Dataset q(QStringLiteral("q"));
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select id from ExclusoesMenuAgr order by Ordem"));
    q.open();
    QList<int> ordem;
    for (q.first(); !q.eof(); q.next())
        ordem << q.field(0).asInteger();
    // The children of a row go before the row itself: B11 before B1, then Outro, then B. At no
    // point does a remaining row point to a deleted one.
    EXPECT_EQ(ordem, (QList<int>{B11, B1, Outro, B})) << "deepest first, the item itself last";

    // A leaf goes without a question.
    presenter.shown.clear();
    Selecionar(No(A));
    j->ipmExcluirClick();
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_FALSE(Existe(A));
    EXPECT_FALSE(No(A));
}

// Each case makes the database refuse one row of a change and then compares table and tree with
// what they were. The refused row is mostly one that follows other writes, so stopping at the
// error is not enough: what was already written has to be undone.
TEST_F(EditorDoMenuAgr, UmaAlteracaoQueFalhaDeixaTabelaEArvoreComoEstavam)
{
    struct Caso {
        const char *nome;
        std::function<QString()> gatilho; // native DDL that makes the change fail
        std::function<void(TMenuAgr &)> acao;
    };
    // The failing trigger in each engine's own language: on PostgreSQL a function and a row trigger.
    auto falha = [](const char *evento, const QString &condicao) {
        if (NoPostgres())
            return QStringLiteral("CREATE OR REPLACE FUNCTION falha_menuagr() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                  "BEGIN RAISE EXCEPTION 'falha injetada'; END $$; "
                                  "CREATE TRIGGER \"FalhaMenuAgr\" BEFORE %1 ON \"MenuAgr\" FOR EACH ROW %2"
                                  "EXECUTE FUNCTION falha_menuagr()")
                .arg(QLatin1String(evento),
                     condicao.isEmpty() ? QString() : QStringLiteral("WHEN (%1) ").arg(QString(condicao).replace(
                                                          QStringLiteral("idMenuAgr"), QStringLiteral("\"idMenuAgr\""))));
        return QStringLiteral("CREATE TRIGGER FalhaMenuAgr BEFORE %1 ON MenuAgr %2BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
            .arg(QLatin1String(evento), condicao.isEmpty() ? QString() : QStringLiteral("WHEN %1 ").arg(condicao));
    };
    auto falhaAoAlterar = [falha](int id) { return falha("UPDATE", QStringLiteral("NEW.idMenuAgr = %1").arg(id)); };
    // Each refused row is one the action must write. In the renumbering case A goes after C, the
    // order becomes B, C, A, and C changes from 30 to 20. In the deletion case B comes last, when
    // B11, B1 and Outro are already deleted and have to come back.
    const Caso casos[] = {
        {"generic flag, failing in the subtree", [&] { return falhaAoAlterar(B11); },
         [this](TMenuAgr &j) {
             Selecionar(No(B));
             j.cbxAparecerSempre->click();
         }},
        {"drop into another group, failing in the subtree", [&] { return falhaAoAlterar(B11); },
         [this](TMenuAgr &j) { j.Soltar(No(B), No(R), {}); }},
        {"drop, failing in the renumbering", [&] { return falhaAoAlterar(C); },
         [this](TMenuAgr &j) { j.Soltar(No(A), No(C), Qt::ControlModifier); }},
        {"delete, failing on the item after its sub-items",
         [this, falha] { return falha("DELETE", QStringLiteral("OLD.idMenuAgr = %1").arg(B)); },
         [this](TMenuAgr &j) {
             presenter.answers = {ui::ModalResult::Yes};
             Selecionar(No(B));
             j.ipmExcluirClick();
         }},
        {"add",
         [falha] { return falha("INSERT", QString()); },
         [this](TMenuAgr &j) {
             Selecionar(No(B));
             j.ipmSubitemClick();
         }},
        {"caption", [&] { return falhaAoAlterar(A); },
         [this](TMenuAgr &j) { j.tvwMenuEdited(No(A), QStringLiteral("Novo")); }},
        {"description", [&] { return falhaAoAlterar(A); },
         [this](TMenuAgr &j) {
             Selecionar(No(A));
             // Entering the field, changing the text and leaving it are three steps; the row is
             // written on leaving.
             j.edtEnter();
             j.edtHint->setPlainText(QStringLiteral("Nova descrição"));
             j.edtExit();
         }},
    };
    TMenuAgr *j = Abrir();
    // Every case fails, so each one starts from the same table and tree.
    for (const Caso &c : casos) {
        Criar(c.gatilho());
        // The snapshots are taken with the trigger already in place and right before the action,
        // so a difference can come from the action alone.
        const QStringList tabela = Tabela();
        const QStringList arvore = Arvore();
        presenter.shown.clear();
        // Runs the action as an event handler would run: the error ends up as a message in the
        // presenter, and the loop can go on to its checks.
        ExecutarProtegido(j, QStringLiteral("Teste"), [&] { c.acao(*j); });
        EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("falha injetada"))) << c.nome;
        EXPECT_EQ(Tabela(), tabela) << c.nome;
        EXPECT_EQ(Arvore(), arvore) << c.nome;
        // A change that failed does not count, so closing the window would not rebuild the menu
        // for it.
        EXPECT_FALSE(j->Alterado()) << c.nome;
        // A transaction left open would carry over into the next case and into whatever else uses
        // this connection.
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction()) << c.nome;
        // The name is the same in each case, so the next trigger could not be created while this
        // one exists.
        Criar(NoPostgres() ? QStringLiteral("DROP TRIGGER \"FalhaMenuAgr\" ON \"MenuAgr\"") : QStringLiteral("DROP TRIGGER FalhaMenuAgr"));
    }
}

TEST_F(EditorDoMenuAgr, ADescricaoVaiParaOItemQueTinhaASelecao)
{
    TMenuAgr *j = Abrir();
    Selecionar(No(A));
    // Entering the field fixes the item the text belongs to. The selection then moves to C before
    // the field is left, and the text must still go to A.
    j->edtEnter();
    j->edtHint->setPlainText(QStringLiteral("Abre a tabela A"));
    Selecionar(No(C));
    j->edtExit();
    EXPECT_EQ(Valor(A, "Hint").toString(), QStringLiteral("Abre a tabela A"));
    EXPECT_TRUE(Valor(C, "Hint").isNull());
    EXPECT_TRUE(j->Alterado());
    Selecionar(No(A));
    EXPECT_EQ(j->edtHint->toPlainText(), QStringLiteral("Abre a tabela A"));
}

TEST_F(EditorDoMenuAgr, ONomeDoSolicitanteTemSoLetrasDigitosESublinhados)
{
    ModuloDados->Empresa.execute(QStringLiteral("UPDATE MenuAgr SET Nome = 'Antigo' WHERE idMenuAgr = %1").arg(C));
    TMenuAgr *j = Abrir();
    Selecionar(No(C));

    struct Caso {
        const char *texto;
        bool aceito;
    };
    // Letters, digits and underscores, with at least one character. An underscore alone will do; a
    // space or a hyphen anywhere will not.
    const Caso casos[] = {{"", false}, {"   ", false}, {"-", false}, {"Nome-2", false}, {"Nome 2", false},
                          {"Vendas_2", true}, {"_", true}};
    for (const Caso &c : casos)
        EXPECT_EQ(NomeDoSolicitanteValido(QString::fromUtf8(c.texto)), c.aceito) << c.texto;

    // In the dialog: blank and "-" leave OK off; Enter confirms without breaking the line.
    QString mostrado;
    {
        // Plays the operator while the dialog is open; what the function returns is the result of
        // the dialog. It is in force just within this block, so the next one can install another.
        ui::ScopedModalRunner operador([&](QWidget *w) {
            auto *d = qobject_cast<TMemoEdit *>(w);
            if (!d)
                return int(ui::ModalResult::Cancel);
            // Read before the field is cleared, to show that the dialog opens with the name
            // already stored.
            mostrado = d->edt->toPlainText();
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Nome do solicitante"));
            d->edt->clear();
            EXPECT_FALSE(d->btnOk->isEnabled()) << "blank";
            QTest::keyClicks(d->edt, QStringLiteral("-"));
            EXPECT_FALSE(d->btnOk->isEnabled()) << "-";
            QTest::keyClick(d->edt, Qt::Key_Return);
            // Result 0 means the dialog is still undecided: Enter goes through the same condition
            // as the OK button.
            EXPECT_EQ(d->result(), 0) << "Enter does not confirm a refused name";
            d->edt->clear();
            QTest::keyClicks(d->edt, QStringLiteral("Gerente_1"));
            EXPECT_TRUE(d->btnOk->isEnabled());
            QTest::keyClick(d->edt, Qt::Key_Return);
            EXPECT_EQ(d->edt->toPlainText(), QStringLiteral("Gerente_1"));
            // Returns what Enter decided rather than a fixed Ok, so the name is stored only if the
            // key really confirmed the dialog.
            return d->result();
        });
        j->ipmDefinirNomeClick();
    }
    EXPECT_EQ(mostrado, QStringLiteral("Antigo"));
    EXPECT_EQ(Valor(C, "Nome").toString(), QStringLiteral("Gerente_1")) << "one line, no line break";
    EXPECT_TRUE(j->Alterado());

    // A name that gets past the dialog is still refused.
    {
        ui::ScopedModalRunner operador([&](QWidget *w) {
            auto *d = qobject_cast<TMemoEdit *>(w);
            if (d)
                d->edt->setPlainText(QStringLiteral("a-b"));
            // Answers Ok whatever the dialog thinks of the text. The check made after it closes
            // must then refuse "a-b", show one message and leave the row alone.
            return int(ui::ModalResult::Ok);
        });
        presenter.shown.clear();
        j->ipmDefinirNomeClick();
    }
    EXPECT_EQ(Valor(C, "Nome").toString(), QStringLiteral("Gerente_1"));
    EXPECT_EQ(presenter.shown.size(), 1u);

    // The row gone behind the window's back.
    ModuloDados->Empresa.execute(QStringLiteral("DELETE FROM MenuAgr WHERE idMenuAgr = %1").arg(C));
    // Called directly and not through ExecutarProtegido, so the error reaches the test, and its
    // text can be checked for the item number and the method that raised it.
    try {
        j->ipmDefinirNomeClick();
        ADD_FAILURE() << "no error";
    } catch (const EErro &e) {
        const QString texto = QString::fromUtf8(e.what());
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Item de menu com o número %1 não foi encontrado").arg(C))) << e.what();
        EXPECT_TRUE(texto.contains(QStringLiteral("TMenuAgr::ipmDefinirNomeClick"))) << e.what();
    }
}

TEST_F(EditorDoMenuAgr, OMenuEReconstruidoAoFecharSoQuandoAlgoMudou)
{
    TMenuAgr *j = Abrir();
    ASSERT_EQ(reconstrucoes, 1);
    j->close();
    // Closing only schedules the deletion of the window. Sending the deferred deletions here
    // carries it out, so the pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(reconstrucoes, 1) << "nothing changed";
    EXPECT_EQ(JanelaMenuAgr(), nullptr) << "closing frees the window";

    j = Abrir();
    ASSERT_EQ(reconstrucoes, 2);
    j->tvwMenuEdited(No(A), QStringLiteral("A2"));
    // A hidden window is not destroyed. The Abrir below finds it again, which is why the count
    // stays at 3 until it is closed.
    j->hide();
    EXPECT_EQ(reconstrucoes, 3) << "hiding applies the change";
    j = Abrir();
    j->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(reconstrucoes, 3) << "and the flag was cleared";

    j = Abrir();
    j->tvwMenuEdited(No(A), QStringLiteral("A3"));
    j->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One rebuild for opening a new window, the fourth, and one for closing it with a change.
    EXPECT_EQ(reconstrucoes, 5);
    EXPECT_EQ(JanelaMenuAgr(), nullptr);

    // Freed at disconnection.
    Abrir();
    FecharMenuAgr();
    // Null at once: unlike close, FecharMenuAgr needs no pending events to be processed.
    EXPECT_EQ(JanelaMenuAgr(), nullptr);
}

// A node dragged in from the customisation repository: only a screen, onto a node that runs no
// routine, from the repository's own tree; the item made runs the screen under its title (or
// "<Título indefinido>") and opens its caption.
TEST_F(EditorDoMenuAgr, UmaTelaArrastadaDoRepositorioViraUmItem)
{
    auto rotina = [](const QString &nome, const QString &linguagem, const QString &tipo, const QVariant &titulo) {
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select * from PrgAgr where idPrgAgr=:id"));
        // No row has id 0, so the dataset opens empty and the lines below append to it.
        q.paramByName(QStringLiteral("id")).setValue(0);
        q.open();
        q.append();
        q.fieldByName(QStringLiteral("Nome")).setValue(nome);
        q.fieldByName(QStringLiteral("Linguagem")).setValue(linguagem);
        q.fieldByName(QStringLiteral("Tipo")).setValue(tipo);
        q.fieldByName(QStringLiteral("Titulo")).setValue(titulo);
        q.post();
        return q.fieldByName(QStringLiteral("idPrgAgr")).asInteger();
    };
    // The language marks a screen: the two "VCL" routines can be dropped, whatever their Tipo, and
    // the Pascal one cannot.
    const int tela = rotina(QStringLiteral("Pedido"), QStringLiteral("VCL"), QStringLiteral("Edição"), QStringLiteral("Pedidos de venda"));
    const int semTitulo = rotina(QStringLiteral("Avulsa"), QStringLiteral("VCL"), QStringLiteral("Consulta"), QVariant());
    const int pascal = rotina(QStringLiteral("Calc"), QStringLiteral("Pascal"), QStringLiteral("Pascal"), QStringLiteral("Cálculo"));
    TMenuAgr *j = Abrir();
    TLibAgr repositorio(nullptr);
    repositorio.Iniciar(0);
    QTreeWidget *arvore = repositorio.tvLibAgr;
    QTreeWidgetItem *pasta = nullptr;
    // Takes the first child of the root with an empty type, which is a folder. The type "LibAgr"
    // given by ObterId below confirms that it is no routine.
    for (int i = 0; i < repositorio.Raiz()->childCount() && !pasta; ++i)
        if (repositorio.ObterTipoDoNo(repositorio.Raiz()->child(i)).isEmpty())
            pasta = repositorio.Raiz()->child(i);
    ASSERT_NE(pasta, nullptr);
    QString tipo;
    repositorio.ObterId(pasta, tipo);
    ASSERT_EQ(tipo, QStringLiteral("LibAgr"));
    // A foreign tree, for the case where just the source of the drag is wrong while the
    // repository's current node is a valid screen.
    QTreeWidget outra;

    const struct {
        const char *caso;
        QObject *fonte;
        QTreeWidgetItem *arrastado, *alvo;
        bool aceito;
    } casos[] = {
        {"a screen on a root", arvore, repositorio.NoDaRotina(tela), Raiz(QStringLiteral("Tabela")), true},
        {"a screen on an item", arvore, repositorio.NoDaRotina(tela), No(A), true},
        {"a screen on an item running a routine", arvore, repositorio.NoDaRotina(tela), No(C), false},
        {"a screen on nothing", arvore, repositorio.NoDaRotina(tela), nullptr, false},
        {"a Pascal routine", arvore, repositorio.NoDaRotina(pascal), Raiz(QStringLiteral("Tabela")), false},
        {"a folder", arvore, pasta, Raiz(QStringLiteral("Tabela")), false},
        {"another tree", &outra, repositorio.NoDaRotina(tela), Raiz(QStringLiteral("Tabela")), false},
    };
    for (const auto &c : casos) {
        ASSERT_NE(c.arrastado, nullptr) << c.caso;
        // The editor gets the source and the target but not the node dragged, which it takes from
        // the repository's current item. That has to be set before each question and each drop.
        arvore->setCurrentItem(c.arrastado);
        EXPECT_EQ(j->AceitarDoRepositorio(c.fonte, c.alvo), c.aceito) << c.caso;
    }
    const QStringList antes = Tabela();
    arvore->setCurrentItem(repositorio.NoDaRotina(pascal));
    j->SoltarDoRepositorio(arvore, Raiz(QStringLiteral("Tabela")));
    EXPECT_EQ(Tabela(), antes) << "a refused drop writes nothing";

    arvore->setCurrentItem(repositorio.NoDaRotina(tela));
    j->SoltarDoRepositorio(arvore, Raiz(QStringLiteral("Relatório")));
    QTreeWidgetItem *novo = j->tvwMenu->currentItem();
    ASSERT_NE(novo, nullptr);
    // The caption is the title of the routine followed by "...".
    EXPECT_EQ(novo->text(0), QStringLiteral("Pedidos de venda..."));
    const int id = TMenuAgr::ObterChaveDoNo(novo);
    EXPECT_EQ(Valor(id, "Legenda").toString(), QStringLiteral("Pedidos de venda..."));
    EXPECT_EQ(Valor(id, "fkPrgAgr").toInt(), tela);
    EXPECT_EQ(Valor(id, "Grupo").toString(), QStringLiteral("Relatório"));
    EXPECT_TRUE(Valor(id, "MenuDe").isNull());
    EXPECT_NE(j->tvwMenu->viewport()->findChild<QLineEdit *>(), nullptr) << "its caption opens";
    // The drag copies: the repository's tree is not changed by the drop.
    EXPECT_TRUE(repositorio.NoDaRotina(tela)) << "the repository keeps its node";

    arvore->setCurrentItem(repositorio.NoDaRotina(semTitulo));
    j->SoltarDoRepositorio(arvore, No(A));
    const int outro = TMenuAgr::ObterChaveDoNo(j->tvwMenu->currentItem());
    // This screen has no title, so the fixed text takes its place and still gets the "...".
    EXPECT_EQ(Valor(outro, "Legenda").toString(), QStringLiteral("<Título indefinido>..."));
    // Dropped on an item and not on a root, so the new row has A as its parent.
    EXPECT_EQ(Valor(outro, "MenuDe").toInt(), A);
    EXPECT_EQ(Valor(outro, "fkPrgAgr").toInt(), semTitulo);
}

TEST_F(EditorDoMenuAgr, SemJanelaPrincipalOEditorNaoAbre)
{
    // Removes what SetUp registered; TearDown sets it to null again, which does no harm. The error
    // must come before a window is made, so none may be left behind.
    DefinirJanelaPrincipal(nullptr);
    EXPECT_THROW(ExecutarMenuAgr(0), EErro);
    EXPECT_EQ(JanelaMenuAgr(), nullptr);
}

} // namespace
