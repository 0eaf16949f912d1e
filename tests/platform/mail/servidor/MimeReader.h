#pragma once
// Reads back what the client sent: headers unfolded and decoded, parts split and decoded.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace smtptest {

struct MimePart {
    QMap<QString, QString> headers;  // lower-case names, values unfolded and decoded
    QByteArray rawHeaders;
    QByteArray body;                 // transfer encoding undone
    QList<MimePart> parts;           // of a multipart
    QString header(const QString &name) const { return headers.value(name.toLower()); }
    // A parameter of a header ("boundary", "filename"), with RFC 2231 and 2047 forms decoded.
    QString param(const QString &header, const QString &name) const;
    // Depth first, the leaf parts.
    QList<const MimePart *> leaves() const;
};

MimePart parseMime(const QByteArray &message);
// RFC 2047 words of a header value decoded (B and Q).
QString decodeWords(const QByteArray &value);

}
