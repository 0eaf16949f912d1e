// A grouped quotation map from "Movimento" > "Cotação" > "Mapa": saved for its number, a product
// typed with its invited suppliers, each supplier's price and freight typed on "Coleta de preços"
// and applied in turn, and the best offer marked on "Definição de vencedor". A map's suppliers
// added to its marked items and one removed from all of them through the map's two links; the
// map linked to a service order typed by its code.
#include "operador/Operador.h"
#include "../Repositorio/reports/ItensPreparados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace operador;

namespace {

// Works the grouped quotation map as a buyer would, on its own window, its dialogs and its printed
// sheet, and checks the bids in MapcotSI after each stage. AbrirMapa opens the window for a new
// map or for one inserted by SQL. Edits are committed by Enter, Tab or a button, and Concluir then
// lets the window finish before the tables are read. Dialog replies are queued ahead of the link
// that opens them and hand what they saw back through captured locals, which are checked
// afterwards.
class MapaAgrupado : public SuiteConectada {
protected:
    // "Movimento" > "Cotação" > "Mapa" of the purchasing system, and the map `numero` typed in it when given.
    QWidget *AbrirMapa(int numero = 0)
    {
        // The system is chosen first, because the menu path below belongs to it.
        EscolherSistema(QStringLiteral("Compras"));
        QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Cotação"), QStringLiteral("Mapa")},
                                      QString::fromUtf8("Mapa de cotação agrupado"));
        // A window that did not open is returned as null for the caller's ASSERT, without typing
        // into it. With 0 the number stays untouched, ready for a new map.
        if (janela && numero > 0) {
            Preencher(janela, QString::fromUtf8("Número"), QString::number(numero));
            // Leaving the field is what loads the map, so the Tab is needed even though nothing is
            // typed next.
            Tecla(Qt::Key_Tab);
            respostas.Concluir(300);
        }
        return janela;
    }
};

