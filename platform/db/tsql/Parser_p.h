#pragma once
// The T-SQL parser that writes the engine's SQL as it reads; private to the translator.
#include "platform/db/tsql/Lexer.h"
#include "platform/db/tsql/Translator.h"
#include <QHash>
#include <QSet>
#include <deque>
#include <functional>
#include <memory>

namespace db::tsql::detail {

class Emitter;

// What the translator knows of an expression's type, enough to tell "+" on texts from "+"
// on numbers where the operands show it.
enum class Ty { Unknown, Text, Number, Date };

// The declared type of a value, where the server's meaning follows it and SQLite's values
// do not tell it: a whole NUMERIC is stored as an integer, a date as a text.
struct SqlType {
    enum class Kind { Unknown, Int, Decimal, Money, Float, Text, DateTime, Date, Other };
    Kind kind = Kind::Unknown;
    int p = 0;  // precision (digits of an Int)
    int s = 0;  // scale
};

// How a value's type follows from its operands. A column's type is known only once every
// table of the statement is, so the type is worked out when the statement is resolved.
struct TypeNode;
using TypeRef = std::shared_ptr<const TypeNode>;
struct TypeNode {
    enum class Op { Known, Column, Add, Mul, Div, Mod, Sum, Avg, Either };
    Op op = Op::Known;
    SqlType known;
    int ref = -1;  // Column: index of the column reference
    TypeRef l, r;
    int depth = 1;
    // A flat chain of operators costs no nesting, but its type would be a tree as deep as
    // the chain, read and freed by recursion: past this depth the type is unknown.
    static constexpr int kMaxDepth = 48;
};

struct Ex {
    Ex() = default;
    Ex(QString text, Ty ty = Ty::Unknown, int precedence = 10, TypeRef declared = {})
        : s(std::move(text)), t(ty), prec(precedence), type(std::move(declared)) {}
    QString s;
    Ty t = Ty::Unknown;
    int prec = 10;   // binding strength of the top operator in SQLite (10: atom)
    TypeRef type;    // none: unknown
};

// A column of a derived table, by the name its select list gives it.
struct DerivedColumn {
    QString name;
    TypeRef type;
    // How an ORDER BY of its own query names this output column (its alias, or the column it
    // reads); empty when the server gives it no name an ORDER BY could use.
    QString order = {};
    bool star = false;  // "*" or "t.*": stands for columns not known here
    int read = -1;      // the column reference it reads as it stands; -1: an expression
};

// A table of a FROM clause (or the target of an UPDATE/DELETE/INSERT).
struct Binding {
    QString alias;      // as written; empty when none
    QString database;   // logical database as written; empty for the connection's own
    QString table;      // as the schema spells it (or as written when unknown)
    QString exposed;    // how a column's qualifier must read in the output
    QString rendered;   // the table as written in the output, without alias
    bool real = false;  // a table the resolver can answer columns for
    bool function = false;  // a function of the database that returns rows
    bool outer = false;     // on the side of an outer join that reads NULL for a row it lacks
    std::shared_ptr<const std::vector<DerivedColumn>> derived;  // a derived table's columns
};

struct Scope {
    std::vector<Binding> tables;
    int parent = -1;
};

// A column reference left open until every scope of the statement is known.
struct ColRef {
    int scope = -1;
    QString qualifier;  // as written (last part), empty when none
    QString name;
};

// A FROM item as parsed, kept apart so UPDATE/DELETE can rearrange joins.
struct FromItem {
    QString join;       // "" for the first item, "," or "INNER JOIN", "LEFT JOIN", ...
    QString source;     // rendered table source with its alias
    QString on;         // rendered condition, empty when none
    int binding = -1;   // index in the scope's tables, -1 for nested joins
    bool function = false;  // a function of the database that returns rows
};

// The resolver, and the tables a batch makes for its later statements: the catalogue knows them
// only once the batch runs, and where quoted names compare by case a table or column named
// again in another case must still be written as the batch spelled it.
class BatchNames final : public NameResolver {
public:
    explicit BatchNames(const NameResolver &names) : names_(names) {}
    // A table made by the batch (`database` as written, "tempdb" for a #table), its columns
    // as the batch spells them (none: not known here).
    void made(const QString &database, const QString &table, const QStringList &columns);
    // A table whose columns the batch alters: the catalogue's NOT NULL no longer holds for them.
    void altered(const QString &database, const QString &table);

