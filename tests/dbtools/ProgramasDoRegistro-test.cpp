// The change log's outside programs, played by this test program under the program's file name on
// PATH: it records its arguments and standard input and ends with the code it is told. The
// clean-up's cut-off date from the age, the argument line without the password, the password
// on standard input, a non-zero exit code shown, and the clean-up refused to an operator.
#include "dbtools/ProgramasDoRegistro.h"
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Texto.h"
#include "mainwindow/servicos/ProgramasAgendados.h"
#include "platform/db/Error.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Started as the stand-in (TESSELA_TESTE_PROGRAMA_EXTERNO="<record file>,<exit code>"): each
// argument on a line, then "--", then what came on standard input; ends before any test runs.
const bool comoProgramaExterno = [] {
    const QByteArray modo = qgetenv("TESSELA_TESTE_PROGRAMA_EXTERNO");
    if (modo.isEmpty())
        return false;
    const int virgula = modo.lastIndexOf(',');
    std::FILE *registro = std::fopen(modo.left(virgula).constData(), "wb");
    if (!registro)
        std::_Exit(99);
    // the arguments exactly as the system handed them
    std::FILE *cmd = std::fopen("/proc/self/cmdline", "rb");
    QByteArray linha;
    for (int c; cmd && (c = std::fgetc(cmd)) != EOF;)
        linha.append(char(c));
    if (cmd)
        std::fclose(cmd);
    const QList<QByteArray> partes = linha.split('\0');
    for (qsizetype i = 1; i < partes.size(); ++i)
        if (i + 1 < partes.size() || !partes[i].isEmpty())
            std::fprintf(registro, "%s\n", partes[i].constData());
    std::fputs("--\n", registro);
    for (int c; (c = std::fgetc(stdin)) != EOF;)
        std::fputc(c, registro);
    std::fclose(registro);
    std::_Exit(modo.mid(virgula + 1).toInt());
}();

class ProgramasDoRegistro : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ASSERT_TRUE(pasta_.isValid());
        caminho_ = qgetenv("PATH");
        qputenv("PATH", QDir::toNativeSeparators(pasta_.path()).toLocal8Bit() + ':' + caminho_);
    }
    void TearDown() override
    {
        qputenv("PATH", caminho_);
        qunsetenv("TESSELA_TESTE_PROGRAMA_EXTERNO");
        dbtools::DefinirFimDoProgramaExterno({});
        ModuloConectado::TearDown();
    }
    // The stand-in under `arquivo`, ending with `codigo`; what it records goes to `registro`.
    void Substituto(const QString &arquivo, int codigo)
    {
        ASSERT_TRUE(QFile::link(QCoreApplication::applicationFilePath(), pasta_.filePath(arquivo)));
        qputenv("TESSELA_TESTE_PROGRAMA_EXTERNO", (registro() + QStringLiteral(",%1").arg(codigo)).toLocal8Bit());
    }
    QString registro() const { return pasta_.filePath(QStringLiteral("registro.txt")); }
    QStringList Registrado() const
    {
        QFile f(registro());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(u'\n');
    }
    QTemporaryDir pasta_;
    QByteArray caminho_;
};

TEST(DataDeCorteDaLimpeza, UltimoDiaDoMesAnteriorAoPrazo)
{
    struct TCaso {
        QDate servidor;
        const char *prazo;
        QDate corte;
    };
    for (const TCaso &c : {TCaso{QDate(2024, 8, 31), "6 meses", QDate(2024, 1, 31)}, TCaso{QDate(2024, 5, 15), "1 ano", QDate(2023, 4, 30)},
                           TCaso{QDate(2024, 3, 31), "3 anos", QDate(2021, 2, 28)}, TCaso{QDate(2024, 5, 15), "Não remover", QDate()},
                           TCaso{QDate(2024, 5, 15), "", QDate()}, TCaso{QDate(2024, 5, 15), "7 anos", QDate()}})
        EXPECT_EQ(dbtools::DataDeCorteDaLimpeza(c.servidor, QString::fromUtf8(c.prazo)), c.corte) << c.prazo;
}

TEST(ExecucaoDaLimpezaRegTab, LinhaSemSenha)
{
    const QString conexao = QStringLiteral("Provider=SQLite;Data Source=/srv/qvr;Initial Catalog=Empresa;User ID=admin;Password=S3gr3d0");
    const auto e = dbtools::ExecucaoDaLimpezaRegTab(conexao, QStringLiteral("  "), QDate(2024, 1, 31));
    EXPECT_EQ(QStringLiteral(" ") + e.Argumentos.join(u' '),
              QStringLiteral(" release * 20240131 ") + CriptografarTexto(QStringLiteral("/srv/qvr"), false) + u' ' +
                  CriptografarTexto(QStringLiteral("Empresa"), false) + u' ' + CriptografarTexto(QStringLiteral("admin"), false));
    EXPECT_EQ(e.Entrada, TextoParaAnsi(CriptografarTexto(QStringLiteral("S3gr3d0"), false)) + '\n') << "the password on standard input";
    EXPECT_EQ(dbtools::ExecucaoDaLimpezaRegTab(conexao, QStringLiteral("C:\\Arquivo"), QDate(2024, 1, 31)).Argumentos.value(1),
              QStringLiteral("C:\\Arquivo"));
    const auto r = dbtools::ExecucaoDoRegVer(conexao, QStringLiteral("1234"));
    EXPECT_EQ(r.Argumentos.size(), 5);
    EXPECT_EQ(r.Argumentos.value(1), CriptografarTexto(QStringLiteral("1234"), false));
    for (const QString &a : e.Argumentos + r.Argumentos)
        EXPECT_FALSE(a.contains(QStringLiteral("S3gr3d0")) || a == CriptografarTexto(QStringLiteral("S3gr3d0"), false));
}

