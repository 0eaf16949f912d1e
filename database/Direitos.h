#pragma once
#include "database/Esquema.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace database {

// The role every operator's user is a member of: it holds the operators' work in the
// database. On SQLite a role of the database; on PostgreSQL a role of the server named after
// the schema.
QString PapelDosOperadores(db::Connection &conexao, const QString &banco);

// The tables of a company that decide who may do what: operators, their groups, the groups'
// rights and the operators' limits, the administrator login. Only administrators write them.
const QStringList &TabelasDosAdministradores();

// Gives the operators' role the data and EXECUTE of the database `banco` (its name on the
// server), takes away what public held on the whole database, leaves the tables above
// readable only, and makes every user of the database a member of the role. Run by the
// schema's revision on the administrator's connection; raises db::Error.
// On SQLite each parameter column of a work table also gets a trigger that refuses it to an
// operator's new row; `vigias` false leaves them out (the schema's run makes them once, at its end).
void AplicarDireitosDosOperadores(db::Connection &conexao, const QString &banco, TipoBanco tipo, bool vigias = true);

// The SQLite triggers above: made again (`criar`) or taken away, as the columns stand. Nothing
// on PostgreSQL, whose column grants refuse those inserts.
void VigiasDasInsercoes(db::Connection &conexao, const QString &banco, TipoBanco tipo, bool criar);

// On PostgreSQL, the operators' role of `banco` made and committed on its own when the server
// lacks it: the role is the cluster's, and a company made in one long transaction would hold
// every other company of the same schema name waiting on it. Run outside a transaction;
// nothing on SQLite. The role's name when this call made it, empty otherwise. Raises db::Error.
QString CriarPapelDosOperadores(db::Connection &conexao, const QString &banco);
// The operators' role of `banco` as the server spells it, empty while the database has none
// (one not brought to the revision above).
QString PapelDosOperadoresDoBanco(db::Connection &conexao, const QString &banco);

// After a login gets a user in `banco`: the user joins the operators' role when the database
// has one (a database of the program past the revision above).
void IncluirNoPapelDosOperadores(db::Connection &conexao, const QString &banco, const QString &usuario);

}
