// The PostgreSQL session's catalogue, read from pg_catalog. Names are matched as the program
// writes them: without regard to case or accents. Types are reported in the SQL Server names
// the program compares; a column whose comment holds a declared type reports that one.
#include "platform/db/PostgresSession_p.h"

#include "platform/db/tsql/Functions.h"

#include <QRegularExpression>
#include <algorithm>

namespace db::postgres {

namespace {

// Strips one pair of double quotes or square brackets, so "[Clientes]" and "Clientes" look up the
// same object. The size test keeps a lone quote character from counting as both ends of a pair.
QString unquoted(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && ((name.startsWith(u'"') && name.endsWith(u'"')) || (name.startsWith(u'[') && name.endsWith(u']'))))
        name = name.mid(1, name.size() - 2);
    return name;
}

// format_type()'s text as the SQL Server declaration it stands for.
QString declaredTypeOf(const QString &formatted)
{
    // The lazy first group leaves the blanks, the size and the time zone suffix to the later
    // groups: "timestamp(3) without time zone" gives base "timestamp" and args "(3)". Text of
    // another shape, such as the array "integer[]", does not match and is returned in upper case.
    static const QRegularExpression sized(QStringLiteral(R"(^([a-z ]+?)\s*(\((\d+)(?:,(\d+))?\))?(?:\s+(with|without) time zone)?$)"));
    const auto m = sized.match(formatted);
    if (!m.hasMatch())
        return formatted.toUpper();
    const QString base = m.captured(1);
    const QString args = m.captured(2);
    // The size travels with its parentheses, so "character varying(40)" becomes VARCHAR(40).
    // PostgreSQL's unlimited form has no size and becomes VARCHAR(MAX).
    if (base == u"character varying")
        return args.isEmpty() ? QStringLiteral("VARCHAR(MAX)") : QStringLiteral("VARCHAR") + args;
    if (base == u"character")
        return QStringLiteral("CHAR") + args;
    if (base == u"integer")
        return QStringLiteral("INT");
    if (base == u"smallint" || base == u"bigint" || base == u"text" || base == u"real")
        return base.toUpper();
    if (base == u"numeric")
        return QStringLiteral("NUMERIC") + args;
    if (base == u"double precision")
        return QStringLiteral("FLOAT");
    // The precision and the time zone suffix are dropped here, so "timestamp(3) without time zone"
    // and "timestamp with time zone" both report DATETIME.
    if (base == u"timestamp")
        return QStringLiteral("DATETIME");
    if (base == u"date")
        return QStringLiteral("DATE");
    if (base == u"time")
        return QStringLiteral("TIME");
    if (base == u"boolean")
        return QStringLiteral("BIT");
    if (base == u"bytea")
        return QStringLiteral("IMAGE");
    if (base == u"uuid")
        return QStringLiteral("UNIQUEIDENTIFIER");
    if (base == u"money")
        return QStringLiteral("MONEY");
    return formatted.toUpper();
}

// A default as the schema would write it: "'N'::character varying" is 'N', "'-1'::integer"
// and "(-1)" are -1.
QVariant defaultOf(const QString &expression)
{
    QString e = expression.trimmed();
    // The literal's own quotes are kept in the capture and a doubled quote inside it does not end
    // it. The cast must be the end of the text, so an expression that goes on after it is left
    // whole.
    static const QRegularExpression cast(QStringLiteral(R"(^('(?:[^']|'')*')::[a-z ]+(?:\(\d+(?:,\d+)?\))?$)"));
    if (const auto m = cast.match(e); m.hasMatch())
        e = m.captured(1);
    // Runs on what the cast left, so "'-1'::integer" first becomes '-1' in quotes and then -1. A
    // quoted number of a text column loses its quotes in the same way: "'5'::character varying"
    // yields 5. The result is text in either case, and an expression such as now() passes through
    // unchanged.
    static const QRegularExpression number(QStringLiteral(R"(^\(?'?(-?\d+(?:\.\d+)?)'?\)?$)"));
    if (const auto m = number.match(e); m.hasMatch())
        return m.captured(1);
    return e;
}

// The queries join column names with chr(31), a control character not expected in a name, where a
// comma could be part of one. An SQL null arrives from PQgetvalue as an empty string and gives an
// empty list, not a list of one empty name.
QStringList split(const char *joined)
{
    const QString text = QString::fromUtf8(joined);
    return text.isEmpty() ? QStringList() : text.split(QChar(0x1f));
}

// The schema condition of a query whose first value is the schema's name: "pg_temp" is the
// session's own temporary schema.
const char *const kSchemaMatch = "(n.nspname = $1 OR ($1 = 'pg_temp' AND n.oid = pg_catalog.pg_my_temp_schema()))";

}

// The comment wins when describeDeclaredType recognizes it: a "timestamp without time zone" column
// commented "DATE" reports DATE. A comment that yields ColumnType::Empty is taken as ordinary
// text, and the server's own type is translated instead.
QString declaredTypeOfColumn(const QString &formatted, const QString &comment)
{
    // the schema writes the SQL Server declaration in the column's comment
    if (!comment.trimmed().isEmpty() && describeDeclaredType(comment.trimmed()).type != ColumnType::Empty)
        return comment.trimmed();
    return declaredTypeOf(formatted);
}

