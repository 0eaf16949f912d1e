/*
 * Checks that customer switches are loaded from the installation's ini file and can be asked for
 * by number or by a named function. The switches are global state, so they are all turned off
 * after each test and one test's settings do not reach the next.
 */
#include "Repositorio/core/Personalizacao.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class PersonalizacaoTest : public ::testing::Test {
protected:
    void TearDown() override { DesligarTodasAsPersonalizacoes(); }
    QString gravar(const QByteArray &conteudo)
    {
        const QString caminho = pasta.caminho(QStringLiteral("tessela.instalacao.ini"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    testsupport::PastaTemporaria pasta;
};

TEST_F(PersonalizacaoTest, LidasDoArquivoDaInstalacao)
{
    // Key names match in any case and blanks around the value are ignored, so " s " counts as S. S
    // and true turn a switch on, while an unknown word such as talvez leaves it off, like N and
    // false.
    CarregarPersonalizacao(gravar("[Personalizacao]\r\nPersonalizacaoCliente01=S\r\npersonalizacaocliente07=true\r\n"
                                  "PersonalizacaoCliente09=N\r\nPersonalizacaoCliente10=false\r\n"
                                  "PersonalizacaoCliente38= s \r\nPersonalizacaoCliente12=talvez\r\n"
                                  "[Outra]\r\nPersonalizacaoCliente02=S\r\n"));
    EXPECT_TRUE(PersonalizacaoCliente01());
    EXPECT_TRUE(PersonalizacaoCliente07());
    EXPECT_TRUE(PersonalizacaoCliente38());
    EXPECT_FALSE(PersonalizacaoCliente02()); // another section
    EXPECT_FALSE(PersonalizacaoCliente09());
    EXPECT_FALSE(PersonalizacaoCliente10());
    EXPECT_FALSE(PersonalizacaoCliente12());
    // 0 and 39 lie just outside the range 1 to 38 and answer false instead of failing.
    EXPECT_FALSE(PersonalizacaoCliente(0));
    EXPECT_FALSE(PersonalizacaoCliente(39));
}

TEST_F(PersonalizacaoTest, SemArquivoTodasDesligadasEOsTestesLigamUma)
{
    CarregarPersonalizacao(pasta.caminho(QStringLiteral("nao-existe.ini")));
    for (int i = 1; i <= 38; ++i) {
        EXPECT_FALSE(PersonalizacaoCliente(i)) << i;
    }
    DefinirPersonalizacaoCliente(17, true);
    EXPECT_TRUE(PersonalizacaoCliente17());
    EXPECT_FALSE(PersonalizacaoCliente34());
}

}
