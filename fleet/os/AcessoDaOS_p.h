/*
 * Binds named values to a statement, runs it and hands back plain Qt values, so callers hold no
 * dataset. Ler, Valor and Executar each use a Dataset that ends with the call, after Parametros
 * has filled it; Insercoes keeps its datasets open between rows. Commit and rollback are left to
 * the caller.
 */
#pragma once
// The statements of the service orders, run on the caller's connection (and so inside its
// transaction): rows read whole before anything is written, so no reader stays open.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>

namespace os_detalhe {

// Meter values are equal within this.
constexpr double kTolerancia = 0.0000004;
// Cuts toward zero: 2.9 gives 2 and -2.9 gives -2. The value must fit in qint64.
inline qint64 Truncado(double v) { return qint64(std::trunc(v)); }

using Valores = std::initializer_list<std::pair<const char *, QVariant>>;
using Linha = QHash<QString, QVariant>;  // column names upper-case

// A name that the statement does not use is skipped, so one list of values can serve several
// statements.
inline void Parametros(db::Dataset &d, Valores valores)
{
    for (const auto &[nome, valor] : valores)
        if (db::Param *p = d.findParam(QString::fromUtf8(nome)))
            p->setValue(valor);
}

inline QList<Linha> Ler(db::Connection &c, const QString &sql, Valores valores = {})
{
    db::Dataset d(QStringLiteral("qryOS"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    Parametros(d, valores);
    d.open();
    QList<Linha> linhas;
    for (d.first(); !d.eof(); d.next()) {
        Linha l;
        for (int i = 0; i < d.fieldCount(); ++i)
            l.insert(d.field(i).fieldName().toUpper(), d.field(i).value());
        linhas << l;
    }
    return linhas;
}

// No row gives an invalid QVariant; further rows and columns are ignored.
inline QVariant Valor(db::Connection &c, const QString &sql, Valores valores = {})
{
    db::Dataset d(QStringLiteral("qryOS"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    Parametros(d, valores);
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

// The rows changed.
inline int Executar(db::Connection &c, const QString &sql, Valores valores = {})
{
    db::Dataset d(QStringLiteral("qryOS"));
    d.setConnection(&c);
    d.setSql(sql);
    Parametros(d, valores);
    d.execSQL();
    return d.rowsAffected();
}

// New rows of a few tables through one open dataset each, which gives each row's new key.
class Insercoes {
public:
    // Holds a reference, so the connection must outlive this object.
    explicit Insercoes(db::Connection &c) : c_(c) {}
    QVariant Inserir(const QString &tabela, const QString &chave, const QList<std::pair<QString, QVariant>> &valores)
    {
        auto &d = tabelas_[tabela];
        if (!d) {
            d = std::make_unique<db::Dataset>(QStringLiteral("qryNova") + tabela);
            d->setConnection(&c_);
            d->setLockType(db::LockType::Optimistic);
            // The condition is never true: the dataset opens with the table's columns and no rows,
            // ready for append.
            d->setSql(QStringLiteral("select * from %1 where 1 = 0").arg(tabela));
            d->open();
        }
        d->append();
        // An invalid QVariant leaves its column unset, so the caller can pass optional values
        // without testing them.
        for (const auto &[campo, valor] : valores)
            if (valor.isValid())
                d->fieldByName(campo).setValue(valor);
        d->post();
        // The key is read after the post, when the new row has it; an empty chave asks for none.
        return chave.isEmpty() ? QVariant() : d->fieldByName(chave).value();
    }

private:
    db::Connection &c_;
    std::map<QString, std::unique_ptr<db::Dataset>> tabelas_;
};

// Upper-casing matches the keys that Ler stores; a column absent from the row gives an empty text.
inline QString Texto(const Linha &l, const char *coluna) { return l.value(QString::fromUtf8(coluna).toUpper()).toString().trimmed(); }
inline QVariant Campo(const Linha &l, const char *coluna) { return l.value(QString::fromUtf8(coluna).toUpper()); }

}
