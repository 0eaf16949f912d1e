// What the fuzz target keeps of a failing run (crash-, hang-, leak-, oom- and timeout- files)
// belongs to the build folder it ran in, never to the sources: a finding is replayed, fixed and
// turned into a test, and the file itself goes.
#include "ArvoreDeTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace achados {

// "path" of every finding under the source folder, outside the build folders and Git's own.
QStringList achadosNaArvore(const QString &fonte)
{
    static const QRegularExpression nome(QStringLiteral(R"(^(crash|hang|leak|oom|timeout)-[0-9a-f]+$)"));
    QStringList achados;
    QDirIterator it(fonte, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next().mid(fonte.size() + 1);
        if (caminho.startsWith(QLatin1String("build/")) || caminho.startsWith(QLatin1String(".git/")))
            continue;
        const QFileInfo info = it.fileInfo();
        if ((info.isDir() && info.fileName() == QLatin1String("fuzz-findings"))
            || (info.isFile() && nome.match(info.fileName()).hasMatch()))
            achados << caminho;
    }
    achados.sort();
    return achados;
}

} // namespace achados

TEST(Achados, NenhumAchadoDoFuzzNaArvore)
{
    const QString fonte = qEnvironmentVariable("TESSELA_SOURCE_DIR");
    ASSERT_TRUE(QFileInfo(fonte + QStringLiteral("/fuzz/Driver.cpp")).exists()) << fonte.toStdString();
    const QStringList achados = achados::achadosNaArvore(fonte);
    EXPECT_TRUE(achados.isEmpty()) << achados.join(u'\n').toStdString();
}

// The check itself, on a small tree of its own.
TEST(Achados, AcusaAchadosForaDaPastaDeBuild)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto escrever = [&](const QString &caminho) { escreverNaArvore(dir, caminho); };
    escrever(QStringLiteral("fuzz-findings/crash-da39a3ee5e6b4b0d"));
    escrever(QStringLiteral("platform/db/hang-0123abcd"));
    escrever(QStringLiteral("build/fuzz/findings/crash-0123abcd"));
    escrever(QStringLiteral("platform/db/crash-handler.cpp"));
    escrever(QStringLiteral("docs/hang-ups.md"));
    EXPECT_EQ(achados::achadosNaArvore(dir.path()),
              (QStringList{"fuzz-findings", "fuzz-findings/crash-da39a3ee5e6b4b0d", "platform/db/hang-0123abcd"}));
}
