// Two workstations saving orders at once on one PostgreSQL company: each is a process of its
// own running this program as the child below, saving as the editing base does (one
// transaction over the company and the general connection, the number from the numbering
// counter, the master and its items through datasets, and a shared row of the general
// database read before and written after, as a record on screen is). What was committed must
// be whole, numbered without holes and without a lost update.
#include "platform/db/postgres/PgFixture.h"

#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

namespace {

// Runs two child processes against one company and checks what they left behind. The fixture test
// creates a database, seeds a shared 'TOTAL' row, starts this same executable twice with a filter
// for the disabled test, waits until both children report themselves connected and releases them
// together. Each child saves its orders one by one, repeating an order that the server undid for a
// conflict. Parent and child share only the environment, a few lines of text over the pipes and
// the database. After both exit, the parent reads the tables natively and compares orders, items,
// counter and shared row with the number of saves.
constexpr int kDocumentosPorEstacao = 30;
constexpr int kItensPorDocumento = 5;
// Counts attempts, not repeats: a refusal on attempt 200 fails the child, because the check is
// strictly less than this limit.
constexpr int kTentativasPorDocumento = 200;
// Day zero for the dates of the 'PED' rows. Writer and checker both add the order number to it, so
// order 7 is dated 8 January 2000.
const QDate kDataBaseDosValores(2000, 1, 1);

// What the session tells an operator when another workstation's save stood in the way.
const QStringList &mensagensDeConcorrencia()
{
    // The child compares whole messages with this list, so a change of wording or punctuation in
    // the session's texts makes the child fail until the list follows.
    static const QStringList m{
        QStringLiteral("A transação foi desfeita porque outra estação de trabalho alterou os mesmos dados ao mesmo tempo. "
                       "Tente novamente."),
        QStringLiteral("A transação foi desfeita porque esperava por dados que outra estação de trabalho bloqueava, e esta "
                       "esperava pelos seus. Tente novamente."),
        QStringLiteral("O banco de dados está sendo usado por outra estação de trabalho. Aguarde alguns instantes e tente "
                       "novamente.")};
    return m;
}

// The next order number, as the editing base asks its numbering procedure.
int proximoPedido(db::Connection &empresa)
{
    // The number is taken on the company connection, inside the transaction the caller has open
    // there. An undone save therefore gives its number back, which the test's check for holes
    // depends on.
    db::Dataset numeracao(QStringLiteral("stpBuscaNumeracao"));
    numeracao.setConnection(&empresa);
    numeracao.setProcedureName(QStringLiteral("PrxNumPedido;1"));
    numeracao.prepare();
    numeracao.execProc();
    // Nothing here declares NUMERO; it is looked up after the procedure ran. A missing parameter
    // and a NULL one both raise, so no order is saved under number 0.
    const db::Param *numero = numeracao.findParam(QStringLiteral("NUMERO"));
    if (!numero || numero->isNull())
        throw db::Error(QStringLiteral("PrxNumPedido não devolveu o número"));
    return numero->asInteger();
}

// Opens a dataset whose changes are written in a batch: callers post their rows and then call
// applyUpdates, and it is there that a save reaches the server. The lock type is set before
// opening. It serves both the empty sets used for inserting and the one existing row that is
// edited.
void abrirParaIncluir(db::Dataset &d, db::Connection &c, const QString &sql)
{
    d.setConnection(&c);
    d.setLockType(db::LockType::BatchOptimistic);
    d.setSql(sql);
    d.open();
}

// One order as the editing base saves it; raises what the server refused.
void gravarPedido(db::Connection &empresa, db::Connection &geral, int estacao, int documento)
{
    // The mark depends on station and document, not on the attempt: station 1, document 7 is
    // "E1-7" however often it is retried. That lets the parent recognise an order saved twice
    // under two numbers.
    const QString marca = QStringLiteral("E%1-%2").arg(estacao).arg(documento);
    // Both guards are opened before the first read, so the read of the shared row and its later
    // update belong to one transaction. If anything below throws, neither commit is reached and
    // the caller finds both connections out of their transactions.
    db::TransactionGuard transacaoGeral(geral);
    db::TransactionGuard transacaoEmpresa(empresa);

    db::Dataset total(QStringLiteral("qryTotal"));
    abrirParaIncluir(total, geral, QStringLiteral("select * from \"ÍndiceValores\" where \"Índice\" = 'TOTAL'"));
    if (total.isEmpty())
        throw db::Error(QStringLiteral("a linha compartilhada não existe"));
    // a little time between the read and the write, as an operator's save has
    QThread::usleep(QRandomGenerator::global()->bounded(3000u));

    const int numero = proximoPedido(empresa);

    db::Dataset pedido(QStringLiteral("TabelaEdicao"));
    // Numbers start at 1, so this condition matches nothing and yields the table's columns with no
    // rows, ready for append.
    abrirParaIncluir(pedido, empresa, QStringLiteral("select * from PEDIDO where NUMPED = 0"));
    pedido.append();
    pedido.fieldByName(QStringLiteral("NUMPED")).setValue(numero);
    pedido.fieldByName(QStringLiteral("FORNECEDOR")).setValue(estacao);
    pedido.fieldByName(QStringLiteral("Tipo")).setValue(marca);
    pedido.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime::currentDateTime());
    pedido.post();
    pedido.applyUpdates();

