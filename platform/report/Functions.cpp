/*
 * Keeps the functions that expressions call by name and supplies the built-in ones for text,
 * numbers and dates. A lookup tries a table's own entries and then walks the fallback chain, so a
 * nearer table hides a farther one's function of the same name. The built-ins are lambdas over
 * evaluated arguments and share small helpers that turn a QVariant into text, a whole number or a
 * date. Unreadable dates and oversized padding or repetition raise Error. The built-in table is
 * made on first use and sits under the global one.
 */
#include "platform/report/Functions.h"

#include "platform/report/Error.h"
#include "platform/report/Expression.h"
#include "platform/report/Format.h"
#include "platform/report/Variant_p.h"
#include "platform/db/FieldFormat.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace report {

// The fallback is not owned: it must outlive this table, and the chain must not lead back here,
// since find and names follow it recursively.
FunctionTable::FunctionTable(const FunctionTable *fallback) : fallback_(fallback) {}

void FunctionTable::add(const FunctionInfo &info)
{
    // The key is upper-cased for the lookup, while info.name keeps its own spelling for names().
    own_[info.name.toUpper()] = info;
}

void FunctionTable::add(const QString &name, int minArgs, int maxArgs, FunctionInfo::Body body)
{
    add(FunctionInfo{name, minArgs, maxArgs, std::move(body), {}, {}, {}});
}

// Takes out this table's entry only; a fallback's function of the same name then shows through
// again.
void FunctionTable::remove(const QString &name)
{
    own_.erase(name.toUpper());
}

// The pointer leads into a table's map. It stays good while other entries come and go, but not
// once this entry is removed, and adding the same name again changes what it points to.
const FunctionInfo *FunctionTable::find(const QString &name) const
{
    auto it = own_.find(name.toUpper());
    if (it != own_.end())
        return &it->second;
    return fallback_ ? fallback_->find(name) : nullptr;
}

QStringList FunctionTable::names() const
{
    // The fallback's names go in first, so a function present in both tables is listed once, in
    // the fallback's spelling.
    QStringList out = fallback_ ? fallback_->names() : QStringList();
    for (const auto &[key, info] : own_)
        if (!out.contains(info.name, Qt::CaseInsensitive))
            out << info.name;
    out.sort(Qt::CaseInsensitive);
    return out;
}

namespace {

bool null(const QVariant &v) { return !v.isValid() || v.isNull(); }
QString text(const QVariant &v) { return valueToText(v); }
// Held to the range of the type, so a huge or undefined number reads as a huge count, not as garbage.
qlonglong integer(const QVariant &v)
{
    const double d = std::trunc(toNumber(v));
    // clamp lets a NaN through, and converting one to an integer is undefined, so it becomes 0
    // first.
    if (std::isnan(d))
        return 0;
    // The bounds lie just inside the 64-bit limit of about 9.22e18, which keeps the conversion
    // defined.
    return qlonglong(std::clamp(d, -9.2e18, 9.2e18));
}

// Takes a date, the day of a date-time, or text. Only the first ten characters of a text count, so
// "31/12/2024 10:30" and "2024-12-31T10:30" give the same day. Text that fits neither form, an
// empty one included, throws.
QDate dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    QDate d = QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        throw Error(QStringLiteral("data inválida: '%1'").arg(s));
    return d;
}

void checkLength(qint64 length)
{
    if (length > kMaxTextLength)
        throw Error(QStringLiteral("limite de tamanho excedido (%1 caracteres)").arg(kMaxTextLength));
}

