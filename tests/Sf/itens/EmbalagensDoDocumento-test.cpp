// The packagings of a sale's items: typed for one item in "Embalagens", its net weight the gross
// less the packagings not charged, written with the sale under the items' new numbers, read
// again with the document, and gone with an item taken off or the document deleted.
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/itens/EdicaoDocFinEmbalagem.h"
#include "Repositorio/core/Excecoes.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/itens/EmbalagensDoDocumento.h"
#include "Sf/gravacao/ExclusaoDoDocumento.h"

#include "Repositorio/core/Personalizacao.h"
#include "../ParametroDaEmpresa.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <memory>

namespace embalagensdodocumento_teste {

// Goes through the real editor, replacing only the step that runs before a save.
class Editor : public TEdicaoDocFinanceiro {
public:
    using TEdicaoDocFinanceiro::TEdicaoDocFinanceiro;
    // Calls the TEdicaoBase step directly, so whatever TEdicaoDocFinanceiro would add before a
    // save does not run in these tests.
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

// One row to type into the window: the packaging's product number, its weight, and "S" or "N" for
// charged. Only the "N" rows lower the net weight.
struct Embalagem {
    int produto;
    double peso;
    const char *cobrado;
};

class EmbalagensDoDocumento : public ModuloConectado {
protected:
    // A fatal failure in the base SetUp does not leave this function by itself, so it is tested
    // before anything touches ModuloDados.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        // Customizations are switched off before any editor exists and again in TearDown, so a
        // setting left on elsewhere does not change the result here.
        DesligarTodasAsPersonalizacoes();
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarEmbalagem", "S"));
        // The date lies well before 2026-05-10, the issue date that Novo gives the sales.
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DataFechamentoEstoque", "2000-01-01"));
        // Product 1 is what the items sell; 50 and 51 are marked as packagings. Their Ident is
        // what the window later shows as the description, "Caixa" and "Palete".
        Sql(QStringLiteral("insert into REF (Numref, Ident, Tipo) values (1, 'Tinta', 'G')"));
        Sql(QStringLiteral("insert into REF (Numref, Ident, Tipo, Embalagem) values (50, 'Caixa', 'G', 'S')"));
        Sql(QStringLiteral("insert into REF (Numref, Ident, Tipo, Embalagem) values (51, 'Palete', 'G', 'S')"));
    }
    void TearDown() override
    {
        // Runs before the base TearDown, while the module is still up. GoogleTest calls TearDown
        // even when SetUp returned early.
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // The caller passes the text after "select". An empty result gives a null QVariant, which
    // toInt() turns into 0.
    static QVariant Valor(const QString &select)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select ") + select);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The stored packagings as "item's product/quantity packaging weight charged", in order.
    static QStringList Gravadas(int numint)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        // The inner join drops packagings whose item no longer exists. A test that must prove
        // nothing was left behind has to count docrecitEmb itself as well.
        d.setSql(QStringLiteral("select i.QTDE, e.Embalagem, e.Peso, e.Cobrado from docrecitEmb e join DOCRECIT i on i.ID_ITEM = e.ID_Item "
                                "where i.NUMINT = %1 order by e.ID").arg(numint));
        d.open();
        QStringList r;
        for (; !d.eof(); d.next())
            r << QStringLiteral("%1 %2 %3 %4").arg(d.field(0).asFloat()).arg(d.field(1).asInteger()).arg(d.field(2).asFloat()).arg(d.field(3).asString());
        return r;
    }
    // With comEmissao false the table stays in the state the constructor left it, which suits an
    // editor that will look up a stored document by its key.
    static std::unique_ptr<Editor> Novo(bool comEmissao = true)
    {
        auto e = std::make_unique<Editor>(nullptr, 14, 1, QStringLiteral("DOCREC"));
        EXPECT_FALSE(e->NaoInicializado());
        // the items' sale price is read at the issue date
        if (!comEmissao)
            return e;
        // The constructor may already have put the record in edit; edit() is called only when it
        // has not.
        if (!e->TabelaEdicao.isEditing())
            e->TabelaEdicao.edit();
        e->TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2026, 5, 10), QTime()));
        return e;
    }
    // Appends and posts one item of product 1. The cursor is left wherever the post leaves it, so
    // tests position the items before calling Informar, which works on the current one.
    static void Item(TEdicaoDocFinanceiro &e, double qtde, double pesoBruto)
    {
        db::Dataset &i = *e.ItensDoDocumento();
        i.append();
        i.fieldByName(QStringLiteral("NUMREF")).setValue(1);
        i.fieldByName(QStringLiteral("QTDE")).setValue(qtde);
        i.fieldByName(QStringLiteral("VALOR")).setValue(1.0);
        i.fieldByName(QStringLiteral("PesoBruto")).setValue(pesoBruto);
        i.post();
    }
    // "Embalagens" answered with the rows typed into its grid, then OK (or Cancelar without rows).
    static bool Informar(TEdicaoDocFinanceiro &e, std::initializer_list<Embalagem> linhas, bool ok = true, QStringList *vistas = nullptr)
    {
        std::vector<Embalagem> digitadas(linhas);
        // The lambda answers the window and captures this call's locals by reference, so the
        // window must open and close inside InformarEmbalagens below. A modal of another type is
        // rejected and Informar then returns what that call makes of it.
        ui::ScopedModalRunner runner([&](QWidget *w) {
            auto *janela = qobject_cast<TEdicaoDocFinEmbalagem *>(w);
            if (!janela)
                return int(QDialog::Rejected);
            db::Dataset &g = janela->qryEmbalagem;
            // The rows are copied before the answer is decided, so a cancelled call can still
            // report what the window showed on opening.
            if (vistas)
                for (g.first(); !g.eof(); g.next())
                    *vistas << QStringLiteral("%1 %2 %3").arg(g.fieldByName(QString::fromUtf8("Descrição")).asString(),
                                                             g.fieldByName(QStringLiteral("Peso")).asString(),
                                                             g.fieldByName(QStringLiteral("Cobrado")).asString());
            if (!ok)
                return int(QDialog::Rejected);
            // No row is posted here. The last one is still being inserted when btnOKClick runs, so
            // the tests also cover OK taking a pending row.
            for (const Embalagem &l : digitadas) {
                g.append();
                g.fieldByName(QStringLiteral("Embalagem")).setValue(l.produto);
                g.fieldByName(QStringLiteral("Peso")).setValue(l.peso);
                g.fieldByName(QStringLiteral("Cobrado")).setValue(QString::fromLatin1(l.cobrado));
            }
            janela->btnOKClick();
            // The answer is the result the window holds after its own OK code, not a fixed
            // Accepted, so an OK that does not close the window is not counted as confirmed.
            return janela->result();
        });
        return sf::InformarEmbalagens(e);
    }
    // Returns the message filled in by the save; the tests take an empty one as success.
    static QString Gravar(TEdicaoDocFinanceiro &e)
    {
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
    // Reads the current item's row, so the cursor must still be on the item just answered.
    static double PesoLiquido(TEdicaoDocFinanceiro &e) { return e.ItensDoDocumento()->fieldByName(QStringLiteral("PesoLiquido")).asFloat(); }
};

