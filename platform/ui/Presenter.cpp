#include "platform/ui/Presenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {
Presenter *installed = nullptr;

QMessageBox::StandardButton standardFor(ModalResult r)
{
    switch (r) {
    case ModalResult::Ok: return QMessageBox::Ok;
    case ModalResult::Cancel: return QMessageBox::Cancel;
    case ModalResult::Abort: return QMessageBox::Abort;
    case ModalResult::Retry: return QMessageBox::Retry;
    case ModalResult::Ignore: return QMessageBox::Ignore;
    case ModalResult::Yes: return QMessageBox::Yes;
    case ModalResult::No: return QMessageBox::No;
    case ModalResult::All: return QMessageBox::YesAll;
    case ModalResult::NoToAll: return QMessageBox::NoToAll;
    case ModalResult::YesToAll: return QMessageBox::YesToAll;
    case ModalResult::None: break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon iconFor(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

ModalResult single(Icon icon, const QString &caption, const QString &text)
{
    return presenter().show(Message{icon, caption, text, {}, ModalResult::Ok});
}
}

ModalResult MessageBoxPresenter::show(const Message &message)
{
    QMessageBox box(iconFor(message.icon), message.caption, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    QList<ButtonSpec> buttons = message.buttons;
    if (buttons.isEmpty())
        buttons.append(ButtonSpec{ModalResult::Ok, {}});
    QHash<QAbstractButton *, ModalResult> results;
    for (const ButtonSpec &spec : buttons) {
        QPushButton *b = box.addButton(standardFor(spec.result));
        if (!spec.text.isEmpty())
            b->setText(spec.text);
        results.insert(b, spec.result);
        if (spec.result == message.defaultButton)
            box.setDefaultButton(b);
    }
    // Esc is the box's way out: Cancel, else No, else Abort, else its default answer. Qt's own
    // guess would press a button without a role of its own ("&Detalhes" of the error box,
    // which opens the technical window) or none where two such buttons stand.
    for (ModalResult wayOut : {ModalResult::Cancel, ModalResult::No, ModalResult::Abort, message.defaultButton})
        if (QAbstractButton *b = results.key(wayOut, nullptr)) {
            box.setEscapeButton(b);
            break;
        }
    box.exec();
    return results.value(box.clickedButton(), ModalResult::Cancel);
}

void MessageBoxPresenter::showException(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

Presenter &presenter()
{
    static MessageBoxPresenter standard;
    return installed ? *installed : standard;
}

Presenter *setPresenter(Presenter *p)
{
    Presenter *before = installed;
    installed = p;
    return before;
}

ModalResult information(const QString &caption, const QString &text) { return single(Icon::Information, caption, text); }
ModalResult warning(const QString &caption, const QString &text) { return single(Icon::Warning, caption, text); }
ModalResult error(const QString &caption, const QString &text) { return single(Icon::Error, caption, text); }

ModalResult question(const QString &caption, const QString &text, const QList<ButtonSpec> &buttons,
                     ModalResult defaultButton)
{
    return presenter().show(Message{Icon::Question, caption, text, buttons, defaultButton});
}

void exceptionBox(const QString &text) { presenter().showException(text); }

}
