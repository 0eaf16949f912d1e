/*
 * Builds a throwaway company database and gives report tests the means to fill it and print from
 * it. SetUp makes the database in a temporary folder, opens one connection to it and creates the
 * table. A test then adds rows with insert and calls publish, which opens the dataset over that
 * same connection and adds it to the report under the name that bands refer to. Rows go in before
 * publish, because the query is run there. After the report is prepared, textsOf reads the printed
 * texts back from a page.
 */
#pragma once
#include "database/BancoNovo.h"
#include "support/BancoCopiado.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqliteProvider.h"
#include "platform/report/Report.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// A company database made by the program, with a small sales table the reports walk.
class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::sqlite::registerProvider();
        const QString pasta = tmp.caminho(QStringLiteral("servidor"));
        testsupport::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Compartilhado"),
                                 QStringLiteral("admin"), QStringLiteral("S3nh@"), QStringLiteral("Exemplo"));
        con.setConnectionString(
            QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=S3nh@").arg(pasta));
        con.open();
        con.executeNative(QStringLiteral("create table Venda (Numero integer primary key, Grupo varchar(10), "
                                         "Nome varchar(60), Valor float, Quando datetime)"));
    }

    // Leaves Quando null. The value is written with a decimal point and two places, so 10.5 goes
    // in as 10.50.
    void insert(int numero, const QString &grupo, const QString &nome, double valor)
    {
        con.execute(QStringLiteral("insert into Venda (Numero, Grupo, Nome, Valor) values (%1, '%2', '%3', %4)")
                        .arg(numero)
                        .arg(grupo, nome)
                        .arg(valor, 0, 'f', 2));
    }

    // Opens "Campos" over the table and publishes it as "frpCampos".
    void publish(report::Report &r, const QString &order = QStringLiteral("Numero"))
    {
        campos.setName(QStringLiteral("Campos"));
        campos.setConnection(&con);
        campos.setSql(QStringLiteral("select * from Venda order by ") + order);
        campos.open();
        r.addDataset(QStringLiteral("frpCampos"), campos);
    }

    // Members are destroyed from last to first: the dataset goes before the connection it points
    // to, and the connection before the folder that holds its database.
    testsupport::PastaTemporaria tmp;
    db::Connection con{QStringLiteral("Empresa")};
    db::Dataset campos;
};

// All texts of a prepared page whose object name starts with the prefix, in order.
inline QStringList textsOf(const report::PreparedPage &page, const QString &prefix)
{
    QStringList out;
    for (const auto &it : page.items)
        if (it.kind == report::PreparedItem::Kind::Text && it.name.startsWith(prefix))
            out << it.text();
    return out;
}
