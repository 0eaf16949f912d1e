#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

// One row of a base table written for a dataset's updates. Names are as the catalogue
// spells them; values are as they are stored (toStorage).
struct RowWrite {
    enum class Op { Insert, Update, Delete };
    Op op = Op::Insert;
    QString schema, table;   // the backend's schema of the table and its name
    QStringList columns;     // insert: the columns given; update: the columns set
    QVariantList values;
    QStringList key;         // update and delete: the columns that find the row
    QVariantList keyValues;  // their values as read; a null finds a null
    // update and delete: columns the row must still hold as read, or nothing is written
    // (another workstation changed it since); a date compares as the moment it stores
    QStringList check;
    QVariantList checkValues;
    QList<bool> checkIsDate;
    QStringList readBack;    // insert: columns whose stored values come back (defaults, identity)
};

struct RowWritten {
    int rowsAffected = 0;
    qint64 identity = 0;     // insert: the new row's identity
    QVariantList readBack;   // insert: the stored values of RowWrite::readBack
};

}
