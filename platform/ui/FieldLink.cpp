#include "platform/ui/FieldLink.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Presenter.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimer>

namespace ui {

namespace {
FieldLink::ErrorHandler &errorHandler()
{
    static FieldLink::ErrorHandler h;
    return h;
}

std::function<void()> &silentAbort()
{
    static std::function<void()> raise;
    return raise;
}

void reportError(QWidget *control, const std::exception &e)
{
    if (errorHandler()) {
        errorHandler()(control, e);
        return;
    }
    if (auto *dbError = dynamic_cast<const db::Error *>(&e))
        exceptionBox(dbError->message());
    else
        exceptionBox(QString::fromStdString(e.what()));
}

}

FieldLink::ErrorHandler FieldLink::setErrorHandler(ErrorHandler handler)
{
    ErrorHandler previous = std::move(errorHandler());
    errorHandler() = std::move(handler);
    return previous;
}

std::function<void()> FieldLink::setSilentAbort(std::function<void()> raise)
{
    std::function<void()> previous = std::move(silentAbort());
    silentAbort() = std::move(raise);
    return previous;
}

FieldLink::FieldLink(QWidget *control) : QObject(control), control_(control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        access_.text = [edit] { return edit->displayText(); };
        access_.setText = [edit](const QString &t) { edit->setText(t); };
        connect(edit, &QLineEdit::textEdited, this, [this] { setModified(); });
    }
    control->installEventFilter(this);
}

FieldLink::~FieldLink() = default;

void FieldLink::setAccess(Access access)
{
    access_ = std::move(access);
}

void FieldLink::setDataSource(db::DataSource *source)
{
    if (source == listener_.source())
        return;
    listener_.attach(source);
    dataset_ = source ? source->dataset() : nullptr;
    listener_.dataChange = [this](db::Field *f) {
        dataset_ = listener_.source() ? listener_.source()->dataset() : nullptr;
        onDataChange(f);
    };
    listener_.stateChange = [this] {
        dataset_ = listener_.source() ? listener_.source()->dataset() : nullptr;
        onStateChange();
    };
    listener_.updateData = [this] {
        dataset_ = listener_.source() ? listener_.source()->dataset() : nullptr;
        updateRecordForSource();
    };
    onStateChange();
    reset();
}

void FieldLink::setFieldName(const QString &name)
{
    if (name == fieldName_)
        return;
    fieldName_ = name;
    onStateChange();
    reset();
}

db::Dataset *FieldLink::dataset() const
{
    return dataset_;
}

db::Field *FieldLink::field() const
{
    if (!dataset_ || !dataset_->isActive() || fieldName_.isEmpty())
        return nullptr;
    return dataset_->findField(fieldName_);
}

void FieldLink::setReadOnly(bool r)
{
    readOnly_ = r;
    onStateChange();
}

bool FieldLink::canModify() const
{
    const db::Field *f = field();
    return !readOnly_ && f && !f->readOnly() && f->kind() == db::FieldKind::Data
        && dataset_->lockType() != db::LockType::ReadOnly;
}

bool FieldLink::editing() const
{
    return dataset_ && (dataset_->state() == db::DatasetState::Edit || dataset_->state() == db::DatasetState::Insert);
}

bool FieldLink::edit()
{
    if (!canModify())
        return false;
    if (!editing())
        dataset_->edit();
    return editing();
}

void FieldLink::setModified()
{
    if (!editing()) {
        // A change that came without a keystroke (a paste from the menu): the dataset
        // starts editing without the control being refreshed over what was typed.
        entering_ = true;
        bool ok = false;
        try {
            ok = edit();
        } catch (const std::exception &e) {
            entering_ = false;
            reset();
            reportError(control_, e);
            return;
        }
        entering_ = false;
        if (!ok) {
            reset();
            return;
        }
    }
    modified_ = true;
    shownRefusal_.reset();
}

void FieldLink::reset()
{
    modified_ = false;
    shownRefusal_.reset();
    // every control of a window is told at each move of its record: the field looked up once
    const db::Field *f = field();
    applyField(f);
    showText(fieldText(f));
    emit dataChanged();
}

QString FieldLink::fieldText() const
{
    return fieldText(field());
}

QString FieldLink::fieldText(const db::Field *f) const
{
    if (!f)
        return {};
    const bool focused = control_->hasFocus();
    if (focused || editing() || !f->editMask().isEmpty())
        return f->text();
    return f->displayText();
}

QString FieldLink::controlText() const
{
    return access_.text ? access_.text() : QString();
}

void FieldLink::showText(const QString &text)
{
    // The same text again keeps the caret where the operator left it.
    if (!access_.setText || controlText() == text)
        return;
    // A masked box keeps its length: the caret or the selection the operator has in it stays
    // where it was, or the key that starts the editing would land past the end.
    auto *edit = qobject_cast<QLineEdit *>(control_);
    if (!edit || edit->inputMask().isEmpty() || !edit->hasFocus()) {
        access_.setText(text);
        return;
    }
    const int start = edit->selectionStart();
    const int length = edit->selectionLength();
    const int cursor = edit->cursorPosition();
    access_.setText(text);
    if (length > 0)
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(cursor);
}

