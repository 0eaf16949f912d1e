// The quotation-map editor driven headless: the products and the bid wait for the header to be
// saved, a product brings its invited suppliers, a bid typed gets its amounts, the map is found
// again by its number, and "Excluir" (registration mode only) takes everything with it.
#include "CM/mapas/EdicaoMapaCotacao.h"
#include "CM/mapas/FornecedoresDoMapa.h"
#include "CM/mapas/VinculoMapaOS.h"
#include "Repositorio/core/Personalizacao.h"
#include "database/procedures/Compras.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QItemSelectionModel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

namespace {

// Product 10 has the type 'PECA' and grupfor ties suppliers 1 and 2 to that type, so adding the
// product is enough to invite both.
class EdicaoMapaCotacao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The procedures are registered once the connection is up and before any window runs that
        // depends on them.
        database::RegistrarProcedimentosDasCompras();
        database::RegistrarProcedimentosDeNumeracao();
        empresa(QStringLiteral("insert into FORNEC (FORNECEDOR) values (1), (2)"));
        // A supplier's name lives in the general database and its supplier row in the company's,
        // joined by the same number, so both inserts are needed.
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (1, 'Um'), (2, 'Dois')"));
        empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, TipRef) values (10, 'P10', 'Parafuso', 'PECA')"));
        empresa(QStringLiteral("insert into grupfor (fornecedor, TIPREF) values (1, 'PECA'), (2, 'PECA')"));
    }
    // Runs SQL behind the window's back: a grid already filled does not show the change until the
    // window reads again.
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Gives the first field of the first row, or an empty QVariant when there is no row. Since
    // that also turns into 0, the checks that expect 0 ask for a count, which yields a row in any
    // case.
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
    // The mode 2 is the one that offers "Excluir"; the window made with 1 at the end of this test
    // hides it.
    TEdicaoMapaCotacao janela(nullptr, 2);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Mapa de Cotação"));
    EXPECT_FALSE(janela.grdProdutos->isEnabled()) << "nothing but the header before it is saved";
    EXPECT_FALSE(janela.pnlCotacao->isEnabled());
    janela.edtLocal->setText(QStringLiteral("001"));
    janela.edtPrevisao->setText(QStringLiteral("20/05/2026"));
    janela.edtObservacao->setText(QStringLiteral("obra nova"));
    janela.btnGravar->click();
    // An assertion that stops the test, because the steps below look the map up by this number.
    ASSERT_EQ(janela.Mapa(), 1) << "the first number of the place";
    EXPECT_EQ(janela.edtNumero->text(), QStringLiteral("1"));
    EXPECT_TRUE(janela.grdProdutos->isEnabled());
    EXPECT_FALSE(janela.grdFornecedores->isEnabled()) << "no product yet";

    // The field takes the product's number (Numref 10), not its code P10.
    janela.edtProduto->setText(QStringLiteral("10"));
    janela.edtQtde->setText(QStringLiteral("4"));
    janela.btnIncluirProduto->click();
    ASSERT_EQ(janela.grdProdutos->rowCount(), 1);
    EXPECT_EQ(janela.grdProdutos->item(0, 2)->text(), QStringLiteral("Parafuso"));
    // Checked before a row is made current: with fewer than two suppliers the bid below would have
    // no row to belong to.
    ASSERT_EQ(janela.grdFornecedores->rowCount(), 2) << "the suppliers of the product's type";
    EXPECT_TRUE(janela.pnlCotacao->isEnabled());
    // The current row decides which bid the fields below edit. Row 1 is supplier 2, as the query
    // after saving confirms.
    janela.grdFornecedores->setCurrentCell(1, 0);
    // Numbers are typed with a decimal comma. Quantity 4 at 2,5 gives 10,00, and freight of 1
    // brings the amount to pay to 11,00.
    janela.edtValorUnitario->setText(QStringLiteral("2,5"));
    janela.edtFrete->setText(QStringLiteral("1"));
    janela.btnGravarCotacao->click();
    EXPECT_EQ(janela.edtValorTotal->text(), QStringLiteral("10,00"));
    EXPECT_EQ(janela.edtValorAPagar->text(), QStringLiteral("11,00"));
    // Read from the table, so the amount is known to be stored for supplier 2 and not just shown
    // in the fields.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select PAGAR from MapcotSI where FORNECEDOR = 2")).toDouble(), 11.0);

    // Starting a new map only empties the window; the saved one stays in the database and is
    // opened again below.
    janela.btnNovo->click();
    EXPECT_EQ(janela.Mapa(), 0);
    EXPECT_EQ(janela.grdProdutos->rowCount(), 0);
    janela.edtNumero->setText(QStringLiteral("1"));
    // Setting the text in code does not raise editingFinished, so it is emitted by hand, as when
    // the operator leaves the field.
    emit janela.edtNumero->editingFinished();
    EXPECT_EQ(janela.Mapa(), 1);
    EXPECT_EQ(janela.edtObservacao->text(), QStringLiteral("obra nova"));
    EXPECT_EQ(janela.edtPrevisao->text(), QStringLiteral("20/05/2026"));
    EXPECT_EQ(janela.grdProdutos->rowCount(), 1);

    janela.btnExcluir->click();
    EXPECT_EQ(janela.Mapa(), 0);
    // Counts cannot be negative, so a sum of 0 proves that header, items and bids are all gone.
    EXPECT_EQ(valor(QStringLiteral("select (select count(*) from MAPCOT) + (select count(*) from MapcotIt) + (select count(*) from MapcotSI) as n")).toInt(), 0);

    TEdicaoMapaCotacao movimento(nullptr, 1);
    // The window is not shown here, so isVisible would be false in either mode; isVisibleTo tells
    // whether the button itself was hidden.
    EXPECT_FALSE(movimento.btnExcluir->isVisibleTo(&movimento)) << "the movement menu's mode deletes nothing";
}

