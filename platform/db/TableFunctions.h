#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace db {

class Connection;
class Session;

// One call of a function that returns rows: its arguments in the order of its parameters,
// the rows it gives (one value a column, in the order of its columns). The body runs inside
// the statement that calls it, on the caller's session.
struct TableFunctionCall {
    Session &session;
    Connection *connection = nullptr;  // the logical connection whose statement calls it
    QVariantList arguments;
    std::vector<QVariantList> rows;

    // By parameter name, without regard to case, accents or an "@".
    QVariant argument(const QString &name) const;
    const QStringList *parameters = nullptr;
};

// A function of the database used in FROM ("select ... from dbo.fn_X(:a, 3) t"). Every
// parameter must be given; the columns are what the statement reads.
struct TableFunction {
    QString name;
    QStringList parameters;    // without "@"
    QStringList columns;
    QStringList columnTypes;   // declared types of the columns ("NUMERIC(15,2)"), as a table's
    std::function<void(TableFunctionCall &)> body;
};

// Registered once, before the first session opens: every new session provides them.
void registerTableFunction(TableFunction f);
// Without regard to case or accents, a "dbo." prefix or brackets.
const TableFunction *findTableFunction(const QString &name);
std::vector<const TableFunction *> tableFunctions();
// What a translation asks of them: the name as registered with the number of parameters, and
// the declared type of one column.
std::optional<std::pair<QString, int>> tableFunctionSignature(const QString &name);
std::optional<QString> tableFunctionColumnType(const QString &function, const QString &column);

}