    db::Dataset itens(QStringLiteral("qryPedidoit"));
    abrirParaIncluir(itens, empresa, QStringLiteral("select * from Pedidoit where NUMPED = 0"));
    // NUMREF and QTDE run from 1 to 5 and every item repeats the order's mark, so an item left
    // over from another attempt or order would show up. The five rows are posted first and sent
    // together.
    for (int i = 1; i <= kItensPorDocumento; ++i) {
        itens.append();
        itens.fieldByName(QStringLiteral("NUMPED")).setValue(numero);
        itens.fieldByName(QStringLiteral("NUMREF")).setValue(i);
        itens.fieldByName(QStringLiteral("COMPLEMENT")).setValue(marca);
        itens.fieldByName(QStringLiteral("QTDE")).setValue(i);
        itens.post();
    }
    itens.applyUpdates();

    // the order's part in the general database
    db::Dataset valores(QStringLiteral("qryValores"));
    abrirParaIncluir(valores, geral, QStringLiteral("select * from \"ÍndiceValores\" where \"Índice\" = 'PED' and Valor = -1"));
    valores.append();
    valores.fieldByName(QStringLiteral("Índice")).setValue(QStringLiteral("PED"));
    valores.fieldByName(QStringLiteral("Data")).setValue(QDateTime(kDataBaseDosValores.addDays(numero), QTime(0, 0)));
    valores.fieldByName(QStringLiteral("Valor")).setValue(numero);
    valores.post();
    valores.applyUpdates();

    total.edit();
    db::Field &valor = total.fieldByName(QStringLiteral("Valor"));
    // Adds to the value read at the top, not to a fresh one. If both stations read 10, both would
    // write 11 and one order would go uncounted; the second write has to be refused and its whole
    // save repeated from a new read, giving 12.
    valor.setValue(valor.asFloat() + 1);
    total.post();
    total.applyUpdates();

    // Reached only after all the batches were applied. The company commits first and the general
    // connection second, the reverse of the order in which the guards were opened.
    transacaoEmpresa.commit();
    transacaoGeral.commit();
}

// The child: a workstation saving its orders, each again (bounded) when another's save
// undid it. Started by the test below with its connections in the environment.
TEST(EstacaoConcorrente, DISABLED_GravarPedidos)
{
    // An unset variable reads as 0, so running the disabled tests by hand stops here instead of
    // trying to open connections that nobody described.
    const int estacao = qEnvironmentVariableIntValue("TESSELA_ESTACAO");
    ASSERT_GT(estacao, 0) << "a child of GravacaoConcorrente";
    // The child is a fresh process and does not use the fixture, so the provider and both sets of
    // procedures must be registered here before a connection opens.
    db::postgres::registerProvider();
    database::RegistrarProcedimentos();
    database::RegistrarProcedimentosDeNumeracao();
    db::Connection empresa(QStringLiteral("Empresa")), geral(QStringLiteral("Geral"));
    empresa.setConnectionString(qEnvironmentVariable("TESSELA_ESTACAO_EMPRESA"));
    geral.setConnectionString(qEnvironmentVariable("TESSELA_ESTACAO_GERAL"));
    empresa.open();
    geral.open();
    // both begin together: the parent's word comes once both are connected
    std::printf("pronta\n");
    // Standard output to a pipe is block buffered; without the flush the parent would wait for a
    // line still sitting in this process.
    std::fflush(stdout);
    char linha[16];
    // Blocks until the parent writes its line. If the parent closes the pipe or dies, fgets
    // returns null and the child ends as failed.
    ASSERT_NE(std::fgets(linha, sizeof linha, stdin), nullptr);

    int repeticoes = 0;
    QSet<QString> mensagens;
    for (int documento = 1; documento <= kDocumentosPorEstacao; ++documento) {
        for (int tentativa = 1;; ++tentativa) {
            try {
                gravarPedido(empresa, geral, estacao, documento);
                break;
            } catch (const db::Error &e) {
                // Only a busy error is worth repeating. Any other category ends the child with a
                // failure, and the parent sees that in its exit code.
                ASSERT_EQ(e.category(), db::ErrorCategory::Busy) << e.message().toStdString() << "\n" << e.statement().toStdString();
                ASSERT_TRUE(mensagensDeConcorrencia().contains(e.message())) << e.message().toStdString();
                // The next attempt opens new guards on these same connections, so a transaction
                // left open by the failed one would spoil it.
                ASSERT_FALSE(empresa.inTransaction() || geral.inTransaction());
                ASSERT_LT(tentativa, kTentativasPorDocumento) << "documento " << documento;
                ++repeticoes;
                mensagens.insert(e.message());
                // A random pause of under two milliseconds keeps the two stations from colliding
                // again in step.
                QThread::usleep(QRandomGenerator::global()->bounded(2000u));
            }
        }
    }
    // The parent searches for the start of this line, so its wording is part of the protocol
    // between the two processes.
    std::printf("gravados %d repetidos %d\n", kDocumentosPorEstacao, repeticoes);
    for (const QString &m : mensagens)
        std::printf("mensagem %s\n", m.toUtf8().constData());
    std::fflush(stdout);
}

