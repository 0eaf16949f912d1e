// Child processes, private temporary folders and the application log.
#include "support/FilhoDeTeste.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/EventLog.h"
#include "platform/os/Process.h"
#include "platform/os/TempFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The first three numbers tell the child how many bytes to write on each stream and which code to
// end with. The last two are the sizes that must be found in the result, zero for a stream that is
// not captured.
struct CasoDeProcesso {
    const char *nome;
    qint64 saida, erros;
    int codigo;
    bool capturarSaida, capturarErros;
    qsizetype saidaGuardada, errosGuardados;
};

class Processo : public ::testing::TestWithParam<CasoDeProcesso> {};

TEST_P(Processo, GuardaOInicioDeCadaFluxoEDevolveOCodigo)
{
    const CasoDeProcesso &c = GetParam();
    // The argument list passed below is empty, so the child's orders come from this object, which
    // is built before the run and outlives it.
    filho::Modo modo(c.saida, c.erros, c.codigo);
    const os::ProcessOutput r = os::runProcess(filho::programa(), {}, c.capturarSaida, c.capturarErros);
    EXPECT_EQ(r.exitCode, c.codigo);
    // An exit code other than zero is a normal end, not a crash: the cases with 7 and 3 must pass
    // here too.
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.standardOutput.size(), c.saidaGuardada);
    EXPECT_EQ(r.standardError.size(), c.errosGuardados);
    if (c.saidaGuardada) {
        EXPECT_EQ(r.standardOutput, QByteArray(c.saidaGuardada, 'o'));
    }
}

