/*
 * Shows a list of named values as a one-column table with captions in the row headers, and edits
 * each value with an editor chosen by its line. The lines own the texts; the model reads them
 * straight from the grid, and the delegate builds an editor, loads it and writes it back. An edit
 * travels from the delegate through the model's setData to the line's setText, which repaints the
 * row and then emits textChanged. An editor's touched flag decides whether anything is written at
 * all. Lines may have a parent line, and rows are hidden while one of their ancestors is closed.
 */
#include "platform/ui/InspectorGrid.h"

#include "platform/db/FieldFormat.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <climits>
#include <cmath>

namespace ui {

namespace {

// Fixed rather than taken from the system, so separators and date texts are the same on every
// machine.
QLocale inspectorLocale()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

// A date display format as the program writes them ("dd/mm/yyyy", "ddddd") in Qt's terms.
QString inspectorQtDateFormat(const QString &format)
{
    // Works through the format run by run: dd/mm/yyyy becomes dd/MM/yyyy, since Qt reads small m
    // as minutes.
    QString out;
    const int n = int(format.size());
    for (int i = 0; i < n;) {
        const QChar c = format[i];
        if (c == u'"' || c == u'\'') {
            // A quote that is not closed takes the rest of the format as literal text. Single
            // quotes inside a literal are doubled, as Qt's formats require.
            const int end = int(format.indexOf(c, i + 1));
            QString literal = format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            out += u'\'' + literal.replace(u'\'', QLatin1String("''")) + u'\'';
            i = end < 0 ? n : end + 1;
            continue;
        }
        const QChar lc = c.toLower();
        // The run is counted without regard to case, so "Mm" is one run of two.
        int len = 1;
        while (i + len < n && format[i + len].toLower() == lc)
            ++len;
        // Five or more d's stand for a whole short date; one or two y's give a two-digit year and
        // longer runs a four-digit one. Other letters are quoted so that Qt does not take them for
        // fields of its own.
        if (lc == u'd')
            out += len >= 5 ? QStringLiteral("dd/MM/yyyy") : QString(len, u'd');
        else if (lc == u'm')
            out += QString(std::min(len, 4), u'M');
        else if (lc == u'y')
            out += len <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        else if (c.isLetter())
            out += u'\'' + format.mid(i, len) + u'\'';
        else
            out += format.mid(i, len);
        i += len;
    }
    return out.isEmpty() ? QStringLiteral("dd/MM/yyyy") : out;
}

// Set once the operator changes an editor: an editor left alone writes nothing back, so a text
// it cannot show (a date or a number it cannot read) survives being opened.
constexpr char kTouched[] = "inspectorTouched";
// On editors where Up and Down mean "the line above/below" rather than "step the value".
constexpr char kArrowsMove[] = "inspectorArrowsMove";
// The line edit inside the ellipsis editor, whose events count as the editor's.
constexpr char kInner[] = "inspectorInner";
constexpr char kOuter[] = "inspectorOuter";   // and the editor that holds it

// The flag is a dynamic property, so widgets of different classes can carry it. Loading an editor
// may set it too, which is why setEditorData clears it at its end.
void markTouched(QWidget *editor)
{
    editor->setProperty(kTouched, true);
}

// A date picker that can hold no date: its minimum stands for none and shows blank. A step, a
// digit or a click from there starts at today; Delete empties it again.
class InspectorDateEdit : public QDateEdit {
public:
    explicit InspectorDateEdit(QWidget *parent) : QDateEdit(parent)
    {
        setCalendarPopup(true);
        // Qt shows this text in place of the minimum date. It has to be a space, because an empty
        // text turns the feature off.
        setSpecialValueText(QStringLiteral(" "));
    }
    // Nothing but the date itself records the blank state, so a change of the minimum would change
    // what counts as blank.
    bool isBlank() const { return date() == minimumDate(); }
    void setBlank() { setDate(minimumDate()); }

