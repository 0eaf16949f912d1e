/*
 * Gives a SQLite handle the server's behaviour: installFunctions registers a collation and a set
 * of scalar functions, and SQLite calls back into them while it runs statements. Nearly all the
 * helpers follow one path: guarded() enters them, they settle NULL first, read their arguments
 * through text(), numberText(), number(), intArg() or dateArg(), and answer through a result call
 * or a thrown ValueError. Case and accents vanish in one place, fold(), which LIKE, charindex,
 * object names and the collation share, so they agree on which texts are equal. The state kept
 * between calls is small: the compiled pattern of a LIKE, held by SQLite, and the last local time
 * text, held once per handle.
 */
#include "platform/db/tsql/Functions.h"

#include <cstring>
#include "platform/db/tsql/Dates.h"
#include "platform/db/tsql/Formats.h"
#include "platform/db/tsql/TableText.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include "platform/db/tsql/SqliteValues_p.h"
#include <sqlite3.h>

namespace db::tsql {

// Takes the position of an opening quote and gives that of its closing one, stepping over doubled
// quotes. For 'a''b' from 0, the pair at 2 and 3 is skipped and the answer is 5. The caller must
// pass a valid position, since sql[at] is read at once.
qsizetype endOfQuoted(QStringView sql, qsizetype at)
{
    const QChar quote = sql[at];
    const qsizetype n = sql.size();
    qsizetype j = at + 1;
    for (; j < n; ++j) {
        if (sql[j] != quote)
            continue;
        if (j + 1 < n && sql[j + 1] == quote) {
            ++j;
            continue;
        }
        break;
    }
    // A text whose quote is never closed leaves j at n; the last index is returned instead, so the
    // result can be used as a position.
    return std::min(j, n - 1);
}

// Lower case without accents, so "É" and "e" become the same letter. The length never changes,
// which charindex relies on to report positions in the text it was given.
QString fold(const QString &s)
{
    // names and keys are folded all the time, and nearly all are plain ASCII: one already folded
    // is shared as it stands, any other written into its place character by character
    const char16_t *in = reinterpret_cast<const char16_t *>(s.constData());
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && in[i] < 0x80 && !(in[i] >= u'A' && in[i] <= u'Z'))
        ++i;
    if (i == n)
        return s;
    // Left unset because every unit is written below: the first i by the copy, the rest by the
    // loop.
    QString out(n, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    std::copy(in, in + i, o);
    for (; i < n; ++i) {
        const char16_t u = in[i];
        if (u < 0x80) {
            o[i] = u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
            continue;
        }
        // one character for one: positions found in the folded text hold in the original
        const QChar c(u);
        // An accented letter splits into its base letter and marks, and the base alone is kept
        // when it is ASCII: "ç" gives "c". Letters with another base are just lowered. foldUnit()
        // repeats this rule and has to change together with it.
        if (c.decompositionTag() == QChar::Canonical) {
            const QString d = c.decomposition();
            if (!d.isEmpty() && d[0].unicode() < 0x80) {
                o[i] = d[0].toLower().unicode();
                continue;
            }
        }
        o[i] = c.toLower().unicode();
    }
    return out;
}

namespace {

bool isNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }


// An error the server raises for a value: thrown by the helpers below, turned into the
// statement's error by guarded(). Nothing is thrown through SQLite's own frames.
struct ValueError {
    QString message;
};

// Never returns, and callers lean on that: dateArg() has no break after it, and intArg() goes on
// as if the range held.
[[noreturn]] void overflow(const char *type)
{
    throw ValueError{QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(QLatin1String(type))};
}

[[noreturn]] void dateOverflow()
{
    throw ValueError{QStringLiteral("Adding a value to a 'datetime' column caused an overflow.")};
}

// The helper is a template argument, so each one gets its own plain function that SQLite can call
// by pointer. bad_alloc is caught before std::exception, its base, so that running out of memory
// keeps SQLite's own error code.
template <void (*F)(sqlite3_context *, int, sqlite3_value **)>
void guarded(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    try {
        F(ctx, argc, argv);
    } catch (const ValueError &e) {
        resultError(ctx, e.message);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception &e) {
        resultError(ctx, QString::fromUtf8(e.what()));
    }
}

// Texts of the non-max types end at 8,000 characters, as the server cuts them; a text that is
// longer already is a max type, bounded only so a statement cannot take the memory.
constexpr qsizetype kShortText = 8000;
constexpr qsizetype kLongText = qsizetype(1) << 24;

// An input of 8,000 characters still has a result limit of 8,000; one of 8,001 moves the limit to
// 16,777,216.
qsizetype textLimit(qsizetype inputLength)
{
    return inputLength > kShortText ? kLongText : kShortText;
}

// An integer argument the server reads as int: beyond its range the server raises.
qint64 intArg(sqlite3_value *v)
{
    // Callers settle NULL before coming here, because SQLite would read it as 0.
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        const qint64 i = sqlite3_value_int64(v);
        if (i < std::numeric_limits<qint32>::min() || i > std::numeric_limits<qint32>::max())
            overflow("int");
        return i;
    }
    // The fraction is dropped toward zero before the range is tested, so 2147483647.9 passes as
    // 2147483647 while 2147483648 raises.
    const double d = sqlite3_value_double(v);
    if (!std::isfinite(d) || std::trunc(d) < double(std::numeric_limits<qint32>::min())
        || std::trunc(d) > double(std::numeric_limits<qint32>::max()))
        overflow("int");
    return qint64(std::trunc(d));
}

QString stripTrailingBlanks(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    s.truncate(n);
    return s;
}

// ---------------------------------------------------------------- collation and LIKE

// One UTF-16 unit as fold() writes it.
QChar foldUnit(QChar c)
{
    // Must give exactly what fold() gives for the same unit. collate() uses fold() for short
    // operands and this for long ones, and an index holding both kinds would be out of order if
    // they differed.
    if (c.unicode() < 0x80)
        return c.toLower();
    if (c.decompositionTag() == QChar::Canonical) {
        const QString d = c.decomposition();
        if (!d.isEmpty() && d[0].unicode() < 0x80)
            return d[0].toLower();
    }
    return c.toLower();
}

// The UTF-16 units of a UTF-8 text, folded one by one as they are asked for: a long operand
// (a typed text, a literal compared with every row) is read only as far as it differs.
class FoldedUnits {
public:
    // Keeps pointers into the caller's bytes, without a copy, so the buffer has to outlive the
    // object.
    FoldedUnits(const void *data, int length) : p_(static_cast<const unsigned char *>(data)), end_(p_ + length) {}
    // A low surrogate still waiting counts as text left, even when all the bytes have been read.
    bool atEnd() const { return pending_ == 0 && p_ >= end_; }
    // Must not be called at the end: it reads a byte without testing for one.
    QChar next()
    {
        if (pending_) {
            const QChar c(pending_);
            pending_ = 0;
            return c;
        }
        // The result for a malformed sequence. Only its first byte is then consumed, so reading
        // resumes at the next byte.
        char32_t cp = 0xFFFD;
        const unsigned char b = *p_++;
        // The count of continuation bytes the lead byte announces, or -1 when it cannot begin a
        // character.
        int more = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (more == 0) {
            cp = b;
        } else if (more > 0 && end_ - p_ >= more) {
            // The mask keeps the payload of the lead byte: five bits for one continuation byte,
            // four for two, three for three. C3 A9 starts with 3, becomes (3 << 6) | 0x29 = 233,
            // which is "é", and leaves here as "e".
            char32_t v = b & (0x3F >> more);
            bool ok = true;
            for (int i = 0; i < more; ++i) {
                ok = ok && (p_[i] & 0xC0) == 0x80;
                v = (v << 6) | (p_[i] & 0x3F);
            }
            if (ok) {
                p_ += more;
                cp = v;
            }
        }
        // A character beyond 16 bits is two units in a QString. The high one goes out now and the
        // low one waits for the next call, so the sequence matches what the folded text would
        // hold.
        if (cp > 0xFFFF) {
            pending_ = QChar::lowSurrogate(cp);
            return QChar(QChar::highSurrogate(cp));
        }
        return foldUnit(QChar(char16_t(cp)));
    }
    // Whether nothing but blanks is left.
    bool onlyBlanksLeft()
    {
        // Consumes what it reads, so the object is spent afterwards; collate() returns straight
        // after each call that decides a result.
        while (!atEnd())
            if (next() != u' ')
                return false;
        return true;
    }

private:
    const unsigned char *p_, *end_;
    char16_t pending_ = 0;
};

