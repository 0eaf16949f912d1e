/*
 * Turns declared column types into sizes, precisions and dataset field types, and answers
 * questions about tables through the connection's session. A lookup of one table goes through
 * locate, which settles schema and spelling, and then asks the session for that table's
 * description. Listing and searching by plain name go through tables, which reads a single schema.
 * An object that cannot be found gives null, nullopt or an empty list instead of an error. A
 * closed connection raises as soon as its session is asked for.
 */
#include "platform/db/Catalog.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Session.h"
#include "platform/db/tsql/Functions.h"

#include <QHash>
#include <QRegularExpression>

namespace db {

namespace {

// One type name with the values a column takes from it before any number in parentheses is
// applied.
struct TypeRule {
    const char *name;
    ColumnType type;
    // Zero also means that a number in parentheses never becomes a size, because describeAnew
    // replaces only a positive one.
    int size;       // defined size when the declaration gives none
    int precision;
    int scale;
    bool fixed;
};

// SQL Server type names as the schema declares them, as ADO's catalogue reports them.
const TypeRule kRules[] = {
    {"CHAR", ColumnType::Char, 1, 0, 0, true},
    {"CHARACTER", ColumnType::Char, 1, 0, 0, true},
    {"NCHAR", ColumnType::WChar, 1, 0, 0, true},
    {"VARCHAR", ColumnType::VarChar, 1, 0, 0, false},
    {"NVARCHAR", ColumnType::VarWChar, 1, 0, 0, false},
    {"TEXT", ColumnType::LongVarChar, 2147483647, 0, 0, false},
    {"NTEXT", ColumnType::LongVarWChar, 1073741823, 0, 0, false},
    {"INT", ColumnType::Integer, 0, 10, 0, false},
    {"INTEGER", ColumnType::Integer, 0, 10, 0, false},
    {"SMALLINT", ColumnType::SmallInt, 0, 5, 0, false},
    {"TINYINT", ColumnType::SmallInt, 0, 3, 0, false},
    {"BIGINT", ColumnType::BigInt, 0, 19, 0, false},
    {"NUMERIC", ColumnType::Numeric, 0, 18, 0, false},
    {"DECIMAL", ColumnType::Numeric, 0, 18, 0, false},
    {"DEC", ColumnType::Numeric, 0, 18, 0, false},
    {"MONEY", ColumnType::Currency, 0, 19, 4, false},
    {"SMALLMONEY", ColumnType::Currency, 0, 10, 4, false},
    {"FLOAT", ColumnType::Double, 0, 15, 0, false},
    {"REAL", ColumnType::Double, 0, 15, 0, false},
    {"DOUBLE", ColumnType::Double, 0, 15, 0, false},
    {"DATETIME", ColumnType::DateTime, 0, 23, 3, false},
    {"SMALLDATETIME", ColumnType::DateTime, 0, 16, 0, false},
    {"DATE", ColumnType::DateTime, 0, 10, 0, false},
    {"BIT", ColumnType::Boolean, 0, 0, 0, false},
    {"BOOLEAN", ColumnType::Boolean, 0, 0, 0, false},
    {"IMAGE", ColumnType::LongVarBinary, 2147483647, 0, 0, false},
    {"BLOB", ColumnType::LongVarBinary, 2147483647, 0, 0, false},
    {"VARBINARY", ColumnType::VarBinary, 1, 0, 0, false},
    {"BINARY", ColumnType::VarBinary, 1, 0, 0, true},
    {"UNIQUEIDENTIFIER", ColumnType::WChar, 38, 0, 0, true},
};

}

bool isTextColumn(const ColumnInfo &c)
{
    switch (c.type) {
    case ColumnType::Char: case ColumnType::WChar: case ColumnType::VarChar: case ColumnType::VarWChar:
    case ColumnType::LongVarChar: case ColumnType::LongVarWChar:
        return true;
    default:
        return false;
    }
}

bool isLongColumn(const ColumnInfo &c)
{
    return c.type == ColumnType::LongVarChar || c.type == ColumnType::LongVarWChar || c.type == ColumnType::LongVarBinary;
}

namespace {

// Parses the text without the cache. "NUMERIC(15,2)" matches the NUMERIC rule, then 15 replaces
// the precision 18 and 2 the scale. A text that does not parse, or a name without a rule, keeps
// its declaredType and stays ColumnType::Empty.
ColumnInfo describeAnew(const QString &declaredType)
{
    ColumnInfo c;
    c.declaredType = declaredType;
    // Anchored only at the start, so whatever follows the parentheses is ignored: "VARCHAR(40) NOT
    // NULL" gives the name VARCHAR and the number 40. The name may take a second word, which is
    // how "DOUBLE PRECISION" arrives whole.
    static const QRegularExpression re(
        QStringLiteral("^\\s*([A-Za-z_]+(?:\\s+[A-Za-z_]+)?)\\s*(?:\\(\\s*(MAX|\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(declaredType);
    if (!m.hasMatch())
        return c;
    // simplified() reduces inner runs of blanks to one, without which "double   precision" would
    // miss the comparison below.
    QString name = m.captured(1).toUpper().simplified();
    if (name == u"DOUBLE PRECISION")
        name = QStringLiteral("DOUBLE");
    else if (name.contains(u' '))
        name = name.section(u' ', 0, 0);  // "INT IDENTITY", "VARCHAR COLLATE" ...
    const TypeRule *rule = nullptr;
    for (const TypeRule &r : kRules)
        if (name == QLatin1String(r.name))
            rule = &r;
    if (!rule)
        return c;
    c.type = rule->type;
    c.definedSize = rule->size;
    c.precision = rule->precision;
    c.scale = rule->scale;
    c.fixedLength = rule->fixed;
    const QString first = m.captured(2).toUpper();
    // Only the three variable-length kinds have a MAX form. VARCHAR(MAX) becomes LongVarChar with
    // size 2147483647, so isLongColumn holds for it and fieldTypeOf gives Memo instead of String.
    if (first == u"MAX") {
        if (c.type == ColumnType::VarChar)
            c.type = ColumnType::LongVarChar, c.definedSize = 2147483647;
        else if (c.type == ColumnType::VarWChar)
            c.type = ColumnType::LongVarWChar, c.definedSize = 1073741823;
        else if (c.type == ColumnType::VarBinary)
            c.type = ColumnType::LongVarBinary, c.definedSize = 2147483647;
    } else if (!first.isEmpty()) {
        // toInt gives 0 when the digits do not fit an int.
        const int n = first.toInt();
        if (c.type == ColumnType::Numeric) {
            c.precision = n;
            // The scale is set even when it is not written: NUMERIC(10) has none, as in T-SQL.
            c.scale = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
        } else if (c.type == ColumnType::Double) {
            // The number after FLOAT counts bits of mantissa, not decimal digits: FLOAT(24) holds
            // about 7 digits, FLOAT(53) about 15.
            c.precision = n <= 24 ? 7 : 15;
        } else if (c.definedSize > 0 && c.type != ColumnType::LongVarChar && c.type != ColumnType::LongVarWChar
                   && c.type != ColumnType::LongVarBinary) {
            // CHAR(8) gets size 8 here. INT(4) does not come this far, since its rule's size is 0,
            // and it keeps precision 10.
            c.definedSize = n;
        }
    }
    return c;
}

}

// Fills only what the type text tells. Name, nullability, identity, key and default keep their
// initial values for the caller to set, and since the result is a copy, setting them leaves the
// cached entry alone. The key is the exact text, so "INT" and "int" are two entries. Each thread
// has its own cache, which needs no lock.
ColumnInfo describeDeclaredType(const QString &declaredType)
{
    // asked again for every column of every result opened; the types written are few
    thread_local QHash<QString, ColumnInfo> known;
    if (const auto it = known.constFind(declaredType); it != known.cend())
        return *it;
    ColumnInfo c = describeAnew(declaredType);
    // Bounds the cache: the 1025th distinct text empties it and starts again. The result is
    // already in c, so clearing does not touch it.
    if (known.size() >= 1024)
        known.clear();
    known.insert(declaredType, c);
    return c;
}

// Identity matters only for INT and BIGINT columns; a SMALLINT or NUMERIC identity keeps its plain
// field type.
FieldType fieldTypeOf(const ColumnInfo &c)
{
    const QString upper = c.declaredType.trimmed().toUpper();
    switch (c.type) {
    case ColumnType::Char:
    case ColumnType::VarChar:
        return FieldType::String;
    case ColumnType::WChar:
    case ColumnType::VarWChar:
        return FieldType::WideString;
    case ColumnType::LongVarChar:
        return FieldType::Memo;
    case ColumnType::LongVarWChar:
        return FieldType::WideMemo;
    case ColumnType::SmallInt:
        return FieldType::SmallInt;
    case ColumnType::Integer:
        return c.identity ? FieldType::AutoInc : FieldType::Integer;
    case ColumnType::BigInt:
        return c.identity ? FieldType::AutoInc : FieldType::LargeInt;
    case ColumnType::Currency:
        return FieldType::Currency;
    case ColumnType::Numeric:
        return FieldType::BCD;
    case ColumnType::Double:
        return FieldType::Float;
    case ColumnType::DateTime:
        // DATE, DATETIME and SMALLDATETIME all share ColumnType::DateTime, so only the declared
        // text can tell a date without time. declaredType must therefore be filled in for these
        // columns.
        return upper.startsWith(QLatin1String("DATETIME")) || upper.startsWith(QLatin1String("SMALLDATETIME"))
                   ? FieldType::DateTime
                   : FieldType::Date;
    case ColumnType::Boolean:
        return FieldType::Boolean;
    case ColumnType::LongVarBinary:
        return FieldType::Blob;
    case ColumnType::VarBinary:
        return FieldType::Bytes;
    case ColumnType::Empty:
        break;
    }
    return FieldType::Unknown;
}

// Splits off the prefix, then looks the name up. "Banco..Tabela" splits into "Banco", "" and
// "Tabela", so the database is Banco; "dbo.Tabela" leaves it empty, because dbo names no database
// here. A database passed by the caller wins over the one in the prefix.
std::optional<std::pair<QString, QString>> Catalog::locate(const QString &table, const QString &database) const
{
    Session &s = connection_->session();
    QString db = database, name = table.trimmed();
    // "Banco..Tabela", "Banco.dbo.Tabela", "dbo.Tabela"
    name.remove(u'[').remove(u']').remove(u'"');
    QStringList parts = name.split(u'.');
    if (parts.size() > 1) {
        name = parts.takeLast();
        if (!parts.isEmpty() && db.isEmpty() && !parts.first().isEmpty()
            && parts.first().compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0)
            db = parts.first();
    }
    QStringList schemas;
    // Without a database the session's search order is tried and the first schema holding the name
    // wins. A named database gives one schema, and an unknown one leaves the list empty, hence
    // nullopt.
    if (db.isEmpty())
        schemas = s.searchOrder(*connection_);
    else if (auto schema = s.schemaOf(db, *connection_))
        schemas = {*schema};
    for (const QString &schema : schemas)
        if (auto found = s.findObject(schema, name))
            return std::make_pair(schema, *found);
    return std::nullopt;
}

QStringList Catalog::tables(const QString &database) const
{
    Session &s = connection_->session();
    // An empty database means the connection's own here, not the whole search order that locate
    // uses.
    const auto schema = s.schemaOf(database.isEmpty() ? connection_->database() : database, *connection_);
    if (!schema)
        return {};
    return s.tableNames(*schema);
}

// Compares folded names one by one and returns the schema's spelling. Prefixes and brackets are
// not removed as in locate, so the name must be plain.
std::optional<QString> Catalog::findTable(const QString &name, const QString &database) const
{
    const QString wanted = tsql::fold(name.trimmed());
    for (const QString &t : tables(database))
        if (tsql::fold(t) == wanted)
            return t;
    return std::nullopt;
}

std::shared_ptr<const TableInfo> Catalog::table(const QString &table, const QString &database) const
{
    const auto where = locate(table, database);
    if (!where)
        return nullptr;
    return connection_->session().tableInfo(where->first, where->second);
}

std::vector<ColumnInfo> Catalog::columns(const QString &table) const
{
    return columns(table, {});
}

// Copies the vector on each call; tableColumns hands out the shared description instead. A missing
// table gives an empty list.
std::vector<ColumnInfo> Catalog::columns(const QString &table, const QString &database) const
{
    const auto info = tableColumns(table, database);
    return info ? info->columns : std::vector<ColumnInfo>();
}

std::shared_ptr<const TableInfo> Catalog::tableColumns(const QString &table, const QString &database) const
{
    const auto where = locate(table, database);
    if (!where)
        return nullptr;
    return connection_->session().tableColumns(where->first, where->second);
}

std::vector<IndexInfo> Catalog::indexes(const QString &table) const
{
    return indexes(table, {});
}

std::vector<IndexInfo> Catalog::indexes(const QString &table, const QString &database) const
{
    // An empty name asks for the indexes of every table in the database, gathered by calling this
    // method once per table.
    if (table.isEmpty()) {
        std::vector<IndexInfo> out;
        for (const QString &t : tables(database)) {
            auto more = indexes(t, database);
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }
    // The parameter hides the method of the same name, so this-> is required.
    const auto info = this->table(table, database);
    return info ? info->indexes : std::vector<IndexInfo>();
}

std::vector<ForeignKeyInfo> Catalog::foreignKeys(const QString &table, const QString &database) const
{
    const auto info = this->table(table, database);
    return info ? info->foreignKeys : std::vector<ForeignKeyInfo>();
}

// Does nothing for a missing table or on a backend other than PostgreSQL. Call it after the rows
// are written, since it reads the largest value present. PostgreSQL does not undo setval on a
// rollback.
void resetIdentity(Connection &connection, const QString &table)
{
    const Catalog catalog(connection);
    const auto where = catalog.locate(table);
    const auto info = catalog.table(table);
    if (!where || !info || connection.dialect().name() != QLatin1String("PostgreSQL"))
        return;
    const Dialect &d = connection.dialect();
    const QString qualified = d.quoteIdentifier(where->first) + u'.' + d.quoteIdentifier(where->second);
    for (const ColumnInfo &c : info->columns) {
        if (!c.identity)
            continue;
        // With false as third argument, setval makes the next value the given one: a largest value
        // of 41 gives 42, an empty table gives 1. pg_get_serial_sequence parses its first argument
        // as an identifier, so the table goes in quoted, but takes the second literally, so the
        // column goes in bare.
        connection.session().queryNative(
            connection,
            QStringLiteral("SELECT pg_catalog.setval(pg_catalog.pg_get_serial_sequence($1, $2), "
                           "coalesce((SELECT max(%1) FROM %2), 0) + 1, false)")
                .arg(d.quoteIdentifier(c.name), qualified),
            {qualified, c.name});
    }
}

}
