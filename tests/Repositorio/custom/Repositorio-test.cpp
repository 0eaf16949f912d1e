// The customisation repository: its folders seeded once, the tree of folders and routines,
// ordering by drag and drop, renaming with unique names, the popup's entries, new, active,
// scheduled, duplicated and deleted routines with their database objects, and the
// administrator's right at every step.
#include "Repositorio/custom/LibAgr.h"
#include "Repositorio/custom/PastasDoRepositorio.h"
#include "Repositorio/custom/EdicaoListaValores.h"
#include "Repositorio/reports/EdicaoRelger.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Texto.h"
#include "platform/db/Error.h"
#include "platform/ui/InspectorGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QAction>
#include <QMenu>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

using testes_custom::Comando;
using testes_custom::Executar;
using testes_custom::MensagemDe;
using testes_custom::Numero;

// ---------------------------------------------------------------------------------------------
// Keys, icons, descriptions and hints of the nodes

TEST(NosDoRepositorio, ChavesIconesDescricoesEDicas)
{
    // IdDaChave has two results: the number after "=" is returned and the part before it is
    // written to tipo. A number it can't read gives -1 but still fills tipo, so "PrgAgr=x" is
    // recognised as a routine's key without an id. A key with no "=" at all is an error and
    // throws.
    QString tipo;
    EXPECT_EQ(IdDaChave(ChaveDePasta(12), tipo), 12);
    EXPECT_EQ(tipo, QStringLiteral("LibAgr"));
    EXPECT_EQ(IdDaChave(QStringLiteral("PrgAgr=x"), tipo), -1);
    EXPECT_EQ(tipo, QStringLiteral("PrgAgr"));
    EXPECT_FALSE(MensagemDe([&] { IdDaChave(QStringLiteral("PrgAgr"), tipo); }).isEmpty());

    // Type and status together choose the icon. An inactive Vista gives 39 and an active one 50,
    // while Cálculo has no icon (-1) even when active. The strings hold accents, so they are read
    // as UTF-8; read as Latin-1 they would match no type.
    const struct {
        const char *tipo, *status;
        int icone;
    } icones[] = {{"Vista", "Inativo", 39}, {"Pascal", "", 14},       {"Pré-analisar", "Ativo", 55}, {"Pós-analisar", "", 54},
                  {"Procedimento", "", 41}, {"Função", "", 52},       {"Vista", "Ativo", 50},        {"Apoio", "", 56},
                  {"Edição", "", 2},        {"Consulta", "", 51},     {"Listagem", "", 33},          {"Relatório", "", 0},
                  {"Tela", "", 3},          {"Cálculo", "Ativo", -1}};
    for (const auto &c : icones)
        EXPECT_EQ(IconeDaRotina(QString::fromUtf8(c.tipo), QString::fromUtf8(c.status)), c.icone) << c.tipo;

    // The description is built as "type: language", then the parameters on a second line after CR
    // LF. The parameters are trimmed and lose the quotes that protect names with spaces, so this
    // text is for display and can't be parsed back into the stored list.
    const QString descricao = DescricaoDaRotina(QStringLiteral("Edição"), QStringLiteral("VCL"),
                                                QStringLiteral(" Entidade=Frente,\"Modo de inicialização=Rascunho\" "));
    EXPECT_EQ(descricao, QStringLiteral("Edição: VCL\r\nEntidade=Frente,Modo de inicialização=Rascunho"));
    // Parameters made of blanks count as none: there is no CR LF and no empty second line.
    EXPECT_EQ(DescricaoDaRotina(QStringLiteral("Pascal"), QStringLiteral("Pascal"), QStringLiteral("  ")),
              QStringLiteral("Pascal: Pascal"));
    // Type and language are read back out of the first line of the description. Pascal comes back
    // as "Pas" while VCL stays whole, so the result can't be compared directly with the Linguagem
    // column. An empty description gives an empty type.
    EXPECT_EQ(TipoDaDescricao(descricao), QStringLiteral("Edição"));
    EXPECT_EQ(LinguagemDaDescricao(descricao), QStringLiteral("VCL"));
    EXPECT_EQ(LinguagemDaDescricao(QStringLiteral("Pascal: Pascal")), QStringLiteral("Pas"));
    EXPECT_EQ(TipoDaDescricao(QString()), QString());

    // A nested list is made readable in the hint: "~" becomes ":" and "|" becomes a space, so
    // "Sair~Sair já|Ok~Ok" shows as "Sair:Sair já Ok:Ok".
    const QString aninhada = QStringLiteral("Tela: VCL\r\nBotões=Sair~Sair já|Ok~Ok");
    EXPECT_EQ(DicaDoNo(aninhada, true, 0), QStringLiteral("Tela: VCL\r\nBotões=Sair:Sair já Ok:Ok"));
    // The second argument says whether the node is a routine and the third how many menu items
    // call it. The menu sentence is joined with a lone CR, not CR LF, and has its own singular
    // form for 1.
    EXPECT_EQ(DicaDoNo(QStringLiteral("Tela: VCL"), true, 1), QStringLiteral("Tela: VCL\rChamado por um item do menu agregado"));
    EXPECT_EQ(DicaDoNo(QStringLiteral("Tela: VCL"), true, 2), QStringLiteral("Tela: VCL\rChamado por 2 itens do menu agregado"));
    EXPECT_EQ(DicaDoNo(QString(), false, 3), QString()) << "a folder never mentions the menu";
}

// ---------------------------------------------------------------------------------------------
// The window over a company

