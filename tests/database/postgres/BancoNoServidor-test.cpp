// A new company on a PostgreSQL server: the database, the schemas and the administrator made
// by the program's own code, reached as that administrator, and nothing left behind when it
// fails.
#include "platform/db/postgres/PgFixture.h"

#include "database/BancoNovo.h"
#include "database/Esquema.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using database::TipoBanco;

class BancoNoServidor : public PgFixture {
protected:
    void TearDown() override
    {
        // the databases the tests made go before their roles
        if (created)
            for (const QString &banco : bancos)
                admin->executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(banco));
        PgFixture::TearDown();
    }

    // The server's connection as the fixture's superuser, on PostgreSQL database `banco`.
    QString servidor(const QString &banco) const
    {
        using db::ConnectionString;
        return QStringList{ConnectionString::item(QStringLiteral("Provider"), QStringLiteral("PostgreSQL")),
                           ConnectionString::item(QStringLiteral("Data Source"), server()),
                           ConnectionString::item(QStringLiteral("User ID"), user),
                           ConnectionString::item(QStringLiteral("Password"), password),
                           ConnectionString::item(QStringLiteral("PostgreSQL Database"), banco)}
            .join(u';');
    }

    QString novoBanco()
    {
        bancos << database + QStringLiteral("_novo%1").arg(bancos.size());
        return bancos.back();
    }
    QString novoPapel()
    {
        roles << database + QStringLiteral("_adm%1").arg(roles.size());
        return roles.back();
    }

    // One value of the fixture's superuser on PostgreSQL database `banco`.
    QVariant valor(const QString &banco, const QString &sql, const QVariantList &valores = {})
    {
        db::Connection c(QStringLiteral("consulta"));
        c.setConnectionString(cs(QStringLiteral("public"), user, password, banco));
        c.open();
        const db::Rowset r = c.session().queryNative(c, sql, valores);
        return r.rows.empty() ? QVariant() : r.rows.front().front();
    }
    bool bancoExiste(const QString &banco)
    {
        return valor(QStringLiteral("postgres"), QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = $1"), {banco}).toInt() > 0;
    }
    bool papelExiste(const QString &papel)
    {
        return valor(QStringLiteral("postgres"), QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = $1"), {papel}).toInt() > 0;
    }
    QStringList esquemas(const QString &banco)
    {
        db::Connection c(QStringLiteral("consulta"));
        c.setConnectionString(cs(QStringLiteral("public"), user, password, banco));
        c.open();
        QStringList out;
        for (const auto &linha : c.session().queryNative(c, QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname NOT LIKE 'pg\\_%' "
                                                                               "AND nspname <> 'information_schema' ORDER BY 1")).rows)
            out << linha.front().toString();
        return out;
    }

    QStringList bancos;
};

const QString kSenha = QStringLiteral("Senha;Forte'42\"x");

