#pragma once
// The short statements the cash-desk services run on the connection they are given, their
// values always bound.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace caixas {

inline std::unique_ptr<db::Dataset> Consulta(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&c);
    d->setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        d->params()[i].setValue(valores[i]);
    d->open();
    return d;
}

// Returns the rows the statement changed.
inline int Executar(db::Connection &c, const QString &sql, const QVariantList &valores)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        d.params()[i].setValue(valores[i]);
    d.execSQL();
    return d.rowsAffected();
}

} // namespace caixas
