// The price table: the readjustment to the cent as a table, then the products' search and the
// readjustment of every listed product's rows in one transaction on a real company database.
#include "sales/FormacaoPreco.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace formacao_preco_teste {

using namespace sales;

TEST(FormacaoPreco, ReajusteAoCentavo)
{
    const struct {
        double valor, porcentual, reajustado;
    } casos[] = {{10.00, 10, 11.00}, {0.05, 10, 0.06}, {10.00, -10, 9.00}, {0, 10, 0}, {19.99, 0, 19.99}};
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(ValorReajustado(c.valor, c.porcentual), c.reajustado) << c.valor << " " << c.porcentual;
    EXPECT_THROW(SqlDosProdutosDoPreco({}, QStringLiteral("IDENT]; drop table REF; --")), EErro);
}

class PrecoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Executar(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF) values (10, 'Filme', 'G1'), (11, 'Tampa', 'G1'), (12, 'Caixa', 'G2')"));
        Executar(QStringLiteral("insert into [Preço] (Produto, COR, Preco) values (10, 'AZ', 10), (10, 'VD', 0.05), (11, 'AZ', 20), (12, 'AZ', 30)"));
    }
    static void Executar(const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa)) << sql.toStdString(); }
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
    ui::RecordingPresenter presenter;
};

TEST_F(PrecoNoBanco, FalhaNoUltimoProdutoDeixaTodosOsPrecos)
{
    int vez = 0;
    EXPECT_THROW(ReajustarPrecos({10, 11, 12}, QStringLiteral("Preco"), 10, {}, [&](int) {
                     if (++vez == 3)
                         throw EErro(QStringLiteral("falha no último"));
                 }),
                 EErro);
    EXPECT_EQ(Precos(), QStringLiteral("10.00 0.05 20.00 30.00"));
    EXPECT_EQ(ReajustarPrecos({10, 11}, QStringLiteral("Preco"), 10), 3);
    EXPECT_EQ(Precos(), QStringLiteral("11.00 0.06 22.00 30.00"));
    EXPECT_THROW(ReajustarPrecos({10}, QString(), 10), EErro) << "no column chosen";
}

TEST_F(PrecoNoBanco, ListadosReajustadosComOFiltroDeBaixo)
{
    TFormacaoPreco j;
    j.LiberarAoFechar = false;
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Formação do preço"));
    EXPECT_TRUE(j.qryRef().isEmpty());
    // a title before the first search only remembers its column
    j.PesquisarProdutos(QStringLiteral("IDENT"));
    EXPECT_TRUE(j.qryRef().isEmpty());
    EXPECT_EQ(j.OrdemREF, QStringLiteral("IDENT"));
    j.memFiltro->setPlainText(QStringLiteral("TIPREF: G1"));
    j.btnPesquisar->click();
    ASSERT_EQ(j.qryRef().recordCount(), 2);
    EXPECT_EQ(j.qryRef().fieldByName(QStringLiteral("IDENT")).asString(), QStringLiteral("Filme"));
    EXPECT_EQ(j.qryPreco().recordCount(), 2) << "the rows of the product under the cursor";
    j.edtNumref->setText(QStringLiteral("11"));
    j.PesquisarProdutos(j.OrdemREF);
    EXPECT_EQ(j.qryRef().recordCount(), 1);
    j.edtNumref->clear();
    j.PesquisarProdutos(j.OrdemREF);

    // only the blue rows, of every listed product
    j.memReajuste->setPlainText(QStringLiteral("COR: AZ"));
    j.PesquisarReajuste();
    j.edtColuna->setCurrentText(QStringLiteral("Preco"));
    j.edtPorcentual->setValue(-10);
    presenter.answers << ui::ModalResult::No;
    EXPECT_FALSE(j.btnReajustarClick());
    EXPECT_EQ(Precos(), QStringLiteral("10.00 0.05 20.00 30.00"));
    presenter.answers << ui::ModalResult::Yes;
    EXPECT_TRUE(j.btnReajustarClick()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Precos(), QStringLiteral("9.00 0.05 18.00 30.00"));

    // a new row takes the product under the cursor
    j.memReajuste->clear();
    j.PesquisarReajuste();
    j.qryPreco().append();
    j.qryPreco().fieldByName(QStringLiteral("COR")).setValue(QStringLiteral("PR"));
    j.qryPreco().fieldByName(QStringLiteral("Preco")).setValue(5.0);
    j.qryPreco().post();
    EXPECT_EQ(j.qryPreco().recordCount(), 3);
}

}
