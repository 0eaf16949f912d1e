// The pt-BR formats of numbers and dates: comma for decimals, dot for thousands, dd/mm/yyyy.
#include "platform/db/FieldFormat.h"
#include "platform/pascal/Ast_p.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace pascal {

namespace {

// Day zero of the dates kept as doubles: the whole part counts days from here and the fraction is
// the share of the day gone by. So 1.0 is 31/12/1899 and 2.0 is 01/01/1900. Both directions of the
// conversion must use this same date, or stored values would shift.
const QDate &dateZero()
{
    static const QDate zero(1899, 12, 30);
    return zero;
}

// Indexed by month minus one. The short names are the first three letters of these, so "março"
// gives "mar".
const QStringList &monthNames()
{
    static const QStringList m = {QStringLiteral("janeiro"),  QStringLiteral("fevereiro"), QStringLiteral("março"),
                                  QStringLiteral("abril"),    QStringLiteral("maio"),      QStringLiteral("junho"),
                                  QStringLiteral("julho"),    QStringLiteral("agosto"),    QStringLiteral("setembro"),
                                  QStringLiteral("outubro"),  QStringLiteral("novembro"),  QStringLiteral("dezembro")};
    return m;
}

// Sunday comes first because callers index with dayOfWeek() % 7: Qt numbers Monday 1 to Sunday 7,
// and the remainder turns Sunday into 0.
const QStringList &dayNames()
{
    static const QStringList d = {QStringLiteral("domingo"),       QStringLiteral("segunda-feira"),
                                  QStringLiteral("terça-feira"),   QStringLiteral("quarta-feira"),
                                  QStringLiteral("quinta-feira"),  QStringLiteral("sexta-feira"),
                                  QStringLiteral("sábado")};
    return d;
}

using db::groupThousands;

// Fixed notation with `decimals` places, rounded as the field formats and reports round.
void fixedDigits(double d, int decimals, QString &intPart, QString &fracPart)
{
    const QString all = db::roundedDigits(d, decimals);
    const qsizetype point = all.indexOf(u'.');
    // When the text has no point, fracPart comes back empty, and callers test for that to leave
    // the comma out.
    intPart = point < 0 ? all : all.left(point);
    fracPart = point < 0 ? QString() : all.mid(point + 1);
}

} // namespace

double dateTimeFromQt(const QDateTime &dt)
{
    // An invalid date becomes 0, which cannot be told apart from midnight of day zero.
    if (!dt.isValid())
        return 0;
    return double(dateZero().daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime dateTimeToQt(double dt)
{
    // floor, not truncation, keeps the time of day positive before day zero: -0.75 is day -1 plus
    // 0.25, that is 29/12/1899 06:00, the same reading dateTimeFromQt writes.
    double whole = std::floor(dt);
    qint64 ms = qint64(std::llround((dt - whole) * 86400000.0));
    // Rounding to the millisecond can reach a full day, which is no valid QTime. A value like
    // 1.999999999999 rounds to 86400000 ms and is carried over to midnight of day 2.
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += 1;
    }
    return QDateTime(dateZero().addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// Shortest form with at most 15 significant digits, which hides binary noise: 0.1 + 0.2 gives
// "0,3". No thousands dots are written, so strToFloat can read a finite result back.
QString floatToStr(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NAN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QString s = QString::number(d, 'g', 15);
    const int e = int(s.indexOf(u'e'));
    if (e >= 0) { // 1.5e+20 → 1,5E20; 1e-07 → 1E-7
        QString mant = s.left(e), exp = s.mid(e + 1);
        const bool neg = exp.startsWith(u'-');
        exp.remove(0, (exp.startsWith(u'-') || exp.startsWith(u'+')) ? 1 : 0);
        // The last digit of the exponent stays even when it is a zero.
        while (exp.size() > 1 && exp.startsWith(u'0'))
            exp.remove(0, 1);
        s = mant + u'E' + (neg ? QStringLiteral("-") : QString()) + exp;
    }
    s.replace(u'.', u',');
    return s;
}

bool strToFloat(const QString &text, double &out)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+(,\d*)?|,\d+)([eE][+-]?\d+)?$)"));
    const QString s = text.trimmed();
    if (!number.match(s).hasMatch())
        return false;
    QString c = s;
    c.replace(u',', u'.');
    bool ok = false;
    out = c.toDouble(&ok);
    return ok;
}

