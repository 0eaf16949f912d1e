// The backup of a company made by the program, restored: every table's content equal to the
// company's at the moment of the backup, changes made after it absent; and the names a backup
// takes, and who may make one.
#include "dbtools/CopiaDeSeguranca.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteServer.h"
#include "platform/os/Process.h"
#include "support/ModuloConectado.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <map>
#include <gtest/gtest.h>

namespace {

// Each table's content as a checksum that ignores the order of its rows.
std::map<QString, QByteArray> Somas(db::Connection &c)
{
    std::map<QString, QByteArray> r;
    // The schema falls back to main, SQLite's default name, when the session can name none for
    // this connection.
    const QString esquema = c.session().schemaOf(c.database(), c).value_or(QStringLiteral("main"));
    for (const QString &t : c.session().tableNames(esquema)) {
        // SQLite reserves names that begin with sqlite_ for its own tables, and their content can
        // differ between two files that hold the same data.
        if (t.startsWith(QLatin1String("sqlite_")))
            continue;
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QStringLiteral("select * from \"%1\"").arg(t));
        q.open();
        std::vector<QByteArray> linhas;
        for (; !q.eof(); q.next()) {
            // A row's hash takes each column's name, its value and a zero byte. The byte closes
            // the column, so that the end of a value cannot be read as the start of the next
            // column's name.
            QCryptographicHash h(QCryptographicHash::Sha256);
            for (int i = 0; i < q.fieldCount(); ++i) {
                h.addData(q.field(i).fieldName().toUtf8());
                // The mark keeps a null apart from an empty string, which adds no bytes, and from
                // the plain text null, which lacks the leading byte 1.
                h.addData(q.field(i).isNull() ? QByteArray("\x01null") : q.field(i).value().toString().toUtf8());
                h.addData(QByteArray(1, '\0'));
            }
            linhas.push_back(h.result());
        }
        // Sorting the row hashes takes out the order in which the engine returned the rows. Equal
        // rows remain as repeated hashes, so losing one of two duplicates still changes the sum.
        std::sort(linhas.begin(), linhas.end());
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QByteArray &l : linhas)
            h.addData(l);
        // The row count follows the hash: a table of three rows ends in :3, an empty one in :0.
        // Upper-case keys let two databases be compared even if they report table names in
        // different case.
        r[t.toUpper()] = h.result().toHex() + ':' + QByteArray::number(qsizetype(linhas.size()));
    }
    return r;
}

class CopiaDeSeguranca : public ModuloConectado {};

// Account 7 is in the first copy, 7 and 8 in the second, and 7 is deleted from the company
// afterwards. The restored CONTA must therefore hold both, which matches neither the first copy
// nor the company as it stands at the end.
TEST_F(CopiaDeSeguranca, RestauradaIgualAoMomentoDaCopia)
{
    ASSERT_TRUE(ModuloDados);
    if (NoPostgres())
        GTEST_SKIP() << "the SQLite company is restored here; pg_dump is run by the same service";
    db::Connection &adm = ModuloDados->EmpresaAdm;
    adm.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (7, 'Banco Sete')"));
    const auto antes = Somas(adm);
    // Guards the comparison further down: with few or no tables listed, its loop would pass while
    // checking almost nothing.
    ASSERT_GT(antes.size(), 100u);

    const QString arquivo = dbtools::FazerCopiaDeSeguranca(adm, UsuarioConexao, QStringLiteral("Empresa de hoje.bak"));
    EXPECT_EQ(QFileInfo(arquivo).absolutePath(), QFileInfo(dbtools::PastaDasCopias(adm)).absoluteFilePath());
    // again over the same name: one copy, the newer
    adm.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (8, 'Banco Oito')"));
    const auto depois = Somas(adm);
    // The same name must give back the same path, not a second file beside the first.
    EXPECT_EQ(dbtools::FazerCopiaDeSeguranca(adm, UsuarioConexao, QStringLiteral("Empresa de hoje.bak")), arquivo);
    adm.execute(QStringLiteral("delete from CONTA where CODCONTA = 7"));

    // restored as the company of another server folder
    const QString outra = tmp.caminho(QStringLiteral("restaurada"));
    testsupport::CriarBancoNovo(outra, QStringLiteral("Empresa"), QStringLiteral("Compartilhado"), QStringLiteral("admin"),
                                QString::fromLatin1(Senha), QStringLiteral("Exemplo"));
    const QString destino = db::sqlite::Server(outra).databaseFile(QStringLiteral("Empresa"));
    // QFile::copy refuses to write over an existing file, so the new company's own database has to
    // go first.
    ASSERT_TRUE(QFile::remove(destino));
    ASSERT_TRUE(QFile::copy(arquivo, destino));
    db::Connection restaurada(QStringLiteral("restaurada"));
    restaurada.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=%2")
                                       .arg(outra, QString::fromLatin1(Senha)));
    restaurada.open();
    const auto restauradas = Somas(restaurada);
    // The loop below walks the tables of the company, so a table found just in the restored
    // database would show up here alone.
    EXPECT_EQ(restauradas.size(), depois.size());
    // A table missing from the restored database is compared as an empty array, which no sum
    // equals, so it fails with its name instead of throwing from at().
    for (const auto &[tabela, soma] : depois)
        EXPECT_EQ(restauradas.count(tabela) ? restauradas.at(tabela) : QByteArray(), soma) << tabela.toStdString();
    EXPECT_NE(restauradas.at(QStringLiteral("CONTA")), antes.at(QStringLiteral("CONTA"))) << "the second copy replaced the first";
}

