#pragma once
// A data module connected to a new server folder, as the program connects from its command line.
#include "Repositorio/core/Conexao.h"
#include "support/BancoCopiado.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/PostgresProvider.h"
#include "platform/db/SqliteProvider.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <cstdlib>
#include <gtest/gtest.h>

class ModuloConectado : public ::testing::Test {
protected:
    static constexpr const char *Senha = "S3nh@Secreta";

    void SetUp() override
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        if (!DicionarioIniciado())
            IniciarDicionario();
        pasta = tmp.caminho(QStringLiteral("servidor"));
        QString conexao;
        if (NoPostgres()) {
            conexao = CriarNoPostgres();
            if (conexao.isEmpty())
                return;
        } else {
            testsupport::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Compartilhado"), QStringLiteral("admin"),
                                     QString::fromLatin1(Senha), QStringLiteral("Exemplo"));
            conexao = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=%2")
                          .arg(pasta, QString::fromLatin1(Senha));
        }
        GanchosConexao().argumentos = [conexao] { return QStringList{conexao}; };
        ASSERT_EQ(IniciarModuloDados(false, QString()), 0) << presenter.texts().join(u'\n').toStdString();
    }
    void TearDown() override
    {
        delete ModuloDados;
        ModuloDados = nullptr;
        GanchosConexao().argumentos = nullptr;
        if (!bancoPostgres.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(bancoPostgres));
            // The administrator is shared by the program's tests: a test that changed its own
            // password leaves the next one able to log in.
            c.executeNative(QStringLiteral("ALTER ROLE \"%1\" PASSWORD '%2'").arg(AdministradorPostgres(), QString::fromLatin1(Senha)));
        }
    }

    // With TESSELA_TESTE_MOTOR=postgres the company is made on the PostgreSQL server of
    // TESSELA_PG_* instead of a server folder, so a suite runs on either engine.
    static bool NoPostgres() { return qEnvironmentVariable("TESSELA_TESTE_MOTOR") == u"postgres"; }
    static QString AdministradorPostgres()
    {
        return QStringLiteral("tessela_mc_%1_admin").arg(QCoreApplication::applicationPid());
    }

    static QString ServidorPostgres(const QString &banco)
    {
        using db::ConnectionString;
        QString host = qEnvironmentVariable("TESSELA_PG_HOST");
        if (!qEnvironmentVariable("TESSELA_PG_PORT").isEmpty())
            host += u':' + qEnvironmentVariable("TESSELA_PG_PORT");
        return QStringList{ConnectionString::item(QStringLiteral("Provider"), QStringLiteral("PostgreSQL")),
                           ConnectionString::item(QStringLiteral("Data Source"), host),
                           ConnectionString::item(QStringLiteral("Initial Catalog"), QStringLiteral("public")),
                           ConnectionString::item(QStringLiteral("User ID"), qEnvironmentVariable("TESSELA_PG_USER")),
                           ConnectionString::item(QStringLiteral("Password"), qEnvironmentVariable("TESSELA_PG_PASSWORD")),
                           ConnectionString::item(QStringLiteral("PostgreSQL Database"), banco)}
            .join(u';');
    }

    // The company on the server. Its administrator is a role of this test program's own (the
    // server's roles are shared by every program on it), copied with the company to each test.
    QString CriarNoPostgres()
    {
        if (qEnvironmentVariable("TESSELA_PG_HOST").isEmpty()) {
            ADD_FAILURE() << "TESSELA_TESTE_MOTOR=postgres needs the TESSELA_PG_* of scripts/pg-cluster.sh";
            return {};
        }
        db::postgres::registerProvider();
        // The company is made once by the program's own code and copied for each test.
        static QString modelo, conexaoDoModelo;
        const qint64 pid = QCoreApplication::applicationPid();
        static const QString administrador = AdministradorPostgres();
        if (modelo.isEmpty()) {
            const QString nome = QStringLiteral("tessela_mc_%1_modelo").arg(pid);
            conexaoDoModelo = database::CriarBancoNoServidor(ServidorPostgres(nome), QStringLiteral("Empresa"),
                                                             QStringLiteral("Compartilhado"), administrador,
                                                             QString::fromLatin1(Senha), QStringLiteral("Exemplo"));
            modelo = nome;
            std::atexit([] {
                db::Connection c(QStringLiteral("limpeza"));
                c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
                c.open();
                c.executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(modelo));
                c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(administrador));
            });
        }
        static int serie = 0;
        const QString banco = QStringLiteral("tessela_mc_%1_%2").arg(pid).arg(++serie);
        {
            db::Connection c(QStringLiteral("copia"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(banco, modelo));
        }
        QString conexao = conexaoDoModelo;
        DefinirValorConexao(conexao, QStringLiteral("PostgreSQL Database"), banco);
        bancoPostgres = banco;
        DefinirValorConexao(conexao, QStringLiteral("User ID"), administrador);
        DefinirValorConexao(conexao, QStringLiteral("Password"), QString::fromLatin1(Senha));
        return conexao;
    }

    // Reconnects as a new login of the server with access to the company database.
    static void ConectarComo(const QString &login, const QString &senhaPedida)
    {
        const QString senha = ModuloDados->CriarLogin(login, senhaPedida);
        ModuloDados->ConcederAcessoBanco(login);
        QString conexao = ModuloDados->Empresa.connectionString();
        DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
        DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
        delete ModuloDados;
        ModuloDados = nullptr;
        GanchosConexao().argumentos = [conexao] { return QStringList{conexao}; };
        ASSERT_EQ(IniciarModuloDados(false, QString()), 0);
    }

    // The backend's own DDL: the tables the schema doesn't have yet.
    static void Criar(const QString &ddl) { ModuloDados->Empresa.executeNative(ddl); }

    testsupport::PastaTemporaria tmp;
    ui::RecordingPresenter presenter;
    QString pasta;
    QString bancoPostgres;
};
