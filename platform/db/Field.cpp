/*
 * Gives a dataset column its typed face: callers read it as text, number, date or bytes, and write
 * it back from what a user typed. A field holds no value, only its type, formats and masks; reads
 * go through value() to the dataset's current row or, for a lookup field, to another dataset.
 * Writes, whether from setText or loadFromFile, end in setValue and so in the dataset. The
 * formatting and parsing of texts is left to the functions of FieldFormat, while the choice of
 * which one applies is made here by type.
 */
#include "platform/db/Field.h"

#include "platform/db/Dataset.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Values_p.h"

#include <QFile>
#include <algorithm>
#include <array>

namespace db {

// The dataset is kept as a plain pointer and not owned, so it must outlive the field.
Field::Field(Dataset &dataset, const QString &name, FieldType type, int size)
    : dataset_(&dataset), name_(name), type_(type), size_(size)
{
}

bool Field::isNumericType() const
{
    return isIntegerType(type_) || isFloatType(type_);
}

int Field::index() const
{
    // Every value stored asks it, and a wide dataset's last fields sat at the end of a search:
    // the places found last, by the field's address, each checked before it is trusted.
    struct Place {
        // Only compared as an address, never followed, so an entry left by a destroyed field does
        // no harm.
        const Field *field = nullptr;
        int position = -1;
    };
    thread_local std::array<Place, 512> places;
    const quintptr address = reinterpret_cast<quintptr>(this);
    // Alignment leaves an address's low bits alike, hence the shifts. Two fields that land on the
    // same entry just replace each other, which costs a search and never a wrong answer.
    Place &place = places[((address >> 4) ^ (address >> 13)) % places.size()];
    const int count = dataset_->fieldCount();
    // The position may be out of date after a move or with fewer fields, so the range is checked
    // before field() is asked, and the field found there must still be this one.
    if (place.field == this && place.position >= 0 && place.position < count && &dataset_->field(place.position) == this)
        return place.position;
    for (int i = 0; i < count; ++i)
        if (&dataset_->field(i) == this) {
            place = {this, i};
            return i;
        }
    return -1;
}

// Remembered places need no reset here: index() sees that the old one no longer matches and
// searches again.
void Field::setIndex(int position)
{
    dataset_->moveField(*this, position);
}

// A lookup is worked out again at every read. It is an empty variant while the other dataset is
// missing or closed, or when no key field is named. Keys are read through their own value(), so a
// key may itself be a lookup field.
QVariant Field::value() const
{
    if (kind_ == FieldKind::Lookup) {
        if (!lookupDataset || !lookupDataset->isActive() || keyFields.isEmpty())
            return {};
        // one key field, the usual case, needs no list: a grid reads every row's lookups
        if (!keyFields.contains(u';'))
            return lookupDataset->lookup(lookupKeyFields, dataset_->fieldByName(keyFields.trimmed()).value(), lookupResultField);
        // Several keys go as a list in the order of keyFields, which must therefore match the
        // order of lookupKeyFields: "A; B" gives the value of A, then that of B, with the blanks
        // around the names dropped.
        QVariantList keys;
        for (const QString &k : keyFields.split(u';'))
            keys.append(dataset_->fieldByName(k.trimmed()).value());
        const QVariant wanted = keys.size() == 1 ? keys.first() : QVariant(keys);
        return lookupDataset->lookup(lookupKeyFields, wanted, lookupResultField);
    }
    return dataset_->valueOf(*this);
}

// The position is asked for at each store because setIndex can change it between two of them.
void Field::setValue(const QVariant &v)
{
    dataset_->storeValue(index(), v);
}

QVariant Field::oldValue() const
{
    return dataset_->oldValueOf(*this);
}

QString Field::asString() const
{
    // a text of a row as read needs no variant
    if (QString s; kind_ == FieldKind::Data && dataset_->textOf(*this, &s))
        return s;
    return textOfValue(value());
}

// The variant's own type decides the text, not the field's, with one exception: a date and time
// held by a Date field shows only its date. A double gets a decimal comma, so 1.5 gives "1,5".
QString Field::textOfValue(const QVariant &v) const
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
        return floatText(v.toDouble());
    case QMetaType::QDate:
        return dateText(v.toDate());
    case QMetaType::QDateTime:
        return type_ == FieldType::Date ? dateText(v.toDate()) : dateTimeText(v.toDateTime());
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

int Field::asInteger() const
{
    return int(asLargeInt());
}

// Null reads as 0 here, as 0.0 in asFloat and as false in asBoolean; only isNull tells it from a
// stored zero.
qint64 Field::asLargeInt() const
{
    const QVariant v = toFieldValue(FieldType::LargeInt, value(), true);
    return v.isNull() ? 0 : v.toLongLong();
}

bool Field::isNull() const
{
    // a row added or changed holds its values: read in place, not copied (a total reads its
    // fields at every value stored)
    if (const QVariant *held = dataset_->heldValueOf(*this))
        return held->isNull();
    return value().isNull();
}

double Field::asFloat() const
{
    // The shortcut takes only a value already held as a double; an integer or a text still needs
    // the conversion below.
    if (const QVariant *held = dataset_->heldValueOf(*this); held && held->typeId() == QMetaType::Double && !held->isNull())
        return held->toDouble();
    const QVariant v = toFieldValue(FieldType::Float, value(), true);
    return v.isNull() ? 0.0 : v.toDouble();
}

bool Field::asBoolean() const
{
    const QVariant v = toFieldValue(FieldType::Boolean, value(), true);
    return !v.isNull() && v.toBool();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = toFieldValue(FieldType::DateTime, value(), true);
    return v.isNull() ? QDateTime() : v.toDateTime();
}

// Text leaves as UTF-8, the encoding loadFromFile reads, so a text saved to a file and loaded
// again comes back the same.
QByteArray Field::asBytes() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

QString Field::text() const
{
    const QVariant v = value();
    // Must come before the formats: asFloat turns null into 0.0, and an empty field would open for
    // editing as a zero.
    if (v.isNull())
        return {};
    if (isNumericType() && !editFormat_.isEmpty())
        return formatFloat(editFormat_, asFloat());
    if (isStringType() && !editMask_.isEmpty())
        return formatMaskText(editMask_, v.toString());
    return asString();
}

// A size of 0 or less means no limit. With size 5, a stored length of 5 passes and 6 gives the
// message.
QString Field::lengthRefusal(qsizetype storedLength) const
{
    if (!isStringType() || size_ <= 0 || storedLength <= size_)
        return {};
    return QStringLiteral("O valor de \"%1\" tem %2 caracteres; o campo aceita no máximo %3.")
        .arg(displayLabel())
        .arg(storedLength)
        .arg(size_);
}

void Field::setText(const QString &s)
{
    // Text types are handled before the blank test below, so an empty text stays a text for them,
    // while a blank typed in a field of another type becomes null.
    if (isStringType() || type_ == FieldType::Memo || type_ == FieldType::WideMemo) {
        // The mask's literals come off before the length is measured. With size 3, "abc  " is then
        // trimmed to "abc", but "abcd " loses only its blank and is refused at 4.
        QString stored = editMask_.isEmpty() ? s : unmaskText(editMask_, s);
        // Blanks past the end are no part of the value, as the server drops them too.
        if (isStringType() && size_ > 0 && stored.size() > size_)
            while (stored.size() > size_ && stored.back().isSpace())
                stored.chop(1);
        if (const QString refusal = lengthRefusal(stored.size()); !refusal.isEmpty())
            throw Error(refusal);
        setValue(stored);
        return;
    }
    if (s.trimmed().isEmpty()) {
        setValue(QVariant());
        return;
    }
    if (isNumericType()) {
        QString typed = s;
        if (!editMask_.isEmpty())
            typed = unmaskText(editMask_, s);
        // An invalid variant is how parseNumber reports a failure; the message quotes the text as
        // typed, not the unmasked one.
        const QVariant n = parseNumber(typed);
        if (!n.isValid())
            throw Error(QStringLiteral("'%1' não é um valor numérico válido").arg(s));
        setValue(n);
        return;
    }
    if (isDateType(type_)) {
        const QDateTime dt = parseDateTimeText(s);
        if (!dt.isValid())
            throw Error(QStringLiteral("'%1' não é uma data válida").arg(s));
        setValue(dt);
        return;
    }
    // Types without a parser here pass the text on unchanged.
    setValue(s);
}

// The shortcut's conditions mirror the string cases of displayTextOf. A new way of showing strings
// added there must be excluded here too, or unchanged rows would skip it.
QString Field::displayText() const
{
    // a text of a row as read needs no variant
    if (QString s; kind_ == FieldKind::Data && isStringType() && editMask_.isEmpty() && displayFormat_.isEmpty() &&
                   dataset_->textOf(*this, &s))
        return s;
    return displayTextOf(value());
}

QString Field::displayTextOf(const QVariant &v) const
{
    if (v.isNull())
        return {};
    if (isNumericType() && !displayFormat_.isEmpty()) {
        const QVariant n = toFieldValue(FieldType::Float, v, true);
        return formatFloat(displayFormat_, n.isNull() ? 0.0 : n.toDouble());
    }
    if (isDateType(type_) && !displayFormat_.isEmpty()) {
        const QVariant t = toFieldValue(FieldType::DateTime, v, true);
        return formatDateTime(displayFormat_, t.isNull() ? QDateTime() : t.toDateTime());
    }
    // The mask wins over the display format when a text field has both.
    if (isStringType() && !editMask_.isEmpty())
        return formatMaskText(editMask_, v.toString());
    if (isStringType() && !displayFormat_.isEmpty()) {
        // A code kept as text and shown as a number ("000": "1" as "001"); only the display
        // changes, the text stays as stored. Any other text is shown as it is.
        const QString texto = v.toString();
        // A double carries 15 decimal digits faithfully; a longer code could come back with other
        // digits, so it is shown as text.
        const bool digitos = !texto.isEmpty() && texto.size() <= 15 &&
                             std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        return digitos ? formatFloat(displayFormat_, texto.toDouble()) : texto;
    }
    if (type_ == FieldType::Blob || type_ == FieldType::Bytes)
        return QStringLiteral("(BLOB)");
    return textOfValue(v);
}

// The file is read whole into memory and stored through setValue, so the dataset must accept edits
// at that moment.
void Field::loadFromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(path));
    const QByteArray data = f.readAll();
    if (type_ == FieldType::Memo || type_ == FieldType::WideMemo || isStringType())
        setValue(QString::fromUtf8(data));
    else
        setValue(data);
}

void Field::saveToFile(const QString &path) const
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    // A null value gives no bytes and leaves an empty file.
    const QByteArray data = asBytes();
    if (f.write(data) != data.size())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
}

}
