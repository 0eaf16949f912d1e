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

class HeldRows;

// Rows held compactly: the values of a row side by side in large blocks, each behind a
// one-byte header (texts and blobs carry their length in it), texts as the engine gave them
// (UTF-8). No object per value: a value becomes a QVariant only when it is read. Rows a
// server's library already keeps whole are held as they are instead (hold): copying them
// here would be a second pass over every value.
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

    // Takes rows kept elsewhere as its own, in place of any it holds; nothing is added after.
    void hold(std::shared_ptr<const HeldRows> rows);

    inline qsizetype count() const;
    bool empty() const { return count() == 0; }
    void clear();
    // Bytes held by the blocks (for the figures); rows held elsewhere count none.
    std::size_t bytes() const { return allocated_; }

    // Reading: a row's values found once, then read by their column.
    struct Located {
        qsizetype row = -1;
        std::vector<const unsigned char *> at;  // rows of its own: where each value begins
        std::vector<const char *> texts;        // rows held: each text, null for another kind
        std::vector<qsizetype> lengths;         // and its length
    };
    inline void locate(qsizetype row, int columns, Located &l) const;
    inline Kind kindOf(const Located &l, int column) const;
    inline QVariant valueOf(const Located &l, int column) const;
    // The text of a Text value (UTF-8 bytes, not terminated) and its length; null when the
    // value is not a text.
    inline const char *textOf(const Located &l, int column, qsizetype *bytes) const;

    static Kind kindAt(const unsigned char *p) { return Kind(*p & 7); }
    static QVariant valueAt(const unsigned char *p);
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
    std::shared_ptr<const HeldRows> held_;
};

// Rows a server's library keeps, read where they are: a value becomes a text or a QVariant
// only when it is read, as a packed value does.
class HeldRows {
public:
    virtual ~HeldRows() = default;
    virtual qsizetype count() const = 0;
    virtual PackedRows::Kind kind(qsizetype row, int column) const = 0;
    // Each text of the row's first `columns` values and its length, in `l`'s texts and
    // lengths (a null text for a value of another kind or a null).
    virtual void locate(qsizetype row, int columns, PackedRows::Located &l) const = 0;
    // What PackedRows::valueAt gives for the same value packed.
    virtual QVariant value(qsizetype row, int column) const = 0;
};

inline qsizetype PackedRows::count() const
{
    return held_ ? held_->count() : qsizetype(starts_.size());
}

inline void PackedRows::locate(qsizetype row, int columns, Located &l) const
{
    l.row = row;
    if (held_) {
        held_->locate(row, columns, l);
        return;
    }
    l.at.resize(size_t(columns));
    const unsigned char *p = starts_[size_t(row)];
    for (int i = 0; i < columns; ++i) {
        l.at[size_t(i)] = p;
        qsizetype length;
        p = payload(p, &length) + length;
    }
}

inline PackedRows::Kind PackedRows::kindOf(const Located &l, int column) const
{
    return held_ ? held_->kind(l.row, column) : kindAt(l.at[size_t(column)]);
}

inline QVariant PackedRows::valueOf(const Located &l, int column) const
{
    return held_ ? held_->value(l.row, column) : valueAt(l.at[size_t(column)]);
}

inline const char *PackedRows::textOf(const Located &l, int column, qsizetype *bytes) const
{
    if (held_) {
        *bytes = l.lengths[size_t(column)];
        return l.texts[size_t(column)];
    }
    const unsigned char *p = l.at[size_t(column)];
    return kindAt(p) == Kind::Text ? textAt(p, bytes) : nullptr;
}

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