class JanelaDoRepositorio : public ModuloConectado {
protected:
    // The base set-up comes first and the registration follows it, so both are done before a test
    // inserts rows or opens the window.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
    }
    // The window goes before the base tears down what the window works on. Deleting null is
    // harmless, so a test may end with no window, but one that deletes it earlier must also set
    // janela to null or it would be deleted twice here.
    void TearDown() override
    {
        delete janela;
        ModuloConectado::TearDown();
    }

    // Writes the row straight to PrgAgr, past the window and its checks. An open tree doesn't show
    // the routine until Recarregar, so tests either insert before Abrir or reload afterwards.
    // Without pasta the routine hangs from the root. An empty status or fonte is stored as null,
    // not as an empty string.
    static int Rotina(const QString &nome, const QString &linguagem, const QString &tipo, const QVariant &pasta = {},
                      int ordem = 0, const QString &status = {}, const QString &fonte = {})
    {
        Executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, fkLibAgr, Ordem, Status, Fonte) "
                                "values (:Nome, :Linguagem, :Tipo, :Pasta, :Ordem, :Status, :Fonte)"),
                 {{QStringLiteral("Nome"), nome},
                  {QStringLiteral("Linguagem"), linguagem},
                  {QStringLiteral("Tipo"), tipo},
                  {QStringLiteral("Pasta"), pasta},
                  {QStringLiteral("Ordem"), ordem},
                  {QStringLiteral("Status"), status.isEmpty() ? QVariant() : QVariant(status)},
                  {QStringLiteral("Fonte"), fonte.isEmpty() ? QVariant() : QVariant(fonte)}});
        // The highest id is the row just inserted, because the key grows and the test is the only
        // writer.
        return Numero(QStringLiteral("select max(idPrgAgr) from PrgAgr"));
    }
    // Finds a folder's id by its caption. The seeded folders exist only once the window has been
    // opened on the empty table, so call this after Abrir. The caption is pasted into the SQL and
    // must not hold a quote.
    static int Pasta(const QString &legenda) { return Numero(QStringLiteral("select idLibAgr from LibAgr where Legenda='%1'").arg(legenda)); }
    // Returns "<null>" both when there is no row and when the first field is null. That lets one
    // comparison cover an empty column and object_id of a missing object, but a test that must
    // tell the two apart needs a count as well.
    static QString Texto(const QString &sql)
    {
        auto q = Comando(sql);
        q->open();
        return q->isEmpty() || q->field(0).isNull() ? QStringLiteral("<null>") : q->field(0).asString();
    }

    // Creates the window and starts it, which seeds the folders if needed and loads the tree. The
    // pointer is simply overwritten, so a test that opens twice deletes the first window itself.
    TLibAgr &Abrir(int id = 0)
    {
        janela = new TLibAgr(nullptr);
        janela->Iniciar(id);
        return *janela;
    }
    // Walks down from the root by caption, one level for each part: "temp/B" is child B of child
    // temp. A missing part gives null, an empty path gives the root, and among siblings with the
    // same caption the first wins. Tests look nodes up again after a change instead of keeping
    // pointers.
    QTreeWidgetItem *No(const QString &caminho) const
    {
        QTreeWidgetItem *no = janela->Raiz();
        for (const QString &parte : caminho.split(u'/', Qt::SkipEmptyParts)) {
            QTreeWidgetItem *achado = nullptr;
            for (int i = 0; i < no->childCount() && !achado; ++i)
                if (no->child(i)->text(0) == parte)
                    achado = no->child(i);
            if (!achado)
                return nullptr;
            no = achado;
        }
        return no;
    }
    // A null node gives an empty list, so a missing folder looks the same as an empty one. Check
    // the node itself where that difference matters.
    static QStringList Filhos(QTreeWidgetItem *no)
    {
        QStringList nomes;
        for (int i = 0; no && i < no->childCount(); ++i)
            nomes << no->child(i)->text(0);
        return nomes;
    }
    // The entries the popup shows, by caption.
    QStringList Menu(QTreeWidgetItem *no) const
    {
        // The popup handler decides by the current item, so the node is selected before it runs.
        // Disabled entries are listed too, since visibility alone is tested. The selection stays
        // afterwards, which lets a test call Menu and then trigger an entry on the same node.
        janela->tvLibAgr->setCurrentItem(no);
        janela->ppmMenuPopup();
        QStringList entradas;
        for (QAction *a : janela->ppmMenu->actions())
            if (a->isVisible())
                entradas << a->text();
        return entradas;
    }
    // Sets the two flags that stand for the keys held during a drag, then asks before dropping, as
    // a real drag would. Ctrl places the node after the target, Shift before it, and neither puts
    // it inside. The assertion leaves just this helper, so a refused drop fails the test but its
    // later lines still run.
    void Soltar(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo, bool ctrl, bool shift)
    {
        janela->InserirDepois = ctrl;
        janela->InserirAntes = shift;
        ASSERT_TRUE(janela->PodeSoltar(arrastado, alvo));
        janela->Soltar(arrastado, alvo);
    }

    TLibAgr *janela = nullptr;
};

// The 14 folders are 4 at the root plus 5 under Telas and 5 under SQL. Numbering goes in steps of
// 10 within a parent, so Pós análise, fifth under SQL, has Ordem 50.
TEST_F(JanelaDoRepositorio, AsPastasIniciaisVemUmaVez)
{
    ASSERT_EQ(Numero(QStringLiteral("select count(*) from LibAgr")), 0);
    Abrir();
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from LibAgr")), 14);
    EXPECT_EQ(Filhos(janela->Raiz()), (QStringList{"Telas", "SQL", "Pascal", "temp"}));
    EXPECT_EQ(Filhos(No("Telas")), (QStringList{"Edição", "Consulta", "Listagem", "Relatórios", "Outras"}));
    EXPECT_EQ(Filhos(No("SQL")), (QStringList{"Pré análise", "Funções", "Procedimentos", "Vistas", "Pós análise"}));
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from LibAgr where itemDe is null")), QStringLiteral("4"));
    EXPECT_EQ(Texto(QStringLiteral("select Ordem from LibAgr where Legenda='Pós análise'")), QStringLiteral("50"));
    // The first window is closed by hand and the pointer cleared, so a second start on a table
    // already filled can be tested without a double delete in TearDown.
    delete janela;
    janela = nullptr;
    Abrir();
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from LibAgr")), 14) << "seeded only on an empty LibAgr";
}

TEST_F(JanelaDoRepositorio, AArvoreMostraAsRotinasDasPastasEmOrdem)
{
    Abrir();
    const int pascal = Pasta(QStringLiteral("Pascal"));
    // B is inserted first but with the higher Ordem, so the expected A, B can come only from
    // sorting by Ordem, not from insertion order. Its Inativo status also yields icon 39 below,
    // where A shows the plain Pascal icon 14.
    Rotina(QStringLiteral("B"), QStringLiteral("Pascal"), QStringLiteral("Pascal"), pascal, 20, QStringLiteral("Inativo"));
    Rotina(QStringLiteral("A"), QStringLiteral("Pascal"), QStringLiteral("Pascal"), pascal, 10);
    // An entity's procedure filed in a folder never shows in it.
    Rotina(QStringLiteral("CalculoEmFrente"), QStringLiteral("SQL"), QStringLiteral("Cálculo"), pascal, 5);
    // With no folder, Solta becomes a child of the root and is listed after the folders there.
    const int solta = Rotina(QStringLiteral("Solta"), QStringLiteral("SQL"), QStringLiteral("Vista"), {}, 50);
    janela->Recarregar();
    EXPECT_EQ(Filhos(No("Pascal")), (QStringList{"A", "B"}));
    EXPECT_EQ(Filhos(janela->Raiz()), (QStringList{"Telas", "SQL", "Pascal", "temp", "Solta"}));
    EXPECT_EQ(janela->ObterIconeDoNo(No("Pascal/B")), 39);
    EXPECT_EQ(janela->ObterIconeDoNo(No("Pascal/A")), 14);
    EXPECT_EQ(janela->ObterDescricaoDoNo(No("Solta")), QStringLiteral("Vista: SQL"));

    // Opening on a routine made after the tree was loaded reloads it.
    const int nova = Rotina(QStringLiteral("Nova"), QStringLiteral("Pascal"), QStringLiteral("Pascal"), pascal, 30);
    // SelecionarPrgAgr looks only in the tree already loaded: a row added since gives false until
    // Recarregar has run. Id 0 stands for no routine and gives false as well.
    EXPECT_FALSE(janela->SelecionarPrgAgr(nova));
    janela->Recarregar();
    EXPECT_TRUE(janela->SelecionarPrgAgr(nova));
    EXPECT_EQ(janela->tvLibAgr->currentItem()->text(0), QStringLiteral("Nova"));
    EXPECT_TRUE(janela->SelecionarPrgAgr(solta));
    EXPECT_FALSE(janela->SelecionarPrgAgr(0));
}

