// The run-time library of the routines: text, dates, numbers, variants, and the silent abort.
// Nothing here reaches files, processes, the network, the registry or libraries.
#include "platform/pascal/Nodes_p.h"

#include <QDateTime>
#include <cmath>

namespace pascal {

using Fn = Value (*)(State &, ValueList &, const Node &);

// One entry of the table: either a routine with fn set, or a constant whose value is returned
// without a call. The argument bounds are checked before fn runs, which is why the routine bodies
// index their required arguments without testing the size.
struct Builtin {
    // The spelling used in messages and in the list of names; the table key is the same name in
    // lower case.
    QString name;
    int minArgs = 0;
    int maxArgs = 0; // -1: any number
    // Bit i stands for argument i counted from 0, so 2u | 4u | 8u marks the second, third and
    // fourth arguments.
    quint32 refMask = 0; // the by-reference parameters
    // Stays null for a constant, so isConstant has to be tested before calling through it.
    Fn fn = nullptr;
    bool isConstant = false;
    Value constant;
};

namespace {

// Takes the size a result is about to have, so callers run it before they allocate or append.
// Checking afterwards would let a script build the oversized text first.
void limitSize(State &st, const Node &at, qint64 size)
{
    st.checkString(at, size);
}

// Reads an argument as text. Objects, arrays and sets raise a type error, while numbers, booleans
// and null go on to the value's own text conversion, so Length(123) measures the digits.
QString str(const Value &v)
{
    if (v.isObject() || v.array() || v.setData())
        raise(QStringLiteral("Tipos incompatíveis: 'String' e '%1'").arg(v.typeName()));
    return v.toString();
}

// Reads an argument as a 64-bit integer. Booleans, null, objects, arrays and sets are refused;
// what is left, such as a float or a string, goes through toInt.
qint64 integer(const Value &v)
{
    // An Integer is returned raw, so large 64-bit values do not pass through a conversion.
    if (v.type() == Type::Integer)
        return v.rawInt();
    if (v.type() == Type::Boolean || v.isObject() || v.array() || v.setData() || v.isNull())
        raise(QStringLiteral("Tipos incompatíveis: 'Integer' e '%1'").arg(v.typeName()));
    return v.toInt();
}

// The floating-point counterpart of integer(), with the same refusals; an Integer is accepted here
// and widened by toFloat.
double real(const Value &v)
{
    if (v.type() == Type::Boolean || v.isObject() || v.array() || v.setData() || v.isNull())
        raise(QStringLiteral("Tipos incompatíveis: 'Double' e '%1'").arg(v.typeName()));
    return v.toFloat();
}

// Gives set members, array items or a lone value as one list. StringReplace can therefore take its
// flags as a set or as a single constant, and Format and VarArrayOf accept a scalar where a list
// is expected.
ValueList listOf(const Value &v)
{
    if (v.setData())
        return v.setMembers();
    if (const Value::ArrayData *a = v.array())
        return a->items;
    return {v};
}

// Parses a whole number after trimming, and returns false for empty text or trailing characters
// instead of raising. Callers must look at the result before using out.
bool strictInt(const QString &text, qint64 &out)
{
    const QString s = text.trimmed();
    bool ok = false;
    // A leading $ means hexadecimal: $FF gives 255. The digits are read as unsigned 64-bit and
    // then reinterpreted, so sixteen F digits give -1 rather than an overflow failure.
    if (s.startsWith(u'$'))
        out = qint64(s.mid(1).toULongLong(&ok, 16));
    else
        out = s.toLongLong(&ok);
    return ok && !s.isEmpty();
}

// Drops leading characters up to and including the blank, so tabs, line breaks and other control
// characters go too, while a non-breaking space stays.
QString trimLeft(const QString &s)
{
    int i = 0;
    while (i < s.size() && s[i] <= u' ')
        ++i;
    return s.mid(i);
}

QString trimRight(const QString &s)
{
    qsizetype i = s.size();
    while (i > 0 && s[i - 1] <= u' ')
        --i;
    return s.left(i);
}

// Accepts a date as a number or as text. Text is parsed with the same two flags as StrToDateTime
// and raises a conversion error if it does not parse; other values must pass real().
double dateOf(const Value &v)
{
    if (v.isString()) {
        double d;
        if (strToDateTime(v.rawString(), d, false, false))
            return d;
        raiseConvert(QStringLiteral("'%1' não é uma data válida").arg(v.rawString()));
    }
    return real(v);
}

QDate qdate(const Value &v)
{
    return dateTimeToQt(dateOf(v)).date();
}

// Converts the calendar date at midnight, then adds timePart as a fraction of a day: 0.5 gives
// noon of that date.
double fromQDate(const QDate &d, double timePart = 0)
{
    return dateTimeFromQt(QDateTime(d, QTime(0, 0))) + timePart;
}

// Uses floor, not trunc, so the result is never negative: -1.25 gives 0.75, whereas Frac gives
// -0.25 for the same number.
double timePart(double dt)
{
    return dt - std::floor(dt);
}

// The single table behind every lookup, created empty on first use. Readers must come through
// builtins(), which fills it; registerAll uses this accessor directly because calling builtins()
// from there would re-enter its static initialisation.
QHash<QString, Builtin> &table()
{
    static QHash<QString, Builtin> t;
    return t;
}

// Registers a routine under its lower-case name. A second registration of the same name replaces
// the first.
void fn(const char *name, int minArgs, int maxArgs, Fn f, quint32 refMask = 0)
{
    Builtin b;
    b.name = QString::fromLatin1(name);
    b.minArgs = minArgs;
    b.maxArgs = maxArgs;
    b.fn = f;
    b.refMask = refMask;
    table().insert(b.name.toLower(), b);
}

// Registers a named value. The argument bounds stay at 0, and fn stays null.
void constant(const char *name, Value v)
{
    Builtin b;
    b.name = QString::fromLatin1(name);
    b.isConstant = true;
    b.constant = std::move(v);
    table().insert(b.name.toLower(), b);
}

// Fills the table, once, on behalf of builtins(). Each body receives its evaluated arguments in a,
// returns the result, and hands back a by-reference parameter by overwriting its slot; that write
// reaches the caller's variable only if the matching refMask bit is set.
void registerAll()
{
    // --- constants
    constant("True", Value(true));
    constant("False", Value(false));
    constant("MaxInt", Value(qint64(2147483647)));
    constant("sLineBreak", Value(QStringLiteral("\r\n")));
    // StringReplace compares its flags with the literals 0 and 1, so these two values must change
    // together with its body.
    constant("rfReplaceAll", Value(0));
    constant("rfIgnoreCase", Value(1));
    constant("fsBold", Value(0));
    constant("fsItalic", Value(1));
    constant("fsUnderline", Value(2));
    constant("fsStrikeOut", Value(3));
    constant("bsSolid", Value(0));
    constant("bsClear", Value(1));
    // Red sits in the low byte and blue in the high one, the same layout RGB builds: RGB(255, 0,
    // 0) gives 255, which is clRed.
    const std::pair<const char *, qint64> colours[] = {
        {"clBlack", 0x000000},      {"clMaroon", 0x000080},    {"clGreen", 0x008000},     {"clOlive", 0x008080},
        {"clNavy", 0x800000},       {"clPurple", 0x800080},    {"clTeal", 0x808000},      {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},       {"clLime", 0x00FF00},      {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF},   {"clAqua", 0xFFFF00},      {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},   {"clCream", 0xF0FBFF},     {"clMedGray", 0xA4A0A0},
        {"clNone", 0x1FFFFFFF},     {"clDefault", 0x20000000}, {"clWindow", 0xFF000005},  {"clWindowText", 0xFF000008},
        {"clBtnFace", 0xFF00000F},  {"clHighlight", 0xFF00000D}, {"clHighlightText", 0xFF00000E},
        {"clInfoBk", 0xFF000018},   {"clGrayText", 0xFF000011}};
    // The values are held as qint64, so 0xFF000005 stays the positive number 4278190085 and does
    // not turn negative as it would in 32 bits.
    for (const auto &[n, v] : colours)
        constant(n, Value(v));

    // --- text
    fn("Length", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        if (const Value::ArrayData *arr = a[0].array())
            return Value(qint64(arr->items.size()));
        if (a[0].setData())
            return Value(qint64(a[0].setMembers().size()));
        return Value(qint64(str(a[0]).size()));
    });
    // Works on text and on arrays with different bases: text positions start at 1, array positions
    // at 0. Without a count it takes the rest, by way of a very large default.
    fn("Copy", 2, 3, [](State &, ValueList &a, const Node &) -> Value {
        const qint64 index = integer(a[1]);
        const qint64 count = a.size() > 2 ? integer(a[2]) : std::numeric_limits<int>::max();
        if (const Value::ArrayData *arr = a[0].array()) {
            ValueList out;
            const qint64 from = std::max<qint64>(0, index);
            // Comparing i - from with count avoids computing from + count, which could overflow
            // for a huge count.
            for (qint64 i = from; i < qint64(arr->items.size()) && i - from < count; ++i)
                out.push_back(arr->items[size_t(i)]);
            return Value::array(std::move(out));
        }
        const QString s = str(a[0]);
        // A start before the text moves to the first character without shortening the count.
        // Copy('abcdef', 3, 2) gives from = 3, then mid(2, 2), which is 'cd'.
        const qint64 from = std::max<qint64>(1, index);
        if (from > s.size() || count <= 0)
            return Value(QString());
        return Value(s.mid(qsizetype(from - 1), qsizetype(std::min<qint64>(count, s.size()))));
    });
    // Adding 1 turns Qt's 0-based index into a 1-based one and its -1 for not found into 0.
    // Pos('lo', 'hello') is 4. An empty search text is answered with 0 here, since Qt would find
    // it at the start.
    fn("Pos", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        const QString sub = str(a[0]);
        return Value(qint64(sub.isEmpty() ? 0 : str(a[1]).indexOf(sub) + 1));
    });
    // An alias is a copy of the finished entry, so its source must already be registered;
    // otherwise value() would supply a default entry with a null fn. The copy keeps the source's
    // display name, so messages for this alias say 'Pos'.
    table().insert(QStringLiteral("ansipos"), table().value(QStringLiteral("pos")));
    // The offset is 1-based and the result counts from the start of the whole text, not from the
    // offset: PosEx('a', 'banana', 3) searches from index 2 and returns 4. An offset outside the
    // text gives 0.
    fn("PosEx", 2, 3, [](State &, ValueList &a, const Node &) -> Value {
        const QString sub = str(a[0]), s = str(a[1]);
        const qint64 offset = a.size() > 2 ? integer(a[2]) : 1;
        if (sub.isEmpty() || offset < 1 || offset > s.size())
            return Value(qint64(0));
        return Value(qint64(s.indexOf(sub, qsizetype(offset - 1)) + 1));
    });
    fn("Trim", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(trimRight(trimLeft(str(a[0])))); });
    fn("TrimLeft", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(trimLeft(str(a[0]))); });
    fn("TrimRight", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(trimRight(str(a[0]))); });
    fn("UpperCase", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(str(a[0]).toUpper()); });
    fn("LowerCase", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(str(a[0]).toLower()); });
    table().insert(QStringLiteral("ansiuppercase"), table().value(QStringLiteral("uppercase")));
    table().insert(QStringLiteral("ansilowercase"), table().value(QStringLiteral("lowercase")));
    // Converts the whole text, not just a first character, exactly as UpperCase does.
    fn("UpCase", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(str(a[0]).toUpper()); });
    fn("StringReplace", 3, 4, [](State &st, ValueList &a, const Node &at) -> Value {
        const QString s = str(a[0]), from = str(a[1]), to = str(a[2]);
        bool all = false, ignoreCase = false;
        // The fourth argument is optional; without it one case-sensitive replacement is made. Flag
        // values other than 0 and 1 are ignored.
        if (a.size() > 3)
            for (const Value &f : listOf(a[3])) {
                const qint64 flag = integer(f);
                all = all || flag == 0;
                ignoreCase = ignoreCase || flag == 1;
            }
        // An empty search text matches everywhere with zero length, so i would never advance and
        // the loop below would not end when replacing all.
        if (from.isEmpty())
            return Value(s);
        const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
        QString out;
        qsizetype i = 0;
        // The search runs over the source s and not over out, so replaced text is not searched
        // again: replacing 'a' by 'aa' in 'aba' ends with 'aabaa'.
        for (;;) {
            const qsizetype k = s.indexOf(from, i, cs);
            if (k < 0)
                break;
            // Counts what is already built, the untouched stretch before the match and the
            // replacement, before either is appended.
            limitSize(st, at, qint64(out.size()) + (k - i) + to.size());
            out += QStringView(s).mid(i, k - i);
            out += to;
            i = k + from.size();
            if (!all)
                break;
        }
        // The rest after the last match is still to be added, and it is checked in the same way.
        // With no match i is 0 and this copies the whole text.
        limitSize(st, at, qint64(out.size()) + (s.size() - i));
        out += QStringView(s).mid(i);
        return Value(out);
    });
    fn("IntToStr", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(QString::number(integer(a[0]))); });
    fn("StrToInt", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        qint64 v;
        if (!strictInt(str(a[0]), v))
            raiseConvert(QStringLiteral("'%1' não é um valor inteiro válido").arg(str(a[0])));
        return Value(v);
    });
    // The default is converted only when the text fails to parse, so an unsuitable default raises
    // nothing while the text is valid.
    fn("StrToIntDef", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        qint64 v;
        return strictInt(str(a[0]), v) ? Value(v) : Value(integer(a[1]));
    });
    fn("FloatToStr", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(floatToStr(real(a[0]))); });
    table().insert(QStringLiteral("currtostr"), table().value(QStringLiteral("floattostr")));
    fn("StrToFloat", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        double d;
        if (!strToFloat(str(a[0]), d))
            raiseConvert(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(str(a[0])));
        return Value(d);
    });
    table().insert(QStringLiteral("strtocurr"), table().value(QStringLiteral("strtofloat")));
    fn("StrToFloatDef", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        double d;
        return strToFloat(str(a[0]), d) ? Value(d) : Value(real(a[1]));
    });
    fn("FormatFloat", 2, 2, [](State &st, ValueList &a, const Node &at) -> Value {
        // a mask's placeholders and texts give at most one piece each, and a double 309 digits
        const QString mask = str(a[0]);
        // For the mask '#,##0.00', 8 characters long, the bound checked is 2 * 8 + 330 = 346.
        limitSize(st, at, 2 * qint64(mask.size()) + 330);
        return Value(formatFloat(mask, real(a[1])));
    });
    // The second argument may be a list or a single value. The state and the node go along to
    // formatText, which builds the result.
    fn("Format", 2, 2, [](State &st, ValueList &a, const Node &at) -> Value {
        return Value(formatText(str(a[0]), listOf(a[1]), st, &at));
    });
    fn("QuotedStr", 1, 1, [](State &st, ValueList &a, const Node &at) -> Value {
        QString s = str(a[0]);
        // Inner quotes are doubled and two outer ones added, so it's needs 4 + 1 + 2 = 7
        // characters. The count has to be taken before the replacement below changes s.
        limitSize(st, at, qint64(s.size()) + s.count(u'\'') + 2);
        s.replace(QStringLiteral("'"), QStringLiteral("''"));
        return Value(u'\'' + s + u'\'');
    });
    // Produces one UTF-16 unit, hence the range 0 to 0xFFFF; a value outside it raises ERangeError
    // instead of being cut to 16 bits.
    fn("Chr", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        const qint64 c = integer(a[0]);
        if (c < 0 || c > 0xFFFF)
            raise(QStringLiteral("Código de caractere inválido: %1").arg(c), QStringLiteral("ERangeError"));
        return Value(QString(QChar(char16_t(c))));
    });
    // Booleans give 0 or 1, integers return unchanged, and a text must be exactly one UTF-16 unit
    // long: Ord('A') is 65. Empty and longer texts raise the type error.
    fn("Ord", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        const Value &v = a[0];
        if (v.type() == Type::Boolean)
            return Value(qint64(v.rawBool() ? 1 : 0));
        if (v.type() == Type::Integer)
            return v;
        if (v.isString() && v.rawString().size() == 1)
            return Value(qint64(v.rawString()[0].unicode()));
        raise(QStringLiteral("Tipos incompatíveis: 'Ordinal' e '%1'").arg(v.typeName()));
    });
    fn("StringOfChar", 2, 2, [](State &st, ValueList &a, const Node &at) -> Value {
        const QString c = str(a[0]);
        const qint64 n = integer(a[1]);
        if (c.size() != 1)
            raise(QStringLiteral("Tipos incompatíveis: 'Char' e 'String'"));
        limitSize(st, at, n);
        return Value(n <= 0 ? QString() : QString(qsizetype(n), c[0]));
    });
    fn("DupeString", 2, 2, [](State &st, ValueList &a, const Node &at) -> Value {
        const QString s = str(a[0]);
        const qint64 n = integer(a[1]);
        // A product that overflows is replaced by the largest qint64, so the size check sees a
        // huge number and not a wrapped one that might look small. A count of zero or less leaves
        // size at 0 and gives empty text.
        qint64 size = 0;
        if (n > 0 && __builtin_mul_overflow(n, qint64(s.size()), &size))
            size = std::numeric_limits<qint64>::max();
        limitSize(st, at, size);
        return Value(n <= 0 ? QString() : s.repeated(qsizetype(n)));
    });
    // Negative counts are raised to 0 because Qt's left() returns the whole text for a negative
    // length.
    fn("LeftStr", 2, 2, [](State &, ValueList &a, const Node &) -> Value { return Value(str(a[0]).left(qsizetype(std::max<qint64>(0, integer(a[1]))))); });
    fn("RightStr", 2, 2, [](State &, ValueList &a, const Node &) -> Value { return Value(str(a[0]).right(qsizetype(std::max<qint64>(0, integer(a[1]))))); });
    fn("MidStr", 3, 3, [](State &, ValueList &a, const Node &) -> Value {
        const qint64 from = std::max<qint64>(1, integer(a[1])), count = integer(a[2]);
        // A count of zero or less is handled apart, since mid() takes a negative length to mean
        // the rest of the text.
        return Value(count <= 0 ? QString() : str(a[0]).mid(qsizetype(from - 1), qsizetype(count)));
    });
    // Negative numbers are printed as unsigned 64-bit, so -1 becomes sixteen F digits whatever the
    // width. The width pads but never cuts: IntToHex(255, 4) is '00FF' and IntToHex(255, 1) is
    // 'FF'.
    fn("IntToHex", 2, 2, [](State &st, ValueList &a, const Node &at) -> Value {
        const QString digits = QString::number(quint64(integer(a[0])), 16).toUpper();
        const qint64 width = integer(a[1]);
        if (width <= digits.size())
            return Value(digits);
        limitSize(st, at, width);
        return Value(digits.rightJustified(qsizetype(width), u'0'));
    });
    // Qt promises just the sign of the result, so scripts should compare it with 0 and not with 1
    // or -1.
    fn("CompareText", 2, 2, [](State &, ValueList &a, const Node &) -> Value { return Value(qint64(str(a[0]).compare(str(a[1]), Qt::CaseInsensitive))); });
    fn("CompareStr", 2, 2, [](State &, ValueList &a, const Node &) -> Value { return Value(qint64(str(a[0]).compare(str(a[1])))); });
    table().insert(QStringLiteral("ansicomparetext"), table().value(QStringLiteral("comparetext")));
    table().insert(QStringLiteral("ansicomparestr"), table().value(QStringLiteral("comparestr")));
    fn("SameText", 2, 2, [](State &, ValueList &a, const Node &) -> Value { return Value(str(a[0]).compare(str(a[1]), Qt::CaseInsensitive) == 0); });
    table().insert(QStringLiteral("ansisametext"), table().value(QStringLiteral("sametext")));
    fn("ContainsText", 2, 2, [](State &, ValueList &a, const Node &) -> Value { return Value(str(a[0]).contains(str(a[1]), Qt::CaseInsensitive)); });
    table().insert(QStringLiteral("ansicontainstext"), table().value(QStringLiteral("containstext")));
    fn("ContainsStr", 2, 2, [](State &, ValueList &a, const Node &) -> Value { return Value(str(a[0]).contains(str(a[1]))); });
    // The part looked for comes first and the text second, the reverse of ContainsText above; the
    // other Starts and Ends routines follow this order as well.
    fn("StartsText", 2, 2, [](State &, ValueList &a, const Node &) -> Value { return Value(str(a[1]).startsWith(str(a[0]), Qt::CaseInsensitive)); });
    table().insert(QStringLiteral("ansistartstext"), table().value(QStringLiteral("startstext")));
    fn("EndsText", 2, 2, [](State &, ValueList &a, const Node &) -> Value { return Value(str(a[1]).endsWith(str(a[0]), Qt::CaseInsensitive)); });
    table().insert(QStringLiteral("ansiendstext"), table().value(QStringLiteral("endstext")));
    fn("StartsStr", 2, 2, [](State &, ValueList &a, const Node &) -> Value { return Value(str(a[1]).startsWith(str(a[0]))); });
    fn("EndsStr", 2, 2, [](State &, ValueList &a, const Node &) -> Value { return Value(str(a[1]).endsWith(str(a[0]))); });
    fn("ReverseString", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        QString s = str(a[0]);
        std::reverse(s.begin(), s.end());
        return Value(s);
    });
    // Without a true second argument the result is '-1' or '0', and StrToBool reads both forms
    // back.
    fn("BoolToStr", 1, 2, [](State &, ValueList &a, const Node &) -> Value {
        const bool b = a[0].toBool();
        if (a.size() > 1 && a[1].toBool())
            return Value(b ? QStringLiteral("True") : QStringLiteral("False"));
        return Value(b ? QStringLiteral("-1") : QStringLiteral("0"));
    });
    // Numbers are tried first and any non-zero one is true, so '-1' and '$1' both give True. After
    // that the two words are compared without regard to case.
    fn("StrToBool", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        const QString s = str(a[0]).trimmed();
        qint64 n;
        if (strictInt(s, n))
            return Value(n != 0);
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return Value(true);
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return Value(false);
        raiseConvert(QStringLiteral("'%1' não é um valor booleano válido").arg(s));
    });
    fn("Concat", 1, -1, [](State &st, ValueList &a, const Node &at) -> Value {
        QString out;
        for (const Value &v : a) {
            const QString piece = str(v);
            limitSize(st, at, qint64(out.size()) + piece.size());
            out += piece;
        }
        return Value(out);
    });
    // Changes the variable in place through mask 1u. A start outside the text or a count below 1
    // leaves it as it was, and an excessive count is cut: Delete(s, 2, 3) turns 'abcdef' into
    // 'aef'.
    fn("Delete", 3, 3, [](State &, ValueList &a, const Node &) -> Value {
        QString s = str(a[0]);
        const qint64 index = integer(a[1]), count = integer(a[2]);
        if (index >= 1 && index <= s.size() && count > 0)
            s.remove(qsizetype(index - 1), qsizetype(std::min<qint64>(count, s.size())));
        a[0] = Value(s);
        return Value();
    }, 1u);
    // The variable is the second argument, hence mask 2u. The position is clamped, so 0 inserts at
    // the front and a value past the end appends; Insert('X', s, 2) turns 'abc' into 'aXbc'.
    fn("Insert", 3, 3, [](State &st, ValueList &a, const Node &at) -> Value {
        QString s = str(a[1]);
        const QString piece = str(a[0]);
        const qint64 index = std::clamp<qint64>(integer(a[2]), 1, s.size() + 1);
        limitSize(st, at, qint64(s.size()) + piece.size());
        s.insert(qsizetype(index - 1), piece);
        a[1] = Value(s);
        return Value();
    }, 2u);

    // --- ordinals, arrays, objects
    fn("Inc", 1, 2, [](State &, ValueList &a, const Node &) -> Value {
        a[0] = Value(qint64(quint64(integer(a[0])) + quint64(a.size() > 1 ? integer(a[1]) : 1)));
        return Value();
    }, 1u);
    fn("Dec", 1, 2, [](State &, ValueList &a, const Node &) -> Value {
        a[0] = Value(qint64(quint64(integer(a[0])) - quint64(a.size() > 1 ? integer(a[1]) : 1)));
        return Value();
    }, 1u);
    fn("Odd", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value((integer(a[0]) & 1) != 0); });
    fn("Succ", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(integer(a[0]) + 1); });
    fn("Pred", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(integer(a[0]) - 1); });
    // The new length goes through the string size check for arrays as well. Negative lengths count
    // as 0.
    fn("SetLength", 2, 2, [](State &st, ValueList &a, const Node &at) -> Value {
        const qint64 n = std::max<qint64>(0, integer(a[1]));
        limitSize(st, at, n);
        // A variable that has no value yet takes this branch and becomes text, not an array. Added
        // characters are blanks.
        if (a[0].isString() || a[0].isEmpty()) {
            QString s = a[0].toString();
            s.resize(qsizetype(n), u' ');
            a[0] = Value(s);
        } else if (Value::ArrayData *arr = a[0].mutableArray()) {
            // Elements added here are default values; shrinking drops the last ones.
            arr->items.resize(size_t(n));
        } else {
            raise(QStringLiteral("Tipos incompatíveis: 'Array' e '%1'").arg(a[0].typeName()));
        }
        return Value();
    }, 1u);
    // An empty array gives low - 1 and an empty text gives 0, so a loop from Low to High does not
    // run over either of them.
    fn("High", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        if (const Value::ArrayData *arr = a[0].array())
            return Value(arr->low + qint64(arr->items.size()) - 1);
        if (a[0].isString())
            return Value(qint64(a[0].rawString().size()));
        raise(QStringLiteral("Tipos incompatíveis: 'Array' e '%1'").arg(a[0].typeName()));
    });
    fn("Low", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        if (const Value::ArrayData *arr = a[0].array())
            return Value(arr->low);
        if (a[0].isString())
            return Value(qint64(1));
        raise(QStringLiteral("Tipos incompatíveis: 'Array' e '%1'").arg(a[0].typeName()));
    });
    // An object counts as assigned unless it is nil. Other values count unless they are empty or
    // null, so 0 and '' are assigned.
    fn("Assigned", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        if (a[0].isObject())
            return Value(!a[0].isNil());
        return Value(!a[0].isEmpty() && !a[0].isNull());
    });
    // Releases the object only while it is still alive, then stores nil through the reference
    // mask. The nil is stored in any case, so calling it again on the same variable releases
    // nothing.
    fn("FreeAndNil", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        if (Object *o = a[0].object(); o && o->alive())
            o->release();
        a[0] = Value::nil();
        return Value();
    }, 1u);
    fn("VarArrayOf", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value::array(listOf(a[0])); });

    // --- numbers
    fn("Abs", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        if (a[0].type() == Type::Integer)
            return Value(a[0].rawInt() < 0 ? -a[0].rawInt() : a[0].rawInt());
        return Value(std::fabs(real(a[0])));
    });
    // An Integer stays an Integer and wraps on overflow through unsigned multiplication; other
    // values are squared as doubles.
    fn("Sqr", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        if (a[0].type() == Type::Integer)
            return Value(qint64(quint64(a[0].rawInt()) * quint64(a[0].rawInt())));
        const double d = real(a[0]);
        return Value(d * d);
    });
    fn("Sqrt", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        const double d = real(a[0]);
        // Raised explicitly because std::sqrt would return a NaN here that the script would carry
        // on with; Ln and Log10 guard their domains likewise, with 0 refused too.
        if (d < 0)
            raise(QStringLiteral("Operação de ponto flutuante inválida"), QStringLiteral("EInvalidOp"));
        return Value(std::sqrt(d));
    });
    fn("Power", 2, 2, [](State &, ValueList &a, const Node &) -> Value { return Value(std::pow(real(a[0]), real(a[1]))); });
    fn("Exp", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(std::exp(real(a[0]))); });
    fn("Ln", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        const double d = real(a[0]);
        if (d <= 0)
            raise(QStringLiteral("Operação de ponto flutuante inválida"), QStringLiteral("EInvalidOp"));
        return Value(std::log(d));
    });
    fn("Log10", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        const double d = real(a[0]);
        if (d <= 0)
            raise(QStringLiteral("Operação de ponto flutuante inválida"), QStringLiteral("EInvalidOp"));
        return Value(std::log10(d));
    });
    fn("Pi", 0, 0, [](State &, ValueList &, const Node &) -> Value { return Value(M_PI); });
    fn("Round", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        // Integers return unchanged, since a trip through double would lose digits above 2^53.
        if (a[0].type() == Type::Integer)
            return a[0];
        return Value(Value(real(a[0])).toInt()); // to the even neighbour at .5, as the FPU does
    });
    fn("Trunc", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        if (a[0].type() == Type::Integer)
            return a[0];
        const double d = std::trunc(real(a[0]));
        // The bound lies just under 2^63, about 9.22e18, because casting a double outside the
        // qint64 range is undefined. NaN and infinities are caught by isfinite.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            raiseConvert(QStringLiteral("Valor fora da faixa de inteiros"));
        return Value(qint64(d));
    });
    fn("Int", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(std::trunc(real(a[0]))); });
    fn("Frac", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        const double d = real(a[0]);
        return Value(d - std::trunc(d));
    });
    fn("Ceil", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(qint64(std::ceil(real(a[0])))); });
    fn("Floor", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(qint64(std::floor(real(a[0])))); });
    // Two integers compare and return as integers; one float among them makes the result a float,
    // so Min(1, 2.5) is 1.0. Max follows the same rule.
    fn("Min", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        if (a[0].type() == Type::Integer && a[1].type() == Type::Integer)
            return Value(std::min(a[0].rawInt(), a[1].rawInt()));
        return Value(std::min(real(a[0]), real(a[1])));
    });
    fn("Max", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        if (a[0].type() == Type::Integer && a[1].type() == Type::Integer)
            return Value(std::max(a[0].rawInt(), a[1].rawInt()));
        return Value(std::max(real(a[0]), real(a[1])));
    });
    fn("RoundTo", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        // RoundTo(1.235, -2): to the even neighbour at the half, as the system's own does
        const double f = std::pow(10.0, double(-integer(a[1])));
        return Value(std::nearbyint(real(a[0]) * f) / f);
    });
    // Rounds a half away from zero, unlike RoundTo. Negative numbers are mirrored before floor:
    // -1.5 with 0 digits becomes -floor(1.5 + 0.5) = -2. The default of -2 keeps two decimals.
    fn("SimpleRoundTo", 1, 2, [](State &, ValueList &a, const Node &) -> Value {
        const double f = std::pow(10.0, double(-(a.size() > 1 ? integer(a[1]) : -2)));
        const double d = real(a[0]);
        return Value((d < 0 ? -std::floor(-d * f + 0.5) : std::floor(d * f + 0.5)) / f);
    });
    // Without an argument the result is a float from 0 up to but not including 1. With n it is an
    // integer from 0 to n - 1, so Random(6) gives 0 to 5. Both draw from the generator held in the
    // state.
    fn("Random", 0, 1, [](State &st, ValueList &a, const Node &) -> Value {
        if (a.empty())
            return Value(std::uniform_real_distribution<double>(0.0, 1.0)(st.random));
        const qint64 n = integer(a[0]);
        // The distribution requires its lower bound not to exceed the upper, which n - 1 would
        // break for n below 1.
        if (n <= 0)
            return Value(qint64(0));
        return Value(std::uniform_int_distribution<qint64>(0, n - 1)(st.random));
    });
    // the host seeds the generator; Randomize leaves that seed in place
    fn("Randomize", 0, 0, [](State &, ValueList &, const Node &) -> Value { return Value(); });
    // Each component is masked to its low 8 bits, so 256 counts as 0 and does not spill into the
    // next colour.
    fn("RGB", 3, 3, [](State &, ValueList &a, const Node &) -> Value {
        return Value((integer(a[0]) & 0xFF) | ((integer(a[1]) & 0xFF) << 8) | ((integer(a[2]) & 0xFF) << 16));
    });

    // --- dates
    fn("Now", 0, 0, [](State &, ValueList &, const Node &) -> Value { return Value::date(dateTimeFromQt(QDateTime::currentDateTime())); });
    fn("Date", 0, 0, [](State &, ValueList &, const Node &) -> Value { return Value::date(fromQDate(QDate::currentDate())); });
    // A time is a fraction of a day counted in milliseconds: noon is 43200000 / 86400000 = 0.5.
    fn("Time", 0, 0, [](State &, ValueList &, const Node &) -> Value {
        return Value::date(QTime::currentTime().msecsSinceStartOfDay() / 86400000.0);
    });
    // QDate checks the calendar, so 29 February of a common year raises instead of rolling over
    // into March.
    fn("EncodeDate", 3, 3, [](State &, ValueList &a, const Node &) -> Value {
        const QDate d(int(integer(a[0])), int(integer(a[1])), int(integer(a[2])));
        if (!d.isValid())
            raiseConvert(QStringLiteral("Data inválida"));
        return Value::date(fromQDate(d));
    });
    fn("EncodeTime", 4, 4, [](State &, ValueList &a, const Node &) -> Value {
        const QTime t(int(integer(a[0])), int(integer(a[1])), int(integer(a[2])), int(integer(a[3])));
        if (!t.isValid())
            raiseConvert(QStringLiteral("Hora inválida"));
        return Value::date(t.msecsSinceStartOfDay() / 86400000.0);
    });
    // The date is the input, and the three parts go into arguments 1 to 3, the ones the mask
    // names.
    fn("DecodeDate", 4, 4, [](State &, ValueList &a, const Node &) -> Value {
        const QDate d = qdate(a[0]);
        a[1] = Value(qint64(d.year()));
        a[2] = Value(qint64(d.month()));
        a[3] = Value(qint64(d.day()));
        return Value();
    }, 2u | 4u | 8u);
    fn("DecodeTime", 5, 5, [](State &, ValueList &a, const Node &) -> Value {
        const QTime t = dateTimeToQt(dateOf(a[0])).time();
        a[1] = Value(qint64(t.hour()));
        a[2] = Value(qint64(t.minute()));
        a[3] = Value(qint64(t.second()));
        a[4] = Value(qint64(t.msec()));
        return Value();
    }, 2u | 4u | 8u | 16u);
    fn("FormatDateTime", 2, 2, [](State &st, ValueList &a, const Node &at) -> Value {
        return Value(formatDateTime(str(a[0]), dateOf(a[1]), st, &at));
    });
    fn("DateToStr", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(dateToStr(dateOf(a[0]))); });
    fn("TimeToStr", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(timeToStr(dateOf(a[0]))); });
    fn("DateTimeToStr", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(dateTimeToStr(dateOf(a[0]))); });
    // The two flags tell strToDateTime which kind of text is wanted: true, false here, false, true
    // for StrToTime, and both false for StrToDateTime and for text handed to dateOf.
    fn("StrToDate", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        double d;
        if (!strToDateTime(str(a[0]), d, true, false))
            raiseConvert(QStringLiteral("'%1' não é uma data válida").arg(str(a[0])));
        return Value::date(d);
    });
    fn("StrToDateDef", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        double d;
        return strToDateTime(str(a[0]), d, true, false) ? Value::date(d) : Value::date(dateOf(a[1]));
    });
    fn("StrToTime", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        double d;
        if (!strToDateTime(str(a[0]), d, false, true))
            raiseConvert(QStringLiteral("'%1' não é uma hora válida").arg(str(a[0])));
        return Value::date(d);
    });
    fn("StrToDateTime", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        double d;
        if (!strToDateTime(str(a[0]), d, false, false))
            raiseConvert(QStringLiteral("'%1' não é uma data e hora válida").arg(str(a[0])));
        return Value::date(d);
    });
    // Moves the calendar date and then puts the time of day back. Qt picks the last valid day when
    // the month is shorter, so 31 January plus one month is the last day of February. IncYear
    // treats 29 February the same way.
    fn("IncMonth", 1, 2, [](State &, ValueList &a, const Node &) -> Value {
        const double dt = dateOf(a[0]);
        return Value::date(fromQDate(qdate(a[0]).addMonths(int(a.size() > 1 ? integer(a[1]) : 1)), timePart(dt)));
    });
    fn("IncYear", 1, 2, [](State &, ValueList &a, const Node &) -> Value {
        const double dt = dateOf(a[0]);
        return Value::date(fromQDate(qdate(a[0]).addYears(int(a.size() > 1 ? integer(a[1]) : 1)), timePart(dt)));
    });
    // A day is the unit of the number itself, so adding to it keeps the time of day without going
    // through the calendar.
    fn("IncDay", 1, 2, [](State &, ValueList &a, const Node &) -> Value {
        return Value::date(dateOf(a[0]) + double(a.size() > 1 ? integer(a[1]) : 1));
    });
    // Qt counts Monday as 1 to Sunday as 7; the remainder and the added 1 turn that into Sunday 1,
    // Monday 2, up to Saturday 7.
    fn("DayOfWeek", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(qint64(qdate(a[0]).dayOfWeek() % 7 + 1)); });
    fn("YearOf", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(qint64(qdate(a[0]).year())); });
    fn("MonthOf", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(qint64(qdate(a[0]).month())); });
    fn("DayOf", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(qint64(qdate(a[0]).day())); });
    fn("HourOf", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(qint64(dateTimeToQt(dateOf(a[0])).time().hour())); });
    fn("MinuteOf", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(qint64(dateTimeToQt(dateOf(a[0])).time().minute())); });
    fn("SecondOf", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(qint64(dateTimeToQt(dateOf(a[0])).time().second())); });
    // Counts complete days regardless of order. The small addition stops a difference that is
    // whole but stored slightly low, such as 2.9999999999, from being truncated to 2.
    fn("DaysBetween", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        return Value(qint64(std::trunc(std::fabs(dateOf(a[0]) - dateOf(a[1])) + 1e-9)));
    });
    fn("DaysInMonth", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(qint64(qdate(a[0]).daysInMonth())); });
    // Takes a year number, not a date, unlike its neighbours.
    fn("IsLeapYear", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(QDate::isLeapYear(int(integer(a[0])))); });
    fn("StartOfTheMonth", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        const QDate d = qdate(a[0]);
        return Value::date(fromQDate(QDate(d.year(), d.month(), 1)));
    });
    fn("EndOfTheMonth", 1, 1, [](State &, ValueList &a, const Node &) -> Value {
        const QDate d = qdate(a[0]);
        // The fraction is the last millisecond of the day, 23:59:59.999, so the result still falls
        // within the month.
        return Value::date(fromQDate(QDate(d.year(), d.month(), d.daysInMonth()), 86399999 / 86400000.0));
    });
    fn("DateOf", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value::date(std::floor(dateOf(a[0]))); });
    fn("TimeOf", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value::date(timePart(dateOf(a[0]))); });

    // --- more of the same, as routines write them
    constant("ffGeneral", Value(0));
    constant("ffExponent", Value(1));
    constant("ffFixed", Value(2));
    constant("ffNumber", Value(3));
    constant("ffCurrency", Value(4));
    // Formats 2 to 4 go through formatText, with the digits filling the star in the mask, and
    // ignore the precision. Other values use the precision and ignore the digits.
    fn("FloatToStrF", 4, 4, [](State &st, ValueList &a, const Node &at) -> Value {
        const double d = real(a[0]);
        const qint64 format = integer(a[1]), precision = integer(a[2]), digits = std::clamp<qint64>(integer(a[3]), 0, 18);
        const QString spec = format == 2 ? QStringLiteral("%.*f") : format == 3 ? QStringLiteral("%.*n")
                             : format == 4 ? QStringLiteral("%.*m") : QString();
        if (!spec.isEmpty())
            return Value(formatText(spec, {Value(digits), Value(d)}, st, &at));
        // In the 'E' form Qt counts digits after the point, in the 'g' form significant digits, so
        // one is taken off for 'E': precision 15 prints 1 digit before the point and 14 after.
        QString t = QString::number(d, format == 1 ? 'E' : 'g', int(std::clamp<qint64>(precision, 1, 18) - (format == 1 ? 1 : 0)));
        // QString::number writes a point whatever the locale, and the routines' numbers use a
        // comma.
        t.replace(u'.', u',');
        return Value(t);
    });
    table().insert(QStringLiteral("formatcurr"), table().value(QStringLiteral("formatfloat")));
    // Both alternatives are already evaluated when this runs, so a failing or side-effecting
    // expression takes effect even if it is not chosen.
    fn("IfThen", 2, 3, [](State &, ValueList &a, const Node &) -> Value {
        if (a[0].type() != Type::Boolean)
            raise(QStringLiteral("Tipos incompatíveis: 'Boolean' e '%1'").arg(a[0].typeName()));
        if (a[0].rawBool())
            return a[1];
        if (a.size() > 2)
            return a[2];
        // Without a third argument the false case follows the type of the second: empty text for
        // text, 0 for a number, otherwise an empty value.
        return a[1].isString() ? Value(QString()) : a[1].isNumber() ? Value(qint64(0)) : Value();
    });
    // On failure the second argument is left alone, so the caller's variable keeps its value. Text
    // that does not parse gives False here, where StrToInt raises.
    fn("TryStrToInt", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        qint64 v;
        if (!strictInt(str(a[0]), v))
            return Value(false);
        a[1] = Value(v);
        return Value(true);
    }, 2u);
    fn("TryStrToFloat", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        double d;
        if (!strToFloat(str(a[0]), d))
            return Value(false);
        a[1] = Value(d);
        return Value(true);
    }, 2u);
    fn("TryStrToDate", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        double d;
        if (!strToDateTime(str(a[0]), d, true, false))
            return Value(false);
        a[1] = Value::date(d);
        return Value(true);
    }, 2u);
    fn("EncodeDateTime", 7, 7, [](State &, ValueList &a, const Node &) -> Value {
        const QDate d(int(integer(a[0])), int(integer(a[1])), int(integer(a[2])));
        const QTime t(int(integer(a[3])), int(integer(a[4])), int(integer(a[5])), int(integer(a[6])));
        if (!d.isValid() || !t.isValid())
            raiseConvert(QStringLiteral("Data inválida"));
        return Value::date(fromQDate(d, t.msecsSinceStartOfDay() / 86400000.0));
    });
    fn("IncHour", 1, 2, [](State &, ValueList &a, const Node &) -> Value {
        return Value::date(dateOf(a[0]) + double(a.size() > 1 ? integer(a[1]) : 1) / 24.0);
    });
    fn("IncMinute", 1, 2, [](State &, ValueList &a, const Node &) -> Value {
        return Value::date(dateOf(a[0]) + double(a.size() > 1 ? integer(a[1]) : 1) / 1440.0);
    });
    fn("IncSecond", 1, 2, [](State &, ValueList &a, const Node &) -> Value {
        return Value::date(dateOf(a[0]) + double(a.size() > 1 ? integer(a[1]) : 1) / 86400.0);
    });
    // The factor 24 also magnifies the rounding error of the dates, and for the finer units below
    // the tolerance grows with it: 1e-7 for minutes and 1e-5 for seconds, still far less than one
    // unit.
    fn("HoursBetween", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        return Value(qint64(std::trunc(std::fabs(dateOf(a[0]) - dateOf(a[1])) * 24.0 + 1e-9)));
    });
    fn("MinutesBetween", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        return Value(qint64(std::trunc(std::fabs(dateOf(a[0]) - dateOf(a[1])) * 1440.0 + 1e-7)));
    });
    fn("SecondsBetween", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        return Value(qint64(std::trunc(std::fabs(dateOf(a[0]) - dateOf(a[1])) * 86400.0 + 1e-5)));
    });
    // Floors both sides first, so two moments on the same day compare as equal; CompareDateTime
    // keeps the time of day.
    fn("CompareDate", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        const double x = std::floor(dateOf(a[0])), y = std::floor(dateOf(a[1]));
        return Value(qint64(x < y ? -1 : x > y ? 1 : 0));
    });
    fn("CompareDateTime", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        const double x = dateOf(a[0]), y = dateOf(a[1]);
        return Value(qint64(x < y ? -1 : x > y ? 1 : 0));
    });
    table().insert(QStringLiteral("monthoftheyear"), table().value(QStringLiteral("monthof")));
    table().insert(QStringLiteral("dayofthemonth"), table().value(QStringLiteral("dayof")));

    // --- variants
    fn("Null", 0, 0, [](State &, ValueList &, const Node &) -> Value { return Value::null(); });
    fn("Unassigned", 0, 0, [](State &, ValueList &, const Node &) -> Value { return Value(); });
    fn("VarIsNull", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(a[0].isNull()); });
    fn("VarIsEmpty", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(a[0].isEmpty()); });
    fn("VarIsArray", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(a[0].array() != nullptr); });
    // Converts directly and not through str(), so the type error for objects, arrays and sets is
    // not raised here.
    fn("VarToStr", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(a[0].toString()); });
    fn("VarToStrDef", 2, 2, [](State &, ValueList &a, const Node &) -> Value {
        return a[0].isNull() || a[0].isEmpty() ? Value(str(a[1])) : Value(a[0].toString());
    });
    fn("VarType", 1, 1, [](State &, ValueList &a, const Node &) -> Value { return Value(qint64(a[0].varType())); });

    // --- the run and the host
    fn("Abort", 0, 0, [](State &, ValueList &, const Node &) -> Value {
        // Its own Kind lets the code that handles errors tell a deliberate stop from a failure. It
        // still passes through the catch in callBuiltinWith like other errors.
        throw Error(Error::Kind::Abort, QStringLiteral("Operação abortada"), QStringLiteral("EAbort"));
    });
    fn("ShowMessage", 1, 1, [](State &st, ValueList &a, const Node &) -> Value {
        // The host supplies the callback; without one the call raises an error in the script
        // instead of doing nothing. Write and WriteLn depend on onOutput in the same way.
        if (!st.in.onShowMessage)
            raise(QStringLiteral("Função indisponível: 'ShowMessage'"));
        st.in.onShowMessage(str(a[0]));
        return Value();
    });
    fn("WriteLn", 0, -1, [](State &st, ValueList &a, const Node &) -> Value {
        if (!st.in.onOutput)
            raise(QStringLiteral("Função indisponível: 'WriteLn'"));
        QString out;
        for (const Value &v : a)
            out += str(v);
        // The arguments are joined first and handed over in one call, so an argument that cannot
        // be text raises before the host receives part of the line.
        st.in.onOutput(out + u'\n');
        return Value();
    });
    fn("Write", 0, -1, [](State &st, ValueList &a, const Node &) -> Value {
        if (!st.in.onOutput)
            raise(QStringLiteral("Função indisponível: 'Write'"));
        QString out;
        for (const Value &v : a)
            out += str(v);
        st.in.onOutput(out);
        return Value();
    });
}

