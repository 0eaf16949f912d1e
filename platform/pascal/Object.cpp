/*
 * Lets routines read, write and call host objects by name: get or set receives a name with its
 * arguments, and a false answer means the object doesn't know that name, while a known name used
 * badly raises an error. Names are compared ignoring case. Plain Qt objects answer from their
 * meta-object; the string list, font, brush and exception objects answer from their own fields.
 * List methods with nothing to return leave an empty Value as the result. A class object hands a
 * name other than ClassName to its factory, which is how routines create new objects.
 */
#include "platform/pascal/Object.h"
#include "platform/pascal/Ast_p.h"

#include <QMetaProperty>
#include <algorithm>

namespace pascal {

namespace {

bool is(const QString &name, const char *what)
{
    return name.compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

// The size of the list's items joined, each followed (Text) or separated by `separator`
// characters, quoted as the delimited texts quote them when `delimiter` is set: known before
// the text is made, so that a list of long items never builds one past the size limit.
qint64 joinedSize(const QStringList &items, int separator, QChar delimiter)
{
    qint64 size = 0;
    for (const QString &s : items) {
        size += s.size() + separator;
        // Must stay the same test as in delimitedText, or the size checked and the text built
        // drift apart. An item holding a"b counts 3 characters, 1 separator, 1 doubled quote and 2
        // enclosing quotes, 7 in all; less the last separator that is the 6 characters of "a""b".
        if (!delimiter.isNull() && (s.contains(delimiter) || s.contains(u' ') || s.contains(u'"')))
            size += s.count(u'"') + 2;
    }
    // A joined text has one separator fewer than items, whereas Text keeps its final line break.
    // The max covers the empty list, where 0 - 1 would give -1.
    return delimiter.isNull() ? size : std::max<qint64>(0, size - separator);
}

// Refuses only too few arguments; extra ones pass. Call it before reading args[n - 1], since the
// indexing that follows relies on it.
void needArgs(const QString &method, const ValueList &args, size_t n)
{
    if (args.size() < n)
        raise(QStringLiteral("Número de parâmetros incorreto na chamada de '%1': esperados %2, recebidos %3")
                  .arg(method)
                  .arg(n)
                  .arg(args.size()));
}

// Folds a set or an array of style numbers into a bit mask: members 0 and 2 give 1 | 4 = 5.
// Masking with 31 keeps the shift below the width of an int.
int styleBits(const Value &v)
{
    int bits = 0;
    for (const Value &m : v.setData() ? v.setMembers() : v.array() ? v.array()->items : ValueList{})
        bits |= 1 << (m.toInt() & 31);
    // An integer is taken as a ready mask, so 5 again means bits 0 and 2.
    if (v.type() == Type::Integer)
        bits = int(v.rawInt());
    return bits;
}

// The inverse of styleBits: mask 5 becomes the members 0 and 2, each stored as a pair of equal
// values.
Value styleSet(int bits)
{
    std::vector<std::pair<Value, Value>> items;
    for (int i = 0; i < 31; ++i)
        if (bits & (1 << i))
            items.emplace_back(Value(i), Value(i));
    return Value::set(std::move(items));
}

} // namespace

bool Object::get(Interpreter &, const QString &, ValueList &, bool, Value &)
{
    return false;
}

// ClassObject relies on this default: it overrides get alone, so a write to a member of a class
// name is refused as unknown.
bool Object::set(Interpreter &, const QString &, const ValueList &, const Value &)
{
    return false;
}

// --- QObjectAdapter

bool QObjectAdapter::get(Interpreter &, const QString &name, ValueList &args, bool, Value &result)
{
    // The QPointer turns null when the QObject is destroyed, and a routine may hold the adapter
    // longer than that, so the pointer is fetched and tested on each call. Qt properties take no
    // index, hence the refusal of arguments.
    QObject *o = object_.data();
    if (!o || !args.empty())
        return false;
    // Answered before the property scan, so it yields objectName even for a class that declares a
    // Qt property of the same spelling.
    if (is(name, "Name")) {
        result = Value(o->objectName());
        return true;
    }
    const QMetaObject *mo = o->metaObject();
    // Scans by hand because Qt's own lookup by name is case sensitive. Index 0 starts at the base
    // class, so inherited properties are found too.
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (name.compare(QLatin1String(p.name()), Qt::CaseInsensitive) == 0) {
            result = Value::fromVariant(p.read(o));
            return true;
        }
    }
    // Dynamic properties aren't in the meta-object and need this second pass; a declared property
    // with the same name has already won.
    for (const QByteArray &dynamic : o->dynamicPropertyNames())
        if (name.compare(QLatin1String(dynamic), Qt::CaseInsensitive) == 0) {
            result = Value::fromVariant(o->property(dynamic.constData()));
            return true;
        }
    return false;
}

bool QObjectAdapter::set(Interpreter &, const QString &name, const ValueList &index, const Value &value)
{
    QObject *o = object_.data();
    if (!o || !index.empty())
        return false;
    const QMetaObject *mo = o->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (name.compare(QLatin1String(p.name()), Qt::CaseInsensitive) == 0) {
            // A read-only property gives the same answer as an unknown name, and the search ends
            // here.
            if (!p.isWritable())
                return false;
            // The value is brought to the property's declared type before writing, so the text
            // '12' can fill an int property. Once the name has matched, a failed conversion or
            // write raises instead of returning false.
            QVariant v = value.toVariant();
            if (!v.convert(p.metaType()) || !p.write(o, v))
                raise(QStringLiteral("Valor inválido para '%1': '%2'").arg(name, value.typeName()));
            return true;
        }
    }
    // Only names that already exist are written: setProperty with a new name would quietly create
    // a property and hide a misspelling in the routine.
    for (const QByteArray &dynamic : o->dynamicPropertyNames())
        if (name.compare(QLatin1String(dynamic), Qt::CaseInsensitive) == 0) {
            o->setProperty(dynamic.constData(), value.toVariant());
            return true;
        }
    return false;
}