TEST_F(JanelaDoRepositorio, ArrastarOrdenaEMuda)
{
    Abrir();
    const int temp = Pasta(QStringLiteral("temp"));
    const int a = Rotina(QStringLiteral("A"), QStringLiteral("Pascal"), QStringLiteral("Pascal"), temp, 10);
    Rotina(QStringLiteral("B"), QStringLiteral("Pascal"), QStringLiteral("Pascal"), temp, 20);
    const int c = Rotina(QStringLiteral("C"), QStringLiteral("Pascal"), QStringLiteral("Pascal"), temp, 30);
    janela->Recarregar();
    auto ordem = [](int id) { return Numero(QStringLiteral("select Ordem from PrgAgr where idPrgAgr=%1").arg(id)); };

    // Refused: onto its own previous sibling with Ctrl, its next with Shift, "/" with either,
    // a routine as target of a drop into, a folder into its own subfolder, the root itself.
    auto recusa = [&](QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo, bool ctrl, bool shift) {
        // Asks only whether the drop is allowed and moves nothing, so the cases below share one
        // unchanged tree. Both flags are set on each call, so a key from the previous case can't
        // leak into the next.
        janela->InserirDepois = ctrl;
        janela->InserirAntes = shift;
        return !janela->PodeSoltar(arrastado, alvo);
    };
    // B already stands right after A and right before C, so these two drops would change nothing.
    EXPECT_TRUE(recusa(No("temp/B"), No("temp/A"), true, false));
    EXPECT_TRUE(recusa(No("temp/B"), No("temp/C"), false, true));
    // The root has no siblings, so nothing can go before or after it. A drop into it without keys
    // is allowed and is used at the end of this test.
    EXPECT_TRUE(recusa(No("temp/B"), janela->Raiz(), true, false));
    EXPECT_TRUE(recusa(No("temp/B"), janela->Raiz(), false, true));
    EXPECT_TRUE(recusa(No("temp/B"), No("temp/A"), false, false));
    EXPECT_TRUE(recusa(No("temp/B"), No("temp"), false, false)) << "its own folder";
    // Dropping SQL into its own subfolder would make a loop of parents and cut the branch off from
    // the root.
    EXPECT_TRUE(recusa(No("SQL"), No("SQL/Vistas"), false, false));
    EXPECT_TRUE(recusa(janela->Raiz(), No("temp"), false, false));
    EXPECT_TRUE(recusa(No("temp/B"), nullptr, false, false));

    // Ctrl-drop of C on A: A, C, B numbered 10, 20, 30.
    Soltar(No("temp/C"), No("temp/A"), true, false);
    EXPECT_EQ(Filhos(No("temp")), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(ordem(a), 10);
    EXPECT_EQ(ordem(c), 20);
    // The first check sees the nodes as moved on screen; after the reload the order comes from the
    // database. Both must agree, or the tree would jump the next time it is loaded.
    janela->Recarregar();
    EXPECT_EQ(Filhos(No("temp")), (QStringList{"A", "C", "B"})) << "as stored";

    // Into an empty folder: 10; into one whose last item has 30: 40, and it shows last.
    Soltar(No("temp/A"), No("Pascal"), false, false);
    // Pascal was empty, so numbering starts again at 10. On the way back, temp holds C and B with
    // 20 and 30, and A gets 30 + 10 = 40.
    EXPECT_EQ(ordem(a), 10);
    EXPECT_EQ(Numero(QStringLiteral("select fkLibAgr from PrgAgr where idPrgAgr=%1").arg(a)), Pasta(QStringLiteral("Pascal")));
    Soltar(No("Pascal/A"), No("temp"), false, false);
    EXPECT_EQ(ordem(a), 40);
    EXPECT_EQ(Filhos(No("temp")), (QStringList{"C", "B", "A"}));

    // A folder dropped into another goes with its routines; back to "/" it has no parent.
    Soltar(No("temp"), No("Telas/Outras"), false, false);
    // A folder's place is its itemDe. The routines inside point at the folder, not at its parent,
    // so moving temp leaves their order C, B, A as it was.
    EXPECT_EQ(Numero(QStringLiteral("select itemDe from LibAgr where idLibAgr=%1").arg(temp)), Pasta(QStringLiteral("Outras")));
    EXPECT_EQ(Filhos(No("Telas/Outras/temp")), (QStringList{"C", "B", "A"}));
    Soltar(No("Telas/Outras/temp"), janela->Raiz(), false, false);
    // At the root itemDe is null rather than 0. The seeding test counts root folders by the same
    // condition.
    EXPECT_EQ(Texto(QStringLiteral("select itemDe from LibAgr where idLibAgr=%1").arg(temp)), QStringLiteral("<null>"));
    EXPECT_EQ(Filhos(janela->Raiz()), (QStringList{"Telas", "SQL", "Pascal", "temp"}));
}

TEST_F(JanelaDoRepositorio, RenomearExigeNomeLivreELevaOQueEhDaRotina)
{
    // These rows are inserted before the window opens, so the tree already has them when the
    // renaming starts.
    const int tela = Rotina(QStringLiteral("Pedido"), QStringLiteral("VCL"), QStringLiteral("Edição"));
    Rotina(QStringLiteral("Outra"), QStringLiteral("VCL"), QStringLiteral("Tela"));
    Rotina(QStringLiteral("Soma"), QStringLiteral("SQL"), QStringLiteral("Vista"));
    const int vista = Rotina(QStringLiteral("VFrentes"), QStringLiteral("SQL"), QStringLiteral("Vista"), {}, 0,
                             QStringLiteral("Inativo"));
    // Pedido gets two FormAgr rows: in one Painel is the form itself, in the other it is a
    // different panel. A rename must change Form in both but Painel only in the first, which is
    // why the counts below are 2 and 1.
    Executar(QStringLiteral("insert into FormAgr (fkPrgAgr, Form, Painel, Nome) values (:id, 'Pedido', 'Pedido', 'Acrescentar painel')"),
             {{QStringLiteral("id"), tela}});
    Executar(QStringLiteral("insert into FormAgr (fkPrgAgr, Form, Painel, Nome) values (:id, 'Pedido', 'pnlTopo', 'Acrescentar painel')"),
             {{QStringLiteral("id"), tela}});
    // The row of another routine must stay untouched. Its id is tela + 1 because Outra was
    // inserted directly after Pedido.
    Executar(QStringLiteral("insert into FormAgr (fkPrgAgr, Form, Painel, Nome) values (:id, 'Outra', 'Outra', 'Acrescentar painel')"),
             {{QStringLiteral("id"), tela + 1}});
    // The option is tied to the routine by the name at the start of Identificador, not by a key,
    // so a rename has to rewrite that prefix too.
    Executar(QStringLiteral("insert into [Opções] (Identificador, [Opções]) values ('PedidoLibCamposAgregados', 'x=1')"));
    Abrir();

    // Changing the item's text has the same effect as typing a new caption: the window reacts to
    // the change and stores it. The space is dropped because the name must serve as an identifier
    // in the source.
    No("Pedido")->setText(0, QStringLiteral("Pedido Novo"));
    EXPECT_EQ(No("PedidoNovo") != nullptr, true) << "the identifier form is stored and shown";
    EXPECT_EQ(Texto(QStringLiteral("select Nome from PrgAgr where idPrgAgr=%1").arg(tela)), QStringLiteral("PedidoNovo"));
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from FormAgr where Form='PedidoNovo'")), 2);
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from FormAgr where Painel='PedidoNovo'")), 1);
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from FormAgr where Form='Outra' and Painel='Outra'")), 1);
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from [Opções] where Identificador='PedidoNovoLibCamposAgregados'")), 1);
    // The routine had no source before, yet after the rename it has one whose unit line carries
    // the new name.
    EXPECT_TRUE(Texto(QStringLiteral("select Fonte from PrgAgr where idPrgAgr=%1").arg(tela)).startsWith(QStringLiteral("Unit PedidoNovo;")));

    // Taken names are refused and the caption comes back: a routine of the language (case
    // ignored), or a database object that is no routine's.
    Executar(QStringLiteral("create table Frente (idFrente integer identity primary key)"));
    for (const char *nome : {"soma", "Frente"}) {
        // The presenter collects messages, so it is emptied to let each name be checked on its
        // own. "soma" meets the routine Soma despite the case, and "Frente" meets a plain table
        // that has no row in PrgAgr.
        presenter.shown.clear();
        No("VFrentes")->setText(0, QString::fromLatin1(nome));
        EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Já existe objeto 'SQL' com este nome")}) << nome;
        EXPECT_NE(No("VFrentes"), nullptr) << nome;
        EXPECT_EQ(Texto(QStringLiteral("select Nome from PrgAgr where idPrgAgr=%1").arg(vista)), QStringLiteral("VFrentes"));
    }
    // The same name in another language is free.
    presenter.shown.clear();
    // VFrentes is an SQL routine and Outra a VCL one. Names need to be unique within a language,
    // so this is accepted without a message.
    No("VFrentes")->setText(0, QStringLiteral("Outra"));
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    // Renaming a folder stores its caption.
    No("temp")->setText(0, QStringLiteral("Rascunhos"));
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from LibAgr where Legenda='Rascunhos'")), 1);
}

TEST_F(JanelaDoRepositorio, UmaVistaAtivaRenomeadaOuCopiadaTemSeuObjeto)
{
    // The source names the view in its own header, so a rename or a copy must carry the new name
    // there or the wrong object would be created. The view has one row with X = 1, so reading X
    // proves that the object exists and can be queried.
    const QString fonte = QStringLiteral("CREATE VIEW dbo.[VUm]\r\nAS  /*Não alterar o código até esta linha inclusive*/\r\n"
                                         "select 1 as X\r\n/*Não incluir o comando GO*/\r\n");
    const int vista = Rotina(QStringLiteral("VUm"), QStringLiteral("SQL"), QStringLiteral("Vista"), {}, 50,
                             QStringLiteral("Inativo"), fonte);
    Abrir();
    janela->tvLibAgr->setCurrentItem(No("VUm"));
    // The filter respects case, so "Desativar" would not match "Ativar" and the check really tells
    // the two captions apart.
    EXPECT_EQ(Menu(No("VUm")).filter(QStringLiteral("Ativar")), QStringList{QStringLiteral("Ativar")});
    // One command serves both directions: an inactive routine is activated and its object created,
    // an active one is deactivated and its object dropped.
    janela->ipmInativarClick();
    EXPECT_EQ(Texto(QStringLiteral("select Status from PrgAgr where idPrgAgr=%1").arg(vista)), QStringLiteral("Ativo"));
    EXPECT_EQ(Numero(QStringLiteral("select X from VUm")), 1);
    EXPECT_EQ(janela->ObterIconeDoNo(No("VUm")), 50);

    // Renaming an active view has to create VDois and drop VUm. Otherwise the old object would
    // stay in the database with no routine owning it.
    No("VUm")->setText(0, QStringLiteral("VDois"));
    EXPECT_EQ(Numero(QStringLiteral("select X from VDois")), 1);
    EXPECT_EQ(Texto(QStringLiteral("select object_id('VUm')")), QStringLiteral("<null>")) << "the old name's object goes";

    janela->tvLibAgr->setCurrentItem(No("VDois"));
    janela->ipmDuplicarClick();
    // The first four children of the root are the seeded folders, so mid(4) leaves the routines.
    // The copy takes the first name with a number, keeps the active status and therefore needs a
    // view of its own.
    EXPECT_EQ(Filhos(janela->Raiz()).mid(4), (QStringList{"VDois", "VDois2"}));
    EXPECT_EQ(Texto(QStringLiteral("select Status from PrgAgr where Nome='VDois2'")), QStringLiteral("Ativo"));
    EXPECT_EQ(Numero(QStringLiteral("select X from VDois2")), 1);
    // The original has Ordem 50, so the copy gets 50 + 10 = 60.
    EXPECT_EQ(Numero(QStringLiteral("select Ordem from PrgAgr where Nome='VDois2'")), 60) << "numbered after the copied one";

    // Deleting the copy takes its object in the same step.
    presenter.answers << ui::ModalResult::Yes;
    // The Yes is queued before the command because the question is asked and answered while
    // ipmExcluirClick runs.
    janela->tvLibAgr->setCurrentItem(No("VDois2"));
    janela->ipmExcluirClick();
    EXPECT_EQ(No("VDois2"), nullptr);
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where Nome='VDois2'")), 0);
    EXPECT_EQ(Texto(QStringLiteral("select object_id('VDois2')")), QStringLiteral("<null>"));

    // Desativar drops it; an object the database cannot hold (SQLite: a procedure) leaves the
    // routine as it was, PostgreSQL makes it.
    janela->tvLibAgr->setCurrentItem(No("VDois"));
    janela->ppmMenuPopup();
    janela->ipmInativarClick();
    EXPECT_EQ(Texto(QStringLiteral("select object_id('VDois')")), QStringLiteral("<null>"));
    EXPECT_EQ(janela->ObterIconeDoNo(No("VDois")), 39);
    const int proc = Rotina(QStringLiteral("Fechar"), QStringLiteral("SQL"), QStringLiteral("Procedimento"), {}, 0,
                            QStringLiteral("Inativo"));
    janela->Recarregar();
    janela->tvLibAgr->setCurrentItem(No("Fechar"));
    // Both sides are booleans: with PostgreSQL no message is expected, with SQLite one must come.
    // When creating the object fails, the status must stay Inativo, or the routine would claim an
    // object that isn't there.
    EXPECT_EQ(MensagemDe([&] { janela->ipmInativarClick(); }).isEmpty(), NoPostgres());
    EXPECT_EQ(Texto(QStringLiteral("select Status from PrgAgr where idPrgAgr=%1").arg(proc)),
              NoPostgres() ? QStringLiteral("Ativo") : QStringLiteral("Inativo"));
}

TEST_F(JanelaDoRepositorio, OMenuSegueOQueEstaSelecionado)
{
    const int pascal = Rotina(QStringLiteral("Calc"), QStringLiteral("Pascal"), QStringLiteral("Pascal"));
    const int tela = Rotina(QStringLiteral("Pedido"), QStringLiteral("VCL"), QStringLiteral("Edição"), {}, 0,
                            QStringLiteral("Ativo"));
    // The link to the menu is a row in MenuAgr holding the routine's id. It gives Pedido the entry
    // "Chamado do menu agregado" and the extra sentence in its hint.
    Executar(QStringLiteral("insert into MenuAgr (Grupo, Legenda, fkPrgAgr) values ('G', 'Pedidos', :id)"), {{QStringLiteral("id"), tela}});
    Abrir();
    const QStringList novos{QStringLiteral("Nova pasta"), QStringLiteral("Nova tela"), QStringLiteral("Nova rotina")};
    // The root and SQL, which has subfolders, offer just the three creating entries. The empty
    // temp can be deleted as well.
    EXPECT_EQ(Menu(janela->Raiz()), novos);
    EXPECT_EQ(Menu(No("SQL")), novos);
    EXPECT_EQ(Menu(No("temp")), novos + QStringList{QStringLiteral("Excluir")});
    // Calc has a null status and is offered "Ativar", so null counts as inactive.
    EXPECT_EQ(Menu(No("Calc")), (QStringList{"Editar", "Editar parâmetros", "Executar automaticamente", "Duplicar", "Ativar",
                                              "Excluir"}));
    // Active and called from the menu: not started from here.
    EXPECT_EQ(Menu(No("Pedido")), (QStringList{"Editar parâmetros", "Chamado do menu agregado", "Duplicar", "Desativar",
                                                "Excluir"}));
    EXPECT_EQ(janela->ObterDica(No("Pedido")),
              QStringLiteral("Edição: VCL\rChamado por um item do menu agregado"));

    // "A cada 15 minutos" stores 15, again clears it, "Ao iniciar" 0; the scheduler takes an
    // active one.
    auto timer = [&] { return Texto(QStringLiteral("select Timer from PrgAgr where idPrgAgr=%1").arg(pascal)); };
    // The popup is prepared before each of these triggers so the check marks follow the stored
    // Timer. A click on the checked interval clears it: 15, then null.
    Menu(No("Calc"));
    janela->ipmExecutarAutomaticamente15minutos->trigger();
    EXPECT_EQ(timer(), QStringLiteral("15"));
    Menu(No("Calc"));
    EXPECT_TRUE(janela->ipmExecutarAutomaticamente15minutos->isChecked());
    janela->ipmExecutarAutomaticamente15minutos->trigger();
    EXPECT_EQ(timer(), QStringLiteral("<null>"));
    Menu(No("Calc"));
    janela->ipmExecutarAutomaticamenteIniciar->trigger();
    // Starting with the program is stored as 0, which is not the same as null, meaning no
    // automatic run. The final count depends on this: the test is "Timer is not null", so a
    // routine with 0 is included once it is active.
    EXPECT_EQ(timer(), QStringLiteral("0"));
    janela->ipmInativarClick();
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where Linguagem='Pascal' and Tipo='Pascal' and "
                                    "Status='Ativo' and Timer is not null")),
              1);
}

