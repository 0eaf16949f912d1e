// The house's map stays short enough to read in one sitting, and every library keeps a page
// of its own that the map links to: a library without one, or a map that grows past its size or
// holds a line nobody reads, fails here before it lands.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mapa {

constexpr qsizetype kTamanhoMaximo = 25600; // bytes of docs/architecture.md
constexpr qsizetype kLinhaMaxima = 400;     // characters a line must stay under

QString lerTexto(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The folders of the top CMakeLists.txt that make a library (tools, data and tests aside).
QStringList bibliotecas(const QString &fonte)
{
    static const QRegularExpression linha(QStringLiteral(R"(^\s*add_subdirectory\(\s*([^\s)]+)\s*\))"),
                                          QRegularExpression::MultilineOption);
    QStringList pastas;
    const QString topo = lerTexto(fonte + QStringLiteral("/CMakeLists.txt"));
    for (auto m = linha.globalMatch(topo); m.hasNext();) {
        const QString pasta = m.next().captured(1);
        if (lerTexto(fonte + u'/' + pasta + QStringLiteral("/CMakeLists.txt")).contains(QLatin1String("tessela_library(")))
            pastas << pasta;
    }
    return pastas;
}

// What is wrong with the tree's pages: a library without its README.md, a library the map does
// not link to, the map past its size, a line of the map too long, a link of the map to nothing.
QStringList problemas(const QString &fonte)
{
    QStringList achados;
    const QString caminhoDoMapa = fonte + QStringLiteral("/docs/architecture.md");
    QFile arquivo(caminhoDoMapa);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {QStringLiteral("docs/architecture.md is missing")};
    const QByteArray bytes = arquivo.readAll();
    const QString mapa = QString::fromUtf8(bytes);

    for (const QString &pasta : bibliotecas(fonte)) {
        if (!QFileInfo::exists(fonte + u'/' + pasta + QStringLiteral("/README.md")))
            achados << pasta + QStringLiteral(" has no README.md");
        if (!mapa.contains(QStringLiteral("](../") + pasta + QStringLiteral("/README.md)")))
            achados << pasta + QStringLiteral(" is not linked from docs/architecture.md");
    }
    if (bytes.size() > kTamanhoMaximo)
        achados << QStringLiteral("docs/architecture.md has %1 bytes, more than %2").arg(bytes.size()).arg(kTamanhoMaximo);
    const QStringList linhas = mapa.split(u'\n');
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() >= kLinhaMaxima)
            achados << QStringLiteral("docs/architecture.md:%1 has %2 characters").arg(i + 1).arg(linhas[i].size());

    // Links into the tree; those beside it (the team's guides) and on the web are not ours to check.
    static const QRegularExpression link(QStringLiteral(R"(\]\(([^)#\s]+)(#[^)]*)?\))"));
    const QDir docs(fonte + QStringLiteral("/docs"));
    const QString raizLimpa = QDir::cleanPath(fonte);
    for (auto m = link.globalMatch(mapa); m.hasNext();) {
        const QString alvo = m.next().captured(1);
        if (alvo.contains(QLatin1String("://")))
            continue;
        const QString caminho = QDir::cleanPath(docs.filePath(alvo));
        if (!caminho.startsWith(raizLimpa + u'/'))
            continue;
        if (!QFileInfo::exists(caminho))
            achados << QStringLiteral("docs/architecture.md links to %1, which does not exist").arg(alvo);
    }
    return achados;
}

std::string junto(const QStringList &achados) { return achados.join(u'\n').toStdString(); }

} // namespace mapa

using mapa::junto;

TEST(Mapa, CadaBibliotecaTemSuaPaginaEOMapaCabeNumaLeitura)
{
    const QString fonte = qEnvironmentVariable("TESSELA_SOURCE_DIR");
    ASSERT_GT(mapa::bibliotecas(fonte).size(), 20);
    const QStringList achados = mapa::problemas(fonte);
    EXPECT_TRUE(achados.isEmpty()) << achados.join(u'\n').toStdString();
}

// The check itself, on a small tree of its own: each fault is found, and nothing else.
TEST(Mapa, AcusaPaginaFaltandoMapaGrandeLinhaLongaELinkQuebrado)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto escrever = [&](const QString &caminho, const QByteArray &texto) {
        QDir().mkpath(QFileInfo(dir.filePath(caminho)).path());
        QFile f(dir.filePath(caminho));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    escrever(QStringLiteral("CMakeLists.txt"),
             "add_subdirectory(base)\nadd_subdirectory(modulo)\nadd_subdirectory(ferramentas)\nadd_subdirectory(tests)\n");
    escrever(QStringLiteral("base/CMakeLists.txt"), "tessela_library(base DEPS Qt6::Core)\n");
    escrever(QStringLiteral("base/README.md"), "# base\n");
    escrever(QStringLiteral("modulo/CMakeLists.txt"), "tessela_library(modulo DEPS base)\n");
    escrever(QStringLiteral("ferramentas/CMakeLists.txt"), "add_executable(ferramenta main.cpp)\n");
    escrever(QStringLiteral("tests/CMakeLists.txt"), "tessela_tests(test_base DEPS base)\n");

    const QByteArray links = "[base](../base/README.md) [modulo](../modulo/README.md) [guia](../../fora/guia.md)\n";
    escrever(QStringLiteral("docs/architecture.md"), links);
    EXPECT_EQ(junto(mapa::problemas(dir.path())),
              "modulo has no README.md\n"
              "docs/architecture.md links to ../modulo/README.md, which does not exist");

    escrever(QStringLiteral("modulo/README.md"), "# modulo\n");
    EXPECT_EQ(junto(mapa::problemas(dir.path())), "");

    // One line just under the limit passes, one at the limit does not; the size counts bytes.
    const QByteArray curta(mapa::kLinhaMaxima - 1, 'a');
    const QByteArray longa(mapa::kLinhaMaxima, 'b');
    escrever(QStringLiteral("docs/architecture.md"), links + curta + '\n' + longa + "\n[nada](../nada.md)\n");
    EXPECT_EQ(junto(mapa::problemas(dir.path())),
              QStringLiteral("docs/architecture.md:3 has %1 characters\n"
                             "docs/architecture.md links to ../nada.md, which does not exist")
                  .arg(mapa::kLinhaMaxima)
                  .toStdString());

    QByteArray grande = "[base](../base/README.md)\n";
    while (grande.size() <= mapa::kTamanhoMaximo)
        grande += QByteArray("ç ").repeated(40) + '\n'; // two bytes a letter: counted as bytes
    escrever(QStringLiteral("docs/architecture.md"), grande);
    EXPECT_EQ(junto(mapa::problemas(dir.path())),
              QStringLiteral("modulo is not linked from docs/architecture.md\n"
                             "docs/architecture.md has %1 bytes, more than %2")
                  .arg(grande.size())
                  .arg(mapa::kTamanhoMaximo)
                  .toStdString());
}
