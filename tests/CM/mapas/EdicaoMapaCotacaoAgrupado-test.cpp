// The grouped quotation map driven headless: it opens unnumbered with its tabs off, numbers
// itself through the place's sequence, shows the invited suppliers with their purchasing
// contact, takes one supplier's prices and common conditions at once, moves on to the next
// supplier and the winners, and keeps unapplied conditions when the operator says No.
#include "CM/mapas/EdicaoMapaCotacaoAgrupado.h"
#include "CM/mapas/FornecedoresDoMapa.h"
#include "CM/mapas/VinculoMapaOS.h"
#include "Repositorio/core/Personalizacao.h"
#include "database/procedures/Compras.h"
#include "database/procedures/Numeracao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Alfa and Beta are tied to the products' type and get invited by themselves, while Gama is not
// and enters only through the adding window. Alfa has a contact in each of two sectors, Beta has
// none.
class EdicaoMapaCotacaoAgrupado : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        database::RegistrarProcedimentosDasCompras();
        database::RegistrarProcedimentosDeNumeracao();
        empresa(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR) values (1, 'AL'), (2, 'BT'), (3, 'GM')"));
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (1, 'Alfa', '11'), (2, 'Beta', '22'), "
                                                  "(3, 'Gama', '33')"));
        // The tax rate is 0 on both products, so the totals below are prices plus freight and
        // nothing else.
        empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, TipRef, ipi) values (10, 'P10', 'Arruela', 'PECA', 0), "
                               "(20, 'P20', 'Broca', 'PECA', 0)"));
        empresa(QStringLiteral("insert into grupfor (fornecedor, TIPREF) values (1, 'PECA'), (2, 'PECA')"));
        // Names the sector whose contact is shown with each supplier: Rui matches it and Ana does
        // not.
        empresa(QString::fromUtf8("update PEMPRESA set [SetorMapaCotação] = 'Compras'"));
        empresa(QStringLiteral("insert into CONTATOS (Numcad, Nome, Setor, Telefone, Email) values "
                               "(1, 'Rui', 'Compras', '3333', 'rui@alfa'), (1, 'Ana', 'Vendas', '4444', 'ana@alfa')"));
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Reads one value straight from the company's tables. No row gives an empty QVariant, which
    // turns into 0 or an empty string in the checks.
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // Asks for the tab's own state, which is separate from that of the whole page control. The
    // page is found by its widget, so the order of the tabs does not matter, and a page that was
    // taken out counts as disabled.
    static bool abaHabilitada(TEdicaoMapaCotacaoAgrupado &j, QWidget *aba)
    {
        return j.pgcMapaCotacaoAgrupado->isTabEnabled(j.pgcMapaCotacaoAgrupado->indexOf(aba));
    }
    // Adds a product as typed, which needs a map already saved. The callers pass whole quantities,
    // so 4 becomes "4"; a fraction would be written with a point and not the comma the fields use
    // elsewhere.
    static void incluirProduto(TEdicaoMapaCotacaoAgrupado &j, int produto, double qtde)
    {
        j.edtProduto->setText(QString::number(produto));
        j.edtQtde->setText(QString::number(qtde));
        j.btnIncluirProduto->click();
    }
    // Changing the item's text stands for the operator's typing. Pending events are run before
    // returning, so work queued by the change is done when the caller checks. The cell must
    // already exist.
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
    // Two levels are off at the start: the page control as a whole and each tab within it, so both
    // are checked here and again after saving.
    EXPECT_FALSE(j.pgcMapaCotacaoAgrupado->isEnabled());
    EXPECT_FALSE(abaHabilitada(j, j.tbsMapa));
    EXPECT_FALSE(j.btnAplicar->isEnabled());
    EXPECT_FALSE(j.btnGerarPedidos->isEnabled());
    EXPECT_TRUE(j.grdMapcotIT->isColumnHidden(5)) << "no place per item";

    // no number: the place's sequence numbers it
    j.edtLocal->setText(QStringLiteral("001"));
    j.btnSalvarMapa->click();
    // Nothing was typed in the number field, so the 1 comes from the sequence; the query below
    // relies on it.
    ASSERT_EQ(j.Mapa(), 1);
    EXPECT_EQ(j.edtNummap->text(), QStringLiteral("1"));
    // The kind of map is not set anywhere in the window by this test, yet it has to be stored.
    EXPECT_EQ(valor(QStringLiteral("select Tipo from MAPCOT where NUMMAP = 1")).toString(), QStringLiteral("Comum"));
    EXPECT_TRUE(j.pgcMapaCotacaoAgrupado->isEnabled());
    EXPECT_TRUE(abaHabilitada(j, j.tbsMapa));
    EXPECT_FALSE(abaHabilitada(j, j.tbsColeta)) << "no items yet";
    EXPECT_FALSE(abaHabilitada(j, j.tbsVencedor));
    // Saving leaves nothing to save, so the button goes off until something changes.
    EXPECT_FALSE(j.btnSalvarMapa->isEnabled());

    // the works take the place's spot only once a place is given
    j.edtLocal->clear();
    // From here on messages go to this recorder, which has to exist before the click that raises
    // one.
    ui::RecordingPresenter respostas;
    j.lblObra->click();
    // The whole list is compared, so a second message or any other question would fail as well.
    EXPECT_EQ(respostas.texts(), QStringList{QString::fromUtf8("Você deve informar o local antes de informar a obra")});
}

