// tessela-criar-servidor driven as an installation script drives it: answers on stdin.
#include "support/TestSupport.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Runs the server-creating tool as a child process, with a temporary folder for each test, and
// judges it by exit code, output and what is left on disk. argumentos builds the common command
// line, executar feeds the standard input and gathers the result in an Execucao, and several tests
// then open the folder through db::sqlite::Server or db::Connection to see that it works. The last
// test damages a database file on purpose, at a page chosen by paginaDoMeio, and compares what the
// connection and the tool's own check report.
struct Execucao {
    int codigo = -1;
    QString saida, erro;
};

// Blocks until the tool ends, for at most 60 seconds. A crash gives -1, which is non-zero too, so
// the tests that accept any non-zero code as a refusal also look for the reason in the error text.
Execucao executar(const QStringList &argumentos, const QByteArray &entrada)
{
    QProcess p;
    p.start(QStringLiteral(TESSELA_CRIAR_SERVIDOR), argumentos);
    EXPECT_TRUE(p.waitForStarted());
    p.write(entrada);
    // Closing the channel is what gives the tool its end of input; a tool still waiting for an
    // answer would otherwise block until the timeout.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// --razao-social and its value must stay the last pair: the next test but one cuts the list from
// that flag on.
QStringList argumentos(const QString &pasta)
{
    return {QStringLiteral("--servidor"), pasta, QStringLiteral("--empresa"), QStringLiteral("Empresa"),
            QStringLiteral("--geral"), QStringLiteral("TabelasQVR"), QStringLiteral("--razao-social"),
            QStringLiteral("Transportes Exemplo")};
}

TEST(CriarServidor, CriaPastaComOAdministradorLidoDaEntrada)
{
    testsupport::PastaTemporaria tmp;
    const QString pasta = tmp.caminho(QStringLiteral("srv"));
    const Execucao r = executar(argumentos(pasta), "gerente\nsenha forte\n");
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("gerente")));
    EXPECT_FALSE(r.saida.contains(QStringLiteral("senha forte")));
    EXPECT_FALSE(r.erro.contains(QStringLiteral("senha forte")));

    // The folder is read here without the tool, so login and password are checked against what was
    // stored, not against what was printed.
    const db::sqlite::Server servidor(pasta);
    EXPECT_TRUE(servidor.isAdministrator(QStringLiteral("gerente")));
    EXPECT_TRUE(servidor.checkPassword(QStringLiteral("gerente"), QStringLiteral("senha forte")));

    db::Connection c;
    c.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=gerente;"
                                         "Password=senha forte").arg(pasta));
    EXPECT_NO_THROW(c.open());
}

TEST(CriarServidor, NomeDaEmpresaLidoDepoisDoAdministrador)
{
    testsupport::PastaTemporaria tmp;
    QStringList semRazao = argumentos(tmp.caminho(QStringLiteral("srv")));
    // The flag sits at index 6, so the list shrinks to its first six entries and loses both the
    // flag and its value; the tool then has to read the name from its input.
    semRazao.resize(semRazao.indexOf(QStringLiteral("--razao-social")));
    // The password has a semicolon, quotes and a trailing space. The connection below opens only
    // if the tool kept that line exactly as typed, last space included.
    const Execucao r = executar(semRazao, "gerente\nab;\"cd\" \nConstrutora Alfa Ltda\n");
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    db::Connection c;
    QString cs = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=gerente")
                     .arg(tmp.caminho(QStringLiteral("srv")));
    cs += QStringLiteral(";Password=\"ab;\"\"cd\"\" \"");  // as OLE DB quotes it
    c.setConnectionString(cs);
    ASSERT_NO_THROW(c.open());
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(QStringLiteral("select RAZAO_SOC from PEMPRESA"));
    q.open();
    EXPECT_EQ(q.field(0).asString().trimmed(), QStringLiteral("Construtora Alfa Ltda"));

    // A script that ends after the password leaves the name for later; a password that could
    // not travel is refused with its reason.
    EXPECT_EQ(executar(semRazao.replaceInStrings(QStringLiteral("srv"), QStringLiteral("srv2")), "gerente\nsenha forte\n").codigo, 0);
    const Execucao recusada = executar(argumentos(tmp.caminho(QStringLiteral("srv3"))), "gerente\nsenha\tcom tab\n");
    EXPECT_NE(recusada.codigo, 0);
    EXPECT_TRUE(recusada.erro.contains(QStringLiteral("caracteres de controle"))) << recusada.erro.toStdString();
    // The refusal has to come before anything is created, so that a corrected second run does not
    // meet an existing folder.
    EXPECT_FALSE(QFileInfo::exists(tmp.caminho(QStringLiteral("srv3"))));
}

