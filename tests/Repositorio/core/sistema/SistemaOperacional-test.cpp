// Console programs, temporary file names, the application log and the version texts.
#include "support/FilhoDeTeste.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "platform/os/EventLog.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(ExecutarComandoConsole, SaidaGrandeViraUmaEntradaComOsPrimeiros20000Bytes)
{
    filho::Modo modo(100000, 0, 0);
    QStringList saida{QStringLiteral("resto de antes")}, erros{QStringLiteral("resto")};
    EXPECT_EQ(ExecutarComandoConsole(filho::programa(), QStringList(), &saida, &erros), 0);
    ASSERT_EQ(saida.size(), 1);
    EXPECT_EQ(saida.first(), QString(20000, u'o'));
    EXPECT_TRUE(erros.isEmpty());
}

TEST(ExecutarComandoConsole, SemNadaEscritoAsListasFicamVaziasEOCodigoVolta)
{
    filho::Modo modo(0, 0, 5);
    QStringList saida, erros;
    EXPECT_EQ(ExecutarComandoConsole(filho::programa(), QString(), &saida, &erros), 5);
    EXPECT_TRUE(saida.isEmpty());
    EXPECT_TRUE(erros.isEmpty());
    // Lists not given are not captured.
    filho::Modo outro(10, 10, 2);
    EXPECT_EQ(ExecutarComandoConsole(filho::programa(), QString(), nullptr, nullptr), 2);
}

TEST(ExecutarComandoConsole, ParametrosEmTextoSaoSeparadosSemShell)
{
    QStringList saida;
    // A bare name is found on PATH; quotes group, and nothing of the text reaches a shell.
    EXPECT_EQ(ExecutarComandoConsole(QStringLiteral("echo"), QStringLiteral("um \"dois três\" $(id) ;ls"), &saida, nullptr), 0);
    EXPECT_EQ(saida, QStringList{QStringLiteral("um dois três $(id) ;ls\n")});
}

TEST(ExecutarComandoConsole, ProgramaNaoEncontrado)
{
    QStringList saida{QStringLiteral("x")};
    try {
        ExecutarComandoConsole(QStringLiteral("programa-tessela-inexistente"), QString(), &saida, nullptr);
        FAIL() << "sem erro";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Arquivo 'programa-tessela-inexistente' não encontrado para execução"));
    }
    EXPECT_TRUE(saida.isEmpty());
}

class ArquivoTemporario : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp.caminho().toLocal8Bit());
    }
    void TearDown() override { qputenv("TMPDIR", anterior); }
    testsupport::PastaTemporaria tmp;
    QByteArray anterior;
};

TEST_F(ArquivoTemporario, NomeLimpoNaPastaQVREOPrimeiroNumeroLivre)
{
    const QString pasta = QDir(tmp.caminho()).filePath(QStringLiteral("QVR"));
    const QString primeiro = CriarArquivoTemporario(QStringLiteral("Relatório 01/02:A"), QStringLiteral("pdf"));
    EXPECT_EQ(primeiro, pasta + QStringLiteral("/Relatório 01_02_A.pdf"));
    EXPECT_FALSE(QFileInfo::exists(primeiro));
    EXPECT_TRUE(QFileInfo(pasta).isDir());
    EXPECT_FALSE(QFileInfo(pasta).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup));

    QFile(primeiro).open(QIODevice::WriteOnly);
    const QString segundo = CriarArquivoTemporario(QStringLiteral("Relatório 01/02:A"), QStringLiteral("pdf"));
    EXPECT_EQ(segundo, pasta + QStringLiteral("/Relatório 01_02_A(1).pdf"));
    QFile(segundo).open(QIODevice::WriteOnly);
    EXPECT_EQ(CriarArquivoTemporario(QStringLiteral("Relatório 01\\02:A"), QStringLiteral("pdf")),
              pasta + QStringLiteral("/Relatório 01_02_A(2).pdf"));
}

TEST(RegistrarEventoWindows, UmaEntradaDeErroComAFonteTessela)
{
    QStringList recebidos;
    os::setEventLogSink([&](const QString &fonte, const QString &texto) { recebidos << fonte + u'|' + texto; });
    RegistrarEventoWindows(QStringLiteral("Falha ao gravar"));
    os::setEventLogSink(nullptr);
    EXPECT_EQ(recebidos, QStringList{QStringLiteral("Tessela|Falha ao gravar")});
}

TEST(InformacoesVersao, TextosDoPrograma)
{
    EXPECT_EQ(ObterNomeInterno(), QStringLiteral("TesselaDuzad"));
    EXPECT_EQ(ObterNomeProduto(), QStringLiteral("Tessela"));
    // The title's version drops the build number.
    EXPECT_EQ(ObterVersaoDoTitulo().count(u'.'), 2);
}

TEST(ConsistirInscricaoEstadual, ResultadosDaVerificacao)
{
    EXPECT_EQ(ConsistirInscricaoEstadual(QStringLiteral("ISENTO"), QStringLiteral("MG")), 0);
    EXPECT_EQ(ConsistirInscricaoEstadual(QString(), QStringLiteral("MG")), 2);
}

}