TEST_F(EmbalagensDoDocumento, DigitadasGravadasERelidas)
{
    auto e = Novo();
    ASSERT_TRUE(sf::TipoComEmbalagens(*e));
    ASSERT_NE(e->GradeDeItens()->findChild<QAction *>(QStringLiteral("ppiEmbalagens")), nullptr);
    Item(*e, 2, 100);
    Item(*e, 3, 40);
    db::Dataset &itens = *e->ItensDoDocumento();

    // the first item: a box not charged comes off its weight, a pallet charged does not
    itens.first();
    // 100 gross less the 5 of the uncharged box gives 95; deducting the pallet too would give 92.
    ASSERT_TRUE(Informar(*e, {{50, 5, "N"}, {51, 3, "S"}}));
    EXPECT_EQ(PesoLiquido(*e), 95);
    // ID_TEMP links an item to its entries in the window before the item has a stored number. It
    // starts at 1 because 0 stands for an item not yet numbered.
    const int primeiro = itens.fieldByName(QStringLiteral("ID_TEMP")).asInteger();
    EXPECT_GE(primeiro, 1);
    itens.post();
    // the second: cancelled, it keeps its weight and the first keeps its packagings
    itens.last();
    EXPECT_FALSE(Informar(*e, {{50, 1, "N"}}, false));
    EXPECT_NE(itens.fieldByName(QStringLiteral("ID_TEMP")).asInteger(), primeiro);
    ASSERT_NE(e->Embalagens, nullptr);
    // Still the two entries of the first item: the row typed before the cancel was not added.
    EXPECT_EQ(e->Embalagens->Entradas().size(), 2u);
    EXPECT_EQ(e->Embalagens->CalcularPesoLiquido(primeiro, 100), 95);
    // reopened for the first item it shows what was confirmed, in order
    itens.first();
    QStringList vistas;
    EXPECT_FALSE(Informar(*e, {}, false, &vistas));
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("Caixa 5 N"), QStringLiteral("Palete 3 S")}));

    ASSERT_EQ(Gravar(*e), QString()) << presenter.texts().join(u'\n').toStdString();
    const int numint = Valor(QStringLiteral("max(NUMINT) from DOCREC")).toInt();
    // The leading 2 is the item's quantity, which proves both rows hang on the first item; the
    // second, with quantity 3, has none.
    EXPECT_EQ(Gravadas(numint), (QStringList{QStringLiteral("2 50 5 N"), QStringLiteral("2 51 3 S")}));

    // read again with the document: the item gets a number, its net weight follows
    auto outro = Novo(false);
    outro->DefinirTextoDaChave(QString::number(numint));
    outro->BuscarRegistroDaChave();
    ASSERT_EQ(outro->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), numint);
    ASSERT_NE(outro->Embalagens, nullptr);
    ASSERT_EQ(outro->Embalagens->Entradas().size(), 2u);
    // The number comes from the entry itself, since loading gives the items fresh temporary
    // numbers unrelated to those of the first editor.
    const int relido = outro->Embalagens->Entradas()[0].Item;
    EXPECT_GE(relido, 1);
    EXPECT_EQ(outro->Embalagens->CalcularPesoLiquido(relido, 100), 95);

    // an item taken off the document takes its packagings, even with none typed since
    db::Dataset &lidos = *outro->ItensDoDocumento();
    // Quantity 2 identifies the item that owns both packagings.
    ASSERT_TRUE(lidos.locate(QStringLiteral("QTDE"), 2.0));
    outro->TabelaEdicao.edit();
    lidos.remove();
    ASSERT_EQ(Gravar(*outro), QString()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Gravadas(numint), QStringList());
    // Counts without the join, so rows orphaned by the removed item would show up here.
    EXPECT_EQ(Valor(QStringLiteral("count(*) from docrecitEmb")).toInt(), 0);
}

