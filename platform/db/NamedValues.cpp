#include "platform/db/NamedValues.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace db {

Params namedParams(NamedValues values)
{
    Params p;
    for (const auto &[name, value] : values)
        p.add(Param(QString::fromUtf8(name))).setValue(value);
    return p;
}

QVariantList firstRow(Connection &connection, const QString &sql, NamedValues values, const QString &name)
{
    Dataset d(name);
    d.setConnection(&connection);
    d.setLockType(LockType::ReadOnly);
    d.setSql(sql);
    for (const auto &[n, value] : values)
        d.paramByName(QString::fromUtf8(n)).setValue(value);
    d.open();
    QVariantList row;
    if (!d.eof())
        for (int i = 0; i < d.fieldCount(); ++i)
            row << d.field(i).value();
    return row;
}

}
