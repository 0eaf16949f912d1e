// The settlement roads of the main menu, each ending with the database checked: a payable due
// today settled through "Movimento" > "Quitação..." and reversed through "Estorno da quitação...";
// payables settled automatically, under one bank entry and in part from the same selection; and
// cheques whose issue is reversed through "Cheques" > "Estorno da emissão...".
#include "Quitacao/QuitacaoAutomatica.h"
#include "operador/Operador.h"
#include "mainwindow/servicos/Autorizacao.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QDate>
#include <QLabel>
#include <QProgressDialog>

using namespace operador;

namespace {

// Drives the settlement windows against a real database: a test writes its own rows, marks them in
// a selection grid, registers the answers for the dialogs and only then clicks the button that
// raises them. Pagar, PrepararBanco and SelecionarTodos build the usual starting point, and
// ConferirLancamentos compares the bank entries in DIARIO with what DOCPAG says was paid.
// DOCPAG.NUMLANBCO points to DIARIO.NUMLAN and is the link between the two. Several checks count
// or sum the whole of DIARIO, so those tests need it free of other entries.
class Quitacao : public SuiteConectada {
protected:
    // The day comes from the server's clock and not the test machine's, so the due dates agree
    // with what the server calls today. Style 120 gives yyyy-mm-dd, 10 characters.
    QString Hoje() { return Valor(QStringLiteral("select convert(varchar(10), getdate(), 120)")).toString().left(10); }
    // A payable of `valor` due today on account 7; returns its NUMINT.
    int Pagar(double valor, const QString &historico)
    {
        // The value fills both VALOR and VALORLCTO, and the day both DATAEMI and DATAVENC. The
        // history goes between the quotes as it stands, so it must hold no apostrophe, nor a
        // percent sign followed by a digit, which the next arg call would replace.
        Executar(QStringLiteral("insert into DOCPAG (Tipo, LOCAL, FILIAL, HISTORICO, VALOR, VALORLCTO, DATAEMI, DATAVENC, SITPGTO, CODCONTA) "
                                "values ('Comum', '001', '001', '%1', %2, %2, '%3', '%3', 'P', '7')")
                      .arg(historico)
                      .arg(valor)
                      .arg(Hoje()));
        // The database gives the number, so the new row is taken to be the one with the highest
        // NUMINT. This holds while the test is the only writer.
        return Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
    }
    // Puts the company and the account in the state that the DIARIO checks start from. Account 7
    // is the one Pagar writes on its payables, so this comes before any of them is settled.
    void PrepararBanco()
    {
        Executar(QStringLiteral("update PEMPRESA set LANCARBCO = 'S'"));
        Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, DIASLIB, DIAUTIL) values (7, 'Banco da Praça', 0, 'N')"));
    }
    // The selection searched and every listed row marked.
    QWidget *SelecionarTodos(int esperados)
    {
        QWidget *selecao = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Quitação...")},
                                       QStringLiteral("Contas para quitação: Seleção"));
        // The ASSERT macros work only in functions that return void, so a window that did not open
        // is handed back as null for the caller to assert on.
        if (!selecao)
            return nullptr;
        Clicar(selecao, QStringLiteral("Pesquisar"));
        QAbstractItemView *lista = Grade(selecao);
        // A missing grid counts as -1, which no caller expects, so it is reported as a wrong count
        // instead of being dereferenced.
        EXPECT_EQ(lista ? lista->model()->rowCount() : -1, esperados);
        if (lista && esperados > 0) {
            // Ctrl+A goes to whatever has the focus, so a cell of the grid is clicked first. With
            // no rows expected there is nothing to click.
            ClicarNaCelula(lista, 0, QStringLiteral("Histórico"));
            Tecla(Qt::Key_A, Qt::ControlModifier);
        }
        return selecao;
    }
    // Every bank entry's value is what its rows paid.
    void ConferirLancamentos()
    {
        // Counts the entries that disagree, so 0 passes. For an entry that settled 100 and 50, the
        // inner sum is 150 and VALOR must be 150 too. An entry that no payable points to sums to 0
        // and is counted unless its own value is 0. An empty DIARIO also gives 0, so tests check
        // the number or total of entries on their own.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO d where abs(d.VALOR - (select coalesce(sum(VALORPAGO), 0) from DOCPAG p "
                                       "where p.NUMLANBCO = d.NUMLAN)) > 0.001"))
                      .toInt(),
                  0);
    }
};