// Deleting the sale deletes its items' packagings in the same transaction.
TEST_F(EmbalagensDoDocumento, ExcluidasComODocumento)
{
    auto e = Novo();
    Item(*e, 1, 10);
    e->ItensDoDocumento()->first();
    ASSERT_TRUE(Informar(*e, {{50, 2, "N"}}));
    EXPECT_EQ(PesoLiquido(*e), 8);
    ASSERT_EQ(Gravar(*e), QString()) << presenter.texts().join(u'\n').toStdString();
    ASSERT_EQ(Valor(QStringLiteral("count(*) from docrecitEmb")).toInt(), 1);
    // another sale's packaging stays
    Sql(QStringLiteral("insert into docrecitEmb (ID_Item, Embalagem, Peso, Cobrado) values (99999, 50, 1, 'N')"));
    const int numint = Valor(QStringLiteral("max(NUMINT) from DOCREC")).toInt();
    // deleted from the consultation, as the operator does
    auto lida = std::make_unique<Editor>(nullptr, 14, 2, QStringLiteral("DOCREC"));
    lida->DefinirTextoDaChave(QString::number(numint));
    lida->BuscarRegistroDaChave();
    ASSERT_EQ(lida->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), numint);
    lida->Interativo = true;
    // The confirmation is queued beforehand; the deletion asks its question through the presenter.
    presenter.answers << ui::ModalResult::Yes;
    bool excluido = false;
    // An exception is reported together with the messages shown, and excluido stays false, so the
    // assertion below ends the test.
    try {
        excluido = sf::ExcluirDocumento(*lida);
    } catch (const std::exception &erro) {
        ADD_FAILURE() << erro.what() << " " << presenter.texts().join(u'\n').toStdString();
    }
    ASSERT_TRUE(excluido) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("count(*) from docrecitEmb")).toInt(), 1);
    // One row in total and one for 99999: the survivor is the foreign row, not the sale's.
    EXPECT_EQ(Valor(QStringLiteral("count(*) from docrecitEmb where ID_Item = 99999")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("count(*) from DOCRECIT where NUMINT = %1").arg(numint)).toInt(), 0) << "the items go with the sale";
}

// Kinds without packagings, or a company that does not use them, offer nothing.
TEST_F(EmbalagensDoDocumento, SoNosTiposQueAsUsam)
{
    // "usa" covers the kind test and the grid action, "grava" whether the packagings are written.
    // Kinds 15 and 28 offer them without writing, and kind 14 appears twice to show that the
    // parameter alone turns them off.
    const struct {
        int tipo;
        const char *tabela, *parametro;
        bool usa, grava;
    } casos[] = {
        {14, "DOCREC", "S", true, true}, {30, "DOCREC", "S", true, true}, {15, "DOCREC", "S", true, false},
        {28, "DOCREC", "S", true, false}, {14, "DOCREC", "N", false, false}, {7, "DOCPAG", "S", false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        // Set before the editor is built, because the grid action is looked up on an editor that
        // has just been constructed.
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarEmbalagem", c.parametro));
        Editor e(nullptr, c.tipo, 1, QString::fromLatin1(c.tabela));
        if (e.NaoInicializado())
            continue;
        EXPECT_EQ(sf::TipoComEmbalagens(e), c.usa);
        EXPECT_EQ(sf::TipoQueGravaEmbalagens(e), c.grava);
        // A kind with no items grid counts as not offering the action.
        EXPECT_EQ(e.GradeDeItens() && e.GradeDeItens()->findChild<QAction *>(QStringLiteral("ppiEmbalagens")) != nullptr, c.usa);
    }
}

} // namespace embalagensdodocumento_teste