class GravacaoConcorrente : public PgFixture {
protected:
    void TearDown() override
    {
        // This database is created by the test itself, so it is dropped here, before the base
        // teardown. FORCE ends sessions still connected to it, such as those of a child that
        // outlived a failed assertion.
        if (created && !banco.isEmpty())
            admin->executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(banco));
        PgFixture::TearDown();
    }
    // Empty until the test body names it, so a test that stopped earlier drops nothing.
    QString banco;
};

TEST_F(GravacaoConcorrente, DuasEstacoesGravamSemPerderNemPartirDocumentos)
{
    banco = database + QStringLiteral("_estacoes");
    const QString adm = database + QStringLiteral("_adm");
    // Listed before the role is created, so that it is already in the list if the creation fails
    // halfway.
    roles << adm;
    const QString senha = QStringLiteral("Senha-Das-Estacoes-7");
    using db::ConnectionString;
    const QString doServidor = QStringList{ConnectionString::item(QStringLiteral("Provider"), QStringLiteral("PostgreSQL")),
                                           ConnectionString::item(QStringLiteral("Data Source"), server()),
                                           ConnectionString::item(QStringLiteral("User ID"), user),
                                           ConnectionString::item(QStringLiteral("Password"), password),
                                           ConnectionString::item(QStringLiteral("PostgreSQL Database"), banco)}
                                   .join(u';');
    const QString conexao = database::CriarBancoNoServidor(doServidor, QStringLiteral("Loja"), QStringLiteral("Comum"), adm, senha,
                                                           QStringLiteral("Loja Concorrente Ltda"));
    const QString login = u';' + ConnectionString::item(QStringLiteral("User ID"), adm) + u';'
                          + ConnectionString::item(QStringLiteral("Password"), senha);
    const QString conexaoEmpresa = conexao + login;
    const QString conexaoGeral = database::ConexaoDoBancoGeralNoServidor(server(), banco, QStringLiteral("Comum")) + login;

    db::Connection geral(QStringLiteral("Geral"));
    geral.setConnectionString(conexaoGeral);
    geral.open();
    // Must exist before the children start: each save raises an error when it does not find this
    // row.
    geral.execute(QStringLiteral("insert into \"ÍndiceValores\" (\"Índice\", Data, Valor) values ('TOTAL', '2000-01-01', 0)"));

    std::vector<std::unique_ptr<QProcess>> estacoes;
    // Numbering starts at 1 because the child rejects station 0.
    for (int estacao = 1; estacao <= 2; ++estacao) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // a workstation runs its one case whichever shard of the suite started it
        ambiente.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        ambiente.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        ambiente.insert(QStringLiteral("TESSELA_ESTACAO"), QString::number(estacao));
        ambiente.insert(QStringLiteral("TESSELA_ESTACAO_EMPRESA"), conexaoEmpresa);
        ambiente.insert(QStringLiteral("TESSELA_ESTACAO_GERAL"), conexaoGeral);
        p->setProcessEnvironment(ambiente);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EstacaoConcorrente.DISABLED_GravarPedidos"),
                                                           QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(p->waitForStarted());
        estacoes.push_back(std::move(p));
    }
    std::vector<QByteArray> saidas(estacoes.size());
    for (size_t i = 0; i < estacoes.size(); ++i) {
        // The test framework prints its own lines first, so output is gathered until the word
        // appears, the child ends or 30 seconds pass without output.
        while (!saidas[i].contains("pronta\n") && estacoes[i]->state() == QProcess::Running && estacoes[i]->waitForReadyRead(30000))
            saidas[i] += estacoes[i]->readAllStandardOutput();
        ASSERT_TRUE(saidas[i].contains("pronta\n")) << saidas[i].toStdString() << estacoes[i]->readAllStandardError().toStdString();
    }
    // Released only after both have answered, so the first station cannot finish its orders while
    // the second is still connecting.
    for (auto &p : estacoes) {
        p->write("vai\n");
        ASSERT_TRUE(p->waitForBytesWritten(10000));
    }
    for (size_t i = 0; i < estacoes.size(); ++i) {
        ASSERT_TRUE(estacoes[i]->waitForFinished(240000));
        saidas[i] += estacoes[i]->readAllStandardOutput();
        std::printf("estação %zu:\n%s", i + 1, saidas[i].constData());
        EXPECT_EQ(estacoes[i]->exitCode(), 0) << saidas[i].toStdString() << estacoes[i]->readAllStandardError().toStdString();
        // Exit code 0 is not enough: a filter that matches no test also exits with 0, having saved
        // nothing.
        EXPECT_TRUE(saidas[i].contains(QByteArray("gravados ") + QByteArray::number(kDocumentosPorEstacao))) << saidas[i].toStdString();
    }

    // Both schemas live in the one database, so this single connection reads "Loja" and "Comum"
    // alike by their quoted names.
    auto linhas = [&](const QString &sql) { return geral.session().queryNative(geral, sql, {}).rows; };
    const int esperados = 2 * kDocumentosPorEstacao;
    // every order whole: its items and its general row, all of the same attempt
    std::map<int, QString> marcaDoPedido;
    QSet<QString> marcas;
    for (const QVariantList &l : linhas(QStringLiteral("SELECT \"NUMPED\", \"Tipo\", \"FORNECEDOR\" FROM \"Loja\".\"PEDIDO\""))) {
        marcaDoPedido[l[0].toInt()] = l[1].toString();
        marcas.insert(l[1].toString());
        EXPECT_TRUE(l[1].toString().startsWith(QStringLiteral("E%1-").arg(l[2].toInt()))) << l[1].toString().toStdString();
    }
    // The two counts complement each other. One order saved twice and another lost still make 60
    // orders, but only 59 marks.
    EXPECT_EQ(int(marcaDoPedido.size()), esperados);
    EXPECT_EQ(int(marcas.size()), esperados) << "an order saved twice";
    // numbered 1..n without holes
    int esperado = 1;
    // The map iterates in ascending number, so 1, 2, 4 fails at the third step, where 3 was
    // expected.
    for (const auto &[numero, marca] : marcaDoPedido)
        EXPECT_EQ(numero, esperado++) << marca.toStdString();
    // The counter must also stand at 60: a number kept by an undone attempt after the last order
    // would leave no hole above, but would show here.
    EXPECT_EQ(linhas(QStringLiteral("SELECT \"Ultimo\" FROM \"Loja\".\"NumeracaoAutomatica\" WHERE \"Nome\" = 'PrxNumPedido'")).at(0).at(0).toInt(),
              esperados);
    std::map<int, int> itensDoPedido;
    for (const QVariantList &l : linhas(QStringLiteral("SELECT \"NUMPED\", \"COMPLEMENT\" FROM \"Loja\".\"Pedidoit\""))) {
        ++itensDoPedido[l[0].toInt()];
        // An item without an order is compared with the empty text that the map creates for the
        // unknown number, and so fails too.
        EXPECT_EQ(l[1].toString(), marcaDoPedido[l[0].toInt()]) << "order " << l[0].toInt();
    }
    for (const auto &[numero, marca] : marcaDoPedido)
        EXPECT_EQ(itensDoPedido[numero], kItensPorDocumento) << marca.toStdString();
    const auto doGeral = linhas(QStringLiteral("SELECT \"Valor\", \"Data\" FROM \"Comum\".\"ÍndiceValores\" WHERE \"Índice\" = 'PED'"));
    EXPECT_EQ(int(doGeral.size()), esperados);
    for (const QVariantList &l : doGeral) {
        EXPECT_TRUE(marcaDoPedido.count(l[0].toInt())) << l[0].toInt();
        EXPECT_EQ(l[1].toDateTime().date(), kDataBaseDosValores.addDays(l[0].toInt()));
    }
    // no lost update: the shared row counted every committed order
    EXPECT_EQ(linhas(QStringLiteral("SELECT \"Valor\" FROM \"Comum\".\"ÍndiceValores\" WHERE \"Índice\" = 'TOTAL'")).at(0).at(0).toInt(),
              esperados);
}

}
