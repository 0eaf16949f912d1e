// Only the SQLite provider speaks to the engine: everything else goes through the session, so
// that another backend plugs in behind it. No sqlite3 call, no <sqlite3.h>, no engine handle
// type (sqlite3 *), no rowid and no raw handle outside the provider's files and the translator
// (which emits SQLite by design).
#include "ArvoreDeTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// named: the folder's tests are built as one unit
namespace motor {

QString raiz() { return qEnvironmentVariable("TESSELA_SOURCE_DIR"); }

// The provider's own files.
bool doMotor(const QString &caminho)
{
    return caminho.startsWith(QLatin1String("platform/db/Sqlite")) || caminho.startsWith(QLatin1String("platform/db/tsql/"));
}

// Files that may still name the engine, each with its reason.
const QMap<QString, QString> &permitidos()
{
    static const QMap<QString, QString> p = {
        // the build tool that writes the update command file, an SQLite file by its format
        {QStringLiteral("tools/dbupd/main.cpp"), QStringLiteral("writes the command file")},
    };
    return p;
}

QStringList pastasDoPrograma(const QString &fonte)
{
    QFile f(fonte + QStringLiteral("/CMakeLists.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression linha(QStringLiteral(R"(^\s*add_subdirectory\(\s*([^\s)]+)\s*\))"),
                                          QRegularExpression::MultilineOption);
    QStringList pastas;
    for (auto m = linha.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
        const QString pasta = m.next().captured(1);
        // the benchmarks measure the engine's own floors beside the program
        if (pasta != QLatin1String("tests") && pasta != QLatin1String("bench"))
            pastas << pasta;
    }
    return pastas;
}

// What a text names of the engine.
QStringList nomesDoMotor(const QString &texto)
{
    static const QRegularExpression motor(
        QStringLiteral(R"(\bsqlite3_\w+|<sqlite3\.h>|\bstruct\s+sqlite3\b|\bsqlite3\s*\*|(?i:\browid\b)|\bhandle\(\))"));
    QStringList nomes;
    for (auto m = motor.globalMatch(texto); m.hasNext();)
        nomes << m.next().captured(0);
    nomes.removeDuplicates();
    return nomes;
}

QString lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// "file: what it names" for every file of the program's folders that speaks to the engine.
QStringList falamComOMotor(const QString &fonte, const QStringList &pastas)
{
    QStringList achados;
    QSet<QString> vistos;
    for (const QString &pasta : pastas) {
        QDirIterator it(fonte + u'/' + pasta, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next().mid(fonte.size() + 1);
            if (vistos.contains(caminho) || doMotor(caminho) || permitidos().contains(caminho))
                continue;
            vistos.insert(caminho);
            const QStringList nomes = nomesDoMotor(lerArquivo(it.filePath()));
            if (!nomes.isEmpty())
                achados << caminho + QStringLiteral(": ") + nomes.join(QStringLiteral(", "));
        }
    }
    achados.sort();
    return achados;
}

} // namespace motor



TEST(Motor, SoOProvedorFalaComOSQLite)
{
    const QStringList pastas = motor::pastasDoPrograma(motor::raiz());
    ASSERT_TRUE(pastas.contains(QStringLiteral("database")));
    ASSERT_TRUE(pastas.contains(QStringLiteral("platform/db")));
    const QStringList achados = motor::falamComOMotor(motor::raiz(), pastas);
    EXPECT_TRUE(achados.isEmpty()) << achados.join(u'\n').toStdString();
    // an allowed file that no longer needs it leaves the list
    for (auto it = motor::permitidos().cbegin(); it != motor::permitidos().cend(); ++it) {
        EXPECT_FALSE(motor::nomesDoMotor(motor::lerArquivo(motor::raiz() + u'/' + it.key())).isEmpty())
            << it.key().toStdString() << " (" << it.value().toStdString() << ") no longer names the engine";
    }
}

// The check itself, on a small tree of its own.
TEST(Motor, AcusaChamadasRowidEHandleForaDoProvedor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto escrever = [&](const QString &caminho, const QByteArray &texto) { escreverNaArvore(dir, caminho, texto); };
    escrever(QStringLiteral("CMakeLists.txt"), "add_subdirectory(platform/db)\nadd_subdirectory(modulo)\nadd_subdirectory(tests)\n"
                                               "add_subdirectory(bench)\n");
    escrever(QStringLiteral("platform/db/SqliteSession.cpp"), "sqlite3_step(st); /* rowid */\n");
    escrever(QStringLiteral("platform/db/tsql/Query.cpp"), "\"DELETE ... WHERE rowid IN\"\n");
    escrever(QStringLiteral("platform/db/Catalog.cpp"), "#include <sqlite3.h>\nsqlite3_table_column_metadata(h);\n");
    escrever(QStringLiteral("modulo/A.cpp"), "q.setSql(\"select ROWID from T\");\nsessao.handle();\n");
    escrever(QStringLiteral("modulo/B.cpp"), "// sqlite3 is the engine, and a handler() is no handle\nsmtp.Handle();\n");
    escrever(QStringLiteral("platform/db/Procedures.h"), "struct sqlite3;\nusing Installer = std::function<void(sqlite3 *)>;\n");
    escrever(QStringLiteral("bench/D.cpp"), "sqlite3_prepare_v2(h);\n");
    escrever(QStringLiteral("tests/C.cpp"), "sqlite3_open(x);\n");

    const QStringList pastas = motor::pastasDoPrograma(dir.path());
    EXPECT_EQ(pastas, (QStringList{"platform/db", "modulo"}));
    EXPECT_EQ(motor::falamComOMotor(dir.path(), pastas),
              (QStringList{"modulo/A.cpp: ROWID, handle()", "platform/db/Catalog.cpp: <sqlite3.h>, sqlite3_table_column_metadata",
                           "platform/db/Procedures.h: struct sqlite3, sqlite3 *"}));
}
