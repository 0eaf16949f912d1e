#include "platform/db/Param.h"

#include "platform/db/Error.h"
#include "platform/db/tsql/Functions.h"

namespace db {

namespace {

QString paramKey(const QString &name)
{
    QString n = name.trimmed();
    if (n.startsWith(u'@') || n.startsWith(u':'))
        n.remove(0, 1);
    return tsql::fold(n);
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

}

namespace {

// The name as paramKey reads it, before folding.
QStringView paramKeyView(const QString &name)
{
    QStringView v = QStringView(name).trimmed();
    if (v.startsWith(u'@') || v.startsWith(u':'))
        v = v.mid(1);
    return v;
}

// One character as tsql::fold folds it.
QChar paramFoldedChar(QChar c)
{
    if (c.unicode() >= 0x80 && c.decompositionTag() == QChar::Canonical) {
        const QString d = c.decomposition();
        if (!d.isEmpty() && d[0].unicode() < 0x80)
            return d[0].toLower();
    }
    return c.toLower();
}

// paramKey(a) == paramKey(b) without building either: the fold keeps one character for one.
bool sameParamKey(const QString &a, const QString &b)
{
    const QStringView x = paramKeyView(a), y = paramKeyView(b);
    if (x.size() != y.size())
        return false;
    for (qsizetype i = 0; i < x.size(); ++i)
        if (x[i] != y[i] && paramFoldedChar(x[i]) != paramFoldedChar(y[i]))
            return false;
    return true;
}

}

Param *Params::find(const QString &name)
{
    // looked up at every write of a master's field: no text is built for a name that differs
    for (Param &p : items_)
        if (sameParamKey(p.name(), name))
            return &p;
    return nullptr;
}

const Param *Params::find(const QString &name) const
{
    return const_cast<Params *>(this)->find(name);
}

Param &Params::byName(const QString &name)
{
    if (Param *p = find(name))
        return *p;
    throw Error(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

Param &Params::add(const Param &p)
{
    items_.push_back(p);
    return items_.back();
}

void Params::parseFrom(const QString &sql)
{
    QStringList names;
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            // a literal or quoted name: colons inside are text
            const QChar close = c == u'[' ? QChar(u']') : c;
            for (++i; i < n; ++i)
                if (sql[i] == close) {
                    if (close != u']' && i + 1 < n && sql[i + 1] == close)
                        ++i;  // doubled quote
                    else
                        break;
                }
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : int(end) + 1;
            continue;
        }
        if (c != u':')
            continue;
        if (i + 1 < n && sql[i + 1] == u':') {
            ++i;  // "::" is not a marker
            continue;
        }
        int j = i + 1;
        while (j < n && isNameChar(sql[j]))
            ++j;
        if (j > i + 1) {
            const QString name = sql.mid(i + 1, j - i - 1);
            bool seen = false;
            for (const QString &s : names)
                seen = seen || paramKey(s) == paramKey(name);
            if (!seen)
                names.append(name);
        }
        i = j - 1;
    }
    std::vector<Param> next;
    for (const QString &name : names) {
        if (const Param *old = find(name)) {
            Param p = *old;
            if (p.name() != name)
                p = Param(name, old->type(), old->direction()), p.setValue(old->value());
            next.push_back(p);
        } else {
            next.emplace_back(name);
        }
    }
    items_ = std::move(next);
}

}
