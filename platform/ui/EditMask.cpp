/*
 * Translates edit masks into QLineEdit input masks, and the text a masked box displays back into
 * text for the field. Both directions start from split, which cuts the mask into pattern, flag and
 * blank, and then walk the pattern character by character. They have to agree on which pattern
 * characters take a position on screen, or the way back would test the wrong ones. Nothing is kept
 * between calls.
 */
#include "platform/ui/EditMask.h"

#include <QStringList>

namespace ui {

namespace {

struct Parts {
    QString pattern;
    bool saveLiterals = true;
    QChar blank = u'_';
};

// The last two ";" items are the flags when present, as the fields read them.
Parts split(const QString &editMask)
{
    Parts p;
    const QStringList parts = editMask.split(u';');
    if (parts.size() >= 3) {
        // Joining again keeps a ";" that belongs to the pattern: "00;00;1;_" gives the pattern
        // "00;00", the flag "1" and the blank "_".
        p.pattern = parts.mid(0, parts.size() - 2).join(u';');
        p.saveLiterals = parts[parts.size() - 2].trimmed() != u"0";
        if (!parts.last().isEmpty())
            p.blank = parts.last()[0];
    } else if (parts.size() == 2) {
        p.pattern = parts[0];
        p.saveLiterals = parts[1].trimmed() != u"0";
    } else {
        p.pattern = editMask;
    }
    return p;
}

// The two digit codes swap: 0 is a required digit in an edit mask but an optional one in Qt's, and
// 9 the reverse. A null result means the character is no placeholder.
QChar qtPlaceholder(QChar c)
{
    switch (c.unicode()) {
    case u'0': return u'9';
    case u'9': return u'0';
    case u'#': return u'#';
    case u'L': return u'A';
    case u'l': return u'a';
    case u'A': return u'N';
    case u'a': return u'n';
    case u'C': return u'X';
    case u'c': return u'x';
    default: return {};
    }
}

// Characters QLineEdit reads as mask characters; as literals they need a backslash.
bool qtSpecial(QChar c)
{
    static const QString chars = QStringLiteral("AaNnXx90Dd#HhBb><!;\\[]{}");
    return chars.contains(c);
}

void literal(QString &out, QChar c)
{
    if (qtSpecial(c))
        out += u'\\';
    out += c;
}

}

QString inputMaskFromEditMask(const QString &editMask)
{
    const Parts p = split(editMask);
    if (p.pattern.isEmpty())
        return {};
    QString out;
    for (int i = 0; i < p.pattern.size(); ++i) {
        const QChar c = p.pattern[i];
        if (c == u'\\') {
            if (i + 1 < p.pattern.size())
                literal(out, p.pattern[++i]);
            continue;
        }
        if (c == u'!')
            continue;  // trimming: the field trims what it stores
        if (c == u'<' && i + 1 < p.pattern.size() && p.pattern[i + 1] == u'>') {
            out += u'!';
            ++i;
            continue;
        }
        if (c == u'>' || c == u'<') {
            out += c;
            continue;
        }
        if (c == u'_') {
            out += u' ';
            continue;
        }
        if (const QChar q = qtPlaceholder(c); !q.isNull()) {
            out += q;
            continue;
        }
        literal(out, c);
    }
    // "99/99/9999;1;_" ends up as "00/00/0000;_".
    out += u';';
    out += p.blank;
    return out;
}

QChar editMaskBlank(const QString &editMask)
{
    return split(editMask).blank;
}

QString fieldTextFromMasked(const QString &editMask, const QString &displayText)
{
    const Parts p = split(editMask);
    if (p.pattern.isEmpty())
        return displayText;
    // Nothing typed: the positions hold blanks only.
    bool typed = false;
    // j counts screen positions and i pattern characters: case marks and ! take no position, and
    // an escaped literal takes two characters for one position.
    int j = 0;
    for (int i = 0; i < p.pattern.size() && j < displayText.size(); ++i) {
        const QChar c = p.pattern[i];
        if (c == u'!' || c == u'>' || c == u'<')
            continue;
        if (c == u'\\') {
            ++i;
            ++j;
            continue;
        }
        if (!qtPlaceholder(c).isNull()) {
            const QChar t = displayText[j];
            if (t != p.blank && t != u' ')
                typed = true;
        }
        ++j;
    }
    if (!typed)
        return {};
    QString text = displayText;
    text.replace(p.blank, u' ');
    // With the blank "_", "12/__/____" has become "12/", two spaces, "/" and four spaces; only the
    // last four go.
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

}
