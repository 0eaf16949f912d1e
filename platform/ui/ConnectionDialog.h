#pragma once
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {

// Edits a "Key=Value;..." connection string: provider, server folder (Data Source), database
// (Initial Catalog) and integrated security. Other keys pass through; a password never does.
class ConnectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConnectionDialog(const QString &connectionString, QWidget *parent = nullptr);
    QString connectionString() const;

    QComboBox *provider = nullptr;
    QLineEdit *serverFolder = nullptr;
    QPushButton *browse = nullptr;
    QLineEdit *database = nullptr;
    QCheckBox *integratedSecurity = nullptr;

private:
    QString initial_;
};

// Shows the dialog on `initial` and returns the edited string, or `initial` when cancelled;
// in both cases without a Password key.
QString promptConnectionString(QWidget *parent, const QString &initial);

// Tests replace the dialog; an empty prompt brings back the dialog. Returns the one replaced.
using ConnectionPrompt = std::function<QString(QWidget *parent, const QString &initial)>;
ConnectionPrompt setConnectionPrompt(ConnectionPrompt prompt);

// The string with every Password key taken out.
QString withoutPassword(const QString &connectionString);

}
