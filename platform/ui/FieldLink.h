#pragma once
#include "platform/db/DataSource.h"

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QWidget;
namespace db {
class DataSource;
class Dataset;
class Field;
}

namespace ui {

// Binds a control to a field of a data source's dataset: the control shows the field's
// text whenever the record or the field changes, the first keystroke puts the dataset in
// edit state, and the edit is written back when the control is left or when the dataset
// asks for pending edits (before it posts). A field that cannot be modified refuses keys,
// and a text is never cut: keys past a text field's size are refused naming the field.
// With a QLineEdit the field's edit mask becomes the line edit's input mask; other
// controls give their text through setAccess.
//
// The link hears its source as a listener of its own, whatever handlers the window sets on
// the source; when the source loses its dataset (or is destroyed) the link forgets it, so a
// window's members may go in any order.
class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QWidget *control);
    ~FieldLink() override;

    QWidget *control() const { return control_; }

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return listener_.source(); }
    void setFieldName(const QString &name);
    QString fieldName() const { return fieldName_; }

    db::Dataset *dataset() const;  // null without a source or while the source has none
    db::Field *field() const;      // null when missing or the dataset is closed
    bool active() const { return field() != nullptr; }

    // The control's own read-only setting, apart from the field's.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r);
    // The field exists and may be changed now or after edit().
    bool canModify() const;
    bool editing() const;
    // Puts a browsing dataset in edit state; false when the field cannot be changed.
    bool edit();

    // The operator changed the control's text.
    void setModified();
    bool isModified() const { return modified_; }
    // Shows the field's value again, dropping what was typed.
    void reset();
    // Writes a pending edit into the field; raises what the field raises.
    void updateRecord();
    // updateRecord for event handlers: errors go to the error handler and the focus stays.
    bool commit();

    // How the link reads and sets the control's text (a QLineEdit's by default).
    struct Access {
        std::function<QString()> text;
        std::function<void(const QString &)> setText;
    };
    void setAccess(Access access);

    // The text the control shows for the field now: the edit text while focused or
    // editing (or when the field has a mask), the display text otherwise.
    QString fieldText() const;

    // Shows errors raised while writing back from an event (Qt events carry no exceptions).
    using ErrorHandler = std::function<void(QWidget *control, const std::exception &error)>;
    static ErrorHandler setErrorHandler(ErrorHandler handler);
    // Raises the program's silent abort. A save that meets a text the operator was just told
    // is refused (on leaving the control) stops through it, the focus back in the control,
    // instead of telling the same refusal twice. Without one the refusal is raised again.
    static std::function<void()> setSilentAbort(std::function<void()> raise);

signals:
    void dataChanged();   // the control was refreshed from the field
    void stateChanged();  // the dataset's state or the field's modifiability changed

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onDataChange(db::Field *f);
    void onStateChange();
    void applyField();
    void applyField(const db::Field *f);
    QString fieldText(const db::Field *f) const;
    void showText(const QString &text);
    QString controlText() const;
    bool editKey(QEvent *event) const;
    bool refuseLength(const QKeyEvent *k);
    void updateRecordForSource();
    void focusBack();

    QWidget *control_;
    db::SourceListener listener_;
    db::Dataset *dataset_ = nullptr;  // as the source last reported it
    QString fieldName_;
    Access access_;
    bool readOnly_ = false;
    bool modified_ = false;
    bool writing_ = false;
    bool entering_ = false;
    QString appliedMask_;
    std::optional<QString> refusedAt_;     // the text when a key past the field's size was refused
    std::optional<QString> shownRefusal_;  // the text refused on leaving, until it changes
};

}
