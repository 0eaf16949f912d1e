// Bank files published after the commit: two stations writing one name never share a temporary
// file, and the later one never replaces what the first published.
#include "Repositorio/core/Excecoes.h"
#include "banking/ArquivosAposCommit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ArquivosAposCommit, DuasEstacoesNoMesmoNomeNenhumaSubstituiAOutra)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("PG0701.REM"));
    TArquivosAposCommit primeira, segunda;
    // both checked the name while it was free, each writes its own temporary file
    primeira.Gravar(caminho, "da primeira");
    segunda.Gravar(caminho, "da segunda");
    EXPECT_EQ(QDir(pasta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files).size(), 2);
    EXPECT_EQ(primeira.Publicar(), QStringList{caminho});
    try {
        segunda.Publicar();
        ADD_FAILURE() << "the second replaced the first's file";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8("Arquivo '%1' não pôde ser gravado; seu conteúdo está em '").arg(caminho)))
            << e.Mensagem().toStdString();
    }
    EXPECT_EQ(Ler(caminho), QByteArray("da primeira"));
    const QStringList restantes = QDir(pasta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files);
    ASSERT_EQ(restantes.size(), 1) << "the second's content is kept";
    EXPECT_EQ(Ler(pasta.filePath(restantes.front())), QByteArray("da segunda"));

    // a name that exists is refused at once, and what is rolled back leaves nothing
    TArquivosAposCommit terceira;
    EXPECT_THROW(terceira.Gravar(caminho, "x"), EErro);
    terceira.Gravar(pasta.filePath(QStringLiteral("PG0702.REM")), "desfeito");
    terceira.Descartar();
    EXPECT_EQ(QDir(pasta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files).size(), 1);
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("PG0702.REM"))));
}

}