// The full trip of one payable: settled with a surcharge, then reversed until it is pending again
// with no bank entry.
TEST_F(Quitacao, QuitarUmDocumentoPelaSelecao)
{
    const QString hoje = Valor(QStringLiteral("select convert(varchar(10), getdate(), 120)")).toString().left(10);
    // The text goes straight into the insert below, so anything but a full date stops the test
    // here.
    ASSERT_EQ(hoje.size(), 10);
    Executar(QStringLiteral("update PEMPRESA set LANCARBCO = 'S'"));
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, DIASLIB, DIAUTIL) values (7, 'Banco da Praça', 0, 'N')"));
    Executar(QStringLiteral("insert into DOCPAG (Tipo, LOCAL, FILIAL, HISTORICO, VALOR, VALORLCTO, DATAEMI, DATAVENC, SITPGTO, CODCONTA) "
                            "values ('Comum', '001', '001', 'Aluguel da sala', 250, 250, '%1', '%1', 'P', '7')")
                  .arg(hoje));
    const int numint = Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();

    QWidget *selecao = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Quitação...")},
                                   QStringLiteral("Contas para quitação: Seleção"));
    ASSERT_NE(selecao, nullptr);
    Clicar(selecao, QStringLiteral("Pesquisar"));
    respostas.Concluir(500);
    QAbstractItemView *lista = Grade(selecao);
    ASSERT_NE(lista, nullptr);
    // The next click chooses row 0 for settlement, so the test must not go on unless that row is
    // the payable just inserted.
    ASSERT_EQ(TextoDaCelula(lista, 0, QStringLiteral("N° Interno")), QString::number(numint));
    ClicarNaCelula(lista, 0, QStringLiteral("Histórico"));

    // The answer is registered ahead of the click on Quitar... so that it is in place when the
    // window comes up. The text at the end names the window awaited.
    respostas.Quando(
        [](QWidget *janela) {
            EXPECT_EQ(janela->windowTitle(), u"Quitação");
            Preencher(janela, QStringLiteral("Documento bancário"), QStringLiteral("CH"));
            Preencher(janela, QStringLiteral("Acréscimo"), QStringLiteral("5,50"));
            Clicar(janela, QStringLiteral("Quitar"));
        },
        QStringLiteral("a janela da quitação"));
    Clicar(selecao, QStringLiteral("Quitar..."));
    respostas.Concluir();

    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(numint)).toString(), u"Q");
    // 250 plus the surcharge of 5,50 makes 255,50. The bank entry read below must hold the same
    // sum and not the document's original value.
    EXPECT_NEAR(Valor(QStringLiteral("select VALORPAGO from DOCPAG where NUMINT = %1").arg(numint)).toDouble(), 255.50, 0.001);
    const int numlan = Valor(QStringLiteral("select NUMLANBCO from DOCPAG where NUMINT = %1").arg(numint)).toInt();
    // A null NUMLANBCO converts to 0 as well, so this also stops a settlement that wrote no link
    // to a bank entry.
    ASSERT_GT(numlan, 0);
    EXPECT_NEAR(Valor(QStringLiteral("select VALOR from DIARIO where NUMLAN = %1").arg(numlan)).toDouble(), 255.50, 0.001);
    EXPECT_EQ(Valor(QStringLiteral("select CODCONTA from DIARIO where NUMLAN = %1").arg(numlan)).toString().trimmed(), u"7");
    // Searched again, the settled document is no longer listed.
    EXPECT_EQ(lista->model()->rowCount(), 0);

    // Reversed the same day, it is pending again and its bank entry is gone.
    QWidget *estorno = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Estorno da quitação...")},
                                   QStringLiteral("Estorno da quitação: Seleção"));
    ASSERT_NE(estorno, nullptr);
    Clicar(estorno, QStringLiteral("Pesquisar"));
    QAbstractItemView *quitados = Grade(estorno);
    ASSERT_NE(quitados, nullptr);
    // The reversal list must offer the same payable, since row 0 is what gets reversed next.
    ASSERT_EQ(TextoDaCelula(quitados, 0, QStringLiteral("N° Interno")), QString::number(numint));
    ClicarNaCelula(quitados, 0, QStringLiteral("Histórico"));
    respostas.Quando([](QWidget *janela) { Clicar(janela, QStringLiteral("Sim")); }, QStringLiteral("a confirmação do estorno"));
    Clicar(estorno, QStringLiteral("Estornar..."));
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(numint)).toString(), u"P");
    // A reversed payable has no paid value at all: null is required, and a 0 left in the column
    // would fail.
    EXPECT_TRUE(Valor(QStringLiteral("select VALORPAGO from DOCPAG where NUMINT = %1").arg(numint)).isNull());
    // The entry is deleted and not merely marked. The count over the whole table works because
    // this test made the only entry.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO")).toInt(), 0);
}

