/*
 * Builds the bytes of a MIME mail from a Message, and reads typed address lists into Address
 * values. buildMime writes the mail's headers, then either the body part alone or a
 * multipart/mixed that wraps the body and the attachments. Each part helper returns its own
 * headers, a blank line and content ending in CRLF, so a boundary line can follow directly. Body
 * text travels as quoted-printable and attachments as base64. A bad address or an unreadable
 * attachment throws Error, so no half-built mail is returned.
 */
#include "platform/mail/Message.h"
#include "platform/mail/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QSysInfo>
#include <QUuid>

namespace mail {

namespace {

const QByteArray kCrlf = QByteArrayLiteral("\r\n");

// Tabs and line breaks fail the test too, so header text holding them gets encoded instead of
// breaking the header.
bool isPlainAscii(const QString &text)
{
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 || u > 0x7e)
            return false;
    }
    return true;
}

// Looser than isPlainAscii: accented letters pass, control characters do not.
bool hasControl(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// Encoded-words of at most 75 characters: 45 bytes of UTF-8 give 60 of base64. A
// multi-byte character is never split between two words.
QList<QByteArray> encodedWords(const QString &text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    const QByteArray utf8 = text.toUtf8();
    // The lead byte tells how long the character is: "é" is C3 A9, so 2. With 44 bytes in the
    // chunk it would make 46, so the word is closed first. A full word is 60 characters of base64
    // plus 12 of framing, 72 in all.
    for (int i = 0; i < utf8.size();) {
        int len = 1;
        const auto b = uchar(utf8[i]);
        if (b >= 0xf0) len = 4;
        else if (b >= 0xe0) len = 3;
        else if (b >= 0xc0) len = 2;
        if (chunk.size() + len > 45) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += utf8.mid(i, len);
        i += len;
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    return words;
}

// Picks one of three forms: encoded-words for non-ASCII names, a quoted string when a special
// character occurs, else the bare name. Unquoted, the comma in "Sales, North" would read as the
// end of an address.
QByteArray displayName(const QString &name)
{
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    if (!isPlainAscii(name))
        return encodeHeaderText(name);
    for (QChar c : name)
        if (specials.contains(c)) {
            QString quoted = name;
            // Backslashes are doubled first; the other way round, those added before quotes would
            // be doubled as well.
            quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
            return '"' + quoted.toLatin1() + '"';
        }
    return name.toLatin1();
}

QByteArray addressHeader(const Address &a)
{
    // The address is written into the header unencoded, so it must pass the check first. Being
    // ASCII after that, it loses nothing in toLatin1.
    checkAddress(a.address);
    const QString name = a.name.trimmed();
    if (name.isEmpty())
        return a.address.toLatin1();
    return displayName(name) + " <" + a.address.toLatin1() + '>';
}

QByteArray addressListHeader(const char *field, const QList<Address> &list)
{
    QByteArray h = field;
    h += ": ";
    for (int i = 0; i < list.size(); ++i) {
        // Each further address goes on a line of its own; the leading space marks it as a
        // continuation of the same header.
        if (i > 0)
            h += "," + kCrlf + " ";
        h += addressHeader(list[i]);
    }
    return h + kCrlf;
}

QByteArray quotedPrintable(const QString &text)
{
    QString normal = text;
    // CRLF is reduced before a lone CR, or each CRLF would turn into two line breaks.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QList<QByteArray> lines = normal.toUtf8().split('\n');
    QByteArray out;
    static const char hex[] = "0123456789ABCDEF";
    for (int l = 0; l < lines.size(); ++l) {
        const QByteArray &line = lines[l];
        QByteArray current;
        for (int i = 0; i < line.size(); ++i) {
            const auto b = uchar(line[i]);
            // A blank at the end of a line may be stripped on the way, so it is encoded there and
            // left as it is elsewhere.
            const bool last = i == line.size() - 1;
            // A leading dot is encoded too, so no line of the body can end the DATA phase.
            const bool encode = b == '=' || b > 126 || (b < 32 && b != '\t') ||
                                (last && (b == ' ' || b == '\t')) || (b == '.' && current.isEmpty());
            QByteArray piece;
            if (encode) {
                piece += '=';
                piece += hex[b >> 4];
                piece += hex[b & 15];
            } else {
                piece += char(b);
            }
            // 75 characters plus the "=" of the soft break reach the limit of 76. The piece moves
            // whole to the next line, so an escape such as =C3 is never cut in two.
            if (current.size() + piece.size() > 75) {
                out += current + "=" + kCrlf;
                current.clear();
                // This dot was judged while in mid-line; the break has just put it at the start of
                // one.
                if (piece == ".")
                    piece = "=2E";
            }
            current += piece;
        }
        out += current;
        if (l < lines.size() - 1)
            out += kCrlf;
    }
    // The last line gets its CRLF here, so an empty text still gives one line break.
    return out + kCrlf;
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    // 76 characters carry 57 bytes: 100 bytes give 136 characters, in lines of 76 and 60. Empty
    // data gives no line.
    for (int i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + kCrlf;
    return out;
}

QByteArray rfc2822Date(const QDateTime &when)
{
    // An invalid date stands for the current time.
    const QDateTime local = when.isValid() ? when : QDateTime::currentDateTime();
    // In minutes. The sign is written apart from the digits, so -180 becomes -0300 and 330 becomes
    // +0530. The C locale keeps day and month names English whatever the user's language.
    const int offset = local.offsetFromUtc() / 60;
    const QLocale c = QLocale::c();
    const QString text = c.toString(local, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) +
                         (offset < 0 ? u'-' : u'+') +
                         QStringLiteral("%1%2").arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    return text.toLatin1();
}

QByteArray fileNameParams(const QString &name)
{
    bool plain = isPlainAscii(name) && !name.contains(u'"') && !name.contains(u'\\');
    if (plain)
        return "; filename=\"" + name.toLatin1() + '"';
    // RFC 2231 for readers that know it; the encoded-word form for those that do not.
    QByteArray pct;
    // Works on UTF-8 bytes: "relatório.pdf" becomes relat%C3%B3rio.pdf. The padding keeps two
    // digits for small values, as in %09.
    for (char ch : name.toUtf8()) {
        const auto b = uchar(ch);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '.' || b == '-' ||
            b == '_')
            pct += char(b);
        else
            pct += '%' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
    }
    return "; filename*=UTF-8''" + pct;
}

QByteArray nameParam(const QString &name)
{
    if (isPlainAscii(name) && !name.contains(u'"') && !name.contains(u'\\'))
        return "; name=\"" + name.toLatin1() + '"';
    // Joined by blanks and not by encodeHeaderText's folding, since the words stand inside one
    // quoted string.
    return "; name=\"" + encodedWords(name).join(' ') + '"';
}

QByteArray boundary()
{
    // "=_" cannot occur in the encoded content: quoted-printable follows "=" with hex digits or a
    // line break, and base64 has no "_". The random id keeps nested boundaries apart.
    return "=_tessela_" + QUuid::createUuid().toByteArray(QUuid::Id128);
}

QByteArray textPart(const char *type, const QString &body, const QString &description)
{
    QByteArray p = QByteArray("Content-Type: ") + type + "; charset=UTF-8" + kCrlf;
    p += "Content-Transfer-Encoding: quoted-printable" + kCrlf;
    if (!description.isEmpty())
        p += "Content-Description: " + encodeHeaderText(description) + kCrlf;
    return p + kCrlf + quotedPrintable(body);
}

QByteArray bodyPart(const Message &m)
{
    if (m.html.isEmpty())
        return textPart("text/plain", m.text, m.textDescription);
    // Plain text comes before HTML because readers show the last alternative they can handle. The
    // text part is written even when m.text is empty.
    const QByteArray b = boundary();
    QByteArray p = "Content-Type: multipart/alternative; boundary=\"" + b + '"' + kCrlf + kCrlf;
    p += "--" + b + kCrlf + textPart("text/plain", m.text, m.textDescription);
    p += "--" + b + kCrlf + textPart("text/html", m.html, {});
    return p + "--" + b + "--" + kCrlf;
}

QByteArray attachmentPart(const Attachment &a)
{
    QByteArray data = a.data;
    // Null data means "read the path"; data that is empty but not null is an attachment of zero
    // bytes, and no file is opened.
    if (data.isNull()) {
        QFile f(a.path);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(Error::Kind::Attachment,
                        QStringLiteral("cannot read attachment '%1': %2").arg(a.path, f.errorString()));
        data = f.readAll();
        if (data.isNull())
            data = QByteArray("");
    }
    QString name = a.fileName.isEmpty() ? QFileInfo(a.path).fileName() : a.fileName;
    name.remove(u'\r').remove(u'\n');
    QString type = a.contentType;
    // The type goes into the header as given, so one with control characters is dropped and
    // guessed from name and content, like a missing one.
    if (type.isEmpty() || hasControl(type))
        type = QMimeDatabase().mimeTypeForFileNameAndData(name, data).name();
    QByteArray p = "Content-Type: " + type.toLatin1() + nameParam(name) + kCrlf;
    p += "Content-Transfer-Encoding: base64" + kCrlf;
    p += "Content-Disposition: attachment" + fileNameParams(name) + kCrlf + kCrlf;
    return p + base64Lines(data);
}

QByteArray messageIdDomain(const QString &from)
{
    const int at = from.lastIndexOf(u'@');
    const QString domain = at >= 0 ? from.mid(at + 1) : QSysInfo::machineHostName();
    return domain.isEmpty() ? QByteArrayLiteral("localhost") : domain.toLatin1();
}

}

void checkAddress(const QString &address)
{
    // Needs at least one character on each side of the last "@"; an empty address fails. Blanks,
    // brackets, separators and quotes are refused because they would change how the header is
    // read.
    const int at = address.lastIndexOf(u'@');
    bool ok = at > 0 && at < address.size() - 1 && isPlainAscii(address);
    for (QChar c : address)
        if (c.isSpace() || c == u'<' || c == u'>' || c == u',' || c == u';' || c == u'"')
            ok = false;
    if (!ok)
        throw Error(Error::Kind::Address, QStringLiteral("invalid e-mail address: '%1'")
                                              .arg(QString(address).replace(u'\r', u' ').replace(u'\n', u' ')));
}

// Splits at commas and semicolons outside quotes and angle brackets, so a quoted "Sales, North"
// stays in one item. Blank items are skipped, which allows a trailing separator, and an empty text
// gives an empty list. One bad item throws for the whole list.
QList<Address> parseAddressList(const QString &text)
{
    QStringList items;
    QString current;
    bool quoted = false, angle = false;
    for (QChar c : text) {
        if (c == u'"' && !angle)
            quoted = !quoted;
        else if (c == u'<' && !quoted)
            angle = true;
        else if (c == u'>' && !quoted)
            angle = false;
        if ((c == u',' || c == u';') && !quoted && !angle) {
            items << current;
            current.clear();
        } else {
            current += c;
        }
    }
    items << current;

    QList<Address> result;
    for (const QString &raw : std::as_const(items)) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        if (hasControl(item))
            throw Error(Error::Kind::Address, QStringLiteral("invalid e-mail address: control characters"));
        Address a;
        // The last "<" opens the address, so an earlier one in a quoted name does no harm.
        const int lt = item.lastIndexOf(u'<');
        if (lt >= 0) {
            if (!item.endsWith(u'>'))
                throw Error(Error::Kind::Address, QStringLiteral("invalid e-mail address: '%1'").arg(item));
            // Leaves out both brackets: with lt 2 and an item of 7 characters, 3 are taken.
            a.address = item.mid(lt + 1, item.size() - lt - 2).trimmed();
            a.name = item.left(lt).trimmed();
            // The size test keeps a single quote mark from counting as both the opening and the
            // closing one.
            if (a.name.size() >= 2 && a.name.startsWith(u'"') && a.name.endsWith(u'"'))
                a.name = a.name.mid(1, a.name.size() - 2).replace(QStringLiteral("\\\""), QStringLiteral("\""));
        } else {
            a.address = item;
        }
        checkAddress(a.address);
        result << a;
    }
    return result;
}

