// The link of a supplier's product code to a product: written by OK with a product, and the
// question when the window closes without one.
#include "CM/fornecedores/VinculoProdutoFornecedor.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>

namespace {

// Drives the link window over a dataset row that the test itself owns. The fixture seeds product
// 10 and supplier 500, leaves a local row in insert state and hands it to each window through a
// data source. The test closes one window without a product and confirms a second with one,
// reading the outcome from the row's state and the dialog's result. Both windows share the row, so
// the first must leave it in insert for the second to post it.
class VinculoProdutoFornecedor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The base set-up can skip or fail, and a return there leaves only that method; the
        // inserts below need its connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        ModuloDados->Empresa.execute(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo) values (10, 'P10', 'Parafuso', 'G')"));
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (500, 'Ferragens')"));
        // the caller's link row, its supplier and code set
        vinculo.setLocal(true);
        vinculo.addField(QStringLiteral("FORNECEDOR"), db::FieldType::Integer, 0);
        vinculo.addField(QStringLiteral("CODREF"), db::FieldType::String, 30);
        vinculo.addField(QStringLiteral("numref"), db::FieldType::Integer, 0);
        vinculo.addField(QStringLiteral("DESCRICAO"), db::FieldType::String, 120);
        vinculo.open();
        vinculo.append();
        vinculo.fieldByName(QStringLiteral("FORNECEDOR")).setValue(500);
        vinculo.fieldByName(QStringLiteral("CODREF")).setValue(QStringLiteral("ABC-1"));
    }
    db::Dataset vinculo{QStringLiteral("REFFOR")};
    // Declared after the row because it takes its address, and so destroyed before it.
    db::DataSource fonte{&vinculo};
};

TEST_F(VinculoProdutoFornecedor, OKComProdutoGravaSemProdutoPergunta)
{
    {
        TVinculoProdutoFornecedor janela(nullptr, &fonte);
        EXPECT_EQ(janela.cbxNumcad->text(), QStringLiteral("Ferragens"));
        EXPECT_FALSE(janela.edtCodref->isEnabled());
        // without a product: No keeps the window, Yes closes it without a link
        presenter.answers = {ui::ModalResult::No};
        janela.btnOKClick();
        EXPECT_EQ(presenter.texts().last(),
                  QString::fromUtf8("Não foi informado o produto. O lançamento será inicializado sem este item. Deseja continuar?"));
        EXPECT_EQ(janela.result(), 0);
        // Still in insert: the refused close neither posted nor cancelled the caller's row.
        EXPECT_EQ(vinculo.state(), db::DatasetState::Insert);
        presenter.answers = {ui::ModalResult::Yes};
        janela.reject();
        EXPECT_EQ(janela.result(), int(QDialog::Rejected));
    }
    TVinculoProdutoFornecedor janela(nullptr, &fonte);
    // The product is set on the row, not typed in the window, whose description follows through
    // the data source.
    vinculo.fieldByName(QStringLiteral("numref")).setValue(10);
    EXPECT_EQ(janela.edtIdentProd->text(), QStringLiteral("Parafuso"));
    // The presenter still holds the texts of the first window, so the check compares counts.
    const int perguntas = presenter.texts().size();
    janela.btnOKClick();
    EXPECT_EQ(janela.result(), int(QDialog::Accepted));
    EXPECT_EQ(presenter.texts().size(), perguntas);
    EXPECT_EQ(vinculo.state(), db::DatasetState::Browse) << "the row is written";
    EXPECT_EQ(vinculo.fieldByName(QStringLiteral("numref")).asInteger(), 10);
}

}
