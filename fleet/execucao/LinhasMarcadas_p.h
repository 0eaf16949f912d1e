#pragma once
// The consultations' statements keep a mark on each line their search replaces.
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The line that begins with `marca` becomes the mark followed by `texto`.
inline void SubstituirLinhaMarcada(db::Dataset &d, const QString &marca, const QString &texto)
{
    QStringList linhas = d.sql();
    for (QString &l : linhas)
        if (l.trimmed().startsWith(marca))
            l = marca + u' ' + texto;
    d.setSql(linhas);
}

// The operator's codes as text parameters of every statement that holds them.
inline void PassarCodigosDaRestricao(db::Dataset &d, const QList<QPair<QString, QVariant>> &parametros)
{
    for (const auto &[nome, valor] : parametros)
        if (db::Param *p = d.findParam(nome)) {
            p->setType(db::FieldType::String);
            p->setValue(valor);
        }
}
