// The winners window and the orders of a map over a real company: the bids ranked by present,
// else nominal, value; winners refused beyond the item's quantity, the best bids marked all or
// none; the orders list per supplier with the rows still to order, and a new order filled from
// the winners, saved by the editor and refused when a second order would pass what they cover.
#include "CM/mapas/CotVenLiberar.h"
#include "CM/mapas/CotacaoPedidos.h"
#include "CM/mapas/CotacaoVencedor.h"
#include "CM/pedidos/EdicaoPedido.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "database/procedures/Compras.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string_view>

namespace {

// Runs the windows that choose a map's winners, release the map and turn winners into orders. This
// fixture seeds map 1 with item 11 (quantity 10) and item 12 (quantity 5) but no bids, so each
// test inserts the bids its case needs. PedidosDoMapa extends it with winners, instalments and a
// partly filled order. Tests act through the windows' methods, widgets and datasets and read the
// result back from the tables. Where a test changes a table directly, the window has to load the
// map again to see it.
class CotacaoVencedor : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        database::RegistrarProcedimentosDasCompras();
        empresa(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL, CONTACC) values ('001', 'Matriz', '01', 'CC1')"));
        empresa(QStringLiteral("insert into FORNEC (FORNECEDOR) values (1), (2), (3)"));
        // Both products carry the cost category 'MAT', which a generated order later shows as its
        // classification account.
        empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo, CategoriaDeCusto) values "
                               "(10, 'P10', 'Parafuso', 'G', 'N', 'MAT'), (20, 'P20', 'Porca', 'G', 'N', 'MAT')"));
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (1, 'Um'), (2, 'Dois'), (3, 'Tres')"));
        empresa(QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, LOCAL, Tipo, Concluido) values (1, '2026-03-01', '001', 'Comum', 'N')"));
        // item 11 of 10: three bids; item 12 of 5: one bid
        empresa(QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE, SITAUT) values (11, 1, 10, 10, 'N'), (12, 1, 20, 5, 'N')"));
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Reads the first column of the first row. No rows gives a null QVariant, which toInt() turns
    // into 0 just like a stored null.
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // Lists the bids of the item that is current in Itens, in the dataset's own order, which is
    // what the ranking test compares. The cursor goes back to the first bid.
    static QStringList lances(TCotacaoVencedor &j)
    {
        QStringList r;
        for (j.Propostas().first(); !j.Propostas().eof(); j.Propostas().next())
            r << j.Propostas().fieldByName(QStringLiteral("Fornecedor")).asString() + u'/'
                     + QString::number(j.Propostas().fieldByName(QStringLiteral("Valor nominal")).asFloat(), 'f', 2);
        j.Propostas().first();
        return r;
    }
    // Marks a bid as the grid would, by editing and posting the supplier's row. The supplier is
    // found by name among the current item's bids.
    static void marcar(TCotacaoVencedor &j, const char *fornecedor, const char *marca)
    {
        ASSERT_TRUE(j.Propostas().locate(QStringLiteral("Fornecedor"), QString::fromUtf8(fornecedor)));
        j.Propostas().edit();
        try {
            j.Propostas().fieldByName(QStringLiteral("Vencedor")).setValue(QString::fromUtf8(marca));
            j.Propostas().post();
        } catch (...) {
            // A refused mark would leave the row in edit, so it is cancelled before the exception
            // goes on to the test; the next call then starts from a clean row.
            j.Propostas().cancel();
            throw;
        }
    }
};

