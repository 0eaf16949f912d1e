// The price table: the readjustment to the cent as a table, then the products' search and the
// readjustment of every listed product's rows in one transaction on a real company database;
// without price characteristics the table's own columns added, ordered by and dropped, with
// them the rows read and priced by the characteristics of the product's group.
#include "sales/FormacaoPreco.h"

#include "Repositorio/custom/PedeNovaColuna.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace formacao_preco_teste {

using namespace sales;

TEST(FormacaoPreco, ReajusteAoCentavo)
{
    // Five cases worked by hand: 0.05 plus 10% is 0.055, which must round up to 0.06, while 19.99
    // at 0% must come back untouched. A zero price stays zero and a negative percentage lowers the
    // price.
    const struct {
        double valor, porcentual, reajustado;
    } casos[] = {{10.00, 10, 11.00}, {0.05, 10, 0.06}, {10.00, -10, 9.00}, {0, 10, 0}, {19.99, 0, 19.99}};
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(ValorReajustado(c.valor, c.porcentual), c.reajustado) << c.valor << " " << c.porcentual;
    // The column name goes into the statement as an identifier, so one that closes the bracket has
    // to be refused with EErro before there is any SQL to run.
    EXPECT_THROW(SqlDosProdutosDoPreco({}, QStringLiteral("IDENT]; drop table REF; --")), EErro);
}

// Base data for the window tests: three products in two groups and four price rows. Product 10 has
// two rows, so a count of rows and a count of products cannot be confused.
class PrecoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Executar(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF) values (10, 'Filme', 'G1'), (11, 'Tampa', 'G1'), (12, 'Caixa', 'G2')"));
        // The 0.05 row makes rounding to the cent visible in the database as well, and the colours
        // let a filter pick some rows of a product and leave others.
        Executar(QStringLiteral("insert into [Preço] (Produto, COR, Preco) values (10, 'AZ', 10), (10, 'VD', 0.05), (11, 'AZ', 20), (12, 'AZ', 30)"));
    }
    // ASSERT_TRUE can only be used in a function returning void. On failure the statement itself
    // is printed.
    static void Executar(const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa)) << sql.toStdString(); }
    // Reads the prices through a dataset of its own, so a check sees what the table holds and not
    // what the window has loaded. Ordering by ID fixes the positions: product 10 blue, product 10
    // VD, product 11, product 12.
    static QString Precos()
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select Preco from [Preço] order by ID"));
        d.open();
        QStringList r;
        for (; !d.eof(); d.next())
            r << QString::number(d.field(0).asFloat(), 'f', 2);
        return r.join(u' ');
    }
    // Answers are queued here before the click that asks for them; the recorded texts are printed
    // when a step fails.
    ui::RecordingPresenter presenter;
};

TEST_F(PrecoNoBanco, FalhaNoUltimoProdutoDeixaTodosOsPrecos)
{
    // The callback counts its calls and throws on the third, as many as there are products in the
    // list. The prices must then read exactly as inserted, which holds only if the whole run is
    // undone together.
    int vez = 0;
    EXPECT_THROW(ReajustarPrecos({10, 11, 12}, QStringLiteral("Preco"), 10, {}, [&](int) {
                     if (++vez == 3)
                         throw EErro(QStringLiteral("falha no último"));
                 }),
                 EErro);
    EXPECT_EQ(Precos(), QStringLiteral("10.00 0.05 20.00 30.00"));
    // The result counts rows, not products: two of product 10 and one of product 11 give 3.
    // Product 12 is not in the list and keeps its 30.00.
    EXPECT_EQ(ReajustarPrecos({10, 11}, QStringLiteral("Preco"), 10), 3);
    EXPECT_EQ(Precos(), QStringLiteral("11.00 0.06 22.00 30.00"));
    EXPECT_THROW(ReajustarPrecos({10}, QString(), 10), EErro) << "no column chosen";
}

