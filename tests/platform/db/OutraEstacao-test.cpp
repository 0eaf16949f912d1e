// What another workstation changes in the folder (the rights, a table, its columns) is seen by
// this one's next statement, a translation kept from before included; a file cut short under
// the open session is told as an error, never a crash.
#include "DbFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/tsql/Translator.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// The other workstation: a process of its own that connects as the parent tells and runs one
// statement ("-usuario <database> <login>": removes the login's user in the database, as the
// administration does). Skipped when not started as one.
TEST(OutraEstacao, ExecutaUmComando)
{
    const QString conexao = qEnvironmentVariable("TESSELA_OUTRA_ESTACAO_CONEXAO");
    if (conexao.isEmpty())
        GTEST_SKIP() << "run by the tests below as a process of its own";
    db::sqlite::registerProvider();
    db::Connection c(QStringLiteral("Outra"));
    c.setConnectionString(conexao);
    c.open();
    const QString comando = qEnvironmentVariable("TESSELA_OUTRA_ESTACAO_COMANDO");
    if (comando.startsWith(QLatin1String("-usuario "))) {
        const QStringList partes = comando.split(u' ');
        db::sqlite::Server(qEnvironmentVariable("TESSELA_OUTRA_ESTACAO_PASTA")).removeUser(partes.value(1), partes.value(2));
    } else {
        c.execute(comando);
    }
}

class Estacoes : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        empresa->executeNative(QStringLiteral("CREATE TABLE Moeda(Nome TEXT); INSERT INTO Moeda VALUES ('Real')"));
    }

    // Runs `sql` as the administrator in another process on the same folder.
    void outraEstacao(const QString &sql)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TESSELA_OUTRA_ESTACAO_CONEXAO"), cs(QStringLiteral("Empresa"), QStringLiteral("sa"), QStringLiteral("adm!n")));
        env.insert(QStringLiteral("TESSELA_OUTRA_ESTACAO_COMANDO"), sql);
        env.insert(QStringLiteral("TESSELA_OUTRA_ESTACAO_PASTA"), server->folder());
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=OutraEstacao.ExecutaUmComando"), QStringLiteral("--gtest_brief=1")});
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    }

    // The first value the statement reads, or the number of the error it raises.
    QString ler(const QString &sql)
    {
        try {
            const auto r = empresa->session().execute(*empresa, sql, {}, 30).rows;
            return r.empty() ? QStringLiteral("<nada>") : r.front().value(0).toString();
        } catch (const db::Error &e) {
            return QStringLiteral("<erro %1>").arg(e.number());
        }
    }

    std::unique_ptr<db::Connection> empresa;
};

TEST_F(Estacoes, OQueOutraEstacaoMudaValeParaOComandoSeguinte)
{
    struct Caso {
        const char *oque;
        const char *comando;    // this workstation's, read before and after
        const char *mudanca;    // the other's
        const char *antes, *depois;
    };
    // in order: each starts where the one before left
    const Caso casos[] = {
        {"a read denied", "select nome from moeda", "DENY SELECT ON Moeda TO ana", "Real", "<erro 229>"},
        {"the denial revoked", "select nome from moeda", "REVOKE SELECT ON Moeda FROM ana", "<erro 229>", "Real"},
        {"a column added", "select sigla from moeda", "ALTER TABLE Moeda ADD Sigla VARCHAR(3) NULL", "<erro 207>", ""},
        {"a table added", "select count(*) from pais", "CREATE TABLE Pais(Nome VARCHAR(20) NULL)", "<erro 208>", "0"},
        {"the login's user removed", "select nome from moeda", "-usuario Empresa ana", "Real", "<erro 916>"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        const QString comando = QString::fromUtf8(c.comando);
        EXPECT_EQ(ler(comando), QString::fromUtf8(c.antes));
        EXPECT_EQ(ler(comando), QString::fromUtf8(c.antes));  // the second time from the cache
        outraEstacao(QString::fromUtf8(c.mudanca));
        EXPECT_EQ(ler(comando), QString::fromUtf8(c.depois));
    }
}

// A file the session reads its headers from, emptied under it (restored over by hand), then
// given its bytes back: the statement between fails as an error, never a crash, and the server
// file read again serves the next. (The engine's handle, which met its own file empty, tells it
// damaged until it is opened again.)
TEST_F(Estacoes, UmArquivoEsvaziadoSobASessaoEUmErroENaoUmaQueda)
{
    const struct {
        QString arquivo;
        bool voltaALer;
    } casos[] = {{server->serverFile(), true}, {server->databaseFile(QStringLiteral("Empresa")), false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        ASSERT_EQ(ler(QStringLiteral("select nome from moeda")), QStringLiteral("Real"));
        QFile f(c.arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray bytes = f.readAll();
        ASSERT_TRUE(f.resize(0));
        EXPECT_TRUE(ler(QStringLiteral("select nome from moeda")).startsWith(QLatin1String("<erro")));
        ASSERT_TRUE(f.seek(0));
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();
        if (c.voltaALer)
            EXPECT_EQ(ler(QStringLiteral("select nome from moeda")), QStringLiteral("Real"));
    }
}

}
