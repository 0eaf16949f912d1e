// The fleet operator mounts tyres on the board of the tyre system: a double click on an empty
// wheel position asks which tyre goes there; a vehicle whose tyres are all on refuses one more,
// and a vehicle with room takes it, with its history row.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

using namespace operador;

namespace {

// An empty fixture: each test seeds the rows it reads, since the base class is given nothing of
// its own here.
class Pneus : public SuiteConectada {};

// The same tyre, E71, is tried twice on the same open board: first against a full vehicle, then
// after its limit is raised in the database. The second attempt relies on the first leaving E71 in
// stock and the position empty.
TEST_F(Pneus, MontagemPeloQuadro)
{
    // Vehicle 71 allows 6 tyres and has P71A to P71F mounted, two on axle A and four on axle B,
    // while E71 waits in stock with no vehicle or position. The history insert comes last because
    // it reads the ID_Pneu of each tyre back from PNEU. The single meter reading, 800, is the one
    // the last check expects in the mounting's history row.
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('PNP', 'Pátio dos pneus', '01')",
             "insert into Veículo (Veículo, Descrição, UnidadeMedidor, Local, Situação, Configuração, QtdePneus, QtdeEstepes) "
             "values (71, 'Caminhão truck', 'K', 'PNP', 'Ativo', 10, 6, 2)",
             "insert into EQUIPSM (Veículo, PREFIXO) values (71, 'TRK71')",
             "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela) values (71, '2026-01-05 00:00:00', 800, 800, 'Inicial', 'regmarcv')",
             "insert into PNEU (Código, Situação, Estado, Veículo, Posição, Eixo, LocalDeEstoque) values "
             "('P71A', 'Veículo', 'Novo', 71, 'DD', 'A', 'PNP'), ('P71B', 'Veículo', 'Novo', 71, 'DE', 'A', 'PNP'), "
             "('P71C', 'Veículo', 'Novo', 71, 'TDE', 'B', 'PNP'), ('P71D', 'Veículo', 'Novo', 71, 'TDI', 'B', 'PNP'), "
             "('P71E', 'Veículo', 'Novo', 71, 'TEE', 'B', 'PNP'), ('P71F', 'Veículo', 'Novo', 71, 'TEI', 'B', 'PNP'), "
             "('E71', 'Estoque', 'Novo', null, null, null, 'PNP')",
             "insert into PneuHis (ID_Pneu, Data, Operação, Estado, Acumulado) select ID_Pneu, '2026-01-05 00:00:00', Situação, Estado, 0 from PNEU",
         })
        Executar(QString::fromUtf8(sql));
    EscolherSistema(QStringLiteral("Pneus"));
    QWidget *quadro = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Registro de movimentações")},
                                  QString::fromUtf8("Pneu: Registro de movimentações"));
    ASSERT_NE(quadro, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *prefixo = quadro->findChild<QLineEdit *>(QStringLiteral("edtVeiculo"));
    ASSERT_NE(prefixo, nullptr);
    Ativar(prefixo);
    Digitar(QStringLiteral("TRK71"));
    // No seeded tyre has TKDE as its Posição, so this wheel is free although the vehicle has
    // reached its tyre count.
    QWidget *vazia = quadro->findChild<QWidget *>(QStringLiteral("TKDE"));
    ASSERT_NE(vazia, nullptr);
    // Mounts E71 through the dialog. A non-empty mensagem is the refusal expected; an empty one
    // means the mounting should go through. The handler is registered before the double click that
    // brings up the dialog, and it holds its own copy of mensagem.
    const auto montar = [&](const QString &mensagem) {
        respostas.Quando(
            [&, mensagem](QWidget *dialogo) {
                Ativar(dialogo->findChild<QLineEdit *>(QStringLiteral("edtPneu")));
                Digitar(QStringLiteral("E71"));
                Tecla(Qt::Key_Tab);
                if (!mensagem.isEmpty()) {
                    // The answer to the refusal is set up before OK is clicked, because that click
                    // raises the message. Cancelar then closes the dialog, which the refusal
                    // leaves open.
                    respostas.Mensagem(mensagem);
                    Clicar(dialogo, QStringLiteral("OK"));
                    Clicar(dialogo, QStringLiteral("Cancelar"));
                } else {
                    Clicar(dialogo, QStringLiteral("OK"));
                }
            },
            QStringLiteral("Montagem de pneu"));
        QTest::mouseDClick(vazia, Qt::LeftButton, Qt::NoModifier, vazia->rect().center());
        respostas.Concluir(500);
    };
    // The count quoted is QtdePneus alone: 6 allowed and 6 mounted, with the 2 of QtdeEstepes not
    // added.
    montar(QString::fromUtf8("O número de pneus indicados no cadastro deste veículo é: 6, e já estão colocados 6."));
    EXPECT_EQ(Valor(QString::fromUtf8("select Situação from PNEU where Código = 'E71'")).toString(), QStringLiteral("Estoque"));

    // Raising the limit from 6 to 10 leaves room for four more. The board stays open meanwhile, so
    // the new limit has to be taken into account without reopening the window.
    Executar(QString::fromUtf8("update Veículo set QtdePneus = 10 where Veículo = 71"));
    montar(QString());
    EXPECT_EQ(Valor(QString::fromUtf8("select Posição from PNEU where Código = 'E71'")).toString(), QStringLiteral("TKDE"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // Operação 'Veículo' sets the mounting apart from the 'Estoque' row seeded for E71. Asking for
    // exactly 1 also catches a mounting recorded twice.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from PneuHis h join PNEU p on p.ID_Pneu = h.ID_Pneu "
                                      "where p.Código = 'E71' and h.Operação = 'Veículo' and h.Veículo = 71 and h.Medidor = 800"))
                  .toInt(),
              1);
}

