// A collection portfolio typed in "Cobrança Bancária" > "Movimento" > "Carteiras...", saved and
// found again by its id; a bank entry typed and changed leaves its rows in the change log.
#include "operador/Operador.h"

#include "platform/db/Connection.h"
#include "platform/db/Param.h"

using namespace operador;

// Rows are seeded through a connection of the fixture's own, while the tests type in the windows
// and read the result back from the tables with Valor.
class CarteiraDeCobranca : public SuiteConectada {
protected:
    // Declaring Executar here hides any inherited overload of that name, so the tests of this
    // fixture can call only this one-argument form. Each call opens a connection of its own with
    // the kAdmin login.
    void Executar(const QString &sql) const
    {
        db::Connection c(QStringLiteral("Escrita"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(sql);
    }
};

TEST_F(CarteiraDeCobranca, CarteiraDigitadaEncontradaDeNovo)
{
    // Account 5 has to exist before the form is filled, because the portfolio typed below refers
    // to it by that code.
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (5, 'Banco Cinco')"));
    EscolherSistema(QString::fromUtf8("Cobrança Bancária"));
    QWidget *carteira = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Carteiras...")},
                                    QString::fromUtf8("Carteira de cobrança: Edição"));
    // A fatal check, since the calls below use the pointer. The texts shown on screen are added to
    // the failure, so a message from the program explains a window that did not open.
    ASSERT_NE(carteira, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(carteira, QStringLiteral("id"), QStringLiteral("2"));
    Preencher(carteira, QString::fromUtf8("Descrição"), QStringLiteral("Registrada"));
    Preencher(carteira, QStringLiteral("Conta Corrente"), QStringLiteral("5"));
    Preencher(carteira, QString::fromUtf8("Código"), QStringLiteral("1"));
    Preencher(carteira, QString::fromUtf8("Número"), QStringLiteral("109"));
    Clicar(carteira, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // Read from the table and not from the window, so it proves that Aplicar wrote the row.
    EXPECT_EQ(Valor(QStringLiteral("select Descricao from CartCob where idCartCob = 2")).toString(), QStringLiteral("Registrada"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NumeroCarteira from CartCob where idCartCob = 2")).toString(), QStringLiteral("109"));

    // Novo comes before the second search so that the description checked below is not simply the
    // one typed above.
    Clicar(carteira, QStringLiteral("Novo"));
    respostas.Concluir(300);
    Preencher(carteira, QStringLiteral("id"), QStringLiteral("2"));
    // The id is committed when the focus leaves its box, so Tab is what sets off the lookup.
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    QWidget *descricao = Campo(carteira, QString::fromUtf8("Descrição"));
    ASSERT_NE(descricao, nullptr);
    EXPECT_EQ(descricao->property("text").toString(), QStringLiteral("Registrada")) << respostas.TextosMostrados().join(u'\n').toStdString();
}

// An entry typed in the bank entries' window and changed there: the database logs its insert and
// the history it had (a long text), in the operator's login.
TEST_F(CarteiraDeCobranca, LancamentoDigitadoFicaNoRegistroDeAlteracoes)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (3, 'Banco Três')"));
    EscolherSistema(QStringLiteral("Tesouraria"));
    QWidget *lancamento = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Edição de lançamentos...")},
                                      QString::fromUtf8("Lançamento Bancário: Edição"));
    ASSERT_NE(lancamento, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The date is typed as bare digits, without separators, and the value below with a decimal
    // comma.
    Preencher(lancamento, QStringLiteral("Data"), QStringLiteral("10032026"));
    Preencher(lancamento, QStringLiteral("Valor"), QStringLiteral("125,50"));
    Preencher(lancamento, QStringLiteral("Conta Corrente"), QStringLiteral("3"));
    Preencher(lancamento, QString::fromUtf8("Histórico"), QString::fromUtf8("Tarifa de manutenção"));
    Clicar(lancamento, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // The entry's number was never typed, so it is read back as the largest of account 3, which
    // this test has just created. Over no rows max gives null, which the next check reports as an
    // entry that was not saved.
    const QVariant numero = Valor(QStringLiteral("select max(NUMLAN) from DIARIO where CODCONTA = 3"));
    ASSERT_FALSE(numero.isNull()) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Exactly one row is expected for the insert, however many fields the entry has.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegTab where Tabela = 'DIARIO' and Operacao = 'I' and idTabela = %1")
                        .arg(numero.toInt()))
                  .toInt(),
              1);

    Clicar(lancamento, QStringLiteral("Novo"));
    respostas.Concluir(300);
    // Typing the number and leaving the box brings the saved entry back, so the second Aplicar is
    // an update and not another insert.
    Preencher(lancamento, QString::fromUtf8("Número"), numero.toString());
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    Preencher(lancamento, QString::fromUtf8("Histórico"), QString::fromUtf8("Tarifa do mês"));
    Clicar(lancamento, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // The log keeps the value from before the change: the first text is expected here, not "Tarifa
    // do mês". The query has no idTabela, so it counts on this being the only history changed in
    // the database.
    EXPECT_EQ(Valor(QString::fromUtf8("select ValorEmTexto from RegTab where Tabela = 'DIARIO' and Operacao = 'U' and Campo = 'HISTORICO'"))
                  .toString(),
              QString::fromUtf8("Tarifa de manutenção"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The two log rows are compared with each other, so the test does not depend on a particular
    // login.
    EXPECT_EQ(Valor(QStringLiteral("select Operador from RegTab where Tabela = 'DIARIO' and Operacao = 'U'")).toString(),
              Valor(QStringLiteral("select Operador from RegTab where Tabela = 'DIARIO' and Operacao = 'I'")).toString());
}