// The company limits surcharges and discounts to 2 % of a value up to 5.000,00. Settled from the
// selection, a payable of 1.000,00 with 30,00 of surcharge and 30,00 of discount asks for the
// authoriser, whose name and amounts the row keeps; one whose surcharge of 30,00 the manager had
// already allowed is settled with it without asking.
TEST_F(Quitacao, LimiteDeAcrescimosNaJanelaDaQuitacao)
{
    PrepararBanco();
    // At 2 %, a payable of 1000 may take 20 without leave; the 30 typed below is over that.
    Executar(QStringLiteral("update PARFN set UsarLimiteMaximoDeAcrescimos = 'S', LimTolMaximoDeAcrescimos = 5000, PercentualMximoaDeAcrescimos = 2"));
    Executar(QStringLiteral("insert into OPERADOR (Numero, NOME, SUSPENSO, PodeAutorizarAcrescimosAcimaDoPermitido) values (101, 'gerente', 'N', 'S')"));
    {
        // the authoriser's password is the administrator's to set, whoever the suite logs in as
        db::Connection administrador(QStringLiteral("autorizador"));
        administrador.setConnectionString(Conexao(kAdmin, kSenha));
        administrador.open();
        // The password goes through this routine and not a plain update, so the test does not
        // depend on how it is stored.
        GravarSenhaDeAutorizador(administrador, 101, QStringLiteral("SenhaAutorizarAcrescimosAcimaDoPermitido"), QStringLiteral("Desc0nto!"));
    }
    const int frete = Pagar(1000, QStringLiteral("Frete"));
    const int material = Pagar(1000, QStringLiteral("Material"));
    // Material has its leave beforehand: the authoriser's name and an amount of 30, equal to the
    // surcharge typed later. Frete has neither, so it must ask.
    Executar(QStringLiteral("update DOCPAG set AutorizadorAcrescimos = 'gerente', ACRESCIMOAAutorizar = 30 where NUMINT = %1").arg(material));

    QWidget *selecao = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Quitação...")},
                                   QStringLiteral("Contas para quitação: Seleção"));
    ASSERT_NE(selecao, nullptr);
    Clicar(selecao, QStringLiteral("Pesquisar"));
    respostas.Concluir(500);
    QAbstractItemView *lista = Grade(selecao);
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->model()->rowCount(), 2);
    // Settles the row whose history matches, with the amounts given. When pede is true an answer
    // for the authorisation window is registered too; when it is false none is, so a request that
    // should not come finds no answer waiting.
    const auto quitar = [&](const QString &historico, const QString &acrescimo, const QString &desconto, bool pede) {
        int linha = -1;
        // The row is looked up afresh at each call, because the numbering can change once the
        // first payable is settled and leaves the list.
        for (int i = 0; i < lista->model()->rowCount(); ++i)
            if (TextoDaCelula(lista, i, QString::fromUtf8("Histórico")).trimmed() == historico)
                linha = i;
        // An ASSERT inside a lambda leaves only the lambda. The test goes on, and the database
        // checks after the call then fail as well.
        ASSERT_GE(linha, 0) << historico.toStdString();
        ClicarNaCelula(lista, linha, QString::fromUtf8("Histórico"));
        respostas.Quando(
            [this, acrescimo, desconto, pede](QWidget *janela) {
                EXPECT_EQ(janela->windowTitle(), QString::fromUtf8("Quitação"));
                Preencher(janela, QString::fromUtf8("Documento bancário"), QStringLiteral("CH"));
                Preencher(janela, QString::fromUtf8("Acréscimo"), acrescimo);
                Preencher(janela, QStringLiteral("Desconto"), desconto);
                // This answer is registered from within the outer one, before Quitar is clicked,
                // since that click is what raises the request.
                if (pede)
                    respostas.Quando(
                        [](QWidget *pedido) {
                            EXPECT_EQ(pedido->windowTitle(), QString::fromUtf8("Autorização"));
                            Preencher(pedido, QStringLiteral("Nome"), QStringLiteral("gerente"));
                            Preencher(pedido, QStringLiteral("Senha"), QStringLiteral("Desc0nto!"));
                            Clicar(pedido, QStringLiteral("OK"));
                        },
                        QString::fromUtf8("o autorizador dos acréscimos"));
                Clicar(janela, QStringLiteral("Quitar"));
            },
            QString::fromUtf8("a janela da quitação"));
        Clicar(selecao, QStringLiteral("Quitar..."));
        respostas.Concluir();
    };
    // The two amounts cancel out, 1000 + 30 - 30, and yet the authoriser must be asked: the limit
    // is not applied to the net difference.
    quitar(QStringLiteral("Frete"), QStringLiteral("30,00"), QStringLiteral("30,00"), true);
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(frete)).toString(), u"Q")
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select AutorizadorAcrescimos from DOCPAG where NUMINT = %1").arg(frete)).toString(), u"gerente");
    // The leave for the discount is kept in a column of its own, apart from the one for the
    // surcharge.
    EXPECT_NEAR(Valor(QStringLiteral("select DESCONTOAAutorizar from DOCPAG where NUMINT = %1").arg(frete)).toDouble(), 30, 0.001);
    // The surcharge equals the 30 already allowed and no discount is given, so the settlement must
    // go through with no request.
    quitar(QStringLiteral("Material"), QStringLiteral("30,00"), QString(), false);
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(material)).toString(), u"Q")
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // 1000 plus the allowed 30.
    EXPECT_NEAR(Valor(QStringLiteral("select VALORPAGO from DOCPAG where NUMINT = %1").arg(material)).toDouble(), 1030, 0.001);
    ConferirLancamentos();
}