// A screen's entry for the aggregated menu: its items as sub-items (those of another system
// than the selected one disabled), each opening the menu on it; a screen no item calls opens
// the menu itself. The list, the window and the system come from above through the hook.
TEST_F(JanelaDoRepositorio, OMenuAgregadoDaTelaListaEAbreSeusItens)
{
    // Only Pedido is called by menu items. Avulsa is the contrast: a screen for which the hook
    // reports no items.
    const int chamada = Rotina(QStringLiteral("Pedido"), QStringLiteral("VCL"), QStringLiteral("Edição"));
    Rotina(QStringLiteral("Avulsa"), QStringLiteral("VCL"), QStringLiteral("Consulta"));
    QList<int> abertos;
    DefinirMenuAgregadoDoRepositorio({
        [chamada](int id, int &quantidade) {
            // The hook returns the list and sets the count through its second parameter. Each
            // quoted item is "id=caption", with the system as the caption's first part. Doubled
            // quotes inside an item stand for one, so the last caption reads Itens "A".
            quantidade = id == chamada ? 3 : 0;
            return id == chamada ? QStringLiteral("\"7=/Tabela/.../Pedidos\",\"8=Financeiro/Relatório/.../Vendas\","
                                                  "\"9=Estoque/Tabela/.../Itens \"\"A\"\"\"")
                                 : QString();
        },
        [&abertos](int id) { abertos << id; },
        [] { return QStringLiteral("Financeiro"); },
    });
    // The hook outlives the test but holds a reference to the local abertos. This guard removes it
    // even if an assertion leaves the test early, and being declared after abertos it runs before
    // that list is destroyed.
    struct Desfazer {
        ~Desfazer() { DefinirMenuAgregadoDoRepositorio({}); }
    } desfazer;
    Abrir();

    EXPECT_TRUE(Menu(No("Pedido")).contains(QStringLiteral("Chamado do menu agregado")));
    ASSERT_EQ(janela->ipmMenu->menu(), janela->ipmMenuItens);
    QStringList itens;
    // The selected system is Financeiro. Item 8 belongs to it, item 7 names no system and stays
    // enabled, and item 9 belongs to Estoque and is switched off.
    for (QAction *a : janela->ipmMenuItens->actions())
        itens << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (off)"));
    EXPECT_EQ(itens, (QStringList{QStringLiteral("/Tabela/.../Pedidos"), QStringLiteral("Financeiro/Relatório/.../Vendas"),
                                  QStringLiteral("Estoque/Tabela/.../Itens \"A\" (off)")}));
    // The action at index 1 is the item with id 8. Triggering the parent entry afterwards adds
    // nothing to abertos, since with a submenu it serves only to open it.
    janela->ipmMenuItens->actions().at(1)->trigger();
    janela->ipmMenu->trigger();
    EXPECT_EQ(abertos, QList<int>{8}) << "the entry with items only opens them";

    EXPECT_TRUE(Menu(No("Avulsa")).contains(QStringLiteral("Abrir menu agregado")));
    // Without items there is no submenu. The entry acts by itself and passes 0, which opens the
    // menu on no particular item.
    EXPECT_EQ(janela->ipmMenu->menu(), nullptr);
    EXPECT_TRUE(janela->ipmMenu->isEnabled());
    janela->ipmMenu->trigger();
    EXPECT_EQ(abertos, (QList<int>{8, 0}));

    // Nothing above to open it: the entry stays, disabled.
    DefinirMenuAgregadoDoRepositorio({});
    // With the hook gone even Pedido has no known items, so its caption changes from "Chamado do
    // menu agregado" to "Abrir menu agregado".
    EXPECT_TRUE(Menu(No("Pedido")).contains(QStringLiteral("Abrir menu agregado")));
    EXPECT_FALSE(janela->ipmMenu->isEnabled());
}

