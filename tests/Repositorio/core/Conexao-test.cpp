#include "Repositorio/core/Conexao.h"

#include <gtest/gtest.h>

namespace {
struct CasoDefinir {
    const char *antes, *chave, *valor, *depois;
};

class DefinirValorConexaoTest : public ::testing::TestWithParam<CasoDefinir> {};

TEST_P(DefinirValorConexaoTest, ReescreveUmaChave)
{
    const CasoDefinir c = GetParam();
    QString s = QString::fromUtf8(c.antes);
    DefinirValorConexao(s, QString::fromUtf8(c.chave), QString::fromUtf8(c.valor));
    EXPECT_EQ(s.toStdString(), c.depois);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DefinirValorConexaoTest,
    ::testing::Values(
        CasoDefinir{"Provider=SQLite;Data Source=/srv", "User ID", "ana", "Provider=SQLite;Data Source=/srv;User ID=ana"},
        CasoDefinir{"Provider=SQLite;User ID=ana;Password=x", "User ID", "bia", "Provider=SQLite;User ID=bia;Password=x"},
        CasoDefinir{"Provider=SQLite;Integrated Security=SSPI", "Integrated Security", "Remover", "Provider=SQLite"},
        // removing a key that is not there leaves the string as it was
        CasoDefinir{"Provider=SQLite;Data Source=/srv", "Integrated Security", "Remover", "Provider=SQLite;Data Source=/srv"},
        // names compare case-sensitively: "user id" is another key
        CasoDefinir{"Provider=SQLite;user id=ana", "User ID", "bia", "Provider=SQLite;user id=ana;User ID=bia"},
        // only the first item of a repeated name is replaced
        CasoDefinir{"A=1;A=2", "A", "3", "A=3;A=2"},
        CasoDefinir{"", "Provider", "SQLite", "Provider=SQLite"},
        CasoDefinir{"Provider=SQLite;", "Password", "", "Provider=SQLite;Password="}));

TEST(ObterValorConexaoTest, LeOValorDaPrimeiraOcorrencia)
{
    const QString s = QStringLiteral("Provider=SQLite;Data Source=/srv/a b;User ID=ana;Password=;User ID=bia");
    EXPECT_EQ(ObterValorConexao(s, QStringLiteral("Data Source")), QStringLiteral("/srv/a b"));
    EXPECT_EQ(ObterValorConexao(s, QStringLiteral("User ID")), QStringLiteral("ana"));
    EXPECT_EQ(ObterValorConexao(s, QStringLiteral("Password")), QString());
    EXPECT_EQ(ObterValorConexao(s, QStringLiteral("user id")), QString());
    EXPECT_EQ(ObterValorConexao(s, QStringLiteral("Initial Catalog")), QString());
}
}
