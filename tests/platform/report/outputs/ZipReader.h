/*
 * Scans backwards for the end record, then walks the central directory from the offset found
 * there, copying or inflating each entry into a map keyed by name; input without an end record
 * gives an empty map.
 */
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <zlib.h>

// The entries of a zip file (stored or deflated), read through its central directory.
inline QMap<QString, QByteArray> readZip(const QByteArray &zip)
{
    auto u16 = [&](qsizetype at) { return quint16(uchar(zip[at]) | uchar(zip[at + 1]) << 8); };
    auto u32 = [&](qsizetype at) { return quint32(u16(at) | quint32(u16(at + 2)) << 16); };
    QMap<QString, QByteArray> entries;
    // The end record takes 22 bytes without its trailing comment, so this is the last place it can
    // start; stepping back passes over a comment.
    qsizetype end = zip.size() - 22;
    while (end >= 0 && u32(end) != 0x06054b50)
        --end;
    if (end < 0)
        return entries;
    const int count = u16(end + 10);
    qsizetype at = u32(end + 16);
    for (int i = 0; i < count && u32(at) == 0x02014b50; ++i) {
        const int method = u16(at + 10);
        const quint32 packed = u32(at + 20), size = u32(at + 24);
        const int nameLength = u16(at + 28), extra = u16(at + 30), comment = u16(at + 32);
        const qsizetype local = u32(at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // The local header has its own name and extra lengths: with 5 and 0, data starts at local
        // + 35.
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        QByteArray out;
        if (method == 0) {
            out = zip.mid(data, packed);
        } else if (method == 8) {
            out.resize(size);
            z_stream z{};
            // Negative window bits select raw deflate, without zlib's header and checksum.
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = size;
            inflate(&z, Z_FINISH);
            inflateEnd(&z);
        }
        entries.insert(name, out);
        at += 46 + nameLength + extra + comment;
    }
    return entries;
}