namespace embalagensdodocumento_teste {

// A load stopped half-way (here the items cannot take their temporary numbers) refuses the save,
// which would otherwise delete every loaded row and write the partial list; an "OK" that fails
// keeps the item's list as it was. Checked by the table's rows.
TEST_F(EmbalagensDoDocumento, CargaIncompletaEOKQueFalhaNaoMudamALista)
{
    Sql(QStringLiteral("insert into DOCREC (NUMINT, TIPO) values (5, 'Venda')"));
    Sql(QStringLiteral("insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE) values (1, 5, 1, 1), (2, 5, 1, 1)"));
    Sql(QStringLiteral("insert into docrecitEmb (ID_Item, Embalagem, Peso, Cobrado) values (1, 50, 5, 'N'), (1, 51, 3, 'S'), (2, 51, 2, 'S')"));
    // ID only orders the rows and is not part of the text, so the comparison covers item, product,
    // weight and charge.
    const auto tabela = [] {
        QStringList r;
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select ID_Item, Embalagem, Peso, Cobrado from docrecitEmb order by ID"));
        d.open();
        for (; !d.eof(); d.next())
            r << QStringLiteral("%1 %2 %3 %4").arg(d.field(0).asInteger()).arg(d.field(1).asInteger()).arg(d.field(2).asFloat()).arg(d.field(3).asString());
        return r.join(u';');
    };
    const QString antes = tabela();
    // ID_TEMP starts at 0 for each row and the load has to fill it in. The lock type decides
    // whether it can: a read-only set makes the load fail.
    const auto itens = [](db::LockType trava) {
        auto d = std::make_unique<db::Dataset>();
        d->setConnection(&ModuloDados->Empresa);
        d->setLockType(trava);
        d->setSql(QStringLiteral("select ID_ITEM, 0 as ID_TEMP from DOCRECIT where NUMINT = 5 order by ID_ITEM"));
        d->open();
        return d;
    };
    TEdicaoDocFinEmbalagem janela(nullptr);
    int contador = 0;
    {
        auto somenteLeitura = itens(db::LockType::ReadOnly);
        EXPECT_ANY_THROW(janela.CarregarEmbalagens(*somenteLeitura, contador));
        EXPECT_TRUE(janela.FalhaNaCarga());
        // The failed load stays recorded in the window, so the later save throws before touching
        // the table.
        EXPECT_THROW(janela.GravarEmbalagens(*somenteLeitura), EErro);
        EXPECT_EQ(tabela(), antes);
    }
    auto lidos = itens(db::LockType::BatchOptimistic);
    // The same window loads again: success clears the failure, and three entries, not more, show
    // that nothing of the partial load remained.
    janela.CarregarEmbalagens(*lidos, contador);
    EXPECT_FALSE(janela.FalhaNaCarga());
    ASSERT_EQ(janela.Entradas().size(), 3u);
    const int item = janela.Entradas()[0].Item;
    EXPECT_EQ(janela.CalcularPesoLiquido(item, 100), 95);
    // an "OK" whose post fails keeps the list
    janela.PrepararItem(item);
    // Attached after PrepararItem has filled the grid, so only the post that OK makes is refused.
    janela.qryEmbalagem.beforePost.chain([](db::Dataset &) { throw EErro(QStringLiteral("recusada")); });
    janela.qryEmbalagem.first();
    janela.qryEmbalagem.edit();
    janela.qryEmbalagem.fieldByName(QStringLiteral("Peso")).setValue(50.0);
    // Called with no guard, so the refusal must be handled inside btnOKClick. Had the edited
    // weight of 50 been taken, the net weight below would be 50 instead of 95.
    janela.btnOKClick();
    ASSERT_EQ(janela.Entradas().size(), 3u);
    EXPECT_EQ(janela.CalcularPesoLiquido(item, 100), 95);
    EXPECT_FALSE(janela.Alterado()) << "nothing confirmed: the save leaves the table";
    janela.GravarEmbalagens(*lidos);
    EXPECT_EQ(tabela(), antes);
}

}