QByteArray encodeHeaderText(const QString &text)
{
    // Plain text containing "=?" is encoded as well, or a reader could take it for an encoded-word
    // and decode it.
    if (isPlainAscii(text) && !text.contains(QStringLiteral("=?")))
        return text.toLatin1();
    // Readers drop the blank space between adjacent encoded-words, so folding adds nothing to the
    // text.
    return encodedWords(text).join(kCrlf + " ");
}

QByteArray buildMime(const Message &m)
{
    if (m.to.isEmpty() && m.cc.isEmpty() && m.bcc.isEmpty())
        throw Error(Error::Kind::Address, QStringLiteral("the message has no recipient"));
    // Bcc addresses appear in no header, so this is their only check here; From, To and Cc are
    // checked in addressHeader.
    for (const Address &a : m.bcc)
        checkAddress(a.address);

    QByteArray out;
    out += "Date: " + rfc2822Date(m.date) + kCrlf;
    out += "From: " + addressHeader(m.from) + kCrlf;
    // With Bcc recipients alone, an empty group stands in To, which tells readers nothing about
    // who received the mail.
    if (!m.to.isEmpty())
        out += addressListHeader("To", m.to);
    else if (m.cc.isEmpty())
        out += "To: undisclosed-recipients:;" + kCrlf;
    if (!m.cc.isEmpty())
        out += addressListHeader("Cc", m.cc);
    out += "Subject: " + encodeHeaderText(m.subject) + kCrlf;
    out += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + '@' + messageIdDomain(m.from.address) +
           '>' + kCrlf;
    out += "MIME-Version: 1.0" + kCrlf;

    // The body part's own Content headers simply continue the mail's headers, so no blank line may
    // come before them.
    if (m.attachments.isEmpty())
        return out + bodyPart(m);

    const QByteArray b = boundary();
    out += "Content-Type: multipart/mixed; boundary=\"" + b + '"' + kCrlf + kCrlf;
    out += "This is a multi-part message in MIME format." + kCrlf;
    // A multipart body brings its own boundary, nested within this one.
    out += "--" + b + kCrlf + bodyPart(m);
    for (const Attachment &a : m.attachments)
        out += "--" + b + kCrlf + attachmentPart(a);
    // The closing "--" after the boundary ends the multipart.
    return out + "--" + b + "--" + kCrlf;
}

}
