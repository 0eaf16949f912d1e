#pragma once
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/PostgresProvider.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

// A PostgreSQL database of its own for each test on the server the environment names
// (TESSELA_PG_HOST, _PORT, _USER, _PASSWORD, as scripts/pg-cluster.sh writes them), with the
// schemas of the databases Empresa and TabelasQVR (in lower case: the connections name them
// otherwise, and find them all the same). Without the server the test fails, unless
// TESSELA_PG_OPTIONAL=1 lets it skip.
class PgFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = qEnvironmentVariable("TESSELA_PG_HOST");
        port = qEnvironmentVariable("TESSELA_PG_PORT");
        user = qEnvironmentVariable("TESSELA_PG_USER");
        password = qEnvironmentVariable("TESSELA_PG_PASSWORD");
        if (host.isEmpty() || user.isEmpty() || password.isEmpty()) {
            if (qEnvironmentVariable("TESSELA_PG_OPTIONAL") == u"1")
                GTEST_SKIP() << "no PostgreSQL server (TESSELA_PG_OPTIONAL=1)";
            FAIL() << "TESSELA_PG_HOST, TESSELA_PG_PORT, TESSELA_PG_USER and TESSELA_PG_PASSWORD are not set: start a "
                      "server with scripts/pg-cluster.sh start <dir> and source <dir>/env (or set TESSELA_PG_OPTIONAL=1 "
                      "to skip these tests)";
        }
        db::postgres::registerProvider();
        static int serial = 0;
        database = QStringLiteral("tessela_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        admin = std::make_unique<db::Connection>(QStringLiteral("admin"));
        admin->setConnectionString(cs(QStringLiteral("public"), user, password, QStringLiteral("postgres")));
        admin->open();
        admin->executeNative(QStringLiteral("CREATE DATABASE \"%1\"").arg(database));
        created = true;
        db::Connection setup(QStringLiteral("setup"));
        setup.setConnectionString(cs(QStringLiteral("public"), user, password));
        setup.open();
        setup.executeNative(QStringLiteral("CREATE SCHEMA empresa; CREATE SCHEMA tabelasqvr"));
    }

    void TearDown() override
    {
        if (!created)
            return;
        // every session on the database goes first (the provider shares them per login)
        for (auto &c : opened)
            c.reset();
        admin->executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(database));
        for (const QString &role : roles)
            admin->executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(role));
    }

    QString server() const { return port.isEmpty() ? host : host + u':' + port; }

    QString cs(const QString &schema, const QString &login, const QString &secret, const QString &pgDatabase = {}) const
    {
        using db::ConnectionString;
        return QStringList{ConnectionString::item(QStringLiteral("Provider"), QStringLiteral("PostgreSQL")),
                           ConnectionString::item(QStringLiteral("Data Source"), server()),
                           ConnectionString::item(QStringLiteral("Initial Catalog"), schema),
                           ConnectionString::item(QStringLiteral("User ID"), login),
                           ConnectionString::item(QStringLiteral("Password"), secret),
                           ConnectionString::item(QStringLiteral("PostgreSQL Database"),
                                                  pgDatabase.isEmpty() ? database : pgDatabase)}
            .join(u';');
    }

    // A logical connection as the administrator; closed before the database is dropped.
    db::Connection &connect(const QString &schema, const QString &login = {}, const QString &secret = {})
    {
        auto c = std::make_unique<db::Connection>(schema);
        c->setConnectionString(cs(schema, login.isEmpty() ? user : login, login.isEmpty() ? password : secret));
        c->open();
        opened.push_back(std::move(c));
        return *opened.back();
    }

    // Another login (another server connection) that may use both schemas.
    std::pair<QString, QString> otherLogin()
    {
        const QString role = database + QStringLiteral("_outro");
        const QString secret = QStringLiteral("Outra-Senha-42");
        admin->executeNative(QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD '%2'").arg(role, secret));
        roles << role;
        db::Connection own(QStringLiteral("grants"));
        own.setConnectionString(cs(QStringLiteral("public"), user, password));
        own.open();
        own.executeNative(QStringLiteral("GRANT USAGE ON SCHEMA empresa, tabelasqvr TO \"%1\"; "
                                         "GRANT ALL ON ALL TABLES IN SCHEMA empresa, tabelasqvr TO \"%1\"")
                              .arg(role));
        return {role, secret};
    }

    QString host, port, user, password, database;
    std::unique_ptr<db::Connection> admin;
    std::vector<std::unique_ptr<db::Connection>> opened;
    QStringList roles;
    bool created = false;
};
