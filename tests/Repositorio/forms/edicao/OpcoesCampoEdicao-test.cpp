/*
 * Runs the dialog that replaces the values of one field in bulk, and the options menu that opens
 * it, against a real SQLite database. A test calls Editar to list the distinct values, types
 * replacements into the grid's model through Alterar, confirms or cancels, and then reads the
 * table and the log back with separate queries. The menu tests store option lists through
 * ModuloDados and call the menu's handlers directly, the popup handler before the click handlers,
 * since it picks the combo and sets the state of the items.
 */
#include "support/ModuloConectado.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "platform/ui/Modal.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace {

class OpcoesCampoEdicaoTest : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Criar(QStringLiteral("create table PneuAvulso (ID integer primary key, Marca varchar(60) collate PTBR_CI_AI, Obs varchar(20))"));
        // A trigger that refuses one value, to fail an update halfway.
        Criar(QStringLiteral("create trigger PneuRecusa before update on PneuAvulso when new.Marca = 'RECUSADA' "
                             "begin select raise(abort, 'marca recusada'); end"));
        // IDs run from 1 to 7 in the order of the list, so position n in Marcas() is the row with
        // ID n + 1. The list has two repeated values (IDs 1 and 4, IDs 2 and 7) and one null (ID
        // 6), which the tests below count on.
        int id = 0;
        for (const char *marca : std::initializer_list<const char *>{"Pirelli", "Goodyear", "D'Ávila", "Pirelli", "Michelin", nullptr, "Goodyear"}) {
            db::Params p;
            p.add(db::Param(QStringLiteral("ID"))).setValue(++id);
            // A null pointer becomes an invalid QVariant, which stores null rather than an empty
            // text.
            p.add(db::Param(QStringLiteral("M"))).setValue(marca ? QVariant(QString::fromUtf8(marca)) : QVariant());
            ModuloDados->Empresa.execute(QStringLiteral("insert into PneuAvulso (ID, Marca) values (:ID, :M)"), p);
        }
    }

    // The Marca of every row, by ID; "<null>" for null.
    QStringList Marcas()
    {
        // A dataset of its own reads the table, so the result is what the database holds and not
        // what the dialog has in memory.
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select Marca from PneuAvulso order by ID"));
        q.open();
        QStringList r;
        for (; !q.eof(); q.next())
            r.append(q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString());
        return r;
    }
    static QStringList Listados(TOpcoesCampoEdicao &e)
    {
        QStringList r;
        // Walks the dialog's own dataset and leaves its cursor at the end.
        db::Dataset &q = e.qryOpcoesCampo;
        for (q.first(); !q.eof(); q.next())
            r.append(e.qryOpcoesCampoValorAtual->asString());
        return r;
    }
    // Types the replacement of `atual` into the grid, as the operator does.
    static QStringList Registros()
    {
        // Log rows are joined as table, space, complement. Sorting by complement keeps the
        // comparison free of the order in which they were written.
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8("select Tabela, Complemento from RegMov where Tipo = 'Opções do campo' order by Complemento"));
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.field(0).asString() + u' ' + d.field(1).asString();
        return r;
    }
    static void Alterar(TOpcoesCampoEdicao &e, const QString &atual, const QString &novo)
    {
        // The edit goes through the model, as one made in the grid does: column 0 holds the
        // current value and must be read-only, column 1 takes the replacement. The ASSERT macros
        // return from this helper alone, so the calling test goes on after a failure here, though
        // it is already marked as failed.
        QAbstractItemModel *m = e.wwDBGrid1->model();
        for (int linha = 0; linha < m->rowCount(); ++linha)
            if (m->index(linha, 0).data().toString() == atual) {
                const QModelIndex celula = m->index(linha, 1);
                ASSERT_TRUE(m->flags(celula) & Qt::ItemIsEditable);
                ASSERT_FALSE(m->flags(m->index(linha, 0)) & Qt::ItemIsEditable);
                ASSERT_TRUE(m->setData(celula, novo, Qt::EditRole));
                return;
            }
        // Reached when no row shows the wanted value, which would otherwise pass as an edit that
        // was never made.
        FAIL() << "not listed: " << atual.toStdString();
    }
};

