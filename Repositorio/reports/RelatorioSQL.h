#pragma once
#include <QString>

namespace db {
class Dataset;
}

// The users' own reports: a statement of RELGER with its parameter rows (RELGERParams) and
// the values they were given, a comma text of name=value pairs.

// Each parameter row (Nome, Tipo, Like) sets every parameter of the statement of its name,
// without regard to case, to its value typed by Tipo: "I" integer, "N" number, "D" date and
// time, anything else text; a text with Like "S" is searched as a fragment. An empty or
// missing value is NULL. A row naming no parameter of the statement is ignored, and the
// statement's parameters no row names keep their values. A value that isn't of its type
// raises, naming the parameter.
void AtribuirParametrosDoRelger(db::Dataset &comando, db::Dataset &parametros, const QString &valores);
