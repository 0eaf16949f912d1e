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

}