TEST_F(CotacaoVencedor, PropostasOrdenadasPeloValorPresenteSenaoNominal)
{
    // Um: nominal 2 + 3 + (10 + 0 - 5) / 10 = 5.50, present 6; Dois: nominal 5, no present value;
    // Tres: nothing available, so no share of its freight: nominal 4 + 100/huge = 4, present 0
    empresa(QStringLiteral("insert into MapcotSI (NUMMAPSI, NUMMAPIT, FORNECEDOR, VALORUNI, IPI, FRETE, DESCONTO, [Qtde disponível], VALPRESENT, VENCEDOR) "
                           "values (1, 11, 1, 2, 3, 10, 5, 10, 6, 'N'), (2, 11, 2, 5, null, null, null, 12, 0, 'N'), "
                           "(3, 11, 3, 4, 0, 100, 0, 0, null, 'N'), (4, 12, 1, 0, 0, 0, 0, 5, 0, 'N')"));
    // The second constructor argument selects consultation; the tests that define winners pass
    // false.
    TCotacaoVencedor janela(nullptr, true);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Mapa de Cotação: Consulta"));
    EXPECT_FALSE(janela.lblMarcarAutomaticamente->isVisibleTo(&janela));
    janela.CarregarMapa(1);
    EXPECT_EQ(janela.edtLocal->text(), QStringLiteral("001"));
    ASSERT_EQ(janela.Itens().recordCount(), 2);
    // Tres has a null present value and Dois a 0; both fall back to the nominal value, so the
    // ranking keys are 4, 5 and 6.
    EXPECT_EQ(lances(janela), (QStringList{QStringLiteral("Tres/4.00"), QStringLiteral("Dois/5.00"), QStringLiteral("Um/5.50")}))
        << "Um ranks by its present value 6";
    janela.MarcarVencedor(true);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where VENCEDOR = 'S'")).toInt(), 0) << "nothing is written in consultation";
    // Moving to item 12 makes the bids follow, leaving its single bid with price 0.
    janela.Itens().next();
    EXPECT_EQ(lances(janela), QStringList{QStringLiteral("Um/0.00")});
}

