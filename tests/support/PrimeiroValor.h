#pragma once
// What a test reads back: the first column of the first row a statement gives, on a connection
// of its own, or null when it gives no row.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QString>
#include <QVariant>

namespace testsupport {

inline QVariant PrimeiroValor(const QString &conexao, const QString &sql)
{
    db::Connection c(QStringLiteral("teste"));
    c.setConnectionString(conexao);
    c.open();
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(sql);
    d.open();
    const QVariant v = d.isEmpty() ? QVariant() : d.field(0).value();
    d.close();
    c.close();
    return v;
}

}
