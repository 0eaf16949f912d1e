// The shared lookups open at their first use: the program reaches one only through
// TMDConsultas::Consulta (or ConsultaDoModulo, LerDeNovo, ConsultaLidaDeNovo), never by its
// member, which a window would meet closed. The plan header and the module's parameters are
// the module's own datasets, opened with it.
#include "ArvoreDeTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// named: the folder's tests are built as one unit
namespace consultas {

QString raiz() { return qEnvironmentVariable("TESSELA_SOURCE_DIR"); }

// "file:line: text" of every use of a lookup's member by the module's pointer, outside the module.
QStringList usosDiretos(const QString &fonte)
{
    static const QRegularExpression uso(
        QStringLiteral(R"(MDConsultas\s*->\s*(qry(?!Lcba1Hdr\b|ParamPI\b)\w+)|MDConsultas\s*->\s*\*)"));
    QStringList achados;
    QDirIterator it(fonte, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next().mid(fonte.size() + 1);
        if (caminho.startsWith(QLatin1String("build")) || caminho.startsWith(QLatin1String("tests/"))
            || caminho.startsWith(QLatin1String("mainwindow/servicos/MDConsultas.")))
            continue;
        QFile f(it.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (uso.match(linhas[i]).hasMatch())
                achados << QStringLiteral("%1:%2: %3").arg(caminho).arg(i + 1).arg(linhas[i].trimmed());
    }
    achados.sort();
    return achados;
}

} // namespace consultas

TEST(ConsultasCompartilhadas, SoPeloAcessorDoModulo)
{
    ASSERT_TRUE(QFileInfo::exists(consultas::raiz() + QStringLiteral("/mainwindow/servicos/MDConsultas.h")));
    const QStringList achados = consultas::usosDiretos(consultas::raiz());
    EXPECT_TRUE(achados.isEmpty()) << achados.join(u'\n').toStdString();
}

// The check itself, on a small tree of its own.
TEST(ConsultasCompartilhadas, AcusaOMembroENaoOAcessor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto escrever = [&](const QString &caminho, const QByteArray &texto) { escreverNaArvore(dir, caminho, texto); };
    escrever(QStringLiteral("mod/A.cpp"), "db::Dataset &d = MDConsultas->qryBanco;\n"
                                          "x = MDConsultas ? &(MDConsultas->*consulta) : nullptr;\n");
    escrever(QStringLiteral("mod/B.cpp"), "MDConsultas->Consulta(&TMDConsultas::qryBanco);\n"
                                          "MDConsultas->qryLcba1Hdr.open();\nMDConsultas->qryParamPI.close();\n");
    escrever(QStringLiteral("mainwindow/servicos/MDConsultas.cpp"), "MDConsultas->qryBanco.open();\n");
    escrever(QStringLiteral("tests/T.cpp"), "MDConsultas->qryBanco.isActive();\n");
    const QStringList achados = consultas::usosDiretos(dir.path());
    EXPECT_EQ(achados, (QStringList{QStringLiteral("mod/A.cpp:1: db::Dataset &d = MDConsultas->qryBanco;"),
                                    QStringLiteral("mod/A.cpp:2: x = MDConsultas ? &(MDConsultas->*consulta) : nullptr;")}));
}
