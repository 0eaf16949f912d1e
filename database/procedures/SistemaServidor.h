#pragma once
#include <QString>

namespace database {

// The server's system procedures that manage logins, users and passwords and describe the
// server and its columns: sp_addlogin, sp_grantlogin, sp_password, sp_grantdbaccess,
// sp_revokedbaccess, sp_columns, xp_loginconfig and xp_msver.
void RegistrarProcedimentosDoServidor();

// The product version xp_msver reports: the server level whose statements the translator
// speaks, followed by the SQLite library's version.
QString VersaoDoServidor();

}
