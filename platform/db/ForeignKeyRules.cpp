#include "platform/db/ForeignKeyRules_p.h"

#include "platform/db/Error.h"
#include "platform/db/tsql/Functions.h"

#include <algorithm>

namespace db {

ForeignKeyColumns checkForeignKeyColumns(const TableInfo &child, const TableInfo &parent, const QStringList &columns,
                                         const QStringList &referencedColumns, const QString &name, const QString &table,
                                         const QString &source)
{
    auto refusal = [&](const QString &message, ErrorCategory category, int number) {
        Error e(message, category, 0, number);
        e.setSource(source);
        return e;
    };
    auto columnsOf = [&](const TableInfo &of, const QStringList &wanted, int number, const char *side) {
        QStringList out;
        for (const QString &w : wanted) {
            const auto it = std::find_if(of.columns.begin(), of.columns.end(),
                                         [&](const ColumnInfo &ci) { return tsql::fold(ci.name) == tsql::fold(w); });
            if (it == of.columns.end())
                throw refusal(QStringLiteral("Foreign key '%1' references invalid column '%2' in %3 table '%4'.")
                                  .arg(name, w, QString::fromLatin1(side), of.name),
                              ErrorCategory::MissingObject, number);
            out << it->name;
        }
        return out;
    };
    ForeignKeyColumns out{columnsOf(child, columns, 1769, "referencing"), columnsOf(parent, referencedColumns, 1770, "referenced")};
    if (out.referenced.isEmpty() && !parent.indexes.empty() && parent.indexes.front().primaryKey)
        out.referenced = parent.indexes.front().columns;
    if (!out.referenced.isEmpty() && out.referenced.size() != out.columns.size())
        throw refusal(QStringLiteral("Number of referencing columns in foreign key differs from number of referenced columns, table "
                                     "'%1'.")
                          .arg(table),
                      ErrorCategory::Constraint, 8139);
    // the referenced columns are a key of their table: the primary key or a unique index
    auto sameSet = [](QStringList a, QStringList b) {
        for (QString &x : a)
            x = tsql::fold(x);
        for (QString &x : b)
            x = tsql::fold(x);
        a.sort();
        b.sort();
        return a == b;
    };
    bool keyed = false;
    for (const IndexInfo &i : parent.indexes)
        keyed = keyed || ((i.unique || i.primaryKey) && !out.referenced.isEmpty() && sameSet(i.columns, out.referenced));
    if (!keyed)
        throw refusal(QStringLiteral("There are no primary or candidate keys in the referenced table '%1' that match the referencing "
                                     "column list in the foreign key '%2'.")
                          .arg(parent.name, name),
                      ErrorCategory::Constraint, 1776);
    return out;
}

}
