// The cash desks from the menu, with the customisation that shows them: a desk typed and
// applied, an entry typed into it and applied, found again by its number, conferred and the
// desk closed into its settled payable.
#include "operador/Operador.h"

#include <QAbstractItemView>

#include "Repositorio/core/Personalizacao.h"

#include "platform/db/Connection.h"

#include <QFile>
#include <QTemporaryDir>

using namespace operador;

// Exercises cash desks, advances and the situation of payables, each under a fixture that switches
// on what its menus need. The settings must be in place before the login, and the customisations
// are switched off again once the suite has been taken down. In the tests, handlers are registered
// first and the menu is called afterwards, since the dialogs are answered while they are open.
// Identifiers created by the windows are read from the database and carried into the next step,
// and the outcome is checked there too.
class Caixa : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        // The customisation goes on before the suite starts and logs in, so the menus are built
        // with the cash desks in them.
        DefinirPersonalizacaoCliente(21, true);
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
    // The suite is taken down while the customisation is still as it was during the test. It is
    // then switched off so that it does not carry over to the next fixture.
    void TearDown() override
    {
        SuiteDoOperador::TearDown();
        DefinirPersonalizacaoCliente(21, false);
    }
};

TEST_F(Caixa, UmCaixaDigitadoEUmLancamentoNeleAchadoDeNovo)
{
    QWidget *caixa = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Caixa"), QStringLiteral("Edição...")},
                                 QStringLiteral("Caixa: Edição"));
    ASSERT_NE(caixa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(caixa, QStringLiteral("Nome"), QStringLiteral("Obra Norte"));
    Clicar(caixa, QStringLiteral("Aplicar"));
    // The desk's number is given on saving, so it is read back by name. It is needed to type the
    // entry below and to check the balance at the end.
    const QVariant desk = Valor(QStringLiteral("select idCaixa from Caixa where Nome = 'Obra Norte'"));
    ASSERT_FALSE(desk.isNull()) << respostas.TextosMostrados().join(u'\n').toStdString();

    QWidget *lancamentos = AbrirNaArea(*principal, QStringLiteral("Cadastro"),
                                       {QStringLiteral("Caixa"), QStringLiteral("Lançamentos"), QStringLiteral("Edição...")},
                                       QStringLiteral("Manutenção de lançamentos"));
    ASSERT_NE(lancamentos, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(lancamentos, QStringLiteral("Data"), QStringLiteral("10/03/2026"));
    Preencher(lancamentos, QStringLiteral("Valor"), QStringLiteral("35,50"));
    Preencher(lancamentos, QStringLiteral("Histórico"), QStringLiteral("Gasolina"));
    Preencher(lancamentos, QStringLiteral("Caixa"), desk.toString());
    Clicar(lancamentos, QStringLiteral("Aplicar"));
    const QVariant numero = Valor(QStringLiteral("select idCaixaDocs from CaixaDocs where idCaixa = %1").arg(desk.toInt()));
    ASSERT_FALSE(numero.isNull()) << respostas.TextosMostrados().join(u'\n').toStdString();
    // There is no filter here: the query relies on the entry just typed being the one row of
    // CaixaDocs.
    EXPECT_EQ(Valor(QStringLiteral("select Tipo + Situação from CaixaDocs")).toString(), QStringLiteral("DQ"));

    // The window is put on a new record before the number is typed, so the 35,50 read below has to
    // come from the loaded entry and not from the earlier typing.
    Clicar(lancamentos, QStringLiteral("Novo"));
    Preencher(lancamentos, QStringLiteral("Número"), numero.toString());
    Tecla(Qt::Key_Return);
    QWidget *valor = Campo(lancamentos, QStringLiteral("Valor"));
    ASSERT_NE(valor, nullptr);
    // The text is read as a Qt property, which works without knowing the concrete class of the
    // box.
    EXPECT_EQ(valor->property("text").toString(), QStringLiteral("35,50"));

    // the desk closed: the entry conferred, the batch date typed, billed
    respostas.Quando(
        [](QWidget *fec) {
            // Index 1 is the window's second grid, the one holding the entries.
            QAbstractItemView *entradas = Grade(fec, 1);
            ASSERT_NE(entradas, nullptr);
            EXPECT_EQ(TextoDaCelula(entradas, 0, QStringLiteral("Histórico")), QStringLiteral("Gasolina"));
            // The entry has to be conferred through its "Cf" cell before the desk is closed; the
            // balance expected below already counts it.
            ClicarNaCelula(entradas, 0, QStringLiteral("Cf"));
            ClicarEm(Campo(fec, QStringLiteral("Informar data do lote")));
            // Only the digits are typed, 10032026 for 10/03/2026, over whatever the box holds.
            DigitarSobre(QStringLiteral("10032026"));
            // A desk with no earlier entries and one expense of 35,50 ends at -35,50.
            EXPECT_EQ(Campo(fec, QStringLiteral("com o saldo de"))->property("text").toString(), QStringLiteral("-35,50"));
            // This brings up the billing window, answered by the second handler; "Cancelar" then
            // leaves the closing window.
            Clicar(fec, QStringLiteral("Fechar e faturar"));
            Clicar(fec, QStringLiteral("Cancelar"));
        },
        QStringLiteral("Caixa: Fechamento"));
    // Registered before the menu is called, although its window appears later, because it opens
    // from inside the first handler.
    respostas.Quando(
        [](QWidget *fatura) {
            Preencher(fatura, QStringLiteral("Local"), QStringLiteral("001"));
            Clicar(fatura, QStringLiteral("Faturar"));
        },
        QStringLiteral("Faturamento do caixa"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Caixa"), QStringLiteral("Remoto"), QStringLiteral("Fechamento")});
    respostas.Concluir();
    // Pgto links the entry to the payable's NUMINT. While it is null the desk was not billed, and
    // the checks on DOCPAG would have no document to read.
    const QVariant pgto = Valor(QStringLiteral("select Pgto from CaixaDocs where idCaixaDocs = %1").arg(numero.toInt()));
    ASSERT_FALSE(pgto.isNull()) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(pgto.toInt())).toString().trimmed(), QStringLiteral("Q"));
    // The payable carries the positive amount, 35.5, while the desk's balance below keeps the sign
    // of the expense, -35.5.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALOR from DOCPAG where NUMINT = %1").arg(pgto.toInt())).toDouble(), 35.5);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Saldo from Caixa where idCaixa = %1").arg(desk.toInt())).toDouble(), -35.5);
}

// The remote desk's configuration from the menu: the file generated into a folder typed with
// the remote desk's own login, and the window closed by its OK.
TEST_F(Caixa, ConfiguracaoDoCaixaRemotoGeraOArquivo)
{
    // The folder is removed with everything in it when this object is destroyed, so the file is
    // checked while it is still in scope.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The handler of the configuration window registers the one for the file's dialog before
    // clicking the button that opens it. "OK" is clicked in both: in the inner dialog to generate
    // the file, in the outer one to close it.
    respostas.Quando(
        [&](QWidget *conf) {
            respostas.Quando(
                [&](QWidget *d) {
                    Preencher(d, QStringLiteral("Pasta com módulo para conexão"), pasta.path());
                    Preencher(d, QStringLiteral("Usuário do caixa remoto"), QStringLiteral("caixa_remoto"));
                    Preencher(d, QStringLiteral("Senha"), QStringLiteral("s3nha"));
                    Clicar(d, QStringLiteral("OK"));
                },
                QStringLiteral("Gerar arquivo de configuração"));
            Clicar(conf, QStringLiteral("Gerar arquivo de configuração para acesso remoto"));
            Clicar(conf, QStringLiteral("OK"));
        },
        QStringLiteral("Caixa: Configuração"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Caixa"), QStringLiteral("Remoto"), QStringLiteral("Configuração")});
    respostas.Concluir();
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("Caixa.info")))) << respostas.TextosMostrados().join(u'\n').toStdString();
}

