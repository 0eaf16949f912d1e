// The supply agreements over a real company: a supplier row refused without a product, written
// as it posts and when the window closes; the listing's statement leaves out rows without a price.
#include "CM/fornecedores/AcordoFornecimento.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>
#include <QTest>
#include <QApplication>

namespace {

// Checks when the agreements window writes its supplier rows and when it refuses them, by working
// the window's dataset directly and, for the product field, by key events. Products come from the
// company database and supplier names from the general one. DefinirProduto has to come before a
// row is posted, and valor reads the table apart from the window's dataset to prove what was
// written.
class AcordoFornecimento : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ModuloDados->Empresa.execute(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo) values (10, 'P10', 'Parafuso', 'G'), "
                                                    "(20, 'P20', 'Porca', 'G')"));
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (500, 'Ferragens'), (501, 'Madeiras')"));
    }
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // Opens a new row and fills it without posting, so the caller decides whether to post it,
    // cancel it or leave it pending.
    static void linha(db::Dataset &d, int fornecedor, const QVariant &valor)
    {
        d.append();
        d.fieldByName(QStringLiteral("FORNECEDOR")).setValue(fornecedor);
        d.fieldByName(QStringLiteral("VALOR")).setValue(valor);
    }
};

// Letters in the product's number are refused by its caption and stay to be mended; the
// product shown until then stays.
TEST_F(AcordoFornecimento, LetrasNoNumeroDoProdutoSaoRecusadas)
{
    TAcordoFornecimento janela;
    janela.show();
    janela.activateWindow();
    // Key events and focus changes depend on an active window, so the test stops here if the
    // window does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    janela.DefinirProduto(10);
    presenter.shown.clear();
    janela.edtNumref->setFocus();
    // Whatever the field holds is selected, so the letters replace it instead of adding to it.
    janela.edtNumref->selectAll();
    QTest::keyClicks(janela.edtNumref, QStringLiteral("dez"));
    // Leaving the field by Tab sets off the check, which shows the message and brings the focus
    // back.
    QTest::keyClick(janela.edtNumref, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("O valor de \"Produto\" deve ser um número inteiro; \"dez\" não é")});
    EXPECT_EQ(janela.edtNumref->text(), QStringLiteral("dez"));
    EXPECT_EQ(QApplication::focusWidget(), janela.edtNumref);
    EXPECT_EQ(janela.edtIdentProd->text(), QStringLiteral("Parafuso"));
    janela.hide();
}

TEST_F(AcordoFornecimento, LinhasGravadasPorProduto)
{
    {
        TAcordoFornecimento janela;
        db::Dataset &f = janela.qryFornecedores;
        linha(f, 500, 2.5);
        try {
            f.post();
            ADD_FAILURE() << "a supplier without a product";
        } catch (const EErro &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("É preciso informar o produto antes de informar os fornecedores e valores."));
        }
        // The refused row is still pending and has to be dropped before a product is set and a new
        // row begun.
        f.cancel();
        janela.DefinirProduto(10);
        EXPECT_EQ(janela.edtIdentProd->text(), QStringLiteral("Parafuso"));
        linha(f, 500, 2.5);
        f.post();
        EXPECT_EQ(f.fieldByName(QStringLiteral("descFornecedor")).asString(), QStringLiteral("Ferragens"));
        // The test fills in no status; a row posted without one ends up as A.
        EXPECT_EQ(valor(QStringLiteral("select SITUACAO from REFFOR where NUMREF = 10 and FORNECEDOR = 500")).toString(), QStringLiteral("A"));
        // a row left half typed is written when the window closes
        linha(f, 501, 0);
        janela.close();
    }
    // Both rows count: 500 posted explicitly and 501 saved on closing, with a value of 0.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from REFFOR where NUMREF = 10")).toInt(), 2);
    TAcordoFornecimento outra;
    outra.DefinirProduto(20);
    EXPECT_TRUE(outra.qryFornecedores.isEmpty()) << "another product has none";
    outra.DefinirProduto(10);
    EXPECT_EQ(outra.qryFornecedores.recordCount(), 2);
    // Starting anew only empties the window; the rows stay in the table, as the listing below
    // shows.
    outra.btnIncluirClick();
    EXPECT_TRUE(outra.qryFornecedores.isEmpty());
    EXPECT_TRUE(outra.edtNumref->text().isEmpty());

    // the listing and the lookup: rows with a price only
    db::Dataset lista;
    lista.setConnection(&ModuloDados->Empresa);
    lista.setSql(cm::InstrucaoDosAcordos());
    lista.open();
    // Of the two rows, 500 at 2.5 is listed and 501 at 0 is not.
    ASSERT_EQ(lista.recordCount(), 1);
    EXPECT_EQ(lista.fieldByName(QStringLiteral("NOMECAD")).asString(), QStringLiteral("Ferragens"));
    TConsultaAcordoDeFornecimento consulta;
    EXPECT_EQ(consulta.windowTitle(), QStringLiteral("Acordo de fornecimento - Consulta"));
}

}
