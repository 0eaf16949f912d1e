/*
 * Packs the values of a result into a series of large blocks and turns a packed value back into a
 * QVariant. A row is begun, then each value writes its header and payload at the cursor; when a
 * block runs out, a new one is taken and the unfinished row moves there. Finished rows stay where
 * they are, so pointers to their values hold until the blocks are freed.
 */
#include "platform/db/Result.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace db {

namespace {

constexpr qsizetype kFirstBlock = qsizetype(64) << 10;
constexpr qsizetype kLargeBlock = qsizetype(4) << 20;
[[maybe_unused]] constexpr qsizetype kHugePage = qsizetype(2) << 20;
// The kind, the payload's length and where the payload begins.
const unsigned char *packedHeader(const unsigned char *p, PackedRows::Kind *kind, qsizetype *length)
{
    *kind = PackedRows::kindAt(p);
    return reinterpret_cast<const unsigned char *>(PackedRows::textAt(p, length));
}

}

unsigned char *PackedRows::reserve(qsizetype bytes)
{
    if (end_ - cursor_ >= bytes)
        return cursor_;
    // the row being written moves whole into the new block: a row is always contiguous
    const qsizetype partial = rowStart_ ? cursor_ - rowStart_ : 0;
    // small results take small blocks, large ones larger
    const qsizetype next = blocks_.empty() ? kFirstBlock : std::min(lastBlock_ * 2, kLargeBlock);
    // Twice what the row needs, so that its next values fit as well: with 40 KiB of the row
    // written, a 100 KiB text to add and a last block of 64 KiB, the new block takes about 280 KiB
    // rather than 128.
    qsizetype size = std::max(next, (partial + bytes) * 2);
    unsigned char *block;  // not zeroed: written before read
#ifdef MADV_HUGEPAGE
    // a large result is faulted in by huge pages: page by page, the kernel's faults cost
    // more than the reading
    if (size >= kLargeBlock) {
        // Rounded up because the size should be a multiple of the alignment: 5 MiB becomes 6.
        // Memory from either branch is released by the same free.
        size = (size + kHugePage - 1) / kHugePage * kHugePage;
        block = static_cast<unsigned char *>(std::aligned_alloc(size_t(kHugePage), size_t(size)));
        if (block)
            madvise(block, size_t(size), MADV_HUGEPAGE);
    } else
#endif
        block = static_cast<unsigned char *>(std::malloc(size_t(size)));
    if (!block)
        throw std::bad_alloc();
    blocks_.emplace_back(block);
    if (partial > 0)
        std::memcpy(block, rowStart_, size_t(partial));
    // The recorded start must follow the copy, or a reader would begin in the old block and run
    // past the part written there. It is null while beginRow is asking for room, when no row is
    // open.
    if (rowStart_) {
        starts_.back() = block;
        rowStart_ = block;
    }
    cursor_ = block + partial;
    end_ = block + size;
    allocated_ += size_t(size);
    lastBlock_ = size;
    return cursor_;
}

void PackedRows::beginRow()
{
    Q_ASSERT(!held_);
    // Cleared before asking for room: otherwise a new block would take the previous, finished row
    // along and change its start.
    rowStart_ = nullptr;
    reserve(16);
    rowStart_ = cursor_;
    starts_.push_back(cursor_);
}

void PackedRows::header(Kind k, qsizetype length)
{
    // Eleven bytes cover the longest header, one byte of kind and ten of varint. The payload's
    // room is reserved with it, so the callers copy straight to the cursor without another check.
    unsigned char *p = reserve(11 + length);
    if (length < kShort) {
        *p++ = static_cast<unsigned char>(unsigned(k) | unsigned(length) << 3);
    } else {
        *p++ = static_cast<unsigned char>(unsigned(k) | unsigned(kShort) << 3);
        // Seven bits at a time, lowest first, the high bit saying more follow: a length of 300 is
        // written as 0xAC, 0x02. A text of 5 bytes takes the short form instead, the single byte 3
        // | 5 << 3 = 43.
        quint64 n = quint64(length);
        while (n >= 0x80) {
            *p++ = static_cast<unsigned char>(n | 0x80);
            n >>= 7;
        }
        *p++ = static_cast<unsigned char>(n);
    }
    cursor_ = p;
}

void PackedRows::addNull()
{
    header(Kind::Null, 0);
}

void PackedRows::addInteger(qint64 v)
{
    header(Kind::Integer, 8);
    // Copied bytewise because values follow each other without padding, so the cursor may stand at
    // any address.
    std::memcpy(cursor_, &v, 8);
    cursor_ += 8;
}

void PackedRows::addFloat(double v)
{
    header(Kind::Float, 8);
    std::memcpy(cursor_, &v, 8);
    cursor_ += 8;
}

void PackedRows::addLongText(const char *utf8, qsizetype bytes)
{
    header(Kind::Text, bytes);
    // An empty text may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (bytes > 0)
        std::memcpy(cursor_, utf8, size_t(bytes));
    cursor_ += bytes;
}

void PackedRows::addBlob(const void *data, qsizetype bytes)
{
    header(Kind::Blob, bytes);
    if (bytes > 0)
        std::memcpy(cursor_, data, size_t(bytes));
    cursor_ += bytes;
}

void PackedRows::addValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        addNull();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        // A Bool is stored as 0 or 1 and reads back as a whole number.
        addInteger(v.toLongLong());
        return;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        addInteger(qint64(v.toULongLong()));
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        addFloat(v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        addBlob(b.constData(), b.size());
        return;
    }
    // Dates have no kind of their own: 5 March 2024 is stored as the text 2024-03-05 and reads
    // back as a QString.
    case QMetaType::QDate: {
        const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
        addText(t.constData(), t.size());
        return;
    }
    case QMetaType::QDateTime: {
        const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
        addText(t.constData(), t.size());
        return;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        addText(t.constData(), t.size());
    }
    }
}

void PackedRows::hold(std::shared_ptr<const HeldRows> rows)
{
    // Frees the packed blocks and starts first, since the two forms are not mixed: while held rows
    // are set, every read goes to them.
    clear();
    held_ = std::move(rows);
}

void PackedRows::clear()
{
    held_.reset();
    blocks_.clear();
    starts_.clear();
    // Clearing a vector keeps its capacity; this asks for the memory of a large result's row
    // starts to be given back.
    starts_.shrink_to_fit();
    cursor_ = end_ = rowStart_ = nullptr;
    allocated_ = 0;
    lastBlock_ = 0;
}

QVariant PackedRows::valueAt(const unsigned char *p)
{
    Kind k;
    qsizetype length;
    const unsigned char *data = packedHeader(p, &k, &length);
    switch (k) {
    case Kind::Null:
        return {};
    case Kind::Integer: {
        qint64 v;
        std::memcpy(&v, data, 8);
        return QVariant(qlonglong(v));
    }
    case Kind::Float: {
        double v;
        std::memcpy(&v, data, 8);
        return QVariant(v);
    }
    case Kind::Text:
        // Text and blob are both copied out, so the QVariant stays valid after the blocks are
        // freed.
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(data), length));
    case Kind::Blob:
        return QVariant(QByteArray(reinterpret_cast<const char *>(data), length));
    }
    return {};
}

}