// "Incluir fornecedores" invites a typed supplier to every product, or to the marked ones only;
// "Excluir fornecedores" withdraws the supplier chosen in its window; the link to a service
// order shows with option 12 and hands the map to its window.
TEST_F(EdicaoMapaCotacao, FornecedoresDoMapaEVinculoComOS)
{
    // A second product of the same type, so suppliers 1 and 2 get two bids each and "every
    // product" differs from "the marked one".
    empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, TipRef) values (20, 'P20', 'Porca', 'PECA')"));
    // Supplier 3 has no row in grupfor, so it can enter the map only through the adding window.
    empresa(QStringLiteral("insert into FORNEC (FORNECEDOR) values (3)"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (3, 'Tres')"));
    // The option is on only while the window is built. The link still shows after it is switched
    // off again, so the constructor is what decides, and later tests do not inherit the option.
    DefinirPersonalizacaoCliente(12, true);
    TEdicaoMapaCotacao janela(nullptr, 1);
    DefinirPersonalizacaoCliente(12, false);
    EXPECT_FALSE(janela.lblVinculoReqOs->isHidden()) << "shown with option 12";
    EXPECT_FALSE(janela.lblIncluirFornecedores->isEnabled()) << "no map yet";
    janela.edtLocal->setText(QStringLiteral("001"));
    janela.edtPrevisao->setText(QStringLiteral("20/05/2026"));
    janela.btnGravar->click();
    for (const char *produto : {"10", "20"}) {
        janela.edtProduto->setText(QString::fromLatin1(produto));
        janela.edtQtde->setText(QStringLiteral("2"));
        janela.btnIncluirProduto->click();
    }
    ASSERT_EQ(janela.grdProdutos->rowCount(), 2);
    EXPECT_TRUE(janela.lblIncluirFornecedores->isEnabled());
    EXPECT_EQ(janela.lblIncluirFornecedores->toolTip(), QStringLiteral("Incluir novos fornecedores"));
    // Counts the supplier's bids, one per product it was invited to: 2 means both products, 1 a
    // single one.
    const auto contar = [](int fornecedor) {
        return valor(QStringLiteral("select count(*) from MapcotSI where FORNECEDOR = %1").arg(fornecedor)).toInt();
    };
    // Adds the whole row to the selection without moving the current cell, which keeps being
    // marked apart from being current.
    const auto marcar = [](QTableWidget *g, int linha) {
        g->selectionModel()->select(g->model()->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // Answers the adding window in the operator's place: the callback fills it and the returned
    // value acts as the button pressed. The runner must exist before the click and lasts only for
    // this call, so each case gets its own.
    const auto incluir = [&](const std::function<void(TEdicaoMapaInclusaoFornecedores &)> &preencher, ui::ModalResult resposta) {
        ui::ScopedModalRunner modal([&](QWidget *w) {
            auto *e = qobject_cast<TEdicaoMapaInclusaoFornecedores *>(w);
            EXPECT_NE(e, nullptr);
            // A window of another type is cancelled, since the failed expectation alone would not
            // stop the null pointer from being used.
            if (!e)
                return int(ui::ModalResult::Cancel);
            preencher(*e);
            return int(resposta);
        });
        janela.lblIncluirFornecedores->click();
    };

    // cancelled: nothing; then to every product; then only to the marked one
    incluir([](TEdicaoMapaInclusaoFornecedores &e) { e.DigitarFornecedor(QStringLiteral("3")); }, ui::ModalResult::Cancel);
    EXPECT_EQ(contar(3), 0);
    incluir(
        [](TEdicaoMapaInclusaoFornecedores &e) {
            EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Novos fornecedores para o mapa número 1"));
            e.DigitarFornecedor(QStringLiteral("3"));
        },
        ui::ModalResult::Ok);
    EXPECT_EQ(contar(3), 2);
    EXPECT_EQ(janela.grdFornecedores->rowCount(), 3) << "the current product's bids read again";
    // Takes the two new bids away again, so the single bid counted after the next case can only
    // come from the marked product.
    empresa(QStringLiteral("delete from MapcotSI where FORNECEDOR = 3"));
    incluir(
        [&](TEdicaoMapaInclusaoFornecedores &e) {
            e.DigitarFornecedor(QStringLiteral("3"));
            // With the box ticked the selection limits the invitation. Row 1 is product 20, which
            // the query below confirms.
            e.cbxApenasMarcados->setChecked(true);
            marcar(e.grdProdutos, 1);
        },
        ui::ModalResult::Ok);
    EXPECT_EQ(contar(3), 1);
    EXPECT_EQ(valor(QStringLiteral("select i.NUMREF from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT where s.FORNECEDOR = 3")).toInt(), 20);

    // the supplier chosen in the removing window leaves every product; the others stay
    {
        ui::ScopedModalRunner modal([&](QWidget *w) {
            auto &e = *qobject_cast<TEdicaoMapaExclusaoFornecedores *>(w);
            EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Exclui fornecedores do mapa número 1"));
            // The supplier is looked up by name, so the test does not rest on the row order;
            // making its cell current is what Fornecedor() reports.
            for (int l = 0; l < e.grdFornecedores->rowCount(); ++l)
                if (e.grdFornecedores->item(l, 1)->text() == u"Um")
                    e.grdFornecedores->setCurrentCell(l, 0);
            EXPECT_EQ(e.Fornecedor(), 1);
            return int(ui::ModalResult::Ok);
        });
        janela.lblExcluirFornecedores->click();
    }
    // Supplier 1 goes from two bids to none, supplier 2 keeps both and supplier 3 keeps the one on
    // product 20.
    EXPECT_EQ(contar(1), 0);
    EXPECT_EQ(contar(2), 2);
    EXPECT_EQ(contar(3), 1);

    // the link opens its window over this map
    int mapaDoVinculo = -1;
    {
        ui::ScopedModalRunner modal([&](QWidget *w) {
            auto *v = qobject_cast<TVinculoMapaOS *>(w);
            EXPECT_NE(v, nullptr);
            if (!v)
                return int(ui::ModalResult::Cancel);
            mapaDoVinculo = v->Requisicao();
            // The sector alone is enough to link the map, as no order is typed here. The window's
            // own result is passed on, so a refusal would reach the editor as a refusal.
            v->cbxSetor->setEditText(QStringLiteral("Oficina"));
            v->btnOkClick();
            return v->result();
        });
        janela.lblVinculoReqOs->click();
    }
    EXPECT_EQ(mapaDoVinculo, 0) << "a map made by hand has no requisition";
    EXPECT_EQ(valor(QString::fromUtf8("select count(*) from MapcotIt where NUMMAP = 1 and \"RequisiçãoIt\" is null")).toInt(), 0)
        << "every item linked to the new requisition";
}


// "Nome" and "Sigla" of the adding list offer the suppliers, each with its number, the other of
// the two and its contact of the purchasing sector; the one chosen fills the row by its number.
TEST_F(EdicaoMapaCotacao, NomeESiglaEscolhidosNaLista)
{
    empresa(QString::fromUtf8("update PEMPRESA set [SetorMapaCotação] = 'Compras'"));
    // Two suppliers share the name and one short name is the start of the other, so the text alone
    // cannot tell which was chosen; only the number can.
    empresa(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR) values (4, 'QTR'), (5, 'QTR2')"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (4, 'Quatro'), (5, 'Quatro')"));
    // Ana is the contact expected although Zilda is inserted first, and Beto is left out for being
    // of another sector.
    empresa(QStringLiteral("insert into CONTATOS (Numcad, Nome, Setor, Telefone) values (4, 'Zilda', 'Compras', '111'), "
                           "(4, 'Ana', 'Compras', '222'), (4, 'Beto', 'Vendas', '333')"));
    TEdicaoMapaInclusaoFornecedores e;
    // No map is created in this test: only the list of suppliers to add is used.
    e.Preparar(1);
    e.show();
    // Both cases pick supplier 4, once through the name column and once through the short name
    // column, and must end in the same row.
    const struct {
        int coluna;
        const char *editor, *escolha;
    } casos[] = {{1, "edtNome", "Quatro"}, {2, "edtSigla", "QTR"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.editor);
        // The last row is where a new supplier is typed.
        const int linha = e.grdFornecedores->rowCount() - 1;
        e.grdFornecedores->setCurrentCell(linha, c.coluna);
        // The editor exists only while the cell is being edited, so the cell is opened first and
        // the line edit is then found by its object name.
        e.grdFornecedores->editItem(e.grdFornecedores->item(linha, c.coluna));
        auto *texto = e.grdFornecedores->findChild<QLineEdit *>(QString::fromLatin1(c.editor));
        ASSERT_TRUE(texto && texto->completer());
        // This is the full list behind the completer and not its filtered view, so it can be
        // searched without typing.
        const QAbstractItemModel *lista = texto->completer()->model();
        // the supplier 4 of the two of one name, with its columns
        int i = -1;
        for (int r = 0; r < lista->rowCount(); ++r)
            if (lista->index(r, 1).data().toString() == u"4")
                i = r;
        // Without a match the index stays at -1 and would read nothing but empty cells.
        ASSERT_GE(i, 0) << lista->rowCount();
        QStringList colunas;
        for (int k = 0; k < lista->columnCount(); ++k)
            colunas << lista->index(i, k).data().toString();
        // The chosen text comes first, then the number, the other of the two names, the contact
        // and the phone. By name that is Quatro, 4, QTR, Ana, 222; by short name QTR and Quatro
        // change places.
        EXPECT_EQ(colunas, (QStringList{c.escolha, "4", c.coluna == 1 ? "QTR" : "Quatro", "Ana", "222"}));
        // as the list hands its choice over, then the cell left
        texto->setText(QString::fromLatin1(c.escolha));
        emit texto->completer()->activated(lista->index(i, 0));
        // Leaving the cell ends the editing, so the row is read only after this move.
        e.grdFornecedores->setCurrentCell(linha, 3);
        ASSERT_EQ(e.Fornecedores().size(), 1u);
        EXPECT_EQ(e.Fornecedores().front(), 4);
        QStringList linhaLida;
        for (int k = 0; k < e.grdFornecedores->columnCount(); ++k)
            linhaLida << e.grdFornecedores->item(linha, k)->text();
        // The row has the same column order for both cases: number, name, short name, contact and
        // phone.
        EXPECT_EQ(linhaLida, (QStringList{"4", "Quatro", "QTR", "Ana", "222"}));
        // Empties the list again, so the second case also starts without supplier 4 and can expect
        // exactly one.
        e.ExcluirFornecedorDaLista(linha);
    }
}

}