// A service payable whose federal taxes the company withholds: the operator opens "Tributos
// Federais...", finds the retention payable's value shut and moves its due date, and the
// settlement writes the withholding of the document, the supplier paid the rest.
TEST_F(Quitacao, TributosFederaisDaQuitacao)
{
    PrepararBanco();
    // These settings turn the company into one that withholds; without them the settlement would
    // have no taxes to hold back.
    Executar(QStringLiteral("update PARFN set RetentorTributosContratacao = 'S', IRRFMin = 10, CatRetencaoTributosContratacao = '5.01'"));
    Executar(QStringLiteral("update PEMPRESA set ForIRRF = 77, DocIRRF = 'DAR'"));
    const int nota = Pagar(1000, QStringLiteral("Consultoria"));
    // The amounts withheld add up to 10 + 30 + 6.5 = 46.5, so the supplier is to be paid 1000 -
    // 46.5 = 953.5. The type changes as well, from the Comum that Pagar writes to a service
    // document.
    Executar(QStringLiteral("update DOCPAG set Tipo = 'Nota de serviço', CSLLRetida = 10, COFINSRetida = 30, PISRetido = 6.5 where NUMINT = %1").arg(nota));
    QWidget *selecao = SelecionarTodos(1);
    ASSERT_NE(selecao, nullptr);
    respostas.Quando(
        [this](QWidget *janela) {
            EXPECT_EQ(janela->windowTitle(), u"Quitação");
            Preencher(janela, QStringLiteral("Documento bancário"), QStringLiteral("CH"));
            // The answers are registered in the order of the clicks: first the taxes window,
            // opened by its own button, then the notice that Quitar brings.
            respostas.Quando(
                [](QWidget *tributos) {
                    EXPECT_EQ(tributos->windowTitle(), u"Tributos federais");
                    auto *valor = tributos->findChild<QWidget *>(QStringLiteral("edtValorTF"));
                    auto *vencimento = tributos->findChild<QWidget *>(QStringLiteral("edtVencimentoTF"));
                    ASSERT_NE(valor, nullptr);
                    ASSERT_NE(vencimento, nullptr);
                    // The value follows from the amounts withheld on the document, so the operator
                    // must find it disabled, while the due date stays open to change.
                    EXPECT_FALSE(valor->isEnabled());
                    ClicarEm(vencimento);
                    // The digits are typed without separators from the start of the field:
                    // 15022099 is to be taken as 15/02/2099, which the last query reads back as
                    // 2099-02-15.
                    Tecla(Qt::Key_Home);
                    Digitar(QStringLiteral("15022099"));
                    Clicar(tributos, QStringLiteral("OK"));
                },
                QStringLiteral("os tributos federais"));
            Clicar(janela, QStringLiteral("Tributos Federais..."));
            // The notice needs a Sim for the settlement to go on, so it is both expected and
            // answered here.
            respostas.Mensagem(QStringLiteral("Haverá retenção de tributos federais nesta quitação"), QStringLiteral("Sim"));
            Clicar(janela, QStringLiteral("Quitar"));
        },
        QStringLiteral("a janela da quitação"));
    Clicar(selecao, QStringLiteral("Quitar..."));
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(nota)).toString(), u"Q");
    EXPECT_NEAR(Valor(QStringLiteral("select VALORPAGO from DOCPAG where NUMINT = %1").arg(nota)).toDouble(), 953.5, 0.001);
    // The new payable's DespesaPag holds the NUMINT of the document it was withheld from, which is
    // how these queries find it.
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from DOCPAG where DespesaPag = %1").arg(nota)).toString(), QString::fromUtf8("RetençãoCSLL_COFINS_PIS"));
    EXPECT_NEAR(Valor(QStringLiteral("select VALOR from DOCPAG where DespesaPag = %1").arg(nota)).toDouble(), 46.5, 0.001);
    EXPECT_EQ(Valor(QStringLiteral("select convert(varchar(10), DATAVENC, 120) from DOCPAG where DespesaPag = %1").arg(nota)).toString().left(10), u"2099-02-15");
    ConferirLancamentos();
}

