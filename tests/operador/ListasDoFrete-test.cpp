// The freight's lists and the insurance dialog's keys, from the menus: an intermunicipal loading
// order whose destination and line's service are picked by their names, priced by the region
// and saved; the insurance of a transport document typed into "Calcular seguro" with Enter
// alone, from the first cell to OK, a row added and left empty not written; the contracting's
// carrier and product, and the RPA by its driver, picked by their names; a client's price with
// its origin from the list and a new destination.
#include "operador/Operador.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

using namespace operador;

namespace {

class ListasDoFrete : public SuiteConectada {
protected:
    // a click on a link label's text, where the mouse finds the link
    static void ClicarNoLink(QLabel *rotulo)
    {
        // A failed ASSERT here returns from this helper only. The calling test goes on and fails
        // at its own checks, since the dialog was never opened.
        ASSERT_NE(rotulo, nullptr);
        ASSERT_TRUE(rotulo->isVisible());
        // The label can be wider than its text, and a click past the text would miss the link.
        // Half the measured width of the caption lands in the middle of the words. The caption is
        // repeated here, so it must follow the label's if that changes.
        const int largura = rotulo->fontMetrics().horizontalAdvance(QStringLiteral("Calcular seguro"));
        QTest::mouseClick(rotulo, Qt::LeftButton, Qt::NoModifier, QPoint(largura / 2, rotulo->height() / 2));
    }
    // Enter, and what it queued run as the event loop runs it before the next key
    static void Enter()
    {
        Tecla(Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(ListasDoFrete, OrdemComDestinoEServicoEscolhidosPeloNome)
{
    // A client takes three rows under one number: the general register, CLIENTE and the class in
    // CLASSCAD. Sender and recipient are both set up this way before the window is opened.
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (9701, 'Remetente da Lista', 'N'), "
                            "(9702, 'Destino da Lista', 'N')"));
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE) values (9701), (9702)"));
    Executar(QStringLiteral("insert into TabelasQVR..CLASSCAD (NUMCAD, Classe) values (9701, 'Cliente'), (9702, 'Cliente')"));
    // The amounts are all different so that the result tells its source: regions cost 40 and 55,
    // services 3 and 5. A line value of 55 can only be the price of Serra, not the 5 of the
    // service Descarga.
    Executar(QStringLiteral("insert into REGIAO (CODREGIAO, DESCRICAO, PRECOFRETE) values ('RL1', 'Litoral', 40), ('RS1', 'Serra', 55)"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Valorserv) values (971, 'S97', 'Armazenagem', 'S', 3), "
                            "(972, 'S98', 'Descarga', 'S', 5)"));