QString QObjectAdapter::className() const
{
    // Still answers after the QObject is gone, with a general name in place of the real class.
    QObject *o = object_.data();
    return o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("TObject");
}

// --- StringList

QString StringList::text() const
{
    QString t;
    // The last item gets its line break too: "a" and "b" give 6 characters, the same figure
    // joinedSize reaches with a separator of 2.
    for (const QString &s : items)
        t += s + QStringLiteral("\r\n");
    return t;
}

void StringList::setText(const QString &text)
{
    items.clear();
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // One final line break closes the last line and starts no new item: "a\r\nb\r\n" gives two
    // items, while "a\n\n" gives "a" and an empty one.
    if (t.endsWith(u'\n'))
        t.chop(1);
    // Tests the text as given, not the trimmed copy: a lone line break yields one empty item and
    // an empty text yields none, though split would return one empty string for both.
    if (!text.isEmpty())
        items = t.split(u'\n');
}

QString StringList::delimitedText(QChar delim) const
{
    QStringList out;
    for (const QString &s : items) {
        if (s.contains(delim) || s.contains(u' ') || s.contains(u'"')) {
            QString q = s;
            q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            out << u'"' + q + u'"';
        } else {
            out << s;
        }
    }
    return out.join(delim);
}

void StringList::setDelimitedText(const QString &text, QChar delim)
{
    // the comma-text rules: quoted items may hold the delimiter; blanks also separate
    items.clear();
    int i = 0;
    const int n = int(text.size());
    auto separator = [&](QChar c) { return c == delim || (delim == u',' && c == u' '); };
    while (i < n) {
        // Blanks around items are dropped, except when the blank is itself the delimiter and each
        // one counts.
        while (i < n && text[i] == u' ' && delim != u' ')
            ++i;
        if (i >= n)
            break;
        QString item;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    // A doubled quote inside quotes stands for one, which undoes the quoting of
                    // delimitedText; a single one closes the item.
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            // Characters stuck to the closing quote still belong to the item: "a"b,c gives ab and
            // c.
            while (i < n && !separator(text[i]))
                item += text[i++];
        } else {
            while (i < n && !separator(text[i]))
                item += text[i++];
        }
        add(item);
        while (i < n && text[i] == u' ' && delim != u' ')
            ++i;
        // Takes a single separator per item, so a,,b gives a, an empty item and b, while a
        // trailing separator adds nothing: a, gives just a.
        if (i < n && separator(text[i]))
            ++i;
    }
}

int StringList::add(const QString &s)
{
    if (!sorted) {
        items << s;
        return int(items.size()) - 1;
    }
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The binary search needs items already ordered by this same comparison. The new string goes
    // before the first item not less than it, so b added to a, c lands at 1, and a duplicate goes
    // in ahead of its equal.
    const auto at = std::lower_bound(items.begin(), items.end(), s,
                                     [cs](const QString &a, const QString &b) { return a.compare(b, cs) < 0; });
    const int index = int(at - items.begin());
    items.insert(index, s);
    return index;
}