// Finds a table, view, materialized view or foreign table by name, through a list of the schema's
// objects kept in catalog_. The first use of a schema reads its whole list, and later lookups
// search that list without a query. A miss in a kept list drops it and reads it again, so a name
// that does not exist costs a query at each lookup.
std::optional<PostgresSession::Object> PostgresSession::object(const QString &schema, const QString &name)
{
    const QString wanted = unquoted(name);
    const QString folded = tsql::fold(wanted);
    checkCatalog();
    // an object made since the schema was read is looked for once more
    for (int pass = 0; pass < 2; ++pass) {
        // The key is the schema name as the caller passed it, so two spellings of a schema would
        // keep two lists.
        auto kept = catalog_.objects.find(schema);
        const bool fresh = kept == catalog_.objects.end();
        if (fresh) {
            ResultPtr r = catalogQuery(QStringLiteral("SELECT c.oid, c.relname, c.relkind FROM pg_catalog.pg_class c "
                                                      "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                                      "WHERE %1 AND c.relkind IN ('r', 'p', 'v', 'm', 'f')")
                                           .arg(QLatin1String(kSchemaMatch)),
                                       {schema});
            std::vector<Object> objects;
            objects.reserve(size_t(PQntuples(r.get())));
            for (int i = 0; i < PQntuples(r.get()); ++i)
                objects.push_back(Object{QString::fromLatin1(PQgetvalue(r.get(), i, 0)), QString::fromUtf8(PQgetvalue(r.get(), i, 1)),
                                         *PQgetvalue(r.get(), i, 2) == 'v' || *PQgetvalue(r.get(), i, 2) == 'm'});
            // The list is stored after the query and the copying have succeeded, so an error
            // raised on the way leaves no partial entry behind.
            kept = catalog_.objects.emplace(schema, std::move(objects)).first;
        }
        std::optional<Object> found;
        for (const Object &o : kept->second) {
            // An exact spelling ends the search at once, while a folded match is held until the
            // list is exhausted. With "CLIENTE" and "Cliente" in one schema, asking for "Cliente"
            // returns that one whichever the server listed first.
            if (o.name == wanted)
                return o;
            if (!found && tsql::fold(o.name) == folded)
                found = o;
        }
        // A list read in this pass is current, so its miss is final. A miss in an older list goes
        // on to the erase and the second pass.
        if (found || fresh)
            return found;
        catalog_.objects.erase(kept);
    }
    return std::nullopt;
}

std::optional<QString> PostgresSession::findObject(const QString &schema, const QString &name)
{
    if (auto o = object(schema, name))
        return o->name;
    return std::nullopt;
}

// Lists ordinary and partitioned tables, without views or foreign tables, from a query of its own
// rather than the list object() keeps. The sort is QString's, by character code, so the order does
// not depend on the database's collation and capitals come before small letters.
QStringList PostgresSession::tableNames(const QString &schema)
{
    ResultPtr r = catalogQuery(QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c "
                                     "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                     "WHERE %1 AND c.relkind IN ('r', 'p')")
                          .arg(QLatin1String(kSchemaMatch)),
                      {schema});
    QStringList out;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        out << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<const TableInfo> PostgresSession::tableInfo(const QString &schema, const QString &table)
{
    const auto o = object(schema, table);
    if (!o)
        return nullptr;
    // The key is the oid, so different spellings of one table share one entry. If readTableInfo
    // raises, the entry stays null and the next call reads again. Returns null when the name
    // matches no object.
    std::shared_ptr<const TableInfo> &kept = catalog_.tables[o->oid];
    if (!kept)
        kept = readTableInfo(*o);
    return kept;
}

// Gathers one object's description in several queries by oid. The primary key comes first because
// the columns are marked from it; a view is returned once its columns and triggers are known.
std::shared_ptr<const TableInfo> PostgresSession::readTableInfo(const Object &o)
{
    auto info = std::make_shared<TableInfo>();
    info->name = o.name;
    info->view = o.view;
    QStringList primaryKey;
    QString primaryKeyName;
    {
        ResultPtr r = catalogQuery(QStringLiteral(
                              "SELECT c.conname, (SELECT string_agg(a.attname, chr(31) ORDER BY k.ord) "
                              "FROM unnest(c.conkey) WITH ORDINALITY k(num, ord) "
                              "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.num) "
                              "FROM pg_catalog.pg_constraint c WHERE c.conrelid = $1::oid AND c.contype = 'p'"),
                          {o.oid});
        if (PQntuples(r.get()) == 1) {
            primaryKeyName = QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
            // unnest WITH ORDINALITY keeps the key's own column order, which can differ from the
            // order of the table's columns.
            primaryKey = split(PQgetvalue(r.get(), 0, 1));
        }
    }
    {
        ResultPtr r = catalogQuery(QStringLiteral(
                              "SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod), a.attnotnull, "
                              "pg_catalog.pg_get_expr(d.adbin, d.adrelid), a.attidentity, "
                              "pg_catalog.col_description(a.attrelid, a.attnum) "
                              "FROM pg_catalog.pg_attribute a "
                              "LEFT JOIN pg_catalog.pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                              "WHERE a.attrelid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
                          {o.oid});
        for (int i = 0; i < PQntuples(r.get()); ++i) {
            const QString formatted = QString::fromUtf8(PQgetvalue(r.get(), i, 1));
            const QString comment = QString::fromUtf8(PQgetvalue(r.get(), i, 5));
            // The description starts from the type alone; the name, nullability, default and key
            // marks are filled in afterwards from the other columns of the row.
            ColumnInfo c = describeDeclaredType(declaredTypeOfColumn(formatted, comment));
            c.name = QString::fromUtf8(PQgetvalue(r.get(), i, 0));
            c.nullable = *PQgetvalue(r.get(), i, 2) != 't';
            const QString def = PQgetisnull(r.get(), i, 3) ? QString() : QString::fromUtf8(PQgetvalue(r.get(), i, 3));
            // attidentity is empty for an ordinary column. A serial column has no identity mark
            // but takes its default from a sequence, so a default starting with "nextval(" counts
            // as identity too, and is not reported as a default value.
            c.identity = *PQgetvalue(r.get(), i, 4) != '\0' || def.startsWith(QLatin1String("nextval("));
            if (!def.isEmpty() && !c.identity)
                c.defaultValue = defaultOf(def);
            c.primaryKey = primaryKey.contains(c.name);
            if (c.identity)
                c.nullable = false;
            info->columns.push_back(c);
        }
    }
    {
        // the engine's own triggers (those of the foreign keys) are left out
        ResultPtr r = catalogQuery(QStringLiteral("SELECT tgname FROM pg_catalog.pg_trigger WHERE tgrelid = $1::oid AND NOT tgisinternal ORDER BY tgname"),
                                   {o.oid});
        for (int i = 0; i < PQntuples(r.get()); ++i)
            info->triggerNames << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
        info->triggers = !info->triggerNames.isEmpty();
    }
    // A view stops here with its index and foreign key lists empty.
    if (info->view)
        return info;
    {
        ResultPtr r = catalogQuery(QStringLiteral(
                              "SELECT i.relname, x.indisunique, x.indisprimary, "
                              "(SELECT string_agg(a.attname, chr(31) ORDER BY k.ord) "
                              "FROM unnest(x.indkey::int2[]) WITH ORDINALITY k(num, ord) "
                              "JOIN pg_catalog.pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = k.num) "
                              "FROM pg_catalog.pg_index x JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid "
                              "WHERE x.indrelid = $1::oid ORDER BY x.indisprimary DESC, i.relname"),
                          {o.oid});
        for (int row = 0; row < PQntuples(r.get()); ++row) {
            IndexInfo i;
            i.name = QString::fromUtf8(PQgetvalue(r.get(), row, 0));
            i.table = o.name;
            i.unique = *PQgetvalue(r.get(), row, 1) == 't';
            i.primaryKey = *PQgetvalue(r.get(), row, 2) == 't';
            // An indexed expression has number 0 in indkey and matches no attribute, so it is
            // missing from this list; an index on expressions alone has an empty one.
            i.columns = split(PQgetvalue(r.get(), row, 3));
            if (i.primaryKey && !primaryKeyName.isEmpty())
                i.name = primaryKeyName;
            info->indexes.push_back(i);
        }
    }
    {
        ResultPtr r = catalogQuery(QStringLiteral(
                              "SELECT c.conname, "
                              "(SELECT string_agg(a.attname, chr(31) ORDER BY k.ord) FROM unnest(c.conkey) WITH ORDINALITY k(num, ord) "
                              "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.num), "
                              "r.relname, "
                              "(SELECT string_agg(a.attname, chr(31) ORDER BY k.ord) FROM unnest(c.confkey) WITH ORDINALITY k(num, ord) "
                              "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.confrelid AND a.attnum = k.num) "
                              "FROM pg_catalog.pg_constraint c JOIN pg_catalog.pg_class r ON r.oid = c.confrelid "
                              "WHERE c.conrelid = $1::oid AND c.contype = 'f' ORDER BY c.conname"),
                          {o.oid});
        for (int row = 0; row < PQntuples(r.get()); ++row) {
            ForeignKeyInfo k;
            k.name = QString::fromUtf8(PQgetvalue(r.get(), row, 0));
            k.table = o.name;
            // Both lists follow the position within the constraint, so columns[n] refers to
            // referencedColumns[n].
            k.columns = split(PQgetvalue(r.get(), row, 1));
            k.referencedTable = QString::fromUtf8(PQgetvalue(r.get(), row, 2));
            k.referencedColumns = split(PQgetvalue(r.get(), row, 3));
            info->foreignKeys.push_back(k);
        }
    }
    return info;
}

}