void FieldLink::updateRecord()
{
    if (!modified_)
        return;
    db::Field *f = field();
    if (!f || !editing())
        return;
    QString text = controlText();
    const QString mask = f->editMask();
    if (!mask.isEmpty() && qobject_cast<QLineEdit *>(control_))
        text = fieldTextFromMasked(mask, text);
    writing_ = true;
    try {
        if (text.trimmed().isEmpty())
            f->clear();
        else
            f->setText(text);
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    modified_ = false;
    shownRefusal_.reset();
    // Shows the value as the field keeps it.
    showText(fieldText());
}

// The dataset asks before it posts: a text refused on leaving the control and not changed
// since stops the post without telling the same refusal again.
void FieldLink::updateRecordForSource()
{
    if (modified_ && shownRefusal_ && *shownRefusal_ == controlText() && silentAbort() && field() && editing()) {
        focusBack();
        silentAbort()();
    }
    updateRecord();
}

void FieldLink::focusBack()
{
    QPointer<QWidget> c = control_;
    if (auto *edit = qobject_cast<QLineEdit *>(control_))
        edit->selectAll();
    QTimer::singleShot(0, control_, [c] {
        if (c)
            c->setFocus();
    });
}

bool FieldLink::commit()
{
    try {
        updateRecord();
        return true;
    } catch (const std::exception &e) {
        focusBack();
        shownRefusal_ = controlText();
        reportError(control_, e);
        return false;
    }
}

void FieldLink::onDataChange(db::Field *f)
{
    if (writing_ || entering_)
        return;
    // a header's writes reach every control of the window: most are told of another field
    // (letters compared one by one, so names of other lengths never match)
    if (f) {
        const QString name = f->fieldName();
        if (name.size() != fieldName_.size() || name.compare(fieldName_, Qt::CaseInsensitive) != 0)
            return;
    }
    reset();
}

void FieldLink::onStateChange()
{
    if (!editing())
        modified_ = false;
    if (auto *edit = qobject_cast<QLineEdit *>(control_); edit && edit->isReadOnly() == canModify())
        edit->setReadOnly(!canModify());
    applyField();
    emit stateChanged();
}

// The field's mask, size and alignment on a line edit.
void FieldLink::applyField()
{
    applyField(field());
}

void FieldLink::applyField(const db::Field *f)
{
    auto *edit = qobject_cast<QLineEdit *>(control_);
    if (!edit)
        return;
    const QString mask = f ? f->editMask() : QString();
    if (mask != appliedMask_) {
        appliedMask_ = mask;
        edit->setInputMask(inputMaskFromEditMask(mask));
    }
    // No max length from the field: a line edit would cut a pasted text without a word. The
    // keys past the field's size are refused in the filter, a longer text when written back.
    if (f) {
        const Qt::Alignment a = (f->isNumericType() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        if (edit->alignment() != a)
            edit->setAlignment(a);
    }
}

bool FieldLink::editKey(QEvent *event) const
{
    auto *k = static_cast<QKeyEvent *>(event);
    if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Undo)
        || k->matches(QKeySequence::Redo))
        return true;
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
        return true;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = k->text();
    return !t.isEmpty() && t[0].isPrint();
}

// A key that would make the text longer than the field is refused; the first refusal tells
// why, the next ones at the same text only beep.
bool FieldLink::refuseLength(const QKeyEvent *k)
{
    auto *edit = qobject_cast<QLineEdit *>(control_);
    const db::Field *f = field();
    if (!edit || !f || !edit->inputMask().isEmpty() || edit->isReadOnly())
        return false;
    QString inserted;
    if (k->matches(QKeySequence::Paste))
        inserted = QGuiApplication::clipboard()->text();
    else if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !k->text().isEmpty()
             && k->text()[0].isPrint())
        inserted = k->text();
    if (inserted.isEmpty())
        return false;
    const QString refusal = f->lengthRefusal(edit->text().size() - edit->selectedText().size() + inserted.size());
    if (refusal.isEmpty())
        return false;
    if (refusedAt_ && *refusedAt_ == edit->text()) {
        QApplication::beep();
        return true;
    }
    refusedAt_ = edit->text();
    reportError(control_, db::Error(refusal));
    return true;
}

bool FieldLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != control_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Escape && modified_) {
            reset();
            return true;
        }
        if (!editKey(event))
            return false;
        if (!editing()) {
            try {
                if (!edit()) {
                    QApplication::beep();
                    return true;
                }
            } catch (const std::exception &e) {
                reportError(control_, e);
                return true;
            }
        }
        // Measured on the text the control shows once editing.
        return refuseLength(k);
    }
    case QEvent::FocusIn:
        refusedAt_.reset();
        if (!modified_)
            showText(fieldText());
        return false;
    case QEvent::FocusOut: {
        // A box or menu coming up over the window takes the focus without the operator leaving
        // the box: the text is checked when the box is really left. Checking it then would
        // refuse it once more each time the refusal's own box comes up.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
            return false;
        if (modified_ && dataset_)
            commit();
        else if (!modified_)
            showText(fieldText());
        return false;
    }
    default:
        return false;
    }
}

}
