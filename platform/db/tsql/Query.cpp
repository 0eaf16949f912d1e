/*
 * Translates T-SQL queries by recursive descent into the SQL of the engine in use: query reads set
 * operators and ORDER BY, querySpec one SELECT, fromList and tableSource its tables. Each returns
 * text, while TOP, the output columns and the scope travel through limit_, selectColumns_ and
 * lastScope_, which a nested SELECT overwrites, so callers must take them at once. A select list
 * is read before its FROM, so columnRef writes a numbered marker instead of a name, and resolve
 * replaces the markers after parsing, searching scopes outwards. The catalogue views are SQLite
 * SELECTs shaped like the server's.
 */
#include "platform/db/tsql/Emitter_p.h"
#include "platform/db/tsql/Functions.h"
#include "platform/db/tsql/TranslationError.h"
#include <QRegularExpression>
#include <algorithm>

namespace db::tsql::detail {

namespace {

// The words that make a parenthesis after a table name a hint list. In "FROM t (NOLOCK)" nothing
// else tells the hint from the arguments of a table-valued function, so a hint left out of this
// list would be read as a call to t.
const std::initializer_list<const char *> kHintWords = {
    "NOLOCK", "READUNCOMMITTED", "UPDLOCK", "ROWLOCK", "HOLDLOCK", "NOWAIT", "READPAST",
    "TABLOCK", "TABLOCKX", "PAGLOCK", "XLOCK", "INDEX", "NOEXPAND", "FASTFIRSTROW",
    "SERIALIZABLE", "REPEATABLEREAD", "READCOMMITTED", "READCOMMITTEDLOCK", "FORCESEEK",
    "FORCESCAN", "SNAPSHOT"};

bool hintWord(const Token &t)
{
    for (const char *w : kHintWords)
        if (t.word(w))
            return true;
    return false;
}

// Quotes an output name for both engines: inner double quotes are doubled, so a"b comes out as
// "a""b".
QString aliasName(const QString &a)
{
    if (a.contains(QChar(0)))
        throw TranslationError(QStringLiteral("Nome inválido no comando SQL: contém o caractere nulo"));
    QString q = a;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

bool is(const QString &name, const char *what)
{
    return name.compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

// The objects of the schemas as the server's catalogue lists them: tables, views, triggers.
QString objects(const QString &schema)
{
    // Without a schema the tables and views come from every schema but temp. Each branch of the
    // UNION ALL must give the same four columns in the same order (schema, name, xtype, parent),
    // because the callers read them by the names the first branch sets.
    const QString filter = schema.isEmpty() ? QStringLiteral("\"schema\" <> 'temp'") : QStringLiteral("\"schema\" = ") + quoteString(schema);
    // sqlite_master exists once per schema, so the triggers and foreign keys are read from one
    // schema by name: main when none is asked for.
    const QString triggers = schema.isEmpty() ? QStringLiteral("main") : quoteSchema(schema);
    const QString named = quoteString(schema.isEmpty() ? QStringLiteral("main") : schema);
    // the named foreign keys, as the server lists its constraints: of the table they belong to
    return QStringLiteral("SELECT \"schema\" AS tsql_schema, name COLLATE PTBR_CI_AI AS name, CASE type WHEN 'view' THEN 'V' ELSE 'U' END AS xtype, "
                          "0 AS parent FROM pragma_table_list WHERE type IN ('table', 'view') AND substr(name, 1, 7) <> 'sqlite_' AND ")
           + filter + QStringLiteral(" UNION ALL SELECT ") + named
           + QStringLiteral(", name, 'TR', 0 FROM ") + triggers + QStringLiteral(".sqlite_master WHERE type = 'trigger'")
           + QStringLiteral(" UNION ALL SELECT ") + named + QStringLiteral(", k.value, 'F', tsql_object_id(m.name) FROM ") + triggers
           + QStringLiteral(".sqlite_master m, json_each(tsql_foreign_keys(m.sql)) k WHERE m.type = 'table'");
}

QString tableFilter(const QString &schema)
{
    return QStringLiteral("t.type IN ('table', 'view') AND substr(t.name, 1, 7) <> 'sqlite_' AND ")
           + (schema.isEmpty() ? QStringLiteral("t.\"schema\" <> 'temp'") : QStringLiteral("t.\"schema\" = ") + quoteString(schema));
}

}

// Gives a bare SELECT with no parentheses and no alias; whoever places it in a FROM adds both. An
// empty schema means that the statement named no database. View names compare without regard to
// case.
QString sqliteCatalogView(const QString &view, const QString &schema)
{
    if (is(view, "sysobjects"))
        return QStringLiteral("SELECT name, tsql_object_id(name) AS id, xtype, xtype AS type, 1 AS uid, parent AS parent_obj FROM (")
               + objects(schema) + QLatin1Char(')');
    if (is(view, "sys.objects"))
        return QStringLiteral("SELECT name, tsql_object_id(name) AS object_id, 1 AS schema_id, xtype AS type, "
                              "CASE xtype WHEN 'U' THEN 'USER_TABLE' WHEN 'V' THEN 'VIEW' WHEN 'F' THEN 'FOREIGN_KEY_CONSTRAINT' "
                              "ELSE 'SQL_TRIGGER' END AS type_desc, parent AS parent_object_id FROM (")
               + objects(schema) + QLatin1Char(')');
    if (is(view, "syscolumns"))
        return QStringLiteral("SELECT c.name COLLATE PTBR_CI_AI AS name, tsql_object_id(t.name) AS id, c.cid + 1 AS colid, "
                              "tsql_typeinfo(c.type, 'id') AS xtype, tsql_typeinfo(c.type, 'id') AS type, "
                              "tsql_typeinfo(c.type, 'length') AS length, tsql_typeinfo(c.type, 'precision') AS prec, "
                              "tsql_typeinfo(c.type, 'scale') AS scale, 1 - min(c.\"notnull\", 1) AS isnullable "
                              "FROM pragma_table_list t, pragma_table_info(t.name, t.\"schema\") c WHERE ")
               + tableFilter(schema);
    // is_identity looks for the shape of SQLite's rowid alias: the declared type must be exactly
    // INTEGER, in any case, and the column first in the key. A key declared INT or BIGINT is
    // reported as 0.
    if (is(view, "sys.columns"))
        return QStringLiteral("SELECT c.name COLLATE PTBR_CI_AI AS name, tsql_object_id(t.name) AS object_id, c.cid + 1 AS column_id, "
                              "tsql_typeinfo(c.type, 'id') AS system_type_id, tsql_typeinfo(c.type, 'length') AS max_length, "
                              "tsql_typeinfo(c.type, 'precision') AS precision, tsql_typeinfo(c.type, 'scale') AS scale, "
                              "1 - min(c.\"notnull\", 1) AS is_nullable, "
                              "CASE WHEN c.pk = 1 AND upper(c.type) = 'INTEGER' THEN 1 ELSE 0 END AS is_identity "
                              "FROM pragma_table_list t, pragma_table_info(t.name, t.\"schema\") c WHERE ")
               + tableFilter(schema);
    // Only the indexes made by CREATE INDEX: those SQLite makes for keys cannot be dropped.
    if (is(view, "sysindexes"))
        return QStringLiteral("SELECT i.name COLLATE PTBR_CI_AI AS name, tsql_object_id(t.name) AS id, i.seq + 1 AS indid, 1 AS \"rows\" "
                              "FROM pragma_table_list t, pragma_index_list(t.name, t.\"schema\") i WHERE i.origin = 'c' AND ")
               + tableFilter(schema);
    // Since origin 'c' leaves out the indexes behind primary keys and unique constraints,
    // is_primary_key can be the constant 0. The position seq starts at 0 and is raised by one, as
    // for the columns.
    if (is(view, "sys.indexes"))
        return QStringLiteral("SELECT i.name COLLATE PTBR_CI_AI AS name, tsql_object_id(t.name) AS object_id, i.seq + 1 AS index_id, 2 AS type, "
                              "'NONCLUSTERED' AS type_desc, i.\"unique\" AS is_unique, 0 AS is_primary_key "
                              "FROM pragma_table_list t, pragma_index_list(t.name, t.\"schema\") i WHERE i.origin = 'c' AND ")
               + tableFilter(schema);
    // A SQLite schema plays the part of a server database, so it fills TABLE_CATALOG, while
    // TABLE_SCHEMA is the fixed 'dbo' that tableName also accepts as an owner.
    if (is(view, "INFORMATION_SCHEMA.TABLES"))
        return QStringLiteral("SELECT t.\"schema\" AS TABLE_CATALOG, 'dbo' AS TABLE_SCHEMA, t.name COLLATE PTBR_CI_AI AS TABLE_NAME, "
                              "CASE t.type WHEN 'view' THEN 'VIEW' ELSE 'BASE TABLE' END AS TABLE_TYPE FROM pragma_table_list t WHERE ")
               + tableFilter(schema);
    if (is(view, "INFORMATION_SCHEMA.COLUMNS"))
        return QStringLiteral("SELECT t.\"schema\" AS TABLE_CATALOG, 'dbo' AS TABLE_SCHEMA, t.name COLLATE PTBR_CI_AI AS TABLE_NAME, c.name COLLATE PTBR_CI_AI AS COLUMN_NAME, "
                              "c.cid + 1 AS ORDINAL_POSITION, c.dflt_value AS COLUMN_DEFAULT, "
                              "CASE c.\"notnull\" WHEN 0 THEN 'YES' ELSE 'NO' END AS IS_NULLABLE, "
                              "tsql_typeinfo(c.type, 'name') AS DATA_TYPE, tsql_typeinfo(c.type, 'length') AS CHARACTER_MAXIMUM_LENGTH, "
                              "tsql_typeinfo(c.type, 'precision') AS NUMERIC_PRECISION, tsql_typeinfo(c.type, 'scale') AS NUMERIC_SCALE "
                              "FROM pragma_table_list t, pragma_table_info(t.name, t.\"schema\") c WHERE ")
               + tableFilter(schema);
    // A view not imitated above is refused by name, so the statement stops here instead of
    // reaching SQLite with a table it does not have.
    throw TranslationError::unsupported(view);
}

// Throws for an unknown database instead of returning an empty string, because tableName takes an
// empty schema to mean that no database was written. tempdb is answered first, from the emitter,
// and does not depend on what names_ lists.
QString Parser::schemaOf(const QString &database) const
{
    if (is(database, "tempdb"))
        return em_.tempSchema();
    if (const auto s = names_.schemaOf(database))
        return *s;
    throw TranslationError(QStringLiteral("Banco de dados desconhecido no comando SQL: ") + database);
}

// Splits a dotted name into its parts and keeps the gaps: "db..t" gives db, an empty part and t,
// so the positions of owner and database still hold when counted from the end. "t.*" ends with the
// part "*".
QStringList Parser::multipartName()
{
    QStringList parts;
    const Token first = peek();
    if (!(first.is(Token::Kind::Word) || first.is(Token::Kind::Quoted) || first.is(Token::Kind::Temp)))
        syntax();
    parts << next().text;
    while (atSymbol(".")) {
        next();
        // Only the first of two dots has been consumed here. The second is left for the next turn
        // of the loop, which takes it as the dot before the following part.
        if (atSymbol(".")) {
            parts << QString();
            continue;
        }
        if (atSymbol("*")) {
            next();
            parts << QStringLiteral("*");
            break;
        }
        const Token t = peek();
        if (!(t.is(Token::Kind::Word) || t.is(Token::Kind::Quoted) || t.is(Token::Kind::Temp)))
            syntax();
        parts << next().text;
    }
    return parts;
}

namespace {

// What the engines keep of their own beside the program's tables: SQLite's schema tables and
// eponymous tables (the pragmas, dbstat), and PostgreSQL's catalogue, which its search path
// reaches without a schema (a table of the program may start with "pg_"). Full-text and R*Tree shadow tables need a virtual table, which no
// statement of the program makes.
bool engineCatalogue(const QString &name)
{
    const QString n = name.toLower();
    return n.startsWith(QLatin1String("sqlite_")) || n.startsWith(QLatin1String("pragma_")) || n.startsWith(QLatin1String("pg_"))
           || n == u"dbstat";
}

// Error 208 repeats the name as it was written: the empty parts kept by multipartName make the
// join give "db..t" back.
[[noreturn]] void missingObject(const QStringList &parts)
{
    throw TranslationError(QStringLiteral("Invalid object name '%1'.").arg(parts.join(QLatin1Char('.'))), 208);
}

}

// Turns a written name into the text for the engine and a Binding that later resolves the columns
// of that table. The order of the checks matters: transition tables of a routine, engine catalogue
// names, owners, temporary tables, the server's old catalogue names, and last the ordinary tables.
Parser::TableRef Parser::tableName(const QStringList &parts, bool allowCatalog)
{
    if (routine_)
        if (auto transition = transitionTable(parts))
            return *transition;
    TableRef r;
    // Four parts are server.database.owner.table, which neither engine can follow.
    if (parts.size() > 3)
        unsupported(QStringLiteral("servidor vinculado (") + parts.first() + QLatin1Char(')'));
    const QString name = parts.last();
    const QString db = parts.size() == 3 ? parts[0] : QString();
    const QString owner = parts.size() >= 2 ? parts[parts.size() - 2] : QString();
    // a user's statement reaches the program's tables and views, never the engine's catalogue
    if (is(owner, "pg_catalog") || is(owner, "pg_toast") || is(owner, "temp")
        || ((owner.isEmpty() || is(owner, "dbo") || is(owner, "main")) && engineCatalogue(name)
            && (!name.startsWith(QLatin1String("pg_"), Qt::CaseInsensitive) || !names_.table(db, name)))) {
        // a database the login does not reach is told first, as the server tells it
        if (!db.isEmpty())
            schemaOf(db);
        missingObject(parts);
    }
    if (!owner.isEmpty() && !is(owner, "dbo")) {
        if (allowCatalog && (is(owner, "sys") || is(owner, "INFORMATION_SCHEMA"))) {
            // The view's name is brought to one spelling, sys. in lower case and
            // INFORMATION_SCHEMA. in upper case, whatever the statement typed.
            const QString view = owner.toUpper() == QLatin1String("SYS") ? QStringLiteral("sys.") + name.toLower()
                                                                          : QStringLiteral("INFORMATION_SCHEMA.") + name.toUpper();
            const QString schema = db.isEmpty() ? QString() : schemaOf(db);
            r.sql = QLatin1Char('(') + em_.catalogView(view, schema) + QLatin1Char(')');
            // The binding is not marked real: names_ knows no columns for a catalogue view, so
            // resolveRef writes them as typed. tableSource later uses exposed as the alias that
            // the parenthesised SELECT needs.
            r.binding.table = name;
            r.binding.exposed = quoteName(name);
            return r;
        }
        unsupported(QStringLiteral("esquema ") + owner);
    }
    if (name.startsWith(QLatin1Char('#'))) {
        // Only an emitter that resolves temporary tables has them in names_. Otherwise the name
        // stays as written, and real stays false so that no column is looked up there.
        const bool asked = em_.resolvesTemporaryTables();
        const QString table = asked ? names_.table(QStringLiteral("tempdb"), name).value_or(name) : name;
        r.temp = true;
        r.sql = em_.tempTable(quoteName(table));
        r.binding.table = table;
        r.binding.database = QStringLiteral("tempdb");
        // sql may carry a schema, while exposed is the bare name by which the columns are
        // qualified.
        r.binding.exposed = quoteName(table);
        r.binding.rendered = r.sql;
        r.binding.real = asked;
        return r;
    }
    QString schema = db.isEmpty() ? QString() : schemaOf(db);
    // schemaOf has already run, so an unknown database throws before this. The schema that in fact
    // holds the table then replaces the general one of the database.
    if (!db.isEmpty())
        if (const auto holder = names_.schemaOfTable(db, name))
            schema = *holder;
    // The old catalogue names need no sys owner, so "sysobjects", "dbo.sysobjects" and
    // "db..sysobjects" all arrive here. A target of SELECT INTO passes allowCatalog as false and
    // goes on as an ordinary table.
    if (allowCatalog && (is(name, "sysobjects") || is(name, "syscolumns") || is(name, "sysindexes"))) {
        r.sql = QLatin1Char('(') + em_.catalogView(name, schema) + QLatin1Char(')');
        r.binding.table = name.toLower();
        r.binding.exposed = quoteName(name.toLower());
        return r;
    }
    // The catalogue's spelling replaces the typed one, which a case-sensitive engine needs. A name
    // that names_ does not know, such as that of a CTE, goes out as typed and is still marked
    // real; mayBeNull allows for that.
    const QString canonical = names_.table(db, name).value_or(name);
    r.sql = (schema.isEmpty() ? QString() : quoteSchema(schema) + QLatin1Char('.')) + quoteName(canonical);
    r.binding.table = canonical;
    r.binding.database = db;
    r.binding.exposed = quoteName(canonical);
    r.binding.rendered = r.sql;
    r.binding.real = true;
    return r;
}

// ---------------------------------------------------------------- queries

QString Parser::query(QString *intoTarget, bool *intoTemp)
{
    // TOP becomes LIMIT, which has to stand at the very end of the statement, after the set
    // operators and ORDER BY. That is why querySpec hands the limit back instead of writing it,
    // and why this method decides where it goes.
    const Nest nest(*this);
    QString limit;
    QString sql = querySpec(intoTarget, intoTemp, false);
    // querySpec hands its TOP back through limit_, its columns through selectColumns_
    limit = limit_;
    // Cleared so that a surrounding SELECT does not take this TOP for its own. The columns are
    // copied for a similar reason: the next querySpec overwrites selectColumns_.
    limit_.clear();
    std::vector<DerivedColumn> columns = selectColumns_;
    // Later members of a union push scopes of their own, so the scope of the first SELECT is kept
    // for the ORDER BY.
    const int firstScope = lastScope_;
    bool compound = false;
    for (;;) {
        QString op;
        if (acceptWord("UNION"))
            op = acceptWord("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
        else if (acceptWord("EXCEPT"))
            op = QStringLiteral("EXCEPT");
        else if (acceptWord("INTERSECT"))
            op = QStringLiteral("INTERSECT");
        else
            break;
        // TOP on the first member limits that member alone, while a LIMIT at the end would cut the
        // whole union. "SELECT TOP 5 a FROM t UNION SELECT b FROM u" therefore wraps the first
        // SELECT with its LIMIT 5 in a subquery before the operator is added. Clearing the limit
        // keeps it from being written again at the end.
        if (!compound && !limit.isEmpty()) {
            sql = QStringLiteral("SELECT * FROM ") + em_.unnamed(sql + QStringLiteral(" LIMIT ") + limit);
            limit.clear();
        }
        compound = true;
        // The null targets make querySpec refuse an INTO in any SELECT after the first.
        QString member = querySpec(nullptr, nullptr, true);
        // a column of a union has the widest type of its members'
        if (selectColumns_.size() == columns.size())
            for (size_t i = 0; i < columns.size(); ++i) {
                columns[i].type = node(TypeNode::Op::Either, columns[i].type, selectColumns_[i].type);
                // The result no longer reads one single column, so nothing may be concluded about
                // its NULLs from the catalogue. When the members differ in their number of
                // columns, the whole list is dropped instead.
                columns[i].read = -1;
            }
        else
            columns.clear();
        if (!limit_.isEmpty())
            member = QStringLiteral("SELECT * FROM ") + em_.unnamed(member + QStringLiteral(" LIMIT ") + limit_);
        limit_.clear();
        sql += QLatin1Char(' ') + op + QLatin1Char(' ') + member;
    }
    // The ORDER BY is read after querySpec has left its scope. The scope of the first SELECT is
    // made current again so that the terms see its tables, and the previous one is put back
    // afterwards.
    if (atWord("ORDER")) {
        const int previous = scope_;
        scope_ = firstScope;
        sql += QStringLiteral(" ORDER BY ") + orderBy(columns, compound);
        scope_ = previous;
    }
    if (atWord("FOR"))
        unsupported(QStringLiteral("FOR ") + peek(1).text.toUpper());
    if (acceptWord("OPTION")) {
        // query hints: no meaning here
        expectSymbol("(");
        // Starts at 1 because the opening parenthesis is already consumed. "(OPTIMIZE FOR (@p =
        // 1))" goes 1, 2, 1, 0 and stops after the outer parenthesis; the test for End stops the
        // loop when it is never closed.
        int depth = 1;
        while (depth > 0 && !peek().is(Token::Kind::End)) {
            if (atSymbol("(")) ++depth;
            if (atSymbol(")")) --depth;
            next();
        }
    }
    // Written after ORDER BY, so that TOP takes its rows from the sorted result.
    if (!limit.isEmpty())
        sql += QStringLiteral(" LIMIT ") + limit;
    // Set last because a subquery inside an ORDER BY term would have overwritten it. tableSource
    // reads it right after this returns.
    selectColumns_ = std::move(columns);
    return sql;
}

// Reads one SELECT up to HAVING. Besides the text it leaves its TOP in limit_, its output columns
// in selectColumns_ and its scope in lastScope_.
QString Parser::querySpec(QString *intoTarget, bool *intoTemp, bool member)
{
    // The inner query has already written its own LIMIT, so none is handed back. The parentheses
    // are dropped, and for a later member of a union they become a subquery, since SQLite accepts
    // no parentheses around a member of a compound SELECT.
    if (atSymbol("(")) {
        next();
        const QString inner = query();
        expectSymbol(")");
        limit_.clear();
        return member ? QStringLiteral("SELECT * FROM ") + em_.unnamed(inner) : inner;
    }
    expectWord("SELECT");
    const int previous = scope_;
    // The scope is opened before the select list, though its tables are only known once FROM is
    // read. References record the scope's index now and find their tables in it when resolve runs.
    const int sc = pushScope();
    QString sql = QStringLiteral("SELECT ");
    if (acceptWord("DISTINCT"))
        sql += QStringLiteral("DISTINCT ");
    else
        acceptWord("ALL");
    // Kept in a local until the end: a subquery in the select list, in FROM or in WHERE runs
    // querySpec again and changes limit_.
    QString limit;
    if (acceptWord("TOP")) {
        // Without parentheses a single token is taken, so in "TOP 10 * FROM t" the star remains
        // the first select item and is not read as a multiplication.
        if (acceptSymbol("(")) {
            limit = expr().s;
            expectSymbol(")");
        } else if (peek().is(Token::Kind::Number)) {
            limit = next().text;
        } else if (peek().is(Token::Kind::Parameter)) {
            limit = parameter(next().text);
        } else {
            syntax();
        }
        // LIMIT counts rows, so a percentage or the ties of the last row cannot be expressed by it
        // and would return other rows without notice.
        if (atWord("PERCENT"))
            unsupported(QStringLiteral("TOP ... PERCENT"));
        if (atWord("WITH") && atWord("TIES", 1))
            unsupported(QStringLiteral("TOP ... WITH TIES"));
    }
    QStringList items;
    std::vector<DerivedColumn> columns;
    do {
        items << selectItem(columns);
    } while (acceptSymbol(","));
    sql += items.join(QStringLiteral(", "));
    if (acceptWord("INTO")) {
        // No target is given for subqueries and for later members of a union; an INTO there is
        // refused.
        if (!intoTarget)
            unsupported(QStringLiteral("SELECT ... INTO fora do primeiro SELECT"));
        // The INTO is not written into the SELECT: its target goes back to the caller, bare with
        // the flag set for a temporary table, otherwise with its schema. A catalogue view is not
        // accepted as a target.
        const TableRef ref = tableName(multipartName(), false);
        *intoTarget = ref.temp ? quoteName(ref.binding.table) : ref.sql;
        *intoTemp = ref.temp;
        // the batch's later statements name the table and its columns as they are made
        if (em_.resolvesTemporaryTables())
            madeByInto_ = MadeByInto{ref.binding.database, ref.binding.table, columns};
    }
    if (acceptWord("FROM"))
        sql += QStringLiteral(" FROM ") + joinedFrom(fromList());
    if (acceptWord("WHERE"))
        sql += QStringLiteral(" WHERE ") + expr().s;
    if (atWord("GROUP")) {
        next();
        expectWord("BY");
        if (acceptWord("ALL"))
            unsupported(QStringLiteral("GROUP BY ALL"));
        QStringList groups;
        do {
            groups << expr().s;
        } while (acceptSymbol(","));
        if (atWord("WITH"))
            unsupported(QStringLiteral("GROUP BY ... WITH ") + peek(1).text.toUpper());
        sql += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
    }
    if (acceptWord("HAVING"))
        sql += QStringLiteral(" HAVING ") + expr().s;
    // These results are stored only now, after every nested query has finished with the same
    // members. popScope makes the enclosing scope current again, while lastScope_ still lets query
    // return to this one for the ORDER BY.
    lastScope_ = sc;
    popScope(previous);
    limit_ = limit;
    selectColumns_ = std::move(columns);
    return sql;
}

// Adds exactly one DerivedColumn per item, in the order of the list, because ORDER BY positions,
// unions and the assignments of a routine count on it. In the entry, order is the text an ORDER BY
// can use and is empty when there is none; read is the index of the reference the item reads
// unchanged, or -1.
QString Parser::selectItem(std::vector<DerivedColumn> &columns)
{
    if (acceptSymbol("*")) {
        // The star flag marks an unknown number of columns, so no position after it can be
        // counted.
        columns.push_back({{}, {}, {}, true});
        return QStringLiteral("*");
    }
    if (routine_ && (peek().is(Token::Kind::Variable) || peek().is(Token::Kind::Global)) && atSymbol("=", 1)) {
        // an assignment inside a routine: the value, read INTO the variable
        const RoutineVariable *v = routineVariable(peek());
        if (!v)
            routineVariableValue(peek());  // refused, naming it
        // Variables are collected in the order of the select list, which pairs each one with its
        // value. The two calls below skip the variable and the equals sign.
        routine_->assigned.push_back(v->sql);
        next();
        next();
        const Ex e = expr();
        columns.push_back({QString(), e.type});
        return e.s;
    }
    if (peek().is(Token::Kind::Variable) && atSymbol("=", 1))
        unsupported(QStringLiteral("SELECT @variável = ..."));
    const Token t = peek();
    // The server's form "Total = a + b" names an output column and comes out as the expression
    // followed by AS "Total". A reserved word does not count as such a name.
    if ((t.is(Token::Kind::Quoted) || t.is(Token::Kind::String) || (t.is(Token::Kind::Word) && !atReserved())) && atSymbol("=", 1)) {
        next();
        next();
        const Ex e = expr();
        // The item is bare only when its whole text is the marker of its column. Anything around
        // it, such as a sign or a COLLATE, makes the text differ, and read becomes -1.
        const bool bare = e.type && e.type->op == TypeNode::Op::Column && e.s == kRefOpen + QString::number(e.type->ref) + kRefClose;
        columns.push_back({t.text, e.type, aliasName(t.text), false, bare ? e.type->ref : -1});
        return e.s + QStringLiteral(" AS ") + aliasName(t.text);
    }
    const Ex e = expr();
    const QString a = alias(true);
    // without an alias, a column keeps its name
    const bool column = e.type && e.type->op == TypeNode::Op::Column && size_t(e.type->ref) < refs_.size();
    const QString name = !a.isEmpty() ? a : column ? refs_[size_t(e.type->ref)].name : QString();
    // "t.*" arrives as a reference to a column named "*", and is told from an expression by that
    // name.
    const bool star = a.isEmpty() && column && name == QLatin1String("*");
    // only a column read as it stands keeps its name for an ORDER BY ("-t.a" has none)
    const bool bare = column && e.s == kRefOpen + QString::number(e.type->ref) + kRefClose;
    // "t.a" gives the name a, with its marker as order and its index as read. "t.a AS b" gives the
    // name b, the quoted alias as order and the same read. An expression without an alias has an
    // empty order, so no ORDER BY finds it by name.
    columns.push_back({name, e.type, !a.isEmpty() ? aliasName(a) : bare && !star ? e.s : QString(), star, bare && !star ? e.type->ref : -1});
    return a.isEmpty() ? e.s : e.s + QStringLiteral(" AS ") + aliasName(a);
}

// After AS any word is taken, even a reserved one. Without AS a reserved word ends the item
// instead, or the FROM in "SELECT a FROM t" would become the alias of a. String literals are names
// only in a select list. An empty result means no alias.
QString Parser::alias(bool allowString)
{
    if (acceptWord("AS")) {
        const Token t = next();
        if (t.is(Token::Kind::Word) || t.is(Token::Kind::Quoted) || (allowString && t.is(Token::Kind::String)))
            return t.text;
        syntax();
    }
    const Token t = peek();
    if (t.is(Token::Kind::Quoted) || (t.is(Token::Kind::Word) && !atReserved()) || (allowString && t.is(Token::Kind::String))) {
        next();
        return t.text;
    }
    return {};
}

QString Parser::orderBy(const std::vector<DerivedColumn> &columns, bool compound)
{
    expectWord("ORDER");
    expectWord("BY");
    QStringList items;
    do {
        // The positions in tokens and in references before the term tell later what it was: one
        // token and one new reference is a bare name, three tokens a name with its COLLATE.
        const size_t start = p_;
        const size_t firstRef = refs_.size();
        const Ex term = expr();
        QString e = term.s;
        // the column the term reads as it stands, whose NULLs the catalogue may rule out
        const QString marker = kRefOpen + QString::number(firstRef) + kRefClose;
        // A COLLATE changes how text sorts but not whether it is NULL, so such a term still counts
        // as a plain read of its column.
        int read = refs_.size() == firstRef + 1 && term.type && term.type->op == TypeNode::Op::Column
                           && term.type->ref == int(firstRef) && (e == marker || e.startsWith(marker + QStringLiteral(" COLLATE ")))
                       ? int(firstRef)
                       : -1;
        if (p_ == start + 1 && t_[start].is(Token::Kind::Number)) {
            // by position: the output column's own
            bool whole = false;
            const int n = t_[start].text.toInt(&whole);
            // The position is only used to find the column's NULLs; the number itself goes out
            // unchanged. With "SELECT a, t.*, b ... ORDER BY 3" the star at place 2 hides which
            // column is third, so read becomes -1.
            bool counted = whole && n >= 1 && size_t(n) <= columns.size() && !compound;
            for (int i = 0; counted && i < n; ++i)
                counted = !columns[size_t(i)].star;
            read = counted ? columns[size_t(n - 1)].read : -1;
        }
        // The server reads a bare name first as an output column of the select list: by its
        // alias, or by the name of a column it reads as it stands. SQLite reads only aliases
        // so, and a column's name against the tables, where two tables may have it.
        const bool bareName = refs_.size() == firstRef + 1 && refs_.back().qualifier.isEmpty() && e.startsWith(marker)
                              && (p_ == start + 1 || (p_ == start + 3 && t_[start + 1].word("COLLATE")));
        if (bareName) {
            const QString name = fold(refs_.back().name);
            int found = -1;
            // One column selected twice as it stands ("select a, a ... order by a") is no ambiguity.
            const auto mesmaColuna = [this](const QString &a, const QString &b) {
                const auto referencia = [this](const QString &o) -> const ColRef * {
                    if (!o.startsWith(kRefOpen) || !o.endsWith(kRefClose))
                        return nullptr;
                    bool ok = false;
                    // The two marker characters are cut off, leaving the index. A deferred marker
                    // has an f before its number, fails the conversion and counts as no column.
                    const int i = o.mid(1, o.size() - 2).toInt(&ok);
                    return ok && i >= 0 && size_t(i) < refs_.size() ? &refs_[size_t(i)] : nullptr;
                };
                const ColRef *ra = referencia(a), *rb = referencia(b);
                return ra && rb && fold(ra->qualifier) == fold(rb->qualifier) && fold(ra->name) == fold(rb->name);
            };
            for (size_t i = 0; i < columns.size(); ++i)
                if (!columns[i].order.isEmpty() && fold(columns[i].name) == name) {
                    if (found >= 0 && mesmaColuna(columns[size_t(found)].order, columns[i].order))
                        continue;
                    if (found >= 0)
                        throw TranslationError(QStringLiteral("Ambiguous column name '%1'.").arg(refs_.back().name), 209);
                    found = int(i);
                }
            // A union can sort by position only when no star stands before the column found.
            // Positions start at 1, so index 0 becomes 1. The text after the marker, such as a
            // COLLATE, is carried over in both forms.
            bool counted = found >= 0;
            for (int i = 0; counted && i < found; ++i)
                counted = !columns[size_t(i)].star;
            // a union sorts by its result's columns: by position, which every member shares
            if (found >= 0 && !compound)
                e = columns[size_t(found)].order + e.mid(marker.size());
            else if (found >= 0 && counted)
                e = em_.position(found + 1, e.mid(marker.size()));
            if (found >= 0)
                read = compound ? -1 : columns[size_t(found)].read;
        }
        // The text that places the NULLs comes after the direction. For a term that reads one
        // column it is deferred: mayBeNull is asked when resolve runs, and a column that cannot be
        // NULL gets no such text.
        const bool descending = acceptWord("DESC");
        if (descending)
            e += QStringLiteral(" DESC");
        else if (acceptWord("ASC"))
            e += QStringLiteral(" ASC");
        // NULL sorts where the server sorts it; a NOT NULL column keeps its index's order
        if (const QString nulls = em_.nullsOrder(descending); !nulls.isEmpty())
            e += read < 0 ? nulls : deferred([this, read, nulls] { return mayBeNull(read) ? nulls : QString(); });
        items << e;
    } while (acceptSymbol(","));
    return items.join(QStringLiteral(", "));
}

// Consumes the hints and writes nothing for them; the loop takes several groups in a row. Without
// WITH, a parenthesis is a hint list only if a known hint word follows it.
void Parser::tableHints()
{
    for (;;) {
        size_t open = 0;
        if (atWord("WITH") && atSymbol("(", 1))
            open = 1;
        else if (atSymbol("(") && hintWord(peek(1)))
            open = 0;
        else
            return;
        // Steps over WITH when it is there, so the loop below starts on the parenthesis.
        // "(INDEX(ix), NOLOCK)" goes 1, 2, 1, 0, and so the inner parenthesis does not end the
        // list early.
        p_ += open;
        int depth = 0;
        do {
            if (atSymbol("(")) ++depth;
            if (atSymbol(")")) --depth;
            next();
        } while (depth > 0 && !peek().is(Token::Kind::End));
    }
}

FromItem Parser::tableSource()
{
    // Reads one entry of a FROM, adds its Binding to the current scope and returns its text. What
    // the binding holds decides how columns resolve: through the catalogue for a real table,
    // through its select list for a derived one, and as written for a function.
    const Nest nest(*this);
    FromItem it;
    Binding b;
    if (atSymbol("(")) {
        next();
        if (atWord("SELECT") || atSymbol("(")) {
            const QString q = query();
            // Taken before anything else is parsed, since the next SELECT would replace
            // selectColumns_. The shared pointer lets the copies of the Binding share one list.
            b.derived = std::make_shared<const std::vector<DerivedColumn>>(std::move(selectColumns_));
            expectSymbol(")");
            const QString a = alias();
            if (a.isEmpty())
                syntax();
            it.source = QLatin1Char('(') + q + QStringLiteral(") AS ") + quoteName(a);
            b.alias = a;
            b.exposed = quoteName(a);
        } else {
            // The tables of a parenthesised join were already added to this same scope by the
            // inner fromList, so this path returns without adding a binding of its own.
            const std::vector<FromItem> inner = fromList();
            expectSymbol(")");
            it.source = QLatin1Char('(') + joinedFrom(inner) + QLatin1Char(')');
            return it;
        }
    } else {
        const QStringList parts = multipartName();
        // "t (NOLOCK)" is a table with a hint and "f(1)" a call. Only a name alone or under dbo is
        // looked up among the functions the program provides.
        const auto provided = atSymbol("(") && !hintWord(peek(1)) && parts.size() <= 2 && (parts.size() == 1 || is(parts[0], "dbo"))
                                  ? names_.tableFunction(parts.last())
                                  : std::nullopt;
        if (provided) {
            // a function of the database that returns rows: its parameters are arguments
            const size_t refsBefore = refs_.size();
            const int scopesBefore = int(scopes_.size());
            const std::vector<Ex> args = arguments();
            // The second value is the number of parameters, and the arguments must match it
            // exactly.
            if (int(args.size()) < provided->second)
                throw TranslationError(QStringLiteral("An insufficient number of arguments were supplied for the procedure or function %1.").arg(provided->first));
            if (int(args.size()) > provided->second)
                throw TranslationError(QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(provided->first));
            const QString a = alias();
            it.source = providedFunctionSource(provided->first, args, refsBefore, scopesBefore, a);
            b.alias = a;
            b.table = provided->first;
            b.function = true;
            b.exposed = a.isEmpty() ? quoteName(provided->first) : quoteName(a);
            it.function = true;
        } else if (atSymbol("(") && !hintWord(peek(1))) {
            // a table-valued function
            Ex f = functionCall(parts);
            tableHints();
            const QString a = alias();
            it.source = f.s + (a.isEmpty() ? QString() : QStringLiteral(" AS ") + quoteName(a));
            b.alias = a;
            // Without an alias, the columns are qualified by the function's name as written in the
            // generated text: "f(1, 2)" exposes f.
            b.exposed = a.isEmpty() ? f.s.left(f.s.indexOf(QLatin1Char('('))) : quoteName(a);
        } else {
            const TableRef ref = tableName(parts, true);
            // Hints may stand on either side of the alias, as in "t WITH (NOLOCK) x" and "t x WITH
            // (NOLOCK)", so they are skipped before and after it.
            tableHints();
            const QString a = alias();
            tableHints();
            b = ref.binding;
            b.alias = a;
            // Only a catalogue view starts with a parenthesis here. It is a subquery in the FROM,
            // so when the statement gave no alias it gets the view's own name as one.
            const bool catalog = ref.sql.startsWith(QLatin1Char('('));
            if (!a.isEmpty()) {
                b.exposed = quoteName(a);
                it.source = ref.sql + QStringLiteral(" AS ") + quoteName(a);
            } else {
                it.source = catalog ? ref.sql + QStringLiteral(" AS ") + b.exposed : ref.sql;
            }
        }
    }
    // Added only after the whole entry has been read. The index is that of the table in its scope,
    // where fromList then marks the side of an outer join.
    current().tables.push_back(b);
    it.binding = int(current().tables.size()) - 1;
    return it;
}

QString Parser::providedFunctionSource(const QString &function, const std::vector<Ex> &args, size_t refsBefore, int scopesBefore, const QString &a)
{
    QStringList values;
    for (const Ex &e : args)
        values << e.s;
    if (names_.engine() == Engine::PostgreSQL) {
        // the server cannot call back into the program: the provider calls the function
        // before the statement, which reads its rows from a table of the session
        for (size_t r = refsBefore; r < refs_.size(); ++r)
            if (refs_[r].scope < scopesBefore)
                throw TranslationError(QStringLiteral("A função %1 recebe no PostgreSQL apenas valores e parâmetros: "
                                                      "um argumento que lê uma coluna de outra tabela não é suportado.")
                                           .arg(function));
        // Numbers the uses of the same function within the statement, so that two calls with
        // different arguments read two different tables: the second use gets 2.
        int n = 1;
        for (const TableFunctionUse &u : functionUses_)
            n += u.function == function ? 1 : 0;
        TableFunctionUse use;
        use.function = function;
        use.arguments = values;
        use.table = QStringLiteral("pg_temp.") + quoteName(QStringLiteral("tessela_fn_%1_").arg(n) + function);
        for (const auto &[column, declared] : names_.tableFunctionColumns(function)) {
            // only a plain type is written; a text column compares as a table's do
            static const QRegularExpression plainType(QStringLiteral("^[A-Za-z][A-Za-z ]*(\\(\\s*(\\d+|MAX)\\s*(,\\s*\\d+\\s*)?\\))?$"),
                                                      QRegularExpression::CaseInsensitiveOption);
            // "VARCHAR(50)" and "DECIMAL(10, 2)" pass as they are; "INT DEFAULT 0" or an empty
            // type does not match and becomes NVARCHAR(MAX), so nothing but a type name and its
            // sizes reaches the table's definition.
            const QString type = plainType.match(declared.trimmed()).hasMatch() ? declared.trimmed() : QStringLiteral("NVARCHAR(MAX)");
            const QString upper = type.toUpper();
            const bool textual = upper.contains(QLatin1String("CHAR")) || upper.startsWith(QLatin1String("TEXT"))
                                 || upper.startsWith(QLatin1String("NTEXT")) || upper.startsWith(QLatin1String("SYSNAME"));
            use.columns << quoteName(column) + QLatin1Char(' ') + em_.columnType(type, textual);
        }
        // The table's generated name must not show in the statement, so it gets the function's
        // name as an alias when there is none; tableSource exposes that same name. This is built
        // before use is moved away.
        const QString source = use.table + QStringLiteral(" AS ") + quoteName(a.isEmpty() ? function : a);
        functionUses_.push_back(std::move(use));
        return source;
    }
    // Here the call is written in its place with its arguments, whose markers are resolved later
    // with the rest of the statement.
    const QString call = quoteName(function) + QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    return call + (a.isEmpty() ? QString() : QStringLiteral(" AS ") + quoteName(a));
}

std::vector<FromItem> Parser::fromList()
{
    std::vector<FromItem> items;
    // Not always 0: a parenthesised join adds its tables to the scope of the FROM around it, and a
    // RIGHT or FULL JOIN inside it must mark only its own.
    const size_t first = current().tables.size();
    items.push_back(tableSource());
    // the tables on the side of an outer join that reads NULL for the rows it lacks
    const auto nullSide = [this](size_t from, size_t to) {
        for (size_t i = from; i < to && i < current().tables.size(); ++i)
            current().tables[i].outer = true;
    };
    for (;;) {
        const size_t before = current().tables.size();
        QString join;
        if (acceptSymbol(",")) {
            FromItem it = tableSource();
            // The comma serves as a mark for joinedFrom, which writes it without ON.
            it.join = QStringLiteral(",");
            items.push_back(it);
            continue;
        }
        if ((atWord("CROSS") || atWord("OUTER")) && atWord("APPLY", 1)) {
            // SQLite reads a function's arguments from the tables before it, as APPLY does;
            // it has no such form for a subquery
            const QString what = peek().text.toUpper() + QStringLiteral(" APPLY");
            const bool outer = atWord("OUTER");
            next();
            next();
            FromItem it = tableSource();
            if (!it.function)
                unsupported(what);
            it.join = outer ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN");
            // there the function is a table read in its place: a join of it needs its condition
            if (names_.engine() == Engine::PostgreSQL) {
                it.join = outer ? QStringLiteral("LEFT JOIN") : QStringLiteral("CROSS JOIN");
                if (outer)
                    it.on = QStringLiteral("TRUE");
            }
            if (outer)
                nullSide(before, current().tables.size());
            items.push_back(it);
            continue;
        }
        if (acceptWord("INNER"))
            join = QStringLiteral("INNER JOIN");
        else if (acceptWord("LEFT"))
            join = QStringLiteral("LEFT JOIN");
        else if (acceptWord("RIGHT"))
            join = QStringLiteral("RIGHT JOIN");
        else if (acceptWord("FULL"))
            join = QStringLiteral("FULL JOIN");
        else if (acceptWord("CROSS"))
            join = QStringLiteral("CROSS JOIN");
        else if (atWord("JOIN"))
            join = QStringLiteral("JOIN");
        else
            break;
        // "LEFT OUTER JOIN" and "LEFT JOIN" mean the same, so OUTER is dropped. Of the join hints
        // at most one is taken, since the chain stops at the first match. A plain JOIN was only
        // looked at above, so the expectWord below consumes the word for every kind.
        acceptWord("OUTER");
        // join hints
        acceptWord("LOOP") || acceptWord("HASH") || acceptWord("MERGE") || acceptWord("REMOTE");
        expectWord("JOIN");
        FromItem it = tableSource();
        it.join = join;
        // In "a LEFT JOIN b" before is 1, so b at index 1 is marked; in "a RIGHT JOIN b" the range
        // from 0 to 1 marks a. FULL JOIN passes both tests and marks both sides.
        if (join == QLatin1String("LEFT JOIN") || join == QLatin1String("FULL JOIN"))
            nullSide(before, current().tables.size());
        if (join == QLatin1String("RIGHT JOIN") || join == QLatin1String("FULL JOIN"))
            nullSide(first, before);
        if (join != QLatin1String("CROSS JOIN")) {
            expectWord("ON");
            it.on = expr().s;
        }
        items.push_back(it);
    }
    return items;
}

QString Parser::joinedFrom(const std::vector<FromItem> &items) const
{
    QString out;
    for (const FromItem &it : items) {
        // An empty join belongs to the first entry, which starts the text; the others are appended
        // in the order read, since an ON may name only tables already joined.
        if (it.join.isEmpty())
            out = it.source;
        else if (it.join == QLatin1String(","))
            out += QStringLiteral(", ") + it.source;
        else
            out += QLatin1Char(' ') + it.join + QLatin1Char(' ') + it.source + (it.on.isEmpty() ? QString() : QStringLiteral(" ON ") + it.on);
    }
    return out;
}

// ---------------------------------------------------------------- columns

int Parser::pushScope()
{
    // The current scope becomes the parent, so a walk along parent goes from a subquery outwards
    // and ends below 0. References hold indices into scopes_, so an entry must keep its place
    // until resolve has run.
    scopes_.push_back(Scope{{}, scope_});
    scope_ = int(scopes_.size()) - 1;
    return scope_;
}

QString Parser::columnRef(const QString &qualifier, const QString &name, int scope)
{
    // The marker holds the index of the new entry, so the third reference of a statement carries
    // 2. Entries in refs_ must not be moved or removed while any text still holds their markers.
    refs_.push_back(ColRef{scope, qualifier, name});
    return kRefOpen + QString::number(refs_.size() - 1) + kRefClose;
}

// Finds the table a reference belongs to and the column's name there, or a null pointer when that
// is not known. Inner scopes are searched first, so a subquery's table hides an outer one of the
// same name. The pointer leads into scopes_ and must not outlive a change to it.
std::pair<const Binding *, QString> Parser::bindingOf(const ColRef &ref) const
{
    if (ref.name == QLatin1String("*"))
        return {nullptr, {}};
    if (!ref.qualifier.isEmpty()) {
        const QString q = fold(ref.qualifier);
        // An alias hides the table's name: after "FROM orders o" the qualifier orders does not
        // match that table. The first match ends the search, even if that table turns out not to
        // have the column.
        for (int s = ref.scope; s >= 0; s = scopes_[size_t(s)].parent)
            for (const Binding &b : scopes_[size_t(s)].tables)
                if (b.alias.isEmpty() ? fold(b.table) == q : fold(b.alias) == q) {
                    if (b.function || b.derived)
                        return {&b, ref.name};  // its columns are read as written
                    if (!b.real)
                        return {nullptr, {}};
                    const auto c = names_.column(b.database, b.table, ref.name);
                    return c ? std::pair<const Binding *, QString>{&b, *c} : std::pair<const Binding *, QString>{nullptr, {}};
                }
        return {nullptr, {}};
    }
    // Without a qualifier the first table known to have the column wins. Tables whose columns are
    // not known, such as catalogue views, are passed over.
    for (int s = ref.scope; s >= 0; s = scopes_[size_t(s)].parent)
        for (const Binding &b : scopes_[size_t(s)].tables) {
            if (b.real)
                if (const auto c = names_.column(b.database, b.table, ref.name))
                    return {&b, *c};
            if (b.function && names_.columnType(b.database, b.table, ref.name))
                return {&b, ref.name};
            if (b.derived)
                for (const DerivedColumn &c : *b.derived)
                    if (!c.name.isEmpty() && fold(c.name) == fold(ref.name))
                        return {&b, ref.name};
        }
    return {nullptr, {}};
}

// Answers false only when the catalogue says that the column is NOT NULL and no outer join can
// supply a NULL; whatever cannot be determined is true.
bool Parser::mayBeNull(int ref) const
{
    // each step reads a column of a derived table nested in the one before, so the walk ends
    // within as many steps as the statement nests
    for (int step = 0; step <= kMaxDepth && ref >= 0 && size_t(ref) < refs_.size(); ++step) {
        const auto [b, column] = bindingOf(refs_[size_t(ref)]);
        if (!b || b->outer || b->function)
            return true;
        if (!b->derived) {
            // A CTE hides a table of the same name, so what the catalogue says about that table
            // does not apply to the CTE's column.
            if (!b->real || (b->database.isEmpty() && ctes_.contains(fold(b->table))))
                return true;
            return names_.columnNullable(b->database, b->table, column);
        }
        const QString wanted = fold(column);
        const auto c = std::find_if(b->derived->cbegin(), b->derived->cend(),
                                    [&](const DerivedColumn &d) { return !d.name.isEmpty() && fold(d.name) == wanted; });
        if (c == b->derived->cend())
            return true;
        // Goes on with the column the inner SELECT reads. For x.a over "(SELECT t.a FROM t) x" the
        // first step finds the derived table, and the second asks the catalogue about t.a. An item
        // that is an expression has -1 here, which ends the loop with true.
        ref = c->read;
    }
    return true;
}

// Searches like bindingOf but must always yield text: a name that nothing explains comes out
// quoted as typed, with its qualifier if it had one.
QString Parser::resolveRef(const ColRef &ref) const
{
    const bool star = ref.name == QLatin1String("*");
    if (!ref.qualifier.isEmpty()) {
        const QString q = fold(ref.qualifier);
        for (int s = ref.scope; s >= 0; s = scopes_[size_t(s)].parent) {
            for (const Binding &b : scopes_[size_t(s)].tables) {
                const bool match = b.alias.isEmpty() ? fold(b.table) == q : fold(b.alias) == q;
                if (!match)
                    continue;
                // exposed is the alias if there is one, otherwise the name the table has in this
                // FROM, so the star never carries a schema.
                if (star)
                    return b.exposed + QStringLiteral(".*");
                const QString c = b.real ? names_.column(b.database, b.table, ref.name).value_or(ref.name)
                                  : b.derived ? derivedName(b, ref.name) : ref.name;
                return b.exposed + QLatin1Char('.') + quoteName(c);
            }
        }
        return quoteName(ref.qualifier) + QLatin1Char('.') + (star ? QStringLiteral("*") : quoteName(ref.name));
    }
    // The column is written without a qualifier, as it was in the statement; the search only
    // serves to find the catalogue's spelling.
    for (int s = ref.scope; s >= 0; s = scopes_[size_t(s)].parent)
        for (const Binding &b : scopes_[size_t(s)].tables) {
            if (b.real)
                if (const auto c = names_.column(b.database, b.table, ref.name))
                    return quoteName(*c);
            if (b.derived)
                for (const DerivedColumn &c : *b.derived)
                    if (!c.name.isEmpty() && fold(c.name) == fold(ref.name))
                        return quoteName(derivedName(b, ref.name));
        }
    return quoteName(ref.name);
}

QString Parser::derivedName(const Binding &b, const QString &name) const
{
    if (!b.derived)
        return name;
    for (const DerivedColumn &c : *b.derived) {
        if (c.name.isEmpty() || fold(c.name) != fold(name))
            continue;
        // "v.Empresa" without an alias comes out under the catalogue's spelling, which a
        // case-sensitive server tells apart from the outer query's "Empresa"
        if (c.order.startsWith(kRefOpen) && c.type && c.type->op == TypeNode::Op::Column && c.type->ref >= 0
            && size_t(c.type->ref) < refs_.size()) {
            // A marker in order means that the item had no alias, so resolve writes it in the
            // derived table under the catalogue's spelling. The outer reference must use the same
            // one: v.empresa becomes Empresa if the table declares it so.
            const auto [inner, column] = bindingOf(refs_[size_t(c.type->ref)]);
            if (inner && inner->real && !column.isEmpty())
                return column;
        }
        return name;
    }
    return name;
}

// Must run after the whole statement is parsed, since only then are the tables of every scope and
// their outer flags complete. Text without markers is returned unchanged.
QString Parser::resolve(const QString &sql) const
{
    // Markers are the translator's own and stand only between tokens: the text inside a
    // literal or a quoted name, which may hold any character typed, is copied untouched.
    if (!sql.contains(kRefOpen))
        return sql;
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // The index of the closing quote; both quotes are copied with the text between them,
            // and the loop goes on after the closing one.
            const qsizetype j = endOfQuoted(sql, i);
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c != kRefOpen) {
            out += c;
            continue;
        }
        const qsizetype close = sql.indexOf(kRefClose, i + 1);
        if (close > i + 1 && sql[i + 1] == u'f') {
            // text written now that the types of the columns are known; it holds markers of its own
            bool known = false;
            const qsizetype index = QStringView(sql).mid(i + 2, close - i - 2).toLongLong(&known);
            if (!known || index < 0 || size_t(index) >= deferred_.size())
                throw TranslationError(QStringLiteral("Erro interno do tradutor de comandos SQL"));
            // The function behind the index is called only at this moment, and its result goes
            // through resolve again because of the markers it may hold.
            out += resolve(deferred_[size_t(index)]());
            i = close;
            continue;
        }
        bool ok = false;
        // Without a closing character the index stays -1, and the statement is refused as an
        // internal error instead of going to the engine with a marker in it.
        const qsizetype index = close < 0 ? -1 : QStringView(sql).mid(i + 1, close - i - 1).toLongLong(&ok);
        if (!ok || index < 0 || size_t(index) >= refs_.size())
            throw TranslationError(QStringLiteral("Erro interno do tradutor de comandos SQL"));
        out += resolveRef(refs_[size_t(index)]);
        i = close;
    }
    return out;
}

// Gives a parameter the marker of its place in params_, counted from 1. A name used again, in any
// case, gets the same marker: @a, @b, @A give 1, 2, 1. The values must be bound in the order of
// params_.
QString Parser::parameter(const QString &name)
{
    for (qsizetype i = 0; i < params_.size(); ++i)
        if (params_[i].compare(name, Qt::CaseInsensitive) == 0)
            return em_.marker(i + 1);
    params_ << name;
    return em_.marker(params_.size());
}

}