TEST_F(ProgramasDoRegistro, LimpezaProgramadaRecebidaPeloProgramaECodigoMostrado)
{
    ASSERT_TRUE(ModuloDados);
    Substituto(QStringLiteral("QVR_RegTab.exe"), 1);
    ModuloDados->GravarOpcoes(QStringLiteral("LimpezaRegTab"), {QStringLiteral("Pasta="), QStringLiteral("Prazo=6 meses")});

    EXPECT_THROW(dbtools::ExecutarLimpezaRegTab(ModuloDados->Empresa, QStringLiteral("operador_sem_direito")), db::Error);
    EXPECT_FALSE(QFile::exists(registro())) << "nothing started for an operator";

    dbtools::ExecutarLimpezaRegTab(ModuloDados->Empresa, UsuarioConexao);
    QElapsedTimer t;
    t.start();
    while (!presenter.texts().join(u'\n').contains(QStringLiteral("QVR_RegTab.exe")) && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("O programa QVR_RegTab.exe terminou com o código 1")))
        << presenter.texts().join(u'\n').toStdString();
    const QStringList r = Registrado();
    ASSERT_GE(r.size(), 8) << r.join(u'|').toStdString();
    const QString corte = dbtools::DataDeCorteDaLimpeza(ModuloDados->ObterDataServidor(), QStringLiteral("6 meses")).toString(QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(r.mid(0, 3), (QStringList{QStringLiteral("release"), QStringLiteral("*"), corte}));
    const qsizetype separador = r.indexOf(QStringLiteral("--"));
    EXPECT_GE(separador, 6) << "three connection values after the date";
    EXPECT_FALSE(r.value(separador + 1).isEmpty()) << "the scrambled password came on standard input";

    // "Não remover" starts nothing
    QFile::remove(registro());
    ModuloDados->GravarOpcoes(QStringLiteral("LimpezaRegTab"), {QStringLiteral("Pasta="), QString::fromUtf8("Prazo=Não remover")});
    dbtools::ExecutarLimpezaRegTab(ModuloDados->Empresa, UsuarioConexao);
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(registro()));
}

TEST_F(ProgramasDoRegistro, RegVerNaoEncontradoNadaFaz)
{
    ASSERT_TRUE(ModuloDados);
    bool terminou = false;
    dbtools::DefinirFimDoProgramaExterno([&](const QString &, int, const QString &) { terminou = true; });
    EXPECT_FALSE(dbtools::IniciarProgramaExterno(QStringLiteral("QVR_RegVer.exe"), {}));
    Substituto(QStringLiteral("QVR_RegVer.exe"), 0);
    dbtools::ExecutarProgramaRegVer(ModuloDados->EmpresaAdm);
    QElapsedTimer t;
    t.start();
    while (!terminou && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(terminou);
    EXPECT_EQ(Registrado().value(0), u"release");
    EXPECT_GE(Registrado().indexOf(QStringLiteral("--")), 5);
}


// The schedule's clean-up is held off while the dialog is open, and comes back when it closes
// unless "Executar agora" ran.
TEST_F(ProgramasDoRegistro, DialogoSeguraALimpezaDoAgendador)
{
    ASSERT_TRUE(ModuloDados);
    struct TRelogioParado : TRelogioDoAgendador {
        void Iniciar(int, int) override {}
        void Parar() override {}
        QDateTime Agora() const override { return QDateTime(QDate(2024, 8, 31), QTime(10, 0)); }
    };
    TProgramasAgendados agendador(nullptr, std::make_unique<TRelogioParado>());
    ModuloDados->GravarOpcoes(QStringLiteral("LimpezaRegTab"), {QStringLiteral("Pasta="), QString::fromUtf8("Prazo=Não remover")});
    {
        TLimpezaRegTab dialogo;
        EXPECT_TRUE(agendador.LimpezaDoRegistroExecutada) << "held off while open";
        EXPECT_FALSE(dialogo.btnExecutar->isEnabled()) << "nothing to remove";
    }
    EXPECT_FALSE(agendador.LimpezaDoRegistroExecutada) << "cancelled: the next tick cleans";
    {
        TLimpezaRegTab dialogo;
        dialogo.edtPeriodo->setCurrentIndex(2);
        ASSERT_TRUE(dialogo.btnExecutar->isEnabled());
        QTest::mouseClick(dialogo.btnExecutar, Qt::LeftButton);
    }
    EXPECT_TRUE(agendador.LimpezaDoRegistroExecutada) << "run now: none follows in this program run";
}

}
