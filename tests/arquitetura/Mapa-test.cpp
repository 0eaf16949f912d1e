// The house's map stays short enough to read in one sitting, and every library keeps a page
// of its own, about a page long, that the map links to: a library without one, a page or a map
// that grows past its size or holds a line nobody reads, or a link to nothing fails here.
#include "ArvoreDeTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace mapa {

constexpr qsizetype kTamanhoMaximo = 25600; // bytes of docs/architecture.md
constexpr qsizetype kLinhaMaxima = 400;     // characters a line must stay under
constexpr qsizetype kPaginaMaxima = 10240;  // bytes of a library's README.md

QString lerTexto(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The folders of the top CMakeLists.txt that make a library, by either of the two ways a
// folder makes one (tools and data aside).
QStringList bibliotecas(const QString &fonte)
{
    static const QRegularExpression alvo(QStringLiteral(R"(^\s*(tessela_library|add_library)\()"),
                                         QRegularExpression::MultilineOption);
    static const QRegularExpression linha(QStringLiteral(R"(^\s*add_subdirectory\(\s*([^\s)]+)\s*\))"),
                                          QRegularExpression::MultilineOption);
    QStringList pastas;
    const QString topo = lerTexto(fonte + QStringLiteral("/CMakeLists.txt"));
    for (auto m = linha.globalMatch(topo); m.hasNext();) {
        const QString pasta = m.next().captured(1);
        if (lerTexto(fonte + u'/' + pasta + QStringLiteral("/CMakeLists.txt")).contains(alvo))
            pastas << pasta;
    }
    return pastas;
}

// The lines of a page at or past the limit, as "<page>:<line> has <n> characters".
QStringList linhasLongas(const QString &nome, const QString &texto)
{
    QStringList achados;
    const QStringList linhas = texto.split(u'\n');
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() >= kLinhaMaxima)
            achados << QStringLiteral("%1:%2 has %3 characters").arg(nome).arg(i + 1).arg(linhas[i].size());
    return achados;
}

// Every page of the tree a reader follows links through: the README.md of any folder and the
// pages of docs/, as paths from the root; the build's folders and hidden ones are not ours.
QStringList paginas(const QString &fonte)
{
    QStringList achadas;
    std::function<void(const QString &)> percorrer = [&](const QString &relativa) {
        const QDir pasta(relativa.isEmpty() ? fonte : fonte + u'/' + relativa);
        const QString prefixo = relativa.isEmpty() ? QString() : relativa + u'/';
        if (pasta.exists(QStringLiteral("README.md")))
            achadas << prefixo + QStringLiteral("README.md");
        for (const QString &sub : pasta.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (!sub.startsWith(u'.') && !sub.startsWith(QLatin1String("build")))
                percorrer(prefixo + sub);
    };
    percorrer(QString());
    for (const QString &doc : QDir(fonte + QStringLiteral("/docs")).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        achadas << QStringLiteral("docs/") + doc;
    achadas.sort();
    return achadas;
}

// What is wrong with the tree's pages: a library without its README.md, a library the map does
// not link to or lists out of the build's order, the map past its size, a library's page past
// its size or without its "Where to start", a line too long on either, a link of any page to
// nothing.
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
        const QString nome = pasta + QStringLiteral("/README.md");
        QFile pagina(fonte + u'/' + nome);
        if (!pagina.open(QIODevice::ReadOnly)) {
            achados << pasta + QStringLiteral(" has no README.md");
        } else {
            const QByteArray conteudo = pagina.readAll();
            const QString texto = QString::fromUtf8(conteudo);
            if (conteudo.size() > kPaginaMaxima)
                achados << QStringLiteral("%1 has %2 bytes, more than %3").arg(nome).arg(conteudo.size()).arg(kPaginaMaxima);
            achados << linhasLongas(nome, texto);
            if (!texto.contains(QLatin1String("\n## Where to start")))
                achados << nome + QStringLiteral(" has no \"Where to start\"");
        }
        if (!mapa.contains(QStringLiteral("](../") + nome + u')'))
            achados << pasta + QStringLiteral(" is not linked from docs/architecture.md");
    }
    // The map lists the libraries in the build's order, lowest first, as they may depend.
    QString anterior;
    qsizetype ondeAnterior = -1;
    for (const QString &pasta : bibliotecas(fonte)) {
        const qsizetype onde = mapa.indexOf(QStringLiteral("](../") + pasta + QStringLiteral("/README.md)"));
        if (onde < 0)
            continue;
        if (onde < ondeAnterior)
            achados << QStringLiteral("docs/architecture.md lists %1 before %2, against the build's order").arg(pasta, anterior);
        anterior = pasta;
        ondeAnterior = onde;
    }
    if (bytes.size() > kTamanhoMaximo)
        achados << QStringLiteral("docs/architecture.md has %1 bytes, more than %2").arg(bytes.size()).arg(kTamanhoMaximo);
    achados << linhasLongas(QStringLiteral("docs/architecture.md"), mapa);

    // Links into the tree; those beside it (the team's guides) and on the web are not ours to check.
    static const QRegularExpression link(QStringLiteral(R"(\]\(([^)#\s]+)(#[^)]*)?\))"));
    const QString raizLimpa = QDir::cleanPath(fonte);
    for (const QString &nome : paginas(fonte)) {
        const QDir aoLado(QFileInfo(fonte + u'/' + nome).path());
        for (auto m = link.globalMatch(lerTexto(fonte + u'/' + nome)); m.hasNext();) {
            const QString alvo = m.next().captured(1);
            if (alvo.contains(QLatin1String("://")) || alvo.startsWith(QLatin1String("mailto:")))
                continue;
            const QString caminho = QDir::cleanPath(aoLado.filePath(alvo));
            if (!caminho.startsWith(raizLimpa + u'/'))
                continue;
            if (!QFileInfo::exists(caminho))
                achados << QStringLiteral("%1 links to %2, which does not exist").arg(nome, alvo);
        }
    }
    return achados;
}

