#include "platform/db/ConnectionString.h"

namespace db {

namespace {

QString unquote(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
        v = v.mid(1, v.size() - 2);
    return v;
}

bool isPasswordKey(const QString &key)
{
    return key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("Pwd"), Qt::CaseInsensitive) == 0;
}

}

QList<QPair<QString, QString>> ConnectionString::items() const
{
    QList<QPair<QString, QString>> out;
    for (const QString &item : text_.split(u';')) {
        if (item.trimmed().isEmpty())
            continue;
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0)
            out.append({item.trimmed(), QString()});
        else
            out.append({item.left(eq).trimmed(), unquote(item.mid(eq + 1))});
    }
    return out;
}

QString ConnectionString::value(const QString &key) const
{
    for (const auto &[k, v] : items())
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

bool ConnectionString::has(const QString &key) const
{
    for (const auto &item : items())
        if (item.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool ConnectionString::integratedSecurity() const
{
    const QString v = value(QStringLiteral("Integrated Security")).trimmed().toLower();
    return v == u"sspi" || v == u"true" || v == u"yes";
}

QString ConnectionString::withoutPassword() const
{
    QStringList kept;
    for (const QString &item : text_.split(u';')) {
        const QString key = item.section(u'=', 0, 0).trimmed();
        if (!isPasswordKey(key))
            kept.append(item);
    }
    return kept.join(u';');
}

}
