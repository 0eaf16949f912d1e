/*
 * Holds the in-memory work table, the workspace's alias lookup and the conversions between values
 * and fixed-width stored text. A value assigned to a field passes through formatNumber,
 * dateToStorage or padded and rests in buffer_ already in its stored form, while memo text goes
 * whole to memos_. Both vectors run parallel to fields_, so one index serves all three and is not
 * range-checked. Dates have two text forms: the fixed one of storage, and the one laid out by a
 * picture such as "DD/MM/CCYY".
 */
#include "platform/xbase/Table.h"
#include "platform/xbase/Error.h"

#include <cmath>

namespace xbase {

namespace {

// Letters and digits are judged by Unicode, so accented letters pass; the first character must be
// a letter.
bool validName(const QString &name)
{
    if (name.isEmpty() || name.size() > MaxFieldName || !name[0].isLetter())
        return false;
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    return true;
}

// Raises at the first rule broken: fail never returns, so no later test runs on a bad field.
void check(const FieldInfo &f)
{
    const auto fail = [&](const char *why) {
        throw Error(QStringLiteral("Campo \"%1\" inválido: %2").arg(f.name, QString::fromUtf8(why)));
    };
    if (!validName(f.name))
        fail("nome");
    switch (f.type) {
    case Character:
        if (f.length < 1 || f.length > 254 || f.decimals != 0)
            fail("tamanho");
        break;
    case Numeric:
        // Decimals need room for the point and one digit before it: length 5 takes up to 3
        // ("9.999"), and 4 is refused. Without decimals a length of 1 is enough.
        if (f.length < 1 || f.length > 20 || f.decimals < 0 || (f.decimals > 0 && f.decimals >= f.length - 1))
            fail("tamanho");
        break;
    case Date:
        if (f.length != 8 || f.decimals != 0)
            fail("tamanho");
        break;
    case Memo:
        if (f.length != 10 || f.decimals != 0)
            fail("tamanho");
        break;
    default:
        fail("tipo");
    }
}

QString padded(const QString &text, int length)
{
    return text.size() >= length ? text.left(length) : text + QString(length - text.size(), u' ');
}

}

Table::~Table() = default;

int Table::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (field(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

WorkTable::WorkTable(const QString &alias, const std::vector<FieldInfo> &fields) : alias_(alias)
{
    // Each field is copied and upper-cased before the checks, so names differing only in case
    // count as repeated.
    for (FieldInfo f : fields) {
        f.name = f.name.toUpper();
        check(f);
        for (const FieldInfo &outro : fields_)
            if (outro.name == f.name)
                throw Error(QStringLiteral("Campo \"%1\" repetido").arg(f.name));
        fields_.push_back(f);
    }
    // Both vectors must have their full size before blankAll, which writes to them by index.
    buffer_.resize(fields_.size());
    memos_.resize(fields_.size());
    blankAll();
}

// Numbers and dates are parsed and written again, not stored as typed: "12abc" in an "N" of length
// 6 with 2 decimals becomes " 12.00".
void WorkTable::assignText(int index, const QString &text)
{
    const FieldInfo &f = fields_[size_t(index)];
    switch (f.type) {
    case Numeric:
        assignNumber(index, readNumber(text));
        break;
    case Date:
        assignDate(index, storageToDate(text));
        break;
    case Memo:
        memos_[size_t(index)] = text;
        break;
    default:
        buffer_[size_t(index)] = padded(text, f.length);
    }
}

// A "C" field has no decimals (check sees to that), so 2.5 in a length of 4 is stored as "   3".
void WorkTable::assignNumber(int index, double value)
{
    const FieldInfo &f = fields_[size_t(index)];
    if (f.type == Numeric || f.type == Character)
        buffer_[size_t(index)] = formatNumber(value, f.length, f.decimals);
}

// The two assign functions call each other, but assignText comes back here only for a "D" field,
// which the first branch ends.
void WorkTable::assignDate(int index, const QDate &date)
{
    const FieldInfo &f = fields_[size_t(index)];
    if (f.type == Date)
        buffer_[size_t(index)] = date.isValid() ? dateToStorage(date) : QString(8, u' ');
    else
        assignText(index, dateToStorage(date));
}

void WorkTable::blank(int index)
{
    buffer_[size_t(index)] = QString(fields_[size_t(index)].length, u' ');
    memos_[size_t(index)].clear();
}

void WorkTable::blankAll()
{
    for (int i = 0; i < fieldCount(); ++i)
        blank(i);
}

Workspace::Workspace() : dateFormat_(QStringLiteral("DD/MM/CCYY")) {}

// The reference stays good as more tables are added, because the vector moves the pointers and not
// the tables. The table passed must not be null.
Table &Workspace::add(std::unique_ptr<Table> table)
{
    if (find(table->alias()))
        throw Error(QStringLiteral("Alias \"%1\" repetido").arg(table->alias()));
    tables_.push_back(std::move(table));
    return *tables_.back();
}

Table *Workspace::find(const QString &alias) const
{
    for (const auto &t : tables_)
        if (t->alias().compare(alias, Qt::CaseInsensitive) == 0)
            return t.get();
    return nullptr;
}

QString formatNumber(double value, int width, int decimals)
{
    if (width <= 0)
        return QString();
    decimals = std::max(0, decimals);
    if (!std::isfinite(value))
        return QString(width, u'*');
    // Fifteen significant digits of the scaled value first, so 1.005 (stored as 1.00499...)
    // rounds up as its decimal form says.
    const double escala = std::pow(10.0, decimals);
    // For 1.005 with 2 decimals the product is 100.49999999999999; fifteen digits make it 100.5,
    // which rounds to 101 and gives 1.01.
    const double escalado = QString::number(value * escala, 'g', 15).toDouble();
    double arredondado = std::round(escalado) / escala;
    if (arredondado == 0)
        arredondado = 0; // no "-0"
    const QString texto = QString::number(arredondado, 'f', decimals);
    // The sign and the point count towards the width: 1234.5 with 2 decimals needs 7 places, so a
    // width of 5 gives "*****".
    if (texto.size() > width)
        return QString(width, u'*');
    return QString(width - texto.size(), u' ') + texto;
}

// Finds the longest numeric start and converts only that: "  -12.5kg" gives -12.5, "1.2.3" gives
// 1.2, and a sign alone gives 0.
double readNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const qsizetype inicio = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool ponto = false;
    while (i < text.size() && (text[i].isDigit() || (text[i] == u'.' && !ponto))) {
        if (text[i] == u'.')
            ponto = true;
        ++i;
    }
    bool ok = false;
    const double v = text.mid(inicio, i - inicio).toDouble(&ok);
    return ok ? v : 0.0;
}

namespace {

// The digits a run of one letter of a date picture stands for.
QString digitsFor(QChar letter, int run, const QDate &d)
{
    QString todos;
    switch (letter.toUpper().unicode()) {
    case u'D': todos = QStringLiteral("%1").arg(d.day(), 2, 10, QChar(u'0')); break;
    case u'M': todos = QStringLiteral("%1").arg(d.month(), 2, 10, QChar(u'0')); break;
    case u'C': todos = QStringLiteral("%1").arg(d.year() / 100, 2, 10, QChar(u'0')); break;
    case u'Y': todos = QStringLiteral("%1").arg(run >= 4 ? d.year() : d.year() % 100, run >= 4 ? 4 : 2, 10, QChar(u'0')); break;
    default: return QString();
    }
    // A run shorter than the number keeps its last digits: "D" on the 15th gives "5".
    return todos.right(run);
}

bool isDateLetter(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return u == u'D' || u == u'M' || u == u'C' || u == u'Y';
}

}

QString dateToText(const QDate &date, const QString &format)
{
    QString r;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (!isDateLetter(c)) {
            r += c;
            ++i;
            continue;
        }
        qsizetype j = i;
        // A run ends where the letter changes, so "CCYY" is two runs: 2024 gives "20" and then
        // "24".
        while (j < format.size() && format[j].toUpper() == c.toUpper())
            ++j;
        const int run = int(j - i);
        r += date.isValid() ? digitsFor(c, run, date).rightJustified(run, u'0') : QString(run, u' ');
        i = j;
    }
    return r;
}

// Text is read at the same positions as the picture's letters, and separators are not compared. A
// missing or non-numeric part gives a null date.
QDate textToDate(const QString &text, const QString &format)
{
    int dia = 0, mes = 0, seculo = -1, ano = 0, digitosDoAno = 0;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i].toUpper();
        if (!isDateLetter(c)) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < format.size() && format[j].toUpper() == c)
            ++j;
        const QString parte = text.mid(i, j - i).trimmed();
        bool ok = false;
        const int n = parte.toInt(&ok);
        if (!ok)
            return QDate();
        switch (c.unicode()) {
        case u'D': dia = n; break;
        case u'M': mes = n; break;
        case u'C': seculo = n; break;
        default: ano = n; digitosDoAno = int(j - i); break;
        }
        i = j;
    }
    // A year of one or two digits takes the century read, or 19 when the picture has none: "20"
    // and "24" make 2024, "24" alone 1924.
    if (digitosDoAno <= 2)
        ano += 100 * (seculo >= 0 ? seculo : 19);
    return QDate(ano, mes, dia);
}

QString dateToStorage(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString(8, u' ');
}

// Only the first eight characters count; eight digits that form no real date, such as month 13,
// also give a null date.
QDate storageToDate(const QString &text)
{
    if (text.size() < 8)
        return QDate();
    for (int i = 0; i < 8; ++i)
        if (!text[i].isDigit())
            return QDate();
    return QDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
}

}
