#pragma once
#include <QString>
#include <QStringList>
#include <source_location>
#include <stdexcept>

namespace db {

// What kind of failure an error is, as a caller or support tells them apart.
enum class ErrorCategory {
    Other,
    UniqueKey,      // a primary key or unique index refused a duplicate
    ForeignKey,
    NotNull,
    Check,
    Constraint,     // another constraint
    Busy,           // another workstation holds the database (busy or locked)
    Permission,     // a right the login lacks
    Login,
    Syntax,         // a statement that does not parse or translate
    MissingObject,  // an unknown table, column, function or procedure
    Damaged,        // a database file the engine finds malformed, or that is no database
    Conflict,       // the row to update or delete was changed or deleted by another workstation since it was read
};

// Every failure of the database layer. The message is what an operator reads; the engine's
// native code, the server-like number, the category and the statement are for support.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message, std::source_location where = std::source_location::current());
    Error(const QString &message, ErrorCategory category, int nativeCode, int number = 0,
          std::source_location where = std::source_location::current());

    QString message() const { return message_; }
    const std::source_location &where() const { return where_; }

    ErrorCategory category() const { return category_; }
    // The engine's own (extended) result code, 0 when the error is the layer's.
    int nativeCode() const { return nativeCode_; }
    // The number the server gives this kind of error (208 for an unknown object, ...), or 0.
    int number() const { return number_; }
    // The T-SQL text the program sent, when the error came from running one.
    QString statement() const { return statement_; }
    void setStatement(const QString &statement) { statement_ = statement; }
    // The engine's message as it gave it, when the operator reads another one.
    QString engineMessage() const { return engineMessage_; }
    void setEngineMessage(const QString &text) { engineMessage_ = text; }
    // The provider that raised it ("SQLite").
    QString source() const { return source_; }
    void setSource(const QString &source) { source_ = source; }
    // What a constraint refusal names, as the engine spelled it: the table, the column(s) and,
    // for a check or an index without columns, the constraint's name (an unnamed check's rule).
    // Empty when it names none.
    QString table() const { return table_; }
    QStringList columns() const { return columns_; }
    QString constraintName() const { return constraintName_; }
    void setConstraint(const QString &table, const QStringList &columns, const QString &name = {})
    {
        table_ = table;
        columns_ = columns;
        constraintName_ = name;
    }

    // The SQL state of the category ("23000", "42S02", ...) and its name for support.
    static QString sqlState(ErrorCategory category);
    static QString categoryName(ErrorCategory category);

private:
    QString message_;
    std::source_location where_;
    ErrorCategory category_ = ErrorCategory::Other;
    int nativeCode_ = 0;
    int number_ = 0;
    QString statement_;
    QString engineMessage_;
    QString source_;
    QString table_;
    QStringList columns_;
    QString constraintName_;
};

// A login refused by the server: wrong user or password, or no access to the database.
class LoginError : public Error {
public:
    explicit LoginError(const QString &message, std::source_location where = std::source_location::current())
        : Error(message, ErrorCategory::Login, 0, 18456, where)
    {
    }
};

}
