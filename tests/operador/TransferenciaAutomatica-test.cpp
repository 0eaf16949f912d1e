// An entry with automatic transfer typed from the stock menu: its item ordered for another
// branch's local is sent there by a transfer saved with the entry, which the operator finds in
// the transfers' lookup; a direct-consumption entry takes its quantity from the consuming assets.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QTableWidget>
#include <QTest>

#include <tuple>

using namespace operador;

namespace {

// Fixture for entries that must move goods between branches. The rows a case depends on go in
// before the application starts and the operator logs in, so each test begins at a logged-in main
// window with branches, order and parameters already in place.
class TransferenciaAutomatica : public SuiteDoOperador {
protected:
    // Order matters here: the base set-up, then the rows, then Iniciar and the login. The inserts
    // for branch 001 and local 001 are guarded because the base may already hold them, and the
    // update gives local 001 a branch when its row has none. Order 71 carries the case: its header
    // names local 001, but its item asks for product 901 at local 010, which belongs to branch
    // 002.
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        // what the company keeps before the operator logs in: the second branch and its local,
        // the product ordered for it, and automatic movements
        Executar(QStringLiteral(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) select '001', 'Matriz', 'SP' where not exists (select 1 from FILIAL where FILIAL = '001')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' where not exists (select 1 from LOCAL where LOCAL = '001')\n"
            "update LOCAL set FILIAL = '001' where LOCAL = '001' and FILIAL is null\n"
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('002', 'Campinas', 'SP')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('010', 'Loja Campinas', '002')\n"
            "insert into REF (Numref, Ident, Tipo) values (901, 'Parafuso sextavado', 'G')\n"
            "insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (10, 'Parafusos do Sul', 'N')\n"
            "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (10, 'PSUL')\n"
            "insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, SITPED, LOCAL) values (71, 10, '2027-01-02', 'A', '001')\n"
            "insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor, LOCALIT) values (71, 901, 10, 2, '010')\n"
            "insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Compras')\n"
            "insert into LCBA9 (CONTACC, A09_DESCST) values ('ADM', 'Administração')\n"
            "update PARFN set UsarLocalPorItem = 'S'\n"
            "update PARFN set MovimentacoesAutomaticas = 'S'"));
        // Started after the inserts, so that the two PARFN switches are already on when the
        // application begins.
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
};

