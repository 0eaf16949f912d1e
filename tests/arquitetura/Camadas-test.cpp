// Each folder is one library and may use only the libraries listed before it in the top
// CMakeLists.txt: an include of a header that lies in a later folder is an upward call.
#include "ArvoreDeTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString raiz() { return qEnvironmentVariable("TESSELA_SOURCE_DIR"); }

// The folders of the add_subdirectory lines, lowest first (tests aside).
QStringList camadas(const QString &cmakeLists)
{
    QStringList pastas;
    static const QRegularExpression linha(QStringLiteral(R"(^\s*add_subdirectory\(\s*([^\s)]+)\s*\))"),
                                          QRegularExpression::MultilineOption);
    for (auto m = linha.globalMatch(cmakeLists); m.hasNext();) {
        const QString pasta = m.next().captured(1);
        if (pasta != QLatin1String("tests"))
            pastas << pasta;
    }
    return pastas;
}

// The index of the folder that holds a path: the longest folder that is a prefix of it.
int camadaDe(const QStringList &pastas, const QString &caminho)
{
    int melhor = -1;
    for (int i = 0; i < pastas.size(); ++i)
        if (caminho.startsWith(pastas[i] + u'/') && (melhor < 0 || pastas[i].size() > pastas[melhor].size()))
            melhor = i;
    return melhor;
}

struct Violacao {
    QString arquivo;
    QString incluido;
};

std::vector<Violacao> inclusoesParaCima(const QString &fonte, const QStringList &pastas)
{
    static const QRegularExpression inclusao(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                             QRegularExpression::MultilineOption);
    std::vector<Violacao> violacoes;
    for (const QString &pasta : pastas) {
        QDirIterator it(fonte + u'/' + pasta, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next().mid(fonte.size() + 1);
            const int propria = camadaDe(pastas, caminho);
            if (pastas[propria] != pasta)
                continue; // a folder of its own, visited in its turn
            QFile arquivo(it.filePath());
            if (!arquivo.open(QIODevice::ReadOnly))
                continue;
            const QString texto = QString::fromUtf8(arquivo.readAll());
            for (auto m = inclusao.globalMatch(texto); m.hasNext();) {
                const QString incluido = m.next().captured(1);
                const int outra = camadaDe(pastas, incluido);
                if (outra > propria)
                    violacoes.push_back({caminho, incluido});
            }
        }
    }
    return violacoes;
}

QString lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(Camadas, NenhumaBibliotecaIncluiUmaDeCima)
{
    const QStringList pastas = camadas(lerArquivo(raiz() + QStringLiteral("/CMakeLists.txt")));
    ASSERT_GT(pastas.size(), 10);
    ASSERT_LT(pastas.indexOf(QStringLiteral("mainwindow/servicos")), pastas.indexOf(QStringLiteral("masterdata")));
    ASSERT_LT(pastas.indexOf(QStringLiteral("masterdata")), pastas.indexOf(QStringLiteral("mainwindow")));
    // The windows and the script host reach the customisation only through the core's interface.
    ASSERT_LT(pastas.indexOf(QStringLiteral("Repositorio/forms")), pastas.indexOf(QStringLiteral("Repositorio/custom")));
    ASSERT_LT(pastas.indexOf(QStringLiteral("Repositorio/script")), pastas.indexOf(QStringLiteral("Repositorio/custom")));
    QStringList achadas;
    for (const Violacao &v : inclusoesParaCima(raiz(), pastas))
        achadas << v.arquivo + QStringLiteral(" includes ") + v.incluido;
    EXPECT_TRUE(achadas.isEmpty()) << achadas.join(u'\n').toStdString();
}

// The check itself, on a small tree of its own.
TEST(Camadas, AcusaInclusaoParaCimaENaoAcusaParaBaixo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto escrever = [&](const QString &caminho, const QByteArray &texto) { escreverNaArvore(dir, caminho, texto); };
    escrever(QStringLiteral("CMakeLists.txt"), "add_subdirectory(base)\nadd_subdirectory(base/sub)\n"
                                               "add_subdirectory(modulo)\nadd_subdirectory(tests)\n");
    escrever(QStringLiteral("base/A.h"), "#pragma once\n");
    escrever(QStringLiteral("base/A.cpp"), "#include \"base/A.h\"\n#include \"base/sub/B.h\"\n");
    escrever(QStringLiteral("base/sub/B.h"), "#include \"base/A.h\"\n");
    escrever(QStringLiteral("modulo/M.cpp"), "#include \"base/sub/B.h\"\n#include <QString>\n");
    escrever(QStringLiteral("base/sub/C.cpp"), "  #  include \"modulo/M.h\"\n");

    const QStringList pastas = camadas(lerArquivo(dir.filePath(QStringLiteral("CMakeLists.txt"))));
    EXPECT_EQ(pastas, (QStringList{"base", "base/sub", "modulo"}));
    const auto violacoes = inclusoesParaCima(dir.path(), pastas);
    ASSERT_EQ(violacoes.size(), 2u);
    QStringList achadas;
    for (const Violacao &v : violacoes)
        achadas << v.arquivo + u' ' + v.incluido;
    achadas.sort();
    EXPECT_EQ(achadas, (QStringList{"base/A.cpp base/sub/B.h", "base/sub/C.cpp modulo/M.h"}));
}