    std::optional<QString> table(const QString &database, const QString &name) const override;
    std::optional<QString> column(const QString &database, const QString &table, const QString &name) const override;
    std::optional<QString> function(const QString &name) const override { return names_.function(name); }
    std::optional<QString> userFunction(const QString &name) const override { return names_.userFunction(name); }
    std::optional<QString> columnType(const QString &database, const QString &table, const QString &name) const override
    {
        return names_.columnType(database, table, name);
    }
    bool columnNullable(const QString &database, const QString &table, const QString &name) const override;
    std::optional<std::pair<QString, int>> tableFunction(const QString &name) const override { return names_.tableFunction(name); }
    std::vector<std::pair<QString, QString>> tableFunctionColumns(const QString &name) const override
    {
        return names_.tableFunctionColumns(name);
    }
    bool knowsAllFunctions() const override { return names_.knowsAllFunctions(); }
    std::optional<QString> schemaOf(const QString &database) const override { return names_.schemaOf(database); }
    std::optional<QString> schemaOfTable(const QString &database, const QString &table) const override
    {
        return names_.schemaOfTable(database, table);
    }
    std::optional<QString> cacheKey() const override { return names_.cacheKey(); }
    Engine engine() const override { return names_.engine(); }

private:
    struct Made {
        QString table;
        QStringList columns;
    };
    const Made *find(const QString &database, const QString &table) const;
    const NameResolver &names_;
    QHash<QString, Made> made_;  // by folded database and table
    QSet<QString> altered_;      // the same
};

class Parser {
public:
    Parser(const QString &sql, const NameResolver &names);
    std::vector<Statement> run();

    // How deep expressions, subqueries and joins may nest. Each level costs the recursive
    // descent a few kilobytes of stack: at this depth it still runs inside a 1 MB stack.
    static constexpr int kMaxDepth = 100;

private:
    // Counts one level of nesting while in scope; refuses a statement nested deeper than
    // kMaxDepth before the stack runs out.
    class Nest {
    public:
        explicit Nest(Parser &p);
        ~Nest() { --p_.depth_; }
        Nest(const Nest &) = delete;
        Nest &operator=(const Nest &) = delete;

    private:
        Parser &p_;
    };

    // tokens
    const Token &peek(int k = 0) const;
    Token next();
    bool atWord(const char *w, int k = 0) const { return peek(k).word(w); }
    bool atSymbol(const char *s, int k = 0) const { return peek(k).symbol(s); }
    bool acceptWord(const char *w);
    bool acceptSymbol(const char *s);
    void expectWord(const char *w);
    void expectSymbol(const char *s);
    bool atName(int k = 0) const;
    bool atStatementEnd() const;
    bool atReserved(int k = 0) const;
    [[noreturn]] void syntax() const;
    [[noreturn]] static void unsupported(const QString &construct);

    // A name and a text as the engine reads them; inside the parser these hide the SQLite
    // forms of the same name below.
    QString quoteName(const QString &name) const;
    QString quoteString(const QString &value) const;

    // statements
    void statement(std::vector<Statement> &into);
    Statement sqlStatement(const QString &sql) const;
    void selectStatement(std::vector<Statement> &into);
    void insertStatement(std::vector<Statement> &into);
    void updateStatement(std::vector<Statement> &into);
    void deleteStatement(std::vector<Statement> &into);
    void createStatement(std::vector<Statement> &into);
    void createTable(std::vector<Statement> &into);
    void createIndex(std::vector<Statement> &into, bool unique);
    void dropStatement(std::vector<Statement> &into);
    void alterStatement(std::vector<Statement> &into);
    void setStatement(std::vector<Statement> &into);
    void rightsStatement(std::vector<Statement> &into);
    void procedureCall(std::vector<Statement> &into);
    void ifStatement(std::vector<Statement> &into);
    void withStatement(std::vector<Statement> &into);

    // routines made on the server (Routine.cpp): CREATE PROCEDURE, FUNCTION and TRIGGER as
    // PL/pgSQL, and their DROP
    struct RoutineVariable {
        QString name;   // folded, "@" included for an "@@" name
        QString sql;    // as the body names it
        QString type;   // as read ("VARCHAR(10)")
        Ty ty = Ty::Unknown;
    };
    struct Routine {
        std::vector<RoutineVariable> variables;
        QStringList declarations;
        enum class Kind { Procedure, Function, Trigger } kind = Kind::Procedure;
        QString target;        // a trigger's table, as the schema spells it
        QString targetSql;     // and as a statement names it
        QString transition;    // the transition table this event lacks (folded), empty: none
        std::vector<QString> assigned;  // SELECT @x = ...: the variables of the query read last
        QString name;          // as written, for the messages of a call
    };
    void createRoutine(std::vector<Statement> &into, const QString &word);
    void dropRoutine(std::vector<Statement> &into, const QString &word);
    QString routineBlock(int indent);
    QString routineStatement(int indent);
    QString routineDeclare(int indent);
    QString routineQuery(int indent);
    QString routineSql(int indent);
    QString routineRaise(int indent);
    bool oneOfStatementStart() const;
    void routineMadeAlone() const;
    void routineParameter(QStringList &signature);
    const RoutineVariable *routineVariable(const Token &t) const;
    Ex routineVariableValue(const Token &t);
    Routine *routine_ = nullptr;

