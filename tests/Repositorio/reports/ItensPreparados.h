#pragma once
// What a prepared report shows, for the tests that read it back.
#include "platform/report/Prepared.h"

#include <QStringList>

namespace testsupport {

// The texts of the items made from the object `nome`, in page and item order.
inline QStringList textos(const report::PreparedPage &p, const QString &nome)
{
    QStringList r;
    for (const auto &i : p.items)
        if (i.name == nome)
            r << i.text();
    return r;
}

inline QStringList textos(const report::PreparedReport &r, const QString &nome)
{
    QStringList t;
    for (const report::PreparedPage &p : r.pages)
        t << textos(p, nome);
    return t;
}

}