// In bytes. Operands both shorter than this are folded whole; otherwise they are read unit by
// unit.
constexpr int kLongOperand = 256;

// Plain ASCII on both sides, the common case, compared without making texts: the same order
// the folded texts give. Empty when either side holds another character.
std::optional<int> collateAscii(int la, const unsigned char *a, int lb, const unsigned char *b)
{
    // Both sides are checked to the end before anything is compared, since an accented letter
    // further on needs the full folding.
    for (int i = 0; i < la; ++i)
        if (a[i] >= 0x80)
            return std::nullopt;
    for (int i = 0; i < lb; ++i)
        if (b[i] >= 0x80)
            return std::nullopt;
    // Blanks at the end go before comparing, so "AB  " and "ab" both come down to two characters
    // and are equal.
    while (la > 0 && a[la - 1] == ' ')
        --la;
    while (lb > 0 && b[lb - 1] == ' ')
        --lb;
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : int(c); };
    for (int i = 0, n = std::min(la, lb); i < n; ++i) {
        const int x = lower(a[i]), y = lower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text begins the other, the shorter sorts first.
    return la == lb ? 0 : la < lb ? -1 : 1;
}

// Defines the order of every index and comparison under this collation, so its branches must agree
// with each other on any pair of texts. The lengths are in bytes and the data need not end in a
// NUL.
int collate(void *, int la, const void *a, int lb, const void *b)
{
    // the same bytes are the same text however it folds: an index's keys mostly repeat their
    // neighbours' (a log's table names)
    if (la == lb && std::memcmp(a, b, size_t(la)) == 0)
        return 0;
    // as the server compares: without case, accents or trailing blanks
    if (const std::optional<int> c = collateAscii(la, static_cast<const unsigned char *>(a), lb, static_cast<const unsigned char *>(b)))
        return *c;
    if (la < kLongOperand && lb < kLongOperand) {
        const QString x = stripTrailingBlanks(fold(QString::fromUtf8(static_cast<const char *>(a), la)));
        const QString y = stripTrailingBlanks(fold(QString::fromUtf8(static_cast<const char *>(b), lb)));
        // Compares UTF-16 units by value, the same measure the unit by unit loop below uses.
        const int c = x.compare(y);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    // the same order, unit by unit up to the first difference
    FoldedUnits x(a, la), y(b, lb);
    while (!x.atEnd() && !y.atEnd()) {
        const QChar cx = x.next(), cy = y.next();
        // "a " against "a" plus a tab shows why a blank needs care here: the tab is the lower
        // unit, yet the first text, without its blank, is just "a" and has to sort first.
        if (cx != cy) {
            // a trailing blank is no character: that side has ended where the other goes on
            if (cx == u' ' && x.onlyBlanksLeft())
                return -1;
            if (cy == u' ' && y.onlyBlanksLeft())
                return 1;
            return cx.unicode() < cy.unicode() ? -1 : 1;
        }
    }
    // One side has run out with no difference so far. Whatever the other still holds counts only
    // if it is more than blanks.
    if (x.atEnd() && y.atEnd())
        return 0;
    if (x.atEnd())
        return y.onlyBlanksLeft() ? 0 : -1;
    return x.onlyBlanksLeft() ? 0 : 1;
}

// One step of a compiled LIKE pattern. A Literal uses ch; a Set uses chars, ranges and negated;
// Any and Many need no data.
struct PatternPart {
    enum Kind { Literal, Any, Many, Set } kind = Literal;
    QChar ch;
    QString chars;                          // members of a set
    // Both ends belong to the range, compared by unit value on folded text.
    std::vector<std::pair<QChar, QChar>> ranges;
    bool negated = false;

    bool matches(QChar c) const
    {
        switch (kind) {
        case Literal: return c == ch;
        case Any: return true;
        // A "%" consumes no character by itself; likeMatch() handles it before asking for a match.
        case Many: return false;
        case Set: {
            bool in = chars.contains(c);
            for (const auto &[lo, hi] : ranges)
                in = in || (c >= lo && c <= hi);
            // Negation flips the answer: "c" is not in [^ab]'s list, so in is false, negated is
            // true and it matches.
            return in != negated;
        }
        }
        return false;
    }
};

// Turns a folded pattern into steps: "a%[0-9]_" gives a Literal, a Many, a Set with one range and
// an Any. The escape must be folded too, or it would not be recognised in the folded pattern; a
// null one means there is none.
std::vector<PatternPart> compilePattern(const QString &p, QChar escape)
{
    std::vector<PatternPart> parts;
    for (qsizetype i = 0; i < p.size(); ++i) {
        PatternPart part;
        const QChar c = p[i];
        // Tested before the wildcards so that an escaped "%" or "[" becomes a plain character. As
        // the last character it has nothing to escape and goes on to the tests below.
        if (!escape.isNull() && c == escape && i + 1 < p.size()) {
            part.ch = p[++i];
        } else if (c == u'%') {
            part.kind = PatternPart::Many;
            // A run of "%" matches what one does, so the repeats are not added and cost
            // likeMatch() no steps.
            if (!parts.empty() && parts.back().kind == PatternPart::Many)
                continue;
        } else if (c == u'_') {
            part.kind = PatternPart::Any;
        } else if (c == u'[' && p.indexOf(u']', i + 2) > i) {
            // The search starts two further on so that a "]" right after the bracket is a member:
            // "[]]" is the set holding "]". A "[" that is never closed does not reach here and
            // stands for itself.
            const qsizetype close = p.indexOf(u']', i + 2);
            QString body = p.mid(i + 1, close - i - 1);
            part.kind = PatternPart::Set;
            // A "^" alone between the brackets is a member, not a negation.
            if (body.startsWith(u'^') && body.size() > 1) {
                part.negated = true;
                body.remove(0, 1);
            }
            for (qsizetype k = 0; k < body.size(); ++k) {
                // A range needs a character after the hyphen: "[a-c]" gives one range, while
                // "[a-]" gives the two members "a" and "-".
                if (k + 2 < body.size() && body[k + 1] == u'-') {
                    part.ranges.emplace_back(body[k], body[k + 2]);
                    k += 2;
                } else {
                    part.chars += body[k];
                }
            }
            i = close;
        } else {
            part.ch = c;
        }
        parts.push_back(part);
    }
    return parts;
}

// Steps one LIKE may take. A pattern of many "%" against a long text costs the product of
// their lengths, and SQLite cannot interrupt a function: beyond this the match is refused.
constexpr qint64 kLikeSteps = 50'000'000;

// Walks text and pattern together and, on a mismatch, goes back to the last "%" and lets it take
// one character more. With "%ab" on "aab", the first try fails at the second "a"; mark moves to 1
// and "ab" then matches to the end. It needs no recursion.
bool likeMatch(const std::vector<PatternPart> &pattern, const QString &s)
{
    size_t p = 0, star = size_t(-1);
    qsizetype i = 0, mark = 0;
    const size_t m = pattern.size();
    qint64 steps = 0;
    while (i < s.size()) {
        if (++steps > kLikeSteps)
            throw ValueError{QStringLiteral("LIKE or GLOB pattern too complex")};
        if (p < m && pattern[p].kind == PatternPart::Many) {
            // Only the latest "%" is remembered: what came before it has already matched, and
            // giving an earlier one more characters could not help.
            star = p++;
            mark = i;
        } else if (p < m && pattern[p].matches(s[i])) {
            ++p;
            ++i;
        } else if (star != size_t(-1)) {
            p = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    // The text is used up; the steps left can only match if they are all "%", which accept nothing
    // at all.
    while (p < m && pattern[p].kind == PatternPart::Many)
        ++p;
    return p == m;
}

// SQLite turns X LIKE Y into like(Y, X), so the pattern is argv[0] and the text argv[1]. Being
// registered under this name, it also serves the LIKE operator itself.
void like(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || (argc == 3 && isNull(argv[2])))
        return sqlite3_result_null(ctx);
    QChar escape;
    if (argc == 3) {
        const QString e = text(argv[2]);
        if (e.size() != 1)
            return resultError(ctx, QStringLiteral("O caractere de escape do LIKE deve ter um só caractere"));
        // Folded like the pattern it will be looked for in.
        escape = fold(e)[0];
    }
    // the pattern of a statement is the same for every row: folded and compiled once
    using Compiled = std::pair<QByteArray, std::vector<PatternPart>>;  // the pattern's bytes kept for a fresh one
    // The text is asked for before its length, since that call may convert the value to UTF-8 and
    // change the byte count.
    const char *raw = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int rawLength = sqlite3_value_bytes(argv[0]);
    auto *cache = static_cast<Compiled *>(sqlite3_get_auxdata(ctx, 0));
    // SQLite drops it as soon as the argument changes, so a kept one is this pattern's
    if (!cache || cache->first.size() != rawLength) {
        const QString pattern = fold(QString::fromUtf8(raw, rawLength));
        // The bytes are copied because raw belongs to the argument and does not outlive the call.
        cache = new Compiled(QByteArray(raw, rawLength), compilePattern(pattern, escape));
        // From here SQLite owns the object and may delete it at once, even inside this call. That
        // is why the pointer is fetched again below and never used as it was.
        sqlite3_set_auxdata(ctx, 0, cache, [](void *p) { delete static_cast<Compiled *>(p); });
        cache = static_cast<Compiled *>(sqlite3_get_auxdata(ctx, 0));
        // SQLite did not keep it, so the pattern is compiled once more for this row alone.
        if (!cache)
            return sqlite3_result_int(ctx, likeMatch(compilePattern(pattern, escape), fold(text(argv[1]))));
    }
    sqlite3_result_int(ctx, likeMatch(cache->second, fold(text(argv[1]))));
}

// ---------------------------------------------------------------- values

std::optional<double> number(const QString &s, bool *integral = nullptr)
{
    // Reads a text as a number, with blanks around it allowed. Empty, unreadable and infinite
    // texts give nothing, and integral then keeps the value the caller had put in it.
    bool ok = false;
    const QString t = s.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Whole numbers are tried first: "12" is integral, while "12.0" and "1e3" go to the second
    // reading and are not.
    const qlonglong i = t.toLongLong(&ok);
    if (ok) {
        if (integral) *integral = true;
        return double(i);
    }
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    if (integral) *integral = false;
    return d;
}

// Numbers are read as days, texts through parseDate() with the given style. An empty result means
// either NULL or a text that is no date, so callers that must tell them apart test for NULL first.
std::optional<DateValue> dateArg(sqlite3_value *v, int style = 0)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        if (const auto d = dateFromDays(sqlite3_value_double(v)))
            return d;
        overflow("datetime");
    case SQLITE_NULL:
        return std::nullopt;
    default:
        return parseDate(text(v), style);
    }
}