// The company works with advances, set before the login reads its parameters.
class BaixaDeAdiantamento : public SuiteDoOperador {
protected:
    // The parameter is updated between Iniciar and EntrarNaSuite, the last point at which the
    // login will still see it.
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        Iniciar();
        Executar(QStringLiteral("update PARFN set \"UsarAdiantamento\" = 'S'"));
        EntrarNaSuite();
        respostas.Concluir();
    }
};

// An advance written off from the menu: the supplier typed, the list searched, the advance
// ticked, the contra category typed and the write-off applied; the undo window reopens it.
TEST_F(BaixaDeAdiantamento, AdiantamentoBaixadoPeloMenuEDesfeito)
{
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA, Inativo) values ('9.91', 'Baixa', '3.1.1', 'N')"));
    // The advance is written directly as a DOCPAG row of type 'Adiantamento'. Supplier 9981 has
    // just this one, so it can be found by supplier alone and the window must list a single row.
    Executar(QStringLiteral("insert into DOCPAG (Tipo, FORNECEDOR, LOCAL, VALOR, VALORLCTO, SITPGTO, DATAVENC) "
                            "values ('Adiantamento', 9981, '001', 120, 120, 'Q', '2026-05-02 00:00:00')"));
    const QVariant numint = Valor(QStringLiteral("select NUMINT from DOCPAG where FORNECEDOR = 9981"));
    ASSERT_FALSE(numint.isNull());
    // Builds the handler for both windows, which differ in the cell ticked, the button pressed and
    // the need for a category. With categoria true it ticks "Baixar" and types the contra
    // category; with false it ticks "Desfazer" and types none. The button's text is captured by
    // value, because the handler runs after this call has returned.
    const auto janela = [](const QString &botao, bool categoria) {
        return [botao, categoria](QWidget *w) {
            Preencher(w, QStringLiteral("Cadastro"), QStringLiteral("9981"));
            Clicar(w, QStringLiteral("Pesquisar"));
            QAbstractItemView *grade = Grade(w);
            ASSERT_NE(grade, nullptr);
            ASSERT_EQ(grade->model()->rowCount(), 1);
            // The full 120,00 is expected in both windows: before the write-off nothing has been
            // used, and the undo lists the same advance with its whole amount.
            EXPECT_EQ(TextoDaCelula(grade, 0, QStringLiteral("Saldo")), QStringLiteral("120,00"));
            ClicarNaCelula(grade, 0, categoria ? QStringLiteral("Baixar") : QStringLiteral("Desfazer"));
            if (categoria)
                Preencher(w, QStringLiteral("Categoria para a contrapartida na contabilização da baixa"), QStringLiteral("9.91"));
            Clicar(w, botao);
            Clicar(w, QStringLiteral("Fechar"));
        };
    };
    respostas.Quando(janela(QStringLiteral("Baixar"), true), QStringLiteral("Baixa de Adiantamentos"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Adiantamento"), QStringLiteral("Baixa...")});
    respostas.Concluir();
    // 'B' marks the advance as written off; trimmed drops any padding the column may add. The undo
    // below depends on this state.
    EXPECT_EQ(Valor(QStringLiteral("select SITADT from DOCPAG where NUMINT = %1").arg(numint.toInt())).toString().trimmed(), QStringLiteral("B"))
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // The second handler is registered only after the first window is finished, and reuses the
    // same steps on the same advance.
    respostas.Quando(janela(QStringLiteral("Desfazer baixa"), false), QStringLiteral("Desfazimento de Baixa de Adiantamentos"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Adiantamento"), QStringLiteral("Estorno...")});
    respostas.Concluir();
    // The undo must leave 'N', so a row still at 'B' fails.
    EXPECT_EQ(Valor(QStringLiteral("select SITADT from DOCPAG where NUMINT = %1").arg(numint.toInt())).toString().trimmed(), QStringLiteral("N"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

// The customisation that offers the follow-up situation of payables.
class SituacaoDosPagar : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        // Switched on before the start and the login, as with the cash desks, so that the menu
        // offers the situation's window.
        DefinirPersonalizacaoCliente(17, true);
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
    // Takes the suite down first and then switches the customisation off, so the following
    // fixtures start without it.
    void TearDown() override
    {
        SuiteDoOperador::TearDown();
        DefinirPersonalizacaoCliente(17, false);
    }
};

// A situation and a period typed, a payable's number typed into a new row, saved: the payable
// carries the situation and its history row names it.
TEST_F(SituacaoDosPagar, SituacaoDigitadaEGravadaNoDocumento)
{
    Executar(QString::fromUtf8("insert into SITUACAO (ID, \"Descrição\") values (5, 'Enviado ao banco')"));
    // The due date, 2026-05-10, falls inside the period typed below, 01/05/2026 to 31/05/2026.
    Executar(QStringLiteral("insert into DOCPAG (Tipo, LOCAL, CODDOC, NUMDOC, VALOR, VALORLCTO, SITPGTO, DATAVENC) "
                            "values ('Comum', '001', 'DUP', 77, 100, 100, 'P', '2026-05-10 00:00:00')"));
    // NUMDOC 77 serves only to find the row; the number typed into the grid is the internal
    // NUMINT.
    const QVariant numint = Valor(QStringLiteral("select NUMINT from DOCPAG where NUMDOC = 77"));
    ASSERT_FALSE(numint.isNull());
    respostas.Quando(
        [&](QWidget *w) {
            Preencher(w, QStringLiteral("Situação a ser aplicada aos documentos selecionados"), QStringLiteral("5"));
            Preencher(w, QStringLiteral("de"), QStringLiteral("01/05/2026"));
            Preencher(w, QStringLiteral("até"), QStringLiteral("31/05/2026"));
            // "Incluir" gives a new row ready for typing, so the number goes straight to the
            // focused cell and Return confirms it.
            Clicar(w, QStringLiteral("Incluir"));
            Digitar(numint.toString());
            Tecla(Qt::Key_Return);
            QAbstractItemView *grade = Grade(w);
            ASSERT_NE(grade, nullptr);
            // The amount appears once the payable has been found by its number, so the test waits
            // for it. On a timeout the message shows what the cell held.
            EXPECT_TRUE(Esperar([&] { return TextoDaCelula(grade, 0, QStringLiteral("Valor")) == QStringLiteral("100,00"); }))
                << TextoDaCelula(grade, 0, QStringLiteral("Valor")).toStdString();
            // the listing's window, then the question: answered No, the window stays
            respostas.Quando([](QWidget *lista) { lista->close(); }, QStringLiteral("listagem"));
            // Both answers must be registered before "Gravar e imprimir", which brings up the
            // listing and then this question.
            respostas.Mensagem(QStringLiteral("A impressão foi feita com sucesso?"), QString::fromUtf8("Não"));
            Clicar(w, QStringLiteral("Gravar e imprimir"));
            Clicar(w, QStringLiteral("Fechar"));
        },
        QStringLiteral("Edição de situação de documentos a pagar"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Alteração de situação de documentos a pagar...")});
    respostas.Concluir();
    // The situation must be saved even though the question about the printing was answered No.
    EXPECT_EQ(Valor(QString::fromUtf8("select \"Situação\" from DOCPAG where NUMINT = %1").arg(numint.toInt())).toInt(), 5)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // Exactly one history row is expected: none means the change left no trace, and two would mean
    // it was recorded twice.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from HistoricoSituacao where Numint = %1").arg(numint.toInt())).toInt(), 1);
}
