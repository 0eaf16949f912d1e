#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace xbase {

// The field types of the tables: "C" character, "N" numeric, "D" date, "M" memo.
inline constexpr char Character = 'C';
inline constexpr char Numeric = 'N';
inline constexpr char Date = 'D';
inline constexpr char Memo = 'M';

inline constexpr int MaxFieldName = 10;

struct FieldInfo {
    QString name;   // at most 10 characters, upper case
    char type = Character;
    int length = 0;
    int decimals = 0;
};

// A table as the expressions read it: fields by name and the current record's buffer. The
// in-memory work table implements it; a reader of .DBF files can, for the imports.
class Table {
public:
    virtual ~Table();

    virtual QString alias() const = 0;
    virtual int fieldCount() const = 0;
    virtual FieldInfo field(int index) const = 0;
    // The field's text in the current record as a .DBF record stores it: "C" padded with
    // blanks to its length, "N" right-aligned in its width, "D" "yyyymmdd" or eight blanks.
    virtual QString fieldText(int index) const = 0;
    // A memo field's whole text.
    virtual QString memo(int index) const = 0;

    virtual int recordCount() const = 0;
    virtual int recordNumber() const = 0;   // from 1; 0 when there is no current record
    virtual bool go(int record) = 0;        // false when there is no such record

    // Without regard to case; -1 when there is none.
    int fieldIndex(const QString &name) const;
};

// A work table held in memory: its fields and one record, whose values the caller assigns
// before each evaluation.
class WorkTable : public Table {
public:
    // Raises for a name that is empty, longer than 10 characters, not a letter followed by
    // letters, digits or "_", or repeated; for another type letter; for a length out of its
    // type's range ("C" 1 to 254, "N" 1 to 20 with decimals below the length, "D" 8, "M" 10).
    WorkTable(const QString &alias, const std::vector<FieldInfo> &fields);

    QString alias() const override { return alias_; }
    void setAlias(const QString &alias) { alias_ = alias; }
    int fieldCount() const override { return int(fields_.size()); }
    FieldInfo field(int index) const override { return fields_[size_t(index)]; }
    QString fieldText(int index) const override { return buffer_[size_t(index)]; }
    QString memo(int index) const override { return memos_[size_t(index)]; }
    int recordCount() const override { return 1; }
    int recordNumber() const override { return 1; }
    bool go(int record) override { return record == 1; }

    // "C" cut or padded to the length, "M" kept whole, "N" read as a number, "D" read as
    // "yyyymmdd" (anything else is a blank date).
    void assignText(int index, const QString &text);
    // "N" right-aligned with its decimals, asterisks when it does not fit; "C" likewise in
    // its length; on "D" and "M" nothing.
    void assignNumber(int index, double value);
    // "D" as "yyyymmdd", a null date as blanks; on other types the same text.
    void assignDate(int index, const QDate &date);
    void blank(int index);
    void blankAll();

private:
    QString alias_;
    std::vector<FieldInfo> fields_;
    std::vector<QString> buffer_;
    std::vector<QString> memos_;
};

// The tables an expression may name, by alias, and the engine's settings.
class Workspace {
public:
    Workspace();

    // Takes the table; raises when another table has its alias (compared without case).
    Table &add(std::unique_ptr<Table> table);
    Table *find(const QString &alias) const;
    int count() const { return int(tables_.size()); }
    Table &table(int index) const { return *tables_[size_t(index)]; }

    // The picture of dates as text (DTOC, CTOD): D day, M month, C century, Y year; other
    // characters stand as they are. "DD/MM/CCYY" unless set.
    QString dateFormat() const { return dateFormat_; }
    void setDateFormat(const QString &format) { dateFormat_ = format; }

    // The date DATE() gives; the workstation's clock unless set.
    QDate today() const { return today_ ? today_() : QDate::currentDate(); }
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }

private:
    std::vector<std::unique_ptr<Table>> tables_;
    QString dateFormat_;
    std::function<QDate()> today_;
};

// A number as dBASE stores it: rounded half away from zero to `decimals`, right-aligned in
// `width`; asterisks when it does not fit or is not finite.
QString formatNumber(double value, int width, int decimals);
// A numeric text as VAL reads it: leading blanks, a sign, digits and one decimal point; what
// follows is ignored; 0 when nothing is read.
double readNumber(const QString &text);
// A date through a picture of dates (Workspace::dateFormat); a null date gives blanks in
// place of the letters.
QString dateToText(const QDate &date, const QString &format);
// The text read back through the picture; a null date when it is blank or no valid date.
QDate textToDate(const QString &text, const QString &format);
// "yyyymmdd", and back (blanks or anything invalid give a null date).
QString dateToStorage(const QDate &date);
QDate storageToDate(const QString &text);

}