// On the server: pg_dump's file restored by pg_restore into a database of its own.
TEST_F(CopiaDeSeguranca, RestauradaNoServidor)
{
    ASSERT_TRUE(ModuloDados);
    if (!NoPostgres())
        GTEST_SKIP() << "the server's backup";
    const QString pgRestore = os::findExecutable(QStringLiteral("pg_restore"));
    if (pgRestore.isEmpty())
        GTEST_SKIP() << "no pg_restore";
    db::Connection &adm = ModuloDados->EmpresaAdm;
    adm.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (7, 'Banco Sete')"));
    const auto depois = Somas(adm);
    ASSERT_GT(depois.size(), 100u);
    const QString arquivo = dbtools::FazerCopiaDeSeguranca(adm, UsuarioConexao, QStringLiteral("servidor.dump"));
    adm.execute(QStringLiteral("delete from CONTA where CODCONTA = 7"));

    // The process id in the name keeps two test runs on one server from using the same database.
    const QString banco = QStringLiteral("tessela_copia_%1").arg(QCoreApplication::applicationPid());
    db::Connection servidor(QStringLiteral("servidor"));
    servidor.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
    servidor.open();
    // Sent through a session on another database, since PostgreSQL does not drop the one a session
    // is connected to. FORCE ends sessions still open in the old one.
    servidor.executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(banco));
    servidor.executeNative(QStringLiteral("CREATE DATABASE \"%1\"").arg(banco));
    {
        // an empty database: the file brings "public" too
        db::Connection nova(QStringLiteral("nova"));
        nova.setConnectionString(ServidorPostgres(banco) + QStringLiteral(";Pooling=false"));
        nova.open();
        nova.executeNative(QStringLiteral("DROP SCHEMA public CASCADE"));
    }
    QString host = qEnvironmentVariable("TESSELA_PG_HOST");
    // pg_restore takes the password from this variable, so it neither prompts nor shows it among
    // its arguments. It is removed again once the process has ended.
    qputenv("PGPASSWORD", qgetenv("TESSELA_PG_PASSWORD"));
    // Without owners and grants, the restore does not depend on the roles that the dumped objects
    // belonged to.
    const auto saida = os::runProcess(pgRestore, {QStringLiteral("--no-owner"), QStringLiteral("--no-acl"), QStringLiteral("--host=") + host,
                                                  QStringLiteral("--port=") + qEnvironmentVariable("TESSELA_PG_PORT"),
                                                  QStringLiteral("--username=") + qEnvironmentVariable("TESSELA_PG_USER"),
                                                  QStringLiteral("--dbname=") + banco, arquivo},
                                      false, true);
    qunsetenv("PGPASSWORD");
    EXPECT_EQ(saida.exitCode, 0) << saida.standardError.toStdString();
    const QString schema = adm.session().schemaOf(adm.database(), adm).value_or(QString());
    {
        db::Connection restaurada(QStringLiteral("restaurada"));
        QString cs = ServidorPostgres(banco);
        // The dump keeps the tables in the schema they had in the company, so the connection must
        // name that schema in place of public.
        cs.replace(QStringLiteral("Initial Catalog=public"), QStringLiteral("Initial Catalog=") + schema);
        restaurada.setConnectionString(cs + QStringLiteral(";Pooling=false"));
        restaurada.open();
        const auto restauradas = Somas(restaurada);
        EXPECT_EQ(restauradas.size(), depois.size());
        for (const auto &[tabela, soma] : depois)
            EXPECT_EQ(restauradas.count(tabela) ? restauradas.at(tabela) : QByteArray(), soma) << tabela.toStdString();
    }
    servidor.executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(banco));
}

TEST_F(CopiaDeSeguranca, NomesEAdministrador)
{
    ASSERT_TRUE(ModuloDados);
    // Spaces and accents are accepted; folder separators, a drive letter, a parent folder, blanks
    // alone, a leading dot and SQL punctuation are refused.
    const struct {
        const char *nome;
        bool valido;
    } casos[] = {{"copia.bak", true}, {"Cópia de março", true}, {"../fora.bak", false}, {"/tmp/x.bak", false}, {"c:\\x.bak", false},
                 {"..", false}, {"  ", false}, {".oculto", false}, {"a'; drop table DOCPAG; --", false}};
    for (const auto &c : casos)
        EXPECT_EQ(dbtools::NomeDeCopiaValido(QString::fromUtf8(c.nome)), c.valido) << c.nome;
    // The user is the one whose backups succeed in the other tests, so the refusal comes from the
    // name. In the next call the name is an ordinary one, and the user is what differs.
    EXPECT_THROW(dbtools::FazerCopiaDeSeguranca(ModuloDados->EmpresaAdm, UsuarioConexao, QStringLiteral("../fora.bak")), db::Error);
    EXPECT_THROW(dbtools::FazerCopiaDeSeguranca(ModuloDados->EmpresaAdm, QStringLiteral("operador_sem_direito"), QStringLiteral("x.bak")),
                 db::Error);
    // The exception alone would not tell whether a file had been written before the user was
    // refused.
    EXPECT_FALSE(QFile::exists(QDir(dbtools::PastaDasCopias(ModuloDados->EmpresaAdm)).filePath(QStringLiteral("x.bak"))));
}

}