// Plays the user in the parameter dialog: the runner handles modal windows in place of a real
// event loop, types the next prepared answers and clicks OK. A test fills digitar first, runs the
// command, then compares titulos to see how often the dialog opened and with which title.
class RotinasNovasDoRepositorio : public JanelaDoRepositorio {
protected:
    // Each time the parameter dialog opens: the lines to type, by name, then OK.
    QList<QList<std::pair<QString, QString>>> digitar;
    QStringList titulos;
    // Declared after digitar and titulos because its function uses both: they exist before the
    // runner is installed and outlive it.
    ui::ScopedModalRunner runner{[this](QWidget *w) {
        // A different window, or no answers left, counts as Cancel. That ends a loop that keeps
        // reopening the dialog, and it is how a test cancels on purpose; a cancelled dialog leaves
        // no title.
        auto *d = qobject_cast<TEdicaoListaValores *>(w);
        if (!d || digitar.isEmpty())
            return int(ui::ModalResult::Cancel);
        titulos << d->windowTitle();
        for (const auto &[nome, valor] : digitar.takeFirst())
            d->edtDataInspector->line(d->edtDataInspector->indexOf(nome)).setText(valor);
        // The real button is clicked and the dialog's own result returned, so its handling of OK
        // is part of what is tested.
        d->btnOk->click();
        return d->result();
    }};
};