TEST_F(CotacaoVencedor, VencedoresNaoCobremMaisQueOItem)
{
    empresa(QStringLiteral("insert into MapcotSI (NUMMAPSI, NUMMAPIT, FORNECEDOR, VALORUNI, [Qtde disponível], VENCEDOR) values "
                           "(1, 11, 1, 2, 10, 'N'), (2, 11, 2, 3, 10, 'N'), (3, 11, 3, 4, 6, 'N'), (4, 12, 1, 9, 5, 'N'), (5, 12, 2, 8, 5, 'N')"));
    TCotacaoVencedor janela(nullptr, false);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Mapa de Cotação: Definição dos vencedores"));
    janela.CarregarMapa(1);
    marcar(janela, "Um", "S");
    // ADD_FAILURE records a failure without throwing, so the catch receives only the window's own
    // refusal and can check its words.
    try {
        marcar(janela, "Dois", "S");
        ADD_FAILURE() << "two bids of 10 won an item of 10";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Produto já tem vencedor definido"));
    }
    // Um's mark remains and the refused one did not reach the table.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where VENCEDOR = 'S'")).toInt(), 1);
    // 6 and 4 of 10 both win
    empresa(QStringLiteral("update MapcotSI set [Qtde disponível] = 4 where NUMMAPSI = 2"));
    // Um has to give up its 10 first, since 10 and the 6 of Tres would exceed the item's 10.
    marcar(janela, "Um", "N");
    marcar(janela, "Tres", "S");
    // The available quantity was changed by SQL, so the map is loaded again for the window to work
    // with 4 instead of 10 for Dois.
    janela.CarregarMapa(1);
    // 6 + 4 is exactly the item's 10, so the limit itself is allowed.
    EXPECT_NO_THROW(marcar(janela, "Dois", "S"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where VENCEDOR = 'S' and NUMMAPIT = 11")).toInt(), 2);

    // the best bid of every item: item 11 already has its winners, so nothing is marked
    EXPECT_THROW(janela.MarcarAutomaticamente(), std::exception);
    // Item 12 had no winner and could have been marked alone; it stays unmarked because item 11
    // stopped the whole run.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where VENCEDOR = 'S' and NUMMAPIT = 12")).toInt(), 0);
    empresa(QStringLiteral("update MapcotSI set VENCEDOR = 'N'"));
    // With the winners cleared, the lowest price wins each item: Um at 2 against 3 and 4 on item
    // 11, Dois at 8 against 9 on item 12.
    janela.MarcarAutomaticamente();
    EXPECT_EQ(valor(QStringLiteral("select FORNECEDOR from MapcotSI where VENCEDOR = 'S' and NUMMAPIT = 11")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("select FORNECEDOR from MapcotSI where VENCEDOR = 'S' and NUMMAPIT = 12")).toInt(), 2);

    // one supplier across the map
    empresa(QStringLiteral("update MapcotSI set VENCEDOR = 'N'"));
    janela.CarregarMapa(1);
    ASSERT_TRUE(janela.Propostas().locate(QStringLiteral("Fornecedor"), QStringLiteral("Um")));
    // The supplier is taken from the current bid, hence the locate before it. Um wins both items,
    // including item 12 where Dois is cheaper.
    janela.MarcarFornecedor();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotSI where VENCEDOR = 'S' and FORNECEDOR = 1")).toInt(), 2);
}

// The release names an operator who may authorise maps, only once every item has a winner,
// offers the e-mail only to an authoriser with an address, and "Estornar" clears it.
TEST_F(CotacaoVencedor, LiberarParaAutorizacaoEEstornar)
{
    empresa(QStringLiteral("update PEMPRESA set UsarAutorizacaoCompra = 'S'"));
    // The setting was changed by SQL, so the parameters are read again before the window is built
    // and decides whether to show the release label.
    ModuloDados->ReabrirParametrosEmpresa();
    empresa(QStringLiteral("insert into OPERADOR (Numero, NOME, EMAIL, Autorizador) values (90, 'ana', 'ana@exemplo.com.br', 'S'), "
                           "(91, 'bia', null, 'S'), (92, 'caio', 'caio@exemplo.com.br', 'N')"));
    empresa(QStringLiteral("insert into MapcotSI (NUMMAPSI, NUMMAPIT, FORNECEDOR, VALORUNI, [Qtde disponível], VENCEDOR) values "
                           "(1, 11, 1, 2, 10, 'S'), (2, 12, 2, 3, 5, 'N')"));
    TCotacaoVencedor janela(nullptr, false);
    EXPECT_TRUE(janela.lblLiberar->isVisibleTo(&janela));
    // Returns the text with which the dialog refuses to open, or an empty string if it opens. The
    // checks run in the constructor, so building it is enough.
    const auto erro = [&] {
        try {
            TCotVenLiberar d(&janela, janela.Mapa());
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // No map has been loaded yet, so the row handed over is not a valid choice.
    EXPECT_EQ(erro(), QString::fromUtf8("É necessário selecionar um mapa para executar esta função"));
    janela.CarregarMapa(1);
    EXPECT_EQ(erro(), QString::fromUtf8("Este mapa não está com todos os vencedores definidos")) << "item 12 has no winner";
    empresa(QStringLiteral("update MapcotSI set VENCEDOR = 'S' where NUMMAPSI = 2"));

    QList<std::pair<int, int>> avisados;
    {
        TCotVenLiberar d(&janela, janela.Mapa());
        // The callback records map and authoriser, so the test can see who would be told without
        // an e-mail being sent.
        d.AvisarAutorizador = [&](int m, int a) { avisados << std::pair{m, a}; };
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Mapa nº 1"));
        EXPECT_EQ(d.lblPronto->text(), QString::fromUtf8("Mapa não está liberado"));
        EXPECT_EQ(d.cbxAutorizador->count(), 3) << "only operators who may authorise, after the empty line";
        // Typing a number selects the matching operator in the list; further down, choosing in the
        // list fills in the number.
        d.edtAutorizador->setText(QStringLiteral("91"));
        EXPECT_TRUE(d.cbxAutorizador->currentText().startsWith(QStringLiteral("bia")));
        EXPECT_FALSE(d.cbxEmail->isEnabled()) << "an authoriser without e-mail";
        // one the list does not offer is refused by the release, which writes nothing
        d.edtAutorizador->setText(QStringLiteral("92"));
        EXPECT_THROW(d.btnOkClick(), std::exception);
        EXPECT_EQ(valor(QStringLiteral("select coalesce(Concluido, 'N') from MAPCOT where NUMMAP = 1")).toString(), QStringLiteral("N"));
        // Index 0 is the empty line, so index 1 is ana, operator 90.
        d.cbxAutorizador->setCurrentIndex(1);
        EXPECT_EQ(d.edtAutorizador->text(), QStringLiteral("90"));
        EXPECT_TRUE(d.cbxEmail->isEnabled());
        d.cbxEmail->setChecked(true);
        d.btnOkClick();
        EXPECT_TRUE(d.Liberado());
    }
    EXPECT_EQ(valor(QStringLiteral("select Concluido from MAPCOT where NUMMAP = 1")).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("select Autorizador from MAPCOT where NUMMAP = 1")).toInt(), 90);
    EXPECT_EQ(avisados, (QList<std::pair<int, int>>{{1, 90}}));
    EXPECT_EQ(janela.Mapa().fieldByName(QStringLiteral("Concluido")).asString(), QStringLiteral("S")) << "the caller's row read again";

    // A lower-case mark must count as released too, so the flag is compared without regard to
    // case.
    empresa(QStringLiteral("update MAPCOT set Concluido = 's' where NUMMAP = 1"));
    janela.CarregarMapa(1);
    {
        TCotVenLiberar d(&janela, janela.Mapa());
        // The recorder is attached again, otherwise a notice sent by the undo would go unnoticed.
        d.AvisarAutorizador = [&](int m, int a) { avisados << std::pair{m, a}; };
        EXPECT_EQ(d.lblPronto->text(), QString::fromUtf8("Mapa já está liberado"));
        EXPECT_EQ(d.btnOk->text(), QStringLiteral("Estornar"));
        EXPECT_FALSE(d.cbxEmail->isVisibleTo(&d));
        EXPECT_EQ(d.edtAutorizador->text(), QStringLiteral("90"));
        // The button that released the map now undoes it, because the dialog opened on a released
        // map.
        d.btnOkClick();
    }
    EXPECT_EQ(valor(QStringLiteral("select Concluido from MAPCOT where NUMMAP = 1")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(valor(QStringLiteral("select Autorizador from MAPCOT where NUMMAP = 1")).isNull());
    EXPECT_EQ(avisados.size(), 1) << "an undo tells no one";

    // a catalogue map: an item without group is never covered, a group won only elsewhere neither
    empresa(QString::fromUtf8("insert into MAPCOT (NUMMAP, DATINIMAP, LOCAL, Tipo) values (2, '2026-03-01', '001', 'Catálogo'), "
                              "(3, '2026-03-01', '001', 'Catálogo')"));
    empresa(QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE, GRUPO) values (21, 2, 10, 1, 1), (22, 2, 20, 1, null), "
                           "(31, 3, 10, 1, 1)"));
    empresa(QStringLiteral("insert into MapcotSI (NUMMAPSI, NUMMAPIT, FORNECEDOR, VENCEDOR) values (21, 21, 1, 'S'), (31, 31, 1, 'N')"));
    // Item 21's group has a winning bid, but item 22 has no group and so counts as uncovered: 1.
    EXPECT_EQ(cm::ItensSemVencedorDoMapa(ModuloDados->Empresa, 2, true), 1);
    // Group 1 was won in map 2, not in map 3, so item 31 still counts. Groups are matched within
    // their own map.
    EXPECT_EQ(cm::ItensSemVencedorDoMapa(ModuloDados->Empresa, 3, true), 1);
    // Without the catalogue rule each item needs a winning bid of its own, and item 31 has none.
    EXPECT_EQ(cm::ItensSemVencedorDoMapa(ModuloDados->Empresa, 3, false), 1);
}

// In definition mode Enter walks the header like Tab, and in the bids grid stays on a filled row.
TEST_F(CotacaoVencedor, EnterComoTabNaDefinicao)
{
    empresa(QStringLiteral("insert into MapcotSI (NUMMAPSI, NUMMAPIT, FORNECEDOR, VALORUNI, [Qtde disponível], VENCEDOR) values "
                           "(1, 11, 1, 2, 10, 'N')"));
    TCotacaoVencedor janela(nullptr, false);
    janela.show();
    janela.activateWindow();
    // Focus and key events depend on an active window, so the test stops here if it does not
    // become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    janela.edtNummap->setFocus();
    janela.edtNummap->setText(QStringLiteral("1"));
    // setText() clears the modified flag; it is set by hand so that the box looks typed in when
    // the focus leaves it.
    janela.edtNummap->setModified(true);
    QTest::keyClick(janela.edtNummap, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), janela.edtNummap);
    EXPECT_EQ(janela.Itens().recordCount(), 2) << "leaving the number looked the map up";
    janela.grdPropostas->setFocus();
    // The first row already has its supplier, so Enter has no reason to leave the grid.
    janela.grdPropostas->setCurrentIndex(janela.grdPropostas->model()->index(0, 1));
    QTest::keyClick(janela.grdPropostas, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), janela.grdPropostas) << "a row with its supplier keeps the focus";
    janela.hide();
}

// The map's number is read from what is typed: letters are refused by the box's caption and
// stay to be mended; with a map shown, another number looks that one up, not the one shown.
TEST_F(CotacaoVencedor, NumeroDoMapaDigitado)
{
    TCotacaoVencedor janela(nullptr, true);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    // The cases run in turn on the same window, so "9" is typed while map 1 is shown. That tests
    // that an unknown number also empties the items of the previous map.
    const struct {
        const char *digitado;
        const char *dito;  // empty: nothing said
        int itens;
    } casos[] = {
        {"abc", "O valor de \"Mapa\" deve ser um número inteiro; \"abc\" não é", 0},
        {"1", "", 2},
        {"9", "Mapa de cotação 9 não encontrado", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        // The presenter keeps all texts, so each case starts with an empty list.
        presenter.shown.clear();
        janela.edtNummap->setFocus();
        // The selection makes the typed digits replace those of the previous case.
        janela.edtNummap->selectAll();
        QTest::keyClicks(janela.edtNummap, QString::fromUtf8(c.digitado));
        QTest::keyClick(janela.edtNummap, Qt::Key_Tab);
        // Lets whatever the change of focus left in the event queue run before the checks.
        QApplication::processEvents();
        EXPECT_EQ(presenter.texts(), *c.dito ? QStringList{QString::fromUtf8(c.dito)} : QStringList());
        EXPECT_EQ(janela.edtNummap->text(), QString::fromUtf8(c.digitado));
        // The items may not be open at all after a refused number, which counts as 0 here.
        EXPECT_EQ(janela.Itens().isActive() ? janela.Itens().recordCount() : 0, c.itens);
        // string_view compares the characters; == between two char pointers would compare
        // addresses.
        if (c.digitado == std::string_view("abc"))
            EXPECT_EQ(QApplication::focusWidget(), janela.edtNummap) << "the refused number keeps the focus";
    }
    janela.hide();
}

// Adds what an order is made from: Um wins all 10 of item 11, Dois all 5 of item 12, and order 7
// already takes 4 from Um. That leaves 6 of item 11 to order, the number the order test builds on.
class PedidosDoMapa : public CotacaoVencedor {
protected:
    void SetUp() override
    {
        CotacaoVencedor::SetUp();
        // A return inside the base method does not end this one, so the skip and failure flags are
        // tested again.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Um wins 10 of item 11 at 2.00; Dois wins item 12 at 8.00
        empresa(QStringLiteral("insert into MapcotSI (NUMMAPSI, NUMMAPIT, FORNECEDOR, VALORUNI, [Qtde disponível], PAGAR, ENTREGA, VENCEDOR) values "
                               "(1, 11, 1, 2, 10, 20, '2026-04-10', 'S'), (2, 12, 2, 8, 5, 40, '2026-04-12', 'S'), "
                               "(3, 11, 3, 3, 10, 30, '2026-04-10', 'N')"));
        // The two instalments of 10 add up to the winning bid's 20. The 99 belongs to the losing
        // bid and would show at once if it were copied into an order.
        empresa(QStringLiteral("insert into MapcotSIVC (NUMMAPSI, Data, Valor) values (1, '2026-05-01', 10), (1, '2026-06-01', 10), "
                               "(3, '2026-05-01', 99)"));
        empresa(QString::fromUtf8("update PARFN set [GerarClassificaçãoGerarPedido] = 'S'"));
        // 4 of item 11 already in Um's order 7
        empresa(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, LOCAL) values (7, 1, '001')"));
        empresa(QStringLiteral("insert into PEDIDOIT (NUMPED, NUMREF, QTDE, NUMMAPIT) values (7, 10, 4, 11)"));
    }
    // Shows each row as name/order/quantity already ordered. Order 0 stands for a row still to be
    // ordered.
    static QStringList linhas(TCotacaoPedidos &p)
    {
        QStringList r;
        for (p.Pedidos().first(); !p.Pedidos().eof(); p.Pedidos().next())
            r << p.Pedidos().fieldByName(QStringLiteral("Nome")).asString() + u'/' + p.Pedidos().fieldByName(QStringLiteral("Pedido")).asString()
                     + u'/' + QString::number(p.Pedidos().fieldByName(QString::fromUtf8("Qtde já pedida")).asFloat());
        p.Pedidos().first();
        return r;
    }
    static double numero(const db::Dataset &d, const char *nome) { return d.fieldByName(QString::fromUtf8(nome)).asFloat(); }
};

TEST_F(PedidosDoMapa, ListaPorFornecedorENovoPedidoComORestante)
{
    TCotacaoPedidos pedidos(nullptr, false);
    pedidos.DefinirMapa(1);
    EXPECT_EQ(pedidos.windowTitle(), QString::fromUtf8("Pedidos do mapa de cotação número 1"));
    EXPECT_EQ(linhas(pedidos), (QStringList{QStringLiteral("Dois/0/0"), QStringLiteral("Um/0/0"), QStringLiteral("Um/7/4")}))
        << "the partly ordered item gives rows 0 and 7";
    // linhas() put the cursor back on the first row, Dois with order 0, so the button offers a new
    // order; its text follows the current row.
    EXPECT_EQ(pedidos.btnEditarPedido->text(), QStringLiteral("Incluir..."));
    ASSERT_TRUE(pedidos.Pedidos().locate(QStringLiteral("Pedido"), 7));
    EXPECT_EQ(pedidos.btnEditarPedido->text(), QStringLiteral("Editar..."));

    // Um's new order: the 6 left at the bid's price, its winning instalments brought to 12.00
    ASSERT_TRUE(pedidos.Pedidos().locate(QStringLiteral("Nome;Pedido"), QVariantList{QStringLiteral("Um"), 0}));
    // The order window is prepared but not shown, and the pointer takes ownership of it.
    std::unique_ptr<QWidget> janela(pedidos.PrepararJanelaDoPedido());
    auto *e = qobject_cast<TEdicaoPedido *>(janela.get());
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->PreenchendoPeloMapa);
    // One line: item 12 was won by Dois and does not enter Um's order.
    ASSERT_EQ(e->qryPedidoIT.recordCount(), 1);
    EXPECT_DOUBLE_EQ(numero(e->qryPedidoIT, "QTDE"), 6);
    EXPECT_DOUBLE_EQ(numero(e->qryPedidoIT, "VALOR"), 2);
    EXPECT_EQ(e->qryPedidoIT.fieldByName(QStringLiteral("NUMMAPIT")).asInteger(), 11);
    EXPECT_DOUBLE_EQ(numero(e->TabelaEdicao, "PAGAR"), 12);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).asInteger(), 1);
    // The order is worth 6 x 2 = 12 against the bid's 20, so each instalment of 10 becomes 6. The
    // first goes into the order's own row and the second into qryPedidoVC.
    EXPECT_DOUBLE_EQ(numero(e->TabelaEdicao, "VALOR"), 6) << "the first instalment, rescaled";
    ASSERT_EQ(e->qryPedidoVC.recordCount(), 1) << "the losing bid's instalment stays out";
    EXPECT_DOUBLE_EQ(numero(e->qryPedidoVC, "VALOR"), 6);
    ASSERT_EQ(e->qryPedidoEV.recordCount(), 1);
    EXPECT_EQ(e->qryPedidoEV.fieldByName(QStringLiteral("CONTAEV")).asString(), QStringLiteral("MAT"));
    EXPECT_DOUBLE_EQ(numero(e->qryPedidoEV, "VALOR"), 12) << "the order's own line, not the bid's 20.00";
    ASSERT_EQ(e->qryPedidoCC.recordCount(), 1);
    EXPECT_DOUBLE_EQ(numero(e->qryPedidoCC, "VALOR"), 12);
    // a second order of the same item saved meanwhile leaves nothing for this one
    empresa(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, LOCAL) values (8, 1, '001')"));
    empresa(QStringLiteral("insert into PEDIDOIT (NUMPED, NUMREF, QTDE, NUMMAPIT) values (8, 10, 6, 11)"));
    QString mensagem;
    int chave = 0;
    // A refusal comes back in the message, not as an exception, so the message is what the test
    // checks.
    e->GravarRegistro(false, mensagem, &chave, true);
    EXPECT_NE(mensagem, QString()) << "the save passed what the winner covers";
    // Still orders 7 and 8: the refused save left no order header behind.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PEDIDO")).toInt(), 2);
    empresa(QStringLiteral("delete from PEDIDOIT where NUMPED = 8"));
    empresa(QStringLiteral("delete from PEDIDO where NUMPED = 8"));
    // Cleared so that an empty message after the second save comes from that save.
    mensagem.clear();
    e->GravarRegistro(false, mensagem, &chave, true);
    EXPECT_EQ(mensagem, QString());
    // The 4 of order 7 and the 6 of the new one reach exactly the 10 that were won.
    EXPECT_EQ(valor(QStringLiteral("select sum(QTDE) from PEDIDOIT where NUMMAPIT = 11")).toDouble(), 10.0);
    janela.reset();

    pedidos.DefinirMapa(1);
    // Dois still to order, Um's order 7 and Um's new order make three rows.
    EXPECT_EQ(linhas(pedidos).size(), 3) << linhas(pedidos).join(u' ').toStdString();
    EXPECT_FALSE(linhas(pedidos).contains(QStringLiteral("Um/0/0"))) << "Um has nothing left";

    // consultation: the orders only
    TCotacaoPedidos consulta(nullptr, true);
    consulta.DefinirMapa(1);
    EXPECT_EQ(consulta.btnEditarPedido->text(), QStringLiteral("Consultar..."));
    // A row with order 0 is something still to order, which has no place in a consultation.
    for (const QString &l : linhas(consulta))
        EXPECT_FALSE(l.contains(QStringLiteral("/0/"))) << l.toStdString();
}

