// The session's catalogue: what the schemas of the handle hold, read once per schema version.
#include "platform/db/SqliteSession_p.h"

#include "platform/db/Connection.h"
#include "platform/db/tsql/Functions.h"

#include <QRegularExpression>
#include <sqlite3.h>
#include <algorithm>

namespace db::sqlite {

namespace {

// Answers questions about tables, columns, keys and triggers from one snapshot per schema, held in
// names_ and good for a single schema version. schemaNames is the centre: with check set it makes
// sure the version still holds and rebuilds the snapshot if it moved; without it, a snapshot
// already held is returned as it stands. Column and key details are read by readTableInfo on first
// request and kept inside the snapshot, so they are dropped with it. Pinned runs checkCatalog
// first, and the unchecked lookups and translationKey then work from what that left behind. The
// two transaction callbacks only move counters and flags that the next schemaNames call acts on.
QString masterOf(const QString &schema)
{
    return schema == u"temp" ? QStringLiteral("sqlite_temp_master") : quoteIdentifier(schema) + QStringLiteral(".sqlite_master");
}

// Takes off one outer pair of delimiters and leaves doubled quotes inside alone: "A""B" comes back
// as A""B. The size test keeps a lone quote character from counting as both ends of a pair.
QString unquoted(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && ((name.startsWith(u'"') && name.endsWith(u'"')) || (name.startsWith(u'[') && name.endsWith(u']'))
                             || (name.startsWith(u'`') && name.endsWith(u'`'))))
        name = name.mid(1, name.size() - 2);
    return name;
}

QString foldedList(const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns)
        out << tsql::fold(unquoted(c));
    return out.join(u',');
}

// Names the table's text gives its keys ("CONSTRAINT PK_X PRIMARY KEY (...)", "CONSTRAINT FK_Y
// FOREIGN KEY (A, B) ..."): the engine's catalogue keeps the keys but not their names.
struct KeyNames {
    QString primaryKey;
    QHash<QString, QString> foreignKeys;  // folded columns -> name
};

