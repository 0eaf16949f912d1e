/*
 * Checks the encryption of stored secrets with a key kept in a file of the installation.
 * Encrypting creates the key file on first need and gives text with the TSG1: prefix; decrypting
 * needs the same key file and raises EErro for anything it cannot accept. The path of the key is
 * global, so each test points it into its own temporary folder and clears it afterwards. The tests
 * tell the refusals apart by words in their messages.
 */
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Segredos.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

class SegredosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The config folder does not exist yet, so creating the key has to create its folder as
        // well. Only the path is set here, and tests that need a key cause it to be made.
        chave = pasta.caminho(QStringLiteral("config/tessela.chave"));
        DefinirArquivoDaChaveDeSegredos(chave);
    }
    void TearDown() override { DefinirArquivoDaChaveDeSegredos({}); }

    // The message DecifrarSegredo raises, empty when it does not raise.
    static QString erroAoDecifrar(const QString &guardado)
    {
        // Only EErro is turned into text; an exception of another type would escape and fail the
        // test.
        try {
            DecifrarSegredo(guardado);
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }

    // The stored text with one byte of its decoded form flipped.
    static QString alterado(const QString &guardado, int posicaoDoFim)
    {
        // Skips the five characters of the prefix and counts posicaoDoFim from 1 for the last
        // byte. Flipping one bit always changes the byte, and encoding again keeps the text valid
        // base64, so the refusal comes from the content and not from the form.
        QByteArray dados = QByteArray::fromBase64(guardado.mid(5).toLatin1());
        dados[dados.size() - posicaoDoFim] = char(dados[dados.size() - posicaoDoFim] ^ 0x01);
        return QStringLiteral("TSG1:") + QString::fromLatin1(dados.toBase64());
    }

    testsupport::PastaTemporaria pasta;
    QString chave;
};

TEST_F(SegredosTest, IdaEVoltaComAcentosETextoLongo)
{
    const QString curto = QStringLiteral("senha çãé ÀÕü ✓ 123");
    const QString guardado = CifrarSegredo(curto);
    EXPECT_TRUE(guardado.startsWith(u"TSG1:"));
    EXPECT_TRUE(EhSegredoCifrado(guardado));
    EXPECT_FALSE(guardado.contains(u"senha"));
    EXPECT_EQ(DecifrarSegredo(guardado), curto);

    QString longo;
    // Two thousand numbered pieces with accents make a text far longer than one cipher block, with
    // no two pieces alike.
    for (int i = 0; i < 2000; ++i)
        longo += QStringLiteral("Ação nº %1; ").arg(i);
    EXPECT_EQ(DecifrarSegredo(CifrarSegredo(longo)), longo);
}

TEST_F(SegredosTest, DuasCifrasDoMesmoTextoDiferem)
{
    // Equal secrets must not give equal stored text, so stored values cannot be compared to learn
    // whether two secrets match; they have to be decrypted first.
    const QString a = CifrarSegredo(QStringLiteral("mesma senha"));
    const QString b = CifrarSegredo(QStringLiteral("mesma senha"));
    EXPECT_NE(a, b);
    EXPECT_EQ(DecifrarSegredo(a), DecifrarSegredo(b));
}

TEST_F(SegredosTest, CifraOuEtiquetaAlteradaRecusada)
{
    const QString guardado = CifrarSegredo(QStringLiteral("segredo"));
    // The authentication tag is the last 16 bytes, so position 17 from the end is the last byte of
    // the cipher text and position 1 is the last byte of the tag. A change in either must be
    // noticed.
    const QString naCifra = alterado(guardado, 16 + 1);
    const QString naEtiqueta = alterado(guardado, 1);
    EXPECT_TRUE(erroAoDecifrar(naCifra).contains(u"danificado")) << erroAoDecifrar(naCifra).toStdString();
    EXPECT_TRUE(erroAoDecifrar(naEtiqueta).contains(u"danificado"));
    EXPECT_FALSE(erroAoDecifrar(QStringLiteral("TSG1:AAAA")).isEmpty()); // too short
    EXPECT_FALSE(erroAoDecifrar(QStringLiteral("TSG1:não é base64!")).isEmpty());
    // Dropping four base64 characters removes whole groups, so what remains still decodes and it
    // is the shortened content that is refused.
    EXPECT_FALSE(erroAoDecifrar(guardado.left(guardado.size() - 4)).isEmpty()); // cut
}

