/*
 * Opens read-only queries or runs a write statement, both binding named parameters through
 * atribuir, and turns fields of the current row into plain values for the callers.
 */
#pragma once
// The small bound reads and writes the map services make on the company connection.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QVariantMap>

#include <memory>

namespace cm::sqlmapa {

// A key the statement has no parameter for is skipped, and a parameter absent from the map is left
// unset.
inline void atribuir(db::Dataset &d, const QVariantMap &parametros)
{
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (db::Param *p = d.params().find(it.key()))
            p->setValue(it.value());
}

// A read of the company connection, open on its first row.
inline std::unique_ptr<db::Dataset> ler(db::Connection &c, const QString &sql, const QVariantMap &parametros = {})
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&c);
    d->setLockType(db::LockType::ReadOnly);
    d->setSql(sql);
    atribuir(*d, parametros);
    d->open();
    return d;
}

inline int executar(db::Connection &c, const QString &sql, const QVariantMap &parametros = {})
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(sql);
    atribuir(d, parametros);
    d.execSQL();
    return d.rowsAffected();
}

// A missing column and a null both give 0.0, so the result cannot tell them from a stored zero.
inline double numero(const db::Dataset &d, const QString &campo)
{
    const db::Field *f = d.findField(campo);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

inline QVariant valor(const db::Dataset &d, const QString &campo)
{
    const db::Field *f = d.findField(campo);
    return f ? f->value() : QVariant();
}

}