std::string junto(const QStringList &achados) { return achados.join(u'\n').toStdString(); }

} // namespace mapa

using mapa::junto;

TEST(Mapa, CadaBibliotecaTemSuaPaginaEOMapaCabeNumaLeitura)
{
    const QString fonte = qEnvironmentVariable("TESSELA_SOURCE_DIR");
    const QStringList bibliotecas = mapa::bibliotecas(fonte);
    ASSERT_GT(bibliotecas.size(), 20);
    EXPECT_TRUE(bibliotecas.contains(QStringLiteral("database"))); // made by add_library
    const QStringList achados = mapa::problemas(fonte);
    EXPECT_TRUE(achados.isEmpty()) << achados.join(u'\n').toStdString();
}

// The check itself, on a small tree of its own: each fault is found, and nothing else.
TEST(Mapa, AcusaPaginaFaltandoMapaGrandeLinhaLongaELinkQuebrado)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto escrever = [&](const QString &caminho, const QByteArray &texto) { escreverNaArvore(dir, caminho, texto); };
    escrever(QStringLiteral("CMakeLists.txt"),
             "add_subdirectory(base)\nadd_subdirectory(dados)\nadd_subdirectory(modulo)\n"
             "add_subdirectory(ferramentas)\nadd_subdirectory(tests)\n");
    escrever(QStringLiteral("base/CMakeLists.txt"), "tessela_library(base DEPS Qt6::Core)\n");
    escrever(QStringLiteral("base/README.md"), "# base\n\n## Where to start\n");
    // A library made the plain CMake way is a library all the same.
    escrever(QStringLiteral("dados/CMakeLists.txt"), "add_library(dados STATIC Dados.cpp)\n");
    escrever(QStringLiteral("dados/README.md"), "# dados\n\n## Where to start\n");
    escrever(QStringLiteral("modulo/CMakeLists.txt"), "tessela_library(modulo DEPS base)\n");
    escrever(QStringLiteral("ferramentas/CMakeLists.txt"), "add_executable(ferramenta main.cpp)\n");
    escrever(QStringLiteral("tests/CMakeLists.txt"), "tessela_tests(test_base DEPS base)\n");
    // The build's pages are not the tree's.
    escrever(QStringLiteral("build/default/README.md"), "[nada](nada.md)\n");

    const QByteArray links = "[base](../base/README.md) [dados](../dados/README.md) [modulo](../modulo/README.md) "
                             "[guia](../../fora/guia.md)\n";
    escrever(QStringLiteral("docs/architecture.md"), links);
    EXPECT_EQ(junto(mapa::problemas(dir.path())),
              "modulo has no README.md\n"
              "docs/architecture.md links to ../modulo/README.md, which does not exist");

    escrever(QStringLiteral("dados/README.md"), "# dados\n");
    escrever(QStringLiteral("modulo/README.md"), "# modulo\n\n## Where to start\n[a fonte](Modulo.cpp)\n");
    EXPECT_EQ(junto(mapa::problemas(dir.path())),
              "dados/README.md has no \"Where to start\"\n"
              "modulo/README.md links to Modulo.cpp, which does not exist");

    escrever(QStringLiteral("dados/README.md"), "# dados\n\n## Where to start\n");
    escrever(QStringLiteral("modulo/Modulo.cpp"), "");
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
              QStringLiteral("dados is not linked from docs/architecture.md\n"
                             "modulo is not linked from docs/architecture.md\n"
                             "docs/architecture.md has %1 bytes, more than %2")
                  .arg(grande.size())
                  .arg(mapa::kTamanhoMaximo)
                  .toStdString());

    // The map follows the build's order.
    escrever(QStringLiteral("docs/architecture.md"),
             "[modulo](../modulo/README.md) [base](../base/README.md) [dados](../dados/README.md)\n");
    EXPECT_EQ(junto(mapa::problemas(dir.path())),
              "docs/architecture.md lists modulo before dados, against the build's order");

    // A library's page keeps to about a page, by the same measures.
    escrever(QStringLiteral("docs/architecture.md"), links);
    QByteArray pagina = "# base\n\n## Where to start\n" + curta + '\n';
    escrever(QStringLiteral("base/README.md"), pagina);
    EXPECT_EQ(junto(mapa::problemas(dir.path())), "");
    pagina += longa + '\n';
    while (pagina.size() <= mapa::kPaginaMaxima)
        pagina += QByteArray("ç ").repeated(40) + '\n';
    escrever(QStringLiteral("base/README.md"), pagina);
    EXPECT_EQ(junto(mapa::problemas(dir.path())),
              QStringLiteral("base/README.md has %1 bytes, more than %2\n"
                             "base/README.md:5 has %3 characters")
                  .arg(pagina.size())
                  .arg(mapa::kPaginaMaxima)
                  .arg(mapa::kLinhaMaxima)
                  .toStdString());
}
