#pragma once
#include <QString>

struct sqlite3;

namespace db::tsql {

// FORMAT of the server, for the patterns and cultures it is written for: the standard number
// formats N, C, D and F (with their precision), custom number patterns of "#", "0", "," and
// ".", the standard dates "d" and "D" and custom date patterns (dd, MM, MMM, MMMM, yyyy, HH,
// mm, ss, fff, ...), in pt-BR (the session's language, the default) or en-US. Anything else
// is refused rather than written wrongly.
bool formatPatternKnown(const QString &pattern);
bool formatCultureKnown(const QString &culture);

// A number with a fixed count of decimals ("-1234.50"), rounded half away from zero on its
// 15-significant-digit decimal, as the server writes a money or a decimal as text.
QString fixedDecimals(double value, int decimals);

// Installs on a handle the helpers that divide and write numbers as the server does
// (tsql_divide, tsql_mod, tsql_format).
void installNumberHelpers(sqlite3 *db);

}