void resultNumber(sqlite3_context *ctx, double d, bool integral)
{
    // The bound lies a little under 2^63, about 9.223e18, so the cast cannot overflow; anything
    // larger stays a double.
    if (integral && std::fabs(d) < 9.2e18)
        sqlite3_result_int64(ctx, qint64(d));
    else
        sqlite3_result_double(ctx, d);
}

QString numberText(sqlite3_value *v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return QString::number(sqlite3_value_int64(v));
    // Fifteen digits hide the binary remainder of a sum: 0.1 + 0.2 is written 0.3.
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return QString::number(sqlite3_value_double(v), 'g', 15);
    return text(v);
}

// "+" of the server: texts join, numbers add, a date plus a number moves by days.
void add(sqlite3_context *ctx, int sign, sqlite3_value *a, sqlite3_value *b)
{
    // Serves both operators, with sign 1 for "+" and -1 for "-". The cases are tried in order: two
    // texts to join, then dates, then numbers. A text that looks like a date therefore never
    // counts as a number while the date reading works.
    if (isNull(a) || isNull(b))
        return sqlite3_result_null(ctx);
    const bool ta = sqlite3_value_type(a) == SQLITE_TEXT || sqlite3_value_type(a) == SQLITE_BLOB;
    const bool tb = sqlite3_value_type(b) == SQLITE_TEXT || sqlite3_value_type(b) == SQLITE_BLOB;
    if (sign > 0 && ta && tb) {
        // Measured in bytes and summed in 64 bits, before the joined text is built and takes its
        // memory.
        if (qint64(sqlite3_value_bytes(a)) + sqlite3_value_bytes(b) > kLongText)
            throw ValueError{QStringLiteral("O texto resultante excede o tamanho máximo de %1 caracteres").arg(kLongText)};
        return resultText(ctx, text(a) + text(b));
    }
    const QString sa = ta ? text(a) : QString(), sb = tb ? text(b) : QString();
    const bool da = ta && looksLikeDate(sa), db = tb && looksLikeDate(sb);
    if (da || db) {
        if (da && db && sign < 0) {
            // the difference of two dates, in days
            const auto x = parseDate(sa), y = parseDate(sb);
            // From the second date to the first: '2024-01-03' minus '2024-01-01' is 2.0, and half
            // a day is 0.5. If either cannot be parsed, the cases below are tried.
            if (x && y)
                return sqlite3_result_double(ctx, double(y->when.msecsTo(x->when)) / 86400000.0);
        }
        const auto d = parseDate(da ? sa : sb);
        sqlite3_value *other = da ? b : a;
        // The side that is not the date, as a count of days. When it is a text that is no number
        // this is empty, and the number branch below reports the failure.
        const auto n = tb && da ? number(sb) : ta && db ? number(sa) : std::optional<double>(sqlite3_value_double(other));
        // A date less a number is a date, but a number less a date is not, so that case goes on to
        // the numbers.
        if (d && n && (da || sign > 0)) {
            DateValue r = *d;
            const double days = sign * *n;
            // Tested before the days become milliseconds, and the resulting date is tested again
            // afterwards, since a modest span can still leave the range from a date near its edge.
            if (!std::isfinite(days) || std::fabs(days) > kMaxDateSpanDays)
                dateOverflow();
            // Rounded to whole milliseconds: 1.5 days is 129,600,000.
            r.when = d->when.addMSecs(qint64(std::llround(days * 86400000.0)));
            if (!inDateRange(r.when))
                dateOverflow();
            // A plain date moved by part of a day now has a time, so it takes a shape that shows
            // one: adding 0.5 gives noon.
            if (r.shape == DateValue::Shape::Date && days != std::floor(days))
                r.shape = DateValue::Shape::Millis;
            return resultText(ctx, formatDate(r));
        }
    }
    // Whether each side is a whole number. For texts, number() overwrites the flag with what it
    // read.
    bool ia = sqlite3_value_type(a) == SQLITE_INTEGER, ib = sqlite3_value_type(b) == SQLITE_INTEGER;
    std::optional<double> x = ta ? number(sa, &ia) : std::optional<double>(sqlite3_value_double(a));
    std::optional<double> y = tb ? number(sb, &ib) : std::optional<double>(sqlite3_value_double(b));
    if (!x || !y)
        return resultError(ctx, QStringLiteral("Falha ao converter o valor '%1' para número").arg(!x ? sa : sb));
    // Two stored integers are added in 64 bits, not through the doubles above, which cannot tell
    // 9007199254740993 from 9007199254740992. An integer written as text still goes through the
    // double.
    if (ia && ib && !ta && !tb) {
        qint64 r = 0;
        const bool over = sign > 0 ? __builtin_add_overflow(sqlite3_value_int64(a), sqlite3_value_int64(b), &r)
                                   : __builtin_sub_overflow(sqlite3_value_int64(a), sqlite3_value_int64(b), &r);
        if (over)
            overflow("bigint");
        return sqlite3_result_int64(ctx, r);
    }
    resultNumber(ctx, sign > 0 ? *x + *y : *x - *y, ia && ib);
}

