/*
 * Turns raw message bytes into a tree of MimePart nodes. parsePart splits off the headers, then
 * either cuts a multipart body at its boundary lines and calls itself for each piece, or undoes
 * the transfer encoding of a leaf. Header values pass through decodeWords while they are stored,
 * so header() and param() work on decoded text. It is a small reader that checks little: input it
 * does not recognise is mostly kept as it stands.
 */
#include "platform/mail/servidor/MimeReader.h"

#include <QRegularExpression>
#include <QUrl>

namespace smtptest {

namespace {

// "=C3=A7" becomes the two bytes of a UTF-8 "ç", and "=" before CRLF is a soft line break that
// vanishes. An "=" with fewer than two bytes after it is copied as it is.
QByteArray decodeQuotedPrintable(const QByteArray &in)
{
    QByteArray out;
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] == '=' && i + 2 < in.size() + 0 && in.mid(i + 1, 2) == "\r\n") {
            i += 2;
        } else if (in[i] == '=' && i + 2 < in.size()) {
            out += char(in.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            out += in[i];
        }
    }
    return out;
}

// Cuts at the first empty line; without one, everything counts as headers and the body is empty. A
// repeated header name keeps its last value, since insert() replaces.
void splitHeaders(const QByteArray &raw, MimePart &part, QByteArray &body)
{
    int end = raw.indexOf("\r\n\r\n");
    const QByteArray head = end >= 0 ? raw.left(end) : raw;
    body = end >= 0 ? raw.mid(end + 4) : QByteArray();
    part.rawHeaders = head;
    QByteArray unfolded = head;
    // Must happen before the split below, or a continuation line would be taken for a line of its
    // own and its text lost or misfiled.
    unfolded.replace("\r\n ", " ").replace("\r\n\t", " ");
    for (const QByteArray &line : unfolded.split('\n')) {
        const QByteArray l = line.trimmed();
        const int colon = l.indexOf(':');
        if (colon > 0)
            part.headers.insert(QString::fromLatin1(l.left(colon)).toLower(), decodeWords(l.mid(colon + 1).trimmed()));
    }
}

MimePart parsePart(const QByteArray &raw)
{
    MimePart part;
    QByteArray body;
    splitHeaders(raw, part, body);
    const QString type = part.header(QStringLiteral("content-type")).toLower();
    if (type.startsWith(QStringLiteral("multipart/"))) {
        const QByteArray boundary = "--" + part.param(QStringLiteral("content-type"), QStringLiteral("boundary")).toLatin1();
        // Working line by line means a boundary counts only when it fills the whole line, not when
        // it occurs inside the text.
        const QList<QByteArray> pieces = ("\r\n" + body).split('\n');
        QByteArray current;
        bool inside = false;
        for (QByteArray line : pieces) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (line == boundary || line == boundary + "--") {
                if (inside) {
                    // The CRLF before a boundary belongs to the delimiter, so collected "abc\r\n"
                    // is parsed as "abc".
                    current.chop(2);
                    part.parts << parsePart(current);
                }
                current.clear();
                // The closing form with "--" turns collecting off, so text after it is skipped, as
                // is text before the first boundary.
                inside = line == boundary;
                continue;
            }
            if (inside)
                current += line + "\r\n";
        }
        return part;
    }
    // The last line's end belongs to the message, not to the text.
    if (body.endsWith("\r\n"))
        body.chop(2);
    const QString cte = part.header(QStringLiteral("content-transfer-encoding")).toLower();
    if (cte == QStringLiteral("base64"))
        part.body = QByteArray::fromBase64(body);
    else if (cte == QStringLiteral("quoted-printable"))
        part.body = decodeQuotedPrintable(body);
    else
        part.body = body;
    return part;
}

}

// Example: "=?UTF-8?Q?Ol=C3=A1?= =?UTF-8?Q?_x?=" gives "Olá" and " x", and the space between the
// words is dropped, so the result is "Olá x".
QString decodeWords(const QByteArray &value)
{
    static const QRegularExpression word(QStringLiteral(R"(=\?([^?]+)\?([bBqQ])\?([^?]*)\?=)"));
    const QString text = QString::fromLatin1(value);
    QString out;
    qsizetype last = 0;
    bool previousWord = false;
    auto it = word.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString between = text.mid(last, m.capturedStart() - last);
        // Whitespace between two encoded-words is not part of the text.
        if (!(previousWord && between.trimmed().isEmpty()))
            out += between;
        QByteArray bytes = m.captured(3).toLatin1();
        if (m.captured(2).toUpper() == u'B') {
            bytes = QByteArray::fromBase64(bytes);
        } else {
            // Underscores stand for spaces and must be replaced before decoding; afterwards a real
            // underscore, sent as "=5F", would be turned into a space too.
            bytes.replace('_', ' ');
            bytes = decodeQuotedPrintable(bytes);
        }
        // Each word becomes text by itself, so a multi-byte character split across two words would
        // not be restored. Charsets other than UTF-8 are read as Latin-1.
        out += m.captured(1).toUpper() == QStringLiteral("UTF-8") ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
        last = m.capturedEnd();
        previousWord = true;
    }
    return out + text.mid(last);
}

// Tries the extended form first: filename*=UTF-8''Balan%C3%A7o.pdf gives "Balanço.pdf". The
// percent-decoded bytes are taken as UTF-8 whatever charset is named. A missing parameter yields a
// null string.
QString MimePart::param(const QString &header, const QString &name) const
{
    const QString value = this->header(header);
    const QRegularExpression extended(QStringLiteral("%1\\*=([^']*)'[^']*'([^;\\s]*)").arg(name),
                                      QRegularExpression::CaseInsensitiveOption);
    if (const auto m = extended.match(value); m.hasMatch())
        return QString::fromUtf8(QUrl::fromPercentEncoding(m.captured(2).toLatin1()).toUtf8());
    const QRegularExpression plain(QStringLiteral("%1=(\"([^\"]*)\"|([^;\\s]*))").arg(name),
                                   QRegularExpression::CaseInsensitiveOption);
    // Group 2 is null when the unquoted alternative matched, which is how the two forms are told
    // apart.
    if (const auto m = plain.match(value); m.hasMatch())
        return m.captured(2).isNull() ? m.captured(3) : m.captured(2);
    return {};
}

// The pointers refer into this tree, so it must outlive them and stay unchanged. A part without
// children returns itself.
QList<const MimePart *> MimePart::leaves() const
{
    if (parts.isEmpty())
        return {this};
    QList<const MimePart *> out;
    for (const MimePart &p : parts)
        out << p.leaves();
    return out;
}

MimePart parseMime(const QByteArray &message) { return parsePart(message); }

}
