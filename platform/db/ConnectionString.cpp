/*
 * Reads and writes "Key=Value;..." texts. The text is kept as given and split anew for every
 * lookup, so lookups, item lists and password removal all follow the one set of quoting rules in
 * split. quote is its counterpart: what it writes, split reads back as the same value.
 */
#include "platform/db/ConnectionString.h"

namespace db {

namespace {

bool isPasswordKey(const QString &key)
{
    return key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("Pwd"), Qt::CaseInsensitive) == 0;
}

}

// Reads one item per turn. For K="a;""b";L=1 the doubled quote adds one quote and the next single
// one closes, giving K the value a;"b and then L the value 1. An item without "=" is kept with an
// empty value.
QList<ConnectionString::Item> ConnectionString::split(const QString &text)
{
    QList<Item> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype start = i;
        // the key runs to "=" or to the end of the item
        while (i < n && text[i] != u'=' && text[i] != u';')
            ++i;
        Item it;
        it.key = text.mid(start, i - start).trimmed();
        if (i < n && text[i] == u'=') {
            ++i;
            qsizetype v = i;
            while (v < n && (text[v] == u' ' || text[v] == u'\t'))
                ++v;
            if (v < n && (text[v] == u'"' || text[v] == u'\'')) {
                const QChar q = text[v];
                qsizetype j = v + 1;
                QString value;
                bool closed = false;
                while (j < n) {
                    if (text[j] == q) {
                        if (j + 1 < n && text[j + 1] == q) {
                            value += q;
                            j += 2;
                            continue;
                        }
                        closed = true;
                        ++j;
                        break;
                    }
                    value += text[j++];
                }
                // Without a closing quote the value gathered so far is dropped and the item is
                // read again from after "=", ending at the first ";". K="a;L=2 gives K the value
                // "a with its quote, and L stays an item of its own.
                if (closed) {
                    it.value = value;
                    it.quoted = true;
                    // blanks may follow the closing quote before the separator
                    while (j < n && text[j] != u';')
                        ++j;
                    i = j;
                } else {
                    // an open quote: the rest of the item as it stands
                    while (i < n && text[i] != u';')
                        ++i;
                    it.value = text.mid(v, i - v).trimmed();
                }
            } else {
                while (i < n && text[i] != u';')
                    ++i;
                it.value = text.mid(v, i - v).trimmed();
            }
        }
        // The exact span with quotes and blanks, without the separator, which lets withoutPassword
        // put items back as they were written.
        it.text = text.mid(start, i - start);
        if (i < n && text[i] == u';')
            ++i;
        if (!it.text.trimmed().isEmpty())
            out.append(it);
    }
    return out;
}

// Outer blanks force quotes because split trims bare values. An empty value stays bare, as it
// reads back empty anyway. The value a"b is written "a""b".
QString ConnectionString::quote(const QString &value)
{
    const bool plain = !value.isEmpty() && !value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'')
        && value.trimmed() == value;
    if (plain || value.isEmpty())
        return value;
    QString out = value;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QString ConnectionString::item(const QString &key, const QString &value)
{
    return key + u'=' + quote(value);
}

QString ConnectionString::passwordRefusal(const QString &password)
{
    // Quoting carries every printable character; a line break or another control character
    // would be cut by the line editors and the settings files it passes through.
    for (const QChar c : password)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return QStringLiteral("A senha não pode ter quebras de linha, tabulações nem outros caracteres de controle.");
    return {};
}

QList<QPair<QString, QString>> ConnectionString::items() const
{
    QList<QPair<QString, QString>> out;
    for (const Item &it : split(text_))
        out.append({it.key, it.value});
    return out;
}

// Searches from the end so that the last of repeated keys wins. A missing key and an empty value
// both give an empty text; has tells them apart.
QString ConnectionString::value(const QString &key) const
{
    const QList<QPair<QString, QString>> all = items();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (it->first.compare(key, Qt::CaseInsensitive) == 0)
            return it->second;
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
    // split leaves blanks inside quotes alone, hence the trim before comparing.
    const QString v = value(QStringLiteral("Integrated Security")).trimmed().toLower();
    return v == u"sspi" || v == u"true" || v == u"yes";
}

// Drops every item under either password key, repeated ones included.
QString ConnectionString::withoutPassword() const
{
    QStringList kept;
    for (const Item &it : split(text_))
        if (!isPasswordKey(it.key))
            kept.append(it.text);
    return kept.join(u';');
}

bool ConnectionString::isSqlite() const
{
    const QString p = provider().trimmed();
    return p.isEmpty() || p.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0;
}

}