TEST_F(RotinasNovasDoRepositorio, NomesRepetidosVoltamAoEditor)
{
    Rotina(QStringLiteral("Total"), QStringLiteral("SQL"), QStringLiteral("Vista"));
    Abrir();
    janela->tvLibAgr->setCurrentItem(No("SQL/Vistas"));
    // The name of an SQL routine: refused, the dialog opens again; the next is accepted with
    // the first Tipo, which is not stored among the parameters.
    digitar = {{{QStringLiteral("Nome"), QStringLiteral("total")}}, {{QStringLiteral("Nome"), QStringLiteral("Saldo")}}};
    // The call opens the dialog twice: "total" clashes with Total despite the case and brings the
    // editor back, then "Saldo" is accepted. That makes one message and two titles.
    janela->NovoPrgAgr(QStringLiteral("SQL"));
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Já existe objeto 'SQL' com este nome")});
    EXPECT_EQ(titulos, (QStringList{"SQL: Parâmetros", "SQL: Parâmetros"}));
    // The selected folder decides where the routine is filed, not its type: Saldo lands in Vistas
    // but keeps the first type on the list. A new routine has a null status, so it starts inactive
    // and no database object is due yet.
    EXPECT_EQ(Texto(QStringLiteral("select Tipo from PrgAgr where Nome='Saldo'")), QStringLiteral("Pré-analisar"));
    EXPECT_EQ(Texto(QStringLiteral("select Parametros from PrgAgr where Nome='Saldo'")), QStringLiteral("<null>"));
    EXPECT_EQ(Texto(QStringLiteral("select Status from PrgAgr where Nome='Saldo'")), QStringLiteral("<null>"));
    EXPECT_EQ(Numero(QStringLiteral("select fkLibAgr from PrgAgr where Nome='Saldo'")), Pasta(QStringLiteral("Vistas")));
    EXPECT_EQ(Filhos(No("SQL/Vistas")), QStringList{QStringLiteral("Saldo")});

    // The same name in Pascal is free; a "Consulta" screen gets Versao=1.
    presenter.shown.clear();
    janela->tvLibAgr->setCurrentItem(No("Pascal"));
    digitar = {{{QStringLiteral("Nome"), QStringLiteral("Total")}}};
    janela->NovoPrgAgr(QStringLiteral("Pascal"));
    EXPECT_TRUE(presenter.texts().isEmpty());
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where Nome='Total'")), 2);
    janela->tvLibAgr->setCurrentItem(No("Telas/Consulta"));
    digitar = {{{QStringLiteral("Nome"), QStringLiteral("Frentes")}}};
    // The argument here is a kind of screen rather than a language. The routine is stored with
    // Linguagem VCL.
    janela->NovoPrgAgr(QStringLiteral("Consulta"));
    EXPECT_EQ(Texto(QStringLiteral("select Parametros from PrgAgr where Nome='Frentes'")), QStringLiteral("Versao=1"));
    EXPECT_EQ(Texto(QStringLiteral("select Linguagem from PrgAgr where Nome='Frentes'")), QStringLiteral("VCL"));

    // Cancel creates nothing.
    const int antes = Numero(QStringLiteral("select count(*) from PrgAgr"));
    janela->tvLibAgr->setCurrentItem(No("SQL"));
    // The prepared answers were used up above, so the runner cancels the dialog.
    janela->NovoPrgAgr(QStringLiteral("SQL"));
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr")), antes);

    // A second workstation that wrote the name first: the database refuses the other.
    const db::Error erro = [&] {
        try {
            Executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo) values ('SALDO', 'SQL', 'Vista')"));
        } catch (const db::Error &e) {
            return e;
        }
        return db::Error(QStringLiteral("sem erro"));
    }();
    EXPECT_EQ(erro.category(), db::ErrorCategory::UniqueKey) << erro.message().toStdString();
}