TEST_F(MapaAgrupado, ColetaPorFornecedorAteOVencedor)
{
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (901, 'Aços Um'), (902, 'Bronzes Dois')"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR) values (901), (902)"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, TipRef, Inativo) values (90, 'P90', 'Martelo', 'G', 'FERR', 'N')"));
    // The product and both suppliers share the group 'FERR'. This is how the map knows whom to
    // invite when the product is included.
    Executar(QStringLiteral("insert into grupfor (fornecedor, TIPREF) values (901, 'FERR'), (902, 'FERR')"));
    QWidget *janela = AbrirMapa();
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Saved while still empty, so that the map has its number before a product is added to it.
    Clicar(janela, QStringLiteral("Salvar"));
    respostas.Concluir(300);
    // On an empty table max gives null, which toInt turns into 0, so the check for more than 0
    // also catches a map that was not saved.
    const int mapa = Valor(QStringLiteral("select max(NUMMAP) from MAPCOT")).toInt();
    ASSERT_GT(mapa, 0) << respostas.TextosMostrados().join(u'\n').toStdString();

    // This is the product's Numref, 90, and not its code 'P90'.
    Preencher(janela, QStringLiteral("Produto"), QStringLiteral("90"));
    Preencher(janela, QStringLiteral("Qtde"), QStringLiteral("10"));
    Clicar(janela, QStringLiteral("Incluir produto"));
    respostas.Concluir(300);
    // One item with two invited suppliers gives two bids.
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from MapcotSI")).toInt(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();

    Aba(janela, QString::fromUtf8("Coleta de preços"));
    QAbstractItemView *itens = janela->findChild<QAbstractItemView *>(QStringLiteral("grdMapcotITCol"));
    ASSERT_NE(itens, nullptr);
    ASSERT_EQ(itens->model()->rowCount(), 1);
    ClicarNaCelula(itens, 0, QString::fromUtf8("Valor unitário"));
    Digitar(QStringLiteral("12,5"));
    // Enter commits the price in the cell; the freight further down is a plain field and is
    // committed by Tab.
    Tecla(Qt::Key_Return);
    Preencher(janela, QStringLiteral("+ frete"), QStringLiteral("5"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    // 10 pieces at 12,50 make 125, and the freight of 5 brings the amount to 130.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PAGAR from MapcotSI where FORNECEDOR = 901")).toDouble(), 130)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // Also moves on to the next supplier, so the same row 0 of the same grid now takes the price
    // of 902.
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(300);

    // the second supplier, with a better price
    ClicarNaCelula(itens, 0, QString::fromUtf8("Valor unitário"));
    Digitar(QStringLiteral("11"));
    Tecla(Qt::Key_Return);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(300);
    // 10 pieces at 11 make 110. The freight of 5 typed for the first supplier must not carry over
    // to this one.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PAGAR from MapcotSI where FORNECEDOR = 902")).toDouble(), 110);

    // the last "Aplicar" went to the winners
    Clicar(janela, QString::fromUtf8("Marcar automaticamente como vencedor o fornecedor com melhor preço para cada produto"));
    respostas.Concluir(300);
    // 902 wins on either measure: 11 against 12,50 for each piece, and 110 against 130 in all.
    EXPECT_EQ(Valor(QStringLiteral("select FORNECEDOR from MapcotSI where VENCEDOR = 'S'")).toInt(), 902)
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // the quote sheet of this map, already filtered to it
    Clicar(janela, QStringLiteral("Imprimir planilha"));
    respostas.Concluir(300);
    QWidget *planilha = JanelaAberta(*principal, QString::fromUtf8("Planilha de cotação"));
    ASSERT_NE(planilha, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(planilha->findChild<QPlainTextEdit *>(QStringLiteral("memFiltro"))->toPlainText(),
              QString::fromUtf8("Número do mapa: %1").arg(mapa));
    // the progress over the maps comes and goes by itself
    respostas.Deixar(QString::fromUtf8("Evolução"));
    Clicar(planilha, QStringLiteral("Visualizar"));
    respostas.Concluir(300);
    TVisualizacaoDeRelatorio *previa = nullptr;
    // A preview can be visible before its pages are ready, so the wait also requires pages. It
    // looks through all widgets and not just the top-level ones, so a preview placed inside
    // another window is found too.
    Esperar([&] {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible() && !v->Preparado().pages.empty())
                previa = v;
        return previa != nullptr;
    });
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // A single product gives a single text per field. The best offer shows the price and the
    // supplier's name.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("detMelhor")), QStringList{QStringLiteral("11,00 - Bronzes Dois")});
    // The first supplier's price for each piece, 12,50, without the freight.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("detValor1")), QStringList{QStringLiteral("12,50")});
    // Closed from the innermost outwards: the preview, the sheet, and then the map they came from.
    previa->close();
    planilha->close();
    respostas.Concluir(300);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

// "Inclui fornecedores": one supplier typed by number and one by short name, kept to the item
// marked below; then "Exclui fornecedores" takes the first supplier out of every item.
TEST_F(MapaAgrupado, FornecedoresIncluidosNoItemMarcadoEExcluidosDeTodos)
{
    Executar(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD) values (901, 'Aços Um'), (902, 'Bronzes Dois'), (903, 'Cobres Três')"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR) values (901, 'ACO'), (902, 'BRZ'), (903, 'COB')"));
    // The sector set here is the same as the Setor of the contact below. That match is what makes
    // the dialog show "Carla" for supplier 903.
    Executar(QString::fromUtf8("update PEMPRESA set [SetorMapaCotação] = 'Compras'"));
    Executar(QStringLiteral("insert into CONTATOS (Numcad, Nome, Setor, Telefone) values (903, 'Carla', 'Compras', '3333-0903')"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (90, 'P90', 'Martelo', 'G', 'N'), "
                            "(91, 'P91', 'Serrote', 'G', 'N')"));
    Executar(QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, Tipo) values (77, getdate(), 'Comum')"));
    Executar(QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE) values (771, 77, 90, 5), (772, 77, 91, 3)"));
    // Both items start with supplier 901 alone, so any other bid seen later came from the dialog.
    Executar(QStringLiteral("insert into MapcotSI (NUMMAPIT, FORNECEDOR) values (771, 901), (772, 901)"));
    QWidget *janela = AbrirMapa(77);
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    ASSERT_EQ(janela->findChild<QAbstractItemView *>(QStringLiteral("grdMapcotIT"))->model()->rowCount(), 2)
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // Filled by the reply and checked after Concluir, once the dialog has closed. They must
    // outlive the reply, as it captures them by reference.
    QString titulo, contato;
    int produtos = -1;
    respostas.Quando(
        [&](QWidget *w) {
            titulo = w->windowTitle();
            QAbstractItemView *lista = Grade(w, 0);
            ClicarNaCelula(lista, 0, QString::fromUtf8("Número"));
            Digitar(QStringLiteral("902"));
            // the editor hands its text to the grid after the key, and a found supplier opens a new row
            Tecla(Qt::Key_Return);
            // Typing in row 1 before it exists would miss, so each supplier waits for its new row:
            // 902 brings the count to 2, and "cob" to 3.
            Esperar([&] { return lista->model()->rowCount() == 2; }, 3000);
            ClicarNaCelula(lista, 1, QStringLiteral("Sigla"));
            // Typed in lower case although the table has 'COB'; the search must find it all the
            // same.
            Digitar(QStringLiteral("cob"));
            Tecla(Qt::Key_Return);
            Esperar([&] { return lista->model()->rowCount() == 3; }, 3000);
            contato = TextoDaCelula(lista, 1, QStringLiteral("Contato"));
            Clicar(w, QStringLiteral("Incluir estes fornecedores apenas para os produtos marcados abaixo:"));
            QAbstractItemView *itens = Grade(w, 1);
            produtos = itens->model()->rowCount();
            // Row 1 is item 772, the only one marked, so 771 must not receive the new suppliers.
            ClicarNaCelula(itens, 1, QString::fromUtf8("Descrição"));
            Clicar(w, QStringLiteral("OK"));
        },
        QStringLiteral("novos fornecedores"));
    Clicar(janela, QStringLiteral("Inclui fornecedores"));
    respostas.Concluir(500);
    EXPECT_EQ(titulo, QString::fromUtf8("Novos fornecedores para o mapa número 77"));
    EXPECT_EQ(contato, QStringLiteral("Carla")) << "the contact of the purchasing sector";
    EXPECT_EQ(produtos, 2);
    // the bids of the map, as item-supplier
    const auto lances = [&] {
        QStringList r;
        for (int item : {771, 772})
            for (int fornecedor : {901, 902, 903})
                if (Valor(QStringLiteral("select count(*) from MapcotSI where NUMMAPIT = %1 and FORNECEDOR = %2").arg(item).arg(fornecedor)).toInt() > 0)
                    r << QStringLiteral("%1-%2").arg(item).arg(fornecedor);
        return r;
    };
    // Item 771 keeps just 901, while 772 has 901 and gains 902 and 903.
    EXPECT_EQ(lances(), (QStringList{"771-901", "772-901", "772-902", "772-903"})) << respostas.TextosMostrados().join(u'\n').toStdString();

    int doPrimeiro = -1;
    respostas.Quando(
        [&](QWidget *w) {
            QAbstractItemView *lista = Grade(w, 0);
            // The list has each supplier of the map once, although 901 has bids in two items: 901,
            // 902 and 903.
            ASSERT_EQ(lista->model()->rowCount(), 3);
            ClicarNaCelula(lista, 0, QStringLiteral("Nome"));
            // Read after the click, because the lower grid shows the items of the supplier
            // selected above.
            doPrimeiro = Grade(w, 1)->model()->rowCount();
            Clicar(w, QStringLiteral("OK"));
        },
        QStringLiteral("excluir fornecedores"));
    Clicar(janela, QStringLiteral("Exclui fornecedores"));
    respostas.Concluir(500);
    EXPECT_EQ(doPrimeiro, 2) << "the items the first supplier has a bid in";
    // 901 leaves both items. It was the only supplier of 771, so that item ends with no bid.
    EXPECT_EQ(lances(), (QStringList{"772-902", "772-903"})) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

// "(vincular com OS ou setor)" with the code of a service order already registered: the map's
// new requisition carries that order, and no second order is made.
TEST_F(MapaAgrupado, MapaVinculadoAUmaOSExistentePeloCodigo)
{
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (90, 'P90', 'Martelo', 'G', 'N')"));
    Executar(QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, DATFECMAP, LOCAL, Tipo) values (79, getdate(), '2026-12-20', '001', 'Comum')"));
    Executar(QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE) values (791, 79, 90, 6)"));
    // The number 5 and the code 'OS-5' differ, so finding 5 later shows that the order was looked
    // up by its code.
    Executar(QStringLiteral("insert into OSINTERNASM (NUMOS, CODOS, TIPOSV) values (5, 'OS-5', 'P')"));
    DefinirPersonalizacaoCliente(12, true);
    // The setting is global to the process and would leak into the tests that follow. The
    // destructor turns it off even when an ASSERT returns early.
    struct Desligar {
        ~Desligar() { DefinirPersonalizacaoCliente(12, false); }
    } desligar;
    // Opened after the setting is on, so that the window is built with it.
    QWidget *janela = AbrirMapa(79);
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QString numero;
    respostas.Quando(
        [&](QWidget *w) {
            Preencher(w, QString::fromUtf8("Número/Código"), QStringLiteral("OS-5"));
            Tecla(Qt::Key_Tab);
            // Read between the Tab and "OK", while the dialog is still open: the Tab alone must
            // have filled in the number.
            numero = w->findChild<QLineEdit *>(QStringLiteral("edtNumeroOS"))->text();
            Clicar(w, QStringLiteral("OK"));
        },
        QStringLiteral("vincular"));
    Clicar(janela, QStringLiteral("(vincular com OS ou setor)"));
    respostas.Concluir(500);
    EXPECT_EQ(numero, QStringLiteral("5")) << "the order found by its code";
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OSINTERNASM")).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The query has no filter, since this map's requisition is the only one the test expects to
    // exist.
    EXPECT_EQ(Valor(QString::fromUtf8("select OS from \"Requisição\"")).toInt(), 5);
    // The join counts only items whose RequisiçãoIt points to an existing requisition item, so 1
    // means that item 791 was really linked.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from MapcotIt i join \"RequisiçãoIt\" q on q.\"Id_RequisiçãoIt\" = i.\"RequisiçãoIt\" "
                                      "where i.NUMMAP = 79"))
                  .toInt(),
              1);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

} // namespace
