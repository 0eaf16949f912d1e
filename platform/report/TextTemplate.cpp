/*
 * Splits a memo's text into literal and expression segments, then builds the output by joining
 * them in order, with values supplied by a resolver. Parsing needs no resolver, so one parsed
 * template can be expanded repeatedly with different values. The queries about expressions and
 * total pages read the segments without evaluating them.
 */
#include "platform/report/TextTemplate.h"

#include "platform/report/Brackets_p.h"

namespace report {

namespace {

// " #N0.00" at the top level of a bracket: the last '#' after a blank, followed by a
// format letter, outside quotes and nested brackets.
int formatSuffixAt(const QString &s)
{
    // The callback returns false even after a match, so a later suffix replaces an earlier one;
    // the bounds tests come before the reads of the neighbouring characters.
    int found = -1;
    scanBrackets(s, 0, [&](int j, QChar c, int depth) {
        if (c == u'#' && depth == 0 && j > 0 && s[j - 1].isSpace() && j + 1 < s.size() &&
            QStringLiteral("NDTBndtb").contains(s[j + 1]))
            found = j;
        return false;
    });
    return found;
}

}

TextTemplate TextTemplate::parse(const QString &text)
{
    TextTemplate t;
    t.source_ = text;
    QString literal;
    int i = 0;
    while (i < text.size()) {
        if (text[i] != u'[') {
            literal += text[i++];
            continue;
        }
        const int end = matchBracket(text, i);
        // Without a closing bracket the whole rest, this '[' and later ones included, joins the
        // pending literal, which is added after the loop.
        if (end < 0) {
            literal += text.mid(i);
            break;
        }
        if (!literal.isEmpty()) {
            t.segments_.push_back({literal, {}, {}});
            literal.clear();
        }
        QString content = text.mid(i + 1, end - i - 1);
        DisplayFormat format;
        const int at = formatSuffixAt(content);
        // For "Total #N0.00" the '#' is at 6: fromSuffix gets "N0.00" and the expression keeps
        // "Total " with its blank.
        if (at >= 0) {
            format = DisplayFormat::fromSuffix(content.mid(at + 1));
            content = content.left(at);
        }
        Segment seg;
        seg.format = format;
        try {
            seg.expression = Expression::parse(content);
        } catch (const ExpressionLimitError &) {
            // Handlers are tried in order, so this one must stay first: a limit error reaches the
            // caller instead of being retried as a variable name.
            throw;
        } catch (const ExpressionError &) {
            // Not an expression: the name of a variable, quoted as a bracket.
            seg.expression = Expression::parse(u'[' + content + u']');
        }
        // A bracket with an empty expression stays as an empty literal segment and expands to
        // nothing.
        if (seg.expression.isEmpty())
            seg.literal = QString();
        t.segments_.push_back(std::move(seg));
        i = end + 1;
    }
    if (!literal.isEmpty())
        t.segments_.push_back({literal, {}, {}});
    return t;
}

bool TextTemplate::hasExpressions() const
{
    for (const auto &s : segments_)
        if (s.isExpression())
            return true;
    return false;
}

bool TextTemplate::usesTotalPages() const
{
    for (const auto &s : segments_)
        if (s.expression.usesTotalPages())
            return true;
    return false;
}

QString TextTemplate::expand(Resolver &resolver, const DisplayFormat &memoFormat) const
{
    QString out;
    for (const auto &s : segments_) {
        if (!s.isExpression()) {
            out += s.literal;
            continue;
        }
        const QVariant v = s.expression.evaluate(resolver);
        out += formatValue(v, s.format.isNone() ? memoFormat : s.format);
    }
    return out;
}

QString expandText(const QString &text, Resolver &resolver, const DisplayFormat &format)
{
    // Parses on every call; for a text expanded many times, keep a TextTemplate instead.
    return TextTemplate::parse(text).expand(resolver, format);
}

}
