#include "Repositorio/core/Conexao.h"
#include "platform/db/ConnectionString.h"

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
        CasoDefinir{"Provider=SQLite;", "Password", "", "Provider=SQLite;Password="},
        // the name is the text before "=" as it stands: " User ID" is another key
        CasoDefinir{"A=1; User ID=x;User ID=u", "User ID", "Remover", "A=1; User ID=x"},
        CasoDefinir{"A=1; User ID=x;User ID=u", "User ID", "v", "A=1; User ID=x;User ID=v"},
        CasoDefinir{"A=1;User ID =x", "User ID", "v", "A=1;User ID =x;User ID=v"},
        // the other items stay as written, blanks and quotes too
        CasoDefinir{"Data Source= /srv ;Password=\" a;b \";User ID=x", "User ID", "y",
                    "Data Source= /srv ;Password=\" a;b \";User ID=y"}));

// The key read by the providers is the one set last: a key set again under its exact name wins
// over one written with other letters or blanks.
TEST(DefinirValorConexaoTest, OProvedorLeOValorDefinido)
{
    for (const char *antes : {"Provider=SQLite;user id=ana", "Provider=SQLite; User ID=ana", "Provider=SQLite;User ID =ana"}) {
        SCOPED_TRACE(antes);
        QString s = QString::fromUtf8(antes);
        DefinirValorConexao(s, QStringLiteral("User ID"), QStringLiteral("bia"));
        EXPECT_EQ(db::ConnectionString(s).userId(), QStringLiteral("bia")) << s.toStdString();
        EXPECT_TRUE(db::ConnectionString(s).has(QStringLiteral("user id")));
    }
}

TEST(ObterValorConexaoTest, LeOValorDaPrimeiraOcorrencia)
{
    const QString s = QStringLiteral("Provider=SQLite;Data Source=/srv/a b;User ID=ana;Password=;User ID=bia");
    EXPECT_EQ(ObterValorConexao(s, QStringLiteral("Data Source")), QStringLiteral("/srv/a b"));
    EXPECT_EQ(ObterValorConexao(s, QStringLiteral("User ID")), QStringLiteral("ana"));
    EXPECT_EQ(ObterValorConexao(s, QStringLiteral("Password")), QString());
    EXPECT_EQ(ObterValorConexao(s, QStringLiteral("user id")), QString());
    EXPECT_EQ(ObterValorConexao(s, QStringLiteral("Initial Catalog")), QString());

    // Names match as written and unquoted values keep their blanks; quoted ones lose only
    // their quotes.
    const QString t = QStringLiteral("A=1; User ID=x;User ID= joao ;Password=\" a;b \" ;Vazio=");
    EXPECT_EQ(ObterValorConexao(t, QStringLiteral("User ID")), QStringLiteral(" joao "));
    EXPECT_EQ(ObterValorConexao(t, QStringLiteral(" User ID")), QStringLiteral("x"));
    EXPECT_EQ(ObterValorConexao(t, QStringLiteral("Password")), QStringLiteral(" a;b "));
    EXPECT_EQ(ObterValorConexao(t, QStringLiteral("Vazio")), QString());
    EXPECT_EQ(ObterValorConexao(t, QStringLiteral("A ")), QString());
    // a value read and set again is read back the same
    QString u = t;
    DefinirValorConexao(u, QStringLiteral("User ID"), ObterValorConexao(t, QStringLiteral("User ID")));
    EXPECT_EQ(ObterValorConexao(u, QStringLiteral("User ID")), QStringLiteral(" joao "));
    EXPECT_EQ(db::ConnectionString(u).userId(), QStringLiteral(" joao "));
}

// Every shape of password an operator may type comes back as typed, and the keys around it
// keep their values.
TEST(SenhaNaConexaoTest, TodaFormaDeSenhaVoltaComoFoiDigitada)
{
    const char *const senhas[] = {"simples", "ab;cd", " antes", "depois ", "\"entre aspas\"", "'apostrofos'",
                                  "Remover", "a=b;c=d", "x\"y'z", ";", "\"", "a;\"b\";c", "  ", "Integrated Security=SSPI"};
    for (const char *s : senhas) {
        const QString senha = QString::fromUtf8(s);
        SCOPED_TRACE(s);
        QString cs = QStringLiteral("Provider=SQLite;Data Source=/srv/a b;User ID=ana");
        DefinirValorConexao(cs, QStringLiteral("Password"), senha);
        DefinirValorConexao(cs, QStringLiteral("Initial Catalog"), QStringLiteral("Empresa"));
        EXPECT_EQ(ObterValorConexao(cs, QStringLiteral("Password")), senha) << cs.toStdString();
        const db::ConnectionString lida(cs);
        EXPECT_EQ(lida.password(), senha);
        EXPECT_EQ(lida.userId(), QStringLiteral("ana"));
        EXPECT_EQ(lida.initialCatalog(), QStringLiteral("Empresa"));
        EXPECT_FALSE(lida.integratedSecurity());
        EXPECT_FALSE(lida.withoutPassword().contains(QStringLiteral("Password"))) << lida.withoutPassword().toStdString();
        EXPECT_EQ(db::ConnectionString(lida.withoutPassword()).initialCatalog(), QStringLiteral("Empresa"));
        // replaced again, the earlier value leaves nothing behind
        DefinirValorConexao(cs, QStringLiteral("Password"), QStringLiteral("outra"));
        EXPECT_EQ(ObterValorConexao(cs, QStringLiteral("Password")), QStringLiteral("outra")) << cs.toStdString();
        EXPECT_EQ(ObterValorConexao(cs, QStringLiteral("Initial Catalog")), QStringLiteral("Empresa"));
    }
    EXPECT_EQ(db::ConnectionString::item(QStringLiteral("Password"), QStringLiteral("ab;cd")), QStringLiteral("Password=\"ab;cd\""));
    EXPECT_EQ(db::ConnectionString::item(QStringLiteral("Password"), QStringLiteral("a\"b")), QStringLiteral("Password=\"a\"\"b\""));
    // written by hand in either quote, as OLE DB reads them
    EXPECT_EQ(db::ConnectionString(QStringLiteral("Password='it''s;x' ;User ID=a")).password(), QStringLiteral("it's;x"));
    EXPECT_EQ(db::ConnectionString(QStringLiteral("Password= dois  ;User ID=a")).password(), QStringLiteral("dois"));
}