int StringList::indexOf(const QString &s) const
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(s, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int StringList::indexOfName(const QString &name) const
{
    for (int i = 0; i < items.size(); ++i) {
        // The name ends at the first separator: a=b=c has the name a. Items without a separator
        // have no name and never match.
        const int eq = int(items[i].indexOf(nameValueSeparator));
        if (eq >= 0 && items[i].left(eq).compare(name, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool StringList::get(Interpreter &in, const QString &name, ValueList &args, bool, Value &result)
{
    // Compares in 64 bits before narrowing, so a huge index raises the list error instead of
    // wrapping into range.
    auto index = [&](const Value &v) {
        const qint64 i = v.toInt();
        if (i < 0 || i >= items.size())
            raise(QStringLiteral("Índice da lista fora dos limites (%1)").arg(i), QStringLiteral("EStringListError"));
        return int(i);
    };
    if (name.isEmpty() || is(name, "Strings")) {
        needArgs(QStringLiteral("Strings"), args, 1);
        result = Value(items[index(args[0])]);
    } else if (is(name, "Count")) {
        result = Value(qint64(items.size()));
    } else if (is(name, "Text")) {
        // The size is checked against the interpreter's string limit before the text is built; the
        // other two text properties do the same.
        in.state().checkString(nullptr, joinedSize(items, 2, QChar()));
        result = Value(text());
    } else if (is(name, "CommaText")) {
        in.state().checkString(nullptr, joinedSize(items, 1, u','));
        result = Value(delimitedText(u','));
    } else if (is(name, "DelimitedText")) {
        in.state().checkString(nullptr, joinedSize(items, 1, delimiter));
        result = Value(delimitedText(delimiter));
    } else if (is(name, "Delimiter")) {
        result = Value(QString(delimiter));
    } else if (is(name, "Sorted")) {
        result = Value(sorted);
    } else if (is(name, "CaseSensitive")) {
        result = Value(caseSensitive);
    } else if (is(name, "Add") || is(name, "Append")) {
        needArgs(name, args, 1);
        const int i = add(args[0].toString());
        result = is(name, "Add") ? Value(qint64(i)) : Value();
    } else if (is(name, "Insert")) {
        needArgs(name, args, 2);
        const qint64 i = args[0].toInt();
        // Insert has its own bounds test because an index equal to the size is valid here and
        // appends.
        if (i < 0 || i > items.size())
            raise(QStringLiteral("Índice da lista fora dos limites (%1)").arg(i), QStringLiteral("EStringListError"));
        items.insert(qsizetype(i), args[1].toString());
        result = Value();
    } else if (is(name, "Delete")) {
        needArgs(name, args, 1);
        items.removeAt(index(args[0]));
        result = Value();
    } else if (is(name, "Clear")) {
        items.clear();
        result = Value();
    } else if (is(name, "IndexOf")) {
        needArgs(name, args, 1);
        result = Value(qint64(indexOf(args[0].toString())));
    } else if (is(name, "IndexOfName")) {
        needArgs(name, args, 1);
        result = Value(qint64(indexOfName(args[0].toString())));
    } else if (is(name, "Values")) {
        needArgs(name, args, 1);
        const int i = indexOfName(args[0].toString());
        // An unknown name reads as an empty string, not as an error. The value is all that follows
        // the first separator: b=c for a=b=c.
        result = Value(i < 0 ? QString() : items[i].mid(items[i].indexOf(nameValueSeparator) + 1));
    } else if (is(name, "Names")) {
        needArgs(name, args, 1);
        const QString &s = items[index(args[0])];
        const int eq = int(s.indexOf(nameValueSeparator));
        result = Value(eq < 0 ? QString() : s.left(eq));
    } else if (is(name, "ValueFromIndex")) {
        needArgs(name, args, 1);
        const QString &s = items[index(args[0])];
        const int eq = int(s.indexOf(nameValueSeparator));
        result = Value(eq < 0 ? QString() : s.mid(eq + 1));
    } else if (is(name, "Sort")) {
        std::sort(items.begin(), items.end(), [this](const QString &a, const QString &b) {
            return a.compare(b, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) < 0;
        });
        result = Value();
    } else if (is(name, "Exchange")) {
        needArgs(name, args, 2);
        items.swapItemsAt(index(args[0]), index(args[1]));
        result = Value();
    } else if (is(name, "AddStrings") || is(name, "Assign")) {
        needArgs(name, args, 1);
        auto *other = dynamic_cast<StringList *>(args[0].object());
        if (!other || !other->alive())
            raise(QStringLiteral("'%1' espera um TStringList").arg(name));
        if (is(name, "Assign"))
            items.clear();
        // Iterates over a copy because other may be this very list: with AddStrings, add would
        // otherwise change the items being walked.
        const QStringList copy = other->items;
        for (const QString &s : copy)
            add(s);
        result = Value();
    } else {
        return false;
    }
    return true;
}

bool StringList::set(Interpreter &, const QString &name, const ValueList &index, const Value &value)
{
    if (name.isEmpty() || is(name, "Strings")) {
        needArgs(QStringLiteral("Strings"), index, 1);
        const qint64 i = index[0].toInt();
        if (i < 0 || i >= items.size())
            raise(QStringLiteral("Índice da lista fora dos limites (%1)").arg(i), QStringLiteral("EStringListError"));
        items[qsizetype(i)] = value.toString();
    } else if (is(name, "Text")) {
        setText(value.toString());
    } else if (is(name, "CommaText")) {
        setDelimitedText(value.toString(), u',');
    } else if (is(name, "DelimitedText")) {
        setDelimitedText(value.toString(), delimiter);
    } else if (is(name, "Delimiter")) {
        const QString d = value.toString();
        // Only the first character counts, and an empty string falls back to the comma.
        delimiter = d.isEmpty() ? u',' : d[0];
    } else if (is(name, "Sorted")) {
        sorted = value.toBool();
        if (sorted)
            std::sort(items.begin(), items.end(), [this](const QString &a, const QString &b) {
                return a.compare(b, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) < 0;
            });
    } else if (is(name, "CaseSensitive")) {
        caseSensitive = value.toBool();
    } else if (is(name, "Values")) {
        needArgs(QStringLiteral("Values"), index, 1);
        const QString key = index[0].toString();
        const int i = indexOfName(key);
        const QString v = value.toString();
        // Giving a name an empty value removes its item, and an empty value for an unknown name
        // adds nothing. An existing item is rewritten in place with the key as the routine spelled
        // it.
        if (i >= 0 && v.isEmpty())
            items.removeAt(i);
        else if (i >= 0)
            items[i] = key + nameValueSeparator + v;
        else if (!v.isEmpty())
            add(key + nameValueSeparator + v);
    } else {
        return false;
    }
    return true;
}

// --- Font, Brush

bool Font::get(Interpreter &, const QString &n, ValueList &args, bool, Value &result)
{
    // Assign is the one name that takes an argument. It copies the four fields, so later changes
    // to either font don't reach the other.
    if (!args.empty() && !is(n, "Assign"))
        return false;
    if (is(n, "Name"))
        result = Value(name);
    else if (is(n, "Size"))
        result = Value(qint64(size));
    else if (is(n, "Color"))
        result = Value(color);
    else if (is(n, "Style"))
        result = styleSet(style);
    else if (is(n, "Assign")) {
        needArgs(n, args, 1);
        auto *other = dynamic_cast<Font *>(args[0].object());
        if (!other)
            raise(QStringLiteral("'Assign' espera um TFont"));
        name = other->name;
        size = other->size;
        color = other->color;
        style = other->style;
        result = Value();
    } else
        return false;
    return true;
}

bool Font::set(Interpreter &, const QString &n, const ValueList &index, const Value &value)
{
    if (!index.empty())
        return false;
    if (is(n, "Name"))
        name = value.toString();
    else if (is(n, "Size"))
        size = int(value.toInt());
    else if (is(n, "Color"))
        color = value.toInt();
    else if (is(n, "Style"))
        style = styleBits(value);
    else
        return false;
    return true;
}

bool Brush::get(Interpreter &, const QString &n, ValueList &args, bool, Value &result)
{
    if (!args.empty())
        return false;
    if (is(n, "Color"))
        result = Value(color);
    else if (is(n, "Style"))
        result = Value(qint64(style));
    else
        return false;
    return true;
}

bool Brush::set(Interpreter &, const QString &n, const ValueList &index, const Value &value)
{
    if (!index.empty())
        return false;
    if (is(n, "Color"))
        color = value.toInt();
    else if (is(n, "Style"))
        style = int(value.toInt());
    else
        return false;
    return true;
}

// --- exceptions and classes

bool ExceptionObject::get(Interpreter &, const QString &name, ValueList &args, bool, Value &result)
{
    if (!args.empty())
        return false;
    if (is(name, "Message"))
        result = Value(message);
    else
        return false;
    return true;
}

bool ExceptionObject::set(Interpreter &, const QString &name, const ValueList &index, const Value &value)
{
    if (!index.empty() || !is(name, "Message"))
        return false;
    // The text stays writable after creation, so a handler can change the message it was given.
    message = value.toString();
    return true;
}

bool ClassObject::get(Interpreter &in, const QString &name, ValueList &args, bool, Value &result)
{
    if (is(name, "ClassName")) {
        result = Value(name_);
        return true;
    }
    // Any name other than ClassName is taken as a constructor. The factory decides whether it and
    // the arguments are valid, hence true is returned whatever the name.
    result = factory_(in, name, args);
    return true;
}

} // namespace pascal
