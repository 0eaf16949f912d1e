// The partner company's database, "pud", from the installation's setting: its sellers,
// registrations and classes read by name, never written, gone with the setting.
#include "Repositorio/core/BancoParceiro.h"
#include "support/BancoCopiado.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Both installations are created with this password for admin, so conexao() can log in to either
// folder. It has no semicolon or quote and can stand unquoted in a connection string.
const QString kSenhaParceiro = QStringLiteral("S3nh@DoParceiro");

class BancoParceiro : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        nossa = tmp.caminho(QStringLiteral("nossa"));
        testsupport::CriarBancoNovo(nossa, QStringLiteral("Empresa"), QStringLiteral("TabelasQVR"), QStringLiteral("admin"),
                                 kSenhaParceiro, QStringLiteral("Nossa"));
        // Pasta=parceira in the tests names this folder relative to the settings file, which
        // instalacao() writes under the same temporary root, so the two spellings must agree.
        parceira = tmp.caminho(QStringLiteral("parceira"));
        testsupport::CriarBancoNovo(parceira, QStringLiteral("Loja"), QStringLiteral("GeralLoja"), QStringLiteral("admin"),
                                 kSenhaParceiro, QStringLiteral("Loja Parceira"));
        // the partner's own program writes its rows
        db::Connection geralDaLoja, loja;
        geralDaLoja.setConnectionString(conexao(parceira, QStringLiteral("GeralLoja")));
        geralDaLoja.open();
        // Registration 7 gets the class Vendedor here and a VENDEDOR row below; 8 gets neither.
        // The joins in vendedores() must therefore give one name and leave out 'Só cliente'.
        geralDaLoja.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Vendedora da loja');"
                                           "insert into CADASTRO (NUMCAD, NOMECAD) values (8, 'Só cliente');"
                                           "insert into Classe (Nome) values ('Vendedor');"
                                           "insert into CLASSCAD (NUMCAD, Classe) values (7, 'Vendedor')"));
        loja.setConnectionString(conexao(parceira, QStringLiteral("Loja")));
        loja.open();
        loja.execute(QStringLiteral("insert into VENDEDOR (numcad, ATIVO) values (7, 'S')"));
        loja.close();
        geralDaLoja.close();
        // as the data module connects: the company, then its general database
        empresa.setConnectionString(conexao(nossa, QStringLiteral("Empresa")));
        empresa.open();
        geral.setConnectionString(conexao(nossa, QStringLiteral("TabelasQVR")));
        geral.open();
    }

    // The three-argument arg() fills the markers in one pass, so a percent sign in the folder's
    // path is not taken for another marker.
    static QString conexao(const QString &pasta, const QString &banco)
    {
        return QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=%2;User ID=admin;Password=%3")
            .arg(pasta, banco, kSenhaParceiro);
    }
    // Each call truncates and rewrites the same file, so a second call replaces the earlier
    // settings. The QFile is closed by its destructor on return, before the caller reads the path.
    QString instalacao(const QString &texto)
    {
        const QString caminho = tmp.caminho(QStringLiteral("tessela.instalacao.ini"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(texto.toUtf8());
        return caminho;
    }
    // Reads through empresa, not through a connection to the partner. Vendedor lives in the
    // partner's Loja while Cadastro and ClassCad live in GeralLoja, so the query works only if pud
    // reaches both databases. A failure leaves as db::Error, which one test expects.
    QStringList vendedores()
    {
        db::Dataset d;
        d.setConnection(&empresa);
        d.setSql(QStringLiteral("select c.NOMECAD from pud..Vendedor v join pud..Cadastro c on c.NUMCAD = v.numcad "
                                "join pud..ClassCad k on k.NUMCAD = c.NUMCAD and k.Classe = 'Vendedor' order by c.NOMECAD"));
        d.open();
        QStringList nomes;
        for (d.first(); !d.eof(); d.next())
            nomes << d.field(0).asString();
        return nomes;
    }
    // Gives the error text of a refused statement, or an empty string when it was accepted, so
    // comparing with QString() asserts success. Exceptions other than db::Error pass through and
    // fail the test.
    QString recusa(const QString &sql)
    {
        try {
            empresa.execute(sql);
        } catch (const db::Error &e) {
            return e.message();
        }
        return {};
    }

    // Declared first so that it is destroyed last: the connections below have their database files
    // in this folder and must go before it.
    testsupport::PastaTemporaria tmp;
    QString nossa, parceira;
    db::Connection empresa{QStringLiteral("Empresa")};
    db::Connection geral{QStringLiteral("Geral")};
};

TEST_F(BancoParceiro, ConfiguradoLeVendedoresCadastrosEClassesDaParceira)
{
    const TBancoParceiro p = LerBancoParceiro(instalacao(QStringLiteral("[BancoParceiro]\nPasta=parceira\nBanco=Loja\n")));
    EXPECT_EQ(p.Pasta, parceira);  // relative to the installation file
    AnexarBancoParceiro(empresa, p);
    // the general database is the one the partner's PEMPRESA.Geral names
    EXPECT_EQ(vendedores(), QStringList{QStringLiteral("Vendedora da loja")});
    EXPECT_TRUE(recusa(QStringLiteral("update pud..Cadastro set NOMECAD = 'x'")).contains(u"somente para leitura"));
    EXPECT_TRUE(recusa(QStringLiteral("insert into pud..Vendedor (numcad) values (8)")).contains(u"somente para leitura"));
    EXPECT_EQ(vendedores(), QStringList{QStringLiteral("Vendedora da loja")});
    // our own registrations are still ours
    EXPECT_EQ(recusa(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (1, 'Nosso')")), QString());
    EXPECT_EQ(recusa(QStringLiteral("delete from CADASTRO where NUMCAD = 1")), QString());
}

TEST_F(BancoParceiro, SemConfiguracaoNaoHaPud)
{
    AnexarBancoParceiro(empresa, LerBancoParceiro(instalacao(QStringLiteral("[BancoParceiro]\nPasta=parceira\nBanco=Loja\n"))));
    // Shows that pud was attached, so its absence below is the work of the second call.
    ASSERT_EQ(vendedores().size(), 1);
    AnexarBancoParceiro(empresa, LerBancoParceiro(instalacao(QStringLiteral("[Personalizacao]\nPersonalizacaoCliente31=S\n"))));
    EXPECT_TRUE(empresa.session().partners().isEmpty());
    EXPECT_THROW(vendedores(), db::Error);
    EXPECT_TRUE(recusa(QStringLiteral("select * from pud..Vendedor")).contains(QStringLiteral("Banco de dados desconhecido")));
}

TEST_F(BancoParceiro, UmaConfiguracaoErradaDizOQueFalta)
{
    // Reading and attaching share one try block, so the cases hold whichever of the two steps
    // reports the problem.
    auto mensagem = [&](const QString &ini) {
        try {
            AnexarBancoParceiro(empresa, LerBancoParceiro(instalacao(ini)));
        } catch (const db::Error &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_TRUE(mensagem(QStringLiteral("[BancoParceiro]\nPasta=parceira\n")).contains(u"Banco"));
    EXPECT_TRUE(mensagem(QStringLiteral("[BancoParceiro]\nPasta=parceira\nBanco=Outra\n")).contains(u"\"Outra\""));
    // Without BancoGeral the general database is found from PEMPRESA.Geral, as in the first test;
    // the name given here takes precedence and is the one reported.
    EXPECT_TRUE(mensagem(QStringLiteral("[BancoParceiro]\nPasta=parceira\nBanco=Loja\nBancoGeral=Nenhum\n")).contains(u"\"Nenhum\""));
}

}
