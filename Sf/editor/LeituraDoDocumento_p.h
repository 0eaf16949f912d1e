#pragma once
// Small readers the parts of the document editor share: a column of a data set that may be
// closed or lack it, a company parameter, a short query on the company connection.
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cmath>
#include <initializer_list>
#include <memory>

namespace sf::leitura {

// The system's tolerance for money, and money that differs from zero beyond it.
inline constexpr double kTolerancia = 4e-7;
inline bool NaoZero(double v) { return std::abs(v) > kTolerancia; }

// A document kind among a list of them.
inline bool Em(int tipo, std::initializer_list<int> tipos)
{
    for (int t : tipos)
        if (t == tipo)
            return true;
    return false;
}

// A row being typed or inserted.
inline bool Editando(const db::Dataset &d) { return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert; }

inline db::Field *CampoDe(const db::Dataset &d, const QString &coluna) { return d.isActive() ? d.findField(coluna) : nullptr; }

inline QString Texto(const db::Dataset &d, const QString &coluna)
{
    const db::Field *f = CampoDe(d, coluna);
    return f ? f->asString() : QString();
}
inline QString Texto(const db::Dataset &d, const char *coluna) { return Texto(d, QString::fromUtf8(coluna)); }

inline double Numero(const db::Dataset &d, const QString &coluna)
{
    const db::Field *f = CampoDe(d, coluna);
    return f ? f->asFloat() : 0.0;
}
inline double Numero(const db::Dataset &d, const char *coluna) { return Numero(d, QString::fromUtf8(coluna)); }

inline bool Nulo(const db::Dataset &d, const QString &coluna)
{
    const db::Field *f = CampoDe(d, coluna);
    return !f || f->isNull();
}
inline bool Nulo(const db::Dataset &d, const char *coluna) { return Nulo(d, QString::fromUtf8(coluna)); }

inline QVariant Valor(const db::Dataset &d, const QString &coluna)
{
    const db::Field *f = CampoDe(d, coluna);
    return f ? f->value() : QVariant();
}
inline QVariant Valor(const db::Dataset &d, const char *coluna) { return Valor(d, QString::fromUtf8(coluna)); }

// Every row of a data set, a row being typed posted first and the current one put back afterwards.
template <class F>
void ParaCadaLinha(db::Dataset &d, F f)
{
    if (!d.isActive())
        return;
    if (d.isEditing())
        d.post();
    const db::Bookmark marca = d.bookmark();
    d.disableControls();
    try {
        for (d.first(); !d.eof(); d.next())
            f(d);
    } catch (...) {
        if (marca && d.bookmarkValid(marca))
            d.gotoBookmark(marca);
        d.enableControls();
        throw;
    }
    if (marca && d.bookmarkValid(marca))
        d.gotoBookmark(marca);
    d.enableControls();
}

// A company parameter as text, trimmed; empty when the company has no such column.
inline QString Parametro(const char *coluna)
{
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return {};
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8(coluna));
    return f ? f->asString().trimmed() : QString();
}

inline double ParametroNumero(const char *coluna)
{
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return 0;
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8(coluna));
    return f ? f->asFloat() : 0.0;
}

// A small read-only query on the company connection, its parameters by position.
inline std::unique_ptr<db::Dataset> Consulta(const QString &sql, const QVariantList &valores)
{
    auto d = std::make_unique<db::Dataset>();
    d->setLockType(db::LockType::ReadOnly);
    d->setConnection(&ModuloDados->Empresa);
    d->setSql(sql);
    for (int i = 0; i < valores.size() && i < d->params().count(); ++i)
        d->params()[i].setValue(valores[i]);
    d->open();
    return d;
}

// The first column of the first row of such a query; null when there is none, or when the
// database lacks the table (a list a later part of the system brings).
inline QVariant PrimeiroValor(const QString &sql, const QVariantList &valores = {})
{
    if (!ModuloDados)
        return {};
    try {
        const auto d = Consulta(sql, valores);
        return d->isEmpty() ? QVariant() : d->field(0).value();
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace sf::leitura
