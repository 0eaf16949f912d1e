// A material requisition typed in its editor from the purchasing menu, saved, authorised into a
// quotation map and found again by its number; and a requisition's item ticked in the batch
// authorisation and turned into a map; a map acknowledged among those still to be quoted.
#include "operador/Operador.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Param.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>

using namespace operador;

namespace {

// Each test opens one window of the purchasing menus, works it by clicks and keys, and compares
// the grid on screen with what the tables hold. SetUp gives them all the same ground: a location,
// item 10 with stock, and the right to authorise. A test that needs a requisition or a map in a
// given state inserts it by SQL before opening its window, so that the window finds it when it
// loads or searches.
class Requisicoes : public SuiteConectada {
protected:
    void SetUp() override
    {
        // The base comes first: the statements and the choice of system below work on the session
        // it prepares.
        SuiteConectada::SetUp();
        Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' "
                                "where not exists (select 1 from LOCAL where LOCAL = '001')"));
        Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (10, 'P10', 'Parafuso', 'G', 'N')"));
        // The 2 in stock is what the requisition's grid shows later as "2,000".
        Executar(QStringLiteral("insert into ESTOQUE (LOCAL, NUMREF, ESTINST) values ('001', 10, 2)"));
        // With the right already held, the tests authorise without registering an answer for an
        // authorisation prompt.
        Executar(QStringLiteral("update OPERADOR set PodeAutorizarRequisicoes = 'S' where NOME = '%1'").arg(OperadorDaSuite()));
        EscolherSistema(QStringLiteral("Compras"));
    }
};

