#pragma once
// The checks both engines make of a foreign key before adding it, with the server's numbers.
#include "platform/db/Catalog.h"

#include <QStringList>

namespace db {

struct ForeignKeyColumns {
    QStringList columns;     // of the referencing table, as it spells them
    QStringList referenced;  // of the referenced table; its primary key when none were named
};

// Refuses a column neither table has (1769, 1770), counts that differ (8139) and referenced
// columns that are no key of their table (1776); the errors carry `source`.
ForeignKeyColumns checkForeignKeyColumns(const TableInfo &child, const TableInfo &parent, const QStringList &columns,
                                         const QStringList &referencedColumns, const QString &name, const QString &table,
                                         const QString &source);

}