// Three payables settled in one run with a single window for all of them, each getting its own
// bank entry.
TEST_F(Quitacao, QuitacaoAutomatica)
{
    PrepararBanco();
    const int a = Pagar(100, QStringLiteral("Luz")), b = Pagar(50, QStringLiteral("Água")), c = Pagar(25, QStringLiteral("Gás"));
    // the first a supplier's; the others no one's. The instalments' history would name the
    // payee, but these rows are documents: their party does.
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (41, 'Companhia de Luz')"));
    Executar(QStringLiteral("update DOCPAG set FORNECEDOR = 41 where NUMINT = %1").arg(a));
    QWidget *selecao = SelecionarTodos(3);
    ASSERT_NE(selecao, nullptr);
    // The option chosen here decides which window Quitar... opens: with this one it is the
    // automatic run, with the single-entry option that one's window, and with neither the plain
    // settlement of a document.
    Clicar(selecao, QStringLiteral("Quitar automaticamente"));
    respostas.Quando(
        [](QWidget *janela) {
            EXPECT_EQ(janela->windowTitle(), u"Quitação automática");
            Preencher(janela, QStringLiteral("Pago em"), QStringLiteral("CH"));
            // The option is switched on to show that it leaves these rows alone: the histories
            // Água and Gás must not turn up as payees below.
            Clicar(janela, QStringLiteral("Usar histórico da parcela como favorecido"));
            Clicar(janela, QStringLiteral("OK"));
        },
        QStringLiteral("a quitação automática"));
    Clicar(selecao, QStringLiteral("Quitar..."));
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where SITPGTO = 'Q' and NUMINT in (%1, %2, %3)").arg(a).arg(b).arg(c)).toInt(), 3);
    // One entry per row, each of what its row paid, to its payee.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where CODDOC = 'CH' and CODCONTA = '7' and D_C = 'S'")).toInt(), 3);
    // 100 + 50 + 25.
    EXPECT_NEAR(Valor(QStringLiteral("select sum(VALOR) from DIARIO")).toDouble(), 175, 0.001);
    // The entries are told apart by value, which is why the three payables have different amounts.
    // Only the first has a supplier; the others must fall back to Indefinido.
    EXPECT_EQ(Valor(QStringLiteral("select FAVORECIDO from DIARIO where VALOR = 100")).toString(), u"Companhia de Luz");
    EXPECT_EQ(Valor(QStringLiteral("select FAVORECIDO from DIARIO where VALOR = 50")).toString(), u"Indefinido");
    EXPECT_EQ(Valor(QStringLiteral("select FAVORECIDO from DIARIO where VALOR = 25")).toString(), u"Indefinido");
    auto *situacao = selecao->findChild<QLabel *>(QStringLiteral("lblSituacao"));
    ASSERT_NE(situacao, nullptr);
    // The whole sentence is compared, so both the total in local format and the number of entries
    // have to be right.
    EXPECT_EQ(situacao->text(), u"O valor total quitado é R$ 175,00. Foram gerados 3 lançamentos bancários.");
    ConferirLancamentos();
    EXPECT_EQ(Grade(selecao)->model()->rowCount(), 0);
}