TEST_F(EdicaoMapaCotacaoAgrupado, FornecedoresConvidadosComOContatoDeCompras)
{
    TEdicaoMapaCotacaoAgrupado j(nullptr);
    // No place is given this time and the map still gets number 1, as the title of the removing
    // window shows further down.
    j.btnSalvarMapa->click();
    incluirProduto(j, 10, 4);
    ASSERT_EQ(j.grdMapcotIT->rowCount(), 1);
    // Rows 0 and 1 are read next. Gama is absent because grupfor does not tie it to the product's
    // type.
    ASSERT_EQ(j.grdMapcotSI->rowCount(), 2) << "the catalogue's suppliers";
    EXPECT_EQ(j.grdMapcotSI->item(0, 0)->text(), QStringLiteral("Alfa"));
    EXPECT_EQ(j.grdMapcotSI->item(0, 1)->text(), QStringLiteral("11"));
    // The phone follows the contact chosen: Rui's 3333, and not the 4444 of Ana in sales.
    EXPECT_EQ(j.grdMapcotSI->item(0, 2)->text(), QStringLiteral("3333"));
    EXPECT_EQ(j.grdMapcotSI->item(0, 3)->text(), QStringLiteral("Rui")) << "the purchasing sector's contact";
    EXPECT_EQ(j.grdMapcotSI->item(1, 1)->text(), QStringLiteral("22"));
    // A supplier without a contact in the sector keeps its row and just has empty cells there.
    EXPECT_TRUE(j.grdMapcotSI->item(1, 3)->text().isEmpty()) << "no purchasing contact";
    EXPECT_TRUE(abaHabilitada(j, j.tbsColeta));

    // "Exclui fornecedores" takes the supplier current in its window out of every product, nobody else
    incluirProduto(j, 20, 2);
    // Declared outside the block because it is filled while the window is open and compared after
    // it has closed.
    QStringList listados;
    {
        ui::ScopedModalRunner escolher([&](QWidget *w) {
            auto *e = qobject_cast<TEdicaoMapaExclusaoFornecedores *>(w);
            EXPECT_NE(e, nullptr);
            if (!e)
                return int(ui::ModalResult::Cancel);
            EXPECT_EQ(e->windowTitle(), QString::fromUtf8("Exclui fornecedores do mapa número 1"));
            // Name, short name and contact in one string per row, so the comparison below also
            // fixes the order of the rows. Beta ends in a slash, having no contact.
            for (int l = 0; l < e->grdFornecedores->rowCount(); ++l)
                listados << e->grdFornecedores->item(l, 1)->text() + u'/' + e->grdFornecedores->item(l, 2)->text() + u'/'
                                + e->grdFornecedores->item(l, 3)->text();
            EXPECT_FALSE(e->grdProdutos->isEnabled()) << "until the box is ticked";
            // Making Beta current refills the product list, and the same current row is what gets
            // removed on Ok.
            e->grdFornecedores->setCurrentCell(1, 0);
            EXPECT_EQ(e->grdProdutos->rowCount(), 2) << "the products Beta quoted";
            return int(ui::ModalResult::Ok);
        });
        j.lblExcluiFornecedores->click();
    }
    EXPECT_EQ(listados, (QStringList{QStringLiteral("Alfa/AL/Rui"), QStringLiteral("Beta/BT/")}));
    // Beta goes from two bids to none; with the box left unticked the removal reaches both
    // products.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where FORNECEDOR = 2")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where FORNECEDOR = 1")).toInt(), 2);
}

