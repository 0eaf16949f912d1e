#pragma once
#include "platform/db/Event.h"
#include "platform/db/FieldType.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

class Dataset;

enum class FieldKind { Data, Calculated, Lookup };

// A field of a dataset. Its value is the dataset's current row; persistent fields are
// declared before the dataset opens, the others are made from the result's columns.
class Field {
public:
    Field(Dataset &dataset, const QString &name, FieldType type, int size = 0);

    Dataset &dataset() const { return *dataset_; }
    QString fieldName() const { return name_; }
    // The name the program finds the field by when it differs from the column's ("cn..." of
    // a lookup field named "fn..."); the field name when none was given.
    QString componentName() const { return componentName_.isEmpty() ? name_ : componentName_; }
    void setComponentName(const QString &n) { componentName_ = n; }
    FieldType dataType() const { return type_; }
    FieldKind kind() const { return kind_; }
    void setKind(FieldKind k) { kind_ = k; }
    bool isPersistent() const { return persistent_; }
    void setPersistent(bool p) { persistent_ = p; }
    bool isStringType() const { return type_ == FieldType::String || type_ == FieldType::WideString; }
    bool isNumericType() const;

    int size() const { return size_; }
    void setSize(int s) { size_ = s; }
    int index() const;             // position among the dataset's fields
    void setIndex(int position);   // moves the field
    int fieldNo() const { return index() + 1; }
    // Where a data field's value stands in the open result's columns, from 0; -1 for the others
    // or while closed.
    int resultColumn() const { return kind_ == FieldKind::Data ? slot_ : -1; }

    QString displayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    void setDisplayLabel(const QString &l) { displayLabel_ = l; }
    int displayWidth() const { return displayWidth_; }
    void setDisplayWidth(int w) { displayWidth_ = w; }
    // A number's or a date's format; on a text field a number format shows a text made only
    // of digits as that number ("000": "1" as "001") and leaves the value as stored.
    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString &f) { displayFormat_ = f; }
    QString editFormat() const { return editFormat_; }
    void setEditFormat(const QString &f) { editFormat_ = f; }
    QString editMask() const { return editMask_; }
    void setEditMask(const QString &m) { editMask_ = m; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool required() const { return required_; }
    void setRequired(bool r) { required_ = r; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }
    QStringList valueList() const { return valueList_; }
    void setValueList(const QStringList &l) { valueList_ = l; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // Where the column comes from in the database (empty when unknown or computed).
    QString originTable() const { return originTable_; }
    QString originColumn() const { return originColumn_; }
    void setOrigin(const QString &table, const QString &column) { originTable_ = table; originColumn_ = column; }

    // Lookup fields: value of resultField in lookupDataset where lookupKeyFields = keyFields.
    QString keyFields, lookupKeyFields, lookupResultField;
    Dataset *lookupDataset = nullptr;

    QVariant value() const;
    void setValue(const QVariant &v);    // the dataset must be in edit or insert state
    QVariant oldValue() const;           // the value as read from the database
    bool isNull() const;
    void clear() { setValue(QVariant()); }
    QString asString() const;
    void setAsString(const QString &s) { setValue(s); }
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    QString text() const;                // the edit text (edit format)
    void setText(const QString &s);      // assignment from what was typed, converted to the type
    // A typed text is never cut: one longer than the field (as stored, without a mask's
    // literals) is refused naming the field. Empty when it fits.
    QString lengthRefusal(qsizetype storedLength) const;
    QString displayText() const;         // the display format applied
    QString displayTextOf(const QVariant &v) const;   // as displayText, for a value of this field read earlier

    void loadFromFile(const QString &path);
    void saveToFile(const QString &path) const;

    Event<Field &> onValidate;   // before a new value is stored; raise to refuse it
    Event<Field &> onChange;     // after a new value is stored

private:
    friend class Dataset;
    QString textOfValue(const QVariant &v) const;
    int slot_ = -1;   // position of the value in the dataset's rows
    Dataset *dataset_;
    QString name_;
    QString componentName_;
    FieldType type_;
    FieldKind kind_ = FieldKind::Data;
    bool persistent_ = false;
    int size_ = 0;
    QString displayLabel_;
    int displayWidth_ = 0;
    QString displayFormat_, editFormat_, editMask_;
    bool visible_ = true, required_ = false, readOnly_ = false;
    QStringList valueList_;
    int tag_ = 0;
    QString originTable_, originColumn_;
};

}