TEST_F(OpcoesCampoEdicaoTest, ListaOsValoresDistintosNaoNulosEmOrdem)
{
    TOpcoesCampoEdicao e;
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Edição das opções"));
    e.Editar(QStringLiteral("Marca"), QStringLiteral("PneuAvulso"));
    // Seven rows give four values: the two repeated ones are listed once and the null is left out.
    EXPECT_EQ(Listados(e), (QStringList{QStringLiteral("D'Ávila"), QStringLiteral("Goodyear"), QStringLiteral("Michelin"),
                                        QStringLiteral("Pirelli")}));
    QAbstractItemModel *m = e.wwDBGrid1->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Valor atual"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Alterar para"));
    // The replacement column starts as a copy of the current value, so a row the operator doesn't
    // touch reads the same on both sides and asks for no change.
    EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("Goodyear"));
}

// Three of the four listed values are changed and one is left alone. The log gets one line for a
// value, not for a row: the emptied value sat in two rows and gives one line, with the new text
// shown as (vazio), and the untouched value gives none.
TEST_F(OpcoesCampoEdicaoTest, SubstituiEmBlocoNumaTransacao)
{
    TOpcoesCampoEdicao e;
    e.Editar(QStringLiteral("Marca"), QStringLiteral("PneuAvulso"));
    Alterar(e, QStringLiteral("D'Ávila"), QStringLiteral("O'Neil"));   // quotes in both texts
    Alterar(e, QStringLiteral("Goodyear"), QString());                  // emptied: null
    Alterar(e, QStringLiteral("Michelin"), QStringLiteral("Pirelli"));  // two values become one
    // Calling the handler directly, without the event loop in between, lets an exception reach the
    // test.
    e.btnOKClick();
    EXPECT_EQ(e.result(), int(ui::ModalResult::Ok));
    // By ID: 3 takes the text with the quote, 2 and 7 become null, 5 joins the value that 1 and 4
    // already had, and 6 was null from the start.
    EXPECT_EQ(Marcas(), (QStringList{QStringLiteral("Pirelli"), QStringLiteral("<null>"), QStringLiteral("O'Neil"),
                                     QStringLiteral("Pirelli"), QStringLiteral("Pirelli"), QStringLiteral("<null>"),
                                     QStringLiteral("<null>")}));
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    // each rewritten value logged with the operator
    EXPECT_EQ(Registros(), (QStringList{QStringLiteral("PneuAvulso Marca: D'Ávila -> O'Neil"), QStringLiteral("PneuAvulso Marca: Goodyear -> (vazio)"),
                                        QStringLiteral("PneuAvulso Marca: Michelin -> Pirelli")}));

    // A second dialog lists from the database again: the merged values appear once and the new
    // nulls are left out, so four values have become two.
    TOpcoesCampoEdicao depois;
    depois.Editar(QStringLiteral("Marca"), QStringLiteral("PneuAvulso"));
    EXPECT_EQ(Listados(depois), (QStringList{QStringLiteral("O'Neil"), QStringLiteral("Pirelli")}));
}

// The trigger refuses the second replacement when the first has already been written. Finding the
// table as it was therefore proves a rollback and not just an early stop.
TEST_F(OpcoesCampoEdicaoTest, FalhaNoMeioNaoMudaNada)
{
    const QStringList antes = Marcas();
    TOpcoesCampoEdicao e;
    e.Editar(QStringLiteral("Marca"), QStringLiteral("PneuAvulso"));
    Alterar(e, QStringLiteral("D'Ávila"), QStringLiteral("Dávila"));      // first, written
    Alterar(e, QStringLiteral("Goodyear"), QStringLiteral("RECUSADA"));  // refused by the database
    Alterar(e, QStringLiteral("Pirelli"), QStringLiteral("Pireli"));
    EXPECT_ANY_THROW(e.btnOKClick());
    EXPECT_EQ(Marcas(), antes);
    // The log lines must go with the rollback too, or the log would tell of a change that the
    // table doesn't have.
    EXPECT_TRUE(Registros().isEmpty());
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    EXPECT_NE(e.result(), int(ui::ModalResult::Ok)) << "the dialog stays open";
    // If the failure path left the controls disabled, the grid would stop following its dataset
    // and the operator could not correct the value.
    EXPECT_FALSE(e.qryOpcoesCampo.controlsDisabled());
    // The operator's changes are still there; correcting one and confirming again writes all.
    Alterar(e, QStringLiteral("Goodyear"), QStringLiteral("GoodYear"));
    e.btnOKClick();
    // The first and third replacements were not typed again, yet both are written now. IDs 5 and 6
    // keep what they had.
    EXPECT_EQ(Marcas(), (QStringList{QStringLiteral("Pireli"), QStringLiteral("GoodYear"), QStringLiteral("Dávila"),
                                     QStringLiteral("Pireli"), QStringLiteral("Michelin"), QStringLiteral("<null>"),
                                     QStringLiteral("GoodYear")}));
}

