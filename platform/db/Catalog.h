#pragma once
#include "platform/db/FieldType.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class Connection;

struct ColumnInfo {
    QString name;
    QString declaredType;      // as written in the schema, e.g. "VARCHAR(40)"
    ColumnType type = ColumnType::Empty;
    int definedSize = 0;       // characters of a text column
    int precision = 0;         // digits of a number
    int scale = 0;             // decimals of a number
    bool fixedLength = false;  // CHAR/NCHAR
    bool nullable = true;
    bool identity = false;
    bool primaryKey = false;
    QVariant defaultValue;     // the default's SQL text, null when none
};

struct IndexInfo {
    QString name;
    QString table;
    QStringList columns;
    bool unique = false;
    bool primaryKey = false;
};

struct ForeignKeyInfo {
    QString name;              // as declared, empty when the key was not named
    QString table;
    QStringList columns;
    QString referencedTable;
    QStringList referencedColumns;
};

// One table or view of a schema as the backend's catalogue describes it.
struct TableInfo {
    QString name;   // as the schema spells it
    bool view = false;
    bool triggers = false;   // triggers of its own, which may change its rows or others' as it is written
    QStringList triggerNames;   // their names, as the schema spells them
    std::vector<ColumnInfo> columns;
    std::vector<IndexInfo> indexes;   // the primary key first when the table has one
    std::vector<ForeignKeyInfo> foreignKeys;
};

// Type, sizes and fixed-length flag of a column from its declared type ("VARCHAR(40)").
ColumnInfo describeDeclaredType(const QString &declaredType);
// Whether a column holds text (of any length), and whether it is one of the long kinds
// (text, ntext, image) that take no size.
bool isTextColumn(const ColumnInfo &c);
bool isLongColumn(const ColumnInfo &c);
// The field type a column of this kind gives a dataset.
FieldType fieldTypeOf(const ColumnInfo &column);

// The schema of the database a connection reaches, as the server's catalogue reports it.
// Names are matched without regard to case or accents. The session reads the catalogue once
// per schema version, so a Catalog is cheap to make and to ask.
class Catalog {
public:
    explicit Catalog(const Connection &connection) : connection_(&connection) {}

    // Tables of one database (the connection's own when empty), as named in the schema.
    QStringList tables(const QString &database = {}) const;
    std::optional<QString> findTable(const QString &name, const QString &database = {}) const;
    std::vector<ColumnInfo> columns(const QString &table) const;
    std::vector<IndexInfo> indexes(const QString &table = {}) const;
    // The same in a named database of the server.
    std::vector<ColumnInfo> columns(const QString &table, const QString &database) const;
    // The columns the session keeps of a table, shared rather than copied (none when there is
    // no such table); it stays as it is, a later schema version bringing a new one.
    std::shared_ptr<const TableInfo> tableColumns(const QString &table, const QString &database = {}) const;
    std::vector<IndexInfo> indexes(const QString &table, const QString &database) const;
    std::vector<ForeignKeyInfo> foreignKeys(const QString &table, const QString &database = {}) const;
    // All the catalogue knows of a table or view, none when there is no such object.
    std::shared_ptr<const TableInfo> table(const QString &table, const QString &database = {}) const;

    // The backend schema and the table's name as the schema spells it ("Banco..Tabela",
    // "dbo.Tabela" and plain names are understood).
    std::optional<std::pair<QString, QString>> locate(const QString &table, const QString &database = {}) const;

private:
    const Connection *connection_;
};

// After rows were written with identity values of their own: the next value the engine gives
// follows the table's largest. SQLite's AUTOINCREMENT follows by itself; PostgreSQL's
// sequence does not see explicit values and is set here.
void resetIdentity(Connection &connection, const QString &table);

}