TEST_F(PedidosDoMapa, ComAutorizacaoDeCompraSoItensAutorizados)
{
    // Without order lines both items are entirely open, so what the list leaves out below is due
    // to authorisation alone.
    empresa(QStringLiteral("delete from PEDIDOIT"));
    empresa(QStringLiteral("update PEMPRESA set UsarAutorizacaoCompra = 'S'"));
    ModuloDados->ReabrirParametrosEmpresa();
    try {
        TCotacaoPedidos pedidos(nullptr, false);
        // Both items still have SITAUT 'N', so with purchase authorisation in use there is nothing
        // to list and the map is refused.
        pedidos.DefinirMapa(1);
        ADD_FAILURE() << "unauthorised items listed";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Não há vencedor definido ou mapa ainda não foi autorizado"));
    }
    // Only item 12 is authorised; item 11 stays at 'N', so Um is not listed although it has a
    // winning bid.
    empresa(QStringLiteral("update MapcotIt set SITAUT = 'P' where NUMMAPIT = 12"));
    TCotacaoPedidos pedidos(nullptr, false);
    pedidos.DefinirMapa(1);
    EXPECT_EQ(linhas(pedidos), QStringList{QStringLiteral("Dois/0/0")});
    try {
        TCotacaoPedidos consulta(nullptr, true);
        // The header of order 7 still exists, but its line for this map was deleted, so the
        // consultation finds no order.
        consulta.DefinirMapa(1);
        ADD_FAILURE() << "no order yet";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Não há pedido para este mapa"));
    }
}

}
