#pragma once
#include <QDateTime>
#include "platform/xbase/Table.h"

#include <QByteArray>
#include <QFile>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace xbase {

// The codes the engine's steps return, as the former system's engine numbered them: a
// negative code is a failure the caller reports with the step's name.
inline constexpr int Success = 0;
inline constexpr int EndOfFile = 3;
inline constexpr int ReadError = -160;

// Text of a code page as Unicode, and back (a character the page lacks becomes "?"): the DOS
// pages 437, 737, 850, 852, 860, 861, 863, 865 and 866, the Windows pages 1250, 1251, 1252,
// 1253, 1254 and 1257 and the Macintosh's 10000, the single-byte pages a header's language
// driver names. Any other page reads as 850, the page the former system wrote.
bool oemCodePage(int page);
QString fromCodePage(int page, const QByteArray &bytes);
QByteArray toCodePage(int page, const QString &text);
QString fromCodePage850(const QByteArray &bytes);
QByteArray toCodePage850(const QString &text);
// The code page a header's language driver names (0 for none or one not known), and the
// driver that names a page (0 for a page without one).
int codePageOfDriver(int driver);
int driverOfCodePage(int page);

// The binary layouts the former system packed into character fields (little-endian): an
// IEEE double, an x87 80-bit extended number (64-bit significand with its integer bit, 15-bit
// biased exponent, sign), and a counter (a signed 16-bit integer marked by an 'i' in its third
// byte). Each reads from `offset`; a layout that does not fit gives nothing.
std::optional<double> readDouble(const QByteArray &bytes, int offset = 0);
std::optional<double> readExtended(const QByteArray &bytes, int offset = 0);
std::optional<int> readCounter(const QByteArray &bytes);

// A dBASE or FoxPro table file opened read-only: the header's fields, and one record read at a
// time. Character fields and memos are decoded from the code page of the header's language
// driver, or 850 when it names none the reader knows; the first byte of a record is its
// deletion mark. Memo texts come from the file beside it (.DBT of dBASE III and IV, .FPT of
// FoxPro), found by the table's name in any case. FoxPro's binary fields ('B' double, 'I'
// integer, 'Y' currency) read as numbers.
class DbfTable : public Table {
public:
    // Null, with `error` set, when the file is missing, unreadable or not a dBASE table.
    static std::unique_ptr<DbfTable> open(const QString &path, QString *error = nullptr);

    QString alias() const override { return alias_; }
    int fieldCount() const override { return int(fields_.size()); }
    FieldInfo field(int index) const override { return fields_[size_t(index)]; }
    QString fieldText(int index) const override;
    // Empty for a field that is not a memo or a record without one; a memo file that is
    // missing or cut short reads as empty too, and memoError() then says why.
    QString memo(int index) const override { return fromCodePage(codePage(), memoBytes(index)); }
    QByteArray memoBytes(int index) const;
    QString memoError() const { return memoError_; }
    int recordCount() const override { return recordCount_; }
    int recordNumber() const override { return eof_ ? 0 : record_; }
    bool go(int record) override { return read(record) == Success; }

    QString path() const { return file_.fileName(); }
    bool deleted() const { return !buffer_.isEmpty() && buffer_.at(0) == '*'; }
    bool eof() const { return eof_; }
    // The field's own bytes taken as a little-endian IEEE double, as binary numbers are kept;
    // 0 when the field is not 8 bytes wide.
    double binaryDouble(int index) const;
    // The field read as a number: text of 'N' and 'F' (blanks read as 0), the binary
    // FoxPro fields by their layout.
    double number(int index) const;
    // A FoxPro date and time ('T'): the Julian day and the milliseconds since midnight, each a
    // little-endian 32-bit integer; null when the field is blank or zero.
    QDateTime dateTime(int index) const;
    // The field's own bytes in the current record, empty past the end.
    QByteArray bytes(int index) const { return raw(index); }
    // The language driver of the header (0 when none was written).
    int languageDriver() const { return languageDriver_; }
    // The code page the table's text is read in.
    int codePage() const
    {
        const int pagina = codePageOfDriver(languageDriver_);
        return pagina ? pagina : 850;
    }

    // First record, and the next: Success, EndOfFile past the last, or ReadError.
    int top();
    int skip();
    // Reads record `record` (from 1): Success, EndOfFile out of range, ReadError.
    int read(int record);

private:
    DbfTable() = default;
    QByteArray raw(int index) const;
    bool openMemo(const QString &path);
    qint64 memoBlock(int index) const;

    mutable QFile memoFile_;
    bool foxMemo_ = false;
    int memoBlockSize_ = 512;
    mutable QString memoError_;
    int languageDriver_ = 0;

    QString alias_;
    mutable QFile file_;
    std::vector<FieldInfo> fields_;
    std::vector<int> offsets_;
    int recordCount_ = 0;
    int headerLength_ = 0;
    int recordLength_ = 0;
    int record_ = 0;
    bool eof_ = true;
    QByteArray buffer_;
};

// An index kept in memory over one numeric field of a table: equal keys in record order,
// deleted records included, as an index file keeps them. It reads the table once and never
// writes beside it.
class NumericIndex {
public:
    // Success, or the failing code of the read.
    int build(DbfTable &table, int field);
    // Positions the table on the first record of `key`: Success, EndOfFile when none has it.
    int seek(double key);
    // The next record in key order: Success, EndOfFile past the last, or ReadError.
    int skip();

private:
    DbfTable *table_ = nullptr;
    std::vector<std::pair<double, int>> entries_;
    size_t position_ = 0;
    int readAt(size_t position);
};

}