// Cancel in the run's progress window, clicked as the second of three rows comes up: the first
// stays settled, the others pending, and the selection tells the run was stopped.
TEST_F(Quitacao, QuitacaoAutomaticaCancelada)
{
    PrepararBanco();
    const int a = Pagar(100, QStringLiteral("Luz")), b = Pagar(50, QStringLiteral("Água")), c = Pagar(25, QStringLiteral("Gás"));
    QWidget *selecao = SelecionarTodos(3);
    ASSERT_NE(selecao, nullptr);
    Clicar(selecao, QStringLiteral("Quitar automaticamente"));
    respostas.Quando(
        [](QWidget *janela) {
            // The cast to the concrete class gives access to its progress signal and its progress
            // window, and also proves that the right window came up.
            auto *automatica = qobject_cast<TJanelaQuitacaoAutomatica *>(janela);
            ASSERT_NE(automatica, nullptr);
            // The run waits for nothing: the click comes when the window shows the second row.
            QObject::connect(automatica, &TJanelaQuitacaoAutomatica::Avancou, automatica, [automatica](int linha, int) {
                // Rows are numbered from 0, so 1 is the second. The progress window is tested for
                // null before the click goes to it.
                if (linha == 1 && automatica->Evolucao)
                    Clicar(automatica->Evolucao, QStringLiteral("Cancelar"));
            });
            Preencher(janela, QStringLiteral("Pago em"), QStringLiteral("CH"));
            Clicar(janela, QStringLiteral("OK"));
        },
        QStringLiteral("a quitação automática"));
    Clicar(selecao, QStringLiteral("Quitar..."));
    respostas.Concluir();
    // The signal for the second row comes before that row is settled, so only Luz is done when the
    // cancel is taken.
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(a)).toString(), u"Q");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where SITPGTO = 'P' and NUMINT in (%1, %2)").arg(b).arg(c)).toInt(), 2);
    // Cancelling neither undoes the first row's entry nor leaves one behind for the second.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO")).toInt(), 1);
    ConferirLancamentos();
    auto *situacao = selecao->findChild<QLabel *>(QStringLiteral("lblSituacao"));
    ASSERT_NE(situacao, nullptr);
    // Only the beginning is compared, as the message may go on after the total.
    EXPECT_TRUE(situacao->text().startsWith(u"Quitação interrompida. O valor total quitado é R$ 100,00.")) << situacao->text().toStdString();
}