void tsqlAdd(sqlite3_context *ctx, int, sqlite3_value **argv) { add(ctx, 1, argv[0], argv[1]); }

void tsqlXor(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) ^ sqlite3_value_int64(argv[1]));
}
void tsqlSub(sqlite3_context *ctx, int, sqlite3_value **argv) { add(ctx, -1, argv[0], argv[1]); }

// A julian day number (julianday('now'), the statement's moment) as the local time's text to the
// second, "yyyy-MM-dd HH:mm:ss", as strftime(..., 'now', 'localtime') gives it. The change log
// stamps every row a statement writes with that moment: the last one is kept, so the rows after
// the first cost no conversion.
struct HoraLocal {
    // The second since 1970 that texto was written for.
    sqlite3_int64 segundo = 0;
    // False until a conversion has worked, so the zero in segundo is not mistaken for a kept
    // moment.
    bool valida = false;
    char texto[32] = {};
    int tamanho = 0;
};

void horaLocal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    auto *h = static_cast<HoraLocal *>(sqlite3_user_data(ctx));
    // the engine keeps the moment in whole milliseconds: the day number gives them back exactly
    const sqlite3_int64 ms = std::llround(sqlite3_value_double(argv[0]) * 86400000.0) - 210866760000000LL;
    // Rounds down on both sides of 1970: -1 ms belongs to second -1, as (1 + 999) / 1000 is 1.
    // Plain division would give 0 and share a second with what follows it.
    const sqlite3_int64 segundo = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    if (!h->valida || h->segundo != segundo) {
        const time_t t = time_t(segundo);
        std::tm tm{};
        if (!localtime_r(&t, &tm))
            return sqlite3_result_null(ctx);
        // strftime gives 0 when the text does not fit, and valida then stays false so the next
        // call tries again.
        h->tamanho = int(std::strftime(h->texto, sizeof h->texto, "%Y-%m-%d %H:%M:%S", &tm));
        h->segundo = segundo;
        h->valida = h->tamanho > 0;
    }
    // SQLite takes its own copy, since the buffer is overwritten as soon as another second comes.
    sqlite3_result_text(ctx, h->texto, h->tamanho, SQLITE_TRANSIENT);
}

// Reads the clock at each call, which is why it is registered as not deterministic.
void getdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
}

struct TypeSpec {
    QString name;   // lower case, without arguments
    int length = -2;  // -2 none given, -1 MAX
    // -1 means none given. For numeric(10,2) the field length holds the precision, 10, and this
    // one the 2.
    int scale = -1;
};

