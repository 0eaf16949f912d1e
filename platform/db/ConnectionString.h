#pragma once
#include <QString>
#include <QStringList>

namespace db {

// An OLE DB style connection string "Key=Value;...". Lookups ignore the case of the key,
// as providers read them; the text is kept as given.
class ConnectionString {
public:
    ConnectionString() = default;
    explicit ConnectionString(const QString &text) : text_(text) {}

    const QString &text() const { return text_; }
    QString value(const QString &key) const;
    bool has(const QString &key) const;

    QString provider() const { return value(QStringLiteral("Provider")); }
    QString dataSource() const { return value(QStringLiteral("Data Source")); }
    QString initialCatalog() const { return value(QStringLiteral("Initial Catalog")); }
    QString userId() const { return value(QStringLiteral("User ID")); }
    QString password() const { return value(QStringLiteral("Password")); }
    // "SSPI", "True" or "Yes"; "False", "No" or an empty value mean a login by name.
    bool integratedSecurity() const;

    // The same string without its Password item, for logs and stored settings.
    QString withoutPassword() const;

    // The items as (key, value) pairs in their order; values lose surrounding quotes.
    QList<QPair<QString, QString>> items() const;

private:
    QString text_;
};

}