// The way to the filled table. The static initialiser runs registerAll on the first call only, and
// C++ makes other threads wait until it has finished.
const QHash<QString, Builtin> &builtins()
{
    static const bool once = (registerAll(), true);
    (void)once;
    return table();
}

// Fails at the call's node if the count is outside the entry's bounds; a negative maxArgs removes
// the upper one, as for Concat and Write.
void checkCount(State &st, const Builtin *b, size_t n, const Node &at)
{
    if (int(n) < b->minArgs || (b->maxArgs >= 0 && int(n) > b->maxArgs))
        st.fail(at, QStringLiteral("Número de parâmetros incorreto na chamada de '%1'").arg(b->name));
}

} // namespace

// Expects the name already in lower case, since the keys are. Returns null for an unknown name.
// The pointer refers into the hash, so it holds only because nothing is inserted after
// registration.
const Builtin *findBuiltin(const QString &lowerName)
{
    const auto &t = builtins();
    const auto it = t.constFind(lowerName);
    return it == t.constEnd() ? nullptr : &*it;
}

// A routine with by-reference parameters reports -1, the same answer as one that takes any number;
// a constant reports 0.
int builtinParams(const Builtin *b)
{
    return b->refMask ? -1 : b->maxArgs;
}

// Runs an entry on values that are already evaluated. By-reference results are left in args, and
// it is up to the caller to store them, as callBuiltin does below.
Value callBuiltinWith(State &st, const Builtin *b, ValueList &args, const Node &at)
{
    if (b->isConstant) {
        if (!args.empty())
            st.fail(at, QStringLiteral("'%1' não é uma rotina").arg(b->name));
        return b->constant;
    }
    checkCount(st, b, args.size(), at);
    try {
        return b->fn(st, args, at);
    } catch (Error &e) {
        // The routine bodies raise without a node, so the error is passed on here together with
        // the place of the call.
        st.fail(at, e);
    }
}