    // From blank, a step of whatever size and direction lands on today itself: Up on 5 March gives
    // 5 March, and the next Up gives the 6th.
    void stepBy(int steps) override
    {
        if (isBlank())
            setDate(QDate::currentDate());
        else
            QDateEdit::stepBy(steps);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            setBlank();
            event->accept();
            return;
        }
        // Today is filled in and its first section selected before the base class sees the key, so
        // the digit replaces that section. With dd/MM/yyyy, typing 7 starts the day and keeps the
        // current month and year.
        if (isBlank() && !event->text().isEmpty() && event->text().front().isDigit()) {
            setDate(QDate::currentDate());
            setSelectedSection(sectionAt(0));
        }
        QDateEdit::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Done before the base class handles the click, so that it falls on a shown date and not
        // on the blank text.
        if (isBlank())
            setDate(QDate::currentDate());
        QDateEdit::mousePressEvent(event);
    }
};

} // namespace

// Keeps no data of its own: row count, texts and captions are read from the grid's lines on
// demand. The grid must therefore wrap each change of its line list in the matching begin and end
// calls below, or the view would work with a stale row count.
class InspectorModel : public QAbstractTableModel {
public:
    explicit InspectorModel(InspectorGrid *grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : grid_->count(); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const InspectorLine &line = grid_->line(index.row());
        // The two roles differ for a pick list: with the entry Yes\t1 and the text 1, the cell
        // shows Yes while the edit role gives 1.
        switch (role) {
        case Qt::DisplayRole: return line.displayText();
        case Qt::EditRole: return line.text();
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0 && section < grid_->count()) {
            const InspectorLine &line = grid_->line(section);
            // A line that has sub-lines gets the sign even when it is itself a sub-line; the
            // indent goes to sub-lines without children.
            if (grid_->hasSubLines(section))
                return (grid_->isExpanded(section) ? QStringLiteral("- ") : QStringLiteral("+ ")) + line.caption();
            if (line.parentLine() >= 0)
                return QStringLiteral("    ") + line.caption();
            return line.caption();
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const InspectorLine &line = grid_->line(index.row());
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // A read-only line with a button still opens, for the button.
        if (!line.readOnly() || line.editor() == InspectorLine::Editor::Ellipsis)
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // An ellipsis editor also opens on a read-only line, so the refusal here is what keeps
        // that line's text unchanged.
        if (!index.isValid() || role != Qt::EditRole || grid_->line(index.row()).readOnly())
            return false;
        // No dataChanged is emitted here because setText reports the change through the grid. An
        // equal text changes nothing and still counts as success.
        grid_->line(index.row()).setText(value.toString());
        return true;
    }

    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    // The row is the line's future position, so it must be announced before the line is appended.
    void beginAppend(int row) { beginInsertRows({}, row, row); }
    void endAppend() { endInsertRows(); }
    void rowChanged(int row)
    {
        // The header is announced as well as the cell, because the caption and the open or closed
        // sign are drawn there.
        emit dataChanged(index(row, 0), index(row, 0));
        emit headerDataChanged(Qt::Vertical, row, row);
    }

private:
    InspectorGrid *grid_;
};

namespace {

// Builds, fills and reads the editor for a line's kind. The static casts in setEditorData and
// setModelData rely on the widget class that createEditor chose for the same kind, so a new kind
// or another widget has to be changed in all three switches.
class InspectorDelegate : public QStyledItemDelegate {
public:
    explicit InspectorDelegate(InspectorGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Installing an event filter and emitting the delegate's signals need a non-const object,
        // while Qt declares this method const.
        auto *self = const_cast<InspectorDelegate *>(this);
        InspectorLine &line = grid_->line(index.row());
        QWidget *editor = nullptr;
        switch (line.editor()) {
        case InspectorLine::Editor::Text: {
            auto *edit = new QLineEdit(parent);
            edit->setFrame(false);
            edit->setReadOnly(line.readOnly());
            // textEdited fires for typing and not for setText, so loading the text does not mark
            // the editor.
            connect(edit, &QLineEdit::textEdited, edit, [edit] { markTouched(edit); });
            edit->setProperty(kArrowsMove, true);
            editor = edit;
            break;
        }
        case InspectorLine::Editor::Ellipsis: {
            auto *box = new QWidget(parent);
            // Without a filled background the cell's own text would show through the gaps of the
            // container.
            box->setAutoFillBackground(true);
            auto *layout = new QHBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            auto *edit = new QLineEdit(box);
            edit->setFrame(false);
            edit->setReadOnly(line.readOnly());
            edit->setProperty(kInner, true);
            // The view filters the events of the editor it was given, which is the box; keys and
            // focus changes go to the line edit inside, so that needs the filter too.
            edit->installEventFilter(self);
            connect(edit, &QLineEdit::textEdited, box, [box] { markTouched(box); });
            auto *button = new QToolButton(box);
            button->setText(QStringLiteral("..."));
            // A click leaves the focus in the line edit. If the button took it, the loss of focus
            // would commit and close the editor in the middle of the click.
            button->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(edit, 1);
            layout->addWidget(button);
            // The view gives the focus to the box; the proxy passes it on, so typing reaches the
            // line edit at once.
            box->setFocusProxy(edit);
            box->setProperty(kArrowsMove, true);
            box->setProperty(kOuter, true);
            // The row is captured rather than the line, since the grid may be cleared while the
            // editor lives. The callback checks the row before it looks the line up.
            const int row = index.row();
            connect(button, &QToolButton::clicked, grid_, [grid = grid_, row] {
                if (row < grid->count())
                    grid->line(row).pressButton();
            });
            editor = box;
            break;
        }
        case InspectorLine::Editor::PickList: {
            auto *combo = new QComboBox(parent);
            combo->setFrame(false);
            combo->setEditable(!line.onlyListed());
            // Enter in an editable combo box would otherwise add the typed text to its list.
            combo->setInsertPolicy(QComboBox::NoInsert);
            // The shown part becomes the item's text and the stored part its data, so Yes\t1 is
            // offered as Yes and read back as 1.
            for (const QString &entry : line.pickList())
                combo->addItem(InspectorLine::shownPart(entry), InspectorLine::storedPart(entry));
            // This also fires when code selects an entry during loading; the flag is cleared once
            // that is done.
            connect(combo, &QComboBox::currentIndexChanged, combo, [combo] { markTouched(combo); });
            connect(combo, &QComboBox::editTextChanged, combo, [combo] { markTouched(combo); });
            // Choosing an entry is the edit: it is written at once.
            connect(combo, &QComboBox::activated, self, [self, combo] {
                emit self->commitData(combo);
                emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
            });
            editor = combo;
            break;
        }
        case InspectorLine::Editor::Date: {
            auto *date = new InspectorDateEdit(parent);
            date->setFrame(false);
            // The locale and the display format are set before the date is loaded, so the sections
            // selected then are those of the line's format.
            date->setLocale(inspectorLocale());
            date->setDisplayFormat(inspectorQtDateFormat(line.displayFormat()));
            connect(date, &QDateEdit::dateChanged, date, [date] { markTouched(date); });
            editor = date;
            break;
        }
        case InspectorLine::Editor::Integer: {
            auto *spin = new QSpinBox(parent);
            spin->setFrame(false);
            spin->setLocale(inspectorLocale());
            // The limits are kept as doubles and cut to what an int holds: a range of 0 to 1e12
            // becomes 0 to 2147483647.
            spin->setRange(int(std::max<double>(INT_MIN, line.minimum())), int(std::min<double>(INT_MAX, line.maximum())));
            // Two signals are needed: steps by arrow or wheel do not raise the line edit's
            // textEdited, and typing should count even where it leaves the value as it was.
            connect(spin, &QSpinBox::textChanged, spin, [spin] { markTouched(spin); });
            connect(spin->findChild<QLineEdit *>(), &QLineEdit::textEdited, spin, [spin] { markTouched(spin); });
            editor = spin;
            break;
        }
        case InspectorLine::Editor::Float: {
            auto *spin = new QDoubleSpinBox(parent);
            spin->setFrame(false);
            spin->setLocale(inspectorLocale());
            // The decimals come before the range because the box rounds its limits to the decimals
            // in force. A limit of 0.125 would lose its third place under the default of two.
            spin->setDecimals(line.decimals());
            spin->setRange(line.minimum(), line.maximum());
            connect(spin, &QDoubleSpinBox::textChanged, spin, [spin] { markTouched(spin); });
            connect(spin->findChild<QLineEdit *>(), &QLineEdit::textEdited, spin, [spin] { markTouched(spin); });
            editor = spin;
            break;
        }
        }
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const InspectorLine &line = grid_->line(index.row());
        // The stored text is loaded, not the shown one; the pick list below looks up the matching
        // entry itself.
        const QString text = line.text();
        switch (line.editor()) {
        case InspectorLine::Editor::Text: static_cast<QLineEdit *>(editor)->setText(text); break;
        case InspectorLine::Editor::Ellipsis: editor->findChild<QLineEdit *>()->setText(text); break;
        case InspectorLine::Editor::PickList: {
            auto *combo = static_cast<QComboBox *>(editor);
            // The first entry whose stored part equals the text wins, compared with regard to
            // case.
            int found = -1;
            for (int i = 0; i < combo->count() && found < 0; ++i)
                if (combo->itemData(i).toString() == text)
                    found = i;
            if (found < 0 && !text.isEmpty()) {
                // A text from code that no entry stores stays on offer as it is.
                combo->insertItem(0, text, text);
                found = 0;
            }
            // -1 remains when the text is empty and no entry stores an empty text; the combo box
            // then has nothing selected.
            combo->setCurrentIndex(found);
            if (combo->isEditable())
                combo->setEditText(found < 0 ? text : combo->itemText(found));
            break;
        }
        case InspectorLine::Editor::Date: {
            auto *date = static_cast<InspectorDateEdit *>(editor);
            // A text that gives no date leaves the picker blank, and the line keeps that text as
            // long as the picker is not touched.
            if (const QDate d = line.date(); d.isValid()) {
                date->setDate(d);
                date->setSelectedSection(date->sectionAt(0));   // typing starts over from the day
            } else {
                date->setBlank();
            }
            break;
        }
        case InspectorLine::Editor::Integer: {
            auto *spin = static_cast<QSpinBox *>(editor);
            // 12.6 is shown as 13. The value is clamped before the cast because converting a
            // double beyond the int range is undefined, and the box then applies its own limits. A
            // text that is no number shows 0 or the limit nearest to it: 5 for a range of 5 to 10.
            const QVariant n = db::parseNumber(text);
            spin->setValue(n.isValid() ? int(std::clamp<double>(std::round(n.toDouble()), INT_MIN, INT_MAX))
                                       : std::clamp(0, spin->minimum(), spin->maximum()));
            break;
        }
        case InspectorLine::Editor::Float: {
            auto *spin = static_cast<QDoubleSpinBox *>(editor);
            const QVariant n = db::parseNumber(text);
            spin->setValue(n.isValid() ? n.toDouble() : std::clamp(0.0, spin->minimum(), spin->maximum()));
            break;
        }
        }
        // Has to come last: the calls above raise the same change signals as the operator does,
        // and an editor merely opened would otherwise be written back.
        editor->setProperty(kTouched, false);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (!editor->property(kTouched).toBool())
            return;
        const InspectorLine &line = grid_->line(index.row());
        QString text;
        switch (line.editor()) {
        case InspectorLine::Editor::Text: text = static_cast<QLineEdit *>(editor)->text(); break;
        case InspectorLine::Editor::Ellipsis: text = editor->findChild<QLineEdit *>()->text(); break;
        case InspectorLine::Editor::PickList: {
            auto *combo = static_cast<QComboBox *>(editor);
            if (!combo->isEditable()) {
                // With nothing selected there is no value to store, so the line keeps its text.
                if (combo->currentIndex() < 0)
                    return;
                text = combo->currentData().toString();
                break;
            }
            // Typed text that equals an entry's shown part is stored as that entry's stored part:
            // Yes becomes 1. Other text is stored as typed, and the comparison minds case.
            text = combo->currentText();
            for (const QString &entry : line.pickList())
                if (InspectorLine::shownPart(entry) == text) {
                    text = InspectorLine::storedPart(entry);
                    break;
                }
            break;
        }
        case InspectorLine::Editor::Date: {
            auto *date = static_cast<InspectorDateEdit *>(editor);
            // For a blank picker the text stays empty, and writing it below erases the line's
            // date.
            if (!date->isBlank())
                text = db::formatDateTime(line.displayFormat(), date->date().startOfDay());
            break;
        }
        case InspectorLine::Editor::Integer: {
            auto *spin = static_cast<QSpinBox *>(editor);
            // An erased box stores an empty text and not a number. This is checked before
            // interpretText, which would put a valid value back in place of the erased one.
            if (!spin->cleanText().isEmpty()) {
                spin->interpretText();
                text = QString::number(spin->value());
            }
            break;
        }
        case InspectorLine::Editor::Float: {
            auto *spin = static_cast<QDoubleSpinBox *>(editor);
            if (!spin->cleanText().isEmpty()) {
                // Brings the value up to date with what was typed before it is read.
                spin->interpretText();
                text = db::floatText(spin->value());
            }
            break;
        }
        }
        model->setData(index, text, Qt::EditRole);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (!editor)
            return QStyledItemDelegate::eventFilter(object, event);
        // From here on the box stands in for its line edit, because the view knows the box as the
        // editor and commitData and closeEditor must name that widget.
        if (editor->property(kInner).toBool()) {
            editor = editor->parentWidget();
            // The view lets go of the editor itself, not of its line edit: once closed, nothing
            // more (the focus it loses while hiding) belongs to the edit.
            if (grid_->indexWidget(grid_->currentIndex()) != editor)
                return false;
        } else if (event->type() == QEvent::KeyPress && editor->property(kOuter).toBool()) {
            // Keys on the ellipsis editor come up from its line edit, already handled there.
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(editor, event);
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys on the numeric keypad carry a modifier of their own and count as plain.
        const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        if (plain && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && editor->property(kArrowsMove).toBool()) {
            const int step = key->key() == Qt::Key_Up ? -1 : 1;
            int target = grid_->currentLine() + step;
            // Past the sub-lines of a closed item.
            while (target >= 0 && target < grid_->count() && !grid_->isLineShown(target))
                target += step;
            // The commit comes before the close, while the editor still holds its value. It can
            // run textChanged handlers that change the lines, so the target is checked against the
            // count again before it is used.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (target >= 0 && target < grid_->count())
                grid_->setCurrentLine(target);
            return true;
        }
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // At once, and kept from the editor: a spin box would put back the last number over
            // an erased one, a combo box would commit a second time.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
        // The remaining keys, such as Tab and Escape, get Qt's usual treatment for item editors.
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    InspectorGrid *grid_;
};

} // namespace

// --- InspectorLine ---

void InspectorLine::setCaption(const QString &caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    changed();
}

// An equal text returns early without a signal, so a handler that sets the same text again does
// not start a loop.
void InspectorLine::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    changed();
    // Sent last: handlers see the new text, and the line is not used here afterwards, should a
    // handler clear the grid.
    emit grid_->textChanged(index_);
}

// A text that no entry stores is shown as it is. With two entries storing the same text, the first
// one's shown part is used.
QString InspectorLine::displayText() const
{
    if (editor_ == Editor::PickList)
        for (const QString &entry : pickList_)
            if (storedPart(entry) == text_)
                return shownPart(entry);
    return text_;
}

void InspectorLine::setReadOnly(bool on)
{
    if (on == readOnly_)
        return;
    readOnly_ = on;
    changed();
}

void InspectorLine::setEditor(Editor editor)
{
    // There is no early return for an equal kind: setPickList and setSpinEdit change their details
    // first and count on the row being redrawn from here. Details that belong to another kind are
    // dropped, so a former list or button callback does not linger.
    editor_ = editor;
    if (editor != Editor::PickList) {
        pickList_.clear();
        onlyListed_ = false;
    }
    if (editor != Editor::Ellipsis)
        onButton_ = nullptr;
    changed();
}

void InspectorLine::setPlainText()
{
    setEditor(Editor::Text);
}

void InspectorLine::setPickList(const QStringList &entries, bool onlyListed)
{
    // Filled in before setEditor, which leaves the list alone for this kind and announces the
    // change once.
    pickList_ = entries;
    onlyListed_ = onlyListed;
    setEditor(Editor::PickList);
}

// For Yes\t1 the shown part is Yes and the stored part 1; an entry without a tab is both.
QString InspectorLine::shownPart(const QString &entry)
{
    const qsizetype tab = entry.indexOf(u'\t');
    return tab < 0 ? entry : entry.left(tab);
}

// The first tab alone splits the entry, so A\tB\tC stores B\tC.
QString InspectorLine::storedPart(const QString &entry)
{
    const qsizetype tab = entry.indexOf(u'\t');
    return tab < 0 ? entry : entry.mid(tab + 1);
}

void InspectorLine::setDatePicker(const QString &displayFormat)
{
    // ddddd is the short date, which the picker shows as dd/MM/yyyy.
    displayFormat_ = displayFormat.isEmpty() ? QStringLiteral("ddddd") : displayFormat;
    setEditor(Editor::Date);
}

// Returns an invalid date for an empty text and for one that neither reading understands.
QDate InspectorLine::date() const
{
    const QString t = text_.trimmed();
    if (t.isEmpty())
        return {};
    // The program's own date texts first: they read a two-digit year in the program's window.
    if (const QDateTime dt = db::parseDateTimeText(t); dt.isValid())
        return dt.date();
    // The second attempt reads the text strictly by the line's own display format, in the same
    // terms the picker uses.
    return inspectorLocale().toDate(t, inspectorQtDateFormat(displayFormat_));
}

// An invalid date erases the text. The result goes through setText, so an unchanged date raises no
// signal.
void InspectorLine::setDate(const QDate &date)
{
    setText(date.isValid() ? db::formatDateTime(displayFormat_.isEmpty() ? QStringLiteral("ddddd") : displayFormat_,
                                                date.startOfDay())
                           : QString());
}

// Resets the limits to the widest for the kind, so setSpinRange has to be called after this. Whole
// numbers ignore the decimals argument, and a negative count becomes 0.
void InspectorLine::setSpinEdit(bool floating, int decimals)
{
    decimals_ = floating ? std::max(0, decimals) : 0;
    minimum_ = floating ? -1e15 : double(INT_MIN);
    maximum_ = floating ? 1e15 : double(INT_MAX);
    setEditor(floating ? Editor::Float : Editor::Integer);
}

// Limits given the wrong way round are swapped: 10 and 0 give 0 to 10. They reach a spin box when
// it is created, so an editor already open keeps its old range.
void InspectorLine::setSpinRange(double minimum, double maximum)
{
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    changed();
}

void InspectorLine::setEllipsis(std::function<void(InspectorLine &)> onButton)
{
    setEditor(Editor::Ellipsis);
    onButton_ = std::move(onButton);
}

void InspectorLine::pressButton()
{
    // A copy: the callback may clear the grid, and this line with it.
    if (auto callback = onButton_)
        callback(*this);
}

void InspectorLine::setParentLine(int parent)
{
    parent_ = parent >= 0 && parent < index_ ? parent : -1;
    grid_->updateShownLines();
}

// The common way for a line to have its row redrawn; it sends no textChanged, which setText does
// by itself.
void InspectorLine::changed()
{
    grid_->lineChanged(index_);
}

// --- InspectorGrid ---

InspectorGrid::InspectorGrid(QWidget *parent) : QTableView(parent), model_(new InspectorModel(this))
{
    setModel(model_);
    setItemDelegate(new InspectorDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click opens the editor as well (below); Enter is left to the window's default button.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Tab moves on to the window's next control instead of the next cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // The captions are the row headers: a fixed column that never takes the current cell.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setHighlightSections(true);
    verticalHeader()->setTextElideMode(Qt::ElideRight);
    setCaptionWidth(143);
    // Goes through edit(), so a line whose flags do not allow editing stays closed on a click.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    });
}

InspectorGrid::~InspectorGrid() = default;

// Destroys the lines, so references handed out by addLine end here.
void InspectorGrid::clear()
{
    model_->beginReset();
    lines_.clear();
    model_->endReset();
}

// The line is given its row number once. Lines are appended or cleared together, so the number
// stays equal to its place in the list. The list holds pointers, so the returned reference
// outlives later additions.
InspectorLine &InspectorGrid::addLine()
{
    const int row = count();
    model_->beginAppend(row);
    lines_.push_back(std::unique_ptr<InspectorLine>(new InspectorLine(this, row)));
    model_->endAppend();
    // The first line added to an empty grid becomes the current one.
    if (!currentIndex().isValid())
        setCurrentLine(row);
    return *lines_.back();
}

// Ignores case and returns the first match, or -1 when no line has the name.
int InspectorGrid::indexOf(const QString &name) const
{
    for (int i = 0; i < count(); ++i)
        if (lines_[size_t(i)]->name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int InspectorGrid::captionWidth() const
{
    return captionWidth_;
}

void InspectorGrid::setCaptionWidth(int pixels)
{
    // A negative width counts as 0.
    captionWidth_ = std::max(0, pixels);
    verticalHeader()->setFixedWidth(captionWidth_);
}

int InspectorGrid::currentLine() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

// An index outside the list, such as -1, leaves the grid with no selection and no current line.
void InspectorGrid::setCurrentLine(int index)
{
    if (index < 0 || index >= count()) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex i = model_->index(index, 0);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

// Returns false for an index outside the list and when the view opens no editor, as for a
// read-only line without a button.
bool InspectorGrid::editLine(int index)
{
    if (index < 0 || index >= count())
        return false;
    setCurrentLine(index);
    return edit(model_->index(index, 0), QAbstractItemView::AllEditTriggers, nullptr);
}

void InspectorGrid::lineChanged(int index)
{
    model_->rowChanged(index);
}

// Top-level lines have -1 as their parent, so asking about -1 would match them; the test on the
// index turns that into false. keyPressEvent relies on this when there is no current line.
bool InspectorGrid::hasSubLines(int index) const
{
    for (const auto &l : lines_)
        if (l->parent_ == index)
            return index >= 0;
    return false;
}

bool InspectorGrid::isExpanded(int index) const
{
    return index >= 0 && index < count() && lines_[size_t(index)]->expanded_;
}

void InspectorGrid::setExpanded(int index, bool expanded)
{
    // A line without sub-lines cannot be opened or closed, and asking for the state it already has
    // does nothing.
    if (index < 0 || index >= count() || !hasSubLines(index) || lines_[size_t(index)]->expanded_ == expanded)
        return;
    lines_[size_t(index)]->expanded_ = expanded;
    updateShownLines();
    // Redraws the header, whose sign has changed.
    model_->rowChanged(index);
    // The current line does not stay on a sub-line that went.
    if (!isLineShown(currentLine()))
        setCurrentLine(index);
}

bool InspectorGrid::isLineShown(int index) const
{
    if (index < 0 || index >= count())
        return false;
    // Looks at every ancestor, not just the parent. With 2 under 1 under 0, closing 0 hides both,
    // and 1 keeps its own state for when 0 opens again.
    for (int p = lines_[size_t(index)]->parent_; p >= 0; p = lines_[size_t(p)]->parent_)
        if (!lines_[size_t(p)]->expanded_)
            return false;
    return true;
}

void InspectorGrid::updateShownLines()
{
    // Goes over the whole list, since one line opened or closed can affect rows several levels
    // below it.
    for (int i = 0; i < count(); ++i)
        setRowHidden(i, !isLineShown(i));
}

void InspectorGrid::keyPressEvent(QKeyEvent *event)
{
    const int line = currentLine();
    // Plus, Minus, Right and Left open and close a line with sub-lines and are used up even if it
    // already has that state. While an editor is open they are left to the base class.
    if (hasSubLines(line) && state() != QAbstractItemView::EditingState) {
        switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Right:
            setExpanded(line, true);
            return;
        case Qt::Key_Minus:
        case Qt::Key_Left:
            setExpanded(line, false);
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void InspectorGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // The double click is not passed on for such a line, so it toggles the sub-lines and the base
    // class does not act on it as well.
    if (index.isValid() && hasSubLines(index.row())) {
        setExpanded(index.row(), !isExpanded(index.row()));
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

}