// At most 20000 bytes of a stream are kept: 100000 written give 20000, while 15 come back whole.
// The exit code must be right even when most of the output was thrown away.
INSTANTIATE_TEST_SUITE_P(
    Casos, Processo,
    ::testing::Values(
        // Far more than a pipe holds: the child must not block while the parent waits.
        CasoDeProcesso{"Tagarela", 100000, 300000, 0, true, true, 20000, 20000},
        CasoDeProcesso{"Calado", 0, 0, 7, true, true, 0, 0},
        CasoDeProcesso{"SoErros", 0, 15, 3, true, true, 0, 15},
        // A stream nobody reads goes to the null device and still never blocks the child.
        CasoDeProcesso{"SemCaptura", 200000, 200000, 0, false, false, 0, 0}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(ProcessoSemShell, ArgumentosChegamComoForamDadosSemShell)
{
    const QString eco = os::findExecutable(QStringLiteral("echo"));
    ASSERT_FALSE(eco.isEmpty());
    // Each argument holds something a shell would act on: a space that splits, a command
    // substitution with quotes and a pipe, and a star that expands to file names. They must reach
    // echo untouched, and it joins them with single spaces.
    const QStringList argumentos{QStringLiteral("a b"), QStringLiteral("$(touch injetado);'\"|"), QStringLiteral("*")};
    const os::ProcessOutput r = os::runProcess(eco, argumentos, true, false);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(QString::fromLocal8Bit(r.standardOutput), QStringLiteral("a b $(touch injetado);'\"| *\n"));
}

TEST(ProcessoSemShell, ProgramaInexistente)
{
    EXPECT_TRUE(os::findExecutable(QStringLiteral("tessela-programa-que-nao-existe")).isEmpty());
    // A program that cannot be started raises an exception, unlike one that runs and ends with an
    // error code. The search by name just gives an empty text.
    EXPECT_THROW(os::runProcess(QStringLiteral("/nao/existe/programa"), {}, true, true), std::runtime_error);
}

// Points TMPDIR at a folder of the test's own, so that privateTempFolder() works there and not in
// the real one. TearDown() puts the old value back before tmp is destroyed.
class PastaTemp : public ::testing::Test {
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

TEST_F(PastaTemp, CriadaSoParaODono)
{
    const QString pasta = os::privateTempFolder(QStringLiteral("QVR"));
    EXPECT_EQ(pasta, QDir(tmp.caminho()).filePath(QStringLiteral("QVR")));
    const QFileDevice::Permissions p = QFileInfo(pasta).permissions();
    EXPECT_TRUE(p & QFileDevice::WriteOwner);
    // One single bit for the group or for others is enough to fail, reading included.
    EXPECT_FALSE(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                      QFileDevice::WriteOther | QFileDevice::ExeOther));
    // A second call finds it and keeps it.
    EXPECT_EQ(os::privateTempFolder(QStringLiteral("QVR")), pasta);
}

TEST_F(PastaTemp, UmLinkNoLugarDaPastaNaoEUsado)
{
    // Someone else's link would send our files wherever it points.
    QDir(tmp.caminho()).mkdir(QStringLiteral("alheia"));
    // The link leads to a folder that exists, so a check that follows links would find nothing odd
    // about it.
    ASSERT_TRUE(QFile::link(tmp.caminho(QStringLiteral("alheia")), tmp.caminho(QStringLiteral("QVR"))));
    const QString pasta = os::privateTempFolder(QStringLiteral("QVR"));
    // The call does not fail but takes another name, QVR- and a suffix. The link is tested apart
    // from the folder because isDir() follows links and would be true for one.
    EXPECT_TRUE(QFileInfo(pasta).fileName().startsWith(QStringLiteral("QVR-"))) << pasta.toStdString();
    EXPECT_FALSE(QFileInfo(pasta).isSymLink());
    EXPECT_TRUE(QFileInfo(pasta).isDir());
}

TEST(RegistroDeEventos, TextoComPorcentagemChegaInteiro)
{
    QStringList recebidos;
    // The sink holds a reference to recebidos, so it must be taken away before the list goes out
    // of scope.
    os::setEventLogSink([&](const QString &fonte, const QString &texto) { recebidos << fonte + u'|' + texto; });
    // Used as a printf format, this text would make the log read arguments that were never passed.
    // It has to arrive as plain text.
    os::logApplicationError(QStringLiteral("Tessela"), QStringLiteral("100% %s %n"));
    os::setEventLogSink(nullptr);
    EXPECT_EQ(recebidos, QStringList{QStringLiteral("Tessela|100% %s %n")});
    // The real log never fails, whatever the text.
    os::logApplicationError(QStringLiteral("Tessela-teste"), QStringLiteral("%s%s%s%n"));
}

}

// A file written whole: until commit() the name shows the older file; afterwards the new bytes
// with the mode a new file gets, or the one of the file replaced (the temporary file is made
// for its owner only, which must not stay on the result). Given up, nothing is left.
TEST(ArquivoInteiro, SoTomaONomeQuandoGravadoEGuardaOModo)
{
    testsupport::PastaTemporaria tmp;
    const QString antigo = tmp.caminho(QStringLiteral("antigo.txt"));
    {
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antes");
    }
    // 0640 differs both from an owner-only mode and from the 0644 a new file gets below, so the
    // final check can tell which one was applied.
    ASSERT_EQ(::chmod(QFile::encodeName(antigo).constData(), 0640), 0);
    const QString novo = tmp.caminho(QStringLiteral("novo.txt"));
    // A new file starts from 0666, and a mask of 022 leaves 0644. The mask belongs to the whole
    // process, so it is fixed here to get a known result and put back after the loop.
    const mode_t mascara = ::umask(022);
    for (const QString &nome : {antigo, novo}) {
        os::AtomicFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.failure().toStdString();
        ASSERT_EQ(f.write("depois"), 6);
        // Checked between write() and commit(): the old name still gives the old bytes, and the
        // new name does not exist yet.
        if (nome == antigo) {
            EXPECT_EQ(testsupport::LerArquivo(antigo), QByteArray("antes"));
        } else {
            EXPECT_FALSE(QFileInfo::exists(novo));
        }
        ASSERT_TRUE(f.commit()) << f.failure().toStdString();
        EXPECT_EQ(testsupport::LerArquivo(nome), QByteArray("depois"));
    }
    ::umask(mascara);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(antigo).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_EQ(::stat(QFile::encodeName(novo).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    {
        // Destroyed without a commit(), so neither its name nor a temporary file may remain; the
        // listing at the end checks that.
        os::AtomicFile desistido(tmp.caminho(QStringLiteral("desistido.txt")));
        ASSERT_TRUE(desistido.open(QIODevice::WriteOnly));
        desistido.write("meio");
    }
    // The folder is missing, so open() must already fail and give the reason, before anything is
    // written.
    os::AtomicFile semPasta(tmp.caminho(QStringLiteral("nao/existe.txt")));
    EXPECT_FALSE(semPasta.open(QIODevice::WriteOnly));
    EXPECT_EQ(semPasta.failure(), QStringLiteral("a pasta não existe"));
    // Hidden files are listed as well, so a leftover temporary file whose name starts with a dot
    // would show up. Just the two committed files may be there.
    EXPECT_EQ(QDir(tmp.caminho()).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("antigo.txt"), QStringLiteral("novo.txt")}));
}
