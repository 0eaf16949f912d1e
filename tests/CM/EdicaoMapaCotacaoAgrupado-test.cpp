// The grouped quotation map driven headless: it opens unnumbered with its tabs off, numbers
// itself through the place's sequence, shows the invited suppliers with their purchasing
// contact, takes one supplier's prices and common conditions at once, moves on to the next
// supplier and the winners, and keeps unapplied conditions when the operator says No.
#include "CM/EdicaoMapaCotacaoAgrupado.h"
#include "database/procedures/Compras.h"
#include "database/procedures/Numeracao.h"
#include "Repositorio/forms/DBEdicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/ModuloConectado.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Works the window through its own widgets and checks the outcome both on screen and in the
// database. SetUp seeds two suppliers, two products of one type and the contacts; the helpers then
// type and click as an operator would, while valor reads back what reached the tables. The map is
// saved before anything that hangs on its number, then products bring in the suppliers, and only
// then are prices collected. A RecordingPresenter declared inside a test supplies the answers and
// keeps the messages from that point on.
class EdicaoMapaCotacaoAgrupado : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base only leaves the base's own SetUp, so it is asked
        // about here before any statement runs on the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        database::RegistrarProcedimentosDasCompras();
        database::RegistrarProcedimentosDeNumeracao();
        empresa(QStringLiteral("insert into FORNEC (FORNECEDOR) values (1), (2)"));
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (1, 'Alfa', '11'), (2, 'Beta', '22')"));
        empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, TipRef, ipi) values (10, 'P10', 'Arruela', 'PECA', 0), "
                               "(20, 'P20', 'Broca', 'PECA', 0)"));
        // Both suppliers serve the type PECA, the type of both products, so each product added to
        // a map invites two suppliers.
        empresa(QStringLiteral("insert into grupfor (fornecedor, TIPREF) values (1, 'PECA'), (2, 'PECA')"));
        empresa(QString::fromUtf8("update PEMPRESA set [SetorMapaCotação] = 'Compras'"));
        // Alfa has one contact in the sector set above and one outside it, and Beta has none,
        // which tells a choice by sector from simply taking a contact.
        empresa(QStringLiteral("insert into CONTATOS (Numcad, Nome, Setor, Telefone, Email) values "
                               "(1, 'Rui', 'Compras', '3333', 'rui@alfa'), (1, 'Ana', 'Vendas', '4444', 'ana@alfa')"));
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Gives the first field of the first row, or a null QVariant when no row is found; the
    // conversions the tests apply turn a null into 0 or an empty text.
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    static bool abaHabilitada(TEdicaoMapaCotacaoAgrupado &j, QWidget *aba)
    {
        return j.pgcMapaCotacaoAgrupado->isTabEnabled(j.pgcMapaCotacaoAgrupado->indexOf(aba));
    }
    static void incluirProduto(TEdicaoMapaCotacaoAgrupado &j, int produto, double qtde)
    {
        j.edtProduto->setText(QString::number(produto));
        j.edtQtde->setText(QString::number(qtde));
        j.btnIncluirProduto->click();
    }
    // The cell must already have an item, as item() gives null for an empty one. Setting the text
    // raises the table's change signal, and processEvents lets work queued by it run before the
    // test looks at the result.
    static void digitar(QTableWidget *g, int linha, int coluna, const QString &texto)
    {
        g->item(linha, coluna)->setText(texto);
        QCoreApplication::processEvents();
    }
};

