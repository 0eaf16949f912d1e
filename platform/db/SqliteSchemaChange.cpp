// Changes of a table's definition that SQLite has no statement for: "ALTER TABLE ... ALTER
// COLUMN", "ADD CONSTRAINT ... FOREIGN KEY" and "DROP CONSTRAINT".
//
// SQLite documents two ways. The "12-step" rebuild (a new table, the rows copied, the old one
// dropped, the new one renamed) cannot run inside the caller's transaction: foreign keys
// cannot be switched off inside one, and with them on, dropping the old table deletes its
// rows first, so the keys of the tables that refer to it fire (a cascade deletes their rows,
// any other refuses); the copy also renumbers the rows of a table whose key is not its row
// id, and the indexes, triggers and views must be made again, views failing to rename over a
// dropped table unless legacy_alter_table is set. The edit of the table's text in
// sqlite_schema, with the schema version moved, leaves rows, row ids, indexes, triggers, views
// and the table's sequence where they are, and the caller's rollback undoes it as any write.
// It is sound for what is done with it here: only the declared type, the nullability and the
// named foreign keys change, the new text is made on a scratch handle first, the stored values
// are checked before and rewritten to the new type after (triggers off), and the table's
// indexes are rebuilt when the column's affinity or collation changed.
#include "platform/db/SqliteSession_p.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/tsql/Functions.h"
#include "platform/db/tsql/TableText.h"

#include "platform/db/ForeignKeyRules_p.h"

#include <algorithm>
#include <functional>