TEST_F(PrecoNoBanco, ListadosReajustadosComOFiltroDeBaixo)
{
    TFormacaoPreco j;
    // The window is a local variable, destroyed at the end of its scope, so it must not also free
    // itself when closed.
    j.LiberarAoFechar = false;
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Formação do preço"));
    EXPECT_TRUE(j.qryRef().isEmpty());
    // a title before the first search only remembers its column
    j.PesquisarProdutos(QStringLiteral("IDENT"));
    EXPECT_TRUE(j.qryRef().isEmpty());
    EXPECT_EQ(j.OrdemREF, QStringLiteral("IDENT"));
    // The filter is written as field, colon, value. G1 keeps products 10 and 11 and drops 12; by
    // IDENT, Filme comes before Tampa, so the cursor rests on product 10 and its two price rows
    // show.
    j.memFiltro->setPlainText(QStringLiteral("TIPREF: G1"));
    j.btnPesquisar->click();
    ASSERT_EQ(j.qryRef().recordCount(), 2);
    EXPECT_EQ(j.qryRef().fieldByName(QStringLiteral("IDENT")).asString(), QStringLiteral("Filme"));
    EXPECT_EQ(j.qryPreco().recordCount(), 2) << "the rows of the product under the cursor";
    // The product number narrows the search together with the filter text: of the two G1 products
    // only 11 is left.
    j.edtNumref->setText(QStringLiteral("11"));
    j.PesquisarProdutos(j.OrdemREF);
    EXPECT_EQ(j.qryRef().recordCount(), 1);
    // Both products have to be listed again here, because the readjustment below works on the
    // listed products.
    j.edtNumref->clear();
    j.PesquisarProdutos(j.OrdemREF);

    // only the blue rows, of every listed product
    j.memReajuste->setPlainText(QStringLiteral("COR: AZ"));
    j.PesquisarReajuste();
    j.edtColuna->setCurrentText(QStringLiteral("Preco"));
    j.edtPorcentual->setValue(-10);
    // Refusing the confirmation must return false and leave the table as it was.
    presenter.answers << ui::ModalResult::No;
    EXPECT_FALSE(j.btnReajustarClick());
    EXPECT_EQ(Precos(), QStringLiteral("10.00 0.05 20.00 30.00"));
    presenter.answers << ui::ModalResult::Yes;
    EXPECT_TRUE(j.btnReajustarClick()) << presenter.texts().join(u'\n').toStdString();
    // Only two rows change, 10.00 to 9.00 and 20.00 to 18.00. The 0.05 row is not blue, and the
    // 30.00 row is blue but belongs to product 12, which is not listed.
    EXPECT_EQ(Precos(), QStringLiteral("9.00 0.05 18.00 30.00"));

    // a new row takes the product under the cursor
    j.memReajuste->clear();
    j.PesquisarReajuste();
    // No product number is set on the new row. It counts as the third row of product 10 only
    // because the window fills that in.
    j.qryPreco().append();
    j.qryPreco().fieldByName(QStringLiteral("COR")).setValue(QStringLiteral("PR"));
    j.qryPreco().fieldByName(QStringLiteral("Preco")).setValue(5.0);
    j.qryPreco().post();
    EXPECT_EQ(j.qryPreco().recordCount(), 3);

    // the run comes back to the price row the operator was on
    j.qryPreco().locate(QStringLiteral("COR"), QStringLiteral("VD"));
    // The column and the -10 chosen earlier still stand, so this run needs only its confirmation.
    presenter.answers << ui::ModalResult::Yes;
    EXPECT_TRUE(j.btnReajustarClick());
    EXPECT_EQ(j.qryPreco().fieldByName(QStringLiteral("COR")).asString(), QStringLiteral("VD"));
}