TEST(SenhaNaConexaoTest, SenhaQueNaoViajaERecusadaComMotivo)
{
    for (const char *s : {"a\nb", "tab\there", "fim\r"}) {
        EXPECT_FALSE(MotivoSenhaRecusada(QString::fromUtf8(s)).isEmpty()) << s;
    }
    for (const char *s : {"ab;cd", " x ", "\"q\"", "Remover", "çãé€"}) {
        EXPECT_TRUE(MotivoSenhaRecusada(QString::fromUtf8(s)).isEmpty()) << s;
    }
}
}

namespace {
struct CasoGeral {
    const char *geral, *empresa, *resultado;
};

class ConexaoGeralNaPastaDaEmpresaTest : public ::testing::TestWithParam<CasoGeral> {};

// Whatever folder PEMPRESA.Geral names, an SQLite general database is the one of that name in
// the company's folder: a second folder would be a second handle and no atomic save.
TEST_P(ConexaoGeralNaPastaDaEmpresaTest, ResolveNaPastaDaEmpresa)
{
    const CasoGeral c = GetParam();
    EXPECT_EQ(ConexaoGeralNaPastaDaEmpresa(QString::fromUtf8(c.geral), QString::fromUtf8(c.empresa)).toStdString(),
              c.resultado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConexaoGeralNaPastaDaEmpresaTest,
    ::testing::Values(
        // as new servers write it
        CasoGeral{"Provider=SQLite;Data Source=.;Initial Catalog=TabelasQVR",
                  "Provider=SQLite;Data Source=/copia/srv;Initial Catalog=Empresa;User ID=ana;Password=x",
                  "Provider=SQLite;Data Source=/copia/srv;Initial Catalog=TabelasQVR"},
        // as older servers wrote it: the absolute folder they were made in
        CasoGeral{"Provider=SQLite;Data Source=/original/srv;Initial Catalog=TabelasQVR",
                  "Provider=SQLite;Data Source=/copia/srv;Initial Catalog=Empresa",
                  "Provider=SQLite;Data Source=/copia/srv;Initial Catalog=TabelasQVR"},
        // no provider named is the embedded one
        CasoGeral{"Data Source=/original/srv;Initial Catalog=TabelasQVR",
                  "Provider=SQLite;Data Source=/copia/srv;Initial Catalog=Empresa",
                  "Data Source=/copia/srv;Initial Catalog=TabelasQVR"},
        // keys in any case, repeated, or missing
        CasoGeral{"provider=sqlite;initial catalog=G;data source=/a;DATA SOURCE=/b",
                  "Provider=SQLite;Data Source=C:\\srv;Initial Catalog=Empresa",
                  "provider=sqlite;initial catalog=G;Data Source=C:\\srv"},
        CasoGeral{"Provider=SQLite;Initial Catalog=G;", "Provider=SQLite;data source=/srv",
                  "Provider=SQLite;Initial Catalog=G;Data Source=/srv"},
        // on a PostgreSQL server: the company's server and PostgreSQL database, never another
        CasoGeral{"Provider=PostgreSQL;Data Source=antigo:5432;Initial Catalog=Comum;PostgreSQL Database=velho",
                  "Provider=PostgreSQL;Data Source=db.exemplo:5433;Initial Catalog=Loja;PostgreSQL Database=novo;User ID=ana;Password=x",
                  "Provider=PostgreSQL;Data Source=db.exemplo:5433;Initial Catalog=Comum;PostgreSQL Database=novo"},
        CasoGeral{"Provider=PostgreSQL;Data Source=antigo;Initial Catalog=Comum;PostgreSQL Database=velho",
                  "Provider=PostgreSQL;Data Source=/run/postgresql;Initial Catalog=Loja",
                  "Provider=PostgreSQL;Data Source=/run/postgresql;Initial Catalog=Comum"},
        CasoGeral{"Provider=PostgreSQL;Initial Catalog=Comum", "Provider=PostgreSQL;Data Source=h;PostgreSQL Database=d",
                  "Provider=PostgreSQL;Initial Catalog=Comum;Data Source=h;PostgreSQL Database=d"},
        // a general database of one provider beside a company of the other is left as written
        CasoGeral{"Provider=PostgreSQL;Data Source=h;Initial Catalog=G", "Provider=SQLite;Data Source=/srv;Initial Catalog=Empresa",
                  "Provider=PostgreSQL;Data Source=h;Initial Catalog=G"},
        // another provider's string is its own business
        CasoGeral{"Provider=SQLOLEDB.1;Data Source=SERVIDOR;Initial Catalog=G",
                  "Provider=SQLite;Data Source=/srv;Initial Catalog=Empresa",
                  "Provider=SQLOLEDB.1;Data Source=SERVIDOR;Initial Catalog=G"}));
}
