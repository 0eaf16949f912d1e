#pragma once
// How the translated statements are written for each engine. The parser reads T-SQL once; the
// forms that differ between engines are asked of the emitter of the resolver's engine.
#include "platform/db/tsql/Parser_p.h"

namespace db::tsql::detail {

// Binding strengths of the output's operators, weakest first.
enum Level { OrLevel = 1, AndLevel, NotLevel, CompareLevel, BitLevel, AddLevel, MulLevel, ConcatLevel, UnaryLevel, Atom };

Ex wrap(const Ex &e, int level, bool right);
Ex op(const Ex &l, const QString &o, const Ex &r, int level, Ty ty);
Ex fn(const QString &name, const std::vector<Ex> &args, Ty ty, TypeRef type = {});
TypeRef known(SqlType::Kind kind, int p = 0, int s = 0);
TypeRef node(TypeNode::Op op, TypeRef l, TypeRef r = {});
SqlType declaredType(const QString &declared);

class Emitter {
public:
    virtual ~Emitter() = default;

    // names and values
    virtual QString name(const QString &name) const = 0;
    // a function of the database, its quoted name as the schema spells it
    virtual QString databaseFunction(const QString &quoted) const = 0;
    virtual QString text(const QString &value) const = 0;
    virtual QString marker(qsizetype index) const = 0;  // from 1
    virtual QString tempSchema() const = 0;             // the schema "tempdb" names
    virtual QString tempTable(const QString &quoted) const = 0;  // a #table as referenced
    virtual QString tempIndexPrefix() const = 0;        // before an index of a #table
    // Whether the resolver is asked for a #table and its columns (database "tempdb"): where
    // names compare by case, they must be written as the table spells them.
    virtual bool resolvesTemporaryTables() const = 0;
    virtual QString rowid() const = 0;                  // a row's own address
    virtual QString collation(bool sensitive) const = 0;
    virtual QString binary(const QString &hex) const = 0;  // 0x1F
    // An ORDER BY of a compound query by the position of an output column; `rest` follows it
    // (" COLLATE ...").
    virtual QString position(int n, const QString &rest) const = 0;
    // What an ORDER BY term that may be NULL adds so that NULL sorts first ascending and last
    // descending, as the server sorts it; empty where the engine does so already.
    virtual QString nullsOrder(bool descending) const = 0;
    // A query read in FROM as a table when T-SQL gives it no alias of its own.
    virtual QString unnamed(const QString &query) const = 0;

    // expressions
    virtual std::optional<Ex> global(const QString &upper) const = 0;  // @@IDENTITY, ...
    virtual Ex now() const = 0;
    virtual Ex user() const = 0;
    virtual Ex concat(const Ex &l, const Ex &r) const = 0;   // texts, known as such
    // "+" and "-" of operands the parser cannot tell apart; `a`, `b`: their declared types
    // where known, once the statement is resolved.
    virtual Ex plus(const Ex &l, const Ex &r, Ty ty, const SqlType &a, const SqlType &b) const = 0;
    virtual Ex minus(const Ex &l, const Ex &r, Ty ty, const SqlType &a, const SqlType &b) const = 0;
    virtual Ex exclusiveOr(const Ex &l, const Ex &r) const = 0;
    virtual Ex like(const Ex &l, bool negated, const Ex &r, const std::optional<Ex> &escape) const = 0;
    // A function of the server: the upper-case name, its arguments already counted. The
    // result's type is given by the parser.
    virtual Ex call(const QString &upper, const std::vector<Ex> &a, Ty ty) const = 0;
    // DATEADD, DATEDIFF, DATEPART and DATENAME (YEAR, MONTH, DAY as DATEPART): the part as
    // the parser makes it canonical ("day"), then the operands.
    virtual Ex date(const QString &upper, const QString &part, const std::vector<Ex> &a, Ty ty, TypeRef type) const = 0;
    // A division at a decimal result's scale; `mod`: the remainder.
    virtual QString decimalDivision(const Ex &l, const Ex &r, bool mod, int scale) const = 0;
    // CONVERT/CAST: the type as read ("VARCHAR(10)"), the value, the style as written
    // (empty: none), the value's declared type when known.
    virtual QString convert(const QString &type, const Ex &value, const QString &style, const SqlType &source) const = 0;

    // statements
    virtual QString catalogView(const QString &view, const QString &schema) const = 0;
    // A column of CREATE TABLE: its type as read, and whether it is a text column with no
    // collation of its own; the identity column as a whole.
    virtual QString columnType(const QString &type, bool text) const = 0;
    virtual QString identityColumn() const = 0;
    // SQLite's identity is the rowid: the table's other primary key becomes a unique key.
    virtual bool identityIsKey() const = 0;
    // ALTER COLUMN's type as CREATE TABLE writes it.
    virtual QString alteredType(const QString &type, bool text, const QString &collation) const = 0;
};

const Emitter &emitterFor(Engine engine);

// The server's catalogue views read on SQLite's own (Query.cpp).
QString sqliteCatalogView(const QString &view, const QString &schema);

}