TEST_F(PrecoNoBanco, SemCaracteristicaAsColunasSaoDaPropriaTabela)
{
    TFormacaoPreco j;
    j.LiberarAoFechar = false;
    EXPECT_FALSE(j.ModoCaracteristica());
    // The window is never shown, so isVisible would be false for every control; isHidden tells
    // whether a child was hidden on purpose.
    EXPECT_FALSE(j.btnNovaColuna->isHidden());
    EXPECT_FALSE(j.btnRemoverColuna->isHidden());
    EXPECT_TRUE(j.pnlPreco->isHidden()) << "no price panel before products are listed";
    j.edtNumref->setText(QStringLiteral("10"));
    j.btnPesquisar->click();
    EXPECT_FALSE(j.pnlPreco->isHidden());
    EXPECT_TRUE(j.lblPreco->isHidden());

    // Answers the dialog that NovaColuna opens by filling in its fields and accepting. Any other
    // dialog is rejected. The runner has to stay alive until NovaColuna returns, which is why both
    // are in the same scope.
    auto acrescentar = [&](const char *nome, const char *tipo, int tamanho, int decimais) {
        ui::ScopedModalRunner executor([&](QWidget *w) {
            auto *d = qobject_cast<TPedeNovaColuna *>(w);
            if (!d)
                return int(QDialog::Rejected);
            d->edtNome->setText(QString::fromUtf8(nome));
            d->edtTipo->setCurrentText(QString::fromUtf8(tipo));
            d->edtComprimento->setValue(tamanho);
            d->edtDecimais->setValue(decimais);
            return int(QDialog::Accepted);
        });
        return j.NovaColuna();
    };
    ASSERT_TRUE(acrescentar("Atacado", "Numérico", 10, 2)) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(acrescentar("Nota", "Texto", 1, 0)) << presenter.texts().join(u'\n').toStdString();
    ASSERT_NE(j.qryPreco().findField(QStringLiteral("Atacado")), nullptr) << "the rows are read again with the column";
    EXPECT_NE(j.edtColuna->findText(QStringLiteral("Atacado")), -1) << "a new number column can be readjusted";
    EXPECT_EQ(j.qryPreco().recordCount(), 2);

    // ordered by a title; a memo orders nothing
    j.OrdenarPrecos(&j.qryPreco().fieldByName(QStringLiteral("Preco")));
    EXPECT_EQ(j.OrdemPreco, QStringLiteral("Preco"));
    EXPECT_EQ(j.qryPreco().fieldByName(QStringLiteral("COR")).asString(), QStringLiteral("VD"));
    j.OrdenarPrecos(&j.qryPreco().fieldByName(QStringLiteral("Nota")));
    EXPECT_TRUE(j.OrdemPreco.isEmpty());
    EXPECT_EQ(j.qryPreco().recordCount(), 2);
    // An order is set again so that the later check proves the removal cleared it, not the memo
    // title.
    j.OrdenarPrecos(&j.qryPreco().fieldByName(QStringLiteral("Preco")));

    QStringList oferecidas;
    // Notes every column on offer before choosing Atacado; the list is compared after the dialog
    // has closed.
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *d = qobject_cast<TPedeNovaColuna *>(w);
        if (!d)
            return int(QDialog::Rejected);
        for (int i = 0; i < d->edtColunaRemover->count(); ++i)
            oferecidas << d->edtColunaRemover->itemText(i);
        d->edtColunaRemover->setCurrentText(QStringLiteral("Atacado"));
        return int(QDialog::Accepted);
    });
    // Accepting the dialog is not enough: the removal also asks for a confirmation, answered here
    // in advance.
    presenter.answers << ui::ModalResult::Yes;
    ASSERT_TRUE(j.RemoverColuna()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(oferecidas, (QStringList{QStringLiteral("<Selecionar coluna>"), QStringLiteral("COR"), QStringLiteral("Preco"),
                                       QStringLiteral("Atacado"), QStringLiteral("Nota")}))
        << "neither the key, the product nor the branch is offered";
    EXPECT_EQ(j.qryPreco().findField(QStringLiteral("Atacado")), nullptr);
    EXPECT_TRUE(j.OrdemPreco.isEmpty()) << "a removal clears the order";
    EXPECT_EQ(Precos(), QStringLiteral("10.00 0.05 20.00 30.00"));
}

