#pragma once
#include "platform/db/Connection.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

// A server folder with a company database and the shared-tables database, an operator
// login "ana" with a user in both who may define the tables of the company database
// (db_ddladmin), and an administrator "sa".
class DbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::sqlite::registerProvider();
        server = std::make_unique<db::sqlite::Server>(db::sqlite::Server::create(pasta.caminho(QStringLiteral("srv"))));
        server->createDatabase(QStringLiteral("Empresa"));
        server->createDatabase(QStringLiteral("TabelasQVR"));
        server->addLogin(QStringLiteral("ana"), QStringLiteral("s3nha"));
        server->addLogin(QStringLiteral("sa"), QStringLiteral("adm!n"), true);
        server->addUser(QStringLiteral("Empresa"), QStringLiteral("ana"), QStringLiteral("ana"));
        server->addUser(QStringLiteral("TabelasQVR"), QStringLiteral("ana"), QStringLiteral("ana"));
        server->addRoleMember(QStringLiteral("Empresa"), QStringLiteral("db_ddladmin"), QStringLiteral("ana"));
        server->addRoleMember(QStringLiteral("TabelasQVR"), QStringLiteral("db_ddladmin"), QStringLiteral("ana"));
    }

    QString cs(const QString &database, const QString &user = QStringLiteral("ana"),
               const QString &password = QStringLiteral("s3nha")) const
    {
        return QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=%2;User ID=%3;Password=%4")
            .arg(server->folder(), database, user, password);
    }

    std::unique_ptr<db::Connection> connect(const QString &database, const QString &name = {})
    {
        auto c = std::make_unique<db::Connection>(name.isEmpty() ? database : name);
        c->setConnectionString(cs(database));
        c->open();
        return c;
    }

    testsupport::PastaTemporaria pasta;
    std::unique_ptr<db::sqlite::Server> server;
};
