#pragma once
#include <QString>

namespace database {

// The revision a new database is born with: the program's revision.
inline constexpr int kRevisaoDoBancoNovo = 12993;

// Makes a new server folder ready for use: the folder, the company database and the general
// database, both at the newest schema, the first administrator as an administrator login
// with a user in each database, and the first rows (PEMPRESA, PARFN, PARHIS, PARFROTA, the
// administrator in OPERADOR; CONFIG empty). Refuses a folder that already exists; on a
// failure removes what it made. Raises db::Error.
void CriarBancoNovo(const QString &pasta, const QString &bancoEmpresa, const QString &bancoGeral,
                    const QString &administrador, const QString &senha, const QString &razaoSocial);

// The general database's connection string as PEMPRESA.Geral keeps it: no user, no password,
// and the server folder "." (the company's own), so a copied or restored folder keeps its
// general data in itself.
QString ConexaoDoBancoGeral(const QString &bancoGeral);

// The same on a PostgreSQL server, where the company and the general database are schemas of
// one PostgreSQL database ("PostgreSQL Database" of `conexaoDoServidor`, "tessela" when
// absent; made when missing). `conexaoDoServidor` is the login of a role that may create
// databases and roles; its "Initial Catalog" is not used. The administrator becomes a role
// (LOGIN, CREATEROLE) owning both schemas, its password set as a verifier made on this side;
// an administrator role that exists already keeps its password, which must be the one given.
// Refuses a schema that exists already; on a failure removes what it made. Returns the
// company's connection string, without user or password. Raises db::Error.
QString CriarBancoNoServidor(const QString &conexaoDoServidor, const QString &bancoEmpresa, const QString &bancoGeral,
                             const QString &administrador, const QString &senha, const QString &razaoSocial);

// The general schema's connection string as PEMPRESA.Geral keeps it on a PostgreSQL server:
// the server and the PostgreSQL database of the company, no user, no password.
QString ConexaoDoBancoGeralNoServidor(const QString &servidor, const QString &bancoPostgres, const QString &bancoGeral);

}