// Splits a declared type into lower-case name and arguments: "VARCHAR(MAX)" gives varchar and -1,
// "numeric(10,2)" gives numeric, 10 and 2.
TypeSpec typeSpec(const QString &decl)
{
    // a type's name is short; anything longer is no type, and kept from the expression below
    if (decl.size() > 64)
        return TypeSpec{decl.left(64).trimmed().toLower()};
    static const QRegularExpression re(QStringLiteral("^\\s*\"?([A-Za-z_ ]+?)\\s*(?:\\(\\s*(\\d+|MAX)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\"?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    TypeSpec t;
    const auto m = re.match(decl);
    // The expression admits letters, blanks and underscores in a name, so datetime2, with its
    // digit, gets its name here.
    if (!m.hasMatch()) {
        t.name = decl.trimmed().toLower();
        return t;
    }
    t.name = m.captured(1).toLower();
    if (!m.captured(2).isEmpty())
        t.length = m.captured(2).compare(QLatin1String("MAX"), Qt::CaseInsensitive) == 0 ? -1 : m.captured(2).toInt();
    if (!m.captured(3).isEmpty())
        t.scale = m.captured(3).toInt();
    return t;
}

bool isText(const QString &n)
{
    // Looking for "char" covers char, nchar, varchar and nvarchar at once. The name must already
    // be in lower case, as typeSpec() leaves it.
    return n.contains(QLatin1String("char")) || n == QLatin1String("text") || n == QLatin1String("ntext") || n == QLatin1String("sysname")
           || n == QLatin1String("uniqueidentifier") || n == QLatin1String("xml");
}

// Takes the target type, the value, an optional style and an optional declared type of the source.
// It tries text targets, then dates, then numbers; a name that fits none of the earlier branches
// ends in the last one, as a decimal.
void convert(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const TypeSpec type = typeSpec(text(argv[0]));
    sqlite3_value *v = argv[1];
    const int style = argc > 2 && !isNull(argv[2]) ? sqlite3_value_int(argv[2]) : 0;
    if (isNull(v))
        return sqlite3_result_null(ctx);
    const QString n = type.name;
    if (isText(n)) {
        QString s;
        const int vt = sqlite3_value_type(v);
        // the translator names the value's declared type where the text follows it
        const TypeSpec source = argc > 3 ? typeSpec(text(argv[3])) : TypeSpec{};
        const bool money = source.name.contains(QLatin1String("money"));
        if (money || source.name == QLatin1String("numeric")) {
            // a money has two decimals (four with style 2, grouped with style 1), a decimal its scale
            const double x = sqlite3_value_double(v);
            // A numeric declared without a scale has -1 there and is written without decimals.
            const int decimals = money ? (style == 2 ? 4 : 2) : std::max(0, source.scale);
            s = fixedDecimals(x, decimals);
            if (money && style == 1) {
                // Commas go in from the right, so the positions still to come do not shift:
                // "-1234567.89" has its point at 8, takes a comma at 5 and then at 2, giving
                // "-1,234,567.89". The lower bound steps past the sign, or "-123.45" would become
                // "-,123.45".
                const qsizetype point = s.indexOf(u'.');
                for (qsizetype i = point - 3; i > (s.startsWith(u'-') ? 1 : 0); i -= 3)
                    s.insert(i, u',');
            }
            // No length means 30, and MAX, being -1, skips the checks. A number that does not fit
            // raises instead of being cut, because its first digits would read as another number:
            // 1234.50 needs seven characters and fails in varchar(5).
            const qsizetype len = type.length == -2 ? 30 : type.length;
            if (len > 0 && s.size() > len)
                throw ValueError{QStringLiteral("Arithmetic overflow error converting %1 to data type %2.")
                                     .arg(money ? QStringLiteral("expression") : QStringLiteral("numeric"), n)};
            if (len > 0 && (n == QLatin1String("char") || n == QLatin1String("nchar")))
                s = s.leftJustified(len, u' ');
            return resultText(ctx, s);
        }
        if (style != 0 && vt == SQLITE_TEXT) {
            const auto d = parseDate(text(v));
            // A style applies to texts that hold a date. If the text is no date, or the style
            // yields nothing, the text passes through unchanged.
            s = d ? formatDateStyle(d->when, style) : QString();
            if (s.isEmpty())
                s = text(v);
        } else {
            s = numberText(v);
        }
        qsizetype len = type.length;
        if (len == -2)
            len = 30;
        if (len > kShortText)
            throw ValueError{QStringLiteral("The size (%1) given to the type '%2' exceeds the maximum allowed for any data type (8000).")
                                 .arg(len)
                                 .arg(n)};
        // Unlike the numbers above, an ordinary text is cut in silence: 'abcdef' as varchar(3) is
        // 'abc'.
        if (len > 0 && s.size() > len)
            s.truncate(len);
        if (len < 0)
            s.truncate(std::min(s.size(), kLongText));
        // The fixed types fill their length with blanks; the varying ones do not.
        if (len > 0 && (n == QLatin1String("char") || n == QLatin1String("nchar")))
            s = s.leftJustified(len, u' ');
        return resultText(ctx, s);
    }
    if (n == QLatin1String("datetime") || n == QLatin1String("smalldatetime") || n == QLatin1String("date") || n == QLatin1String("datetime2")
        || n == QLatin1String("time")) {
        // The style tells how to read a text; a number is a count of days and needs none.
        const auto d = dateArg(v, sqlite3_value_type(v) == SQLITE_TEXT ? style : 0);
        if (!d)
            return resultError(ctx, QStringLiteral("Falha ao converter o texto '%1' para data").arg(text(v)));
        if (n == QLatin1String("date"))
            return resultText(ctx, d->when.date().toString(QStringLiteral("yyyy-MM-dd")));
        if (n == QLatin1String("time"))
            return resultText(ctx, d->when.time().toString(QStringLiteral("HH:mm:ss.zzz")));
        DateValue r = *d;
        if (n == QLatin1String("smalldatetime")) {
            // Rounds to the minute by the seconds: 12:34:30 gains 30 and becomes 12:35,
            // 12:34:29.500 loses 29. The milliseconds are untouched by that step and go in the
            // next.
            r.when = r.when.addSecs(r.when.time().second() >= 30 ? 60 - r.when.time().second() : -r.when.time().second());
            r.when = r.when.addMSecs(-r.when.time().msec());
            r.shape = DateValue::Shape::Seconds;
        } else {
            r.shape = DateValue::Shape::Millis;
        }
        return resultText(ctx, formatDate(r));
    }
    // numbers
    double x = 0;
    bool integral = false;
    if (sqlite3_value_type(v) == SQLITE_TEXT || sqlite3_value_type(v) == SQLITE_BLOB) {
        const auto parsed = number(text(v), &integral);
        if (!parsed) {
            // A text that is no number may be a date, worth its days since 1900-01-01 with the
            // time as a fraction: 1900-01-02 12:00 is 1.5.
            if (const auto d = parseDate(text(v)); d && looksLikeDate(text(v)))
                x = QDate(1900, 1, 1).daysTo(d->when.date()) + d->when.time().msecsSinceStartOfDay() / 86400000.0;
            else
                return resultError(ctx, QStringLiteral("Falha ao converter o valor '%1' para o tipo %2").arg(text(v), n));
        } else {
            x = *parsed;
        }
    } else {
        x = sqlite3_value_double(v);
        integral = sqlite3_value_type(v) == SQLITE_INTEGER;
    }
    // Anything but zero is 1, fractions included.
    if (n == QLatin1String("bit"))
        return sqlite3_result_int(ctx, x != 0);
    if (n == QLatin1String("int") || n == QLatin1String("integer") || n == QLatin1String("bigint") || n == QLatin1String("smallint")
        || n == QLatin1String("tinyint")) {
        struct Range { const char *name; qint64 lo, hi; };
        // The order matters: index 4 is the starting choice and index 3 is the alias that messages
        // show as "int".
        static const Range ranges[] = {
            {"tinyint", 0, 255}, {"smallint", -32768, 32767}, {"int", std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()},
            {"integer", std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()},
            {"bigint", std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}};
        const Range *range = &ranges[4];
        for (const Range &r : ranges)
            if (n == QLatin1String(r.name))
                range = &r;
        const char *shown = range == &ranges[3] ? "int" : range->name;
        qint64 i = 0;
        if (sqlite3_value_type(v) == SQLITE_INTEGER) {
            // Read again from the value, since x went through a double and may have lost the last
            // digits of a large integer.
            i = sqlite3_value_int64(v);
        } else {
            // 2^63 is the first double beyond a bigint
            const double t = std::trunc(x);
            if (!std::isfinite(t) || t < -9223372036854775808.0 || t >= 9223372036854775808.0)
                overflow(shown);
            // The fraction is dropped, not rounded: -1.9 becomes -1.
            i = qint64(t);
        }
        if (i < range->lo || i > range->hi)
            overflow(shown);
        return sqlite3_result_int64(ctx, i);
    }
    if (n == QLatin1String("float") || n == QLatin1String("real"))
        return sqlite3_result_double(ctx, x);
    // Decimals: for these the first argument is the precision, at most 38 and 18 when absent.
    int scale = type.scale;
    int precision = type.length > 0 ? int(std::min(type.length, 38)) : 18;
    const bool money = n.contains(QLatin1String("money"));
    if (money) {
        scale = 4;
        precision = 19;
    } else if (scale < 0) {
        scale = 0;   // NUMERIC(p) keeps no decimals
    }
    if (scale > 38 || scale > precision)
        throw ValueError{QStringLiteral("The scale (%1) for column '%2' must be within the range 0 to %3.").arg(scale).arg(n).arg(precision)};
    // Rounding comes before the size check, because it can add a digit. In numeric(5,2), 999.999
    // becomes 1000, which reaches the limit of 10^3 and overflows.
    const double f = std::pow(10.0, scale);
    const double r = std::round(x * f) / f;
    // the digits before the point are the precision less the scale
    if (!std::isfinite(r) || std::fabs(r) >= std::pow(10.0, precision - scale))
        overflow(money ? "money" : "numeric");
    // Without decimals the result is stored as an integer, provided it fits in 64 bits.
    if (scale == 0 && std::fabs(r) < 9223372036854775808.0)
        return sqlite3_result_int64(ctx, qint64(r));
    sqlite3_result_double(ctx, r);
}

// In lower case, so DAY and day name the same part to the date functions.
QString partArg(sqlite3_value *v) { return text(v).toLower(); }

void tsqlDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const auto d = dateArg(argv[2]);
    if (!d)
        return resultError(ctx, QStringLiteral("Falha ao converter o texto '%1' para data").arg(text(argv[2])));
    // The count is an int to the server: intArg() drops a fraction and raises beyond the range. An
    // empty result is reported as an unknown part, while a date that went too far is caught just
    // after.
    const auto r = dateAdd(partArg(argv[0]), intArg(argv[1]), *d);
    if (!r)
        return resultError(ctx, QStringLiteral("Parte de data inválida: ") + text(argv[0]));
    if (!inDateRange(r->when))
        dateOverflow();
    resultText(ctx, formatDate(*r));
}

void tsqlDateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const auto a = dateArg(argv[1]), b = dateArg(argv[2]);
    if (!a || !b)
        return resultError(ctx, QStringLiteral("Falha ao converter o texto '%1' para data").arg(text(!a ? argv[1] : argv[2])));
    const auto r = dateDiff(partArg(argv[0]), a->when, b->when);
    if (!r)
        return resultError(ctx, QStringLiteral("Parte de data inválida: ") + text(argv[0]));
    // dateDiff() counts in 64 bits, but the server's result is an int, so a larger count is an
    // error and is not cut down.
    if (*r < std::numeric_limits<qint32>::min() || *r > std::numeric_limits<qint32>::max())
        return resultError(ctx, QStringLiteral("The datediff function resulted in an overflow. The number of dateparts separating two "
                                               "date/time instances is too large. Try to use datediff with a less precise datepart."));
    sqlite3_result_int64(ctx, *r);
}

void tsqlDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const auto d = dateArg(argv[1]);
    if (!d)
        return resultError(ctx, QStringLiteral("Falha ao converter o texto '%1' para data").arg(text(argv[1])));
    const auto r = datePart(partArg(argv[0]), d->when);
    if (!r)
        return resultError(ctx, QStringLiteral("Parte de data inválida: ") + text(argv[0]));
    sqlite3_result_int(ctx, *r);
}

void tsqlDateName(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const auto d = dateArg(argv[1]);
    if (!d)
        return resultError(ctx, QStringLiteral("Falha ao converter o texto '%1' para data").arg(text(argv[1])));
    resultText(ctx, dateName(partArg(argv[0]), d->when));
}

// Answers 0 for NULL, and also for numbers, which dateArg() would take as days.
void tsqlIsDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_TEXT && parseDate(text(argv[0])).has_value());
}

// A text is numeric exactly when number() can read it, the same reader that convert and add use.
// NULL gives 0.
void tsqlIsNumeric(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int t = sqlite3_value_type(argv[0]);
    sqlite3_result_int(ctx, t == SQLITE_INTEGER || t == SQLITE_FLOAT || (t == SQLITE_TEXT && number(text(argv[0])).has_value()));
}

// Blanks at the end do not count: 'ab  ' is 2. The count is in UTF-16 units, so a character stored
// as a surrogate pair counts as two, where tsqlDataLength counts one.
void tsqlLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, stripTrailingBlanks(numberText(argv[0])).size());
}

// Writes a number right-aligned in a fixed width, by default 10 wide without decimals. A whole
// part that does not fit gives a row of asterisks.
void tsqlStr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if ((argc > 1 && isNull(argv[1])) || (argc > 2 && isNull(argv[2])))
        return sqlite3_result_null(ctx);
    const qint64 len = argc > 1 ? intArg(argv[1]) : 10;
    const qint64 wantedDecimals = argc > 2 ? intArg(argv[2]) : 0;
    // the server gives NULL for a negative size or one beyond 8,000
    if (len <= 0 || len > kShortText || wantedDecimals < 0)
        return sqlite3_result_null(ctx);
    const int dec = int(std::min<qint64>(wantedDecimals, 16));
    const double x = sqlite3_value_double(argv[0]);
    if (std::isnan(x))
        return sqlite3_result_null(ctx);
    if (!std::isfinite(x))
        return resultText(ctx, QString(len, u'*'));
    QString s = QString::number(x, 'f', dec);
    if (s.size() > len) {
        // decimals give way first, then the number does not fit
        const qsizetype point = s.indexOf(u'.');
        // The sign is part of this length, so a negative number needs one place more.
        const qsizetype intLen = point < 0 ? s.size() : point;
        if (intLen > len)
            return resultText(ctx, QString(len, u'*'));
        // What is left after the whole part and the point. For 123.456 in width 5 with 2 decimals,
        // "123.46" is too long, one decimal fits and "123.5" results. It can be -1 when the whole
        // part fills the width, hence the floor of 0 below.
        const int fit = int(std::min<qint64>(len - intLen - 1, 16));
        s = QString::number(x, 'f', std::max(0, fit));
        // Rounding to fewer decimals can lengthen the whole part: 99.96 in width 4 becomes
        // "100.0", which is too long again, so the number is written as "100".
        if (s.size() > len)
            s = QString::number(std::round(x), 'f', 0);
    }
    resultText(ctx, s.rightJustified(len, u' '));
}

// The characters of the whole value (SQLite's length() stops at a NUL), the bytes of a blob.
void tsqlDataLength(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB)
        return sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
    const auto *p = sqlite3_value_text(argv[0]);
    const int bytes = sqlite3_value_bytes(argv[0]);
    qint64 characters = 0;
    // Counts each byte that is not a UTF-8 continuation byte, which is one per character: "é" has
    // two bytes and counts once.
    for (int i = 0; i < bytes; ++i)
        characters += (p[i] & 0xC0) != 0x80;
    sqlite3_result_int64(ctx, characters);
}

void tsqlRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return resultError(ctx, QStringLiteral("Parâmetro de comprimento inválido para a função RIGHT"));
    // Asking for more characters than there are gives the whole text.
    resultText(ctx, numberText(argv[0]).right(n));
}

void tsqlReplicate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const qint64 times = sqlite3_value_int64(argv[1]);
    if (times < 0)
        return sqlite3_result_null(ctx);
    const QString s = numberText(argv[0]);
    // Also keeps an empty text away from the division by its size below.
    if (s.isEmpty() || times == 0)
        return resultText(ctx, QString());
    // whole copies up to the limit, then the part that still fits, as the server cuts
    const qsizetype limit = textLimit(s.size());
    // Bounded before anything is built, so a huge count cannot take the memory. Three characters
    // repeated 5,000 times have a limit of 8,000: 2,666 whole copies make 7,998, and two more
    // characters complete it.
    const qsizetype whole = qsizetype(std::min<qint64>(times, limit / s.size()));
    QString out = s.repeated(whole);
    if (whole < times && out.size() < limit)
        out += s.left(limit - out.size());
    resultText(ctx, out);
}

void tsqlReverse(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // by characters: a pair of surrogates stays in its order
    const QList<uint> points = numberText(argv[0]).toUcs4();
    QString out;
    out.reserve(points.size());
    for (auto it = points.crbegin(); it != points.crend(); ++it) {
        const char32_t c = char32_t(*it);
        out += QString::fromUcs4(&c, 1);
    }
    resultText(ctx, out);
}