TEST(CriarServidor, GuardaAConexaoNomeadaParaODialogoDeLogin)
{
    testsupport::PastaTemporaria tmp;
    const QString pasta = tmp.caminho(QStringLiteral("srv"));
    const QString conexoes = tmp.caminho(QStringLiteral("qvr.conexao.ini"));
    const Execucao r = executar(argumentos(pasta) << QStringLiteral("--registrar-conexao") << QStringLiteral("Matriz")
                                                  << QStringLiteral("--arquivo-de-conexoes") << conexoes,
                                "gerente\nsenha forte\n");
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    QFile arquivo(conexoes);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    // The stored entry holds the absolute path in native form, so it does not depend on the
    // directory the tool ran in.
    EXPECT_TRUE(texto.contains(QStringLiteral("Matriz=Provider=SQLite;Data Source=%1;Initial Catalog=Empresa")
                                   .arg(QDir::toNativeSeparators(QFileInfo(pasta).absoluteFilePath()))))
        << texto.toStdString();
    // Neither password nor login may reach the connections file; it names only the server and the
    // database.
    EXPECT_FALSE(texto.contains(QStringLiteral("senha forte")));
    EXPECT_FALSE(texto.contains(QStringLiteral("gerente")));
}

TEST(CriarServidor, AdministradorNaLinhaDeComandoSoPedeASenha)
{
    testsupport::PastaTemporaria tmp;
    const QString pasta = tmp.caminho(QStringLiteral("srv"));
    // With the login given as an argument, the single input line is taken as the password; if the
    // tool still asked for a login, it would run out of input.
    const Execucao r = executar(argumentos(pasta) << QStringLiteral("--administrador") << QStringLiteral("chefe"),
                                "segredo1\n");
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_TRUE(db::sqlite::Server(pasta).checkPassword(QStringLiteral("chefe"), QStringLiteral("segredo1")));
}

// One input that ends too early; caso becomes the suffix of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct EntradaCurta {
    const char *caso;
    const char *entrada;
};

class CriarServidorEntradaCurta : public ::testing::TestWithParam<EntradaCurta> {};

TEST_P(CriarServidorEntradaCurta, RecusaSemCriarNada)
{
    testsupport::PastaTemporaria tmp;
    const QString pasta = tmp.caminho(QStringLiteral("srv"));
    const Execucao r = executar(argumentos(pasta), GetParam().entrada);
    EXPECT_NE(r.codigo, 0);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("Entrada terminou antes de informar o administrador"))) << r.erro.toStdString();
    // The folder must not exist even when the login was already read, so both answers are needed
    // before the first write.
    EXPECT_FALSE(QFileInfo::exists(pasta));
}

INSTANTIATE_TEST_SUITE_P(Casos, CriarServidorEntradaCurta,
                         ::testing::Values(EntradaCurta{"Vazia", ""}, EntradaCurta{"SoOLogin", "gerente\n"}),
                         [](const auto &info) { return std::string(info.param.caso); });

