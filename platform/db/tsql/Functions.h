#pragma once
#include <QString>

struct sqlite3;

namespace db::tsql {

// The collation that text columns declare: compares case- and accent-insensitively.
inline constexpr const char *kCollation = "PTBR_CI_AI";

// Installs on a handle the collation, the LIKE of the server (case- and accent-insensitive)
// and the functions that translated statements call (getdate, the tsql_* helpers, ...).
void installFunctions(sqlite3 *db);

// Double quotes name only identifiers on the handle: an unknown "name" is an error instead of
// SQLite's fallback to a text. Called on every handle the program opens.
void strictQuotes(sqlite3 *db);

// Folds a text for comparison: lower case, Portuguese accents removed.
QString fold(const QString &s);

// The index of the quote that closes the literal or quoted name opened at `at` ('…' or "…",
// a doubled quote standing for itself); the text's last index when it is never closed.
qsizetype endOfQuoted(QStringView sql, qsizetype at);

}