// A null stays null instead of becoming a run of fill characters. Text already at the width is
// returned uncut, and only the first character of the fill is used: 7 padded on the left to 3 with
// "0" gives "007".
QVariant pad(const QVariantList &a, bool left)
{
    if (null(a[0]))
        return {};
    QString s = text(a[0]);
    const qlonglong wanted = integer(a[1]);
    // Tested before the narrowing to int and before the padding is built, so a width over the
    // limit throws instead of wrapping or allocating.
    checkLength(wanted);
    const int width = int(wanted);
    QString fill = a.size() > 2 ? text(a[2]) : QStringLiteral(" ");
    const QChar c = fill.isEmpty() ? QChar(u' ') : fill[0];
    if (s.size() >= width)
        return s;
    const QString padding(width - s.size(), c);
    return left ? padding + s : s + padding;
}

// Rounds halves away from zero after a tiny push in the same direction, because a decimal half is
// often stored slightly low: 1.005 * 100 is about 100.49999999999999, the push lifts it past
// 100.5, and two places give 1.01. copysign makes -1.005 give -1.01.
double roundTo(double x, int places)
{
    const double p = std::pow(10.0, places);
    const double scaled = x * p;
    return std::round(scaled + std::copysign(std::abs(scaled) * 1e-12 + 1e-9, scaled)) / p;
}