void tsqlRound(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const double x = sqlite3_value_double(argv[0]);
    const qint64 digits = intArg(argv[1]);
    // Any value but zero in the third argument cuts instead of rounding; a NULL there means
    // rounding and does not make the result NULL.
    const bool truncate = !isNull(argv[2]) && sqlite3_value_int64(argv[2]) != 0;
    double r = x;
    if (!std::isfinite(x) || digits > 308) {
        r = x;  // nothing below the last digit a double holds
    } else if (digits < -308) {
        r = 0;
    } else {
        // Negative digits round to the left of the point: 1250 with -2 scales to 12.5, rounds to
        // 13 and returns as 1300.
        const double f = std::pow(10.0, double(digits));
        const double scaled = x * f;
        // When scaling overflows, a number of 1 or more keeps its value: the digits asked for lie
        // far beyond the precision of a double that size.
        if (std::isfinite(scaled) && f != 0)
            r = (truncate ? std::trunc(scaled) : std::round(scaled)) / f;
        else if (f == 0 || std::fabs(x) < 1)
            r = 0;
    }
    // An integer stays an integer after rounding.
    resultNumber(ctx, r, sqlite3_value_type(argv[0]) == SQLITE_INTEGER);
}

void charindex(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2])))
        return sqlite3_result_null(ctx);
    // Both sides are folded, so 'b' is found in 'aBc' at 2, and the position holds in the original
    // text.
    const QString what = fold(numberText(argv[0])), in = fold(numberText(argv[1]));
    const qint64 start = argc > 2 ? std::max<qint64>(1, sqlite3_value_int64(argv[2])) : 1;
    if (what.isEmpty())
        return sqlite3_result_int(ctx, 0);
    // The server counts from 1 and SQLite's caller expects the same; a miss is -1 from indexOf and
    // becomes 0. A start below 1 was raised to 1 above.
    sqlite3_result_int64(ctx, in.indexOf(what, start - 1) + 1);
}

void upper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // Takes the place of SQLite's own upper(), which changes ASCII letters alone, so accented
    // letters change too.
    resultText(ctx, numberText(argv[0]).toUpper());
}

void lower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, numberText(argv[0]).toLower());
}

// ---------------------------------------------------------------- catalogue

qint64 objectId(const QString &name)
{
    // stable across runs and handles: the catalogue views compute the same number
    quint32 h = 2166136261u;
    // The name is folded first, so every spelling of it gives the same number. The product wraps
    // at 32 bits by design, as unsigned arithmetic does.
    for (char c : fold(name).toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    // Keeps 31 bits, so the number is never negative and fits the server's int, and sets the
    // lowest so that it is never 0.
    return qint64(h & 0x7fffffff) | 1;
}

// Computes the number without looking whether such an object exists; objectIdOf() does look.
void tsqlObjectId(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, objectId(text(argv[0])));
}

// Splits at the dots outside brackets and quotes, and drops the delimiters: "[my.db]..[T]" gives
// "my.db", an empty part and "T". There is always at least one part, so callers may take the last.
QStringList splitObjectName(const QString &full)
{
    QStringList parts;
    QString cur;
    QChar close;
    for (QChar c : full) {
        if (!close.isNull()) {
            if (c == close) close = QChar();
            else cur += c;
        } else if (c == u'[') {
            close = u']';
        } else if (c == u'"') {
            close = u'"';
        } else if (c == u'.') {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur.trimmed();
    return parts;
}

// Looks the name up on the handle running the statement, first among tables, views and triggers,
// then among named keys, and gives NULL when nothing matches. The answer follows the current
// catalogue, so it is not registered as deterministic.
void objectIdOf(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const QStringList parts = splitObjectName(text(argv[0]));
    const QString name = parts.last();
    // With three parts or more the first is the database; the owner in between is ignored.
    const QString database = parts.size() >= 3 ? parts.first() : QString();
    QString wantedType = argc > 1 && !isNull(argv[1]) ? text(argv[1]).trimmed().toUpper() : QString();
    // A name with "#" or in tempdb is sought in SQLite's temp schema alone, and any other name
    // everywhere but there.
    const bool temp = name.startsWith(u'#') || database.compare(QLatin1String("tempdb"), Qt::CaseInsensitive) == 0;
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    const char *sql = "SELECT \"schema\", name, type FROM pragma_table_list WHERE type IN ('table', 'view') "
                      "UNION ALL SELECT 'main', name, 'trigger' FROM main.sqlite_master WHERE type = 'trigger' "
                      "UNION ALL SELECT 'temp', name, 'trigger' FROM temp.sqlite_master WHERE type = 'trigger'";
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return resultError(ctx, QString::fromUtf8(sqlite3_errmsg(db)));
    }
    const QString wanted = fold(name), wantedDb = fold(database);
    std::optional<QString> found;
    bool foundInDb = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString schema = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        const QString n = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)));
        if ((schema == QLatin1String("temp")) != temp || fold(n) != wanted)
            continue;
        const QString xtype = type == QLatin1String("view") ? QStringLiteral("V") : type == QLatin1String("trigger") ? QStringLiteral("TR") : QStringLiteral("U");
        if (!wantedType.isEmpty() && wantedType != xtype)
            continue;
        // a named database picks its attached schema when there is one
        const bool inDb = !database.isEmpty() && fold(schema) == wantedDb;
        // The first match stands until one in the named database turns up, and that one is not
        // replaced. If no attached schema has that name, the first match is still the answer.
        if (!found || (inDb && !foundInDb)) {
            found = n;
            foundInDb = inDb;
        }
    }
    sqlite3_finalize(st);
    // the named keys of the tables are objects of the database too (xtype 'F', 'PK')
    if (!found && !temp && (wantedType.isEmpty() || wantedType == u"F" || wantedType == u"PK")) {
        // The schema names are collected first, so this statement is finished before st is used
        // again for each schema.
        std::vector<QString> schemas;
        if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_database_list WHERE name <> 'temp'", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                schemas.push_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
        for (const QString &schema : schemas) {
            if (found)
                break;
            QString q = schema;
            // A quote inside a quoted name is written twice, or it would end the name early.
            q.replace(u'"', QLatin1String("\"\""));
            const QByteArray list = (QStringLiteral("SELECT sql FROM \"") + q + QStringLiteral("\".sqlite_master WHERE type = 'table' AND sql IS NOT NULL")).toUtf8();
            if (sqlite3_prepare_v2(db, list.constData(), -1, &st, nullptr) != SQLITE_OK) {
                sqlite3_finalize(st);
                continue;
            }
            // SQLite does not list constraint names, so they are read from the text of each CREATE
            // TABLE. The break below leaves the inner loop, and found ends the outer one.
            while (!found && sqlite3_step(st) == SQLITE_ROW)
                for (const auto &[key, kind] : constraintNames(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))))
                    if (fold(key) == wanted && (wantedType.isEmpty() || wantedType == kind)) {
                        found = key;
                        break;
                    }
            sqlite3_finalize(st);
        }
    }
    if (!found)
        return sqlite3_result_null(ctx);
    // Uses the stored name, and the folding inside objectId() makes it the same number the wanted
    // spelling gives.
    sqlite3_result_int64(ctx, objectId(*found));
}