// The old and new texts differ in nothing but a space at the end. A comparison that ignores
// trailing spaces would take them for equal and leave the rows as they are.
TEST_F(OpcoesCampoEdicaoTest, EspacoNoFimRetirado)
{
    // IDs 2 and 7 are positions 1 and 6 of Marcas(). Positions 0 and 4 are checked below to show
    // that other values were not touched.
    ModuloDados->Empresa.execute(QStringLiteral("update PneuAvulso set Marca = 'Firestone ' where ID in (2, 7)"));
    TOpcoesCampoEdicao e;
    e.Editar(QStringLiteral("Marca"), QStringLiteral("PneuAvulso"));
    Alterar(e, QStringLiteral("Firestone "), QStringLiteral("Firestone"));
    e.btnOKClick();
    const QStringList m = Marcas();
    EXPECT_EQ(m.at(1), QStringLiteral("Firestone"));
    EXPECT_EQ(m.at(6), QStringLiteral("Firestone"));
    EXPECT_EQ(m.at(0), QStringLiteral("Pirelli"));
    EXPECT_EQ(m.at(4), QStringLiteral("Michelin"));
}

TEST_F(OpcoesCampoEdicaoTest, CancelarNaoGrava)
{
    const QStringList antes = Marcas();
    TOpcoesCampoEdicao e;
    e.Editar(QStringLiteral("Marca"), QStringLiteral("PneuAvulso"));
    Alterar(e, QStringLiteral("Michelin"), QStringLiteral("Outra"));
    // Clicking the button goes through its connected signal, so this also checks that the button
    // is wired. The replacement typed above stays in the dialog and is dropped with it.
    e.Button2->click();
    EXPECT_EQ(e.result(), int(ui::ModalResult::Cancel));
    EXPECT_EQ(Marcas(), antes);
}

