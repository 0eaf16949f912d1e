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
void AplicarDireitosDosOperadores(db::Connection &conexao, const QString &banco, TipoBanco tipo);

// The operators' role of `banco` as the server spells it, empty while the database has none
// (one not brought to the revision above).
QString PapelDosOperadoresDoBanco(db::Connection &conexao, const QString &banco);

// After a login gets a user in `banco`: the user joins the operators' role when the database
// has one (a database of the program past the revision above).
void IncluirNoPapelDosOperadores(db::Connection &conexao, const QString &banco, const QString &usuario);

}
