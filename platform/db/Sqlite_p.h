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
Error engineError(int code, const QString &engineMessage);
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
