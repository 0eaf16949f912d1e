#pragma once
#include <QString>
#include <QStringList>
#include <memory>

namespace settings {

class IniFile;
class Registry;

// A tree of named text values reached by backslash paths, "Section\Sub\Name": the last
// element names the value, the rest its section (ini file) or key (registry). Lists are a
// "Count" value and "Item0".."ItemN-1" below the list's path; booleans are "TRUE"/"FALSE".
class Storage {
public:
    virtual ~Storage();

    virtual bool valueExists(const QString &path) const = 0;
    virtual QString readString(const QString &path, const QString &defaultValue = {}) const = 0;
    virtual void writeString(const QString &path, const QString &value) = 0;
    // Removes the values below `path` (a section or key) and the value named `path` itself.
    virtual void deletePath(const QString &path) = 0;
    // The names of the values directly below `path`.
    virtual QStringList valueNames(const QString &path) const = 0;
    // Writes what is pending; false when it could not be written.
    virtual bool flush() = 0;

    int readInteger(const QString &path, int defaultValue = 0) const;
    void writeInteger(const QString &path, int value);
    bool readBoolean(const QString &path, bool defaultValue = false) const;
    void writeBoolean(const QString &path, bool value);
    QStringList readStringList(const QString &path, const QStringList &defaultValue = {}) const;
    void writeStringList(const QString &path, const QStringList &list);

    static QString concatPaths(const QString &a, const QString &b);
    // "A\B\Name" -> {"A\B", "Name"}
    static std::pair<QString, QString> splitPath(const QString &path);
};

// Values in an ini file, one section per path.
class IniStorage : public Storage {
public:
    explicit IniStorage(const QString &fileName);
    ~IniStorage() override;
    QString fileName() const;
    // Reads the file again, dropping unsaved changes.
    void reload();

    bool valueExists(const QString &path) const override;
    QString readString(const QString &path, const QString &defaultValue = {}) const override;
    void writeString(const QString &path, const QString &value) override;
    void deletePath(const QString &path) override;
    QStringList valueNames(const QString &path) const override;
    bool flush() override;

private:
    std::unique_ptr<IniFile> file_;
    bool dirty_ = false;
};

// Values in the registry below a root key, "Software\QVR\Tessela" by default.
class RegistryStorage : public Storage {
public:
    explicit RegistryStorage(const QString &root = {});
    ~RegistryStorage() override;
    QString root() const { return root_; }
    void setRoot(const QString &root) { root_ = root; }

    bool valueExists(const QString &path) const override;
    QString readString(const QString &path, const QString &defaultValue = {}) const override;
    void writeString(const QString &path, const QString &value) override;
    void deletePath(const QString &path) override;
    QStringList valueNames(const QString &path) const override;
    bool flush() override;

private:
    QString key(const QString &section) const;
    QString root_;
    std::unique_ptr<Registry> registry_;
};

}