// Table and field names can't be bound as parameters, so they end up in the text of the statement
// and Editar has to refuse what isn't a plain name. The cases cover a second statement, a closing
// bracket that would end a quoted name, a name already in brackets, and an empty name on either
// side.
TEST_F(OpcoesCampoEdicaoTest, NomesHostisSaoRecusados)
{
    struct Caso {
        const char *campo;
        const char *tabela;
    };
    for (const Caso &c : std::vector<Caso>{{"Marca", "PneuAvulso; drop table PneuAvulso"},
                                           {"Marca", "PneuAvulso]; drop table PneuAvulso; --"},
                                           {"Marca] = 'x'; drop table PneuAvulso; --", "PneuAvulso"},
                                           {"Marca", "[PneuAvulso]"},
                                           {"1; select 1", "PneuAvulso"},
                                           {"", "PneuAvulso"},
                                           {"Marca", ""}}) {
        SCOPED_TRACE(std::string(c.campo) + " / " + c.tabela);
        TOpcoesCampoEdicao e;
        EXPECT_THROW(e.Editar(QString::fromUtf8(c.campo), QString::fromUtf8(c.tabela)), EErro);
        // The refusal has to come before the query is opened, so the dataset is still inactive.
        EXPECT_FALSE(e.qryOpcoesCampo.isActive());
    }
    // All seven rows are still there, so none of the drop statements was run.
    EXPECT_EQ(Marcas().size(), 7);

    // Accented names of the system's own tables are plain names.
    Criar(QStringLiteral("create table Ocorrência (ID integer primary key, Situação varchar(20))"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into Ocorrência values (1, 'Aberta')"));
    TOpcoesCampoEdicao e;
    e.Editar(QStringLiteral("Situação"), QStringLiteral("Ocorrência"));
    EXPECT_EQ(Listados(e), QStringList{QStringLiteral("Aberta")});
}


// The options menu of a window: who may close the list and edit it (the check following the
// list as stored either way), and the not-in-list answer.
TEST_F(OpcoesCampoEdicaoTest, MenuDeOpcoesSegueQuemPodeAlterar)
{
    struct Caso {
        const char *nome;
        int regra;  // 0 none, 1 the rule allows, 2 refuses with the message, 3 refuses silently
        bool altera;
    };
    // Reads the list back from storage, which shows what was saved and not what the menu
    // remembers.
    const auto guardadas = [] {
        QStringList l;
        ModuloDados->LerOpcoes(QStringLiteral("TesteMenuOpcoes"), l);
        return l;
    };
    for (const Caso &c : std::vector<Caso>{{"sem regra", 0, true}, {"administrador", 1, true},
                                           {"operador", 2, false}, {"operador, sem aviso", 3, false}}) {
        SCOPED_TRACE(c.nome);
        // Starts from an empty stored list, or the line saved by one case would carry over into
        // the next.
        ModuloDados->GravarOpcoes(QStringLiteral("TesteMenuOpcoes"), {});
        QWidget janela;
        auto *combo = new TDBEdicaoPesquisa(&janela);
        combo->setObjectName(QStringLiteral("cbxMarca"));
        combo->DefinirDataField(QStringLiteral("Marca"));
        TMenuOpcoesDoCampo menu(&janela, QStringLiteral("TesteMenuOpcoes"), QStringLiteral("TTeste"));
        // For regra 0 the rule is left unset, and the menu then lets anyone change the list.
        if (c.regra)
            menu.PodeAlterar = [&] { return c.regra == 1; };
        // Avisar chooses how a refusal ends: with EErro when true, or with a silent return when
        // false.
        menu.Avisar = c.regra != 3;
        menu.Tabela = QStringLiteral("PneuAvulso");
        int novos = 0, depois = 0, abertos = 0;
        menu.DepoisDeEditar = [&](TDBEdicaoPesquisa *editado) {
            EXPECT_EQ(editado, combo);
            ++depois;
        };
        menu.Ligar({combo}, [&](TDBEdicaoPesquisa *) { ++novos; });
        menu.Opcoes.Ler();
        // With one combo the popup belongs to that combo. With two, as in the next test, it
        // belongs to the window.
        ASSERT_EQ(menu.ppmOpcoesCampo->parent(), combo);

        menu.ppmOpcoesCampoPopup();
        EXPECT_FALSE(menu.opmNaoPermitirMaisOpcoes->isChecked());
        // The popup handler already disables both items when the rule refuses. The handlers are
        // still called below, because they must refuse by themselves as well.
        EXPECT_EQ(menu.opmNaoPermitirMaisOpcoes->isEnabled(), c.regra < 2);
        EXPECT_EQ(menu.opmEditarOpcoes->isEnabled(), c.regra < 2);
        menu.opmNaoPermitirMaisOpcoes->setChecked(true);  // as the click leaves it
        try {
            // Exactly regra 2 may raise: the check after the call fails if that case returns
            // normally, and the one in the catch fails if another case throws.
            menu.opmNaoPermitirMaisOpcoesClick();
            EXPECT_NE(c.regra, 2) << "refused without the message";
        } catch (const EErro &x) {
            EXPECT_EQ(c.regra, 2);
            EXPECT_EQ(x.Mensagem(), QStringLiteral("Somente um administrador pode limitar as opções deste campo"));
        }
        // A refused click must also undo the check set above, so that the item shows the list as
        // stored, still open.
        EXPECT_EQ(menu.opmNaoPermitirMaisOpcoes->isChecked(), c.altera);
        EXPECT_EQ(guardadas().contains(QStringLiteral("cbxMarca=Não permitir mais opções")), c.altera);
        bool aceitar = true;
        // With the list closed, aceitar turns false and the callback for new values isn't called.
        // With it open, aceitar stays true and the callback runs once.
        combo->OnNotInList(combo, QStringLiteral("Firestone"), aceitar);
        EXPECT_EQ(aceitar, !c.altera);
        EXPECT_EQ(novos, c.altera ? 0 : 1);

        // Takes the place of the modal loop, so the dialog is built and filled but doesn't wait
        // for an operator. It answers Cancel, and DepoisDeEditar is expected to run all the same.
        ui::ScopedModalRunner dialogo([&](QWidget *w) {
            if (auto *d = qobject_cast<TOpcoesCampoEdicao *>(w)) {
                ++abertos;
                EXPECT_EQ(Listados(*d).size(), 4);
            }
            return int(ui::ModalResult::Cancel);
        });
        try {
            menu.opmEditarOpcoesClick();
            EXPECT_NE(c.regra, 2) << "refused without the message";
        } catch (const EErro &x) {
            EXPECT_EQ(c.regra, 2);
            EXPECT_EQ(x.Mensagem(), QStringLiteral("Somente um administrador pode editar as opções deste campo"));
        }
        EXPECT_EQ(abertos, c.altera ? 1 : 0);
        EXPECT_EQ(depois, c.altera ? 1 : 0);
    }
}

// One menu over two combos acts on the one with the focus; another workstation's line for the
// other combo is kept when this one changes.
TEST_F(OpcoesCampoEdicaoTest, MenuDeDoisCombosAgeNoDoFoco)
{
    QWidget janela;
    TDBEdicaoPesquisa *combos[2];
    for (int i = 0; i < 2; ++i) {
        combos[i] = new TDBEdicaoPesquisa(&janela);
        combos[i]->setObjectName(i ? QStringLiteral("edtTurno") : QStringLiteral("edtSetor"));
        combos[i]->move(0, 30 * i);
    }
    TMenuOpcoesDoCampo menu(&janela, QStringLiteral("TesteMenuOpcoes"), QStringLiteral("TTeste"));
    menu.Ligar({combos[0], combos[1]});
    menu.Opcoes.Ler();
    EXPECT_EQ(menu.ppmOpcoesCampo->parent(), &janela);
    janela.show();
    QApplication::setActiveWindow(&janela);
    combos[1]->setFocus();
    // Focus changes arrive through the event loop. Where the platform gives no focus the menu
    // can't tell which combo is meant, so the test is skipped.
    QApplication::processEvents();
    if (QApplication::focusWidget() != combos[1])
        GTEST_SKIP() << "no focus on this platform";

    menu.ppmOpcoesCampoPopup();
    // Plays the other workstation: the line for edtSetor is stored after the popup was opened and
    // before the click. The click must read the list again before saving, or it would overwrite
    // that line.
    ModuloDados->GravarOpcoes(QStringLiteral("TesteMenuOpcoes"), {QStringLiteral("edtSetor=Não permitir mais opções")});
    // The check isn't set beforehand here, unlike in the test above, and the result is the same:
    // the click turns around the stored state and doesn't rely on the item's own check.
    menu.opmNaoPermitirMaisOpcoesClick();
    EXPECT_TRUE(menu.opmNaoPermitirMaisOpcoes->isChecked());
    EXPECT_FALSE(menu.Opcoes.Permitidas(QStringLiteral("edtTurno")));
    EXPECT_FALSE(menu.Opcoes.Permitidas(QStringLiteral("edtSetor")));

    combos[0]->setFocus();
    QApplication::processEvents();
    menu.ppmOpcoesCampoPopup();
    EXPECT_TRUE(menu.opmNaoPermitirMaisOpcoes->isChecked());
    menu.opmNaoPermitirMaisOpcoesClick();
    EXPECT_FALSE(menu.opmNaoPermitirMaisOpcoes->isChecked());
    QStringList guardadas;
    ModuloDados->LerOpcoes(QStringLiteral("TesteMenuOpcoes"), guardadas);
    // Opening a list again doesn't remove its line but rewrites it as 'Permitir mais opções'. The
    // line of the other combo is untouched.
    EXPECT_EQ(guardadas, (QStringList{QStringLiteral("edtSetor=Permitir mais opções"), QStringLiteral("edtTurno=Não permitir mais opções")}));

    // over neither combo the items do nothing
    janela.setFocus();
    QApplication::processEvents();
    menu.ppmOpcoesCampoPopup();
    menu.opmNaoPermitirMaisOpcoesClick();
    ModuloDados->LerOpcoes(QStringLiteral("TesteMenuOpcoes"), guardadas);
    // Still two lines, and edtTurno is still closed: a click that acted on a combo would have
    // added a line or turned one around.
    EXPECT_EQ(guardadas.size(), 2);
    EXPECT_EQ(guardadas.at(1), QStringLiteral("edtTurno=Não permitir mais opções"));
}

}