// Follows one item from the typed entry to its transfer. The entry is received at 001 while the
// order's item names 010, and that difference is what must yield a transfer from 001 to 010. The
// database is checked first, then the lookup the operator would use.
TEST_F(TransferenciaAutomatica, EntradaGravadaEAchadaSuaTransferencia)
{
    EscolherSistema(QStringLiteral("Estoque"));
    QWidget *entrada = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                   {QStringLiteral("Entrada"), QString::fromUtf8("Com transferência automática...")},
                                   QString::fromUtf8("Entrada com transferência automática"));
    // Fatal, since the steps that follow all work on this window.
    ASSERT_NE(entrada, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The history text doubles as the key by which the saved entry is found in DOCPAG later on.
    PreencherEmOrdem(entrada, {{QString::fromUtf8("Emissão"), QStringLiteral("05/01/2027")},
                               {QStringLiteral("Fornecedor"), QStringLiteral("10")},
                               {QStringLiteral("Local"), QStringLiteral("001")},
                               {QString::fromUtf8("Histórico"), QStringLiteral("Compra para Campinas")}});
    auto *itens = entrada->findChild<QAbstractItemView *>(QStringLiteral("dbgDocpagit"));
    ASSERT_NE(itens, nullptr);
    NovaLinha(itens, QStringLiteral("Produto"), {QStringLiteral("901")});
    respostas.Concluir(300);
    // The row is asked from currentIndex before each click, so the typing follows the line
    // NovaLinha left current, wherever it sits in the grid.
    ClicarNaCelula(itens, itens->currentIndex().row(), QStringLiteral("Quantidade"));
    Digitar(QStringLiteral("4"));
    Tecla(Qt::Key_Tab);
    ClicarNaCelula(itens, itens->currentIndex().row(), QString::fromUtf8("Valor unitário"));
    // The price differs on purpose from the order's 2, and the quantity 4 from its 10; 4 × 2,50
    // makes the entry worth 10,00.
    Digitar(QStringLiteral("2,50"));
    Tecla(Qt::Key_Tab);
    ClicarNaCelula(itens, itens->currentIndex().row(), QStringLiteral("Pedido"));
    // Links the item to order 71, the one place where local 010 is named for this product.
    Digitar(QStringLiteral("71"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    // Insert posts the item and opens the next line, left blank; the entry's value follows its items
    Tecla(Qt::Key_Insert);
    respostas.Concluir(300);
    Aba(entrada, QString::fromUtf8("Classificação"));
    // Category 1 is the EVENTO row from SetUp, and it takes the entry's whole value, 4 × 2,50 =
    // 10,00.
    NovaLinha(entrada->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagev")), QStringLiteral("Categoria"), {QStringLiteral("1"), QStringLiteral("10,00")});
    respostas.Concluir(300);
    // The cost centre split has to cover the same 10,00, here all of it in ADM.
    NovaLinha(entrada->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagcc")), QStringLiteral("Centro de custo"), {QStringLiteral("ADM"), QStringLiteral("10,00")});
    respostas.Concluir(300);
    Clicar(entrada, QStringLiteral("Aplicar"));
    respostas.Concluir(2000);
    // Exactly one row must carry this history, which makes the NUMINT read next unambiguous. Zero
    // would mean the save was refused, and the texts shown are printed to tell why.
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where HISTORICO = 'Compra para Campinas'")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    const int numint = Valor(QStringLiteral("select NUMINT from DOCPAG where HISTORICO = 'Compra para Campinas'")).toInt();
    // saved with the entry: the transfer to Campinas with the entry's item linked
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where TIPO = 'Transferência' and LOCAL = '001' and DESTINO = '010'")).toInt(), 1);
    // Goes from the entry's items to the transfer's through IEVinculado, so a transfer item
    // without the link is not found. The quantity must be the 4 received, not the 10 ordered.
    EXPECT_EQ(Valor(QStringLiteral("select r.QTDE from DOCRECIT r inner join DOCPAGIT p on p.ID_ITEM = r.IEVinculado "
                                   "where p.NUMINT = %1").arg(numint))
                  .toDouble(),
              4.0);
    Clicar(entrada, QStringLiteral("Fechar"));
    respostas.Concluir(500);

    // found through the transfers' lookup
    QWidget *transferencias = Abrir(*principal, QStringLiteral("Cadastro"),
                                          {QStringLiteral("Nota de estoque"), QStringLiteral("Consulta outros movimentos")},
                                          QString::fromUtf8("Movimentações de estoque (exceto entradas): Consulta"));
    ASSERT_NE(transferencias, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *lista = Grade(transferencias);
    ASSERT_NE(lista, nullptr);
    // The transfer is the one movement expected in this list; a second row would fail the test.
    EXPECT_EQ(lista->model()->rowCount(), 1);
    respostas.Concluir(500);
}

// A direct-consumption entry that asks for the consuming assets: the quantity the operator types
// opens the item's destination assets, and the item takes the sum of their quantities.
TEST_F(TransferenciaAutomatica, QuantidadeDoConsumoDiretoPelosBensDestino)
{
    // SetUp has already logged in, so this parameter changes under a running application; the
    // reopening on the next line makes it read the new value.
    Executar(QStringLiteral("update PEMPRESA set PedirBemConsumidor = 'S'"));
    ModuloDados->ReabrirParametrosEmpresa();
    EscolherSistema(QStringLiteral("Estoque"));
    QWidget *entrada = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                   {QStringLiteral("Entrada"), QStringLiteral("Para consumo direto...")},
                                   QStringLiteral("Entrada para consumo direto"));
    ASSERT_NE(entrada, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // No history or classification is typed: this test ends at the item's quantity and never
    // applies the entry.
    PreencherEmOrdem(entrada, {{QString::fromUtf8("Emissão"), QStringLiteral("05/01/2027")},
                               {QStringLiteral("Fornecedor"), QStringLiteral("10")},
                               {QStringLiteral("Local"), QStringLiteral("001")}});
    auto *itens = entrada->findChild<QAbstractItemView *>(QStringLiteral("dbgDocpagit"));
    ASSERT_NE(itens, nullptr);
    NovaLinha(itens, QStringLiteral("Produto"), {QStringLiteral("901")});
    respostas.Concluir(300);
    // Declared outside the handler, which fills it by reference, so that the titles can be checked
    // once the window is gone.
    QStringList titulos;
    // Registered before the quantity is typed, because that typing is what opens the window. An
    // ASSERT inside the lambda leaves the lambda alone, not the test; the checks after it still
    // run.
    respostas.Quando(
        [&titulos](QWidget *janela) {
            titulos << janela->windowTitle();
            auto *bens = janela->findChild<QTableWidget *>(QStringLiteral("grdBens"));
            ASSERT_NE(bens, nullptr);
            Clicar(janela, QStringLiteral("Incluir"));
            // The new row must exist before its cells are touched, as QTableWidget::item gives
            // null for a missing one.
            ASSERT_EQ(bens->rowCount(), 1);
            // The cells are set directly on their items, without an editor: asset 70 in the first
            // column, quantity 3 in the second.
            bens->item(0, 0)->setText(QStringLiteral("70"));
            bens->item(0, 1)->setText(QStringLiteral("3"));
            Clicar(janela, QStringLiteral("OK"));
        },
        QStringLiteral("os bens destino do item"));
    ClicarNaCelula(itens, itens->currentIndex().row(), QStringLiteral("Quantidade"));
    // A quantity of 5, different from the assets' 3, shows which of the two the item ends up with.
    Digitar(QStringLiteral("5"));
    respostas.Concluir(2000);
    // One title in the list means the window opened once; none would mean it never came up.
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Bens destino para este produto")});
    // Comparing the first character leaves out however many decimals the column shows: the typed 5
    // must have given way to the sum, 3.
    EXPECT_EQ(TextoDaCelula(itens, itens->currentIndex().row(), QStringLiteral("Quantidade")).trimmed().left(1), QStringLiteral("3"));
}

} // namespace