// Goes both ways through the editor: typed values are followed into the tables and the map, then
// the window is closed and the same requisition is read back by its number.
TEST_F(Requisicoes, DigitadaAutorizadaEmMapaEEncontradaPeloNumero)
{
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Requisição"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Requisição de materiais: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(300);
    PreencherEmOrdem(janela, {{QStringLiteral("Local"), QStringLiteral("001")}, {QStringLiteral("Necessidade"), QStringLiteral("20/03/2026")}});
    auto *itens = janela->findChild<QAbstractItemView *>(QStringLiteral("grdRequisicaoIt"));
    // Quantity first, then product: 5 of item 10.
    NovaLinha(itens, QStringLiteral("Quantidade"), {QStringLiteral("5"), QStringLiteral("10")});
    respostas.Concluir(300);
    // Neither the description nor the stock is typed. Both must appear from REF and ESTOQUE once
    // the product is entered.
    EXPECT_EQ(TextoDaCelula(itens, 0, QString::fromUtf8("Descrição")), QStringLiteral("Parafuso"));
    EXPECT_EQ(TextoDaCelula(itens, 0, QStringLiteral("Em estoque")), QStringLiteral("2,000"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    ASSERT_EQ(Valor(QString::fromUtf8("select count(*) from \"RequisiçãoIt\" where Produto = 10 and Qtde = 5")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The number is not typed by the test, so it is read from the only requisition in the table
    // and kept as text, ready to be typed in again below.
    const QString numero = Valor(QString::fromUtf8("select \"Número\" from \"Requisição\"")).toString();

    Clicar(janela, QString::fromUtf8("Autorizar e gerar cotação"));
    respostas.Concluir(1000);
    // Checks the location too: the map must carry the one typed in the requisition.
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from MAPCOT where LOCAL = '001'")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select QTDE from MapcotIt where NUMREF = 10")).toDouble(), 5.0);
    EXPECT_EQ(Valor(QString::fromUtf8("select Autorizado from \"RequisiçãoIt\"")).toString(), QStringLiteral("S"));
    Clicar(janela, QStringLiteral("Fechar"));
    // The window is closed before it is opened again, so the values checked next come from a fresh
    // load and not from what was left on screen.
    respostas.Concluir(500);

    janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Requisição"), QString::fromUtf8("Edição...")},
                         QString::fromUtf8("Requisição de materiais: Edição"));
    ASSERT_NE(janela, nullptr);
    // The number typed and left with Tab is what brings the record in; nothing else is filled
    // before the location is compared.
    Preencher(janela, QString::fromUtf8("Nº"), numero);
    Tecla(Qt::Key_Tab);
    respostas.Concluir(500);
    EXPECT_EQ(qobject_cast<QLineEdit *>(Campo(janela, QStringLiteral("Local")))->text(), QStringLiteral("001"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The grid has to be looked up again, since the earlier pointer belonged to the window that
    // was closed.
    itens = janela->findChild<QAbstractItemView *>(QStringLiteral("grdRequisicaoIt"));
    ASSERT_EQ(itens->model()->rowCount(), 1);
    EXPECT_EQ(TextoDaCelula(itens, 0, QStringLiteral("Quantidade")), QStringLiteral("5"));
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

// Starts from a stored requisition instead of a typed one, and follows its single item from the
// tick to the map.
TEST_F(Requisicoes, ItemMarcadoNaAutorizacaoViraMapa)
{
    // The note 'obra 7' serves as a marker: it is expected first in the list of requisitions and
    // then as the observation of the map made from it.
    Executar(QString::fromUtf8("insert into \"Requisição\" (\"Número\", Data, Local, Status, Obs) values (7, '2026-03-01', '001', 'A', 'obra 7')"));
    // Autorizado starts as 'N', so the click on the cell below is what turns it on.
    Executar(QString::fromUtf8("insert into \"RequisiçãoIt\" (\"Número\", Produto, Qtde, Autorizado) values (7, 10, 3, 'N')"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Autorização de requisições...")},
                                  QString::fromUtf8("Autorização de Requisições"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Local"), QStringLiteral("001"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    auto *requisicoes = janela->findChild<QAbstractItemView *>(QStringLiteral("grdRequisicoes"));
    ASSERT_EQ(requisicoes->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(requisicoes, 0, QString::fromUtf8("Obs")), QStringLiteral("obra 7"));
    auto *itens = janela->findChild<QAbstractItemView *>(QStringLiteral("grdItens"));
    ASSERT_EQ(itens->model()->rowCount(), 1);
    ClicarNaCelula(itens, 0, QStringLiteral("Autorizado"));
    respostas.Concluir(300);
    Clicar(janela, QStringLiteral("Gerar mapas"));
    respostas.Concluir(1000);
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from MAPCOT")).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select OBSERVACAO from MAPCOT")).toString(), QStringLiteral("obra 7"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select QTDE from MapcotIt")).toDouble(), 3.0);
    // Pesquisar is not clicked again, so the list has to drop the requisition by itself once the
    // map is made.
    EXPECT_EQ(requisicoes->model()->rowCount(), 0) << "its only item is in a map now";
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

TEST_F(Requisicoes, MapaMarcadoCienteSaiDosMapasACotar)
{
    // Ciente starts as 'N', and this is the only map, so the window must open with exactly one row
    // and without a search.
    Executar(QStringLiteral("insert into MAPCOT (NUMMAP, LOCAL, Tipo, Ciente, OBSERVACAO) values (41, '001', 'Comum', 'N', 'cotar já')"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Cotação"), QStringLiteral("Mapas a cotar...")},
                                  QStringLiteral("Mapas a serem cotados"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *mapas = janela->findChild<QAbstractItemView *>(QStringLiteral("grdMapas"));
    ASSERT_EQ(mapas->model()->rowCount(), 1);
    EXPECT_EQ(TextoDaCelula(mapas, 0, QString::fromUtf8("Observação")), QString::fromUtf8("cotar já"));
    ClicarNaCelula(mapas, 0, QStringLiteral("Ciente"));
    respostas.Concluir(300);
    // The table is read only after OK, which closes the step begun by the tick in the grid.
    Clicar(janela, QStringLiteral("OK"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select Ciente from MAPCOT where NUMMAP = 41")).toString(), QStringLiteral("S"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

// The map needs a price and a winner to be listed, so a complete one is inserted, released through
// the combo in the grid, and then searched for again.
TEST_F(Requisicoes, MapaLiberadoTecnicamente)
{
    Executar(QStringLiteral("update PEMPRESA set UsarAutorizacaoCompra = 'S'"));
    // The parameter was changed directly in the table, so the parameters are reopened before the
    // window is, for the new value to be seen.
    ModuloDados->ReabrirParametrosEmpresa();
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (601, 'Ferragens')"));
    // Concluido 'S' with Pronto 'N' is a finished map not yet released. The date goes in as a
    // typed parameter, so no date format has to be agreed with the server.
    Executar(QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, LOCAL, Tipo, Concluido, Pronto) values (52, :D, '001', 'Comum', 'S', 'N')"),
             [] {
                 db::Params p;
                 // Today by the server's clock, at the start of the day, so that a difference from
                 // the test machine's clock does not matter.
                 p.add(db::Param(QStringLiteral("D"), db::FieldType::DateTime)).setValue(ModuloDados->ObterDataServidor().startOfDay());
                 return p;
             }());
    Executar(QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE) values (521, 52, 10, 4)"));
    // PAGAR agrees with the other rows: 4 units at 2 make 8.
    Executar(QStringLiteral("insert into MapcotSI (NUMMAPIT, FORNECEDOR, VALORUNI, PAGAR, VENCEDOR) values (521, 601, 2, 8, 'S')"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QString::fromUtf8("Cotação"), QString::fromUtf8("Autorização"), QString::fromUtf8("Liberação Técnica...")},
                                  QString::fromUtf8("Liberação técnica"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Chooses the maps not yet released, which is why the same search comes back empty at the end.
    Clicar(janela, QString::fromUtf8("Não"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(500);
    auto *mapas = janela->findChild<QAbstractItemView *>(QStringLiteral("grdMapcot"));
    ASSERT_EQ(mapas->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(mapas, 0, QStringLiteral("Mapa")), QStringLiteral("52"));
    // the cell's combo, from "Não" one down to "Sim", written at once
    ClicarNaCelula(mapas, 0, QStringLiteral("Liberar"));
    // F2 opens the editor of the cell that was clicked; the combo exists only from then on.
    Tecla(Qt::Key_F2);
    // The focus may be on the combo itself or on a child of it, so both are accepted, with up to 2
    // seconds for the editor to appear.
    ASSERT_TRUE(Esperar([] { return Foco() && (qobject_cast<QComboBox *>(Foco()) || qobject_cast<QComboBox *>(Foco()->parentWidget())); }, 2000))
        << (Foco() ? Foco()->metaObject()->className() : "sem foco");
    // Takes the combo from whichever of the two holds the focus; the wait above has already ruled
    // out a null result.
    QComboBox *combo = qobject_cast<QComboBox *>(Foco()) ? qobject_cast<QComboBox *>(Foco()) : qobject_cast<QComboBox *>(Foco()->parentWidget());
    QStringList escolhas;
    for (int i = 0; i < combo->count(); ++i)
        escolhas << combo->itemText(i);
    // The order matters as much as the texts: one Down from "Não" reaches "Sim" only because it
    // comes next.
    EXPECT_EQ(escolhas, (QStringList{QString::fromUtf8("Não"), QStringLiteral("Sim")}));
    EXPECT_EQ(combo->currentText(), QString::fromUtf8("Não"));
    Tecla(Qt::Key_Down);
    respostas.Concluir(300);
    // Read while the cell is still being edited, with no Aplicar or OK, so it proves that the
    // choice alone writes 'S'.
    EXPECT_EQ(Valor(QStringLiteral("select Pronto from MAPCOT where NUMMAP = 52")).toString(), QStringLiteral("S"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // Registered before the search, since a search that finds nothing answers with this message.
    respostas.Mensagem(QStringLiteral("Nenhum mapa com coleta e vencedor foi encontrado"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(500);
    // Read a second time because searching again must not put the old value back.
    EXPECT_EQ(Valor(QStringLiteral("select Pronto from MAPCOT where NUMMAP = 52")).toString(), QStringLiteral("S"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(mapas->model()->rowCount(), 0) << "released, it leaves the unreleased";
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

}