// The names of a table's foreign keys, as a JSON array, for the catalogue views.
void tsqlForeignKeys(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QJsonArray names;
    // NULL gives an empty array, so a view that reads the JSON needs no special case.
    if (!isNull(argv[0]))
        for (const auto &[key, kind] : constraintNames(text(argv[0])))
            if (kind == u"F")
                names.append(key);
    resultText(ctx, QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact)));
}

// The second argument chooses what to tell about a declared type: name, id, length, precision or
// scale. Another word, or a type without that property, gives NULL.
void typeInfo(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const TypeSpec t = typeSpec(text(argv[0]));
    const QString what = text(argv[1]).toLower();
    static const std::pair<const char *, int> ids[] = {
        {"int", 56}, {"integer", 56}, {"varchar", 167}, {"char", 175}, {"nvarchar", 231}, {"nchar", 239},
        {"text", 35}, {"ntext", 99}, {"datetime", 61}, {"smalldatetime", 58}, {"date", 40}, {"numeric", 108},
        {"decimal", 106}, {"dec", 106}, {"money", 60}, {"smallmoney", 122}, {"float", 62}, {"real", 59},
        {"bit", 104}, {"tinyint", 48}, {"smallint", 52}, {"bigint", 127}, {"image", 34}, {"varbinary", 165},
        {"binary", 173}, {"uniqueidentifier", 36}, {"sysname", 231}, {"time", 41}, {"datetime2", 42}};
    // The two aliases become their full names here; the id search uses the name as written, for
    // which the table has its own entries.
    const QString name = t.name == QLatin1String("integer") ? QStringLiteral("int") : t.name == QLatin1String("dec") ? QStringLiteral("decimal") : t.name;
    if (what == QLatin1String("name"))
        return resultText(ctx, name);
    if (what == QLatin1String("id")) {
        for (const auto &[n, id] : ids)
            if (t.name == QLatin1String(n))
                return sqlite3_result_int(ctx, id);
        return sqlite3_result_null(ctx);
    }
    if (what == QLatin1String("length")) {
        if (!isText(name) && !name.contains(QLatin1String("binary")))
            return sqlite3_result_null(ctx);
        // A type declared without a length has length 1 here, while convert() takes 30 for it. MAX
        // comes out as -1.
        return sqlite3_result_int(ctx, t.length == -2 ? 1 : t.length);
    }
    if (what == QLatin1String("precision")) {
        if (name == QLatin1String("numeric") || name == QLatin1String("decimal"))
            return sqlite3_result_int(ctx, t.length == -2 ? 18 : t.length);
        if (name == QLatin1String("int")) return sqlite3_result_int(ctx, 10);
        if (name == QLatin1String("money")) return sqlite3_result_int(ctx, 19);
        if (name == QLatin1String("float")) return sqlite3_result_int(ctx, 53);
        return sqlite3_result_null(ctx);
    }
    if (what == QLatin1String("scale")) {
        if (name == QLatin1String("numeric") || name == QLatin1String("decimal"))
            return sqlite3_result_int(ctx, t.scale < 0 ? 0 : t.scale);
        if (name == QLatin1String("money")) return sqlite3_result_int(ctx, 4);
        if (name == QLatin1String("int")) return sqlite3_result_int(ctx, 0);
        return sqlite3_result_null(ctx);
    }
    sqlite3_result_null(ctx);
}

void nothing(sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_null(ctx); }

}

// Without this SQLite takes a double-quoted name it does not know for a text, and a misspelled
// column would yield its own name instead of an error.
void strictQuotes(sqlite3 *db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

// Called for each handle, as SQLite keeps functions and collations per connection. Registering
// like, upper and lower replaces the built-in ones on that handle.
void installFunctions(sqlite3 *db)
{
    strictQuotes(db);
    // Indexes are stored in the order this function gives, so a change to it leaves existing ones
    // unusable until they are rebuilt.
    sqlite3_create_collation(db, kCollation, SQLITE_UTF8, nullptr, collate);
    using Fn = void (*)(sqlite3_context *, int, sqlite3_value **);
    // The deterministic flag lets SQLite compute a call with constant arguments once and use the
    // function in an index. It is false for those that depend on the clock, the catalogue or the
    // session.
    struct Def { const char *name; int argc; bool deterministic; Fn f; };
    static const Def defs[] = {
        {"like", 2, true, guarded<like>},
        {"like", 3, true, guarded<like>},
        {"getdate", 0, false, guarded<getdate>},
        {"tsql_add", 2, true, guarded<tsqlAdd>},
        {"tsql_sub", 2, true, guarded<tsqlSub>},
        {"tsql_xor", 2, true, guarded<tsqlXor>},
        {"tsql_convert", 2, true, guarded<convert>},
        {"tsql_convert", 3, true, guarded<convert>},
        {"tsql_convert", 4, true, guarded<convert>},
        {"tsql_dateadd", 3, true, guarded<tsqlDateAdd>},
        {"tsql_datediff", 3, true, guarded<tsqlDateDiff>},
        {"tsql_datepart", 2, true, guarded<tsqlDatePart>},
        {"tsql_datename", 2, true, guarded<tsqlDateName>},
        {"tsql_isdate", 1, true, guarded<tsqlIsDate>},
        {"tsql_isnumeric", 1, true, guarded<tsqlIsNumeric>},
        {"tsql_len", 1, true, guarded<tsqlLen>},
        {"tsql_str", 1, true, guarded<tsqlStr>},
        {"tsql_str", 2, true, guarded<tsqlStr>},
        {"tsql_str", 3, true, guarded<tsqlStr>},
        {"tsql_right", 2, true, guarded<tsqlRight>},
        {"tsql_datalength", 1, true, guarded<tsqlDataLength>},
        {"tsql_replicate", 2, true, guarded<tsqlReplicate>},
        {"tsql_reverse", 1, true, guarded<tsqlReverse>},
        {"tsql_round", 3, true, guarded<tsqlRound>},
        {"charindex", 2, true, guarded<charindex>},
        {"charindex", 3, true, guarded<charindex>},
        {"upper", 1, true, guarded<upper>},
        {"lower", 1, true, guarded<lower>},
        {"tsql_object_id", 1, true, guarded<tsqlObjectId>},
        {"object_id", 1, false, guarded<objectIdOf>},
        {"object_id", 2, false, guarded<objectIdOf>},
        {"tsql_typeinfo", 2, true, guarded<typeInfo>},
        {"tsql_foreign_keys", 1, true, guarded<tsqlForeignKeys>},
        // the provider replaces these with the session's login and database
        {"suser_sname", 0, false, guarded<nothing>},
        {"suser_sname", 1, false, guarded<nothing>},
        {"db_name", 0, false, guarded<nothing>},
        {"db_name", 1, false, guarded<nothing>},
    };
    // SQLite tells functions apart by name and number of arguments, so each accepted count needs
    // its own entry.
    for (const Def &d : defs)
        sqlite3_create_function_v2(db, d.name, d.argc, SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0), nullptr, d.f,
                                   nullptr, nullptr, nullptr);
    // The only function here with state: each handle gets its own HoraLocal, which SQLite deletes
    // through the last argument when the function is replaced or the handle closes.
    sqlite3_create_function_v2(db, "tessela_hora_local", 1, SQLITE_UTF8, new HoraLocal, guarded<horaLocal>, nullptr, nullptr,
                               [](void *p) { delete static_cast<HoraLocal *>(p); });
    installNumberHelpers(db);
}

}
