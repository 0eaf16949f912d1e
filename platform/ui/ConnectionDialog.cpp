/*
 * Edits a connection string as a list of items, so that keys the dialog does not know keep their
 * place. The constructor reads known keys into the widgets, and connectionString() writes them
 * back over the items of the string first given. promptConnectionString() runs this dialog or a
 * replacement function held in one static, and every path out of it goes through
 * withoutPassword().
 */
#include "platform/ui/ConnectionDialog.h"
#include "platform/ui/Modal.h"
#include "platform/db/ConnectionString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

namespace {
const QString kProvider = QStringLiteral("Provider");
const QString kSource = QStringLiteral("Data Source");
const QString kCatalog = QStringLiteral("Initial Catalog");
const QString kIntegrated = QStringLiteral("Integrated Security");

ConnectionPrompt &prompt()
{
    static ConnectionPrompt p;
    return p;
}

QString keyOf(const QString &item)
{
    const auto parts = db::ConnectionString::split(item);
    return parts.isEmpty() ? QString() : parts.first().key;
}

// The first match counts, and a missing key reads the same as an empty value.
QString valueOf(const QString &conn, const QString &key)
{
    for (const auto &item : db::ConnectionString::split(conn))
        if (item.key.compare(key, Qt::CaseInsensitive) == 0)
            return item.value;
    return {};
}

// Sets or (with an empty value) removes `key`, keeping the order of the other items.
void setValue(QStringList &items, const QString &key, const QString &value)
{
    for (int i = 0; i < items.size(); ++i) {
        if (keyOf(items[i]).compare(key, Qt::CaseInsensitive) == 0) {
            if (value.isEmpty())
                items.removeAt(i);
            else
                items[i] = db::ConnectionString::item(key, value);
            // Stops at the first match, the same item valueOf() reads; the shift made by
            // removeAt() therefore cannot upset the loop.
            return;
        }
    }
    if (!value.isEmpty())
        items.append(db::ConnectionString::item(key, value));
}

QStringList itemsOf(const QString &conn)
{
    QStringList items;
    for (const auto &item : db::ConnectionString::split(conn))
        items.append(item.text);
    return items;
}
}

ConnectionDialog::ConnectionDialog(const QString &connectionString, QWidget *parent)
    : QDialog(parent), initial_(connectionString)
{
    setObjectName(QStringLiteral("ConnectionDialog"));
    setWindowTitle(QStringLiteral("Propriedades da conexão"));

    provider = new QComboBox(this);
    provider->setObjectName(QStringLiteral("provider"));
    provider->addItem(QStringLiteral("SQLite"));
    serverFolder = new QLineEdit(valueOf(connectionString, kSource), this);
    serverFolder->setObjectName(QStringLiteral("serverFolder"));
    browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("browse"));
    database = new QLineEdit(valueOf(connectionString, kCatalog), this);
    database->setObjectName(QStringLiteral("database"));
    integratedSecurity = new QCheckBox(QStringLiteral("Usar a segurança integrada do sistema"), this);
    integratedSecurity->setObjectName(QStringLiteral("integratedSecurity"));
    integratedSecurity->setChecked(!valueOf(connectionString, kIntegrated).isEmpty());

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(serverFolder, 1);
    folderRow->addWidget(browse);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Provedor:"), provider);
    form->addRow(QStringLiteral("Pasta do servidor:"), folderRow);
    form->addRow(QStringLiteral("Banco de dados:"), database);
    form->addRow(integratedSecurity);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    form->addRow(buttons);
    // The result codes are ModalResult values because promptConnectionString() compares what
    // runModal() returns with them.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(int(ModalResult::Ok)); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(int(ModalResult::Cancel)); });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta do servidor"),
                                                                 serverFolder->text());
        // A cancelled folder choice returns an empty string, which must not wipe the field.
        if (!folder.isEmpty())
            serverFolder->setText(folder);
    });
}

// With Data Source=a;Timeout=5 as the first string, folder b, no database and the box clear, Data
// Source is replaced in place, Timeout stays and Provider is appended last, since it was missing.
QString ConnectionDialog::connectionString() const
{
    QStringList items = itemsOf(initial_);
    setValue(items, kProvider, provider->currentText());
    // A field left blank trims to nothing, which removes its key.
    setValue(items, kSource, serverFolder->text().trimmed());
    setValue(items, kCatalog, database->text().trimmed());
    // Clearing the box removes the key rather than writing a negative value.
    setValue(items, kIntegrated, integratedSecurity->isChecked() ? QStringLiteral("SSPI") : QString());
    return withoutPassword(items.join(QLatin1Char(';')));
}

QString withoutPassword(const QString &connectionString)
{
    QStringList items = itemsOf(connectionString);
    // The whole key is compared, without case: PWD goes, while a longer key that merely contains
    // Password stays.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const QString &i) { return keyOf(i).compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0 ||
                                                            keyOf(i).compare(QStringLiteral("Pwd"), Qt::CaseInsensitive) == 0; }),
                items.end());
    return items.join(QLatin1Char(';'));
}

QString promptConnectionString(QWidget *parent, const QString &initial)
{
    // A replacement's answer is stripped as well, since it may hand back the string it was given.
    if (prompt())
        return withoutPassword(prompt()(parent, initial));
    ConnectionDialog dialog(initial, parent);
    if (runModal(&dialog) == int(ModalResult::Ok))
        return dialog.connectionString();
    return withoutPassword(initial);
}

ConnectionPrompt setConnectionPrompt(ConnectionPrompt p)
{
    // A moved-from function is in an unspecified state, so a new value is assigned at once.
    // Passing the returned one back later restores it.
    ConnectionPrompt before = std::move(prompt());
    prompt() = std::move(p);
    return before;
}

}
