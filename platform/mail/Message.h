#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace mail {

struct Address {
    QString name;     // display name, may be empty
    QString address;  // local@domain
};

// "a@x.com, Ana <b@y.com>; \"Silva, J.\" <c@z.com>": items separated by commas or
// semicolons outside quotes and angle brackets. Raises Error (Address) on an item that is
// not an address or holds control characters.
QList<Address> parseAddressList(const QString &text);
// Raises Error (Address) unless `address` is a plain local@domain without spaces, control
// characters or angle brackets.
void checkAddress(const QString &address);

struct Attachment {
    QString fileName;     // the name the recipient sees; the path's file name when empty
    QString path;         // read when the message is built, unless `data` is set
    QByteArray data;
    QString contentType;  // guessed from the name when empty
};

struct Message {
    Address from;
    QList<Address> to, cc, bcc;  // bcc only reaches the envelope, never a header
    QString subject;
    QString text;                // text/plain body
    QString html;                // text/html alternative, when not empty
    QString textDescription;     // Content-Description of the text part, when not empty
    QList<Attachment> attachments;
    QDateTime date;              // now when invalid
};

// The message as it goes after DATA: CRLF lines, UTF-8 headers as RFC 2047 encoded-words,
// quoted-printable bodies, base64 attachments. Raises Error on bad addresses or unreadable
// attachments.
QByteArray buildMime(const Message &message);

// RFC 2047 "B" encoded-words for a header value; plain ASCII without control characters
// stays as it is. Long values are folded into several words.
QByteArray encodeHeaderText(const QString &text);

}