    // queries
    QString query(QString *intoTarget = nullptr, bool *intoTemp = nullptr);
    QString queryTerm(QString *intoTarget, bool *intoTemp, bool member);
    QString querySpec(QString *intoTarget, bool *intoTemp, bool member);
    QString selectItem(std::vector<DerivedColumn> &columns);
    // columns: the select list an ORDER BY of a query sorts; none in a window's OVER
    QString orderBy(const std::vector<DerivedColumn> &columns = {}, bool compound = false);
    std::vector<FromItem> fromList();
    FromItem tableSource();
    // A function of the database that returns rows, as its FROM source: its call on SQLite, on
    // PostgreSQL the session's table the provider fills before the statement.
    QString providedFunctionSource(const QString &function, const std::vector<Ex> &args, size_t refsBefore, int scopesBefore,
                                   const QString &alias);
    QString joinedFrom(const std::vector<FromItem> &items) const;
    void tableHints();
    QString alias(bool allowString = false);

    // names
    QStringList multipartName();
    struct TableRef { QString sql; Binding binding; bool temp = false; };
    TableRef tableName(const QStringList &parts, bool allowCatalog = true);
    // inside a trigger's body: its inserted and deleted rows
    std::optional<TableRef> transitionTable(const QStringList &parts) const;
    QString schemaOf(const QString &database) const;

    // expressions
    Ex expr();
    Ex orExpr();
    Ex andExpr();
    Ex notExpr();
    Ex predicate();
    Ex additive();
    Ex multiplicative();
    Ex unary();
    Ex primary();
    Ex caseExpr();
    Ex functionCall(const QStringList &parts);
    Ex column(const QStringList &parts);
    QString datePart();  // canonical: "day", "month", ...
    QString typeName(Ty *ty = nullptr);
    std::vector<Ex> arguments();
    QString parameter(const QString &name);
    QString over(bool ordered, const QString &function);
    Ex divide(const Ex &l, const QString &o, const Ex &r);
    Ex sum(const Ex &l, const Ex &r, Ty ty, bool minus);
    Ex convertCall(const QString &type, Ty ty, const Ex &value, const Ex *style);
    Ex formatCall(const std::vector<Ex> &a);
    // Text written only when the statement is resolved, when every column's type is known.
    QString deferred(std::function<QString()> f);
    SqlType resolvedType(const TypeRef &t) const;

    // columns
    QString columnRef(const QString &qualifier, const QString &name, int scope);
    QString resolve(const QString &sql) const;
    QString resolveRef(const ColRef &ref) const;
    // The name a derived table's server gives its column `name`: its alias, or for a column
    // read as it stands, that column's own name in the catalogue.
    QString derivedName(const Binding &b, const QString &name) const;
    // The table a column reference reads and the column as the schema spells it; no table
    // when the reference names no table the resolver knows.
    std::pair<const Binding *, QString> bindingOf(const ColRef &ref) const;
    // Whether the column reference `ref` may read NULL: true unless it reads, directly or
    // through derived tables, a column the catalogue declares NOT NULL on no outer join's side.
    bool mayBeNull(int ref) const;
    int pushScope();
    void popScope(int previous) { scope_ = previous; }
    Scope &current() { return scopes_[size_t(scope_)]; }

    QString source_;
    std::vector<Token> t_;
    size_t p_ = 0;
    BatchNames names_;
    const Emitter &em_;
    QStringList params_;
    std::deque<Scope> scopes_;
    int scope_ = -1;
    std::vector<ColRef> refs_;
    std::vector<std::function<QString()>> deferred_;
    std::vector<DerivedColumn> selectColumns_;  // of the query read last
    QSet<QString> ctes_;  // the folded names of the statement's common table expressions
    mutable int typeDepth_ = 0;
    QString limit_;       // the TOP of the query specification read last
    int lastScope_ = -1;  // its scope, for an ORDER BY after it
    int depth_ = 0;
    // The table a SELECT ... INTO makes, told to names_ once its columns are resolved.
    struct MadeByInto {
        QString database, table;
        std::vector<DerivedColumn> columns;
    };
    std::optional<MadeByInto> madeByInto_;
    void tellMadeByInto();
    // The functions the statement read last reads from a table the provider fills, their
    // arguments still holding column markers.
    std::vector<TableFunctionUse> functionUses_;
};

// Open column references in the output; resolve() reads them only outside literals and
// quoted names.
inline constexpr QChar kRefOpen = QChar(0x01);
inline constexpr QChar kRefClose = QChar(0x02);

// Writes a name as SQLite reads it: bare when it is a plain word, in double quotes otherwise.
QString quoteName(const QString &name);
// A text as an SQLite literal. SQLite reads statement text only up to a NUL, so a NUL in the
// value is written as char(0) joined to the rest: the literal holds the whole value.
QString quoteString(const QString &value);
// A schema name, always in double quotes.
QString quoteSchema(const QString &schema);
// A text as the translator hands a procedure its arguments: quoted, read back by the provider
// and never parsed by SQLite.
QString quoteArgument(const QString &value);

}