TEST_F(SegredosTest, TextoSemPrefixoNuncaLidoComoClaro)
{
    // With a key in place, the refusal below can only come from the missing prefix. The prefix is
    // also case-sensitive, as tsg1: shows.
    CriarChaveDeSegredos();
    EXPECT_FALSE(EhSegredoCifrado(QStringLiteral("senha antiga")));
    EXPECT_TRUE(erroAoDecifrar(QStringLiteral("senha antiga")).contains(u"não é um segredo cifrado"));
    EXPECT_FALSE(erroAoDecifrar(QStringLiteral("tsg1:abc")).isEmpty());
}

TEST_F(SegredosTest, SemChaveRecusaComCaminhoENadaCriaAoLer)
{
    const QString guardado = CifrarSegredo(QStringLiteral("segredo"));
    const QString outra = pasta.caminho(QStringLiteral("nao-existe/tessela.chave"));
    // The secret was encrypted with a key that exists, and then the path is moved to a folder that
    // does not. Reading must name the expected path and create neither file nor folder, since a
    // fresh key could not open the old secret.
    DefinirArquivoDaChaveDeSegredos(outra);
    EXPECT_EQ(ArquivoDaChaveDeSegredos(), outra);
    const QString mensagem = erroAoDecifrar(guardado);
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("A chave de segredos da instalação não foi encontrada em '%1'").arg(outra)))
        << mensagem.toStdString();
    EXPECT_FALSE(QFileInfo::exists(outra));
    EXPECT_FALSE(QFileInfo::exists(pasta.caminho(QStringLiteral("nao-existe"))));
}

TEST_F(SegredosTest, OutraChaveRecusada)
{
    const QString guardado = CifrarSegredo(QStringLiteral("segredo"));
    DefinirArquivoDaChaveDeSegredos(pasta.caminho(QStringLiteral("outra.chave")));
    CriarChaveDeSegredos();
    EXPECT_NE(testsupport::LerArquivo(chave), testsupport::LerArquivo(pasta.caminho(QStringLiteral("outra.chave"))));
    // Another key gets a message of its own, distinct from the one for damaged text. Going back to
    // the first key makes the same stored text readable again.
    EXPECT_TRUE(erroAoDecifrar(guardado).contains(u"outra chave"));
    DefinirArquivoDaChaveDeSegredos(chave);
    EXPECT_EQ(DecifrarSegredo(guardado), QStringLiteral("segredo"));
}

TEST_F(SegredosTest, ChaveCriadaSoParaODonoUmaVez)
{
    EXPECT_FALSE(QFileInfo::exists(chave));
    CifrarSegredo(QStringLiteral("primeiro")); // the first need creates it
    ASSERT_TRUE(QFileInfo::exists(chave));
    const QByteArray bytes = testsupport::LerArquivo(chave);
    EXPECT_EQ(bytes.size(), 32);
    // Replacing the key would make every secret encrypted with it unreadable, so a second creation
    // must leave the same 32 bytes.
    CriarChaveDeSegredos(); // an existing key is kept
    EXPECT_EQ(testsupport::LerArquivo(chave), bytes);
#ifdef Q_OS_UNIX
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(chave).constData(), &st), 0);
    // The mask keeps the nine permission bits: read and write for the owner, nothing for group or
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
}

#ifdef Q_OS_UNIX
TEST_F(SegredosTest, ChaveLegivelPeloGrupoRecusada)
{
    const QString guardado = CifrarSegredo(QStringLiteral("segredo"));
    // Adds only group read to the permissions of a valid key. Decrypting, encrypting and creating
    // must each refuse it, so the check is not limited to reading secrets.
    ASSERT_TRUE(QFile::setPermissions(chave, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    EXPECT_TRUE(erroAoDecifrar(guardado).contains(u"outros usuários")) << erroAoDecifrar(guardado).toStdString();
    EXPECT_THROW(CifrarSegredo(QStringLiteral("novo")), EErro);
    EXPECT_THROW(CriarChaveDeSegredos(), EErro);
}
#endif

TEST_F(SegredosTest, ChaveDeTamanhoErradoRecusada)
{
    const QString guardado = CifrarSegredo(QStringLiteral("segredo"));
    QFile f(chave);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // One extra byte makes the key 33 bytes long. It must be refused as damaged, not cut back to
    // 32.
    f.write("x");
    f.close();
    EXPECT_TRUE(erroAoDecifrar(guardado).contains(u"danificada"));
}

TEST_F(SegredosTest, VazioContinuaVazioSemChave)
{
    // Empty text passes through both ways unchanged and is not counted as encrypted. No key is
    // needed for it, so none is created.
    EXPECT_EQ(CifrarSegredo(QString()), QString());
    EXPECT_EQ(DecifrarSegredo(QString()), QString());
    EXPECT_FALSE(EhSegredoCifrado(QString()));
    EXPECT_FALSE(QFileInfo::exists(chave));
}

}
