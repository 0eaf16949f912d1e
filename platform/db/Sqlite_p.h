#pragma once
// Small helpers over the SQLite C API shared by the provider's files.
#include "platform/db/Error.h"
#include <QString>
#include <QVariant>
#include <sqlite3.h>

namespace db::sqlite {

// An owned statement; finalised when it goes out of scope.
class Stmt {
public:
    Stmt(sqlite3 *db, const QString &sql);
    ~Stmt();
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;

    sqlite3_stmt *get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }
    Stmt &bind(int index, const QVariant &v);
    bool step();                  // true while a row is ready; raises on failure
    void reset();
    QVariant value(int column) const;
    QString text(int column) const;
    int columnCount() const;

private:
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
};

// The engine's error as the server would report it: category, native code, number, message.
// With the handle, a damaged file (malformed, or no database) is named: the one of the
// handle's files that fails its check, or all of them when none can be told apart.
Error engineError(int code, const QString &engineMessage, sqlite3 *db = nullptr);
// The operator's message for damaged database files, naming them.
Error damagedFileError(const QStringList &files, int code = 0, const QString &engineMessage = {});
[[noreturn]] void fail(sqlite3 *db, const QString &context = {});
void exec(sqlite3 *db, const QString &sql);
QString quoteIdentifier(const QString &name);
QString quoteLiteral(const QString &text);

// Values as SQLite stores them: dates as ISO text, booleans as 0/1.
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &v);
QVariant columnValue(sqlite3_stmt *stmt, int column);
// An argument of a function as the engine holds it, and a function's result.
QVariant functionArgument(sqlite3_value *v);
void resultValue(sqlite3_context *ctx, const QVariant &v);

}
