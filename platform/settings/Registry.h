#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSettings;

namespace settings {

// The per-user (or per-machine) registry of the product, on QSettings. Keys are paths with
// backslashes as on Windows ("Software\QVR\Tessela\Sub"); on Windows they are the real
// registry, elsewhere (and whenever tests redirect the settings) one ini file per hive in the
// configuration folder ("QVR/<product>.ini"), where the product's own key is the file's root.
class Registry {
public:
    enum class Hive { CurrentUser, LocalMachine };

    explicit Registry(Hive hive = Hive::CurrentUser);
    ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    Hive hive() const { return hive_; }
    // Where the values are kept: the ini file's path, or the registry hive's name.
    QString location() const;

    bool keyExists(const QString &key) const;
    // Keys exist as soon as they are reachable; false when the storage cannot be written.
    bool createKey(const QString &key);
    bool valueExists(const QString &key, const QString &name) const;
    QVariant value(const QString &key, const QString &name) const;
    // False when the value cannot be stored; sync() writes it out.
    bool setValue(const QString &key, const QString &name, const QVariant &value);
    void removeValue(const QString &key, const QString &name);
    void removeKey(const QString &key);
    QStringList valueNames(const QString &key) const;
    QStringList subKeys(const QString &key) const;
    bool sync();

    // The product's own key, "Software\QVR\<product>".
    static QString productKey();

private:
    QString group(const QString &key) const;

    Hive hive_;
    bool productRelative_ = false;
    std::unique_ptr<QSettings> settings_;
};

}