// Picks the section for the sign of d, reads it into placeholders and texts, then lays the rounded
// digits over them. In the mask the point is the decimal mark and the comma asks for grouping,
// whatever the output shows: "#,##0.00" with 1234.5 gives "1.234,50".
QString formatFloat(const QString &maskText, double d)
{
    // sections: positive;negative;zero, quoted texts kept as they stand
    QStringList sections;
    {
        QString cur;
        QChar quote;
        for (const QChar c : maskText) {
            // Inside quotes a semicolon does not split the mask. The quotes are kept in the
            // section because the reading loop below needs them to tell texts from placeholders.
            if (!quote.isNull()) {
                cur += c;
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == u'"' || c == u'\'') {
                quote = c;
                cur += c;
            } else if (c == u';') {
                sections << cur;
                cur.clear();
            } else {
                cur += c;
            }
        }
        // The last section is added even when empty, so sections[0] exists for an empty mask too.
        sections << cur;
    }
    QString mask = sections[0];
    bool minus = d < 0;
    // A negative section carries its own sign, so none is added: "0.00;(0.00)" with -5 gives
    // "(5,00)". If that section is missing or empty, the first one is used with a minus in front.
    if (d < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        mask = sections[1];
        minus = false;
    }
    if (mask.isEmpty() && sections.size() == 1)
        return floatToStr(d);

    // read the mask: placeholders of the integer part (with the texts between them), decimals, exponent
    struct Piece {
        // True for a "0" or "#" placeholder, false for a text that sits between placeholders; only
        // the latter fills the text field.
        bool digit;
        bool zero;
        QString text;
    };
    std::vector<Piece> intPieces;
    QString prefix, suffix;
    // maxDec is where the value is rounded; minDec is how many decimals stay even when they are
    // zeros. It follows the last "0", so "0.0#" gives 1 and 2, and "0.#0" gives 2 and 2.
    int minDec = 0, maxDec = 0;
    bool thousands = false, inFrac = false, seenDigit = false, exponent = false, expSign = false;
    int expDigits = 0;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'"' || c == u'\'') {
            // A quote that is never closed runs to the end of the mask. i is left on the closing
            // quote, and the loop's own step moves past it.
            const int end = int(mask.indexOf(c, i + 1));
            const QString lit = mask.mid(i + 1, (end < 0 ? mask.size() : end) - i - 1);
            i = end < 0 ? int(mask.size()) : end;
            if (!seenDigit)
                prefix += lit;
            else if (inFrac || exponent)
                suffix += lit;
            else
                intPieces.push_back({false, false, lit});
            continue;
        }
        if (exponent) {
            if (c == u'0') {
                ++expDigits;
                continue;
            }
            suffix += c;
            continue;
        }
        // E starts an exponent only after a placeholder or the point and directly before a sign;
        // otherwise it is plain text. "E+" writes the plus of exponents that are not negative,
        // "E-" leaves it out.
        if ((c == u'E' || c == u'e') && i + 1 < mask.size() && (mask[i + 1] == u'+' || mask[i + 1] == u'-') && seenDigit) {
            exponent = true;
            expSign = mask[i + 1] == u'+';
            ++i;
            continue;
        }
        if (c == u'0' || c == u'#') {
            seenDigit = true;
            if (inFrac) {
                ++maxDec;
                if (c == u'0')
                    minDec = maxDec;
            } else {
                intPieces.push_back({true, c == u'0', QString()});
            }
            continue;
        }
        // The point counts as a digit seen, so in a mask like ".00 kg" the text lands in the
        // suffix and not the prefix. A second point is plain text.
        if (c == u'.' && !inFrac) {
            inFrac = true;
            seenDigit = true;
            continue;
        }
        // Only the presence of a comma before the point matters, not its place: "#,0" groups just
        // as "#,##0" does.
        if (c == u',' && !inFrac) {
            thousands = true;
            continue;
        }
        if (!seenDigit)
            prefix += c;
        else if (inFrac)
            suffix += c;
        else
            intPieces.push_back({false, false, QString(c)});
    }
    // trailing texts of the integer part belong after the number
    while (!intPieces.empty() && !intPieces.back().digit && !inFrac) {
        // The texts are taken from the back, so each must be put in front to keep their order: "0
        // kg" yields "g", then "kg", then " kg".
        suffix.prepend(intPieces.back().text);
        intPieces.pop_back();
    }
    int minInt = 0;
    {
        int count = 0;
        bool zeroSeen = false;
        for (const Piece &p : intPieces) {
            if (!p.digit)
                continue;
            if (p.zero)
                zeroSeen = true;
            // The first "0" makes itself and each placeholder to its right compulsory, so "#0##"
            // needs at least three digits.
            if (zeroSeen)
                ++count;
        }
        minInt = count;
    }

    QString intDigits, fracDigits, expText;
    double value = std::fabs(d);
    if (exponent) {
        // Zero has no logarithm, so its exponent is set to 0.
        int e = value == 0 ? 0 : int(std::floor(std::log10(value)));
        const int intPlaces = std::max<int>(1, int(std::count_if(intPieces.begin(), intPieces.end(), [](const Piece &p) { return p.digit; })));
        // The mantissa gets as many integer digits as the mask has places. With "00.0E+0", 12345
        // has exponent 4, lowered to 3 for the two places, and shows as "12,3E+3".
        e -= intPlaces - 1;
        value /= std::pow(10.0, e);
        fixedDigits(value, maxDec, intDigits, fracDigits);
        QString ed = QString::number(std::abs(e));
        while (ed.size() < expDigits)
            ed.prepend(u'0');
        expText = QStringLiteral("E") + (e < 0 ? QStringLiteral("-") : expSign ? QStringLiteral("+") : QString()) + ed;
    } else {
        fixedDigits(value, maxDec, intDigits, fracDigits);
    }
    // Optional decimals go only while they are trailing zeros: 1.5 under "0.0#" is rounded to "50"
    // and cut to "5", giving "1,5".
    while (fracDigits.size() > minDec && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);
    // Without a compulsory integer digit the lone zero is dropped, so 0.5 under "#.00" shows as
    // ",50".
    if (intDigits == QLatin1String("0") && minInt == 0)
        intDigits.clear();
    while (intDigits.size() < minInt)
        intDigits.prepend(u'0');
    // Empty digit strings pass this test as well, so -0.3 under "#" shows nothing at all rather
    // than a bare minus.
    if (minus && intDigits.count(u'0') == intDigits.size() && fracDigits.count(u'0') == fracDigits.size())
        minus = false; // -0,00 shows as 0,00
    // Only an exact zero takes the third section; a small value that merely rounds to zero stays
    // with its own. The section holds no unquoted semicolon, so the call goes one level deep.
    if (d == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return formatFloat(sections[2], 0);

    QString intText;
    const bool literals = std::any_of(intPieces.begin(), intPieces.end(), [](const Piece &p) { return !p.digit; });
    // Grouping takes precedence: with a comma in the mask, texts between the integer placeholders
    // are not written.
    if (thousands || !literals) {
        intText = thousands ? groupThousands(intDigits) : intDigits;
    } else {
        // digits fill the placeholders from the right, the texts between them stay in place
        int k = int(intDigits.size());
        QString out;
        int firstDigit = 0;
        // The search ends because a text enters intPieces only after a placeholder has.
        while (!intPieces[size_t(firstDigit)].digit)
            ++firstDigit;
        for (int p = int(intPieces.size()) - 1; p >= 0; --p) {
            const Piece &piece = intPieces[size_t(p)];
            if (!piece.digit) {
                // A text is written only while digits remain to its left, so 12 under "##-##" is
                // "12" and not "-12".
                if (k > 0)
                    out.prepend(piece.text);
                continue;
            }
            // The leftmost placeholder takes all the digits still left, so none is lost when the
            // number is longer than the mask: 12345 under "00-00" gives "123-45".
            if (p == firstDigit) {
                out.prepend(intDigits.left(k));
                k = 0;
            } else if (k > 0) {
                out.prepend(intDigits[--k]);
            }
        }
        intText = out;
    }
    QString result = prefix + intText;
    if (!fracDigits.isEmpty())
        result += u',' + fracDigits;
    result += expText + suffix;
    // The sign goes before the prefix text, not next to the digits.
    return (minus ? QStringLiteral("-") : QString()) + result;
}