// With accounting integrated, the automatic run posts each row's journal entry as its review
// builds it (the bank against the document's category), and the review is never put before the
// operator.
TEST_F(Quitacao, QuitacaoAutomaticaContabilizada)
{
    PrepararBanco();
    Executar(QStringLiteral("update PEMPRESA set CtbIntegradaFin = 'S'"));
    // The codes tie the pieces together: bank account 7 posts to 1.1.02 and category 3.01 to
    // 4.1.01, and both accounts must then exist in LCBA1 under the same NUMPLC. That plan's date
    // is well before today's payables.
    Executar(QStringLiteral("update CONTA set CODCTA = '1.1.02' where CODCONTA = 7"));
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('3.01', '4.1.01')"));
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data) values (1, '2000-01-01')"));
    Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_TIPCTA) values (1, '1.1.02', 'A'), (1, '4.1.01', 'A')"));
    // The column's name holds a space, so SQL needs it in double quotes, escaped here for C++.
    Executar(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, \"Contabilizar Provisão\") values (45, 'P', 'N')"));
    const int a = Pagar(100, QStringLiteral("Luz")), b = Pagar(50, QStringLiteral("Água"));
    for (const auto &[n, v] : {std::pair{a, 100}, std::pair{b, 50}}) {
        Executar(QStringLiteral("update DOCPAG set FORNECEDOR = 45 where NUMINT = %1").arg(n));
        // One category line takes the payable's full value, so the debit expected later equals the
        // amount settled, 100 or 50.
        Executar(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '3.01', %2)").arg(n).arg(v));
    }
    QWidget *selecao = SelecionarTodos(2);
    ASSERT_NE(selecao, nullptr);
    Clicar(selecao, QStringLiteral("Quitar automaticamente"));
    respostas.Quando(
        [](QWidget *janela) {
            EXPECT_EQ(janela->windowTitle(), u"Quitação automática");
            Preencher(janela, QStringLiteral("Pago em"), QStringLiteral("CH"));
            Clicar(janela, QStringLiteral("OK"));
        },
        QStringLiteral("a quitação automática"));
    // Only the automatic window has an answer registered; the run has to finish without any for an
    // accounting window.
    Clicar(selecao, QStringLiteral("Quitar..."));
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where SITPGTO = 'Q' and NUMINT in (%1, %2)").arg(a).arg(b)).toInt(), 2);
    for (const auto &[n, v] : {std::pair{a, 100}, std::pair{b, 50}}) {
        // Adds the payable's number to failure messages, since both turns of the loop run the same
        // checks.
        SCOPED_TRACE(n);
        // The shared tail of the three queries, from the payable through ChaveDocpag to the lines
        // of its journal entry. It ends inside a where clause, so the queries below can add their
        // conditions with "and".
        const QString linhas = QStringLiteral("from LCBA2 where A02_NUMLCT = (select NUMLCT from LCBA2Hdr where ChaveDocpag = %1)").arg(n);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) ") + linhas).toInt(), 2);
        // For the payable of 100, the entry debits 100 to the category's 4.1.01 and credits 100 to
        // the bank's 1.1.02. With the count of two above, nothing else may be posted.
        EXPECT_NEAR(Valor(QStringLiteral("select A02_VALOR %1 and A02_D_C = 'D' and A02_CODCTA = '4.1.01'").arg(linhas)).toDouble(), v, 0.001);
        EXPECT_NEAR(Valor(QStringLiteral("select A02_VALOR %1 and A02_D_C = 'C' and A02_CODCTA = '1.1.02'").arg(linhas)).toDouble(), v, 0.001);
    }
    ConferirLancamentos();
}

// Two payables settled together, with the account and the bank document given once for both.
TEST_F(Quitacao, QuitacaoComLancamentoBancarioUnico)
{
    PrepararBanco();
    const int a = Pagar(100, QStringLiteral("Luz")), b = Pagar(50, QStringLiteral("Água"));
    QWidget *selecao = SelecionarTodos(2);
    ASSERT_NE(selecao, nullptr);
    Clicar(selecao, QStringLiteral("Lançamento bancário único"));
    respostas.Quando(
        [](QWidget *janela) {
            EXPECT_EQ(janela->windowTitle(), u"Quitação com lançamento bancário único");
            Preencher(janela, QStringLiteral("Conta corrente"), QStringLiteral("7"));
            Preencher(janela, QStringLiteral("Documento bancário"), QStringLiteral("TR"));
            Clicar(janela, QStringLiteral("Quitar"));
        },
        QStringLiteral("a quitação com lançamento único"));
    Clicar(selecao, QStringLiteral("Quitar..."));
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where SITPGTO = 'Q' and NUMINT in (%1, %2)").arg(a).arg(b)).toInt(), 2);
    // Both rows under the one entry, which holds what they paid together.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO")).toInt(), 1);
    // count(distinct) skips nulls, so by itself this would pass with one row left unlinked. The
    // closing comparison covers that case: the entry's 150 matches the sum of its rows only if
    // both point to it.
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct NUMLANBCO) from DOCPAG where NUMINT in (%1, %2)").arg(a).arg(b)).toInt(), 1);
    EXPECT_NEAR(Valor(QStringLiteral("select VALOR from DIARIO")).toDouble(), 150, 0.001);
    EXPECT_EQ(Valor(QStringLiteral("select CODDOC from DIARIO")).toString().trimmed(), u"TR");
    ConferirLancamentos();
}