TEST_F(EdicaoMapaCotacaoAgrupado, AbreSemNumeroEComAsAbasDesligadas)
{
    TEdicaoMapaCotacaoAgrupado j(nullptr);
    EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Mapa de cotação agrupado"));
    EXPECT_EQ(j.Mapa(), 0);
    EXPECT_FALSE(j.pgcMapaCotacaoAgrupado->isEnabled());
    EXPECT_FALSE(abaHabilitada(j, j.tbsMapa));
    EXPECT_FALSE(j.btnAplicar->isEnabled());
    EXPECT_FALSE(j.btnGerarPedidos->isEnabled());
    EXPECT_TRUE(j.grdMapcotIT->isColumnHidden(5)) << "no place per item";

    // no number: the place's sequence numbers it
    j.edtLocal->setText(QStringLiteral("001"));
    j.btnSalvarMapa->click();
    ASSERT_EQ(j.Mapa(), 1);
    EXPECT_EQ(j.edtNummap->text(), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select Tipo from MAPCOT where NUMMAP = 1")).toString(), QStringLiteral("Comum"));
    EXPECT_TRUE(j.pgcMapaCotacaoAgrupado->isEnabled());
    EXPECT_TRUE(abaHabilitada(j, j.tbsMapa));
    EXPECT_FALSE(abaHabilitada(j, j.tbsColeta)) << "no items yet";
    EXPECT_FALSE(abaHabilitada(j, j.tbsVencedor));
    EXPECT_FALSE(j.btnSalvarMapa->isEnabled());

    // the works take the place's spot only once a place is given
    j.edtLocal->clear();
    ui::RecordingPresenter respostas;
    j.lblObra->click();
    EXPECT_EQ(respostas.texts(), QStringList{QString::fromUtf8("Você deve informar o local antes de informar a obra")});
}

TEST_F(EdicaoMapaCotacaoAgrupado, FornecedoresConvidadosComOContatoDeCompras)
{
    TEdicaoMapaCotacaoAgrupado j(nullptr);
    j.btnSalvarMapa->click();
    incluirProduto(j, 10, 4);
    ASSERT_EQ(j.grdMapcotIT->rowCount(), 1);
    ASSERT_EQ(j.grdMapcotSI->rowCount(), 2) << "the catalogue's suppliers";
    EXPECT_EQ(j.grdMapcotSI->item(0, 0)->text(), QStringLiteral("Alfa"));
    EXPECT_EQ(j.grdMapcotSI->item(0, 1)->text(), QStringLiteral("11"));
    EXPECT_EQ(j.grdMapcotSI->item(0, 2)->text(), QStringLiteral("3333"));
    EXPECT_EQ(j.grdMapcotSI->item(0, 3)->text(), QStringLiteral("Rui")) << "the purchasing sector's contact";
    EXPECT_EQ(j.grdMapcotSI->item(1, 1)->text(), QStringLiteral("22"));
    EXPECT_TRUE(j.grdMapcotSI->item(1, 3)->text().isEmpty()) << "no purchasing contact";
    EXPECT_TRUE(abaHabilitada(j, j.tbsColeta));

    // "Exclui fornecedores" takes the current supplier out of every product, nobody else
    incluirProduto(j, 20, 2);
    j.grdMapcotSI->setCurrentCell(1, 0);
    ui::RecordingPresenter respostas;
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    respostas.answers = {ui::ModalResult::Yes};
    j.lblExcluiFornecedores->click();
    // Two products with two suppliers make four rows; taking Beta out leaves Alfa's two, one per
    // product.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where FORNECEDOR = 2")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where FORNECEDOR = 1")).toInt(), 2);
}

TEST_F(EdicaoMapaCotacaoAgrupado, ColetaDeUmFornecedorAplicadaEOProximo)
{
    TEdicaoMapaCotacaoAgrupado j(nullptr);
    j.btnSalvarMapa->click();
    incluirProduto(j, 10, 1);
    incluirProduto(j, 20, 1);
    j.pgcMapaCotacaoAgrupado->setCurrentWidget(j.tbsColeta);
    ASSERT_EQ(j.pgcMapaCotacaoAgrupado->currentWidget(), j.tbsColeta);
    ASSERT_EQ(j.grdMapcotSICol->rowCount(), 2);
    EXPECT_EQ(j.grdMapcotSICol->item(0, 0)->text(), QStringLiteral("Alfa"));
    ASSERT_EQ(j.grdMapcotITCol->rowCount(), 2);
    EXPECT_FALSE(j.btnAplicar->isEnabled());

    // Column 6 takes the price. With a quantity of 1 on each product the supplier's total is 100 +
    // 300 = 400.
    digitar(j.grdMapcotITCol, 0, 6, QStringLiteral("100"));
    digitar(j.grdMapcotITCol, 1, 6, QStringLiteral("300"));
    EXPECT_TRUE(j.btnAplicar->isEnabled());
    EXPECT_DOUBLE_EQ(j.qryMapcotSIAcm.fieldByName(QStringLiteral("VALOR")).asFloat(), 400);
    // The common conditions are one record for the supplier; posting it works out the amount to
    // pay, 400 + 10 = 410, and spreads the freight over the items.
    j.qryMapcotSIAcm.edit();
    j.qryMapcotSIAcm.fieldByName(QStringLiteral("FRETE")).setValue(10);
    j.qryMapcotSIAcm.fieldByName(QStringLiteral("VENDEDOR")).setValue(QStringLiteral("Carla"));
    j.qryMapcotSIAcm.post();
    EXPECT_DOUBLE_EQ(j.qryMapcotSIAcm.fieldByName(QStringLiteral("PAGAR")).asFloat(), 410);
    // The freight is shared by value: 10 x 300 / 400 = 7.5 for product 20, already in the table
    // while the conditions are still unapplied.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select FRETE from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT "
                                          "where s.FORNECEDOR = 1 and i.NUMREF = 20")).toDouble(), 7.5);

    // No to the question keeps the supplier and its conditions
    ui::RecordingPresenter respostas;
    respostas.answers = {ui::ModalResult::No};
    // Moving to Beta raises the question. With No the selection goes back to row 0, and the apply
    // button stays on because the changes are still pending.
    j.grdMapcotSICol->setCurrentCell(1, 0);
    EXPECT_EQ(j.grdMapcotSICol->currentRow(), 0);
    EXPECT_TRUE(j.btnAplicar->isEnabled());
    ASSERT_EQ(respostas.shown.size(), 1u);
    EXPECT_TRUE(respostas.shown.front().message.text.startsWith(QString::fromUtf8("A cotação para este fornecedor foi alterada.")));
    // and closing with unapplied conditions asks too
    respostas.answers = {ui::ModalResult::No};
    // close() gives false when the window refuses to close. The list still holds the earlier
    // question, hence the look at its last entry.
    EXPECT_FALSE(j.close());
    EXPECT_TRUE(respostas.shown.back().message.text.startsWith(QStringLiteral("O mapa foi alterado.")));

    // Applying writes the seller to both of Alfa's rows, turns the button off and selects Beta by
    // itself.
    j.btnAplicar->click();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where FORNECEDOR = 1 and VENDEDOR = 'Carla'")).toInt(), 2);
    EXPECT_FALSE(j.btnAplicar->isEnabled());
    EXPECT_EQ(j.grdMapcotSICol->currentRow(), 1) << "the next supplier";
    // Beta quotes only the first product, 90 against Alfa's 100; applying is accepted with the
    // second left untyped.
    digitar(j.grdMapcotITCol, 0, 6, QStringLiteral("90"));
    j.btnAplicar->click();
    EXPECT_EQ(j.pgcMapaCotacaoAgrupado->currentWidget(), j.tbsVencedor) << "after the last supplier, the winners";
    EXPECT_TRUE(j.btnGerarPedidos->isEnabled());

    // the best offer of each product wins
    j.lblMarcarAutomaticamente->click();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where VENCEDOR = 'S'")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("select s.FORNECEDOR from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT "
                                   "where s.VENCEDOR = 'S' and i.NUMREF = 10")).toInt(), 2) << "Beta's 90 on the first product";
}

}