// Expands placeholders of the form %index:-width.precision type, where all but the type may be
// absent. next walks through args, and an index moves it. The code relies on raiseConvert not
// returning: the argument is read right after the bounds test. Example: "%-5d|" with 42 gives "42
// |".
QString formatText(const QString &fmt, const ValueList &args, const State &st, const Node *at)
{
    QString out;
    size_t next = 0;
    const int n = int(fmt.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = fmt[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        if (i + 1 < n && fmt[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        const int start = i;
        ++i;
        // widths and precisions past any text's size are kept at that bound, not wrapped round
        constexpr qint64 kLargest = std::numeric_limits<int>::max();
        // Reads a run of digits, or takes the next argument for "*", and tells whether there was
        // either. It moves both i and next, which is why the index attempt below saves them.
        auto number = [&](int &value) {
            bool any = false;
            qint64 v = 0;
            if (i < n && fmt[i] == u'*') {
                ++i;
                if (next >= args.size())
                    raiseConvert(QStringLiteral("Formato '%1' inválido ou incompatível com o argumento").arg(fmt));
                value = int(std::clamp<qint64>(args[next++].toInt(), -kLargest, kLargest));
                return true;
            }
            while (i < n && fmt[i].isDigit()) {
                // Capping at each step, not at the end, keeps v * 10 from overflowing on a long
                // run of digits.
                v = std::min(v * 10 + fmt[i].digitValue(), kLargest);
                ++i;
                any = true;
            }
            value = int(v);
            return any;
        };
        int value = 0;
        const int save = i;
        const size_t saveNext = next; // a "*" read here is the width's, read again below
        if (number(value) && i < n && fmt[i] == u':') { // %1:s
            // Later placeholders go on from here: after "%1:s" a plain "%s" takes argument 2. A
            // negative index from "*" turns into a huge size_t and fails the bounds test below.
            next = size_t(value);
            ++i;
        } else {
            i = save;
            next = saveNext;
        }
        bool left = false;
        if (i < n && fmt[i] == u'-') {
            left = true;
            ++i;
        }
        // -1 means no precision was given and lets each type choose its default, while a lone "."
        // means 0. A negative precision from "*" also counts as not given, and a negative width
        // pads nothing.
        int width = 0, prec = -1;
        number(width);
        if (i < n && fmt[i] == u'.') {
            ++i;
            prec = 0;
            number(prec);
        }
        if (i >= n)
            raiseConvert(QStringLiteral("Formato '%1' inválido ou incompatível com o argumento").arg(fmt));
        const QChar type = fmt[i].toLower();
        if (next >= args.size())
            raiseConvert(QStringLiteral("Formato '%1' inválido ou incompatível com o argumento").arg(fmt));
        const Value &a = args[next++];
        auto bad = [&]() -> QString {
            raiseConvert(QStringLiteral("Formato '%1' inválido ou incompatível com o argumento")
                             .arg(fmt.mid(start, i - start + 1)));
        };
        // the width and, but for texts, the precision are the least the piece takes: no piece
        // is built that the text could not hold
        st.checkString(at, qint64(out.size()) + std::max<qint64>(width, type == u's' ? 0 : prec));
        QString piece;
        switch (type.unicode()) {
        case 'd':
        case 'u': {
            if (a.type() != Type::Integer)
                bad();
            qint64 v = a.rawInt();
            QString digits = QString::number(v < 0 ? -v : v);
            // Zeros are added before the sign is, so "%.4d" with -7 gives "-0007".
            if (prec > 0 && digits.size() < prec)
                digits = digits.rightJustified(prec, u'0');
            piece = (v < 0 ? QStringLiteral("-") : QString()) + digits;
            break;
        }
        case 'x': {
            if (a.type() != Type::Integer)
                bad();
            // The cast shows negative numbers as their 64-bit pattern: -1 gives sixteen F's.
            piece = QString::number(quint64(a.rawInt()), 16).toUpper();
            if (prec > 0 && piece.size() < prec)
                piece = piece.rightJustified(prec, u'0');
            break;
        }
        case 'f':
        case 'n':
        case 'm': {
            if (!a.isNumber())
                bad();
            const double v = a.toFloat();
            QString ip, fp;
            // Two decimals unless told otherwise. "f" leaves the integer part plain, while "n" and
            // "m" group it: "%n" with 1234.5 gives "1.234,50".
            fixedDigits(v, prec < 0 ? 2 : prec, ip, fp);
            if (type != u'f')
                ip = groupThousands(ip);
            piece = ip + (fp.isEmpty() ? QString() : u',' + fp);
            const bool neg = v < 0 && (ip.count(u'0') + ip.count(u'.') != ip.size() || fp.count(u'0') != fp.size());
            if (type == u'm')
                piece = (neg ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + piece;
            else if (neg)
                piece.prepend(u'-');
            break;
        }
        case 'e': {
            if (!a.isNumber())
                bad();
            // The precision counts significant digits, and Qt counts those after the point, hence
            // the one less: "%.3e" with 1234.5 gives "1,23E+03".
            piece = QString::number(a.toFloat(), 'E', prec < 0 ? 14 : std::max(0, prec - 1));
            piece.replace(u'.', u',');
            break;
        }
        case 'g': {
            if (!a.isNumber())
                bad();
            piece = prec < 0 ? floatToStr(a.toFloat()) : QString::number(a.toFloat(), 'g', prec).replace(u'.', u',');
            break;
        }
        case 's': {
            // Objects, arrays and sets are refused; other values go through toString, so "%s"
            // takes numbers as well. Here the precision is a maximum: "%.3s" cuts "abcdef" to
            // "abc".
            if (a.isObject() || a.array() || a.setData())
                bad();
            piece = a.toString();
            if (prec >= 0)
                piece = piece.left(prec);
            break;
        }
        default:
            bad();
        }
        // The earlier check knew only the least size; now the real one is known, and it must pass
        // before padding and appending.
        st.checkString(at, qint64(out.size()) + std::max<qint64>(width, piece.size()));
        if (piece.size() < width)
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
    }
    return out;
}

// Walks the mask and replaces runs of a letter, whose length picks the form; quoted texts are
// copied without their quotes. Letters count in either case, so "DD/MM/YYYY" equals "dd/mm/yyyy".
QString formatDateTime(const QString &fmt, double dt, const State &st, const Node *at)
{
    const QDateTime t = dateTimeToQt(dt);
    const QDate date = t.date();
    const QTime time = t.time();
    QString out;
    const int n = int(fmt.size());
    // Tells whether "m" means minute or month. "h" sets it, "d" and "m" clear it, and separators
    // leave it alone: in "hh:mm mm" the first pair is minutes and the second the month.
    bool afterHour = false;
    auto count = [&](int i, QChar c) {
        int k = i;
        while (k < n && fmt[k].toLower() == c)
            ++k;
        return k - i;
    };
    QString whole; // "c", made once
    // Looked up before the loop because the hour usually comes before the marker that turns it to
    // twelve hours: 15:05 under "hh:nn am/pm" gives "03:05 pm".
    const bool ampm = fmt.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                      fmt.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    for (int i = 0; i < n;) {
        // a letter may stand for a long piece ("c" for a whole date and time)
        st.checkString(at, out.size());
        const QChar c = fmt[i];
        const QChar l = c.toLower();
        if (c == u'"' || c == u'\'') {
            const int end = int(fmt.indexOf(c, i + 1));
            out += fmt.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        // Tested before the letters, or the "m" of "am/pm" would be read as a month or minute.
        if (QStringView(fmt).mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        if (QStringView(fmt).mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
            i += 3;
            continue;
        }
        // the run of a letter that takes it whole; a letter that takes one is not counted, so
        // that a long run of it costs no more than its length
        const int k = QStringView(u"dmyhnszt").contains(l) ? count(i, l) : 1;
        switch (l.unicode()) {
        case 'c':
            if (whole.isNull())
                whole = dateTimeToStr(dt);
            out += whole;
            i += 1;
            continue;
        case 'd':
            // One to six letters go from number to long date. For 07/09/2024, a Saturday: "d" is
            // 7, "dd" 07, "ddd" sáb, "dddd" sábado, "ddddd" the short date, and six or more "7 de
            // setembro de 2024".
            if (k == 1) out += QString::number(date.day());
            else if (k == 2) out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            else if (k == 3) out += dayNames()[date.dayOfWeek() % 7].left(3);
            else if (k == 4) out += dayNames()[date.dayOfWeek() % 7];
            else if (k == 5) out += dateToStr(dt);
            else out += QStringLiteral("%1 de %2 de %3").arg(date.day()).arg(monthNames()[date.month() - 1]).arg(date.year());
            i += k;
            afterHour = false;
            continue;
        case 'm':
            if (afterHour && k <= 2) { // m after h is the minute
                out += k == 1 ? QString::number(time.minute()) : QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
            } else if (k == 1) out += QString::number(date.month());
            else if (k == 2) out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
            else if (k == 3) out += monthNames()[date.month() - 1].left(3);
            else out += monthNames()[date.month() - 1];
            i += k;
            afterHour = false;
            continue;
        case 'y':
            out += k <= 2 ? QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'))
                          : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            i += k;
            continue;
        case 'h': {
            int h = time.hour();
            if (ampm) {
                h %= 12;
                // Midnight and noon both leave 0 here and are shown as 12.
                if (h == 0)
                    h = 12;
            }
            out += k == 1 ? QString::number(h) : QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
            i += k;
            afterHour = true;
            continue;
        }
        case 'n':
            out += k == 1 ? QString::number(time.minute()) : QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
            i += k;
            continue;
        case 's':
            out += k == 1 ? QString::number(time.second()) : QStringLiteral("%1").arg(time.second(), 2, 10, QLatin1Char('0'));
            i += k;
            continue;
        case 'z':
            out += k < 3 ? QString::number(time.msec()) : QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
            i += k;
            continue;
        // These forms keep the 24-hour clock even when the mask has an am/pm marker.
        case 't':
            out += k == 1 ? QStringLiteral("%1:%2").arg(time.hour(), 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'))
                          : timeToStr(dt);
            i += k;
            continue;
        default:
            out += c;
            ++i;
        }
    }
    // The loop checks before adding each piece, so the last one is still unchecked here.
    st.checkString(at, out.size());
    return out;
}

QString dateToStr(double dt)
{
    return dateTimeToQt(dt).date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString timeToStr(double dt)
{
    return dateTimeToQt(dt).time().toString(QStringLiteral("HH:mm:ss"));
}

QString dateTimeToStr(double dt)
{
    const QDateTime t = dateTimeToQt(dt);
    // Midnight is judged after rounding to the millisecond, and then only the date is shown. Half
    // a second past midnight still shows the time, as 00:00:00.
    if (t.time().msecsSinceStartOfDay() == 0)
        return dateToStr(dt);
    return dateToStr(dt) + u' ' + timeToStr(dt);
}

// Reads a date, then an optional time; with timeOnly it reads just a time, over day zero.
// "31/12/1899 12:00" gives 1.5. A time alone fails without timeOnly. out is written only on
// success.
bool strToDateTime(const QString &text, double &out, bool dateOnly, bool timeOnly)
{
    // Not anchored at the end, since a time may follow; the time pattern is, so stray text after
    // it is refused.
    static const QRegularExpression dateRe(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})(?:/(\d{1,4}))?)"));
    static const QRegularExpression timeRe(QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:[.,](\d{1,3}))?)?$)"));
    QString s = text.trimmed();
    double days = 0;
    if (!timeOnly) {
        const auto m = dateRe.match(s);
        if (!m.hasMatch())
            return false;
        // A missing year is the current one. One or two digits are put in a century: 49 becomes
        // 2049 and 50 becomes 1950. Three or four digits are taken as written.
        int year = m.captured(3).isEmpty() ? QDate::currentDate().year() : m.captured(3).toInt();
        if (!m.captured(3).isEmpty() && m.captured(3).size() <= 2)
            year += year < 50 ? 2000 : 1900;
        const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
        // The pattern checks only the digits; days such as 31/02 are refused here.
        if (!d.isValid())
            return false;
        days = double(dateZero().daysTo(d));
        s = s.mid(m.capturedLength()).trimmed();
        if (s.isEmpty()) {
            out = days;
            return true;
        }
        if (dateOnly)
            return false;
    }
    const auto t = timeRe.match(s);
    if (!t.hasMatch())
        return false;
    // The fraction is filled with zeros on the right, so ",5" is 500 ms and not 5. Missing seconds
    // read as 0.
    const QTime time(t.captured(1).toInt(), t.captured(2).toInt(), t.captured(3).toInt(),
                     t.captured(4).isEmpty() ? 0 : t.captured(4).leftJustified(3, u'0').toInt());
    // Refuses values past the clock, such as 24:00 or 10:75.
    if (!time.isValid())
        return false;
    out = days + time.msecsSinceStartOfDay() / 86400000.0;
    return true;
}

} // namespace pascal
