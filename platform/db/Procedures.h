#pragma once
#include <QString>
#include <QVariant>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace db {

class Connection;
class Session;

// A rowset that a procedure returns.
struct Rowset {
    QStringList columns;
    std::vector<QVariantList> rows;
};

// One call of a database procedure: inputs by parameter name (without "@"), outputs written
// back by name, and the rowsets it returns. The procedure runs inside the caller's session
// and transaction.
struct ProcedureCall {
    Session &session;
    QString login;      // the logical connection's login
    QString database;   // the logical connection's database
    QVariantMap inputs;
    QVariantMap outputs;
    std::vector<Rowset> results;

    // Without regard to case or accents; arguments given by position are named "1", "2", ...
    QVariant input(const QString &name) const;
};

using Procedure = std::function<void(ProcedureCall &)>;

// Procedures are found by name without regard to case, accents, a "dbo." or "master.dbo."
// prefix or a ";1" suffix.
void registerProcedure(const QString &name, Procedure p);
const Procedure *findProcedure(const QString &name);
// The form a procedure name is registered under.
QString procedureKey(const QString &name);

// One call of a scalar function of the database, made by the statement that calls it. What
// the body reads through the session is the function's own work, under the statement's rights.
struct FunctionCall {
    Session &session;
    Connection *connection;   // the connection whose statement calls, null when none
    QVariantList arguments;   // as the engine holds them: whole numbers, doubles, texts, bytes, null
};
// Returns the value (null, numbers, text, bytes; dates as their ISO text); raises db::Error
// to fail the statement with its message.
using ScalarFunction = std::function<QVariant(FunctionCall &)>;
struct RegisteredFunction {
    QString name;
    int arguments;  // -1: any number
    ScalarFunction body;
};
// Installed on every new session, whatever its backend.
void registerScalarFunction(const QString &name, int arguments, ScalarFunction body);
const std::vector<RegisteredFunction> &scalarFunctions();

}