// "Inclui fornecedores" invites the suppliers typed in its window to every product, or to the
// products marked when its box is ticked; the box ticked with nothing marked changes nothing, and
// removing can be kept to marked products too.
TEST_F(EdicaoMapaCotacaoAgrupado, FornecedoresIncluidosEExcluidosPelasJanelas)
{
    TEdicaoMapaCotacaoAgrupado j(nullptr);
    j.btnSalvarMapa->click();
    incluirProduto(j, 10, 4);
    incluirProduto(j, 20, 2);
    // Each supplier has one bid per product it is invited to, so with two products the count tells
    // "all", "one" and "none" apart.
    const auto contar = [](int fornecedor) {
        return valor(QStringLiteral("select count(*) from MapcotSI where FORNECEDOR = %1").arg(fornecedor)).toInt();
    };
    // Opens the adding window through its link, lets the callback fill it and closes it with the
    // given answer. The runner is local, so it answers this one click and no later window.
    const auto incluir = [&](const std::function<void(TEdicaoMapaInclusaoFornecedores &)> &preencher, ui::ModalResult resposta = ui::ModalResult::Ok) {
        ui::ScopedModalRunner janela([&](QWidget *w) {
            auto *e = qobject_cast<TEdicaoMapaInclusaoFornecedores *>(w);
            EXPECT_NE(e, nullptr);
            if (!e)
                return int(ui::ModalResult::Cancel);
            preencher(*e);
            return int(resposta);
        });
        j.lblFornecedores->click();
    };
    // Selects the row in addition to those already selected and leaves the current cell where it
    // was.
    const auto marcar = [](QTableWidget *g, int linha) {
        g->selectionModel()->select(g->model()->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };

    // typed by number and by short name, one of them twice: a bid each per product
    QStringList preenchido;
    // The second argument is the column typed in: none for the number, 1 for the name, 2 for the
    // short name. "gm" finds GM in spite of the case and is again supplier 3, and the unknown name
    // adds nobody, so the list gives just 3.
    incluir([&](TEdicaoMapaInclusaoFornecedores &e) {
        EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Novos fornecedores para o mapa número 1"));
        EXPECT_EQ(e.grdProdutos->rowCount(), 2);
        e.DigitarFornecedor(QStringLiteral("3"));
        e.DigitarFornecedor(QStringLiteral("gm"), 2);
        e.DigitarFornecedor(QStringLiteral("ninguém"), 1);
        // The cells are copied while the window is still alive, since they are compared after it
        // has closed.
        for (int c = 0; c < 5; ++c)
            preenchido << e.grdFornecedores->item(0, c)->text();
        EXPECT_EQ(e.Fornecedores(), std::vector<int>{3});
    });
    // Number, name and short name are filled from what was typed; the last two stay empty because
    // Gama has no contacts.
    EXPECT_EQ(preenchido, (QStringList{QStringLiteral("3"), QStringLiteral("Gama"), QStringLiteral("GM"), QString(), QString()}));
    // Two products make two bids. Typing the same supplier twice must not make four.
    EXPECT_EQ(contar(3), 2);
    EXPECT_EQ(j.grdMapcotSI->rowCount(), 3) << "the bids shown again";

    // cancelled, or the box ticked with nothing marked: nothing added
    empresa(QStringLiteral("insert into FORNEC (FORNECEDOR) values (4)"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (4, 'Delta')"));
    incluir([](TEdicaoMapaInclusaoFornecedores &e) { e.DigitarFornecedor(QStringLiteral("Delta"), 1); }, ui::ModalResult::Cancel);
    // Answered with Ok: a ticked box and an empty selection mean no product, not every product.
    incluir([](TEdicaoMapaInclusaoFornecedores &e) {
        e.DigitarFornecedor(QStringLiteral("Del"), 1);
        e.cbxApenasMarcados->setChecked(true);
        EXPECT_TRUE(e.grdProdutos->isEnabled());
    });
    // One check covers both runs above, as a bid added by either would leave the count over 0.
    EXPECT_EQ(contar(4), 0);
    // only the product marked, the drill (items are listed by their number)
    incluir([&](TEdicaoMapaInclusaoFornecedores &e) {
        e.DigitarFornecedor(QStringLiteral("4"));
        e.cbxApenasMarcados->setChecked(true);
        // Row 1 is the second product added; its name is checked as well, so that a change in the
        // order shows up here.
        marcar(e.grdProdutos, 1);
        EXPECT_EQ(e.grdProdutos->item(1, 2)->text(), QStringLiteral("Broca"));
    });
    EXPECT_EQ(contar(4), 1);
    EXPECT_EQ(valor(QStringLiteral("select i.NUMREF from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT where s.FORNECEDOR = 4")).toInt(), 20);

    // removing Gama from the marked washer only
    {
        ui::ScopedModalRunner janela([&](QWidget *w) {
            auto &e = *qobject_cast<TEdicaoMapaExclusaoFornecedores *>(w);
            // Gama is found by name instead of by a fixed row, since four suppliers are now in the
            // map.
            for (int l = 0; l < e.grdFornecedores->rowCount(); ++l)
                if (e.grdFornecedores->item(l, 1)->text() == u"Gama")
                    e.grdFornecedores->setCurrentCell(l, 0);
            EXPECT_EQ(e.Fornecedor(), 3);
            // The box has to be ticked for the marked row to count; without it the removal would
            // take Gama out of both products.
            e.cbxApenasMarcados->setChecked(true);
            marcar(e.grdProdutos, 0);
            EXPECT_EQ(e.grdProdutos->item(0, 2)->text(), QStringLiteral("Arruela"));
            return int(ui::ModalResult::Ok);
        });
        j.lblExcluiFornecedores->click();
    }
    // Gama goes from two bids to one, and the query after it shows that the one left is for
    // product 20.
    EXPECT_EQ(contar(3), 1);
    EXPECT_EQ(valor(QStringLiteral("select i.NUMREF from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT where s.FORNECEDOR = 3")).toInt(), 20);
}

// The link to a service order or sector: a map made by hand gets a requisition with every item,
// a new order code makes the order with what was typed, and reopening shows what was linked.
TEST_F(EdicaoMapaCotacaoAgrupado, VinculoComOSOuSetor)
{
    // Switched on for the constructor only and off right after, so the tests that follow start
    // without the option.
    DefinirPersonalizacaoCliente(12, true);
    TEdicaoMapaCotacaoAgrupado j(nullptr);
    DefinirPersonalizacaoCliente(12, false);
    EXPECT_FALSE(j.lblVinculoReqOs->isHidden()) << "shown with option 12";
    j.edtLocal->setText(QStringLiteral("001"));
    j.edtPrevisao->setText(QStringLiteral("30/06/2026"));
    j.btnSalvarMapa->click();
    incluirProduto(j, 10, 4);
    incluirProduto(j, 20, 2);
    // Catches the refusal raised inside the linking window, so it has to be in place before the
    // link is clicked.
    ui::RecordingPresenter respostas;
    // Counts the openings: the refusal must keep the same window open, not close it and open
    // another.
    int vezes = 0;
    {
        ui::ScopedModalRunner janela([&](QWidget *w) {
            auto &v = *qobject_cast<TVinculoMapaOS *>(w);
            ++vezes;
            EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Vincular mapa com OS e ou  setor"));
            EXPECT_EQ(v.Requisicao(), 0) << "a map made by hand";
            // neither an order nor a sector: refused, the window stays
            v.btnOk->click();
            // The result is still 0 after the refused click, so the dialog was not accepted.
            EXPECT_EQ(v.result(), 0);
            // Neither the sector nor the order exists yet, so both are typed as free text and not
            // picked from the lists.
            v.cbxSetor->setEditText(QStringLiteral("Oficina"));
            v.cbxOS->setEditText(QStringLiteral("OS-7"));
            v.edtDataSolicitacao->setText(QStringLiteral("02/06/2026"));
            v.edtHistorico->setPlainText(QStringLiteral("troca de rolamento"));
            v.rbtCorretiva->setChecked(true);
            // The same window now has what it needs. Its own result goes back to the caller, so
            // the link is completed only if the window accepted.
            v.btnOkClick();
            return v.result();
        });
        j.lblVinculoReqOs->click();
    }
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(respostas.texts().value(0), QStringLiteral("Você deve informar a OS e ou o setor"));
    // The corrective choice is stored as 'C' and the history as OBS, all in one row for the new
    // order code.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from OSINTERNASM where CODOS = 'OS-7' and TIPOSV = 'C' and OBS = 'troca de rolamento'")).toInt(), 1);
    const int requisicao = valor(QString::fromUtf8("select \"Número\" from \"Requisição\" where Setor = 'Oficina'")).toInt();
    // A missing requisition would read as 0 and make the queries below meaningless, so the test
    // stops here.
    ASSERT_GT(requisicao, 0);
    // One requisition item for each of the two map items; the next check sees that both map items
    // point to one.
    EXPECT_EQ(valor(QString::fromUtf8("select count(*) from \"RequisiçãoIt\" where \"Número\" = %1").arg(requisicao)).toInt(), 2);
    EXPECT_EQ(valor(QString::fromUtf8("select count(*) from MapcotIt where \"RequisiçãoIt\" is null")).toInt(), 0);

    // opened again it shows the requisition's sector and order
    TVinculoMapaOS v(nullptr);
    v.Carregar(1);
    EXPECT_EQ(v.Requisicao(), requisicao);
    EXPECT_EQ(v.cbxSetor->currentText(), QStringLiteral("Oficina"));
    EXPECT_EQ(v.cbxOS->currentText(), QStringLiteral("OS-7"));
    EXPECT_EQ(v.edtDataSolicitacao->text(), QStringLiteral("02/06/2026"));
    EXPECT_TRUE(v.rbtCorretiva->isChecked());
    // The order's number is given by the system, so only its presence is checked.
    EXPECT_FALSE(v.edtNumeroOS->text().isEmpty());
    TVinculoMapaOS vazio(nullptr);
    // Loading a map that does not exist throws instead of leaving an empty window that could be
    // confirmed.
    EXPECT_THROW(vazio.Carregar(999), std::exception);
}

TEST_F(EdicaoMapaCotacaoAgrupado, ColetaDeUmFornecedorAplicadaEOProximo)
{
    TEdicaoMapaCotacaoAgrupado j(nullptr);
    j.btnSalvarMapa->click();
    // Quantity 1 for both products makes each unit price equal to its amount, which keeps the sums
    // below easy to follow.
    incluirProduto(j, 10, 1);
    incluirProduto(j, 20, 1);
    j.pgcMapaCotacaoAgrupado->setCurrentWidget(j.tbsColeta);
    // The tab opens only with items in the map, so this proves the change of page was accepted
    // before its grids are read.
    ASSERT_EQ(j.pgcMapaCotacaoAgrupado->currentWidget(), j.tbsColeta);
    ASSERT_EQ(j.grdMapcotSICol->rowCount(), 2);
    EXPECT_EQ(j.grdMapcotSICol->item(0, 0)->text(), QStringLiteral("Alfa"));
    ASSERT_EQ(j.grdMapcotITCol->rowCount(), 2);
    EXPECT_FALSE(j.btnAplicar->isEnabled());

    // Column 6 takes the unit price. 100 and 300 at quantity 1 give the supplier a total of 400,
    // and the first price typed is what brings "Aplicar" to life.
    digitar(j.grdMapcotITCol, 0, 6, QStringLiteral("100"));
    digitar(j.grdMapcotITCol, 1, 6, QStringLiteral("300"));
    EXPECT_TRUE(j.btnAplicar->isEnabled());
    EXPECT_DOUBLE_EQ(j.qryMapcotSIAcm.fieldByName(QStringLiteral("VALOR")).asFloat(), 400);
    // Conditions are set through the dataset, with the same edit and post the bound fields go
    // through; the totals are worked out again by the time post returns.
    j.qryMapcotSIAcm.edit();
    j.qryMapcotSIAcm.fieldByName(QStringLiteral("FRETE")).setValue(10);
    j.qryMapcotSIAcm.fieldByName(QStringLiteral("VENDEDOR")).setValue(QStringLiteral("Carla"));
    j.qryMapcotSIAcm.post();
    // 400 in products plus 10 in freight.
    EXPECT_DOUBLE_EQ(j.qryMapcotSIAcm.fieldByName(QStringLiteral("PAGAR")).asFloat(), 410);
    // The freight is shared out by amount: product 20 is 300 of 400, so it takes 7.5 of the 10 and
    // leaves 2.5 to product 10. The share is already in the table before "Aplicar" is pressed.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select FRETE from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT "
                                          "where s.FORNECEDOR = 1 and i.NUMREF = 20")).toDouble(), 7.5);

    // No to the question keeps the supplier and its conditions
    ui::RecordingPresenter respostas;
    // The answer is queued before the move, because changing the row raises the question at once.
    respostas.answers = {ui::ModalResult::No};
    j.grdMapcotSICol->setCurrentCell(1, 0);
    // After a No the grid has to go back to row 0; otherwise the conditions shown would belong to
    // one supplier and the current row to another.
    EXPECT_EQ(j.grdMapcotSICol->currentRow(), 0);
    EXPECT_TRUE(j.btnAplicar->isEnabled());
    // Exactly one question, checked before its text is read.
    ASSERT_EQ(respostas.shown.size(), 1u);
    EXPECT_TRUE(respostas.shown.front().message.text.startsWith(QString::fromUtf8("A cotação para este fornecedor foi alterada.")));
    // and closing with unapplied conditions asks too
    respostas.answers = {ui::ModalResult::No};
    // close returns false when the window refuses to go, so the No keeps it open and the test can
    // go on using it.
    EXPECT_FALSE(j.close());
    EXPECT_TRUE(respostas.shown.back().message.text.startsWith(QStringLiteral("O mapa foi alterado.")));

    j.btnAplicar->click();
    // The seller was typed once and must be on both of Alfa's bids, one for each product.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where FORNECEDOR = 1 and VENDEDOR = 'Carla'")).toInt(), 2);
    EXPECT_FALSE(j.btnAplicar->isEnabled());
    EXPECT_EQ(j.grdMapcotSICol->currentRow(), 1) << "the next supplier";
    // Beta quotes only the first product, at 90 against Alfa's 100, and leaves the second without
    // a price.
    digitar(j.grdMapcotITCol, 0, 6, QStringLiteral("90"));
    j.btnAplicar->click();
    // Applying moves down one supplier at a time, and Beta is the last row, so the window changes
    // page instead.
    EXPECT_EQ(j.pgcMapaCotacaoAgrupado->currentWidget(), j.tbsVencedor) << "after the last supplier, the winners";
    EXPECT_TRUE(j.btnGerarPedidos->isEnabled());

    // the best offer of each product wins
    j.lblMarcarAutomaticamente->click();
    // One winner for each of the two products, even though only one of them got a price from both
    // suppliers.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where VENCEDOR = 'S'")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("select s.FORNECEDOR from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT "
                                   "where s.VENCEDOR = 'S' and i.NUMREF = 10")).toInt(), 2) << "Beta's 90 on the first product";
}

}