TEST_F(PrecoNoBanco, FiltroEOrdemGuardadosMasNaoAOrdemDosPrecos)
{
    {
        TFormacaoPreco j;
        j.LiberarAoFechar = false;
        j.RestaurarMemorias();
        j.memFiltro->setPlainText(QStringLiteral("TIPREF: G1"));
        j.btnPesquisar->click();
        j.PesquisarProdutos(QStringLiteral("IDENT"));
        j.OrdenarPrecos(&j.qryPreco().fieldByName(QStringLiteral("Preco")));
        EXPECT_EQ(j.grdRef->datasetModel()->highlightedTitle(), QStringLiteral("IDENT"));
        EXPECT_EQ(j.grdPreco->datasetModel()->highlightedTitle(), QStringLiteral("Preco"));
        // Saved while the price order is still set, so its absence in the second window shows that
        // it was left out on purpose. The inner scope ends the first window before the second one
        // reads the memory.
        j.GravarMemorias();
    }
    TFormacaoPreco j;
    j.LiberarAoFechar = false;
    j.RestaurarMemorias();
    EXPECT_EQ(j.memFiltro->toPlainText(), QStringLiteral("TIPREF: G1"));
    EXPECT_EQ(j.OrdemREF, QStringLiteral("IDENT"));
    EXPECT_TRUE(j.OrdemPreco.isEmpty()) << "the price order does not outlive its window";
    EXPECT_TRUE(j.grdRef->datasetModel()->highlightedTitle().isEmpty()) << "no order shown before the first search";
    j.btnPesquisar->click();
    EXPECT_EQ(j.qryRef().fieldByName(QStringLiteral("IDENT")).asString(), QStringLiteral("Filme"));
    EXPECT_EQ(j.grdRef->datasetModel()->highlightedTitle(), QStringLiteral("IDENT"));
}

// Three price characteristics and one that takes no part: the first is checked against the price
// row and the product, the second only shown and kept for every group starting with "G", the
// third hidden.
class PrecoPorCaracteristica : public PrecoNoBanco {
protected:
    void SetUp() override
    {
        PrecoNoBanco::SetUp();
        // Group H1 matches no characteristic, not even the one kept for "G", which gives the case
        // of a product that cannot be priced.
        Executar(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF) values (13, 'Avulso', 'H1')"));
        Executar(QString::fromUtf8("alter table [Preço] add Acabamento varchar(10) null"));
        Executar(QString::fromUtf8("alter table [Preço] add Espessura dec(10,2) null"));
        Executar(QString::fromUtf8("alter table [Preço] add Oculta varchar(5) null"));
        // Ordem differs from the numbering, so Espessura (1) must come before Acabamento (2). The
        // validation and its message are both expressions, reading fields by a Preco or Produto
        // prefix, as in PrecoAcabamento and ProdutoIDENT; the doubled quotes are SQL escapes.
        Executar(QString::fromUtf8(
            "insert into [Características] ([idCaracterísticas], Nome, Tipo, Tamanho, Decimais, Ordem, [Tabela de preço], "
            "[Validação], [MsgErroValidação]) values "
            "(1, 'Acabamento', 'C', 10, 0, 2, 'Editar', 'PrecoAcabamento <> ''Bruto''', '''Sem preço bruto para '' + ProdutoIDENT'), "
            "(2, 'Espessura', 'N', 10, 2, 1, 'Exibir', null, null), (3, 'Oculta', 'C', 5, 0, 3, 'Ocultar', null, null), "
            "(4, 'Solta', 'C', 5, 0, 4, 'Não usar', null, null)"));
        // Espessura is linked to both "G" and "G1", so a G1 product matches it twice and the grid
        // must still show it once.
        Executar(QStringLiteral("insert into CaracGrupo ([idCaracterísticas], Grupo) values (1, 'G1'), (2, 'G'), (2, 'G1'), (3, 'G1'), (4, 'G1')"));
    }
    // Each entry of selected() is a tab-separated text whose first part is the field name; the
    // rest is dropped.
    static QStringList Colunas(const TFormacaoPreco &j)
    {
        QStringList r;
        for (const QString &s : j.grdPreco->selected())
            r << s.section(u'\t', 0, 0);
        return r;
    }
    static void Pesquisar(TFormacaoPreco &j, int produto)
    {
        j.edtNumref->setText(QString::number(produto));
        j.btnPesquisar->click();
    }
};