KeyNames keyNamesOf(const QString &createSql)
{
    KeyNames k;
    // Group 1 is the name in whichever quoting it has, group 2 the kind of key, group 3 the
    // columns of a foreign key. CONSTRAINT FK_Y FOREIGN KEY (A, B) gives FK_Y and "A, B". A key
    // without a CONSTRAINT name does not match and stays out of the result.
    static const QRegularExpression named(
        QStringLiteral(R"re(\bCONSTRAINT\s+("(?:[^"]|"")+"|\[[^\]]+\]|`[^`]+`|\w+)\s+(PRIMARY\s+KEY|FOREIGN\s+KEY\s*\(([^)]*)\)))re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    for (auto m = named.globalMatch(createSql); m.hasNext();) {
        const auto hit = m.next();
        // The outer quotes must go first, then the doubled ones inside become single: "A""B" turns
        // into A""B and then A"B.
        const QString name = unquoted(hit.captured(1)).replace(QLatin1String("\"\""), QLatin1String("\""));
        if (hit.captured(2).startsWith(u'P', Qt::CaseInsensitive))
            k.primaryKey = name;
        else
            k.foreignKeys.insert(foldedList(hit.captured(3).split(u',')), name);
    }
    return k;
}

}

// Only leaves marks, since a SQLite hook must not run statements on its own connection. The
// snapshots are dropped by the next schemaNames call. The pointer must be the SqliteSession
// itself, as the cast checks nothing.
void catalogRolledBack(void *self)
{
    auto *s = static_cast<SqliteSession *>(self);
    s->catalogUndone_ = true;
    ++s->schemaTouches_;
}

int transactionEnds(void *self)
{
    // another connection may change the file once this one's transaction ends
    ++static_cast<SqliteSession *>(self)->schemaTouches_;
    // In a SQLite commit hook a nonzero result would turn the commit into a rollback.
    return 0;
}

// Permissions are refreshed only by the outermost pin, and not while enforcing_ is set, so nested
// pins keep working with the same ones. The count goes up last: if a check throws, the destructor
// does not run, and the count must not have moved.
SqliteSession::Pinned::Pinned(SqliteSession &s) : s_(s)
{
    s_.checkCatalog();
    if (s_.enforcing_ == 0 && s_.permissionsHeld_ == 0)
        s_.refreshPermissions();
    ++s_.permissionsHeld_;
}

SqliteSession::Pinned::~Pinned()
{
    --s_.permissionsHeld_;
}

// Keeps one mapping per schema and remembers a failed one too, so a file that cannot be mapped is
// not opened again for each statement. A second attempt needs both m.retry, set when the file was
// too short or was cut short, and a caller that passes retry. The pointer belongs to headers_ and
// ends when the entry is mapped anew or reset.
const FileHeader *SqliteSession::headerOf(const QString &schema, const QByteArray &utf8, bool retry)
{
    const char *path = sqlite3_db_filename(db_, utf8.constData());
    if (!path || !*path)
        return nullptr;  // in memory
    MappedHeader &m = headers_[schema];
    // A new entry has an empty path, so the first call for a schema comes through here as well.
    if (m.path != path) {
        // another file under the name (detached, attached again): mapped anew
        m.path = QByteArray(path);
        m.header = FileHeader::open(path, &m.retry);
    } else if (!m.header && m.retry && retry) {
        m.header = FileHeader::open(path, &m.retry);
    }
    return m.header.get();
}

int SqliteSession::schemaVersion(const QString &schema, const QByteArray &utf8)
{
    const QByteArray name = utf8.isEmpty() ? schema.toUtf8() : utf8;
    // a file the handle's transaction has not touched yet is read as outside one: a read
    // through the engine would hold its read lock, and a write would then have to upgrade it
    if (schema != u"temp" && (sqlite3_get_autocommit(db_) || sqlite3_txn_state(db_, name.constData()) == SQLITE_TXN_NONE)) {
        // the schema cookie, bytes 40-43 of the header, read from the file's mapped header;
        // then through the engine's open file: one read, no lock and no look for a hot journal
        bool mapped = false;
        // No retry is asked for here. That waits until the read through the engine's file has
        // shown that the header is there.
        if (const FileHeader *h = headerOf(schema, name, false)) {
            int version = 0;
            switch (h->schemaVersion(&version)) {
            case FileHeader::Answer::Read:
                return version;
            case FileHeader::Answer::CutShort: {
                // The mapping no longer matches the file, so it is let go and the version is
                // sought through the engine's file below. With retry set, a later successful read
                // may map the file again.
                MappedHeader &m = headers_[schema];
                m.header.reset();
                m.retry = true;
                break;
            }
            case FileHeader::Answer::OtherJournal:
                mapped = true;
                break;
            }
        }
        sqlite3_file *file = nullptr;
        if (sqlite3_file_control(db_, name.constData(), SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file
            && file->pMethods) {
            unsigned char header[4] = {};
            const int rc = file->pMethods->xRead(file, header, 4, 40);
            if (rc == SQLITE_OK) {
                // a file that holds its header now is mapped for the next statement
                if (!mapped)
                    headerOf(schema, name, true);
                // The cookie is stored with its highest byte first: 00 00 01 02 is 1 * 256 + 2 =
                // 258.
                return int((quint32(header[0]) << 24) | (quint32(header[1]) << 16) | (quint32(header[2]) << 8) | header[3]);
            }
            if (rc == SQLITE_IOERR_SHORT_READ)
                return 0;  // an empty file: no schema yet
        }
    }
    auto it = versionQueries_.find(schema);
    if (it == versionQueries_.end())
        it = versionQueries_.emplace(schema, std::make_unique<Stmt>(db_, QStringLiteral("PRAGMA %1.schema_version").arg(quoteIdentifier(schema)))).first;
    Stmt &q = *it->second;
    int version = -1;
    try {
        if (q.step())
            version = q.value(0).toInt();
    } catch (...) {
        q.reset();
        throw;
    }
    // reset at once: a statement left on a row would keep the file's read lock
    q.reset();
    return version;
}

// A schema not seen before is read even when check is false. The reference points into names_,
// which a rollback mark clears on the next call, so take it afresh instead of storing it.
SqliteSession::SchemaNames &SqliteSession::schemaNames(const QString &schema, bool check)
{
    if (catalogUndone_) {
        catalogUndone_ = false;
        ++schemaTouches_;
        names_.clear();
        // Version numbers can come round again after a rollback: a change takes 7 to 8, the
        // rollback returns to 7, and a different change makes 8 once more. The generation is part
        // of the translation key and keeps the two apart.
        ++catalogGeneration_;
        ++catalogChanges_;
        tempSchemaTouched_ = true;
    }
    auto it = names_.find(schema);
    if (it != names_.end() && !check)
        return it.value();
    const bool temp = schema == u"temp";
    // The temp schema belongs to this connection alone, so the flag is enough to tell whether it
    // may have changed, and no version has to be read.
    if (temp && it != names_.end() && !tempSchemaTouched_)
        return it.value();
    // inside the handle's own write transaction no other connection changes the schema, and
    // whatever this one prepares that may change it, or undoes, moves the touches
    if (!temp && it != names_.end() && it->writingAt == schemaTouches_
        && sqlite3_txn_state(db_, it->utf8.constData()) == SQLITE_TXN_WRITE)
        return it.value();
    const int version = schemaVersion(schema, it != names_.end() ? it->utf8 : QByteArray());
    if (temp)
        tempSchemaTouched_ = false;
    if (it == names_.end()) {
        it = names_.insert(schema, SchemaNames());
        it->utf8 = schema.toUtf8();
    }
    SchemaNames &n = it.value();
    // Notes the touch count if a write transaction is open on the schema. Otherwise the result is
    // empty, which equals no count, so the shortcut above stays shut and the next check reads the
    // version.
    const auto writing = [&]() -> std::optional<quint64> {
        if (temp || sqlite3_txn_state(db_, n.utf8.constData()) != SQLITE_TXN_WRITE)
            return std::nullopt;
        return schemaTouches_;
    };
    if (n.version == version) {
        n.writingAt = writing();
        return n;
    }
    // the version is read before the names: a change in between is seen at the next check
    ++catalogChanges_;
    // Replaces the whole snapshot, because the row id names and table details in it were read
    // under the old version.
    n = SchemaNames();
    n.utf8 = schema.toUtf8();
    Stmt s(db_, QStringLiteral("SELECT name, type, tbl_name FROM %1 WHERE type IN ('table','view','trigger') ORDER BY name")
                    .arg(masterOf(schema)));
    while (s.step()) {
        if (s.text(1) == u"trigger") {
            // Filed under the table the trigger is on, not under the trigger's own name, as
            // rowidForReadBack asks by table.
            n.triggered.insert(tsql::fold(s.text(2)));
            continue;
        }
        const QString t = s.text(0);
        const QString folded = tsql::fold(t);
        n.tables.insert(folded, t);
        // Views and the engine's sqlite_ tables can still be found by name through tables. Only
        // the list handed out by tableNames leaves them out.
        if (s.text(1) != u"view" && !t.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            n.tableList.append(t);
    }
    // Set once all the rows are in. If the query throws halfway, the partial snapshot does not
    // carry the version just read.
    n.version = version;
    n.writingAt = writing();
    return n;
}

// Gives the name under which the table's row id can be selected, or an empty string if the table
// has a trigger or no row id to reach. With a column called rowid the answer moves on to _rowid_,
// and with that taken too, to oid.
QString SqliteSession::rowidForReadBack(const QString &schema, const QString &table)
{
    const QString folded = tsql::fold(table);
    // a temporary trigger may be on any schema's table of the name
    if (schema != u"temp" && schemaNames(QStringLiteral("temp"), true).triggered.contains(folded))
        return {};
    SchemaNames &n = schemaNames(schema, true);
    if (n.triggered.contains(folded))
        return {};
    // Looked up after the trigger tests, because a temporary trigger can appear without this
    // schema's version moving.
    if (const auto it = n.rowids.constFind(folded); it != n.rowids.cend())
        return it.value();
    QString free;
    for (const QString &name : {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")}) {
        if (columnOf(schema, table, name))
            continue;  // a column of the table takes the name
        // no column of the name: the engine answers for the row id, or fails without one
        const QByteArray t = table.toUtf8(), c = name.toUtf8();
        if (sqlite3_table_column_metadata(db_, n.utf8.constData(), t.constData(), c.constData(), nullptr, nullptr, nullptr,
                                          nullptr, nullptr)
            == SQLITE_OK)
            free = name;
        // One question to the engine settles it: the three names are aliases of the same row id,
        // so if one free name fails the others would too.
        break;
    }
    // An empty answer is stored as well, so a table without a usable name is not probed again
    // under this version.
    n.rowids.insert(folded, free);
    return free;
}

// Covers the same schemas that translationKey lists, which is why that method can take the
// versions from names_ without checking them.
void SqliteSession::checkCatalog()
{
    schemaNames(QStringLiteral("temp"), true);
    schemaNames(QStringLiteral("main"), true);
    for (const QString &a : attached_)
        schemaNames(a, true);
    for (const Partner &p : partners_)
        for (const QString &schema : p.schemas)
            schemaNames(schema, true);
}

QString SqliteSession::translationKey(const Connection &c, const QStringList &order)
{
    // the versions stand for themselves through catalogChanges_: nothing is read or built
    // while the statement's surroundings stay the same
    TranslationKey &last = lastKey_;
    // The connection is compared by address, which says nothing about its present database or
    // login, so those two are compared by value as well.
    if (last.connection == &c && last.catalogChanges == catalogChanges_ && last.catalogGeneration == catalogGeneration_
        && last.permissionsGeneration == permissionsGeneration_ && last.partnersGeneration == partnersGeneration_
        && last.permissionsStamp == permissionsStamp_ && last.attached == attached_ && last.order == order
        && last.database == c.database() && last.login == c.login())
        return last.key;
    last.connection = &c;
    last.catalogGeneration = catalogGeneration_;
    last.catalogChanges = catalogChanges_;
    last.permissionsGeneration = permissionsGeneration_;
    last.partnersGeneration = partnersGeneration_;
    last.permissionsStamp = permissionsStamp_;
    last.attached = attached_;
    last.order = order;
    last.database = c.database();
    last.login = c.login();

    QString key;
    key.reserve(160);
    // the folder and this session: another server, or the same reopened, never shares a key
    key += folder_ + u'\n' + QString::number(serial_) + u'/' + QString::number(catalogGeneration_) + u'\n';
    // Login and database enter the key folded, while the comparison above uses their exact text. A
    // spelling that folds the same costs a rebuild but ends in the same key.
    key += tsql::fold(c.login()) + u'\n' + tsql::fold(c.database()) + u'\n' + order.join(u',') + u'\n';
    key += permissionsStamp_ + u'/' + QString::number(permissionsGeneration_) + u'\n';
    QStringList schemas = QStringList{QStringLiteral("temp"), QStringLiteral("main")} + attached_;
    if (!partners_.empty()) {
        key += u'P' + QString::number(partnersGeneration_) + u'\n';
        for (const Partner &p : partners_)
            schemas += p.schemas;
    }
    for (const QString &schema : schemas) {
        const auto it = names_.constFind(schema);
        // Produces text such as temp=1;main=12; with -1 for a schema that has no snapshot.
        key += schema + u'=' + QString::number(it == names_.cend() ? -1 : it->version) + u';';
    }
    last.key = key;
    return key;
}

// Works on the snapshot as last checked and returns the stored spelling of the table or view.
// Brackets and double quotes are removed before the lookup, so [Order Lines] is sought as Order
// Lines.
std::optional<QString> SqliteSession::tableIn(const QString &schema, const QString &name)
{
    const SchemaNames &n = schemaNames(schema, false);
    QString wanted = name;
    wanted.remove(u'[').remove(u']').remove(u'"');
    auto it = n.tables.constFind(tsql::fold(wanted));
    if (it == n.tables.cend())
        return std::nullopt;
    return it.value();
}

// The pointer leads into table details owned by the snapshot. It outlives the local shared pointer
// only because the snapshot holds another, so use it before the next checked call, which may
// replace them.
const ColumnInfo *SqliteSession::cachedColumn(const QString &schema, const QString &table, const QString &name)
{
    SchemaNames &n = schemaNames(schema, false);
    const std::shared_ptr<const TableInfo> info = columnsOf(n, schema, tsql::fold(table));
    if (!info)
        return nullptr;
    const QString wanted = tsql::fold(name);
    for (const ColumnInfo &c : info->columns)
        if (tsql::fold(c.name) == wanted)
            return &c;
    return nullptr;
}

std::optional<QString> SqliteSession::columnOf(const QString &schema, const QString &table, const QString &name)
{
    if (const ColumnInfo *c = cachedColumn(schema, table, name))
        return c->name;
    return std::nullopt;
}

std::optional<QString> SqliteSession::columnTypeOf(const QString &schema, const QString &table, const QString &name)
{
    if (const ColumnInfo *c = cachedColumn(schema, table, name))
        return c->declaredType;
    return std::nullopt;
}

// Unlike tableIn this checks the schema version first, so it also sees a table created since the
// last check. Views are found too.
std::optional<QString> SqliteSession::findObject(const QString &schema, const QString &name)
{
    const SchemaNames &n = schemaNames(schema, true);
    auto it = n.tables.constFind(tsql::fold(unquoted(name)));
    if (it == n.tables.cend())
        return std::nullopt;
    return it.value();
}

QStringList SqliteSession::tableNames(const QString &schema)
{
    return schemaNames(schema, true).tableList;
}

std::shared_ptr<const TableInfo> SqliteSession::tableInfo(const QString &schema, const QString &table)
{
    SchemaNames &n = schemaNames(schema, true);
    const QString folded = tsql::fold(unquoted(table));
    // columnInfos is not consulted, since its entries lack triggers, indexes and foreign keys.
    if (auto it = n.infos.constFind(folded); it != n.infos.cend())
        return it.value();
    if (!n.tables.contains(folded))
        return nullptr;
    // The stored spelling is passed on, because readTableInfo compares the name in the schema
    // table exactly.
    auto info = readTableInfo(schema, n.tables.value(folded));
    n.infos.insert(folded, info);
    return info;
}

// Expects a name that is already folded. Full details serve as well as columns alone, so they are
// tried first and spare a second read.
std::shared_ptr<const TableInfo> SqliteSession::columnsOf(SchemaNames &n, const QString &schema, const QString &folded)
{
    if (auto it = n.infos.constFind(folded); it != n.infos.cend())
        return it.value();
    if (auto it = n.columnInfos.constFind(folded); it != n.columnInfos.cend())
        return it.value();
    if (!n.tables.contains(folded))
        return nullptr;
    auto info = readTableInfo(schema, n.tables.value(folded), true);
    n.columnInfos.insert(folded, info);
    return info;
}

std::shared_ptr<const TableInfo> SqliteSession::tableColumns(const QString &schema, const QString &table)
{
    SchemaNames &n = schemaNames(schema, true);
    return columnsOf(n, schema, tsql::fold(unquoted(table)));
}

// With columnsOnly the result ends after the columns, and its triggers, indexes and foreign keys
// stay empty. Such a result must not be stored in infos, where tableInfo would hand it out as
// complete.
std::shared_ptr<const TableInfo> SqliteSession::readTableInfo(const QString &schema, const QString &table, bool columnsOnly)
{
    auto info = std::make_shared<TableInfo>();
    info->name = table;
    QString createSql;
    {
        Stmt q(db_, QStringLiteral("SELECT type, sql FROM %1 WHERE name = ?1").arg(masterOf(schema)));
        q.bind(1, table);
        if (q.step()) {
            info->view = q.text(0) == u"view";
            createSql = q.text(1);
        }
    }
    const QString s = quoteIdentifier(schema), t = quoteIdentifier(table);
    int pkCount = 0;
    {
        Stmt q(db_, QStringLiteral("PRAGMA %1.table_info(%2)").arg(s, t));
        while (q.step()) {
            ColumnInfo c = describeDeclaredType(q.text(2));
            c.name = q.text(1);
            c.nullable = q.value(3).toInt() == 0;
            c.defaultValue = q.value(4);
            c.primaryKey = q.value(5).toInt() > 0;
            pkCount += c.primaryKey ? 1 : 0;
            info->columns.push_back(c);
        }
    }
    const QByteArray schemaUtf8 = schema.toUtf8(), tableUtf8 = table.toUtf8();
    // A second pass, because the size of the key is known only once all columns are read. In a key
    // of two columns neither is the row id, even if one is declared INTEGER.
    for (ColumnInfo &c : info->columns) {
        int autoinc = 0;
        if (!info->view)
            sqlite3_table_column_metadata(db_, schemaUtf8.constData(), tableUtf8.constData(), c.name.toUtf8().constData(),
                                          nullptr, nullptr, nullptr, nullptr, &autoinc);
        // an INTEGER PRIMARY KEY is the row id: the server's identity
        c.identity = autoinc
                     || (c.primaryKey && pkCount == 1
                         && c.declaredType.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0);
        if (c.identity)
            c.nullable = false;
    }
    if (columnsOnly)
        return info;
    {
        Stmt q(db_, QStringLiteral("SELECT name FROM %1 WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE ORDER BY name").arg(masterOf(schema)));
        q.bind(1, table);
        while (q.step())
            info->triggerNames << q.text(0);
        info->triggers = !info->triggerNames.isEmpty();
    }
    // Comes after the triggers, since a view can have INSTEAD OF triggers, but it has no indexes
    // or keys to read.
    if (info->view)
        return info;

    const KeyNames keyNames = keyNamesOf(createSql);
    bool hasPk = false;
    {
        Stmt list(db_, QStringLiteral("PRAGMA %1.index_list(%2)").arg(s, t));
        while (list.step()) {
            IndexInfo i;
            i.name = list.text(1);
            i.table = table;
            i.unique = list.value(2).toInt() != 0;
            i.primaryKey = list.text(3) == u"pk";
            hasPk = hasPk || i.primaryKey;
            info->indexes.push_back(i);
        }
    }
    for (IndexInfo &i : info->indexes) {
        // Has to ask by the engine's own index name, so the key's declared name is put in only
        // afterwards.
        Stmt q(db_, QStringLiteral("PRAGMA %1.index_info(%2)").arg(s, quoteIdentifier(i.name)));
        while (q.step())
            i.columns.append(q.text(2));
        // the engine names a primary key's index itself; the schema's text keeps the key's name
        if (i.primaryKey && !keyNames.primaryKey.isEmpty())
            i.name = keyNames.primaryKey;
    }
    if (!hasPk) {
        // a row-id primary key has no index of its own in SQLite
        IndexInfo pk;
        for (const ColumnInfo &c : info->columns)
            if (c.primaryKey)
                pk.columns.append(c.name);
        if (!pk.columns.isEmpty()) {
            // Without a name in the CREATE text one is made up from the table: Orders gets
            // PK_Orders.
            pk.name = keyNames.primaryKey.isEmpty() ? QStringLiteral("PK_") + table : keyNames.primaryKey;
            pk.table = table;
            pk.unique = pk.primaryKey = true;
            info->indexes.insert(info->indexes.begin(), pk);
        }
    } else {
        // Puts the primary key first, as the branch above does, and leaves the other indexes in
        // the order the engine gave.
        std::stable_partition(info->indexes.begin(), info->indexes.end(), [](const IndexInfo &i) { return i.primaryKey; });
    }
    {
        Stmt q(db_, QStringLiteral("PRAGMA %1.foreign_key_list(%2)").arg(s, t));
        std::map<int, ForeignKeyInfo> keys;
        while (q.step()) {
            ForeignKeyInfo &k = keys[q.value(0).toInt()];
            k.table = table;
            k.referencedTable = q.text(2);
            k.columns.append(q.text(3));
            k.referencedColumns.append(q.text(4));
        }
        // the engine numbers the keys from the last declared
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
            // The name is found through the key's columns and stays empty for a key declared
            // without one. This must come before the move below empties the entry.
            it->second.name = keyNames.foreignKeys.value(foldedList(it->second.columns));
            info->foreignKeys.push_back(std::move(it->second));
        }
    }
    return info;
}

}