namespace db::sqlite {

namespace {

QString folded(const QString &s)
{
    return tsql::fold(s);
}

// SQLite's affinity of a declared type, by its own rules.
char affinityOf(const QString &declared)
{
    const QString u = declared.toUpper();
    if (u.contains(QLatin1String("INT")))
        return 'I';
    if (u.contains(QLatin1String("CHAR")) || u.contains(QLatin1String("CLOB")) || u.contains(QLatin1String("TEXT")))
        return 'T';
    if (u.contains(QLatin1String("BLOB")) || u.trimmed().isEmpty())
        return 'B';
    if (u.contains(QLatin1String("REAL")) || u.contains(QLatin1String("FLOA")) || u.contains(QLatin1String("DOUB")))
        return 'R';
    return 'N';
}

QString collationIn(const QStringList &clauses)
{
    for (const QString &c : clauses)
        if (c.startsWith(QLatin1String("COLLATE"), Qt::CaseInsensitive))
            return c.mid(7).trimmed().remove(u'"').toUpper();
    return {};
}

QString collationOfType(const QString &type)
{
    const qsizetype at = type.indexOf(QLatin1String(" COLLATE "), 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : type.mid(at + 9).trimmed().remove(u'"').toUpper();
}

// The server's name of a declared type, as its messages write it ("nvarchar", "numeric").
QString serverTypeName(const QString &declared)
{
    QString n = declared.section(u'(', 0, 0).trimmed().remove(u'"').toLower();
    if (n == u"dec" || n == u"decimal")
        n = QStringLiteral("numeric");
    if (n == u"integer")
        n = QStringLiteral("int");
    return n.section(u' ', 0, 0);
}

Error schemaRefusal(const QString &message, ErrorCategory category, int number)
{
    Error e(message, category, 0, number);
    e.setSource(QStringLiteral("SQLite"));
    return e;
}

}

void SqliteSession::rewriteTable(const QString &schema, const QString &table, const QString &sql,
                                 const std::function<void()> &after)
{
    // the new text must be one SQLite reads: made first on a scratch handle
    {
        sqlite3 *scratch = nullptr;
        sqlite3_open_v2(":memory:", &scratch, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
        std::unique_ptr<sqlite3, int (*)(sqlite3 *)> owned(scratch, sqlite3_close_v2);
        tsql::installFunctions(scratch);
        for (const FunctionInstaller &install : functionInstallers())
            install(scratch);
        const QByteArray utf8 = sql.toUtf8();
        char *message = nullptr;
        if (sqlite3_exec(scratch, utf8.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString why = QString::fromUtf8(message ? message : "");
            sqlite3_free(message);
            throw schemaRefusal(QStringLiteral("A nova definição da tabela '%1' não é válida: %2").arg(table, why), ErrorCategory::Syntax, 102);
        }
    }
    const QString s = quoteIdentifier(schema);
    exec(db_, QStringLiteral("SAVEPOINT tessela_definicao"));
    bool writable = false;
    try {
        Stmt version(db_, QStringLiteral("PRAGMA %1.schema_version").arg(s));
        version.step();
        const qint64 v = version.value(0).toLongLong();
        version.reset();
        exec(db_, QStringLiteral("PRAGMA writable_schema=ON"));
        writable = true;
        {
            Stmt up(db_, QStringLiteral("UPDATE %1.sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2").arg(s));
            up.bind(1, sql).bind(2, table);
            up.step();
            if (sqlite3_changes(db_) != 1)
                throw Error(QStringLiteral("A definição da tabela '%1' não foi encontrada").arg(table));
        }
        // the version moved makes every handle, this one too, read the schema again
        exec(db_, QStringLiteral("PRAGMA %1.schema_version = %2").arg(s).arg(v + 1));
        exec(db_, QStringLiteral("PRAGMA writable_schema=OFF"));
        writable = false;
        Stmt(db_, QStringLiteral("SELECT * FROM %1.%2 LIMIT 0").arg(s, quoteIdentifier(table))).step();
        after();
        exec(db_, QStringLiteral("RELEASE tessela_definicao"));
    } catch (...) {
        if (writable)
            sqlite3_exec(db_, "PRAGMA writable_schema=OFF", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "ROLLBACK TO tessela_definicao", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "RELEASE tessela_definicao", nullptr, nullptr, nullptr);
        catalogUndone_ = true;
        throw;
    }
}

void SqliteSession::changeTable(Connection &c, const tsql::TableChange &ch)
{
    // the table: as a plain name reads it, or in the database named before it, as the schema
    // stands now (an earlier statement of the batch may have made it)
    checkCatalog();
    QString schema, table;
    const QStringList schemas = ch.database.isEmpty() ? searchOrder(c) : schemasOf(ch.database, c);
    for (const QString &candidate : schemas) {
        if (candidate == u"temp")
            continue;
        if (auto t = tableIn(candidate, ch.table)) {
            schema = candidate;
            table = *t;
            break;
        }
    }
    const auto info = table.isEmpty() ? nullptr : tableInfo(schema, table);
    if (!info || info->view)
        throw schemaRefusal(QStringLiteral("Cannot find the object \"%1\" because it does not exist or you do not have permissions.").arg(ch.table),
                      ErrorCategory::MissingObject, 4902);
    if (const Partner *p = partnerOfSchema(schema))
        throw schemaRefusal(QStringLiteral("O banco de dados \"%1\" de outra empresa é somente para leitura: nada é gravado nele por esta "
                                     "empresa.").arg(p->name),
                      ErrorCategory::Permission, 3906);
    const QString database = databaseOfSchema(schema);
    // the statement runs enforced (run()): altering the table is the right it needs
    if (enforcing_ > 0 && trusted_ == 0 && checkDefinition(QStringLiteral("ALTER"), database, table, {}) != SQLITE_OK) {
        const Error e = schemaRefusal(refusal_, ErrorCategory::Permission, refusalNumber_);
        refusal_.clear();
        throw e;
    }
    // what the program's statement does from here is the layer's own work
    struct Own {
        SqliteSession &s;
        explicit Own(SqliteSession &session) : s(session) { ++s.trusted_; }
        ~Own() { --s.trusted_; }
    } own(*this);
    const QString s = quoteIdentifier(schema), t = quoteIdentifier(table);
    QString createSql;
    {
        Stmt q(db_, QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND name = ?1").arg(s));
        q.bind(1, table);
        if (q.step())
            createSql = q.text(0);
    }
    auto text = tsql::splitTableText(createSql);
    if (!text)
        throw schemaRefusal(QStringLiteral("A definição da tabela '%1' não pôde ser lida para alterá-la").arg(table), ErrorCategory::Other, 0);

    switch (ch.kind) {
    case tsql::TableChange::Kind::AlterColumn: {
        auto part = std::find_if(text->parts.begin(), text->parts.end(),
                                 [&](const tsql::TableText::Part &p) { return p.column && folded(p.name) == folded(ch.column); });
        const auto col = std::find_if(info->columns.begin(), info->columns.end(),
                                      [&](const ColumnInfo &ci) { return folded(ci.name) == folded(ch.column); });
        if (part == text->parts.end() || col == info->columns.end())
            throw schemaRefusal(QStringLiteral("ALTER TABLE ALTER COLUMN failed because column '%1' does not exist in table '%2'.").arg(ch.column, table),
                          ErrorCategory::MissingObject, 4924);
        const QString column = col->name;
        auto dependent = [&](const QString &object) {
            return schemaRefusal(QStringLiteral("The object '%1' is dependent on column '%2'. ALTER TABLE ALTER COLUMN %2 failed because one "
                                          "or more objects access this column.").arg(object, column),
                           ErrorCategory::Constraint, 5074);
        };
        // the row id and a key's columns keep their type: their values are the table's order
        if (col->primaryKey || col->identity)
            throw dependent(info->indexes.empty() ? QStringLiteral("PK_") + table : info->indexes.front().name);
        {
            Stmt q(db_, QStringLiteral("SELECT m.name, f.\"table\", f.\"to\" FROM %1.sqlite_master m, pragma_foreign_key_list(m.name, ?1) f "
                                       "WHERE m.type = 'table'").arg(s));
            q.bind(1, schema);
            while (q.step())
                if (folded(q.text(1)) == folded(table) && folded(q.text(2)) == folded(column)) {
                    const auto other = tableInfo(schema, q.text(0));
                    QString name = QStringLiteral("FK_") + q.text(0);
                    if (other)
                        for (const ForeignKeyInfo &k : other->foreignKeys)
                            if (folded(k.referencedTable) == folded(table) && !k.name.isEmpty())
                                name = k.name;
                    throw dependent(name);
                }
        }
        const auto old = tsql::splitColumnText(part->text);
        if (!old)
            throw schemaRefusal(QStringLiteral("A definição da coluna '%1' não pôde ser lida para alterá-la").arg(column), ErrorCategory::Other, 0);
        QStringList clauses{old->name, ch.type};
        for (const QString &clause : old->clauses)
            if (!(clause.startsWith(QLatin1String("NOT"), Qt::CaseInsensitive) || clause.startsWith(QLatin1String("NULL"), Qt::CaseInsensitive)
                  || clause.startsWith(QLatin1String("COLLATE"), Qt::CaseInsensitive)))
                clauses << clause;
        if (ch.notNull)
            clauses << QStringLiteral("NOT NULL");
        part->text = clauses.join(u' ');

        // the stored values must fit the new type before anything changes
        const ColumnInfo target = describeDeclaredType(ch.typeName);
        const QString where = QStringLiteral("%1.%2").arg(s, t), quoted = quoteIdentifier(column);
        const QString qualified = database + QStringLiteral(".dbo.") + table;
        auto any = [&](const QString &condition) {
            Stmt q(db_, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(where, condition));
            return q.step();
        };
        if (ch.notNull && any(quoted + QStringLiteral(" IS NULL")))
            throw schemaRefusal(QStringLiteral("Cannot insert the value NULL into column '%1', table '%2'; column does not allow nulls. UPDATE "
                                         "fails.").arg(column, qualified),
                          ErrorCategory::NotNull, 515);
        const bool sized = (isTextColumn(target) || target.type == ColumnType::VarBinary) && !isLongColumn(target) && target.definedSize > 0;
        if (sized && any(QStringLiteral("length(%1) > %2").arg(quoted).arg(target.definedSize)))
            throw schemaRefusal(QStringLiteral("String or binary data would be truncated."), ErrorCategory::Other, 8152);

        const bool reindex = affinityOf(col->declaredType) != affinityOf(ch.typeName) || collationIn(old->clauses) != collationOfType(ch.type);
        const bool toText = isTextColumn(target), toNumber = !toText && affinityOf(ch.typeName) != 'B' && target.type != ColumnType::Empty;
        const QString from = serverTypeName(col->declaredType), to = serverTypeName(ch.typeName);
        rewriteTable(schema, table, text->join(), [&] {
            // the indexes follow the column's new affinity and collation before a value moves
            if (reindex)
                exec(db_, QStringLiteral("REINDEX %1").arg(where));
            if (!toText && !toNumber)
                return;
            // the table's triggers are the program's: a type change is no change of a row
            int enabled = 1;
            sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &enabled);
            struct Restore {
                sqlite3 *db;
                ~Restore() { sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr); }
            } restore{db_};
            try {
                // Only values that change are written: a row kept under a foreign key without a
                // check (an orphan) is checked again by the engine when its key column is written.
                if (toText) {
                    exec(db_, QStringLiteral("UPDATE %1 SET %2 = CAST(%2 AS TEXT) WHERE typeof(%2) IN ('integer', 'real')").arg(where, quoted));
                } else {
                    Stmt up(db_, QStringLiteral("UPDATE %1 SET %2 = tsql_convert(?1, %2) WHERE %2 IS NOT NULL AND "
                                                    "(typeof(%2) <> typeof(tsql_convert(?1, %2)) OR %2 IS NOT tsql_convert(?1, %2))")
                                     .arg(where, quoted));
                    up.bind(1, ch.typeName);
                    up.step();
                }
            } catch (const Error &e) {
                if (e.message().contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive))
                    throw schemaRefusal(QStringLiteral("ALTER TABLE ALTER COLUMN %1 failed because a row kept under a foreign key without a "
                                                       "check has no matching row in the referenced table.")
                                            .arg(ch.column),
                                        ErrorCategory::Constraint, 547);
                if (e.message().startsWith(QLatin1String("Arithmetic overflow")))
                    throw schemaRefusal(e.message(), ErrorCategory::Other, 8115);
                if (to == u"datetime" || to == u"smalldatetime" || to == u"date")
                    throw schemaRefusal(QStringLiteral("Conversion failed when converting date and/or time from character string."),
                                  ErrorCategory::Other, 241);
                if (to.contains(QLatin1String("int")))
                    throw schemaRefusal(QStringLiteral("Conversion failed when converting the %1 value to data type %2.").arg(from, to),
                                  ErrorCategory::Other, 245);
                throw schemaRefusal(QStringLiteral("Error converting data type %1 to %2.").arg(from, to), ErrorCategory::Other, 8114);
            }
        });
        return;
    }
    case tsql::TableChange::Kind::AddForeignKey: {
        const QString name = ch.constraint;
        // one name for one object of the database
        {
            Stmt q(db_, QStringLiteral("SELECT name, sql FROM %1.sqlite_master").arg(s));
            while (q.step()) {
                bool taken = folded(q.text(0)) == folded(name);
                for (const auto &[key, kind] : tsql::constraintNames(q.text(1)))
                    taken = taken || folded(key) == folded(name);
                if (taken)
                    throw schemaRefusal(QStringLiteral("There is already an object named '%1' in the database. Could not create constraint or "
                                                 "index. See previous errors.").arg(name),
                                  ErrorCategory::Constraint, 2714);
            }
        }
        // SQLite's keys stay within one file, as the server's within one database
        const auto parentName = tableIn(schema, ch.referencedTable);
        bool elsewhere = false;
        if (!ch.referencedDatabase.isEmpty())
            for (const QString &other : schemasOf(ch.referencedDatabase, c))
                elsewhere = elsewhere || other != schema;
        if (!parentName || elsewhere) {
            bool exists = false;
            for (const QString &other : searchOrder(c))
                exists = exists || (other != u"temp" && tableIn(other, ch.referencedTable));
            if (exists || elsewhere)
                throw schemaRefusal(QStringLiteral("Cross-database foreign key references are not supported. Foreign key '%1'.").arg(name),
                              ErrorCategory::Constraint, 1763);
            throw schemaRefusal(QStringLiteral("Foreign key '%1' references invalid table '%2'.").arg(name, ch.referencedTable),
                          ErrorCategory::MissingObject, 1767);
        }
        const auto parent = tableInfo(schema, *parentName);
        if (!parent || parent->view)
            throw schemaRefusal(QStringLiteral("Foreign key '%1' references invalid table '%2'.").arg(name, ch.referencedTable),
                          ErrorCategory::MissingObject, 1767);
        const ForeignKeyColumns keys = checkForeignKeyColumns(*info, *parent, ch.columns, ch.referencedColumns, name, table,
                                                              QStringLiteral("SQLite"));
        const QStringList &columns = keys.columns;
        const QStringList &referenced = keys.referenced;
        auto sameSet = [](QStringList a, QStringList b) {
            for (QString &x : a) x = folded(x);
            for (QString &x : b) x = folded(x);
            a.sort();
            b.sort();
            return a == b;
        };
        QStringList quotedColumns, quotedReferenced;
        for (const QString &x : columns)
            quotedColumns << quoteIdentifier(x);
        for (const QString &x : referenced)
            quotedReferenced << quoteIdentifier(x);
        tsql::TableText::Part key;
        key.name = name;
        key.kind = QStringLiteral("FOREIGN");
        key.columns = columns;
        key.text = QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)%5")
                       .arg(quoteIdentifier(name), quotedColumns.join(QStringLiteral(", ")), quoteIdentifier(parent->name),
                            quotedReferenced.join(QStringLiteral(", ")), ch.actions);
        text->parts.push_back(key);
        rewriteTable(schema, table, text->join(), [&] {
            if (!ch.check)
                return;
            // the engine's own check, on the keys that are this one
            std::set<int> ids;
            {
                Stmt q(db_, QStringLiteral("SELECT id, \"table\", group_concat(\"from\", ','), group_concat(\"to\", ',') FROM "
                                           "pragma_foreign_key_list(?1, ?2) GROUP BY id"));
                q.bind(1, table).bind(2, schema);
                while (q.step())
                    if (folded(q.text(1)) == folded(parent->name) && sameSet(q.text(2).split(u','), columns))
                        ids.insert(q.value(0).toInt());
            }
            Stmt check(db_, QStringLiteral("PRAGMA %1.foreign_key_check(%2)").arg(s, t));
            while (check.step())
                if (ids.count(check.value(3).toInt())) {
                    Error e = schemaRefusal(QStringLiteral("The ALTER TABLE statement conflicted with the FOREIGN KEY constraint \"%1\". The "
                                                     "conflict occurred in database \"%2\", table \"dbo.%3\", column '%4'.")
                                          .arg(name, database, parent->name, referenced.join(QStringLiteral("', '"))),
                                      ErrorCategory::ForeignKey, 547);
                    e.setConstraint(table, columns, name);
                    throw e;
                }
        });
        return;
    }
    case tsql::TableChange::Kind::DropConstraint: {
        const auto part = std::find_if(text->parts.begin(), text->parts.end(), [&](const tsql::TableText::Part &p) {
            return !p.column && !p.name.isEmpty() && folded(p.name) == folded(ch.constraint);
        });
        if (part == text->parts.end())
            throw schemaRefusal(QStringLiteral("'%1' is not a constraint. Could not drop constraint. See previous errors.").arg(ch.constraint),
                          ErrorCategory::MissingObject, 3728);
        // a key's index holds the rows' order on disk: it is made and dropped with the table
        if (part->kind == u"PRIMARY" || part->kind == u"UNIQUE")
            throw schemaRefusal(QStringLiteral("Construção de T-SQL não suportada pelo SQLite: ALTER TABLE ... DROP CONSTRAINT de %1")
                              .arg(part->kind == u"PRIMARY" ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE")),
                          ErrorCategory::Syntax, 102);
        text->parts.erase(part);
        rewriteTable(schema, table, text->join(), [] {});
        return;
    }
    }
}

}