TEST_F(PrecoPorCaracteristica, ColunasDoGrupoDoProdutoPrecificadas)
{
    TFormacaoPreco j;
    j.LiberarAoFechar = false;
    ASSERT_TRUE(j.ModoCaracteristica());
    EXPECT_TRUE(j.btnNovaColuna->isHidden());
    EXPECT_TRUE(j.btnRemoverColuna->isHidden());

    Pesquisar(j, 10);
    EXPECT_EQ(Colunas(j), (QStringList{QStringLiteral("Espessura"), QStringLiteral("Acabamento"), QStringLiteral("Preco")}))
        << "in the characteristics' order, each once, the hidden one and the unused left out, the price after them";
    // The product number stays in the dataset although the grid does not show it.
    EXPECT_EQ(j.qryPreco().field(0).fieldName(), QStringLiteral("Produto"));
    EXPECT_TRUE(j.qryPreco().fieldByName(QStringLiteral("Espessura")).readOnly());
    EXPECT_FALSE(j.qryPreco().fieldByName(QStringLiteral("Acabamento")).readOnly());
    EXPECT_TRUE(j.lblPreco->isHidden());
    EXPECT_FALSE(j.grdPreco->isHidden());

    // a characteristic priced
    j.qryPreco().append();
    j.qryPreco().fieldByName(QStringLiteral("Acabamento")).setValue(QStringLiteral("Fosco"));
    j.qryPreco().fieldByName(QStringLiteral("Preco")).setValue(12.5);
    j.qryPreco().post();
    // Read back by a separate dataset: the row must carry product 10, which was never typed in.
    db::Dataset lido(QStringLiteral("lido"));
    lido.setConnection(&ModuloDados->Empresa);
    lido.setSql(QString::fromUtf8("select Produto, Preco from [Preço] where Acabamento = 'Fosco'"));
    lido.open();
    ASSERT_EQ(lido.recordCount(), 1);
    EXPECT_EQ(lido.field(0).asInteger(), 10);
    EXPECT_DOUBLE_EQ(lido.field(1).asFloat(), 12.5);

    // refused by its expression, the product's own fields in the message
    j.qryPreco().edit();
    QString erro;
    try {
        // The refusal comes when the value is set, before any post, so the exception is caught
        // around this call. Filme in the message is the IDENT of product 10.
        j.qryPreco().fieldByName(QStringLiteral("Acabamento")).setValue(QStringLiteral("Bruto"));
    } catch (const EErro &e) {
        erro = e.Mensagem();
    }
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Sem preço bruto para Filme"))) << erro.toStdString();
    // Drops the edit left open by the refusal before another product is searched.
    j.qryPreco().cancel();

    Pesquisar(j, 12);
    // Product 12 is in G2: the link to "G" still brings Espessura, but Acabamento is linked to G1
    // alone and goes.
    EXPECT_EQ(Colunas(j), (QStringList{QStringLiteral("Espessura"), QStringLiteral("Preco")})) << "rebuilt for the product's group";

    Pesquisar(j, 13);
    EXPECT_FALSE(j.lblPreco->isHidden());
    EXPECT_EQ(j.lblPreco->text(), QStringLiteral("Não há característica de preço relacionada a este produto"));
    EXPECT_TRUE(j.grdPreco->isHidden());
    EXPECT_TRUE(j.pnlReajuste->isHidden());
    EXPECT_FALSE(j.NovaColuna()) << "the table's columns are the characteristics editor's here";
}

}
