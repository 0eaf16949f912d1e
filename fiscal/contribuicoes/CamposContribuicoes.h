#pragma once
// Reading a row's columns as the file's fields: a missing or null column is an empty text, a
// zero amount or an invalid date.
#include "fiscal/Sped.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace fiscal::contribuicoes::campos {

inline QString T(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

inline double N(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

inline QDate D(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

inline qint64 I(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asLargeInt() : 0;
}

// Item money is per unit: the line's amount is the quantity times the unit amount, in cents.
inline qint64 PorQuantidade(double quantidade, const db::Dataset &d, const char *campo)
{
    return sped::EmCentavos(quantidade * N(d, campo));
}

// A text that must stay on its line: CR and LF become blanks.
inline QString NumaLinha(QString texto)
{
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto;
}

}