    EscolherSistema(QStringLiteral("Transportes"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QStringLiteral("Intermunicipal"), QStringLiteral("Ordem de carregamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Ordem de Carregamento Intermunicipal: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(300);
    PreencherEmOrdem(janela, {{QString::fromUtf8("Data de emissão"), QStringLiteral("02/03/2026")},
                              {QStringLiteral("Remetente"), QStringLiteral("9701")},
                              {QString::fromUtf8("Destinatário"), QStringLiteral("9702")}});
    // the destination by its name: the list beside the code writes the code
    auto *regioes = janela->findChild<QComboBox *>(QStringLiteral("cbxRota"));
    ASSERT_NE(regioes, nullptr);
    ClicarEm(regioes);
    DigitarSobre(QStringLiteral("Serra"));
    // Tab leaves the list, and the code box is read after that and after the pending work has run.
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    auto *rota = qobject_cast<QLineEdit *>(janela->findChild<QWidget *>(QStringLiteral("edtRota")));
    ASSERT_NE(rota, nullptr);
    EXPECT_EQ(rota->text().trimmed(), QStringLiteral("RS1"));

    // a line whose service is picked by its name in the grid, priced by the region
    QAbstractItemView *itens = janela->findChild<QAbstractItemView *>(QStringLiteral("dbgItens"));
    ASSERT_NE(itens, nullptr);
    ClicarEm(itens);
    Tecla(Qt::Key_Insert);
    // The new row must be the current one, because the click below takes its row number from the
    // current index.
    ASSERT_TRUE(itens->currentIndex().isValid());
    ClicarNaCelula(itens, itens->currentIndex().row(), QString::fromUtf8("Identificação"));
    // This is the service's name, Ident in REF. After Tab the focus is on the cell that takes the
    // date, so the two values are typed in the grid's column order.
    Digitar(QStringLiteral("Descarga"));
    Tecla(Qt::Key_Tab);
    Digitar(QStringLiteral("02/03/2026"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    // The name typed was Descarga, and the cell for the service now holds its Numref, 972.
    EXPECT_EQ(TextoDaCelula(itens, 0, QString::fromUtf8("Serviço")), QStringLiteral("972"));
    EXPECT_EQ(TextoDaCelula(itens, 0, QStringLiteral("Valor")).trimmed(), QStringLiteral("55,00"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    // From here the checks read the database, not the window, so they show what "Aplicar" wrote.
    // The order is found by its sender because its number isn't known to the test.
    EXPECT_EQ(Valor(QStringLiteral("select Rota from OrdCarregamentoCT where Remetente = 9701")).toString().trimmed(), QStringLiteral("RS1"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Valor from OrdCarregamentoCT where Remetente = 9701")).toDouble(), 55.0);
    // The item carries only the order's number, so the join through Numord is what ties it to this
    // sender. The query expects a single line in the order.
    EXPECT_EQ(Valor(QStringLiteral("select i.Numref from OrdCarregamentoCTit i join OrdCarregamentoCT o on o.Numord = i.Numord "
                                   "where o.Remetente = 9701"))
                  .toInt(),
              972);
}

TEST_F(ListasDoFrete, SeguroDigitadoComEnterAteOOK)
{
    // The description is given so that the dialog has something to show once the code is typed;
    // the code is later typed in small letters, nft, and must still find this row.
    Executar(QStringLiteral("insert into TabelasQVR..DOCUMENT (CODDOC, DESCDOC, TIPO) values ('NFT', 'Nota transportada', 'Nota')"));
    EscolherSistema(QStringLiteral("Transportes"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Intermunicipal"), QStringLiteral("Conhecimento de transporte...")});
    respostas.Concluir(500);
    QMdiSubWindow *janela = JanelaDaArea(*principal);
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *conhecimento = janela->findChild<TEdicaoDocFinanceiro *>();
    ASSERT_NE(conhecimento, nullptr);
    // The insurance link is clicked further down, and the helper requires its label to be visible,
    // so this page has to be brought forward first.
    Aba(conhecimento, QStringLiteral("CT-e"));

    // Filled inside the handler and compared after it has run. If the handler stops early at one
    // of its ASSERTs, this stays empty and the comparison with the total fails too.
    QString total;
    // The handler is registered before the click on the link, so it is ready when the dialog
    // opens. An ASSERT inside it leaves the lambda only, not the test.
    respostas.Quando(
        [&total](QWidget *dialogo) {
            EXPECT_EQ(dialogo->windowTitle(), QString::fromUtf8("Notas fiscais transportadas - Dados para cálculo do seguro"));
            QAbstractItemView *notas = Grade(dialogo);
            ASSERT_NE(notas, nullptr);
            Clicar(dialogo, QStringLiteral("Incluir"));
            // each cell typed and taken by Enter, the next Enter moving on: the type, its
            // description, the number, the series and the value
            ClicarNaCelula(notas, 0, QStringLiteral("Documento"));
            Digitar(QStringLiteral("nft"));
            Enter();
            EXPECT_EQ(TextoDaCelula(notas, 0, QString::fromUtf8("Descrição")), QStringLiteral("Nota transportada"));
            // The first Enter only took the code and left the cursor in column 0. This one moves
            // to the description in column 1, and the next to the number in column 2.
            Enter();
            Enter();
            // Two Enters for each value, one to take it and one to move on. Starting at column 2,
            // the number, series and value bring the cursor to 3, 4 and then 5, which is what the
            // check after the loop expects.
            for (const char *texto : {"321", "1", "4.000,00"}) {
                Digitar(QString::fromLatin1(texto));
                Enter();
                Enter();
            }
            EXPECT_EQ(notas->currentIndex().column(), 5) << "Emissão";
            auto *rotulo = dialogo->findChild<QLabel *>(QStringLiteral("lblTotal"));
            ASSERT_NE(rotulo, nullptr);
            // Read before the empty row is added, while the grid holds just the one invoice of
            // 4.000,00.
            total = rotulo->text();
            // an empty row's description: Enter leaves the grid for the percentage
            Clicar(dialogo, QStringLiteral("Incluir"));
            ClicarNaCelula(notas, 1, QStringLiteral("Documento"));
            // Nothing was typed in this cell, so there is nothing to take and a single Enter
            // already moves to column 1, unlike the two needed in the row above.
            Enter();
            EXPECT_EQ(notas->currentIndex().column(), 1);
            Enter();
            EXPECT_EQ(Foco() ? Foco()->objectName() : QString(), QStringLiteral("edtPercSeguro"));
            // Selecting everything first makes the typed percentage replace what the box holds
            // instead of being added to it.
            Tecla(Qt::Key_A, Qt::ControlModifier);
            Digitar(QStringLiteral("0,3"));
            // Enter goes on to OK, never pressing it; there Enter presses it
            Enter();
            // The dialog still being open shows that the previous Enter moved the focus without
            // confirming. The next one closes the step.
            EXPECT_TRUE(dialogo->isVisible());
            Enter();
        },
        QStringLiteral("o cálculo do seguro"));
    // This click sets off all that the handler above describes; the results are read only after
    // the answers have been concluded.
    ClicarNoLink(conhecimento->findChild<QLabel *>(QStringLiteral("lblCalcularSeguro")));
    respostas.Concluir(3000);
    EXPECT_EQ(total, QStringLiteral("Total: 4.000,00"));
    // The values are read from the editor's own dataset. The document isn't saved in this test, so
    // a query on the database would not show them.
    db::Dataset &m = conhecimento->TabelaEdicao;
    EXPECT_NEAR(m.fieldByName(QStringLiteral("VALMERCTRP")).asFloat(), 4000, 1e-9);
    // 0,3 % of the 4.000,00 typed is 4000 x 0.003 = 12.
    EXPECT_NEAR(m.fieldByName(QStringLiteral("SEGURO")).asFloat(), 12, 1e-9);
    // the row left empty is no invoice
    db::Dataset *origens = conhecimento->Conjunto(QStringLiteral("qryDocori"));
    ASSERT_NE(origens, nullptr);
    // Two rows were added in the dialog and one was filled in, so one record is left.
    EXPECT_EQ(origens->recordCount(), 1);
}

// The carrier and the product picked by their names: the search lists the carrier's sales, and
// "Gerar" opens its payable for the contracted freight; cancelled there, nothing is contracted.
TEST_F(ListasDoFrete, ContratacaoComTransportadoraEProdutoEscolhidosPeloNome)
{
    Executar(QString::fromUtf8("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (9711, 'Cliente da Contratação', 'N'), "
                               "(9712, 'Rápido Transportes', 'N'), (9713, 'Lenta Transportes', 'N')"));
    // the carriers and the products as their own windows register them
    Executar(QStringLiteral("insert into TabelasQVR..CLASSCAD (NUMCAD, Classe) values (9712, 'Transportadora'), (9713, 'Transportadora')"));
    // Two kinds of product: 973 is the goods sold, used by the sales items, and 974 is the freight
    // service, which is the one picked in the window. Choosing the wrong one would write 973 in
    // the code box.
    Executar(QString::fromUtf8("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (973, 'P73', 'Cimento Forte', 'G', 'N'), "
                               "(974, 'F74', 'Frete da contratação', 'S', 'N')"));
    // The rates differ by carrier, 0.1 and 0.2 in the same region, so using the wrong carrier's
    // row would double the freight checked later.
    Executar(QString::fromUtf8("insert into FreteContratado (Transportadora, [Região], Frete, [Ad Valorem], GRIS, Taxa, ICMS, [Pedágio]) values "
                               "(9712, 'R1', 0.1, 0, 0, 0, 12, 0), (9713, 'R1', 0.2, 0, 0, 0, 12, 0)"));
    // Numbers repeat between tables: 9711 is both the client and the first sale, while 9712 is
    // both the chosen carrier and the second sale, which belongs to the other carrier, 9713. Only
    // the column tells which is meant.
    Executar(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, CODDOC, NUMDOC, SERDOC, DATAEMI, CLIENTE, TRANSPORTE, [Região], VALOR, VALORLCTO, "
                               "SITPGTO) values (9711, 'Venda', 'NF', 9711, '1', '2026-03-02 00:00:00', 9711, 9712, 'R1', 100, 100, 'P'), "
                               "(9712, 'Venda', 'NF', 9712, '1', '2026-03-02 00:00:00', 9711, 9713, 'R1', 50, 50, 'P')"));
    // The first sale has two items, weighing 100 and 300, and the second has one of 10. At the
    // chosen carrier's rate of 0.1 the first two give 10 and 30.
    Executar(QStringLiteral("insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, PesoBruto) values (9711, 9711, 973, 1, 50, 100), "
                            "(9712, 9711, 973, 1, 50, 300), (9713, 9712, 973, 1, 50, 10)"));

    EscolherSistema(QStringLiteral("Transportes"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Geração de contratação de frete...")},
                                  QString::fromUtf8("Geração de Contratação de Frete"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    DigitarData(janela, QStringLiteral("edtDe"), QStringLiteral("02/03/2026"));
    // Each tuple holds the list's object name, the name to type, the code box and the code
    // expected in it. The typed names have accents, so they are read as UTF-8; the others are
    // plain ASCII.
    DigitarData(janela, QStringLiteral("edtAte"), QStringLiteral("02/03/2026"));
    // each name typed into its list writes its code beside it
    for (const auto &[lista, nome, edicao, codigo] : {std::tuple{"cbxTransportadora", "Rápido Transportes", "edtTransportadora", "9712"},
                                                      std::tuple{"cbxProduto", "Frete da contratação", "edtProduto", "974"}}) {
        auto *combo = janela->findChild<QComboBox *>(QString::fromLatin1(lista));
        ASSERT_NE(combo, nullptr) << lista;
        // The list is typed into and left with Tab, as a user would do, because the code box is
        // expected to be filled by leaving the list.
        ClicarEm(combo);
        DigitarSobre(QString::fromUtf8(nome));
        Tecla(Qt::Key_Tab);
        respostas.Concluir(300);
        auto *caixa = janela->findChild<QLineEdit *>(QString::fromLatin1(edicao));
        ASSERT_NE(caixa, nullptr) << edicao;
        EXPECT_EQ(caixa->text().trimmed(), QString::fromLatin1(codigo));
    }
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *vendas = Grade(janela);
    ASSERT_NE(vendas, nullptr);
    // the other carrier's sale is not listed
    ASSERT_EQ(vendas->model()->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Both rows are marked, since the amount checked below is the freight of the two items
    // together.
    for (int linha : {0, 1}) {
        ClicarNaCelula(vendas, linha, QStringLiteral("Marca"));
        Tecla(Qt::Key_Space);
    }
    // Registered before "Gerar" is pressed, because the payable opens in answer to that click and
    // its checks must run while it is open.
    respostas.Quando(
        [this](QWidget *w) {
            auto *editor = dynamic_cast<TEdicaoDocFinanceiro *>(w);
            ASSERT_NE(editor, nullptr) << w->windowTitle().toStdString();
            // 10 + 30 at 12 %
            EXPECT_EQ(editor->TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).asInteger(), 9712);
            // The tax is part of its own base, so the 40 of freight is divided by 0.88 and not
            // multiplied by 1.12: 40 / 0.88 = 45.4545..., kept as 45.45. The narrow tolerance
            // requires the value rounded to cents; 44.80 would be the other calculation.
            EXPECT_NEAR(editor->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 45.45, 1e-9);
            // The answer is queued before "Cancelar" is clicked, since the click is what brings
            // the question up.
            respostas.Mensagem(QString::fromUtf8("O registro em edição foi alterado"), QString::fromUtf8("Sim"));
            Clicar(editor, QStringLiteral("Cancelar"));
        },
        QStringLiteral("o pagar da contratação"));
    Clicar(janela, QStringLiteral("Gerar"));
    respostas.Concluir(5000);
    // Counts over the whole table, so an item of either sale left marked as contracted would be
    // noticed.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from DOCRECIT where [ContrataçãoDeTransporte] is not null")).toInt(), 0);
}

// The RPA picked by its driver's name: the driver's transport documents of the period listed,
// the marked one linked to it.
TEST_F(ListasDoFrete, RPAEscolhidoPeloMotorista)
{
    // Two drivers with the same kind of data, so the second shows that the listing and the link
    // keep to the chosen one.
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (9721, 'Motorista Alfa', 'N'), "
                            "(9722, 'Motorista Beta', 'N')"));
    // Each RPA has the same number as its driver, and so does the transport document below: 9721
    // for the first, 9722 for the second. When changing one, check by column which of the three is
    // meant.
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, VALOR, VALORLCTO, SITPGTO) values (9721, 'RPA', 9721, 500, 500, 'P'), "
                            "(9722, 'RPA', 9722, 100, 100, 'P')"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CODDOC, NUMDOC, DATAEMI, VALOR, VALORLCTO, SITPGTO, CodMotorista) values "
                            "(9721, 'Conhecimento de transporte', 'CTE', 9721, '2026-03-02 00:00:00', 100, 100, 'P', 9721), "
                            "(9722, 'Conhecimento de transporte', 'CTE', 9722, '2026-03-02 00:00:00', 30, 30, 'P', 9722)"));

    EscolherSistema(QString::fromUtf8("Serviços"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QString::fromUtf8("RPA e aluguel pessoa física"), QString::fromUtf8("Vínculo com conhecimento de transportes...")},
                                  QString::fromUtf8("Geração de vínculo RPA / Conhecimentos e NF de transporte"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Both ends are the day the documents were issued, so the period must include its own limits
    // for anything to be listed.
    DigitarData(janela, QStringLiteral("edtDe"), QStringLiteral("02/03/2026"));
    DigitarData(janela, QStringLiteral("edtAte"), QStringLiteral("02/03/2026"));
    auto *lista = janela->findChild<QComboBox *>(QStringLiteral("cbxRPA"));
    ASSERT_NE(lista, nullptr);
    ClicarEm(lista);
    // An entry in this list joins the driver's name and the RPA's number, so the whole text is
    // typed.
    DigitarSobre(QStringLiteral("Motorista Alfa - 9721"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    auto *rpa = janela->findChild<QLineEdit *>(QStringLiteral("edtRPA"));
    ASSERT_NE(rpa, nullptr);
    EXPECT_EQ(rpa->text().trimmed(), QStringLiteral("9721"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *documentos = Grade(janela);
    ASSERT_NE(documentos, nullptr);
    // Both documents have the same date, so only the driver can have left the second one out. The
    // single row is also what makes it right to mark row 0 below.
    ASSERT_EQ(documentos->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarNaCelula(documentos, 0, QStringLiteral("Marca"));
    Tecla(Qt::Key_Space);
    // The question and then the notice of success, both prepared before the click that leads to
    // them.
    respostas.Mensagem(QString::fromUtf8("serão vinculados ao RPA informado"), QStringLiteral("Sim"));
    respostas.Mensagem(QString::fromUtf8("Operação efetuada com sucesso"));
    Clicar(janela, QStringLiteral("Vincular"));
    respostas.Concluir(1000);
    // The link is kept in the transport document and holds the RPA's number.
    EXPECT_EQ(Valor(QStringLiteral("select NumintRPA from DOCREC where NUMINT = 9721")).toInt(), 9721);
    // The other driver's document must stay without a link, not be given some other number.
    EXPECT_TRUE(Valor(QStringLiteral("select NumintRPA from DOCREC where NUMINT = 9722")).isNull());
}


// A client's freight price typed on "Inclusão": the origin picked from the prices already there
// by the list's keys, a destination no price has yet typed as it is, then "Aplicar".
TEST_F(ListasDoFrete, PrecoComOrigemDaListaEDestinoNovo)
{
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (9731, 'Cliente do Preço', 'N')"));
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE) values (9731)"));
    Executar(QStringLiteral("insert into TabelasQVR..CLASSCAD (NUMCAD, Classe) values (9731, 'Cliente')"));
    // This one price is what fills the lists with something to choose: Contagem as an origin and
    // Vitória as a destination. Its value, 500, also keeps it apart from the price added below.
    Executar(QString::fromUtf8("insert into Frete (Cliente, Origem, Destino, [TipoVeículo], Categoria, ValorFrete, AdValoren) "
                               "values (9731, 'Contagem', 'Vitória', 'Carreta', '', 500, 0)"));

    EscolherSistema(QStringLiteral("Transportes"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Preços de frete de venda...")},
                                  QString::fromUtf8("Frete: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The client is filled in before the origin list is opened.
    PreencherEmOrdem(janela, {{QStringLiteral("Cliente"), QStringLiteral("9731")}});
    auto *origem = janela->findChild<QComboBox *>(QStringLiteral("cbxOrigem"));
    ASSERT_NE(origem, nullptr);
    ClicarEm(origem);
    // F4 opens a combo box's list from the keyboard. The check below that it is visible comes
    // before the keys, which are sent straight to the list.
    Tecla(Qt::Key_F4);
    QAbstractItemView *lista = origem->view();
    ASSERT_TRUE(lista->isVisible());
    // Goes down until Contagem is the current entry, at most three times, so an entry that isn't
    // there can't loop forever. In that case Enter takes another origin, or none, and the final
    // query fails.
    for (int i = 0; i < 3 && lista->currentIndex().data().toString() != QStringLiteral("Contagem"); ++i)
        QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    auto *destino = janela->findChild<QComboBox *>(QStringLiteral("cbxDestino"));
    ASSERT_NE(destino, nullptr);
    ClicarEm(destino);
    // Ipatinga is in no price inserted here, so it can't be picked from the list and has to be
    // accepted as typed.
    DigitarSobre(QStringLiteral("Ipatinga"));
    PreencherEmOrdem(janela, {{QString::fromUtf8("Tipo do veículo"), QStringLiteral("Truck")}, {QStringLiteral("Valor do frete"), QStringLiteral("720")}});
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    // The value 720 singles out the new row from the one of 500 already there. Joining the three
    // columns checks them in one comparison, and a null in any of them makes the whole result
    // null, which also fails.
    EXPECT_EQ(Valor(QString::fromUtf8("select Origem + '|' + Destino + '|' + [TipoVeículo] from Frete where Cliente = 9731 and ValorFrete = 720"))
                  .toString(),
              QStringLiteral("Contagem|Ipatinga|Truck"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}
} // namespace
