// A server folder copied elsewhere (a restore, a test copy) keeps its general data in itself:
// the data module connects the copy's own general database, and a save over both databases
// killed at any moment leaves whole documents only, in the copy only.
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/Connection.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/Transaction.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

namespace {

const QString kSenha = QStringLiteral("S3nh@DaCopia");
// Both sides use this name: the parent test puts the copy's path in it, and the child test skips
// itself when it is unset.
const char *const kVariavelDoFilho = "TESSELA_GRAVADOR_NA_PASTA";
// Each document stores this count in Documento.Linhas and gets as many rows in DocumentoLinha, so
// a difference between the two shows a save cut in half.
constexpr int kLinhasPorDocumento = 3;

// The two databases share one server folder, so their connection strings differ only in the
// catalog name.
QString conexao(const QString &pasta, const QString &banco)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=%2;User ID=admin;Password=%3").arg(pasta, banco, kSenha);
}

// Gives the first column of the first row, or -1 when the step yields no row. A statement that
// does not compile, such as one naming an absent table, throws SQLite's own message instead.
qint64 valor(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
    const qint64 v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return v;
}

// What a folder holds: each file's name and a digest of its bytes.
std::map<std::string, std::string> conteudo(const QString &pasta)
{
    // The map is ordered by file name, so two folders compare equal whatever order the system
    // lists them in. Hidden files count, subfolders do not, and the first 16 hex digits of the
    // digest are enough to notice a change.
    std::map<std::string, std::string> out;
    for (const QString &nome : QDir(pasta).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(QDir(pasta).filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            out[nome.toStdString()] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().left(16).toStdString();
    }
    return out;
}

// SQLite writes a super-journal beside the database when one commit spans several attached files,
// adding -mj and a suffix to the database's file name. One still present means a commit was
// interrupted or has not been cleaned up yet.
int superJournais(const QString &pasta)
{
    return int(QDir(pasta).entryList({QStringLiteral("*.db-mj*")}, QDir::Files | QDir::Hidden).size());
}

// pelaMetade counts documents whose stored line count differs from their actual lines, and
// linhasSemDocumento counts lines whose document does not exist. Together they cover a save that
// reached only one of the two files.
struct Verificacao {
    qint64 documentos = 0, pelaMetade = 0, linhasSemDocumento = 0;
};

// Opens the folder as a workstation does (which rolls back what a kill left) and counts.
Verificacao verificar(const QString &pasta)
{
    db::Connection empresa(QStringLiteral("Empresa")), geral(QStringLiteral("Geral"));
    empresa.setConnectionString(conexao(pasta, QStringLiteral("Empresa")));
    geral.setConnectionString(conexao(pasta, QStringLiteral("TabelasQVR")));
    empresa.open();
    geral.open();
    // One handle is enough for the counts: on the company session, main is the company database
    // and TabelasQVR names the general one, so a single statement can compare both.
    sqlite3 *h = db::sqlite::handleOf(empresa.session());
    Verificacao v;
    v.documentos = valor(h, "SELECT count(*) FROM main.Documento");
    // A document saved with Linhas = 3 but with only two rows, or none, in DocumentoLinha is
    // counted here once.
    v.pelaMetade = valor(h, "SELECT count(*) FROM main.Documento d WHERE d.Linhas <> "
                            "(SELECT count(*) FROM TabelasQVR.DocumentoLinha l WHERE l.Numero = d.Numero)");
    v.linhasSemDocumento = valor(h, "SELECT count(*) FROM TabelasQVR.DocumentoLinha l WHERE NOT EXISTS "
                                    "(SELECT 1 FROM main.Documento d WHERE d.Numero = l.Numero)");
    return v;
}

// Shared by the parent and the child, which are separate processes and must each register the
// provider and procedures before opening a connection. The dictionary is started only if it is not
// there yet.
void registrar()
{
    db::sqlite::registerProvider();
    database::RegistrarProcedimentos();
    if (!DicionarioIniciado())
        IniciarDicionario();
}

// The child: the data module on the folder, saving documents as the editing base saves them
// (general transaction first, company commit first), until it is killed.
TEST(PastaCopiada, DISABLED_GravadorDoFilho)
{
    // The DISABLED_ prefix keeps this endless writer out of ordinary runs. Even when disabled
    // tests are asked for, it does nothing unless the parent named a folder.
    const QString pasta = qEnvironmentVariable(kVariavelDoFilho);
    if (pasta.isEmpty())
        GTEST_SKIP();
    registrar();
    const QString c = conexao(pasta, QStringLiteral("Empresa"));
    // The data module takes its connection from these arguments, so the hook must be set before
    // IniciarModuloDados. The lambda holds its own copy of the string.
    GanchosConexao().argumentos = [c] { return QStringList{c}; };
    ASSERT_EQ(IniciarModuloDados(false, QString()), 0);
    // Numbering resumes after the highest number that survived earlier kills, since Numero is the
    // primary key and a repeat would be refused. On an empty table coalesce gives 0 and the first
    // document is 1.
    qint64 numero = valor(db::sqlite::handleOf(ModuloDados->Empresa.session()), "SELECT coalesce(max(Numero), 0) FROM main.Documento");
    // ready once the first save is through, so the kills fall among saves like the later ones
    for (qint64 salvos = 0;; ++salvos) {
        if (salvos == 1) {
            std::fputs("pronto\n", stdout);
            // Standard output to a pipe is buffered in blocks, so without the flush the parent
            // would wait for a marker that never leaves the child.
            std::fflush(stdout);
        }
        ++numero;
        db::TransactionGuard transacaoGeral(ModuloDados->Geral);
        db::TransactionGuard transacaoEmpresa(ModuloDados->Empresa);
        ModuloDados->Empresa.execute(
            QStringLiteral("insert into Documento (Numero, Linhas) values (%1, %2)").arg(numero).arg(kLinhasPorDocumento));
        for (int seq = 1; seq <= kLinhasPorDocumento; ++seq)
            ModuloDados->Geral.execute(
                QStringLiteral("insert into DocumentoLinha (Numero, Seq) values (%1, %2)").arg(numero).arg(seq));
        // A kill between these two commits is one of the moments the parent looks for: afterwards
        // there must be neither a document without its lines nor lines without their document.
        transacaoEmpresa.commit();
        transacaoGeral.commit();
    }
}

TEST(PastaCopiada, GravacaoMortaNaCopiaDeixaSoDocumentosInteirosESoNaCopia)
{
    registrar();
    testsupport::PastaTemporaria tmp;
    const QString original = tmp.caminho(QStringLiteral("original"));
    const QString copia = tmp.caminho(QStringLiteral("restaurada/servidor"));
    database::CriarBancoNovo(original, QStringLiteral("Empresa"), QStringLiteral("TabelasQVR"), QStringLiteral("admin"),
                             kSenha, QStringLiteral("Exemplo"));
    {
        // The inner block ends the life of both connections before the folder is digested and
        // copied, so the files are not in use by then.
        db::Connection empresa(QStringLiteral("Empresa")), geral(QStringLiteral("Geral"));
        empresa.setConnectionString(conexao(original, QStringLiteral("Empresa")));
        geral.setConnectionString(conexao(original, QStringLiteral("TabelasQVR")));
        empresa.open();
        geral.open();
        empresa.executeNative(QStringLiteral("CREATE TABLE main.Documento (Numero INTEGER PRIMARY KEY, Linhas INTEGER NOT NULL)"));
        empresa.executeNative(QStringLiteral("CREATE TABLE TabelasQVR.DocumentoLinha (Numero INTEGER NOT NULL, "
                                             "Seq INTEGER NOT NULL, PRIMARY KEY (Numero, Seq))"));
    }
    // This is the reference for the last check. It has to be taken after the tables are created
    // and before the first child starts.
    const auto doOriginal = conteudo(original);
    ASSERT_TRUE(QDir().mkpath(copia));
    for (const auto &[nome, digest] : doOriginal) {
        ASSERT_TRUE(QFile::copy(QDir(original).filePath(QString::fromStdString(nome)),
                                QDir(copia).filePath(QString::fromStdString(nome))))
            << nome;
    }

    const quint32 semente = QRandomGenerator::global()->generate();
    // The seed is printed with any failure. It fixes the series of delays before the kills, though
    // not how far the child gets in that time.
    QRandomGenerator sorteio(semente);
    SCOPED_TRACE("semente " + std::to_string(semente));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(kVariavelDoFilho), copia);

    int mortes = 0, deixaramSuperJournal = 0;
    QElapsedTimer relogio;
    relogio.start();
    // Stops at 40 kills or after 12 seconds, whichever comes first, so a slow machine does fewer
    // rounds. The check for at least 5 below keeps the test from passing with hardly any.
    while (mortes < 40 && relogio.elapsed() < 12000) {
        QProcess filho;
        filho.setProcessEnvironment(ambiente);
        // The child is this same test program, filtered down to the writer test.
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=PastaCopiada.DISABLED_GravadorDoFilho"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(filho.waitForStarted());
        QByteArray saida;
        // The marker may arrive in pieces, so output is gathered until it is complete. The wait
        // ends early if the child exits or stays silent for 10 seconds, and the assertion below
        // then shows what it wrote.
        while (!saida.contains("pronto\n") && filho.state() == QProcess::Running)
            if (filho.waitForReadyRead(10000))
                saida += filho.readAllStandardOutput();
            else
                break;
        ASSERT_TRUE(saida.contains("pronto\n")) << saida.toStdString() << filho.readAllStandardError().toStdString();
        // somewhere inside a save: in the statements, the two-file commit or between saves
        QThread::usleep(sorteio.bounded(30000u));
        filho.kill();
        // The child must be gone before the folder is opened again, otherwise its locks and its
        // unfinished transaction could still be in place.
        filho.waitForFinished();
        ++mortes;
        // Counted before verificar, because opening the databases is what clears these files. The
        // comparison adds 0 or 1 per kill, however many files there are.
        deixaramSuperJournal += superJournais(copia) > 0;

        const Verificacao v = verificar(copia);
        EXPECT_EQ(v.pelaMetade, 0) << "depois da morte " << mortes;
        EXPECT_EQ(v.linhasSemDocumento, 0) << "depois da morte " << mortes;
        EXPECT_EQ(superJournais(copia), 0) << "depois da morte " << mortes;
        // Stopping at the first failure keeps later children from writing over the state that
        // failed.
        if (HasFailure())
            break;
    }
    const Verificacao fim = verificar(copia);
    std::printf("%d mortes, %d deixaram um super-journal, %lld documentos inteiros na cópia\n", mortes, deixaramSuperJournal,
                fim.documentos);
    EXPECT_GE(mortes, 5);
    // Without this, a copy in which no document survived would satisfy every zero check above.
    EXPECT_GT(fim.documentos, 0);
    // the original folder was never written: not a byte, not a journal
    EXPECT_EQ(conteudo(original), doOriginal);
}

}
