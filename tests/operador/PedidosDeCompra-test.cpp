// A purchase order typed into its editor from the purchasing menu: header, an item, its
// category and cost centre; saved with its instalment, then found again by its number, where
// "Documento anexo" offers the image selection it refused before the save. The
// quotation map's suppliers added to all its items, and the map linked to a new service order.
#include "operador/Operador.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace operador;

namespace {

// Fixture for the purchasing windows. Each test prepares its own rows, works the window as an
// operator would and then reads the tables back; the helper here changes pages of the order
// editor.
class PedidosDeCompra : public SuiteConectada {
protected:
    // Looks for the caption among the tabs of pgcPaginas before clicking, so a missing page is
    // reported by its name at this point rather than as a field not found later on.
    void Pagina(QWidget *janela, const QString &texto)
    {
        auto *paginas = janela->findChild<QTabWidget *>(QStringLiteral("pgcPaginas"));
        ASSERT_NE(paginas, nullptr);
        for (int i = 0; i < paginas->count(); ++i)
            if (SemAtalho(paginas->tabText(i)) == texto) {
                Aba(janela, texto);
                return;
            }
        // Reached when no caption matched. ADD_FAILURE marks the test as failed without stopping
        // it, so the steps after the call still run on the page that was in front.
        ADD_FAILURE() << texto.toStdString();
    }
};

TEST_F(PedidosDeCompra, PedidoDigitadoGravadoEEncontradoPeloNumero)
{
    // This test inserts the product and the cost centre; supplier 500, place 001 and category C1
    // are used below without being inserted here.
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (10, 'P10', 'Parafuso', 'G', 'N')"));
    Executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('CC1', 'Oficina')"));
    EscolherSistema(QStringLiteral("Compras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Pedido"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Pedido: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The fields are filled in the order given. Dates are typed with the day first, so 02/03/2026
    // is the 2nd of March.
    PreencherEmOrdem(janela, {{QString::fromUtf8("Data de emissão"), QStringLiteral("02/03/2026")},
                              {QStringLiteral("Local"), QStringLiteral("001")},
                              {QStringLiteral("Fornecedor"), QStringLiteral("500")},
                              {QStringLiteral("Entrega final"), QStringLiteral("20/03/2026")}});
    // no document before the order has its number
    respostas.Mensagem(QString::fromUtf8("É preciso gravar o pedido antes de inserir um documento anexo."));
    Clicar(janela, QStringLiteral("Documento anexo"));
    respostas.Concluir(300);
    // Grids in this window are found by object name, which does not depend on their position as an
    // index would.
    QAbstractItemView *itens = janela->findChild<QAbstractItemView *>(QStringLiteral("grdItens"));
    NovaLinha(itens, QStringLiteral("Produto"), {QStringLiteral("10")});
    // The quantity is reached by a click on its own column instead of a Tab from the product; from
    // there one Tab leads to the unit value.
    ClicarNaCelula(itens, itens->currentIndex().row(), QStringLiteral("Quantidade"));
    Digitar(QStringLiteral("4"));
    Tecla(Qt::Key_Tab);
    Digitar(QStringLiteral("25"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    // leaving the items puts the gross value, the value to pay and the instalment in place
    Pagina(janela, QStringLiteral("Financeiro"));
    respostas.Concluir(300);
    // 4 x 25 gives 100,00. The field is read as text, so the comparison includes the decimal comma
    // and both decimals.
    EXPECT_EQ(qobject_cast<QLineEdit *>(Campo(janela, QStringLiteral("Valor a pagar")))->text(), QStringLiteral("100,00"));
    Pagina(janela, QString::fromUtf8("Classificação"));
    // the category's description stands between its code and its value
    QAbstractItemView *categorias = janela->findChild<QAbstractItemView *>(QStringLiteral("grdCategorias"));
    NovaLinha(categorias, QStringLiteral("Categoria"), {QStringLiteral("C1")});
    // Row and column are named again because a Tab from the code would not land on the value. The
    // classification must reach the 100,00 of the order, in categories and in cost centres alike.
    ClicarNaCelula(categorias, categorias->currentIndex().row(), QStringLiteral("Valor"));
    Digitar(QStringLiteral("100,00"));
    Tecla(Qt::Key_Tab);
    QAbstractItemView *centros = janela->findChild<QAbstractItemView *>(QStringLiteral("dbgCentrosDeCusto"));
    NovaLinha(centros, QStringLiteral("Centro de Custo"), {QStringLiteral("CC1")});
    // The description was not typed: it comes from the row inserted in LCBA9 for CC1, and so
    // proves that the code was recognised.
    EXPECT_EQ(TextoDaCelula(centros, centros->currentIndex().row(), QString::fromUtf8("Descrição")), QStringLiteral("Oficina"));
    ClicarNaCelula(centros, centros->currentIndex().row(), QStringLiteral("Valor"));
    Digitar(QStringLiteral("100,00"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    // Exactly one order must exist before anything is read, since the queries below take their row
    // from PEDIDO without a filter.
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from PEDIDO")).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString numero = Valor(QStringLiteral("select NUMPED from PEDIDO")).toString();
    // Four columns are compared at once. The supplier is converted to text because + with a number
    // would be arithmetic, and a null in one of them would make the whole string null and fail the
    // comparison. Type Estoque and status A were not typed; the editor supplies them.
    EXPECT_EQ(Valor(QStringLiteral("select convert(varchar(20), FORNECEDOR) + '|' + LOCAL + '|' + Tipo + '|' + SITPED from PEDIDO")).toString(),
              QStringLiteral("500|001|Estoque|A"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PAGAR from PEDIDO")).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALOR from PEDIDO")).toDouble(), 100.0) << "one instalment, the header's";
    // The item is counted by its typed values, so a quantity and a unit value that landed in each
    // other's column would give 0.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOIT where QTDE = 4 and Valor = 25")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOEV where CONTAEV = 'C1' and VALOR = 100")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOCC where CONTACC = 'CC1' and VALOR = 100")).toInt(), 1);
    // The window is closed so that the next one starts without the order typed above; what it
    // shows must have come from the tables.
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(500);

    // Found again: its number typed into a new window brings it up.
    janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Pedido"), QString::fromUtf8("Edição...")},
                         QString::fromUtf8("Pedido: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QString::fromUtf8("Número"), numero);
    Tecla(Qt::Key_Tab);
    respostas.Concluir(500);
    // Leaving the number field is what loads the order, and the supplier's code shows that it did.
    EXPECT_EQ(qobject_cast<QLineEdit *>(Campo(janela, QStringLiteral("Fornecedor")))->text(), QStringLiteral("500"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // Here itens still refers to the grid of the closed window, so it is merely tested for null;
    // the rows are counted in the grid looked up again in the new window.
    EXPECT_EQ(itens ? janela->findChild<QAbstractItemView *>(QStringLiteral("grdItens"))->model()->rowCount() : 0, 1);
    // saved, it has none yet: the image selection comes up
    QString imagens;
    respostas.Quando(
        [&imagens](QWidget *w) {
            imagens = w->windowTitle();
            // Cancelling keeps the order without a document; the test is about the window coming
            // up, not about attaching something.
            Clicar(w, QStringLiteral("Cancelar"));
        },
        QStringLiteral("seleção de imagens"));
    // The same button as before the save. The different result comes from the order now having its
    // number.
    Clicar(janela, QStringLiteral("Documento anexo"));
    respostas.Concluir(500);
    EXPECT_EQ(imagens, QStringLiteral("Imagens")) << respostas.TextosMostrados().join(u'\n').toStdString();
}

// An order ticked in the authorisation window from the movement menu, applied, then found again
// among the authorised ones.
TEST_F(PedidosDeCompra, PedidoAutorizadoEEncontradoEntreOsAutorizados)
{
    // Two conditions are prepared: the company uses the authorisation of purchase orders and the
    // operator may give it.
    Executar(QStringLiteral("update PEMPRESA set UsarAutorizacaoPedidoDeCompra = 'S'"));
    Executar(QStringLiteral("update OPERADOR set PodeAutorizarPedidosDeCompra = 'S' where NOME = '%1'").arg(OperadorDaSuite()));
    // Complements the update above, which changes nothing if the operator has no row: this one
    // inserts the row just in that case. Both %1 are replaced by the single arg().
    Executar(QStringLiteral("insert into OPERADOR (Numero, NOME, PodeAutorizarPedidosDeCompra) select 99, '%1', 'S' "
                            "where not exists (select 1 from OPERADOR where NOME = '%1')").arg(OperadorDaSuite()));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (501, 'Fornecedor Dois')"));
    Executar(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE) values ('A01', 'A vista')"));
    Executar(QStringLiteral("insert into LOCAL (LOCAL, FILIAL) values ('L7', '01')"));
    // The order starts with Autorizado N, which is what the first search is expected to list.
    Executar(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, LOCAL, OPERACAO, VALOR, Autorizado) "
                            "values (7, 501, '2026-03-05', 'L7', 'A01', 70, 'N')"));
    // the session read the company's parameters at login
    ModuloDados->ReabrirParametrosEmpresa();
    EscolherSistema(QStringLiteral("Compras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Pedido"), QString::fromUtf8("Autorização...")},
                                  QString::fromUtf8("Autorização de pedidos de compra"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *pedidos = janela->findChild<QAbstractItemView *>(QStringLiteral("grdPedidos"));
    ASSERT_NE(pedidos, nullptr);
    ASSERT_EQ(pedidos->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(pedidos, 0, QStringLiteral("Pedido")), QStringLiteral("7"));
    // Clicking the cell ticks the order in the list; the database is checked after Aplicar.
    ClicarNaCelula(pedidos, 0, QStringLiteral("Autorizado"));
    respostas.Concluir(300);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // Besides the flag, the order records who authorised it, and that must be the operator of this
    // session.
    EXPECT_EQ(Valor(QStringLiteral("select Autorizado + '|' + Autorizador from PEDIDO where NUMPED = 7")).toString(),
              QStringLiteral("S|") + OperadorDaSuite())
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // still listed as "Não" was asked: the search after applying finds it no longer
    EXPECT_EQ(pedidos->model()->rowCount(), 0);
    // Changes the filter to the authorised orders. The list follows at the next search, so
    // Pesquisar is pressed again.
    Clicar(janela, QStringLiteral("Sim"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    // An ASSERT, because the next line reads row 0 and needs it to exist.
    ASSERT_EQ(pedidos->model()->rowCount(), 1);
    EXPECT_EQ(TextoDaCelula(pedidos, 0, QStringLiteral("Pedido")), QStringLiteral("7"));
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

// An open order closed from "Baixa...", then found and reopened from "Estorno de baixa...".
TEST_F(PedidosDeCompra, PedidoBaixadoEEstornadoPeloMenu)
{
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (502, 'Fornecedor Tres')"));
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('L8', 'Obra')"));
    // The order starts open, with status A, and is the one row each of the two windows below
    // should find.
    Executar(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, LOCAL, PAGAR, SITPED) values (8, 502, '2026-03-05', 'L8', 80, 'A')"));
    Executar(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (8, 10, 2, 40)"));
    EscolherSistema(QStringLiteral("Compras"));
    // The two steps depend on their order. The first takes the order from A to B, which is what
    // the second window looks for; the second takes it back from B to A. Each entry holds the menu
    // item, the window's title, the button and the status expected afterwards.
    const struct {
        const char *item, *titulo, *botao, *situacao;
    } passos[] = {
        {"Baixa...", "Baixa de pedidos", "Baixar", "B"},
        {"Estorno de baixa...", "Estorno de baixa de pedidos", "Estornar", "A"},
    };
    for (const auto &p : passos) {
        // Both passes fail on the same source lines; the trace adds the menu item to the message
        // and tells them apart.
        SCOPED_TRACE(p.item);
        QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Pedido"), QString::fromUtf8(p.item)},
                                      QString::fromUtf8(p.titulo));
        ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
        Clicar(janela, QStringLiteral("Pesquisar"));
        respostas.Concluir(300);
        QAbstractItemView *pedidos = janela->findChild<QAbstractItemView *>(QStringLiteral("grdPedidosAbertos"));
        ASSERT_NE(pedidos, nullptr);
        // A failure here leaves the whole test, so the reversal is not tried on an order that was
        // not closed.
        ASSERT_EQ(pedidos->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
        // Makes the order's row the current one before the button is pressed.
        ClicarNaCelula(pedidos, 0, QStringLiteral("Nome"));
        Clicar(janela, QString::fromUtf8(p.botao));
        respostas.Concluir(300);
        // The status is trimmed so that blanks padding the column do not affect the comparison.
        EXPECT_EQ(Valor(QStringLiteral("select SITPED from PEDIDO where NUMPED = 8")).toString().trimmed(), QString::fromLatin1(p.situacao));
        EXPECT_EQ(pedidos->model()->rowCount(), 0) << "the written order leaves the list";
        // The window is closed at the end of each pass, so the next one works with a window and a
        // grid of its own.
        janela->close();
        respostas.Concluir(300);
    }
}

// An order looked up from "Consulta", its items on their page.
TEST_F(PedidosDeCompra, PedidoEncontradoNaConsultaComSeusItens)
{
    // The item's row holds just the product's number, 11; the name Porca expected on the items
    // page has to be fetched from here.
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (11, 'P11', 'Porca', 'G', 'N')"));
    Executar(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, PAGAR, SITPED) values (9, 500, '2026-03-05', 90, 'A')"));
    // 3 x 30 gives the 90 written to the order as the value to pay.
    Executar(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (9, 11, 3, 30)"));
    EscolherSistema(QStringLiteral("Compras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Pedido"), QStringLiteral("Consulta")},
                                  QStringLiteral("Pedido de compra: Consulta"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *lista = janela->findChild<QAbstractItemView *>(QStringLiteral("grdBase"));
    ASSERT_NE(lista, nullptr);
    // No search is pressed: the list is expected to be filled when the window opens, with order 9
    // alone.
    ASSERT_EQ(lista->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(lista, 0, QString::fromUtf8("Número")), QStringLiteral("9"));
    // The items belong to the order current in the list, and with a single order no row has to be
    // clicked.
    Aba(janela, QStringLiteral("Itens"));
    respostas.Concluir(300);
    QAbstractItemView *itens = janela->findChild<QAbstractItemView *>(QStringLiteral("grdItens"));
    ASSERT_NE(itens, nullptr);
    ASSERT_EQ(itens->model()->rowCount(), 1);
    // Shows that the item was matched with its product, since the description is not part of the
    // item's row.
    EXPECT_EQ(TextoDaCelula(itens, 0, QString::fromUtf8("Descrição")), QStringLiteral("Porca"));
    janela->close();
    respostas.Concluir(300);
}

// A quotation map typed from the purchasing menu: its header saved and numbered for its place, a
// product that invites the suppliers of its type, one supplier's price typed; then found again by
// its number in a new window.
TEST_F(PedidosDeCompra, MapaDeCotacaoDigitadoCotadoEEncontradoPeloNumero)
{
    // The product's TipRef, PECA, is what leads to its suppliers: grupfor gives the same type to
    // 601 and 602, so including this product should invite both.
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo, TipRef) values (10, 'P10', 'Parafuso', 'G', 'N', 'PECA')"));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (601, 'Ferragens Um'), (602, 'Ferragens Dois')"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR) values (601), (602)"));
    Executar(QStringLiteral("insert into grupfor (fornecedor, TIPREF) values (601, 'PECA'), (602, 'PECA')"));
    EscolherSistema(QStringLiteral("Compras"));
    // The window is opened twice along this same path, first to type the map and then to find it
    // again.
    const QStringList caminho{QString::fromUtf8("Mapa de cotação"), QString::fromUtf8("Edição...")};
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), caminho, QString::fromUtf8("Mapa de Cotação"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Local"), QStringLiteral("001"));
    Tecla(Qt::Key_Tab);
    Preencher(janela, QString::fromUtf8("Previsão"), QStringLiteral("20/05/2026"));
    Tecla(Qt::Key_Tab);
    // The header is saved before any product is included, because the product's rows need the
    // number of a map that exists.
    Clicar(janela, QStringLiteral("Gravar"));
    respostas.Concluir(500);
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from MAPCOT")).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString numero = Valor(QStringLiteral("select NUMMAP from MAPCOT")).toString();
    Preencher(janela, QStringLiteral("Produto"), QStringLiteral("10"));
    Preencher(janela, QStringLiteral("Qtde"), QStringLiteral("4"));
    Clicar(janela, QStringLiteral("Incluir produto"));
    respostas.Concluir(500);
    // One product and two suppliers of its type give two rows, one for each supplier, still
    // without a price.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MapcotSI")).toInt(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    // No supplier is clicked before the price is typed; the check below expects it on 601, the
    // first of the two.
    Preencher(janela, QString::fromUtf8("Valor unitário"), QStringLiteral("2,50"));
    Clicar(janela, QString::fromUtf8("Gravar cotação"));
    respostas.Concluir(500);
    // 4 units at 2,50 give 10.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PAGAR from MapcotSI where FORNECEDOR = 601")).toDouble(), 10.0)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(500);

    janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), caminho, QString::fromUtf8("Mapa de Cotação"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QString::fromUtf8("Número"), numero);
    Tecla(Qt::Key_Tab);
    respostas.Concluir(500);
    EXPECT_EQ(qobject_cast<QLineEdit *>(Campo(janela, QString::fromUtf8("Previsão")))->text(), QStringLiteral("20/05/2026"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *produtos = janela->findChild<QAbstractItemView *>(QStringLiteral("grdProdutos"));
    ASSERT_NE(produtos, nullptr);
    EXPECT_EQ(produtos->model()->rowCount(), 1);
    // Both suppliers come back, including 602, for whom no price was typed.
    EXPECT_EQ(janela->findChild<QAbstractItemView *>(QStringLiteral("grdFornecedores"))->model()->rowCount(), 2);
    // Typed as 2,50, the value returns as 2,5: this field does not fill in the second decimal, and
    // the comparison is of text.
    EXPECT_EQ(qobject_cast<QLineEdit *>(Campo(janela, QString::fromUtf8("Valor unitário")))->text(), QStringLiteral("2,5"));
}

// A map made by hand, from "Cadastro" > "Mapa de cotação" > "Edição...": "Incluir fornecedores"
// invites a supplier chosen by its name to every item, "Excluir fornecedores" withdraws it from the marked one, and
// "(vincular com OS ou setor)" charges the map to a sector and a service order typed there.
TEST_F(PedidosDeCompra, MapaComFornecedoresDoMapaEVinculadoAUmaOS)
{
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (601, 'Ferragens Um'), (602, 'Ferragens Dois')"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR) values (601), (602)"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (10, 'P10', 'Parafuso', 'G', 'N'), "
                            "(11, 'P11', 'Porca', 'G', 'N')"));
    // The map is written straight to the tables so that its numbers are known: map 66 with item
    // 661 for 4 of product 10 and item 662 for 8 of product 11. Supplier 601 is invited to 661
    // alone.
    Executar(QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, DATFECMAP, LOCAL, Tipo) values (66, getdate(), '2026-12-20', '001', 'Comum')"));
    Executar(QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE) values (661, 66, 10, 4), (662, 66, 11, 8)"));
    Executar(QStringLiteral("insert into MapcotSI (NUMMAPIT, FORNECEDOR) values (661, 601)"));
    // the link shows only where the installation asks for it
    DefinirPersonalizacaoCliente(12, true);
    // The setting lasts beyond this test, so a destructor turns it off again. It runs on any way
    // out of the function, including the early return of a failed ASSERT.
    struct Desligar {
        ~Desligar() { DefinirPersonalizacaoCliente(12, false); }
    } desligar;
    EscolherSistema(QStringLiteral("Compras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QString::fromUtf8("Mapa de cotação"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Mapa de Cotação"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QString::fromUtf8("Número"), QStringLiteral("66"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(500);
    ASSERT_EQ(janela->findChild<QAbstractItemView *>(QStringLiteral("grdProdutos"))->model()->rowCount(), 2)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // Counts the items of map 66 to which a supplier is invited. The invitations carry the item's
    // number and not the map's, hence the join. At this point it would give 1 for 601 and 0 for
    // 602.
    const auto lances = [&](int fornecedor) {
        return Valor(QStringLiteral("select count(*) from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT where i.NUMMAP = 66 "
                                    "and s.FORNECEDOR = %1")
                         .arg(fornecedor))
            .toInt();
    };

    // every item, the box left unticked; the supplier chosen by its name in the list
    respostas.Quando(
        [&](QWidget *w) {
            QAbstractItemView *lista = Grade(w, 0);
            ClicarNaCelula(lista, 0, QStringLiteral("Nome"));
            // the list opens over what is typed; the first one taken, then the next cell
            Digitar(QStringLiteral("Ferragens"));
            // The cell's editor is reached through the focus, since it exists just while the cell
            // is being edited. With no focus or another kind of widget the cast gives null, and
            // the message says which it was.
            auto *texto = qobject_cast<QLineEdit *>(Foco());
            ASSERT_TRUE(texto && texto->completer()) << (Foco() ? Foco()->metaObject()->className() : "sem foco");
            QWidget *escolhas = texto->completer()->popup();
            // The list may open a moment after the typing, so it is waited for before keys are
            // sent to it.
            ASSERT_TRUE(Esperar([escolhas] { return escolhas->isVisible(); }, 2000));
            // Both names begin with Ferragens, so both are offered.
            EXPECT_EQ(texto->completer()->completionCount(), 2);
            // The keys go to the list itself, which takes the keyboard while it is open. One Down
            // reaches the first entry, and in alphabetical order Dois comes before Um.
            QTest::keyClick(escolhas, Qt::Key_Down);
            QTest::keyClick(escolhas, Qt::Key_Return);
            EXPECT_EQ(texto->text(), QStringLiteral("Ferragens Dois"));
            // Moving to another cell ends the editing of the name; the number 602 found for it is
            // then read from the row.
            ClicarNaCelula(lista, 0, QStringLiteral("Contato"));
            EXPECT_EQ(TextoDaCelula(lista, 0, QString::fromUtf8("Número")), QStringLiteral("602"));
            Clicar(w, QStringLiteral("OK"));
        },
        QStringLiteral("novos fornecedores"));
    Clicar(janela, QStringLiteral("Incluir fornecedores"));
    respostas.Concluir(500);
    // Supplier 602 is now on both items, 661 and 662, while 601 keeps the single one it had: the
    // inclusion is limited to the suppliers chosen in the window.
    EXPECT_EQ(lances(602), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(lances(601), 1);

    // only the first item marked
    respostas.Quando(
        [&](QWidget *w) {
            // This window has two grids: the suppliers in 0 and the map's items in 1.
            QAbstractItemView *lista = Grade(w, 0);
            ASSERT_EQ(lista->model()->rowCount(), 2);
            ClicarNaCelula(lista, 0, QStringLiteral("Nome"));
            // Ferragens Dois sorts before Ferragens Um, so row 0 is 602 although 601 is the lower
            // number.
            EXPECT_EQ(TextoDaCelula(lista, 0, QString::fromUtf8("Número")), QStringLiteral("602")) << "by name";
            // Restricts the exclusion to the items marked in the second grid; the click after it
            // marks the first one, item 661.
            Clicar(w, QStringLiteral("Excluir estes fornecedores apenas para os produtos marcados abaixo:"));
            ClicarNaCelula(Grade(w, 1), 0, QString::fromUtf8("Código"));
            Clicar(w, QStringLiteral("OK"));
        },
        QStringLiteral("excluir fornecedores"));
    Clicar(janela, QStringLiteral("Excluir fornecedores"));
    respostas.Concluir(500);
    // Of the two items 602 was on, 661 was marked and loses it, so the row left must be that of
    // 662.
    EXPECT_EQ(Valor(QStringLiteral("select NUMMAPIT from MapcotSI where FORNECEDOR = 602")).toInt(), 662)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // 601 is invited to the marked item too and must stay there, because it was not chosen among
    // the suppliers.
    EXPECT_EQ(lances(601), 1);

    // a sector and a service order that does not exist yet
    QString titulo;
    respostas.Quando(
        [&](QWidget *w) {
            titulo = w->windowTitle();
            Preencher(w, QStringLiteral("Setor"), QStringLiteral("Oficina"));
            Preencher(w, QString::fromUtf8("Número/Código"), QStringLiteral("OS-7"));
            // Leaves the order's code before the rest is filled in. OS-7 is in no table yet, so
            // the date and the type below are those of an order to be created.
            Tecla(Qt::Key_Tab);
            Preencher(w, QString::fromUtf8("Data da solicitação"), QStringLiteral("10/12/2026"));
            Clicar(w, QStringLiteral("Corretiva"));
            Clicar(w, QStringLiteral("OK"));
        },
        QStringLiteral("vincular"));
    Clicar(janela, QStringLiteral("(vincular com OS ou setor)"));
    respostas.Concluir(500);
    // The comparison is exact, including the two spaces before the last word.
    EXPECT_EQ(titulo, QString::fromUtf8("Vincular mapa com OS e ou  setor"));
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from OSINTERNASM")).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CODOS from OSINTERNASM")).toString(), QStringLiteral("OS-7"));
    // Choosing Corretiva is stored as C.
    EXPECT_EQ(Valor(QStringLiteral("select TIPOSV from OSINTERNASM")).toString(), QStringLiteral("C"));
    // Typed as 10/12/2026, day first, it must be stored as the 10th of December and not the 12th
    // of October.
    EXPECT_EQ(Valor(QStringLiteral("select DATASOLIC from OSINTERNASM")).toDate(), QDate(2026, 12, 10));
    ASSERT_EQ(Valor(QString::fromUtf8("select count(*) from \"Requisição\"")).toInt(), 1);
    EXPECT_EQ(Valor(QString::fromUtf8("select Setor from \"Requisição\"")).toString(), QStringLiteral("Oficina"));
    // The requisition refers to the order by its internal NUMOS, not by the code OS-7 that was
    // typed; the join counts 1 only if the two agree.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from \"Requisição\" r join OSINTERNASM o on o.NUMOS = r.OS")).toInt(), 1)
        << "the requisition carries the new order";
    // The place was not typed in the linking window: 001 is that of map 66.
    EXPECT_EQ(Valor(QString::fromUtf8("select Local from \"Requisição\"")).toString(), QStringLiteral("001"));
    // Follows each item to its requisition line and requires the same product and quantity: 661
    // with 4 of product 10 and 662 with 8 of product 11. Lines exchanged between the items would
    // not be counted.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from MapcotIt i join \"RequisiçãoIt\" q on q.\"Id_RequisiçãoIt\" = i.\"RequisiçãoIt\"\n"
                                      "join \"Requisição\" r on r.\"Número\" = q.\"Número\" where i.NUMMAP = 66 and q.Produto = i.NUMREF "
                                      "and q.Qtde = i.QTDE"))
                  .toInt(),
              2)
        << "each item on a line of the requisition";
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(500);
}

}