TEST_F(BancoNoServidor, AEmpresaNovaAbreComoOAdministradorEAlcancaOGeral)
{
    const QString banco = novoBanco(), adm = novoPapel();
    const QString conexao = database::CriarBancoNoServidor(servidor(banco), QStringLiteral("Loja"), QStringLiteral("Comum"), adm,
                                                           kSenha, QStringLiteral("  Construção Ação Ltda "));
    const db::ConnectionString dada(conexao);
    EXPECT_EQ(dada.provider(), QStringLiteral("PostgreSQL"));
    EXPECT_EQ(dada.dataSource(), server());
    EXPECT_EQ(dada.initialCatalog(), QStringLiteral("Loja"));
    EXPECT_EQ(dada.value(QStringLiteral("PostgreSQL Database")), banco);
    EXPECT_FALSE(dada.has(QStringLiteral("Password")) || dada.has(QStringLiteral("User ID"))) << conexao.toStdString();
    EXPECT_FALSE(conexao.contains(kSenha) || conexao.contains(password)) << conexao.toStdString();

    // the administrator's own login on the string given: the company and its general schema
    auto comLogin = [&](const QString &texto, const QString &senha) {
        return texto + QStringLiteral(";User ID=") + adm + u';' + db::ConnectionString::item(QStringLiteral("Password"), senha);
    };
    db::Connection empresa(QStringLiteral("Empresa"));
    empresa.setConnectionString(comLogin(conexao, kSenha));
    empresa.open();
    EXPECT_EQ(database::RevisaoDoEsquema(empresa), database::RevisaoMaisRecente(TipoBanco::Empresa));
    EXPECT_EQ(database::RevisaoDoEsquema(empresa, QStringLiteral("Comum")), database::RevisaoMaisRecente(TipoBanco::Geral));

    auto linhas = [&](const QString &sql) { return empresa.session().queryNative(empresa, sql, {}).rows; };
    const auto pempresa = linhas(QStringLiteral("SELECT \"RAZAO_SOC\", \"Geral\", \"RevisaoDoBD\", \"MascEvento\", "
                                                "\"ArmazenarImagensEmDisco\" FROM \"Loja\".\"PEMPRESA\""));
    ASSERT_EQ(pempresa.size(), 1u);
    EXPECT_EQ(pempresa[0][0].toString(), QStringLiteral("Construção Ação Ltda"));
    const QString geral = pempresa[0][1].toString();
    EXPECT_EQ(geral, database::ConexaoDoBancoGeralNoServidor(server(), banco, QStringLiteral("Comum")));
    EXPECT_FALSE(db::ConnectionString(geral).has(QStringLiteral("Password")) || db::ConnectionString(geral).has(QStringLiteral("User ID")))
        << geral.toStdString();
    EXPECT_FALSE(geral.contains(kSenha) || geral.contains(password)) << geral.toStdString();
    EXPECT_EQ(pempresa[0][2].toInt(), database::kRevisaoDoBancoNovo);
    EXPECT_EQ(pempresa[0][3].toString(), QStringLiteral("X.XX.XXX"));
    EXPECT_EQ(pempresa[0][4].toString(), QStringLiteral("N"));
    for (const char *tabela : {"PARFN", "PARHIS", "PARFROTA"})
        EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM \"Loja\".\"%1\"").arg(QLatin1String(tabela)))[0][0].toInt(), 1) << tabela;
    const auto operador = linhas(QStringLiteral("SELECT \"Numero\", \"NOME\", \"SUSPENSO\", \"SUPER\" FROM \"Loja\".\"OPERADOR\""));
    ASSERT_EQ(operador.size(), 1u);
    EXPECT_EQ(operador[0], (QVariantList{1, adm, QStringLiteral("N"), QStringLiteral("S")}));

    // PEMPRESA.Geral with the operator's login reaches the general schema on the same server
    db::Connection comum(QStringLiteral("Geral"));
    comum.setConnectionString(comLogin(geral, kSenha));
    comum.open();
    EXPECT_EQ(database::RevisaoDoEsquema(comum), database::RevisaoMaisRecente(TipoBanco::Geral));

    // the role: a login that makes the operators' logins, owner of both schemas, its password
    // kept by the server as a SCRAM verifier
    EXPECT_EQ(valor(banco, QStringLiteral("SELECT rolcanlogin AND rolcreaterole AND NOT rolsuper FROM pg_roles WHERE rolname = $1"), {adm})
                  .toBool(),
              true);
    EXPECT_EQ(valor(banco, QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname IN ('Loja', 'Comum') "
                                          "AND pg_get_userbyid(nspowner) = $1"),
                    {adm})
                  .toInt(),
              2);
    EXPECT_TRUE(valor(banco, QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = $1"), {adm})
                    .toString()
                    .startsWith(QLatin1String("SCRAM-SHA-256$")));

    // a wrong password is refused
    db::Connection errada(QStringLiteral("Errada"));
    errada.setConnectionString(comLogin(conexao, QStringLiteral("outra")));
    EXPECT_THROW(errada.open(), db::LoginError);
}