TEST(CriarServidor, RecusaPastaExistente)
{
    testsupport::PastaTemporaria tmp;
    const QString pasta = tmp.caminho(QStringLiteral("srv"));
    ASSERT_EQ(executar(argumentos(pasta), "gerente\nsenha forte\n").codigo, 0);
    // The bytes are read inside a lambda so that the file is closed again before the second run. A
    // failed open gives an empty array, which the comparison at the end would expose.
    const QByteArray antes = [&] {
        QFile f(db::sqlite::Server(pasta).serverFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // A different login and password are used, so any write of the second run would show up as a
    // new login or as changed bytes.
    const Execucao r = executar(argumentos(pasta), "intruso\noutra senha\n");
    EXPECT_NE(r.codigo, 0);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("já existe"))) << r.erro.toStdString();
    const db::sqlite::Server servidor(pasta);
    EXPECT_FALSE(servidor.loginExists(QStringLiteral("intruso")));
    QFile f(servidor.serverFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}


// The table whose root page lies nearest the middle of a database file, with that page and
// the page size.
struct PaginaDoMeio {
    QString tabela;
    // Counted from 1, as SQLite numbers its pages; 0 means no table was found.
    int pagina = 0;
    int tamanho = 0;
};

// Errors are not reported: a failed open or query leaves the defaults, an empty name and zeros,
// which the caller must test before using the result.
PaginaDoMeio paginaDoMeio(const QString &arquivo)
{
    PaginaDoMeio r;
    sqlite3 *h = nullptr;
    sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(h, "SELECT page_size, page_count FROM pragma_page_size, pragma_page_count", -1, &s, nullptr);
    int paginas = 0;
    if (sqlite3_step(s) == SQLITE_ROW) {
        r.tamanho = sqlite3_column_int(s, 0);
        paginas = sqlite3_column_int(s, 1);
    }
    sqlite3_finalize(s);
    // Page 1 holds the file header and the schema, and a virtual table has root page 0, so both
    // are left out. With 101 pages the target is 50, and a root at 48 (distance 2) wins over one
    // at 53 (distance 3).
    sqlite3_prepare_v2(h, "SELECT name, rootpage FROM sqlite_master WHERE type = 'table' AND rootpage > 1 "
                          "ORDER BY abs(rootpage - ?) LIMIT 1", -1, &s, nullptr);
    sqlite3_bind_int(s, 1, paginas / 2);
    if (sqlite3_step(s) == SQLITE_ROW) {
        // The text belongs to the statement and is gone after sqlite3_finalize, so it is copied
        // into the QString first.
        r.tabela = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        r.pagina = sqlite3_column_int(s, 1);
    }
    sqlite3_finalize(s);
    sqlite3_close(h);
    return r;
}

// 4 KB of garbage over a page in the middle of the company database: the first read of that
// page names the file, and the tool's check finds it with its page, the others sound.
TEST(CriarServidor, VerificaAPastaEApontaOArquivoDanificado)
{
    testsupport::PastaTemporaria tmp;
    const QString pasta = tmp.caminho(QStringLiteral("srv"));
    ASSERT_EQ(executar(argumentos(pasta) << QStringLiteral("--administrador") << QStringLiteral("chefe"), "segredo1\n").codigo, 0);
    const QStringList verificar{QStringLiteral("--verificar"), pasta};
    // The untouched folder is checked first, so the damage reported later can only come from the
    // bytes overwritten here.
    const Execucao sa = executar(verificar, {});
    EXPECT_EQ(sa.codigo, 0) << sa.saida.toStdString() << sa.erro.toStdString();
    EXPECT_TRUE(sa.saida.contains(QStringLiteral("Nenhum arquivo danificado"))) << sa.saida.toStdString();

    const QString arquivo = db::sqlite::Server(pasta).databaseFile(QStringLiteral("Empresa"));
    const QString nome = QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
    // This must run before the overwrite, while the schema and the page numbers can still be read.
    const PaginaDoMeio meio = paginaDoMeio(arquivo);
    ASSERT_FALSE(meio.tabela.isEmpty());
    ASSERT_GT(meio.tamanho, 0);
    {
        // The inner block closes the file, and so flushes the garbage to disk, before the
        // connection opens it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Page n starts at (n - 1) times the page size: page 50 of 4,096 bytes starts at 200,704.
        // The cast keeps the product from overflowing an int.
        ASSERT_TRUE(f.seek(qint64(meio.pagina - 1) * meio.tamanho));
        QByteArray lixo(4096, '\0');
        // A fixed pattern (7, 138, 18, ...) makes each run alike. The first byte, 7, is none of
        // the b-tree page types SQLite knows, so the page is rejected as soon as it is read.
        for (int i = 0; i < lixo.size(); ++i)
            lixo[i] = char((i * 131 + 7) % 251);
        ASSERT_EQ(f.write(lixo), lixo.size());
    }

    db::Connection c;
    c.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=chefe;"
                                         "Password=segredo1").arg(pasta));
    // Opening must still succeed, since the damage lies away from the pages read at that point;
    // the error belongs to the statement that reaches the page.
    ASSERT_NO_THROW(c.open());
    try {
        c.execute(QStringLiteral("SELECT * FROM %1").arg(meio.tabela));
        ADD_FAILURE() << "leu a página danificada de " << meio.tabela.toStdString();
    } catch (const db::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O arquivo do banco de dados \"%1\" está danificado. Restaure-o de uma cópia de segurança.")
                                   .arg(nome));
    }
    // The connection lets go of the file before the tool checks it in another process.
    c.close();

    const Execucao r = executar(verificar, {});
    // The check has its own exit codes: 0 when all is sound, 3 when damage was found, and 2,
    // further down, for a folder that does not exist.
    EXPECT_EQ(r.codigo, 3) << r.erro.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("O arquivo \"%1\" está danificado:\n  página %2 danificada").arg(nome).arg(meio.pagina)))
        << r.saida.toStdString();
    // One damaged file must not stop the check; the other databases are still read and listed by
    // name.
    for (const char *sao : {"TabelasQVR.db", "servidor.db"})
        EXPECT_TRUE(r.saida.contains(QStringLiteral("%1\": sem problemas").arg(QLatin1String(sao)))) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("1 arquivo danificado: restaure-o de uma cópia de segurança"))) << r.saida.toStdString();

    const Execucao fora = executar({QStringLiteral("--verificar"), tmp.caminho(QStringLiteral("nada"))}, {});
    EXPECT_EQ(fora.codigo, 2);
}

}
