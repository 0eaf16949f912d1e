#pragma once
// What a prepared report shows, for the tests that read it back.
#include "platform/report/Prepared.h"

#include <QByteArray>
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

// Every page and every text on it where it stands (top, left, width and height in units, to a
// tenth), in drawing order: a golden of a layout's geometry, which the text file does not keep.
inline QByteArray PaginasDescritas(const report::PreparedReport &r)
{
    QString t;
    const auto n = [](double v) { return QString::number(v, 'f', 1); };
    for (size_t p = 0; p < r.pages.size(); ++p) {
        const report::PreparedPage &pg = r.pages[p];
        t += QStringLiteral("Página %1 %2 x %3\n").arg(p + 1).arg(n(pg.size.width()), n(pg.size.height()));
        for (const report::PreparedItem &i : pg.items)
            if (i.kind == report::PreparedItem::Kind::Text)
                t += QStringLiteral("%1 %2 %3 %4 %5: %6\n")
                         .arg(n(i.rect.top()), n(i.rect.left()), n(i.rect.width()), n(i.rect.height()), i.name,
                              i.lines.join(QStringLiteral(" | ")));
    }
    return t.toUtf8();
}

}
