#pragma once
// A row read from a statement as a map of its fields, and what the stock reports' computations
// ask of it: a field by the name the statement gives it, case aside (the engines spell names
// their own way), a number with null as 0, a text trimmed; and a statement run with its
// parameters' values looked up by name the same way.
#include "platform/db/Connection.h"
#include "platform/db/Session.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <vector>

namespace pd {

inline QVariant CampoDaLinha(const QVariantMap &linha, const QString &nome)
{
    for (auto it = linha.cbegin(); it != linha.cend(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

inline QVariant CampoDaLinha(const QVariantMap &linha, const char *nome) { return CampoDaLinha(linha, QString::fromUtf8(nome)); }

inline double NumeroDaLinha(const QVariantMap &linha, const char *nome)
{
    const QVariant v = CampoDaLinha(linha, nome);
    return v.isNull() ? 0.0 : v.toDouble();
}

inline QString TextoDaLinha(const QVariantMap &linha, const char *nome) { return CampoDaLinha(linha, nome).toString().trimmed(); }

inline db::Result ExecutarComValores(db::Connection &c, const QString &sql, const QVariantMap &valores)
{
    const db::ParamLookup p = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    return c.session().execute(c, sql, p, 0);
}

// The rows of a result, each a map of its columns.
inline std::vector<QVariantMap> LinhasDoResultado(const db::Result &r)
{
    std::vector<QVariantMap> linhas;
    for (const QVariantList &l : r.rows) {
        QVariantMap m;
        for (size_t i = 0; i < r.columns.size() && qsizetype(i) < l.size(); ++i)
            m.insert(r.columns.at(i).name, l.at(qsizetype(i)));
        linhas.push_back(std::move(m));
    }
    return linhas;
}

inline std::vector<QVariantMap> LerLinhas(db::Connection &c, const QString &sql, const QVariantMap &valores)
{
    return LinhasDoResultado(ExecutarComValores(c, sql, valores));
}

}
