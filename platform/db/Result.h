#pragma once
#include <QString>
#include <QVariant>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace db {

// A column of a result and where it comes from (empty when computed).
struct ResultColumn {
    QString name;
    QString declaredType;  // the origin column's declared type
    QString database;      // schema of the origin ("main", an attached name, "temp")
    QString table;
    QString column;
};

// Rows held compactly: the values of a row side by side in large blocks, each behind a
// one-byte header (texts and blobs carry their length in it), texts as the engine gave them
// (UTF-8). No object per value: a value becomes a QVariant only when it is read.
class PackedRows {
public:
    enum class Kind : unsigned char { Null, Integer, Float, Text, Blob };

    PackedRows() = default;
    PackedRows(PackedRows &&) noexcept = default;
    PackedRows &operator=(PackedRows &&) noexcept = default;

    // Writing: a row is begun, its values added in column order.
    void beginRow();
    void addNull();
    void addInteger(qint64 v);
    void addFloat(double v);
    void addText(const char *utf8, qsizetype bytes)
    {
        if (bytes < kShort && end_ - cursor_ > bytes) {  // the usual short text, written here
            *cursor_++ = static_cast<unsigned char>(unsigned(Kind::Text) | unsigned(bytes) << 3);
            std::memcpy(cursor_, utf8, size_t(bytes));
            cursor_ += bytes;
            return;
        }
        addLongText(utf8, bytes);
    }
    void addBlob(const void *data, qsizetype bytes);
    void addValue(const QVariant &v);  // a value made in C++ (a procedure's rowset)

    qsizetype count() const { return qsizetype(starts_.size()); }
    bool empty() const { return starts_.empty(); }
    void clear();
    // Bytes held by the blocks (for the figures).
    std::size_t bytes() const { return allocated_; }

    // Reading: where each of a row's first `columns` values begins.
    void locate(qsizetype row, int columns, std::vector<const unsigned char *> &at) const
    {
        at.resize(size_t(columns));
        const unsigned char *p = starts_[size_t(row)];
        for (int i = 0; i < columns; ++i) {
            at[size_t(i)] = p;
            qsizetype length;
            p = payload(p, &length) + length;
        }
    }
    static Kind kindAt(const unsigned char *p) { return Kind(*p & 7); }
    static QVariant valueAt(const unsigned char *p);
    // The text of a Text value (UTF-8 bytes, not terminated) and its length.
    static const char *textAt(const unsigned char *p, qsizetype *bytes)
    {
        return reinterpret_cast<const char *>(payload(p, bytes));
    }

private:
    // A header byte: the kind in the low three bits, a short length in the others; kShort
    // there says the length follows as a varint.
    static constexpr qsizetype kShort = 31;
    static const unsigned char *payload(const unsigned char *p, qsizetype *length)
    {
        const unsigned short_ = *p++ >> 3;
        if (short_ != unsigned(kShort)) {
            *length = qsizetype(short_);
            return p;
        }
        quint64 n = 0;
        int shift = 0;
        while (*p & 0x80) {
            n |= quint64(*p++ & 0x7f) << shift;
            shift += 7;
        }
        n |= quint64(*p++) << shift;
        *length = qsizetype(n);
        return p;
    }
    void addLongText(const char *utf8, qsizetype bytes);
    unsigned char *reserve(qsizetype bytes);
    void header(Kind k, qsizetype length);

    struct FreeBlock {
        void operator()(unsigned char *p) const { std::free(p); }
    };
    std::vector<std::unique_ptr<unsigned char[], FreeBlock>> blocks_;
    qsizetype lastBlock_ = 0;
    std::vector<const unsigned char *> starts_;
    unsigned char *cursor_ = nullptr, *end_ = nullptr, *rowStart_ = nullptr;
    std::size_t allocated_ = 0;
};

// The first rowset of a batch and how many rows its statements changed. Rows come as lists
// of values, or packed when the caller asked for them so.
struct Result {
    std::vector<ResultColumn> columns;
    std::vector<QVariantList> rows;
    PackedRows packed;
    bool isPacked = false;
    bool hasRows = false;
    int rowsAffected = 0;
};

// Values of ":Name" parameters by name; an invalid QVariant for an unknown name.
using ParamLookup = std::function<QVariant(const QString &name)>;

}