// The scrapped tyre sold from the board: the scrap list, "Vender..." of its popup, the note
// priced, its customer and classification typed, and OK: the tyre's history row names the item.
TEST_F(Pneus, VendaDaSucataPeloQuadro)
{
    // S72 is tied to product 72, whose sale price of 45 is what the note should propose. The
    // history insert has no filter and writes a 'Sucata' row for each tyre in PNEU, so it counts
    // on S72 being the only one there.
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('PNV', 'Pátio da sucata', '01')",
             "insert into Veículo (Veículo, Descrição, UnidadeMedidor, Local, Situação, Configuração, QtdePneus, QtdeEstepes) "
             "values (72, 'Caminhão toco', 'K', 'PNV', 'Ativo', 9, 6, 1)",
             "insert into EQUIPSM (Veículo, PREFIXO) values (72, 'TOC72')",
             "insert into TIPREF (TIPREF, DESCTIPO) values ('PNE', 'Pneus')",
             "insert into REF (Numref, Ident, TipRef, MARCA, Dimensão, e_Pneu) values (72, 'Pneu 295/80', 'PNE', 'Pirelli', '295/80', 'S')",
             "insert into PNEU (Código, NUMREF, Situação, Estado, LocalDeEstoque) values ('S72', 72, 'Sucata', 'Sucata', 'PNV')",
             "insert into PneuHis (ID_Pneu, Data, Operação, Estado, Acumulado) select ID_Pneu, '2026-01-05 00:00:00', 'Sucata', 'Sucata', 0 from PNEU",
             "insert into EVENTO (CONTAEV, DESCEVENTO) values ('7', 'Venda de sucata')",
             "insert into LCBA9 (CONTACC, A09_DESCST) values ('OFI', 'Oficina')",
             "insert into PRECOVENDA (NUMREF, DATA, PRECO) values (72, '2020-01-01 00:00:00', 45)",
         })
        Executar(QString::fromUtf8(sql));
    // Declared outside the block because the sale note's handler needs the customer's number after
    // the registration window is done with.
    QString cliente;
    {
        QWidget *cadastro = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Pessoa"), QStringLiteral("Edição...")},
                                        QStringLiteral("Cadastro: Edição"));
        ASSERT_NE(cadastro, nullptr);
        Preencher(cadastro, QStringLiteral("Nome"), QStringLiteral("Sucateiro Ltda"));
        // Set up before the CNPJ is typed and left with Tab, so the question finds its answer
        // waiting; "Não" declines the lookup.
        respostas.Mensagem(QStringLiteral("Deseja Buscar informações cadastrais"), QStringLiteral("Não"));
        Preencher(cadastro, QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-81"));
        Tecla(Qt::Key_Tab);
        respostas.Concluir(1000);
        Clicar(cadastro, QStringLiteral("Aplicar"));
        respostas.Concluir(500);
        Clicar(cadastro, QStringLiteral("Fechar"));
        respostas.Concluir(500);
        // The test does not choose NUMCAD, so it is read back by name. An empty result means the
        // customer was not saved, and the sale cannot go on without it.
        cliente = Valor(QStringLiteral("select NUMCAD from CADASTRO where NOMECAD = 'Sucateiro Ltda'")).toString();
        ASSERT_FALSE(cliente.isEmpty()) << respostas.TextosMostrados().join(u'\n').toStdString();
    }
    EscolherSistema(QStringLiteral("Pneus"));
    QWidget *quadro = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Registro de movimentações")},
                                  QString::fromUtf8("Pneu: Registro de movimentações"));
    ASSERT_NE(quadro, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarEm(quadro->findChild<QLineEdit *>(QStringLiteral("edtVeiculo")));
    Digitar(QStringLiteral("TOC72"));
    Clicar(quadro, QStringLiteral("Sucata"));
    auto *pneus = quadro->findChild<QAbstractItemView *>(QStringLiteral("grdPneus"));
    ASSERT_NE(pneus, nullptr);
    // The failure text gathers the grid's title, the OPLOCAL count, the stored prefix and the
    // prefix typed, to show which condition left the list without its one tyre.
    ASSERT_EQ(pneus->model()->rowCount(), 1) << quadro->findChild<QLabel *>(QStringLiteral("pnlTituloGridPneus"))->text().toStdString() << " "
                                             << Valor(QStringLiteral("select count(*) from OPLOCAL")).toString().toStdString() << " "
                                             << Valor(QString::fromUtf8("select PREFIXO from EQUIPSM e join Veículo v on v.Veículo = e.Veículo")).toString().toStdString() << " "
                                             << quadro->findChild<QLineEdit *>(QStringLiteral("edtVeiculo"))->text().toStdString();
    ClicarNaCelula(pneus, 0, QString::fromUtf8("Código"));
    // Only the "Código" cell was clicked, yet one full row must be selected.
    ASSERT_EQ(pneus->selectionModel()->selectedRows().size(), 1) << "a click picks the whole tyre";
    // Registered before the popup's "Vender..." is chosen, since that choice opens the note.
    respostas.Quando(
        [&](QWidget *nota) {
            Preencher(nota, QStringLiteral("Cliente"), cliente);
            Tecla(Qt::Key_Tab);
            respostas.Concluir(500);
            auto *itens = nota->findChild<QAbstractItemView *>(QStringLiteral("dbgDocfinit"));
            // A fatal assertion in a lambda leaves only the lambda: the test itself carries on to
            // the DOCREC check, which then reports what was shown.
            ASSERT_NE(itens, nullptr);
            // the tyre's product at its sale price, one of it
            EXPECT_EQ(TextoDaCelula(itens, 0, QString::fromUtf8("Valor unitário")), QStringLiteral("45,0000"));
            EXPECT_EQ(TextoDaCelula(itens, 0, QString::fromUtf8("Quantidade")), QStringLiteral("1,0000"));
            Aba(nota, QString::fromUtf8("Classificação"));
            // One tyre at 45 makes a note of 45,00, and the category and the cost centre each
            // carry that whole amount.
            NovaLinha(nota->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagev")), QStringLiteral("Categoria"), {QStringLiteral("7"), QStringLiteral("45,00")});
            NovaLinha(nota->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagcc")), QStringLiteral("Centro de custo"), {QStringLiteral("OFI"), QStringLiteral("45,00")});
            Clicar(nota, QStringLiteral("OK"));
        },
        QStringLiteral("Nota de venda de pneu"));
    // visualRect gives viewport coordinates, so the popup is requested on the viewport and not on
    // the view itself.
    MenuDeContexto(pneus->viewport(), QStringLiteral("Vender..."), pneus->visualRect(pneus->model()->index(0, 0)).center());
    respostas.Concluir(3000);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC")).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The inner join on ID_DOCRECIT drops the history row seeded without an item, leaving only the
    // one written by the sale. The item must carry quantity 1 and product 72.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from PneuHis h join DOCRECIT i on i.ID_ITEM = h.ID_DOCRECIT join PNEU p on p.ID_Pneu = h.ID_Pneu "
                                      "where p.Código = 'S72' and i.QTDE = 1 and i.NUMREF = 72"))
                  .toInt(),
              1);
    // The same grid is read again without a new search, so the sale itself has to refresh row 0.
    EXPECT_EQ(TextoDaCelula(pneus, 0, QStringLiteral("Vendido")), QStringLiteral("Sim")) << "the board lists it sold";
}

}
