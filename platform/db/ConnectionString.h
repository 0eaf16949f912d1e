#pragma once
#include <QString>
#include <QStringList>

namespace db {

// An OLE DB style connection string "Key=Value;...". Lookups ignore the case of the key and
// its outer blanks, as providers read them, and a key given twice is read from its last item,
// the one a later setting appended; the text is kept as given.
class ConnectionString {
public:
    ConnectionString() = default;
    explicit ConnectionString(const QString &text) : text_(text) {}

    const QString &text() const { return text_; }
    QString value(const QString &key) const;
    bool has(const QString &key) const;

    QString provider() const { return value(QStringLiteral("Provider")); }
    // The embedded provider: "SQLite", or no provider named.
    bool isSqlite() const;
    QString dataSource() const { return value(QStringLiteral("Data Source")); }
    QString initialCatalog() const { return value(QStringLiteral("Initial Catalog")); }
    QString userId() const { return value(QStringLiteral("User ID")); }
    QString password() const { return value(QStringLiteral("Password")); }
    // "SSPI", "True" or "Yes"; "False", "No" or an empty value mean a login by name.
    bool integratedSecurity() const;

    // The same string without its Password item, for logs and stored settings.
    QString withoutPassword() const;

    // The items as (key, value) pairs in their order; quoted values lose their quotes.
    QList<QPair<QString, QString>> items() const;

    // One item as written: its key, its value read back, and the text it spans; quoted when
    // the value stood in closed quotes.
    struct Item {
        QString key, value, text;
        bool quoted = false;
    };
    // Splits as OLE DB does: ";" separates items except inside a value in double or single
    // quotes, where the quote doubled stands for itself; unquoted values lose outer blanks.
    static QList<Item> split(const QString &text);
    // The value as it must be written to be read back unchanged: as it stands when it can,
    // otherwise in double quotes with the double quotes inside doubled.
    static QString quote(const QString &value);
    // "Key=value" with the value quoted as needed.
    static QString item(const QString &key, const QString &value);
    // Why a password cannot travel in a connection string (and through the settings and dialogs
    // that carry one), in the operator's words; empty when it can.
    static QString passwordRefusal(const QString &password);

private:
    QString text_;
};

}
