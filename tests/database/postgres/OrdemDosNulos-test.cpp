// A listing over columns with NULLs comes out in the same order on both engines: NULL first
// ascending and last descending, as the server sorts it, which PostgreSQL does the other way.
#include "database/BancoDeTeste.h"
#include "platform/db/postgres/PgFixture.h"

#include "database/Esquema.h"
#include "platform/db/Error.h"
#include "platform/db/PostgresProvider.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/tsql/Translator.h"

#include <gtest/gtest.h>

namespace {

// Id is the key; Nome, Valor and Grupo hold NULLs; Grupo names another row's Id.
const char kLinhasComNulos[] = "create table TstNulos (Id int not null primary key, Nome varchar(20) null, Valor numeric(15,2) null, Grupo int null)\n"
                       "insert into TstNulos values (1, 'Beta', 10, 1)\n"
                       "insert into TstNulos values (2, null, 5, null)\n"
                       "insert into TstNulos values (3, 'Alfa', null, 1)\n"
                       "insert into TstNulos values (4, null, 20, 2)\n"
                       "insert into TstNulos values (5, 'Gama', 7, null)";

struct Ordenacao {
    const char *tsql;
    const char *ids;  // the first column of the rows, in order
};

const Ordenacao kOrdenacoes[] = {
    {"select Id from TstNulos order by Nome, Id", "2 4 3 1 5"},
    {"select Id from TstNulos order by Nome desc, Id", "5 1 3 2 4"},
    {"select Id from TstNulos order by Valor", "3 2 5 1 4"},
    {"select Id from TstNulos order by Valor desc", "4 1 5 2 3"},
    {"select Id from TstNulos order by Id desc", "5 4 3 2 1"},
    {"select Id, Nome as N from TstNulos order by N desc, Id", "5 1 3 2 4"},
    {"select Id, Valor from TstNulos order by 2", "3 2 5 1 4"},
    {"select Id from TstNulos order by Valor + Grupo, Id", "2 3 5 1 4"},
    {"select top 2 Id from TstNulos order by Grupo, Id", "2 5"},
    {"select Id, row_number() over (order by Valor desc) as R from TstNulos order by R", "4 1 5 2 3"},
    {"select Id, Nome from TstNulos where Id < 3 union all select Id, Nome from TstNulos where Id >= 3 order by 2 desc, 1", "5 1 3 2 4"},
    {"select x.Id from (select Id, Nome as N from TstNulos) x order by x.N, x.Id", "2 4 3 1 5"},
    // the key of a row an outer join lacks is NULL, though the column is NOT NULL
    {"select t.Id from TstNulos t left join TstNulos g on g.Id = t.Grupo order by g.Id desc, t.Id", "4 1 3 2 5"},
};

QString idsEmOrdem(db::Connection &c, const QString &tsql)
{
    try {
        const db::Result r = c.session().execute(c, tsql, {}, 30);
        QStringList valores;
        for (const auto &linha : r.rows)
            valores << linha.value(0).toString();
        return valores.join(u' ');
    } catch (const db::Error &e) {
        return QStringLiteral("(erro) ") + e.message();
    }
}

class OrdemDosNulos : public PgFixture {};

TEST_F(OrdemDosNulos, UmaListagemSaiNaMesmaOrdemNosDoisMotores)
{
    db::Connection &pg = connect(QStringLiteral("Empresa"));
    database::AplicarEsquema(pg, database::TipoBanco::Empresa);
    db::sqlite::registerProvider();
    testdb::BancoDeTeste sqlite;
    db::Connection &lite = sqlite.empresa();
    for (db::Connection *c : {&pg, &lite})
        c->execute(QString::fromLatin1(kLinhasComNulos));
    for (const Ordenacao &caso : kOrdenacoes)
        for (db::Connection *c : {&lite, &pg})
            EXPECT_EQ(idsEmOrdem(*c, QString::fromLatin1(caso.tsql)).toStdString(), caso.ids)
                << (c == &pg ? "PostgreSQL: " : "SQLite: ") << caso.tsql;

    // the catalogue's NOT NULL key keeps the order its index gives; the others are told
    const auto traduzido = db::postgres::translate(pg, QStringLiteral("select Id from TstNulos order by Id desc, Nome"));
    ASSERT_EQ(traduzido.size(), 1u);
    EXPECT_TRUE(traduzido.front().sql.endsWith(QStringLiteral("ORDER BY \"Id\" DESC, \"Nome\" NULLS FIRST"))) << traduzido.front().sql.toStdString();
}

}