// A role that may create databases and roles, without being a superuser: it cannot hand
// schemas over to a role it is no member of, and gives every right on them instead.
TEST_F(BancoNoServidor, UmPapelQueSoCriaBancosEPapeisCriaAEmpresa)
{
    const QString criador = novoPapel();
    admin->executeNative(QStringLiteral("CREATE ROLE \"%1\" LOGIN CREATEDB CREATEROLE PASSWORD 'Criador-1'").arg(criador));
    const QString banco = novoBanco(), adm = novoPapel();
    const QString doServidor = QStringLiteral("Provider=PostgreSQL;Data Source=%1;User ID=%2;Password=Criador-1;PostgreSQL Database=%3")
                                   .arg(server(), criador, banco);
    const QString conexao = database::CriarBancoNoServidor(doServidor, QStringLiteral("Loja"), QStringLiteral("Comum"), adm, kSenha,
                                                           QStringLiteral("Loja Ltda"));
    db::Connection empresa(QStringLiteral("Empresa"));
    empresa.setConnectionString(conexao + QStringLiteral(";User ID=%1;").arg(adm) + db::ConnectionString::item(QStringLiteral("Password"), kSenha));
    empresa.open();
    EXPECT_EQ(database::RevisaoDoEsquema(empresa, QStringLiteral("Comum")), database::RevisaoMaisRecente(TipoBanco::Geral));
    EXPECT_EQ(empresa.session().queryNative(empresa, QStringLiteral("SELECT \"NOME\" FROM \"Loja\".\"OPERADOR\""), {}).rows.at(0).at(0),
              QVariant(adm));
    EXPECT_TRUE(valor(banco, QStringLiteral("SELECT has_schema_privilege($1, 'Loja', 'CREATE') AND has_schema_privilege($1, 'Comum', 'USAGE')"),
                      {adm})
                    .toBool());
    empresa.close();

    // and what fails under it goes with the database it made
    const QString outroBanco = novoBanco(), outro = novoPapel();
    EXPECT_THROW(database::CriarBancoNoServidor(QString(doServidor).replace(banco, outroBanco), QStringLiteral("Loja"),
                                                QStringLiteral("Comum"), outro, kSenha, QString(61, u'x')),
                 db::Error);
    EXPECT_FALSE(bancoExiste(outroBanco));
    EXPECT_FALSE(papelExiste(outro));
}

