#pragma once
#include <QString>

namespace db {
class Connection;
}

namespace database {

// The connection stands on a PostgreSQL server (the schema's statements run converted).
bool NoPostgres(const db::Connection &conexao);

// The schema's statements are written for SQLite with SQL Server's type names. On a
// PostgreSQL server the same revisions run in this form: names quoted as written (so they
// keep their case), the types PostgreSQL has, the accent-folding collation, identities,
// and after each table or added column a comment holding the declared type, which the
// catalogue reports as SQLite reports its declared types.
// `schema` is the quoted schema name that "{s}." stands for. Raises db::Error naming a
// construct it does not know.
QString ParaPostgres(const QString &sql, const QString &schema);

// The definition of a column added on its own ("VARCHAR(20) COLLATE PTBR_CI_AI DEFAULT 'N'")
// as ALTER TABLE ... ADD COLUMN writes it on PostgreSQL, with the comment of its type.
QString ColunaParaPostgres(const QString &schema, const QString &tabela, const QString &coluna,
                           const QString &definicao);

// What every database of a PostgreSQL server needs before the revisions: the collation and
// the functions the program's statements and the schema's views call.
QString PreambuloPostgres();

// The functions of the preamble that the translated statements call where PostgreSQL has no
// form of its own (tsql_convert, tsql_add, object_id, ...) and the database's own scalar
// functions (ObterNUMPLC, DacMod11NFe, BuscaAniversario), all in the schema public.
QString FuncoesPostgres();

}
