#pragma once
#include <QString>
#include <QVariant>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <vector>

struct sqlite3;

namespace db {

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

// Scalar and table functions that the database provides, installed on every new session.
using FunctionInstaller = std::function<void(sqlite3 *)>;
void registerFunctionInstaller(FunctionInstaller f);
const std::vector<FunctionInstaller> &functionInstallers();

}
