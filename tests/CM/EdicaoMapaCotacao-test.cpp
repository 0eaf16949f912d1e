// The quotation-map editor driven headless: the products and the bid wait for the header to be
// saved, a product brings its invited suppliers, a bid typed gets its amounts, the map is found
// again by its number, and "Excluir" (registration mode only) takes everything with it.
#include "CM/EdicaoMapaCotacao.h"
#include "database/procedures/Compras.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Walks one quotation map through its whole life in the editor, using the window's own controls
// and checking both the form and the tables. The fixture seeds two suppliers and one product
// linked by the product type, and the single test depends on its steps running in order, each
// using what the previous one saved.
class EdicaoMapaCotacao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The base set-up may have skipped or failed, and returning from it doesn't stop this one;
        // the inserts below need its connections.
        if (IsSkipped() || HasFatalFailure())
            return;
        database::RegistrarProcedimentosDasCompras();
        database::RegistrarProcedimentosDeNumeracao();
        empresa(QStringLiteral("insert into FORNEC (FORNECEDOR) values (1), (2)"));
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (1, 'Um'), (2, 'Dois')"));
        empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, TipRef) values (10, 'P10', 'Parafuso', 'PECA')"));
        // Both suppliers serve type PECA, the type of product 10, which is why the test expects
        // two supplier rows.
        empresa(QStringLiteral("insert into grupfor (fornecedor, TIPREF) values (1, 'PECA'), (2, 'PECA')"));
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
};

TEST_F(EdicaoMapaCotacao, MapaDigitadoCotadoEncontradoEExcluido)
{
    // The second argument is the mode: 2 allows deletion, while 1, used at the end, hides the
    // button.
    TEdicaoMapaCotacao janela(nullptr, 2);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Mapa de Cotação"));
    EXPECT_FALSE(janela.grdProdutos->isEnabled()) << "nothing but the header before it is saved";
    EXPECT_FALSE(janela.pnlCotacao->isEnabled());
    janela.edtLocal->setText(QStringLiteral("001"));
    janela.edtPrevisao->setText(QStringLiteral("20/05/2026"));
    janela.edtObservacao->setText(QStringLiteral("obra nova"));
    janela.btnGravar->click();
    // An assertion that ends the test, since every later step needs a saved map.
    ASSERT_EQ(janela.Mapa(), 1) << "the first number of the place";
    EXPECT_EQ(janela.edtNumero->text(), QStringLiteral("1"));
    EXPECT_TRUE(janela.grdProdutos->isEnabled());
    EXPECT_FALSE(janela.grdFornecedores->isEnabled()) << "no product yet";

    janela.edtProduto->setText(QStringLiteral("10"));
    janela.edtQtde->setText(QStringLiteral("4"));
    janela.btnIncluirProduto->click();
    ASSERT_EQ(janela.grdProdutos->rowCount(), 1);
    EXPECT_EQ(janela.grdProdutos->item(0, 2)->text(), QStringLiteral("Parafuso"));
    ASSERT_EQ(janela.grdFornecedores->rowCount(), 2) << "the suppliers of the product's type";
    EXPECT_TRUE(janela.pnlCotacao->isEnabled());
    // The second row is supplier 2, whose stored bid is read below.
    janela.grdFornecedores->setCurrentCell(1, 0);
    // Typed with a decimal comma: 4 units at 2,5 make 10,00, and the freight of 1 brings the
    // amount payable to 11,00.
    janela.edtValorUnitario->setText(QStringLiteral("2,5"));
    janela.edtFrete->setText(QStringLiteral("1"));
    janela.btnGravarCotacao->click();
    EXPECT_EQ(janela.edtValorTotal->text(), QStringLiteral("10,00"));
    EXPECT_EQ(janela.edtValorAPagar->text(), QStringLiteral("11,00"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select PAGAR from MapcotSI where FORNECEDOR = 2")).toDouble(), 11.0);

    // Clears the form only; the saved map must still be there to be found by its number.
    janela.btnNovo->click();
    EXPECT_EQ(janela.Mapa(), 0);
    EXPECT_EQ(janela.grdProdutos->rowCount(), 0);
    janela.edtNumero->setText(QStringLiteral("1"));
    // setText doesn't emit editingFinished, so the test emits it to start the search.
    emit janela.edtNumero->editingFinished();
    EXPECT_EQ(janela.Mapa(), 1);
    EXPECT_EQ(janela.edtObservacao->text(), QStringLiteral("obra nova"));
    EXPECT_EQ(janela.edtPrevisao->text(), QStringLiteral("20/05/2026"));
    EXPECT_EQ(janela.grdProdutos->rowCount(), 1);

    janela.btnExcluir->click();
    EXPECT_EQ(janela.Mapa(), 0);
    // Counts can't be negative, so a sum of 0 proves all three tables empty.
    EXPECT_EQ(valor(QStringLiteral("select (select count(*) from MAPCOT) + (select count(*) from MapcotIt) + (select count(*) from MapcotSI) as n")).toInt(), 0);

    TEdicaoMapaCotacao movimento(nullptr, 1);
    // The window is never shown, so isVisible would be false for any button; isVisibleTo tells
    // whether this one was hidden explicitly.
    EXPECT_FALSE(movimento.btnExcluir->isVisibleTo(&movimento)) << "the movement menu's mode deletes nothing";
}

}