// One payable of 300 settled for 100, with the remainder left to be paid.
TEST_F(Quitacao, QuitacaoParcial)
{
    PrepararBanco();
    const int a = Pagar(300, QStringLiteral("Reforma"));
    QWidget *selecao = SelecionarTodos(1);
    ASSERT_NE(selecao, nullptr);
    // One click brings two windows in turn, first the one for the new value and then the ordinary
    // settlement of that part. Both answers are registered beforehand, in the same order.
    respostas.Quando(
        [](QWidget *janela) {
            EXPECT_EQ(janela->windowTitle(), u"Quitação parcial");
            Preencher(janela, QStringLiteral("Novo valor"), QStringLiteral("100,00"));
            Clicar(janela, QStringLiteral("Ok"));
        },
        QStringLiteral("o valor da quitação parcial"));
    respostas.Quando(
        [](QWidget *janela) {
            EXPECT_EQ(janela->windowTitle(), u"Quitação");
            Clicar(janela, QStringLiteral("Quitar"));
        },
        QStringLiteral("a quitação da parte"));
    Clicar(selecao, QStringLiteral("Quitar parcialmente..."));
    respostas.Concluir();
    // The row keeps and settles 100; a new pending instalment holds the 200 left, clean.
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(a)).toString(), u"Q");
    EXPECT_NEAR(Valor(QStringLiteral("select VALORPAGO from DOCPAG where NUMINT = %1").arg(a)).toDouble(), 100, 0.001);
    // 300 less 100 leaves 200, kept in DOCPAGVC under the payable's own NUMINT. The null checks
    // show that nothing of the payment was copied to the instalment.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGVC where NUMINT = %1 and SITPGTO = 'P' and VALOR = 200 and VALORPAGO is null "
                                   "and NUMLANBCO is null")
                        .arg(a))
                  .toInt(),
              1);
    // Only the 100 paid reaches the bank, not the full 300.
    EXPECT_NEAR(Valor(QStringLiteral("select sum(VALOR) from DIARIO")).toDouble(), 100, 0.001);
    ConferirLancamentos();
    // The rest is listed again for its own settlement.
    EXPECT_EQ(Grade(selecao)->model()->rowCount(), 1);
}

// Cheques are written straight into DIARIO as issued, with no payable behind them, and then have
// their issue reversed together.
TEST_F(Quitacao, EstornoDeEmissaoDeCheque)
{
    const QString hoje = Hoje();
    // Each text holds two SQL values, NUMDOC with its quotes and VALOR, and fills both columns
    // through the one %2 place.
    for (const char *cheque : {"'000101', 100", "'000102', 40", "'000103', 60"})
        Executar(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, HISTORICO, DATAEMI, NUMDOC, NUMCHQ, VALOR, TICADO) "
                                "values ('%1', '7', 'CH', 'S', 'Fornecedor', '%1', %2, 0, 'N')")
                      .arg(hoje, QString::fromLatin1(cheque)));
    // The cheque entries are looked for under the treasury system, so it must be chosen before the
    // menu is opened.
    EscolherSistema(QStringLiteral("Tesouraria"));
    QWidget *estorno = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Cheques"), QStringLiteral("Estorno da emissão...")},
                                   QStringLiteral("Estorno de emissão de cheque: Seleção"));
    ASSERT_NE(estorno, nullptr);
    Clicar(estorno, QStringLiteral("Pesquisar"));
    QAbstractItemView *lista = Grade(estorno);
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->model()->rowCount(), 3);
    ClicarNaCelula(lista, 0, QStringLiteral("Histórico"));
    Tecla(Qt::Key_A, Qt::ControlModifier);
    // The first answer stands for all three: none of the numbers will be used again.
    respostas.Quando(
        [](QWidget *janela) {
            EXPECT_EQ(janela->windowTitle(), u"Confirmação de estorno");
            Clicar(janela, QStringLiteral("Não para todos"));
        },
        QStringLiteral("a confirmação do estorno"));
    Clicar(estorno, QStringLiteral("Estornar"));
    respostas.Concluir();
    // Unlike the reversal of a settlement, the entries stay in DIARIO and lose only their cheque
    // number and issue date.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where NUMDOC is null and DATAEMI is null")).toInt(), 3);
    // The effect of the answer given: the three numbers are kept in DIACAN with their account. A
    // Sim for reuse would be a different case, not tried here.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIACAN where NUMDOC in ('000101', '000102', '000103') and CODCONTA = '7'")).toInt(), 3);
    EXPECT_EQ(lista->model()->rowCount(), 0);
}

}