TEST_F(RotinasNovasDoRepositorio, EditarParametrosMantemOQueFicouEmBranco)
{
    Rotina(QStringLiteral("Pedido"), QStringLiteral("VCL"), QStringLiteral("Edição"));
    // Two parameters are already stored, to show what happens to a line left blank and to one the
    // dialog doesn't touch here.
    Executar(QStringLiteral("update PrgAgr set Parametros='Entidade=Frente,Classe=TAutoEdicao' where Nome='Pedido'"));
    Abrir();
    janela->tvLibAgr->setCurrentItem(No("Pedido"));
    digitar = {{{QStringLiteral("Entidade"), QString()}, {QStringLiteral("Modo de inicialização"), QStringLiteral("Rascunho")}}};
    janela->ipmEditarParametrosClick();
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Customização de tela: Parâmetros")});
    // A blank Entidade doesn't erase the stored value. The new parameter goes to the end, in
    // quotes because its name has spaces; the node's description below shows the same list without
    // them.
    EXPECT_EQ(Texto(QStringLiteral("select Parametros from PrgAgr where Nome='Pedido'")),
              QStringLiteral("Entidade=Frente,Classe=TAutoEdicao,\"Modo de inicialização=Rascunho\""));
    EXPECT_EQ(janela->ObterDescricaoDoNo(No("Pedido")),
              QStringLiteral("Edição: VCL\r\nEntidade=Frente,Classe=TAutoEdicao,Modo de inicialização=Rascunho"));
    // A new name renames it.
    digitar = {{{QStringLiteral("Nome"), QStringLiteral("Pedidos")}}};
    // Nome is edited in the same dialog but isn't a parameter. A change there takes the renaming
    // route and updates the row in place, so the count stays 1.
    janela->ipmEditarParametrosClick();
    EXPECT_NE(No("Pedidos"), nullptr);
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where Nome='Pedidos'")), 1);
}

TEST_F(JanelaDoRepositorio, ProcurarPelaLegendaOuPeloFonte)
{
    // The word sits only in this routine's source, while Fretes has it only in its caption.
    // Finding both shows that the two places are searched, in tree order.
    Rotina(QStringLiteral("Calculo"), QStringLiteral("Pascal"), QStringLiteral("Pascal"), Pasta(QStringLiteral("Pascal")), 10,
           {}, QStringLiteral("unit Calculo; begin Frete := Peso * 2; end."));
    Rotina(QStringLiteral("Fretes"), QStringLiteral("Pascal"), QStringLiteral("Pascal"), Pasta(QStringLiteral("temp")), 10);
    Abrir();
    auto atual = [&] { return janela->tvLibAgr->currentItem()->text(0); };
    // The search starts after the current node, so the selection is part of its input. The flags
    // that follow the text are direction (true is down), match case and whole word.
    janela->tvLibAgr->setCurrentItem(janela->Raiz());
    // Down from "/": the source of Calculo holds it before the caption of Fretes.
    EXPECT_TRUE(janela->ProcurarProximo(QStringLiteral("frete"), true, false, false));
    EXPECT_EQ(atual(), QStringLiteral("Calculo"));
    EXPECT_TRUE(janela->ProcurarProximo(QStringLiteral("frete"), true, false, false));
    EXPECT_EQ(atual(), QStringLiteral("Fretes"));
    // A search without a result returns false and leaves the selection alone, so it can be
    // repeated in the other direction.
    EXPECT_FALSE(janela->ProcurarProximo(QStringLiteral("frete"), true, false, false)) << "nothing after it";
    EXPECT_EQ(atual(), QStringLiteral("Fretes"));
    // Up, with the case and the whole word.
    EXPECT_TRUE(janela->ProcurarProximo(QStringLiteral("Frete"), false, true, true));
    // The source has Frete as a separate word with that exact case, so it matches going up. The
    // lower-case "frete" with case respected then finds nothing above Calculo.
    EXPECT_EQ(atual(), QStringLiteral("Calculo"));
    EXPECT_FALSE(janela->ProcurarProximo(QStringLiteral("frete"), false, true, false));
    EXPECT_TRUE(janela->ProcurarProximo(QStringLiteral("Telas"), false, false, true));
    EXPECT_EQ(atual(), QStringLiteral("Telas"));
}

TEST_F(JanelaDoRepositorio, PastasNovasEExcluidas)
{
    Abrir();
    janela->tvLibAgr->setCurrentItem(No("temp"));
    // The new folder goes inside the selected one. As the first child it gets Ordem 10.
    janela->ipmNovaPastaClick();
    EXPECT_EQ(Filhos(No("temp")), QStringList{QStringLiteral("Nova pasta")});
    EXPECT_EQ(Numero(QStringLiteral("select Ordem from LibAgr where Legenda='Nova pasta'")), 10);
    EXPECT_EQ(Numero(QStringLiteral("select itemDe from LibAgr where Legenda='Nova pasta'")), Pasta(QStringLiteral("temp")));
    janela->tvLibAgr->setCurrentItem(No("temp/Nova pasta"));
    // An empty folder is deleted without a question. The message list is never cleared in this
    // test, so the single question expected at the end also proves that none was asked here.
    janela->ipmExcluirClick();
    EXPECT_EQ(Filhos(No("temp")), QStringList());
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from LibAgr")), 14);

    // A routine is deleted only after the question; No keeps it.
    Rotina(QStringLiteral("Calc"), QStringLiteral("Pascal"), QStringLiteral("Pascal"), Pasta(QStringLiteral("temp")), 10);
    janela->Recarregar();
    presenter.answers << ui::ModalResult::No;
    janela->tvLibAgr->setCurrentItem(No("temp/Calc"));
    janela->ipmExcluirClick();
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Você confirma a exclusão deste item ?")});
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where Nome='Calc'")), 1);
}

