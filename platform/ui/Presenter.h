#pragma once
#include "platform/ui/ModalResult.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace ui {

enum class Icon { None, Information, Warning, Error, Question };

// One button of a box: the result it gives and, when not empty, a caption of its own.
struct ButtonSpec {
    ModalResult result = ModalResult::Ok;
    QString text;
};

struct Message {
    Icon icon = Icon::None;
    QString caption;
    QString text;
    QList<ButtonSpec> buttons; // empty: the single button OK
    ModalResult defaultButton = ModalResult::Ok;
};

// Every message box and modal question of the program goes through the installed presenter,
// so tests answer them without blocking.
class Presenter {
public:
    virtual ~Presenter() = default;
    // Shows the box modal to the whole application; returns the button pressed.
    virtual ModalResult show(const Message &message) = 0;
    // The application's standard box for an exception.
    virtual void showException(const QString &text) = 0;
};

// The default presenter, on QMessageBox.
class MessageBoxPresenter : public Presenter {
public:
    ModalResult show(const Message &message) override;
    void showException(const QString &text) override;
};

Presenter &presenter();
// Installs `p` (not owned); nullptr brings back the default. Returns the one it replaces.
Presenter *setPresenter(Presenter *p);

ModalResult information(const QString &caption, const QString &text);
ModalResult warning(const QString &caption, const QString &text);
ModalResult error(const QString &caption, const QString &text);
ModalResult question(const QString &caption, const QString &text, const QList<ButtonSpec> &buttons,
                     ModalResult defaultButton);
void exceptionBox(const QString &text);

}
