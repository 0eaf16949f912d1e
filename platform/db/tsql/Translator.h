#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

namespace db::tsql {

// The engine a translation is written for.
enum class Engine { SQLite, PostgreSQL };

// What the translator asks of the database it translates for. Names are matched without
// regard to case or accents; the answer is the name as the schema spells it.
class NameResolver {
public:
    virtual ~NameResolver() = default;
    virtual std::optional<QString> table(const QString &database, const QString &name) const = 0;
    virtual std::optional<QString> column(const QString &database, const QString &table, const QString &name) const = 0;
    virtual std::optional<QString> function(const QString &name) const = 0;
    // A function an operator made in the session's own schemas, not the program's: its name as
    // stored, so that a call in another case still reaches it.
    virtual std::optional<QString> userFunction(const QString &name) const
    {
        (void)name;
        return std::nullopt;
    }
    // The declared type of a column as the schema writes it ("NUMERIC(15,2)"), none when
    // unknown. Division and CONVERT to text follow it, as the server's do.
    virtual std::optional<QString> columnType(const QString &database, const QString &table, const QString &name) const
    {
        (void)database, (void)table, (void)name;
        return std::nullopt;
    }
    // Whether a column may hold NULL as the schema declares it; true when unknown. An ORDER BY
    // of a column that may be NULL is told where NULL sorts, as the server sorts it.
    virtual bool columnNullable(const QString &database, const QString &table, const QString &name) const
    {
        (void)database, (void)table, (void)name;
        return true;
    }
    // A function of the database that returns rows (used in FROM): its name as registered
    // and how many parameters it takes; none when there is no such function.
    virtual std::optional<std::pair<QString, int>> tableFunction(const QString &name) const
    {
        (void)name;
        return std::nullopt;
    }
    // Its columns and their declared types, in order: where the engine cannot call it and the
    // statement reads a table the provider fills (PostgreSQL), and where a statement calls one
    // of a single column as a value.
    virtual std::vector<std::pair<QString, QString>> tableFunctionColumns(const QString &name) const
    {
        (void)name;
        return {};
    }
    // True when function() knows every function the database has, so a call of any other is
    // refused instead of reaching the engine's own functions of that name.
    virtual bool knowsAllFunctions() const { return false; }
    // The SQLite schema name ("main", or the attached name) of a database, none when unknown.
    virtual std::optional<QString> schemaOf(const QString &database) const = 0;
    // The schema that holds `table` of a database named before it, when the database stands
    // on several schemas; none: schemaOf's.
    virtual std::optional<QString> schemaOfTable(const QString &database, const QString &table) const
    {
        (void)database, (void)table;
        return std::nullopt;
    }
    // A key that changes whenever the answers above may change (a schema change, another
    // database attached, other rights). When given, translations are cached under it and the
    // text; none: no cache. A translation whose key changed while it ran is not kept.
    virtual std::optional<QString> cacheKey() const { return std::nullopt; }
    // The engine the statements are written for. On PostgreSQL each logical database is a
    // schema of one server database: schemaOf names that schema.
    virtual Engine engine() const { return Engine::SQLite; }
};

// A change of a table's definition that SQLite has no statement for: the provider edits the
// table's stored definition ("ALTER TABLE ... ALTER COLUMN", "ADD CONSTRAINT ... FOREIGN
// KEY", "DROP CONSTRAINT").
struct TableChange {
    enum class Kind { AlterColumn, AddForeignKey, DropConstraint };
    Kind kind = Kind::AlterColumn;
    QString database;     // as written before the table; empty: the connection's search order
    QString table;        // as the schema spells it (as written when unknown)
    QString column;       // AlterColumn: the column as written
    QString type;         // AlterColumn: the declared type as a column of CREATE TABLE writes it
    QString typeName;     // AlterColumn: the type as read ("NVARCHAR(40)")
    bool notNull = false; // AlterColumn: NOT NULL was written
    QString constraint;   // AddForeignKey, DropConstraint: the constraint's name
    QStringList columns;  // AddForeignKey: the referencing columns as written
    QString referencedDatabase;  // as written before the referenced table
    QString referencedTable;
    QStringList referencedColumns;
    QString actions;      // " ON DELETE CASCADE" and the like, as SQLite reads them
    bool check = true;    // WITH NOCHECK: existing rows are not checked
};

// A function of the database that returns rows, used in FROM where the server cannot call
// back into the program (PostgreSQL): the provider calls it before the statement and fills
// `table`, which the statement reads in its place.
struct TableFunctionUse {
    QString function;       // as registered
    // its arguments as the statement writes them, with the statement's own markers
    QStringList arguments;
    QString table;          // the session's temporary table, as the statement names it
    QStringList columns;    // that table's column definitions, as CREATE TABLE writes them
};

// One statement of a translated batch.
struct Statement {
    enum class Kind {
        Sql,        // run `sql` on the SQLite handle
        Procedure,  // call the registered procedure `procedure` with `arguments`
        Rights,     // GRANT/DENY/REVOKE: `sql` keeps the statement, the provider records it
        Ignored,    // a session SET and the like: accepted, nothing to run
        Table       // `change`: the provider edits the table's definition
    };
    Kind kind = Kind::Sql;
    QString sql;
    QString procedure;
    // Procedure arguments by name (without "@"), or positional with an empty name; an
    // argument's value is the literal, or the ":Name" parameter marker kept as text.
    std::vector<std::pair<QString, QString>> arguments;
    // Distinct ":Name" markers (compared without regard to case) in order of first
    // appearance; marker i (from 1) is written "?i" in `sql` or in an argument ("$i" on
    // PostgreSQL).
    QStringList parameters;
    // Empty, or a query of one value: the statement runs only when that value is true (what
    // remains of "IF [NOT] EXISTS (...) statement"). It uses the same markers as `sql`.
    QString condition;
    TableChange change;
    // The functions `sql` or `condition` read from a table filled before it runs.
    std::vector<TableFunctionUse> functions;
};

// Translates a T-SQL batch (several statements, no GO) into statements of the resolver's
// engine. Raises
// TranslationError (TranslationError.h) naming the construct it cannot translate.
std::vector<Statement> translate(const QString &tsql, const NameResolver &names);
// The same, shared with the cache: a repeated statement costs no copy of its translation.
using Translation = std::shared_ptr<const std::vector<Statement>>;
Translation translateShared(const QString &tsql, const NameResolver &names);

// How often translate() found its answer in the cache, and how often it translated.
struct CacheStatistics {
    quint64 hits = 0;
    quint64 misses = 0;
};
CacheStatistics cacheStatistics();

// Splits a script at lines that read "GO" (any case, surrounded by blanks only).
QStringList splitBatches(const QString &script);

}