TEST_F(JanelaDoRepositorio, EditarDefinicaoAbreORelatorioDaRotina)
{
    const int relatorio = Rotina(QStringLiteral("Frota"), QStringLiteral("VCL"), QStringLiteral("Relatório"));
    // The parameter Versao=1 marks a report of the new kind. Antigo has no parameters and so isn't
    // offered "Editar definição".
    Executar(QStringLiteral("update PrgAgr set Parametros='Versao=1' where idPrgAgr=:id"), {{QStringLiteral("id"), relatorio}});
    Rotina(QStringLiteral("Antigo"), QStringLiteral("VCL"), QStringLiteral("Relatório"));
    Abrir();
    EXPECT_FALSE(Menu(No("Antigo")).contains(QStringLiteral("Editar definição"))) << "only a report of the new kind";
    ASSERT_TRUE(Menu(No("Frota")).contains(QStringLiteral("Editar definição")));
    EXPECT_TRUE(janela->ipmEditarDefinicao->isEnabled());
    QString titulo;
    int aberturas = 0;
    // Stands in for the report editor: it counts the openings, keeps the title and cancels. Any
    // other window gets 0 and isn't counted, so aberturas speaks for the editor alone.
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *editor = qobject_cast<TEdicaoRelger *>(w);
        if (!editor)
            return 0;
        ++aberturas;
        titulo = editor->windowTitle();
        return int(ui::ModalResult::Cancel);
    });
    janela->ipmEditarDefinicao->trigger();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(titulo, QStringLiteral("Novo relatório"));
    EXPECT_EQ(Texto(QStringLiteral("select Parametros from PrgAgr where idPrgAgr=%1").arg(relatorio)), QStringLiteral("Versao=1"))
        << "cancelled, the routine is as it was";

    // The right is withdrawn while the window stays open, to show that the command checks it
    // again. The handler is called directly so its exception reaches MensagemDe instead of
    // crossing Qt's signal delivery.
    const QString operador = ModuloDados->UsuarioOperador;
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    EXPECT_EQ(MensagemDe([&] { janela->ipmEditarDefinicaoClick(); }),
              QStringLiteral("Somente um administrador pode usar o repositório de customização"));
    ModuloDados->UsuarioOperador = operador;
    // Still 1: the refusal came before the editor was opened.
    EXPECT_EQ(aberturas, 1);
}

TEST_F(JanelaDoRepositorio, SoOAdministradorUsaORepositorio)
{
    Rotina(QStringLiteral("Calc"), QStringLiteral("Pascal"), QStringLiteral("Pascal"));
    // The window is opened by an administrator and the operator changed afterwards, so the
    // commands below can't rely on the check made at opening.
    Abrir();
    const QString operador = ModuloDados->UsuarioOperador;
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    const QString recusa = QStringLiteral("Somente um administrador pode usar o repositório de customização");
    EXPECT_EQ(MensagemDe([] { AbrirRepositorioDeCustomizacaoNaJanela(0); }), recusa);
    EXPECT_EQ(MensagemDe([] { TLibAgr j(nullptr); j.Iniciar(0); }), recusa);
    janela->tvLibAgr->setCurrentItem(No("Calc"));
    // Each entry pairs a label for the failure text with a direct call to the handler. Calc is
    // selected first so that commands needing a routine have one and the refusal can't be mistaken
    // for an empty selection.
    const std::pair<const char *, std::function<void()>> comandos[] = {
        {"Excluir", [&] { janela->ipmExcluirClick(); }},
        {"Duplicar", [&] { janela->ipmDuplicarClick(); }},
        {"Ativar", [&] { janela->ipmInativarClick(); }},
        {"Editar", [&] { janela->ipmEditarClick(); }},
        {"Editar parâmetros", [&] { janela->ipmEditarParametrosClick(); }},
        {"Executar automaticamente", [&] { janela->ExecutarAutomaticamente(5); }},
        {"Nova rotina", [&] { janela->NovoPrgAgr(QStringLiteral("SQL")); }},
        {"Soltar", [&] { janela->Soltar(No("Calc"), No("temp")); }},
        {"Abrir menu agregado", [&] { janela->ipmMenuClick(0); }},
    };
    for (const auto &[nome, comando] : comandos)
        EXPECT_EQ(MensagemDe(comando), recusa) << nome;
    presenter.shown.clear();
    // A rename starts from the item's change signal, so its refusal is shown through the presenter
    // instead of being thrown to the caller. The old caption must come back, or the tree would
    // differ from the database.
    No("Calc")->setText(0, QStringLiteral("Outro"));
    EXPECT_EQ(presenter.texts(), QStringList{recusa});
    EXPECT_NE(No("Calc"), nullptr);
    ModuloDados->UsuarioOperador = operador;
    // One condition covers the attempts together: the name, the null Timer and the null status
    // show that no rename, schedule or activation slipped through before its refusal.
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where Nome='Calc' and Timer is null and Status is null")), 1);
}

TEST_F(JanelaDoRepositorio, F2RenomeiaONo)
{
    const int id = Rotina(QStringLiteral("Calc"), QStringLiteral("Pascal"), QStringLiteral("Pascal"));
    Abrir();
    // Key presses need a visible window with the focus on the tree, unlike the other tests, which
    // call the handlers directly.
    janela->show();
    janela->tvLibAgr->setFocus();
    janela->tvLibAgr->setCurrentItem(No("Calc"));
    QTest::keyClick(janela->tvLibAgr, Qt::Key_F2);
    // The tree creates its caption editor as a child of the viewport, so that is where it is
    // looked for. Selecting the text first makes the typed name replace the old one instead of
    // adding to it.
    auto *editor = janela->tvLibAgr->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr) << "F2 opens the caption";
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Calculo"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits after the key, from the event loop.
    QTest::qWait(50);
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where idPrgAgr=%1 and Nome='Calculo'").arg(id)), 1);
    // The wait above also lets the first editor disappear, so finding none here means that F2 on
    // the root opened nothing.
    janela->tvLibAgr->setCurrentItem(janela->Raiz());
    QTest::keyClick(janela->tvLibAgr, Qt::Key_F2);
    EXPECT_EQ(janela->tvLibAgr->viewport()->findChild<QLineEdit *>(), nullptr) << "the root has no caption to rename";
}

}
