#pragma once
// What the writers of the utility bills and of block D read their rows with: a column as text,
// number, date or field, and a statement over every document of the period ordered by table and
// number, walked beside the documents' loop.
#include "fiscal/Sped.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDate>
#include <QString>

#include <initializer_list>
#include <memory>

namespace fiscal::efd::servicos {

inline QString T(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f ? f->asString().trimmed() : QString();
}

inline double N(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

inline bool Nulo(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return !f || f->isNull();
}

inline QVariant V(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f ? f->value() : QVariant();
}

inline QDate D(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

// A number field: empty for NULL.
inline QString NV(const db::Dataset &d, const char *campo, int casas = 2)
{
    return Nulo(d, campo) ? QString() : sped::Numero(N(d, campo), casas);
}

inline bool Em(const QString &valor, std::initializer_list<const char *> lista)
{
    for (const char *v : lista)
        if (valor == QLatin1String(v))
            return true;
    return false;
}

// A statement ordered by `Tabela` and `Numint` first; each document's rows are found by moving
// on, never by a statement of their own.
class TCursorDosDocumentos {
public:
    TCursorDosDocumentos() = default;
    explicit TCursorDosDocumentos(std::unique_ptr<db::Dataset> d) : d_(std::move(d)) {}
    bool Ir(const QString &tabela, qint64 numint)
    {
        while (d_ && !d_->eof() && Antes(tabela, numint))
            d_->next();
        return Em(tabela, numint);
    }
    bool Em(const QString &tabela, qint64 numint) const
    {
        return d_ && !d_->eof() && T(*d_, "Tabela") == tabela && d_->fieldByName(QStringLiteral("Numint")).asLargeInt() == numint;
    }
    void Proximo() { d_->next(); }
    db::Dataset &operator*() const { return *d_; }

private:
    bool Antes(const QString &tabela, qint64 numint) const
    {
        const QString t = T(*d_, "Tabela");
        return t < tabela || (t == tabela && d_->fieldByName(QStringLiteral("Numint")).asLargeInt() < numint);
    }
    std::unique_ptr<db::Dataset> d_;
};

}