// Runs an entry on unevaluated arguments: checks them, evaluates them from left to right, calls,
// and writes the by-reference results back.
Value callBuiltin(State &st, const Builtin *b, const std::vector<ExprPtr> &args, const Node &at)
{
    // Tested before the count, because a constant has a maximum of 0 and would otherwise be
    // reported as having a wrong number of parameters.
    if (b->isConstant && !args.empty())
        st.fail(at, QStringLiteral("'%1' não é uma rotina").arg(b->name));
    checkCount(st, b, args.size(), at);
    ValueList values;
    values.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        // A by-reference argument must be something that can be assigned to, so Inc(5) fails at
        // that argument. The test precedes its evaluation, but the arguments to its left have been
        // evaluated by then.
        if ((b->refMask & (1u << i)) && !args[i]->assignable())
            st.fail(*args[i], QStringLiteral("O parâmetro %1 de '%2' exige uma variável").arg(i + 1).arg(b->name));
        values.push_back(args[i]->eval(st));
    }
    Value result = callBuiltinWith(st, b, values, at);
    // Reached only when the call succeeded, so an error leaves the caller's variables unassigned.
    // If one variable is passed for two by-reference parameters, the later one wins.
    for (size_t i = 0; i < args.size(); ++i)
        if (b->refMask & (1u << i))
            args[i]->assign(st, values[i]);
    return result;
}

// Hash order is arbitrary, hence the sort; it ignores case and returns the display spelling, with
// constants listed among the routines.
QStringList Interpreter::builtinNames()
{
    QStringList names;
    for (const Builtin &b : builtins())
        names << b.name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace pascal
