/*
 * Exposes each registered table function to SQL as a virtual table, so that a statement can select
 * from it like a table. Installing registers one module per function, and connecting declares its
 * result columns followed by one hidden column per parameter. The planner step demands a value for
 * each parameter and numbers them in parameter order; the filter step then runs the function's
 * body once with those values and holds all its rows in the cursor, which the remaining callbacks
 * walk by index. Cursors open in the same run of a statement share one row set when their
 * arguments are equal.
 */
#include "platform/db/SqliteTableFunctions_p.h"

#include "platform/db/Sqlite_p.h"
#include "platform/db/SqliteSession_p.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/TableFunctions.h"

#include <QRegularExpression>
#include <memory>
#include <sqlite3.h>

namespace db::sqlite {

namespace {

using Rows = std::vector<QVariantList>;

// What a module knows: the function and the session its body runs on, and the rows it gave
// last, while a cursor of that run of the statement still holds them.
struct Module {
    const TableFunction *function;
    SqliteSession *session;
    quint64 keptRun = 0;
    QVariantList keptArguments;
    // Weak, so the rows are freed with the last cursor that holds them and the module never
    // prolongs their life.
    std::weak_ptr<const Rows> kept;
};

struct Table {
    // Must stay the first member: SQLite hands back a pointer to it, which the callbacks cast to
    // the whole struct. The same holds for the cursor below.
    sqlite3_vtab base{};
    Module *module = nullptr;
};

struct Cursor {
    sqlite3_vtab_cursor base{};
    QVariantList arguments;
    std::shared_ptr<const Rows> rows;
    size_t row = 0;
};

// Doubles inner quotes, so a"b becomes "a""b" and stays one identifier.
QString quoted(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The text is allocated with SQLite's own allocator because SQLite frees it; the previous message
// is freed first, or it would leak.
void setError(sqlite3_vtab *vtab, const QString &message)
{
    sqlite3_free(vtab->zErrMsg);
    vtab->zErrMsg = sqlite3_mprintf("%s", message.toUtf8().constData());
}

// The order of declaration is a contract: bestIndex and column tell a parameter from a result
// column by its position alone.
int connect(sqlite3 *db, void *aux, int, const char *const *, sqlite3_vtab **out, char **error)
{
    auto *m = static_cast<Module *>(aux);
    const TableFunction &f = *m->function;
    // the result columns, then one hidden column a parameter: "fn_X(a, b)" gives them values
    // a declared type is written only when it is a plain type ("NUMERIC(15,2)")
    static const QRegularExpression plainType(QStringLiteral("^[A-Za-z][A-Za-z ]*(\\(\\s*\\d+\\s*(,\\s*\\d+\\s*)?\\))?$"));
    QStringList columns;
    for (qsizetype i = 0; i < f.columns.size(); ++i) {
        const QString type = f.columnTypes.value(i).trimmed();
        // A missing or unusual type leaves the column undeclared, so the type text never reaches
        // the CREATE TABLE unchecked.
        QString declared = plainType.match(type).hasMatch() ? QLatin1Char(' ') + type : QString();
        // text compares as the schema's text columns do, without regard to case or accents
        static const QRegularExpression textType(QStringLiteral("^(N?VARCHAR|N?CHAR|N?TEXT)\\b"), QRegularExpression::CaseInsensitiveOption);
        if (!declared.isEmpty() && textType.match(type).hasMatch())
            declared += QStringLiteral(" COLLATE PTBR_CI_AI");
        columns << quoted(f.columns[i]) + declared;
    }
    for (const QString &p : f.parameters)
        columns << quoted(QLatin1Char('@') + p) + QStringLiteral(" HIDDEN");
    const QByteArray sql = (QStringLiteral("CREATE TABLE x(") + columns.join(QStringLiteral(", ")) + QLatin1Char(')')).toUtf8();
    const int rc = sqlite3_declare_vtab(db, sql.constData());
    if (rc != SQLITE_OK) {
        *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    sqlite3_vtab_config(db, SQLITE_VTAB_INNOCUOUS);
    auto *t = new Table;
    t->module = m;
    *out = &t->base;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab *vtab)
{
    sqlite3_free(vtab->zErrMsg);
    delete reinterpret_cast<Table *>(vtab);
    return SQLITE_OK;
}

// Maps equality constraints on hidden columns to the body's arguments. With 3 result columns and
// parameters a and b, a constraint on column 4 gives p = 1 and argvIndex 2, so filter receives b
// as argv[1].
int bestIndex(sqlite3_vtab *vtab, sqlite3_index_info *info)
{
    const TableFunction &f = *reinterpret_cast<Table *>(vtab)->module->function;
    const int first = int(f.columns.size());
    const int count = int(f.parameters.size());
    std::vector<int> given(size_t(count), -1);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        const int p = c.iColumn - first;
        if (p < 0 || p >= count || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        // a plan where an argument is not known yet cannot call the function
        if (!c.usable)
            return SQLITE_CONSTRAINT;
        given[size_t(p)] = i;
    }
    for (int p = 0; p < count; ++p) {
        if (given[size_t(p)] < 0) {
            setError(vtab, QStringLiteral("An insufficient number of arguments were supplied for the procedure or function %1.").arg(f.name));
            return SQLITE_ERROR;
        }
        // argvIndex counts from 1; 0 would mean that the value is not passed to filter.
        info->aConstraintUsage[given[size_t(p)]].argvIndex = p + 1;
        info->aConstraintUsage[given[size_t(p)]].omit = 1;
    }
    // A fixed guess, since the number of rows is unknown until the body has run.
    info->estimatedCost = 1000;
    info->estimatedRows = 1000;
    return SQLITE_OK;
}

int open(sqlite3_vtab *, sqlite3_vtab_cursor **out)
{
    auto *c = new Cursor;
    *out = &c->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor *cursor)
{
    delete reinterpret_cast<Cursor *>(cursor);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor *cursor, int, const char *, int argc, sqlite3_value **argv)
{
    auto *c = reinterpret_cast<Cursor *>(cursor);
    auto *t = reinterpret_cast<Table *>(cursor->pVtab);
    const TableFunction &f = *t->module->function;
    Module &m = *t->module;
    c->arguments.clear();
    for (int i = 0; i < argc; ++i)
        c->arguments << functionArgument(argv[i]);
    // The cursor lets go of its own rows before looking for kept ones, so a lone cursor filtered
    // again runs the body again. Reuse needs another cursor still holding the rows, as when fn(1)
    // is joined to itself.
    c->rows.reset();
    c->row = 0;
    if (std::shared_ptr<const Rows> kept = m.kept.lock(); kept && m.keptRun == m.session->runSerial() && m.keptArguments == c->arguments) {
        c->rows = std::move(kept);
        return SQLITE_OK;
    }
    TableFunctionCall call{*m.session, m.session->current(), c->arguments, {}, &f.parameters};
    // No exception may unwind through SQLite's C frames, so each becomes a result code here.
    // bad_alloc is caught ahead of std::exception, its base, to report SQLITE_NOMEM.
    try {
        f.body(call);
    } catch (const Error &e) {
        setError(cursor->pVtab, e.message());
        return SQLITE_ERROR;
    } catch (const std::bad_alloc &) {
        return SQLITE_NOMEM;
    } catch (const std::exception &e) {
        setError(cursor->pVtab, QString::fromUtf8(e.what()));
        return SQLITE_ERROR;
    }
    c->rows = std::make_shared<const Rows>(std::move(call.rows));
    m.kept = c->rows;
    m.keptRun = m.session->runSerial();
    m.keptArguments = c->arguments;
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor *cursor)
{
    ++reinterpret_cast<Cursor *>(cursor)->row;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor *cursor)
{
    auto *c = reinterpret_cast<Cursor *>(cursor);
    // Rows are null until a filter succeeds, and such a cursor counts as finished, which keeps
    // column from dereferencing them.
    return !c->rows || c->row >= c->rows->size();
}

// Dates as the tables store them: a date alone is a date-time at midnight.
void result(sqlite3_context *ctx, const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate && !v.isNull())
        return resultValue(ctx, QVariant(v.toDate().startOfDay()));
    resultValue(ctx, v);
}

int column(sqlite3_vtab_cursor *cursor, sqlite3_context *ctx, int i)
{
    auto *c = reinterpret_cast<Cursor *>(cursor);
    const TableFunction &f = *reinterpret_cast<Table *>(cursor->pVtab)->module->function;
    const int columns = int(f.columns.size());
    // A hidden column reads back the argument it was given: with 3 result columns, column 4 is
    // arguments[1].
    if (i >= columns) {
        result(ctx, c->arguments.value(i - columns));
        return SQLITE_OK;
    }
    // the value itself, not a copy of it: a wide function's rows are read column by column
    const QVariantList &linha = (*c->rows)[c->row];
    // A row shorter than the declared columns reads as null. Being a named object, it lets the
    // conditional below yield a reference instead of copying the value.
    static const QVariant nulo;
    result(ctx, i < linha.size() ? linha.at(i) : nulo);
    return SQLITE_OK;
}

// The position in the current row set, from 1; it identifies a row only until the next filter.
int rowid(sqlite3_vtab_cursor *cursor, sqlite_int64 *out)
{
    *out = sqlite_int64(reinterpret_cast<Cursor *>(cursor)->row) + 1;
    return SQLITE_OK;
}

// SQLite keeps the pointer to this table, so it must outlive every handle it is registered on.
// With no xUpdate set, the tables are read-only.
sqlite3_module kModule = [] {
    sqlite3_module m{};
    m.iVersion = 0;
    m.xCreate = nullptr;  // eponymous only: no CREATE VIRTUAL TABLE makes one
    m.xConnect = connect;
    m.xBestIndex = bestIndex;
    m.xDisconnect = disconnect;
    m.xDestroy = disconnect;
    m.xOpen = open;
    m.xClose = close;
    m.xFilter = filter;
    m.xNext = next;
    m.xEof = eof;
    m.xColumn = column;
    m.xRowid = rowid;
    return m;
}();

}

void installTableFunctions(sqlite3 *db, SqliteSession &session)
{
    for (const TableFunction *f : tableFunctions()) {
        const QByteArray name = f->name.toUtf8();
        // SQLite owns the Module and deletes it through the callback when the module is dropped or
        // the handle closes. The function and the session are only borrowed and must remain valid
        // until then.
        sqlite3_create_module_v2(db, name.constData(), &kModule, new Module{f, &session},
                                 [](void *p) { delete static_cast<Module *>(p); });
    }
}

}
