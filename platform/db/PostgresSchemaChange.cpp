// Changes of a table's definition the translator hands over ("ALTER TABLE ... ALTER COLUMN",
// "ADD CONSTRAINT ... FOREIGN KEY", "DROP CONSTRAINT"), made with the server's own ALTER TABLE
// inside the caller's transaction. What a SQLite folder refuses is refused and told as it tells
// it (a key column keeps its type, a foreign key stays within its database, stored values are
// checked before anything changes), so the program meets one behaviour; the views that read a
// changed column are made again around it, and a primary key or unique constraint no foreign
// key refers to may be dropped here. A changed column keeps its declared
// type in its comment, as the schema's revisions write it, and the catalogue reports that one.
#include "platform/db/PostgresSession_p.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/tsql/Functions.h"

#include "platform/db/ForeignKeyRules_p.h"

#include <algorithm>

namespace db::postgres {

namespace {

// Names are compared only after both sides pass through this, so a column or constraint is found
// however its letters were written. SQL sent to the server takes the stored spelling wherever
// there is one, since quoted identifiers match exactly.
QString foldedName(const QString &s)
{
    return tsql::fold(s);
}

// Builds the refusals this code raises itself. The number is the one the program expects for that
// message, while the source still names PostgreSQL.
Error definitionRefusal(const QString &message, ErrorCategory category, int number)
{
    Error e(message, category, 0, number);
    e.setSource(QStringLiteral("PostgreSQL"));
    return e;
}

// COMMENT ON takes a literal and no bound parameter, so comment texts have to be written into the
// SQL. Inner quotes are doubled: d'or becomes 'd''or'.
QString textLiteral(const QString &s)
{
    return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The SQLSTATE of an error the session raised from the server ("22P02: ...").
QString stateOf(const Error &e)
{
    // A state is read only where a colon stands right after five characters; "22P02: invalid"
    // gives "22P02". A message of another form gives an empty string, which matches none of the
    // states the callers test, so they rethrow the error as it came.
    const QString m = e.engineMessage();
    return m.size() > 6 && m[5] == u':' ? m.left(5) : QString();
}

// Decides, as the target of a change, whether values are cut or trimmed before the cast and which
// conversion message is told. Boolean counts as a whole number here.
bool isWholeNumber(const ColumnInfo &c)
{
    return c.type == ColumnType::Integer || c.type == ColumnType::SmallInt || c.type == ColumnType::BigInt || c.type == ColumnType::Boolean;
}

bool isFraction(const ColumnInfo &c)
{
    return c.type == ColumnType::Numeric || c.type == ColumnType::Currency || c.type == ColumnType::Double;
}

// The server's name of a declared type, as its messages write it ("nvarchar", "numeric").
QString messageTypeName(const QString &declared)
{
    // Cuts the size, quotes and case, then settles two aliases: "DEC(10,2)" is told as "numeric"
    // and "INTEGER" as "int". The last step keeps the first word only.
    QString n = declared.section(u'(', 0, 0).trimmed().remove(u'"').toLower();
    if (n == u"dec" || n == u"decimal")
        n = QStringLiteral("numeric");
    if (n == u"integer")
        n = QStringLiteral("int");
    return n.section(u' ', 0, 0);
}

// A declaration compared as written: "numeric(15, 2)" is "NUMERIC(15,2)".
QString comparableType(const QString &declared)
{
    // Serves equality alone and is never shown or sent. Aliases are not settled here: INT and
    // INTEGER compare as different, so changing one into the other goes through a full retype.
    return declared.toUpper().remove(u' ').remove(u'"').remove(u'\'');
}

// The type of a text of the form "varchar(40) COLLATE public.tessela_ci", without the collation.
QString withoutCollation(const QString &type)
{
    // CAST accepts no COLLATE clause after its type, whereas ALTER COLUMN ... TYPE does; the
    // retype therefore needs the type both with the clause and without it.
    const qsizetype at = type.indexOf(QLatin1String(" COLLATE "), 0, Qt::CaseInsensitive);
    return at < 0 ? type : type.left(at);
}

QString collationOf(const QString &type)
{
    // The 9 is the length of " COLLATE " with both blanks. In "varchar(40) COLLATE
    // public.tessela_ci" the clause is found at 11, so the name is read from 20. A type without
    // the clause gives an empty string.
    const qsizetype at = type.indexOf(QLatin1String(" COLLATE "), 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : type.mid(at + 9).trimmed();
}

}

// Finds the table first, then handles one kind of change and returns. Each kind puts its refusals
// before the statement that changes anything, and those checks only read; what the server itself
// rejects is caught afterwards and, for a column or a foreign key, retold by its SQLSTATE.
void PostgresSession::changeTable(Connection &c, const tsql::TableChange &ch)
{
    // the table: as a plain name reads it, or in the database named before it
    QStringList schemas;
    // A database name that schemaOf does not know leaves the list empty, so the search below finds
    // nothing and the change ends in the same refusal as a missing table.
    if (ch.database.isEmpty()) {
        schemas = searchOrder(c);
    } else if (auto s = schemaOf(ch.database, c)) {
        schemas << *s;
    }
    QString schema;
    std::optional<Object> found;
    // The first schema holding the name wins, so the order of the list matters. Temporary tables
    // are passed over. A view found first ends the search too and is refused below, even if a
    // later schema has a table of that name.
    for (const QString &candidate : schemas) {
        if (candidate == u"pg_temp")
            continue;
        if (auto o = object(candidate, ch.table)) {
            schema = candidate;
            found = o;
            break;
        }
    }
    if (!found || found->view)
        throw definitionRefusal(QStringLiteral("Cannot find the object \"%1\" because it does not exist or you do not have permissions.")
                                    .arg(ch.table),
                                ErrorCategory::MissingObject, 4902);
    // From here on the stored name is used rather than the one in the statement, both in the
    // quoted SQL and in the messages.
    const std::shared_ptr<const TableInfo> info = readTableInfo(*found);
    const QString table = info->name;
    const QString qualified = quoteIdentifier(schema) + u'.' + quoteIdentifier(table);

    switch (ch.kind) {
    case tsql::TableChange::Kind::AlterColumn: {
        const auto col = std::find_if(info->columns.begin(), info->columns.end(),
                                      [&](const ColumnInfo &ci) { return foldedName(ci.name) == foldedName(ch.column); });
        if (col == info->columns.end())
            throw definitionRefusal(QStringLiteral("ALTER TABLE ALTER COLUMN failed because column '%1' does not exist in table '%2'.")
                                        .arg(ch.column, table),
                                    ErrorCategory::MissingObject, 4924);
        // The stored spelling is needed because the catalogue queries below compare attname
        // exactly; the name as written in the statement could miss the row.
        const QString column = col->name;
        // One refusal for whatever stands in the way of the change: the table's own key, a foreign
        // key that refers to the column, or a dependent relation that cannot be made again.
        auto dependent = [&](const QString &objectName) {
            return definitionRefusal(QStringLiteral("The object '%1' is dependent on column '%2'. ALTER TABLE ALTER COLUMN %2 failed because "
                                                    "one or more objects access this column.")
                                         .arg(objectName, column),
                                     ErrorCategory::Constraint, 5074);
        };
        // a key's columns keep their type, as on a SQLite folder
        if (col->primaryKey || col->identity)
            throw dependent(info->indexes.empty() ? QStringLiteral("PK_") + table : info->indexes.front().name);
        {
            // Looks at the referenced side only (confrelid and confkey), that is, at foreign keys
            // pointing to this column. This check and the one before it run ahead of any
            // comparison of types, so a change of nullability alone is refused for such a column
            // as well. The ordering makes the name told the same on each run.
            ResultPtr r = run(QStringLiteral("SELECT k.conname FROM pg_catalog.pg_constraint k "
                                             "JOIN pg_catalog.pg_attribute a ON a.attrelid = k.confrelid AND a.attnum = ANY (k.confkey) "
                                             "WHERE k.contype = 'f' AND k.confrelid = $1::oid AND a.attname = $2 ORDER BY 1 LIMIT 1"),
                              {found->oid, column});
            if (PQntuples(r.get()) > 0)
                throw dependent(QString::fromUtf8(PQgetvalue(r.get(), 0, 0)));
        }
        // Two spellings of the new type travel side by side: typeName is the declared one, used
        // for the checks, the messages and the column's comment, and type is the one written into
        // the server's SQL.
        const ColumnInfo target = describeDeclaredType(ch.typeName);
        const bool sameType = comparableType(col->declaredType) == comparableType(ch.typeName);
        QString currentCollation;
        {
            // The join leaves out the collation with OID 100, the server's default, so a column
            // using it yields an empty string. That equals what collationOf gives for a type
            // without COLLATE, and the two then count as the same.
            ResultPtr r = run(QStringLiteral("SELECT coalesce(pg_catalog.quote_ident(n.nspname) || '.' || pg_catalog.quote_ident(l.collname), '') "
                                             "FROM pg_catalog.pg_attribute a LEFT JOIN pg_catalog.pg_collation l ON l.oid = a.attcollation "
                                             "AND a.attcollation <> 100 LEFT JOIN pg_catalog.pg_namespace n ON n.oid = l.collnamespace "
                                             "WHERE a.attrelid = $1::oid AND a.attname = $2"),
                              {found->oid, column});
            if (PQntuples(r.get()) > 0)
                currentCollation = QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
        }
        // quote_ident returns pg_catalog."C" where a type may say just "C"; without quotes and in
        // lower case both end as "c". Without this step an unchanged collation would look like a
        // change and force a retype.
        auto normalCollation = [](QString n) {
            n = n.remove(u'"').toLower();
            return n == u"pg_catalog.c" ? QStringLiteral("c") : n;
        };
        // False when only nullability changes: then no view is dropped, no length is checked and
        // no value is converted.
        const bool retype = !sameType || normalCollation(currentCollation) != normalCollation(collationOf(ch.type));
        // The views that read the column (and the views over them) are made again around the
        // change, as the server would not change a type under them: dropped, newest first, and
        // made again from their own text with their comments and grants, in the same script.
        QStringList dropViews, remakeViews;
        if (retype) {
            // The first step finds the relations whose rewrite rule reads this very column, the
            // later ones whatever reads those, down to 32 levels. Taking the deepest level
            // matters: if v1 reads the column and v2 reads both the column and v1, v2 is found at
            // 1 and 2 and sorts at 2, so it comes after the view it needs. The inequality tests
            // keep a relation from counting as its own dependant.
            ResultPtr r = run(QStringLiteral(
                                  "WITH RECURSIVE dependentes(oid, nivel) AS ("
                                  " SELECT w.ev_class, 1 FROM pg_catalog.pg_depend d JOIN pg_catalog.pg_rewrite w ON w.oid = d.objid"
                                  " JOIN pg_catalog.pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid"
                                  " WHERE d.classid = 'pg_catalog.pg_rewrite'::regclass AND d.refobjid = $1::oid AND a.attname = $2"
                                  " AND w.ev_class <> $1::oid"
                                  " UNION SELECT w.ev_class, p.nivel + 1 FROM dependentes p JOIN pg_catalog.pg_depend d"
                                  " ON d.refobjid = p.oid AND d.classid = 'pg_catalog.pg_rewrite'::regclass"
                                  " JOIN pg_catalog.pg_rewrite w ON w.oid = d.objid WHERE w.ev_class <> p.oid AND p.nivel < 32)"
                                  " SELECT v.oid, n.nspname, v.relname, v.relkind, max(p.nivel), pg_catalog.pg_get_viewdef(v.oid),"
                                  " pg_catalog.obj_description(v.oid, 'pg_class'), pg_catalog.array_to_string(v.reloptions, ', ')"
                                  " FROM dependentes p JOIN pg_catalog.pg_class v ON v.oid = p.oid"
                                  " JOIN pg_catalog.pg_namespace n ON n.oid = v.relnamespace"
                                  " GROUP BY v.oid, n.nspname, v.relname, v.relkind ORDER BY 5, 3"),
                              {found->oid, column});
            for (int i = 0; i < PQntuples(r.get()); ++i) {
                const QString oid = QString::fromLatin1(PQgetvalue(r.get(), i, 0));
                const QString view = quoteIdentifier(QString::fromUtf8(PQgetvalue(r.get(), i, 1))) + u'.'
                                     + quoteIdentifier(QString::fromUtf8(PQgetvalue(r.get(), i, 2)));
                // Only plain views can be made again from their text below. Another kind, such as
                // a materialized view, stops the change before anything is dropped.
                if (*PQgetvalue(r.get(), i, 3) != 'v')
                    throw dependent(QString::fromUtf8(PQgetvalue(r.get(), i, 2)));
                // The definition comes back with its closing semicolon, while the script puts its
                // own between statements and more may follow the text.
                QString text = QString::fromUtf8(PQgetvalue(r.get(), i, 5)).trimmed();
                while (text.endsWith(u';'))
                    text.chop(1);
                const QString options = QString::fromUtf8(PQgetvalue(r.get(), i, 7));
                // Rows arrive shallowest first, so prepending drops the deepest view first while
                // the CREATE list keeps the order: drop v2, v1, then create v1, v2. There is no
                // CASCADE, so a dependant missing from the list makes the drop fail rather than
                // vanish with the view.
                dropViews.prepend(QStringLiteral("DROP VIEW ") + view);
                // The three texts are filled in by a single arg call, which replaces in one pass;
                // a view whose text holds something like '%1' keeps it untouched. Chained calls
                // would substitute inside the view's own text.
                remakeViews << QStringLiteral("CREATE VIEW %1%2 AS %3")
                                   .arg(view, options.isEmpty() ? QString() : QStringLiteral(" WITH (") + options + u')', text);
                // The null test is what tells that there is no comment, because PQgetvalue returns
                // an empty string for a null.
                if (!PQgetisnull(r.get(), i, 6))
                    remakeViews << QStringLiteral("COMMENT ON VIEW %1 IS %2").arg(view, textLiteral(QString::fromUtf8(PQgetvalue(r.get(), i, 6))));
                // Comments on a view's columns disappear with the view, so they are read now,
                // before the script runs. Positive attnum values leave out the system columns.
                ResultPtr comments = run(QStringLiteral("SELECT attname, pg_catalog.col_description(attrelid, attnum) FROM pg_catalog.pg_attribute "
                                                        "WHERE attrelid = $1::oid AND attnum > 0 AND pg_catalog.col_description(attrelid, attnum) IS NOT NULL"),
                                         {oid});
                for (int k = 0; k < PQntuples(comments.get()); ++k)
                    remakeViews << QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3")
                                       .arg(view, quoteIdentifier(QString::fromUtf8(PQgetvalue(comments.get(), k, 0))),
                                            textLiteral(QString::fromUtf8(PQgetvalue(comments.get(), k, 1))));
                // the grants the view had, but the owner's own, which the new view has anyway
                ResultPtr grants = run(QStringLiteral("SELECT CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(a.grantee)) END, "
                                                      "a.privilege_type, a.is_grantable FROM pg_catalog.pg_class v, pg_catalog.aclexplode(v.relacl) a "
                                                      "WHERE v.oid = $1::oid AND a.grantee <> v.relowner"),
                                       {oid});
                // One GRANT for each privilege and grantee. Role names come already quoted from
                // the server, but PUBLIC has to stay bare, since in quotes it would name a role. A
                // view without a stored access list gives no rows here.
                for (int k = 0; k < PQntuples(grants.get()); ++k)
                    remakeViews << QStringLiteral("GRANT %1 ON %2 TO %3%4")
                                       .arg(QString::fromUtf8(PQgetvalue(grants.get(), k, 1)), view, QString::fromUtf8(PQgetvalue(grants.get(), k, 0)),
                                            *PQgetvalue(grants.get(), k, 2) == 't' ? QStringLiteral(" WITH GRANT OPTION") : QString());
            }
        }

        // the stored values must fit the new type before anything changes
        const QString quoted = quoteIdentifier(column);
        // The condition goes into the SQL as it is, so callers pass column names already quoted.
        // The query stops at the first row that matches.
        auto any = [&](const QString &condition) {
            ResultPtr r = run(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(qualified, condition));
            return PQntuples(r.get()) > 0;
        };
        // Needed only when the column accepts nulls now; one that is already NOT NULL cannot hold
        // any, and the scan is spared.
        if (ch.notNull && col->nullable && any(quoted + QStringLiteral(" IS NULL")))
            throw definitionRefusal(QStringLiteral("Cannot insert the value NULL into column '%1', table '%2'; column does not allow nulls. "
                                                   "UPDATE fails.")
                                        .arg(column, c.database() + QStringLiteral(".dbo.") + table),
                                    ErrorCategory::NotNull, 515);
        // Applies to text and binary types with a stated limit; long types and those without a
        // size have nothing to exceed.
        const bool sized = (isTextColumn(target) || target.type == ColumnType::VarBinary) && !isLongColumn(target) && target.definedSize > 0;
        if (sized && retype) {
            // This check guards the data: an explicit CAST to varchar(n) cuts a longer value
            // without an error, so the server would not complain. Binary is measured in bytes,
            // text in characters, anything else by its text form: the integer 12345 has length 5
            // and is refused for varchar(4).
            const QString length = target.type == ColumnType::VarBinary ? QStringLiteral("octet_length(%1)").arg(quoted)
                                   : isTextColumn(*col)                   ? QStringLiteral("char_length(%1)").arg(quoted)
                                                                          : QStringLiteral("char_length(CAST(%1 AS text))").arg(quoted);
            if (any(QStringLiteral("%1 > %2").arg(length).arg(target.definedSize)))
                throw definitionRefusal(QStringLiteral("String or binary data would be truncated."), ErrorCategory::Other, 8152);
        }

        QStringList actions;
        if (retype) {
            // the values as the server converts them: a whole number from a fraction is cut, not rounded
            QString value = quoted;
            // A plain cast would round: 2.7 would become 3, whereas trunc gives 2, and -2.7 gives
            // -2. Text bound for a whole number loses its surrounding blanks instead.
            if (isWholeNumber(target) && isFraction(*col))
                value = QStringLiteral("trunc(%1)").arg(quoted);
            else if (isWholeNumber(target) && isTextColumn(*col))
                value = QStringLiteral("trim(%1)").arg(quoted);
            // USING spells out the conversion because the server does not turn text into a number,
            // for one, by itself in a type change. A numeric column "price" made integer gives:
            // ALTER COLUMN "price" TYPE integer USING CAST(trunc("price") AS integer).
            actions << QStringLiteral("ALTER COLUMN %1 TYPE %2 USING CAST(%3 AS %4)").arg(quoted, ch.type, value, withoutCollation(ch.type));
        }
        // Compares the wanted state with the present one and acts only on a difference: a nullable
        // column with notNull asked for gets SET, a NOT NULL column without it gets DROP, and
        // otherwise nothing is added.
        if (ch.notNull != !col->nullable)
            actions << QStringLiteral("ALTER COLUMN %1 %2 NOT NULL").arg(quoted, ch.notNull ? QStringLiteral("SET") : QStringLiteral("DROP"));
        // The order is fixed: the views must be gone before the type changes and can return only
        // after it. Without actions the ALTER TABLE is left out, as it would have no clause.
        QStringList script = dropViews;
        if (!actions.isEmpty())
            script << QStringLiteral("ALTER TABLE %1 ").arg(qualified) + actions.join(QStringLiteral(", "));
        // Written even when nothing else changes, so the comment holds the declaration as last
        // given. A later change compares its type with the declared one.
        script << QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3").arg(qualified, quoted, textLiteral(ch.typeName));
        script << remakeViews;
        try {
            // one script: the change and the comment stand or go together
            runScript(script.join(QStringLiteral(";\n")));
        } catch (const Error &e) {
            // Any statement of the script can have raised the error; only its state decides the
            // message. The names told are the declared types, not the server's own.
            const QString state = stateOf(e);
            const QString from = messageTypeName(col->declaredType), to = messageTypeName(ch.typeName);
            // Number out of range, such as 70000 going into a smallint.
            if (state == u"22003")
                throw definitionRefusal(QStringLiteral("Arithmetic overflow error converting %1 to data type %2.").arg(from, to),
                                        ErrorCategory::Other, 8115);
            // The value could not be read as the new type: bad text for it, a malformed date, or a
            // date field out of range. The target picks the message, so 'abc' in an nvarchar
            // column made int is told as a failed conversion of the nvarchar value to int.
            if (state == u"22P02" || state == u"22007" || state == u"22008") {
                if (target.type == ColumnType::DateTime)
                    throw definitionRefusal(QStringLiteral("Conversion failed when converting date and/or time from character string."),
                                            ErrorCategory::Other, 241);
                if (isWholeNumber(target))
                    throw definitionRefusal(QStringLiteral("Conversion failed when converting the %1 value to data type %2.").arg(from, to),
                                            ErrorCategory::Other, 245);
                throw definitionRefusal(QStringLiteral("Error converting data type %1 to %2.").arg(from, to), ErrorCategory::Other, 8114);
            }
            // The server has no cast between the two types, or finds them mismatched, whatever the
            // rows hold.
            if (state == u"42846" || state == u"42804")
                throw definitionRefusal(QStringLiteral("Explicit conversion from data type %1 to %2 is not allowed.").arg(from, to),
                                        ErrorCategory::Other, 529);
            // Other states, and errors without one, reach the caller unchanged.
            throw;
        }
        return;
    }
    case tsql::TableChange::Kind::AddForeignKey: {
        const QString name = ch.constraint;
        // one name for one object of the database, as the server's objects are
        {
            // PostgreSQL itself wants a constraint's name unique only within its table, so the
            // wider rule is kept here: the new name is held against the schema's relations,
            // indexes among them, and its constraints. The comparison is done here and not in the
            // query so that it uses folded names.
            ResultPtr r = run(QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                             "WHERE n.nspname = $1 UNION ALL SELECT k.conname FROM pg_catalog.pg_constraint k "
                                             "JOIN pg_catalog.pg_namespace n ON n.oid = k.connamespace WHERE n.nspname = $1"),
                              {schema});
            for (int i = 0; i < PQntuples(r.get()); ++i)
                if (foldedName(QString::fromUtf8(PQgetvalue(r.get(), i, 0))) == foldedName(name))
                    throw definitionRefusal(QStringLiteral("There is already an object named '%1' in the database. Could not create "
                                                           "constraint or index. See previous errors.")
                                                .arg(name),
                                            ErrorCategory::Constraint, 2714);
        }
        // a key stays within its database, as the server's do
        bool elsewhere = false;
        // Naming a database is no obstacle in itself; it counts as elsewhere only when it leads to
        // a schema other than the table's own.
        if (!ch.referencedDatabase.isEmpty()) {
            const auto other = schemaOf(ch.referencedDatabase, c);
            elsewhere = other && *other != schema;
        }
        // The referenced table is sought in the changed table's own schema and not along the
        // search order, so a table of that name in another schema is never taken silently.
        const auto parentObject = elsewhere ? std::nullopt : object(schema, ch.referencedTable);
        if (!parentObject || parentObject->view) {
            // This second search only chooses the message: a name found in another schema is told
            // as a reference across databases, one found nowhere as an invalid table.
            bool exists = elsewhere;
            for (const QString &other : searchOrder(c))
                exists = exists || (other != u"pg_temp" && other != schema && object(other, ch.referencedTable));
            if (exists)
                throw definitionRefusal(QStringLiteral("Cross-database foreign key references are not supported. Foreign key '%1'.").arg(name),
                                        ErrorCategory::Constraint, 1763);
            throw definitionRefusal(QStringLiteral("Foreign key '%1' references invalid table '%2'.").arg(name, ch.referencedTable),
                                    ErrorCategory::MissingObject, 1767);
        }
        const std::shared_ptr<const TableInfo> parent = readTableInfo(*parentObject);
        // The column lists it returns replace those of the statement from here on. They are paired
        // by position, first column with first referenced, so neither may be reordered alone.
        const ForeignKeyColumns keys = checkForeignKeyColumns(*info, *parent, ch.columns, ch.referencedColumns, name, table,
                                                              QStringLiteral("PostgreSQL"));
        const QStringList &columns = keys.columns;
        const QStringList &referenced = keys.referenced;
        QStringList quotedColumns, quotedReferenced;
        for (const QString &x : columns)
            quotedColumns << quoteIdentifier(x);
        for (const QString &x : referenced)
            quotedReferenced << quoteIdentifier(x);
        // WITH NOCHECK: the rows there stay unchecked, every row written from now on is checked
        const QString sql = QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4.%5 (%6)%7%8")
                                .arg(qualified, quoteIdentifier(name), quotedColumns.join(QStringLiteral(", ")), quoteIdentifier(schema),
                                     quoteIdentifier(parent->name), quotedReferenced.join(QStringLiteral(", ")), ch.actions,
                                     ch.check ? QString() : QStringLiteral(" NOT VALID"));
        try {
            run(sql);
        } catch (const Error &e) {
            const QString state = stateOf(e);
            // Rows already in the table have no match in the referenced one. Several referenced
            // columns are joined so that the quotes of the message close around each: A and B read
            // as 'A', 'B'. The error also carries the referring table, its columns and the key's
            // name.
            if (state == u"23503") {
                Error refusal = definitionRefusal(QStringLiteral("The ALTER TABLE statement conflicted with the FOREIGN KEY constraint \"%1\". "
                                                                 "The conflict occurred in database \"%2\", table \"dbo.%3\", column '%4'.")
                                                      .arg(name, c.database(), parent->name, referenced.join(QStringLiteral("', '"))),
                                                  ErrorCategory::ForeignKey, 547);
                refusal.setConstraint(table, columns, name);
                throw refusal;
            }
            // Only the first pair of columns is named, even when the key has several.
            if (state == u"42804")
                throw definitionRefusal(QStringLiteral("Column '%1.%2' is not the same data type as referencing column '%3.%4' in foreign "
                                                       "key '%5'.")
                                            .arg(parent->name, referenced.value(0), table, columns.value(0), name),
                                        ErrorCategory::Constraint, 1778);
            throw;
        }
        return;
    }
    case tsql::TableChange::Kind::DropConstraint: {
        // Foreign keys, checks, primary keys and unique constraints can be dropped by name; a
        // constraint of another kind is not looked up and ends as "not a constraint".
        ResultPtr r = run(QStringLiteral("SELECT conname, contype FROM pg_catalog.pg_constraint WHERE conrelid = $1::oid "
                                         "AND contype IN ('f', 'c', 'p', 'u')"),
                          {found->oid});
        // Empty also means not found: it ends the loop at the first match and triggers the refusal
        // after it.
        QString name;
        bool key = false;
        for (int i = 0; i < PQntuples(r.get()) && name.isEmpty(); ++i)
            if (foldedName(QString::fromUtf8(PQgetvalue(r.get(), i, 0))) == foldedName(ch.constraint)) {
                name = QString::fromUtf8(PQgetvalue(r.get(), i, 0));
                key = *PQgetvalue(r.get(), i, 1) == 'p' || *PQgetvalue(r.get(), i, 1) == 'u';
            }
        if (name.isEmpty())
            throw definitionRefusal(QStringLiteral("'%1' is not a constraint. Could not drop constraint. See previous errors.").arg(ch.constraint),
                                    ErrorCategory::MissingObject, 3728);
        // a key another table's foreign key refers to stays (the server would drop that key with CASCADE only)
        if (key) {
            // A foreign key records the index of the key it relies on, so equal conindid values
            // link the two even if several keys cover the same columns. A foreign key from the
            // table to itself counts too. Only the first one, by table and then by name, is
            // reported.
            ResultPtr refs = run(QStringLiteral("SELECT f.conname, t.relname FROM pg_catalog.pg_constraint k "
                                                "JOIN pg_catalog.pg_constraint f ON f.contype = 'f' AND f.conindid = k.conindid "
                                                "JOIN pg_catalog.pg_class t ON t.oid = f.conrelid "
                                                "WHERE k.conrelid = $1::oid AND k.conname = $2 ORDER BY 2, 1 LIMIT 1"),
                                 {found->oid, name});
            if (PQntuples(refs.get()) > 0)
                throw definitionRefusal(QStringLiteral("The constraint '%1' is being referenced by table '%2', foreign key constraint '%3'. "
                                                       "Could not drop constraint. See previous errors.")
                                            .arg(name, QString::fromUtf8(PQgetvalue(refs.get(), 0, 1)),
                                                 QString::fromUtf8(PQgetvalue(refs.get(), 0, 0))),
                                        ErrorCategory::Constraint, 3725);
        }
        // Runs without CASCADE, so the server refuses rather than removing objects that depend on
        // the constraint.
        run(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(qualified, quoteIdentifier(name)));
        return;
    }
    }
}

}
