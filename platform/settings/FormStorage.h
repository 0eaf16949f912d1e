#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace settings {

class Storage;

// Named properties of a window kept under a path of a storage, as a form placement keeps its
// stored properties: the path is designed as "%FORM_NAME%\" and the form's name fills it in;
// the property "Comp.Prop" is kept as the value "Comp_Prop" below that path.
class FormStorage {
public:
    FormStorage() = default;
    FormStorage(std::shared_ptr<Storage> storage, const QString &formName,
                const QString &path = QStringLiteral("%FORM_NAME%\\"));

    std::shared_ptr<Storage> storage() const { return storage_; }
    void setStorage(std::shared_ptr<Storage> storage) { storage_ = std::move(storage); }
    QString formName() const { return formName_; }
    void setFormName(const QString &name) { formName_ = name; }
    // The path with "%FORM_NAME%" replaced by the form's name.
    QString path() const;
    QString designedPath() const { return path_; }
    void setPath(const QString &path) { path_ = path; }

    // The value path of a property: path + "Comp_Prop".
    QString propertyPath(const QString &property) const;

    QString readText(const QString &property, const QString &defaultValue = {}) const;
    void writeText(const QString &property, const QString &value);
    int readInteger(const QString &property, int defaultValue = 0) const;
    void writeInteger(const QString &property, int value);
    bool readBoolean(const QString &property, bool defaultValue = false) const;
    void writeBoolean(const QString &property, bool value);
    QStringList readStrings(const QString &property, const QStringList &defaultValue = {}) const;
    void writeStrings(const QString &property, const QStringList &value);

    // Stored properties: restore() reads each into its setter (a missing value leaves the
    // property as it is), save() writes each getter's value and flushes the storage.
    void addText(const QString &property, std::function<QString()> get, std::function<void(const QString &)> set);
    void addInteger(const QString &property, std::function<int()> get, std::function<void(int)> set);
    void addBoolean(const QString &property, std::function<bool()> get, std::function<void(bool)> set);
    void addStrings(const QString &property, std::function<QStringList()> get,
                    std::function<void(const QStringList &)> set);
    QStringList storedProperties() const;

    // Called before each restore (to set the path and the storage's root) and after it.
    std::function<void()> beforeRestore;
    std::function<void()> afterRestore;
    void restore();
    bool save();

private:
    enum class Kind { Text, Integer, Boolean, Strings };
    struct Property {
        QString name;
        Kind kind;
        std::function<void()> save;
        std::function<void()> restore;
    };

    std::shared_ptr<Storage> storage_;
    QString formName_;
    QString path_ = QStringLiteral("%FORM_NAME%\\");
    std::vector<Property> properties_;
};

// Adds (or moves to the front) the named connection of the login dialog in the connection
// settings file, so that the dialog offers it first and the program connects to it next.
// Password items are left out of what is stored. False when the file cannot be written.
bool registerConnection(const QString &name, const QString &connectionString,
                        const QString &fileName = {});

}