// The bodies index their arguments without testing how many came, so the minimum and maximum
// registered with each must be enforced before the call. Those with an optional last argument look
// at a.size().
FunctionTable makeBuiltins()
{
    FunctionTable t;
    auto add = [&](const char *name, int mn, int mx, FunctionInfo::Body body, const char *category,
                   const char *description) {
        t.add(FunctionInfo{QString::fromLatin1(name), mn, mx, std::move(body), QString::fromUtf8(category),
                           QString::fromUtf8(description), {}});
    };
    // Text.
    add("STR", 1, 1, [](const QVariantList &a) { return QVariant(text(a[0])); }, "Texto", "O valor como texto.");
    add("COPY", 3, 3, [](const QVariantList &a) -> QVariant {
        if (null(a[0]))
            return QString();
        const QString s = text(a[0]);
        // Positions count from 1, and a start below 1 is raised without shortening the count:
        // COPY("abcdef", 2, 3) gives "bcd" and COPY("abcdef", 0, 3) gives "abc".
        const qlonglong start = std::max<qlonglong>(1, integer(a[1]));
        const qlonglong count = integer(a[2]);
        if (count <= 0 || start > s.size())
            return QString();
        return s.mid(int(start - 1), int(count));
    }, "Texto", "A parte do texto que começa na posição dada (a partir de 1), com o número de caracteres dado.");
    add("RIGHTCOPY", 2, 2, [](const QVariantList &a) -> QVariant {
        const QString s = text(a[0]);
        // A negative count is raised to 0, which gives an empty text.
        const qlonglong n = std::max<qlonglong>(0, integer(a[1]));
        return s.right(int(n));
    }, "Texto", "Os últimos caracteres do texto, tantos quantos pedidos.");
    // indexOf answers -1 when nothing is found, so adding 1 yields both the count from 1 and the 0
    // for absence. Letter case matters.
    add("POS", 2, 2, [](const QVariantList &a) { return QVariant(qlonglong(text(a[1]).indexOf(text(a[0])) + 1)); }, "Texto", "A posição (a partir de 1) do primeiro texto dentro do segundo; 0 quando não está nele.");
    add("LENGTH", 1, 1, [](const QVariantList &a) { return QVariant(qlonglong(text(a[0]).size())); }, "Texto", "O número de caracteres do texto.");
    add("TRIM", 1, 1, [](const QVariantList &a) { return QVariant(text(a[0]).trimmed()); }, "Texto", "O texto sem os espaços do início e do fim.");
    add("UPPERCASE", 1, 1, [](const QVariantList &a) { return QVariant(text(a[0]).toUpper()); }, "Texto", "O texto em letras maiúsculas.");
    add("LOWERCASE", 1, 1, [](const QVariantList &a) { return QVariant(text(a[0]).toLower()); }, "Texto", "O texto em letras minúsculas.");
    add("PADLEFT", 2, 3, [](const QVariantList &a) { return pad(a, true); }, "Texto", "O texto completado à esquerda até a largura dada, com espaços ou o caractere dado.");
    add("PADRIGHT", 2, 3, [](const QVariantList &a) { return pad(a, false); }, "Texto", "O texto completado à direita até a largura dada, com espaços ou o caractere dado.");
    add("REPLICATE", 2, 2, [](const QVariantList &a) -> QVariant {
        const qlonglong n = integer(a[1]);
        if (n <= 0)
            return QString();
        const QString s = text(a[0]);
        // An empty text must leave here, since its size is the divisor below. For three characters
        // the quotient is 5592405, and one repetition more throws.
        if (s.isEmpty())
            return QString();
        // Checked as a quotient, so a count near the largest number cannot overflow the product.
        if (n > kMaxTextLength / s.size())
            checkLength(kMaxTextLength + 1);
        return s.repeated(int(n));
    }, "Texto", "O texto repetido o número de vezes dado.");
    add("FORMATFLOAT", 2, 2, [](const QVariantList &a) { return QVariant(formatFloat(toNumber(a[1]), text(a[0]))); }, "Texto", "O número formatado pela máscara dada (\"#,##0.00\").");
    add("FORMATDATETIME", 2, 2, [](const QVariantList &a) -> QVariant {
        // Only a date-time brings its own time; other values go through dateOf and get midnight.
        const QDateTime dt = a[1].typeId() == QMetaType::QDateTime ? a[1].toDateTime() : QDateTime(dateOf(a[1]), QTime(0, 0));
        return formatDateTime(dt, text(a[0]));
    }, "Texto", "A data e hora formatadas pela máscara dada (\"dd/mm/yyyy\").");
    add("FORMATMASKTEXT", 2, 2, [](const QVariantList &a) -> QVariant {
        // A null leaves before the mask is applied, so the result holds none of the mask's
        // literals.
        if (null(a[1]))
            return QString();
        return db::formatMaskText(text(a[0]), text(a[1]).trimmed());
    }, "Texto", "O texto com os literais da máscara de edição dada (\"99999-999;0;_\") nos seus lugares.");
    add("FORMATTEXT", 2, 2, [](const QVariantList &a) -> QVariant {
        // The first argument is a whole suffix with its kind letter, such as "N#,##0.00".
        return formatValue(a[1], DisplayFormat::fromSuffix(text(a[0])));
    }, "Texto", "O valor formatado como um formato de exibição dos textos o descreve.");
    // Numbers.
    add("INT", 1, 1, [](const QVariantList &a) { return QVariant(integer(a[0])); }, "Números", "A parte inteira do número.");
    // The fraction keeps the number's sign: -2.75 gives -0.75.
    add("FRAC", 1, 1, [](const QVariantList &a) { const double d = toNumber(a[0]); return QVariant(d - std::trunc(d)); }, "Números", "A parte fracionária do número.");
    add("ABS", 1, 1, [](const QVariantList &a) -> QVariant {
        // Whole numbers stay whole and avoid a trip through double, which cannot hold every
        // integer above 2^53.
        if (isNumber(a[0]) && a[0].typeId() != QMetaType::Double)
            return std::abs(a[0].toLongLong());
        return std::abs(toNumber(a[0]));
    }, "Números", "O valor absoluto do número.");
    // Negative places round to tens, hundreds and so on: 1250 with -2 gives 1300. Without decimals
    // the result is an integer, not a double.
    add("ROUND", 1, 2, [](const QVariantList &a) -> QVariant {
        const int places = a.size() > 1 ? int(integer(a[1])) : 0;
        const double r = roundTo(toNumber(a[0]), places);
        if (places <= 0)
            return qlonglong(r);
        return r;
    }, "Números", "O número arredondado para as casas decimais dadas (nenhuma quando omitidas).");
    // The chosen argument is returned as it came, type included, and the first one wins a tie.
    add("MAXNUM", 2, 2, [](const QVariantList &a) { return toNumber(a[0]) >= toNumber(a[1]) ? a[0] : a[1]; }, "Números", "O maior dos dois números.");
    add("MINNUM", 2, 2, [](const QVariantList &a) { return toNumber(a[0]) <= toNumber(a[1]) ? a[0] : a[1]; }, "Números", "O menor dos dois números.");
    add("STRTOFLOAT", 1, 1, [](const QVariantList &a) -> QVariant {
        bool ok = false;
        const double d = toNumber(QVariant(text(a[0])), &ok);
        if (!ok)
            throw Error(QStringLiteral("número inválido: '%1'").arg(text(a[0])));
        return d;
    }, "Números", "O número que o texto escreve; um texto que não é número é um erro.");
    add("STRTOINT", 1, 1, [](const QVariantList &a) -> QVariant {
        bool ok = false;
        // The argument is read from its text form, so the double 12.0 becomes "12" and passes,
        // while 12.5 becomes "12,5" and throws.
        const qlonglong v = text(a[0]).trimmed().toLongLong(&ok);
        if (!ok)
            throw Error(QStringLiteral("número inválido: '%1'").arg(text(a[0])));
        return v;
    }, "Números", "O número inteiro que o texto escreve; um texto que não é número é um erro.");
    // Dates.
    add("DATE", 0, 0, [](const QVariantList &) { return QVariant(QDate::currentDate()); }, "Datas", "A data de hoje.");
    add("TIME", 0, 0, [](const QVariantList &) { return QVariant(QTime::currentTime()); }, "Datas", "A hora atual.");
    add("NOW", 0, 0, [](const QVariantList &) { return QVariant(QDateTime::currentDateTime()); }, "Datas", "A data e a hora atuais.");
    add("YEAROF", 1, 1, [](const QVariantList &a) { return QVariant(qlonglong(dateOf(a[0]).year())); }, "Datas", "O ano da data.");
    add("MONTHOF", 1, 1, [](const QVariantList &a) { return QVariant(qlonglong(dateOf(a[0]).month())); }, "Datas", "O mês da data (1 a 12).");
    add("DAYOF", 1, 1, [](const QVariantList &a) { return QVariant(qlonglong(dateOf(a[0]).day())); }, "Datas", "O dia do mês da data.");
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday's 7 into 0 before the 1 is
    // added, and Saturday's 6 becomes 7.
    add("DAYOFWEEK", 1, 1, [](const QVariantList &a) {
        return QVariant(qlonglong(dateOf(a[0]).dayOfWeek() % 7 + 1)); // Sunday is 1
    }, "Datas", "O dia da semana da data, de 1 (domingo) a 7 (sábado).");
    add("DATETOSTR", 1, 1, [](const QVariantList &a) { return QVariant(dateOf(a[0]).toString(QStringLiteral("dd/MM/yyyy"))); }, "Datas", "A data como texto dd/mm/aaaa.");
    add("STRTODATE", 1, 1, [](const QVariantList &a) { return QVariant(dateOf(a[0])); }, "Datas", "A data que o texto escreve (dd/mm/aaaa).");
    // addMonths settles on the month's last day when the day doesn't exist: 31/01/2024 plus one
    // month is 29/02/2024. A time in the argument is dropped.
    add("INCMONTH", 2, 2, [](const QVariantList &a) { return QVariant(dateOf(a[0]).addMonths(int(integer(a[1])))); }, "Datas", "A data somada ao número de meses dado (negativo volta).");
    return t;
}

}

const FunctionTable &builtinFunctions()
{
    static const FunctionTable table = makeBuiltins();
    return table;
}

FunctionTable &globalFunctions()
{
    // Asking for the built-ins here completes that table first, so it also outlives this one at
    // exit.
    static FunctionTable table(&builtinFunctions());
    return table;
}

}