// A second company in the same PostgreSQL database with the same administrator, whose
// password must be the one it has: the role is kept as it was.
TEST_F(BancoNoServidor, OutraEmpresaNoMesmoBancoComOMesmoAdministrador)
{
    const QString banco = novoBanco(), adm = novoPapel();
    database::CriarBancoNoServidor(servidor(banco), QStringLiteral("Loja"), QStringLiteral("Comum"), adm, kSenha, QStringLiteral("A"));
    const QString verificador = valor(banco, QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = $1"), {adm}).toString();
    EXPECT_THROW(database::CriarBancoNoServidor(servidor(banco), QStringLiteral("Filial"), QStringLiteral("Comum2"), adm,
                                                QStringLiteral("outra"), QStringLiteral("B")),
                 db::Error);
    EXPECT_EQ(esquemas(banco), (QStringList{QStringLiteral("Comum"), QStringLiteral("Loja"), QStringLiteral("public")}));
    EXPECT_TRUE(papelExiste(adm));

    database::CriarBancoNoServidor(servidor(banco), QStringLiteral("Filial"), QStringLiteral("Comum2"), adm, kSenha, QStringLiteral("B"));
    EXPECT_EQ(valor(banco, QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = $1"), {adm}).toString(), verificador);
    EXPECT_EQ(esquemas(banco).size(), 5);
    // another administrator cannot take over the functions the first one owns
    const QString outro = novoPapel();
    try {
        database::CriarBancoNoServidor(servidor(banco), QStringLiteral("Terceira"), QStringLiteral("Comum3"), outro, kSenha,
                                       QStringLiteral("C"));
        ADD_FAILURE() << "a second administrator was given the first one's functions";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(adm)) << e.message().toStdString();
    }
    EXPECT_FALSE(papelExiste(outro));
    EXPECT_EQ(esquemas(banco).size(), 5);
}

// The installer's tool: the server's password, then the administrator, from standard input;
// what it prints is the company's connection, without a password.
TEST_F(BancoNoServidor, OProgramaDeInstalacaoCriaAEmpresaNoServidor)
{
    const QString banco = novoBanco(), adm = novoPapel();
    auto executar = [](const QString &conexao, const QByteArray &entrada) {
        QProcess p;
        p.start(QStringLiteral(TESSELA_CRIAR_SERVIDOR),
                {QStringLiteral("--postgres"), conexao, QStringLiteral("--empresa"), QStringLiteral("Loja"), QStringLiteral("--geral"),
                 QStringLiteral("Comum"), QStringLiteral("--razao-social"), QStringLiteral("Transportes Exemplo")});
        EXPECT_TRUE(p.waitForStarted());
        p.write(entrada);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        return std::tuple{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    };
    const QString semSenha = QStringLiteral("Provider=PostgreSQL;Data Source=%1;User ID=%2;PostgreSQL Database=%3").arg(server(), user, banco);

    // a password on the command line is refused before anything is read or made
    const auto [recusa, nada, porque] = executar(semSenha + QStringLiteral(";Password=") + password, {});
    EXPECT_EQ(recusa, 2) << porque.toStdString();
    EXPECT_FALSE(bancoExiste(banco));

    const QByteArray entrada = password.toUtf8() + '\n' + adm.toUtf8() + "\nSenha-Do-Adm-7\n";
    const auto [codigo, saida, erro] = executar(semSenha, entrada);
    ASSERT_EQ(codigo, 0) << erro.toStdString();
    for (const QString &segredo : {password, QStringLiteral("Senha-Do-Adm-7")})
        EXPECT_FALSE(saida.contains(segredo) || erro.contains(segredo)) << saida.toStdString();
    const QString rotulo = QStringLiteral("Conexão: ");
    const qsizetype onde = saida.indexOf(rotulo);
    ASSERT_GE(onde, 0) << saida.toStdString();
    const QString conexao = saida.mid(onde + rotulo.size()).section(u'\n', 0, 0);
    EXPECT_EQ(conexao, QStringLiteral("Provider=PostgreSQL;Data Source=%1;Initial Catalog=Loja;PostgreSQL Database=%2").arg(server(), banco));

    db::Connection empresa(QStringLiteral("Empresa"));
    empresa.setConnectionString(conexao + QStringLiteral(";User ID=%1;Password=Senha-Do-Adm-7").arg(adm));
    empresa.open();
    EXPECT_EQ(empresa.session().queryNative(empresa, QStringLiteral("SELECT \"RAZAO_SOC\" FROM \"PEMPRESA\""), {}).rows.at(0).at(0),
              QVariant(QStringLiteral("Transportes Exemplo")));
}

// The operators' role is the cluster's, named after the company's schema: it is on the server
// before the company's revisions run, so that another company of that name, made at the same
// time in another database, never waits on the first one's transaction. Seen in one snapshot:
// the role there, the company's revision counter not yet.
TEST_F(BancoNoServidor, OPapelDosOperadoresNaoEsperaATransacaoDaEmpresa)
{
    const QString banco = novoBanco(), adm = novoPapel();
    const QString empresa = QStringLiteral("Loja%1").arg(QCoreApplication::applicationPid());
    roles << QStringLiteral("Operadores_") + empresa;
    QProcess p;
    p.start(QStringLiteral(TESSELA_CRIAR_SERVIDOR),
            {QStringLiteral("--postgres"), QStringLiteral("Provider=PostgreSQL;Data Source=%1;User ID=%2;PostgreSQL Database=%3").arg(server(), user, banco),
             QStringLiteral("--empresa"), empresa, QStringLiteral("--geral"), QStringLiteral("Comum"), QStringLiteral("--razao-social"),
             QStringLiteral("Transportes Exemplo")});
    ASSERT_TRUE(p.waitForStarted());
    p.write(password.toUtf8() + '\n' + adm.toUtf8() + "\nSenha-Do-Adm-7\n");
    p.closeWriteChannel();
    bool antesDaEmpresa = false;
    while (!antesDaEmpresa && !p.waitForFinished(20)) {
        try {
            antesDaEmpresa = valor(banco, QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = $1) AND NOT EXISTS "
                                                         "(SELECT 1 FROM pg_tables WHERE schemaname = $2 AND tablename = 'tessela_esquema')"),
                                   {QStringLiteral("Operadores_") + empresa, empresa})
                                 .toBool();
        } catch (const db::Error &) {
            // the PostgreSQL database is not there yet
        }
    }
    EXPECT_TRUE(antesDaEmpresa);
    p.waitForFinished(120000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    // and a creation that fails takes away the role it made
    const QString outra = empresa + QStringLiteral("b");
    EXPECT_THROW(database::CriarBancoNoServidor(servidor(novoBanco()), outra, QStringLiteral("Comum"), novoPapel(), kSenha, QString(61, u'x')),
                 db::Error);
    EXPECT_FALSE(papelExiste(QStringLiteral("Operadores_") + outra));
}

// Whatever stops the creation, what it made goes and what was there stays.
struct CasoDeFalha {
    const char *nome;
    bool bancoNovo;     // the PostgreSQL database is made by the creation
    const char *empresa, *geral;
    int tamanhoDaRazao;  // PEMPRESA.RAZAO_SOC holds 60: more fails at the first rows
    const char *motivo;  // a part of the message
};

class FalhaNoServidor : public BancoNoServidor, public ::testing::WithParamInterface<CasoDeFalha> {};

TEST_P(FalhaNoServidor, NadaNovoFicaParaTras)
{
    const CasoDeFalha caso = GetParam();
    const QString banco = caso.bancoNovo ? novoBanco() : database;
    const QString adm = novoPapel();
    const QStringList antes = caso.bancoNovo ? QStringList() : esquemas(banco);
    try {
        database::CriarBancoNoServidor(servidor(banco), QString::fromUtf8(caso.empresa), QString::fromUtf8(caso.geral), adm, kSenha,
                                       QString(caso.tamanhoDaRazao, u'x'));
        ADD_FAILURE() << "created";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(caso.motivo))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(kSenha) || e.statement().contains(kSenha)) << e.message().toStdString();
    }
    EXPECT_FALSE(papelExiste(adm));
    if (caso.bancoNovo) {
        EXPECT_FALSE(bancoExiste(banco));
    } else {
        EXPECT_EQ(esquemas(banco), antes);
        EXPECT_EQ(valor(banco, QStringLiteral("SELECT count(*) FROM pg_proc WHERE pronamespace = 'public'::regnamespace")).toInt(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FalhaNoServidor,
    ::testing::Values(CasoDeFalha{"EmpresaExistente", false, "Empresa", "Comum", 10, "O banco 'Empresa' já existe no servidor"},
                      CasoDeFalha{"GeralExistenteEmOutraCaixa", false, "Loja", "TABELASQVR", 10, "O banco 'TABELASQVR' já existe no servidor (esquema \"tabelasqvr\""},
                      CasoDeFalha{"PrimeirasLinhasNoBancoExistente", false, "Loja", "Comum", 61, "character varying(60)"},
                      CasoDeFalha{"PrimeirasLinhasNumBancoNovo", true, "Loja", "Comum", 61, "character varying(60)"}),
    [](const auto &info) { return std::string(info.param.nome); });

}
