// The remote cash desk's configuration file: its four lines as the remote module deciphers
// them, the password only as the installation's secret, owner-only, one path however the
// folder ends, and replaced whole.
#include "Caixas/CaixaInfo.h"
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Segredos.h"
#include "Repositorio/core/Texto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Calls the generator directly, with no window or database: a folder, an access record and a flag
// telling whether the login is an administrator's. Decifrado undoes the cipher of the whole file,
// and the password inside it needs DecifrarSegredo as a second step. Both steps run with the key
// file that SetUp places in the temporary folder. The tests look at the text, at the permissions,
// at what replaces an older file and at what a refusal leaves on disk.
class CaixaInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        DefinirArquivoDaChaveDeSegredos(pasta.filePath(QStringLiteral("chave")));
    }
    void TearDown() override { DefinirArquivoDaChaveDeSegredos(QString()); }
    QString Decifrado(const QString &caminho)
    {
        QFile f(caminho);
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a string.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return DescriptografarTexto(AnsiParaTexto(f.readAll()), true);
    }
    QTemporaryDir pasta;
    // The record is shared and const; a test that needs another value changes a copy of it.
    const caixas::TAcessoDoCaixaRemoto acesso{QStringLiteral("servidor"), QStringLiteral("Empresa"), QStringLiteral("caixa_remoto"),
                                              QStringLiteral("s3nha-do-caixa")};
};

TEST_F(CaixaInfo, QuatroLinhasComASenhaSoComoSegredo)
{
    const QString caminho = caixas::GerarArquivoConfiguracao(pasta.path(), acesso, false);
    EXPECT_EQ(caminho, pasta.filePath(QStringLiteral("Caixa.info")));
    const QString texto = Decifrado(caminho);
    const QStringList linhas = texto.split(QStringLiteral("\r\n"));
    // The fourth line ends in CR LF too, so the split gives a fifth, empty piece.
    ASSERT_EQ(linhas.size(), 5) << texto.toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("Servidor=servidor"));
    EXPECT_EQ(linhas[1], QStringLiteral("Banco=Empresa"));
    EXPECT_EQ(linhas[2], QStringLiteral("Admin=caixa_remoto"));
    ASSERT_TRUE(linhas[3].startsWith(QStringLiteral("Senha=TSG1:"))) << linhas[3].toStdString();
    EXPECT_TRUE(linhas[4].isEmpty());
    // "Senha=" is six characters long, so mid(6) hands over the secret from its TSG1: prefix on,
    // and deciphering it must give back the password as supplied.
    EXPECT_EQ(DecifrarSegredo(linhas[3].mid(6)), acesso.Senha);
    EXPECT_FALSE(texto.contains(acesso.Senha));
    // The mask keeps the read and write bits of owner, group and others. Further bits that the
    // platform reports, such as those for the current user, do not disturb the comparison.
    EXPECT_EQ(QFile(caminho).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                              QFileDevice::WriteOther | QFileDevice::ReadOwner | QFileDevice::WriteOwner),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(CaixaInfo, UmCaminhoComOuSemBarraFinalEUmaSegundaGeracaoSubstitui)
{
    // The bare folder, a final backslash, a final slash and surrounding spaces must all lead to
    // the same path.
    for (const QString &p : {pasta.path(), pasta.path() + u'\\', pasta.path() + u'/', QStringLiteral("  ") + pasta.path() + u' '})
        EXPECT_EQ(caixas::CaminhoDoCaixaInfo(p), pasta.filePath(QStringLiteral("Caixa.info"))) << p.toStdString();
    const QString caminho = pasta.filePath(QStringLiteral("Caixa.info"));
    {
        // a file left open to others is replaced owner-only
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo conteúdo bem mais longo que o novo, para ver que nada dele sobra no fim do arquivo " + QByteArray(400, 'x'));
        antigo.close();
        antigo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    }
    // The first call replaces the loose file and the second replaces the first one's output. Only
    // Banco differs between them, so reading "Banco=Outra" shows that the later content won.
    caixas::GerarArquivoConfiguracao(pasta.path() + u'\\', acesso, false);
    caixas::TAcessoDoCaixaRemoto outro = acesso;
    outro.Banco = QStringLiteral("Outra");
    caixas::GerarArquivoConfiguracao(pasta.path(), outro, false);
    EXPECT_TRUE(Decifrado(caminho).startsWith(QStringLiteral("Servidor=servidor\r\nBanco=Outra\r\n")));
    EXPECT_FALSE(QFile(caminho).permissions() & QFileDevice::ReadOther);
    // Hidden files are listed as well, so a temporary or backup copy with "Caixa" in its name
    // would raise the count above one. The key file, named "chave", does not match.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Caixa")).size(), 1);
}

TEST_F(CaixaInfo, UmLoginDeAdministradorERecusadoSemArquivo)
{
    try {
        // The access data is the same that succeeds elsewhere; the third argument alone, true for
        // an administrator, causes the refusal.
        caixas::GerarArquivoConfiguracao(pasta.path(), acesso, true);
        ADD_FAILURE() << "aceito";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("O usuário do caixa remoto não pode ser administrador"));
    }
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("Caixa.info"))));
    // a folder that does not exist leaves nothing behind either
    EXPECT_THROW(caixas::GerarArquivoConfiguracao(pasta.filePath(QStringLiteral("falta")), acesso, false), EErro);
    // The generator must not create the missing folder on its way to failing.
    EXPECT_FALSE(QDir(pasta.filePath(QStringLiteral("falta"))).exists());
}

}
