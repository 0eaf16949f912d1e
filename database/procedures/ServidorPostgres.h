#pragma once
// What the server's procedures read and change on a PostgreSQL server: its roles stand for the
// logins and the databases' roles, a login's USAGE on a schema for its user in that database.
#include "platform/db/Procedures.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace database::postgres {

bool NoPostgres(const db::Session &sessao);
// The procedure that runs the one body or the other, by the caller's engine.
db::Procedure PorMotor(db::Procedure sqlite, db::Procedure postgres);

db::Connection &Conexao(const db::ProcedureCall &c);
db::Rowset Consultar(const db::ProcedureCall &c, const QString &sql, const QVariantList &valores = {});
// One statement of the server's own without values (identifiers quoted by the caller).
void Executar(const db::ProcedureCall &c, const QString &sql);
QString Quotar(const db::ProcedureCall &c, const QString &nome);

// A superuser, or a role that may make and change roles: the server's administrators.
bool EhAdministrador(const db::ProcedureCall &c);
struct Papel {
    QString nome;  // as the server spells it
    bool login = false;
};
// The role of that name, exact or else without regard to case or accents.
std::optional<Papel> AcharPapel(const db::ProcedureCall &c, const QString &nome);
// The schema of a database of the caller's; raises when there is none.
QString Esquema(const db::ProcedureCall &c, const QString &banco);
// The schemas of the server's PostgreSQL database that are the program's databases.
QStringList Esquemas(const db::ProcedureCall &c);
// The logins that have a user in the schema (USAGE granted to them, or its owner), in the
// server's order of names.
QStringList Usuarios(const db::ProcedureCall &c, const QString &esquema);
// The role that owns the schema.
QString DonoDoEsquema(const db::ProcedureCall &c, const QString &esquema);
// Whether the caller acts as that role (is it, is a member of it, or a superuser).
bool AgeComo(const db::ProcedureCall &c, const QString &papel);

}
