// tessela-criar-servidor driven as an installation script drives it: answers on stdin.
#include "support/TestSupport.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Execucao {
    int codigo = -1;
    QString saida, erro;
};

Execucao executar(const QStringList &argumentos, const QByteArray &entrada)
{
    QProcess p;
    p.start(QStringLiteral(TESSELA_CRIAR_SERVIDOR), argumentos);
    EXPECT_TRUE(p.waitForStarted());
    p.write(entrada);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QStringList argumentos(const QString &pasta)
{
    return {QStringLiteral("--servidor"), pasta, QStringLiteral("--empresa"), QStringLiteral("Empresa"),
            QStringLiteral("--geral"), QStringLiteral("TabelasQVR"), QStringLiteral("--razao-social"),
            QStringLiteral("Transportes Exemplo")};
}

TEST(CriarServidor, CriaPastaComOAdministradorLidoDaEntrada)
{
    testsupport::PastaTemporaria tmp;
    const QString pasta = tmp.caminho(QStringLiteral("srv"));
    const Execucao r = executar(argumentos(pasta), "gerente\nsenha forte\n");
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("gerente")));
    EXPECT_FALSE(r.saida.contains(QStringLiteral("senha forte")));
    EXPECT_FALSE(r.erro.contains(QStringLiteral("senha forte")));

    const db::sqlite::Server servidor(pasta);
    EXPECT_TRUE(servidor.isAdministrator(QStringLiteral("gerente")));
    EXPECT_TRUE(servidor.checkPassword(QStringLiteral("gerente"), QStringLiteral("senha forte")));

    db::Connection c;
    c.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=gerente;"
                                         "Password=senha forte").arg(pasta));
    EXPECT_NO_THROW(c.open());
}

TEST(CriarServidor, NomeDaEmpresaLidoDepoisDoAdministrador)
{
    testsupport::PastaTemporaria tmp;
    QStringList semRazao = argumentos(tmp.caminho(QStringLiteral("srv")));
    semRazao.resize(semRazao.indexOf(QStringLiteral("--razao-social")));
    const Execucao r = executar(semRazao, "gerente\nab;\"cd\" \nConstrutora Alfa Ltda\n");
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    db::Connection c;
    QString cs = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=gerente")
                     .arg(tmp.caminho(QStringLiteral("srv")));
    cs += QStringLiteral(";Password=\"ab;\"\"cd\"\" \"");  // as OLE DB quotes it
    c.setConnectionString(cs);
    ASSERT_NO_THROW(c.open());
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(QStringLiteral("select RAZAO_SOC from PEMPRESA"));
    q.open();
    EXPECT_EQ(q.field(0).asString().trimmed(), QStringLiteral("Construtora Alfa Ltda"));

    // A script that ends after the password leaves the name for later; a password that could
    // not travel is refused with its reason.
    EXPECT_EQ(executar(semRazao.replaceInStrings(QStringLiteral("srv"), QStringLiteral("srv2")), "gerente\nsenha forte\n").codigo, 0);
    const Execucao recusada = executar(argumentos(tmp.caminho(QStringLiteral("srv3"))), "gerente\nsenha\tcom tab\n");
    EXPECT_NE(recusada.codigo, 0);
    EXPECT_TRUE(recusada.erro.contains(QStringLiteral("caracteres de controle"))) << recusada.erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(tmp.caminho(QStringLiteral("srv3"))));
}

TEST(CriarServidor, GuardaAConexaoNomeadaParaODialogoDeLogin)
{
    testsupport::PastaTemporaria tmp;
    const QString pasta = tmp.caminho(QStringLiteral("srv"));
    const QString conexoes = tmp.caminho(QStringLiteral("qvr.conexao.ini"));
    const Execucao r = executar(argumentos(pasta) << QStringLiteral("--registrar-conexao") << QStringLiteral("Matriz")
                                                  << QStringLiteral("--arquivo-de-conexoes") << conexoes,
                                "gerente\nsenha forte\n");
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    QFile arquivo(conexoes);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("Matriz=Provider=SQLite;Data Source=%1;Initial Catalog=Empresa")
                                   .arg(QDir::toNativeSeparators(QFileInfo(pasta).absoluteFilePath()))))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("senha forte")));
    EXPECT_FALSE(texto.contains(QStringLiteral("gerente")));
}

TEST(CriarServidor, AdministradorNaLinhaDeComandoSoPedeASenha)
{
    testsupport::PastaTemporaria tmp;
    const QString pasta = tmp.caminho(QStringLiteral("srv"));
    const Execucao r = executar(argumentos(pasta) << QStringLiteral("--administrador") << QStringLiteral("chefe"),
                                "segredo1\n");
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_TRUE(db::sqlite::Server(pasta).checkPassword(QStringLiteral("chefe"), QStringLiteral("segredo1")));
}

struct EntradaCurta {
    const char *caso;
    const char *entrada;
};

class CriarServidorEntradaCurta : public ::testing::TestWithParam<EntradaCurta> {};

TEST_P(CriarServidorEntradaCurta, RecusaSemCriarNada)
{
    testsupport::PastaTemporaria tmp;
    const QString pasta = tmp.caminho(QStringLiteral("srv"));
    const Execucao r = executar(argumentos(pasta), GetParam().entrada);
    EXPECT_NE(r.codigo, 0);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("Entrada terminou antes de informar o administrador"))) << r.erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pasta));
}

INSTANTIATE_TEST_SUITE_P(Casos, CriarServidorEntradaCurta,
                         ::testing::Values(EntradaCurta{"Vazia", ""}, EntradaCurta{"SoOLogin", "gerente\n"}),
                         [](const auto &info) { return std::string(info.param.caso); });

TEST(CriarServidor, RecusaPastaExistente)
{
    testsupport::PastaTemporaria tmp;
    const QString pasta = tmp.caminho(QStringLiteral("srv"));
    ASSERT_EQ(executar(argumentos(pasta), "gerente\nsenha forte\n").codigo, 0);
    const QByteArray antes = [&] {
        QFile f(db::sqlite::Server(pasta).serverFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    const Execucao r = executar(argumentos(pasta), "intruso\noutra senha\n");
    EXPECT_NE(r.codigo, 0);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("já existe"))) << r.erro.toStdString();
    const db::sqlite::Server servidor(pasta);
    EXPECT_FALSE(servidor.loginExists(QStringLiteral("intruso")));
    QFile f(servidor.serverFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

}
