/*
 * Maps the properties of a window to value paths in a Storage, and keeps a list of save and
 * restore actions that save() and restore() run in the order they were added. Reads and writes
 * build the path with the same method, so what was written is found again; without a storage,
 * reads give the default and writes do nothing. The connection code at the end uses the same class
 * without a window, to put a connection at the head of a stored list after dropping its password
 * items.
 */
#include "platform/settings/FormStorage.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Storage.h"

namespace settings {

FormStorage::FormStorage(std::shared_ptr<Storage> storage, const QString &formName, const QString &path)
    : storage_(std::move(storage)), formName_(formName), path_(path)
{
}

QString FormStorage::path() const
{
    // Works on a copy, so the designed path keeps its placeholder and a later setFormName() takes
    // effect. The placeholder is found in any case.
    return QString(path_).replace(QStringLiteral("%FORM_NAME%"), formName_, Qt::CaseInsensitive);
}

QString FormStorage::propertyPath(const QString &property) const
{
    // With the form "Main" and the default path, "Edit1.Text" becomes "Main\Edit1_Text".
    return Storage::concatPaths(path(), QString(property).replace(u'.', u'_'));
}

QString FormStorage::readText(const QString &property, const QString &defaultValue) const
{
    return storage_ ? storage_->readString(propertyPath(property), defaultValue) : defaultValue;
}

void FormStorage::writeText(const QString &property, const QString &value)
{
    if (storage_)
        storage_->writeString(propertyPath(property), value);
}

int FormStorage::readInteger(const QString &property, int defaultValue) const
{
    return storage_ ? storage_->readInteger(propertyPath(property), defaultValue) : defaultValue;
}

void FormStorage::writeInteger(const QString &property, int value)
{
    if (storage_)
        storage_->writeInteger(propertyPath(property), value);
}

bool FormStorage::readBoolean(const QString &property, bool defaultValue) const
{
    return storage_ ? storage_->readBoolean(propertyPath(property), defaultValue) : defaultValue;
}

void FormStorage::writeBoolean(const QString &property, bool value)
{
    if (storage_)
        storage_->writeBoolean(propertyPath(property), value);
}

QStringList FormStorage::readStrings(const QString &property, const QStringList &defaultValue) const
{
    return storage_ ? storage_->readStringList(propertyPath(property), defaultValue) : defaultValue;
}

void FormStorage::writeStrings(const QString &property, const QStringList &value)
{
    if (storage_)
        storage_->writeStringList(propertyPath(property), value);
}

void FormStorage::addText(const QString &property, std::function<QString()> get,
                          std::function<void(const QString &)> set)
{
    // The actions hold copies of the name, getter and setter but a plain pointer to this object,
    // so they are valid only while it lives at the same address. Storage and path are looked up
    // when an action runs, which lets beforeRestore change them.
    properties_.push_back({property, Kind::Text, [=, this] { writeText(property, get()); },
                           [=, this] {
                               // Without this test a missing value would reach the setter as an
                               // empty text and overwrite what the window shows.
                               if (storage_ && storage_->valueExists(propertyPath(property)))
                                   set(readText(property));
                           }});
}

void FormStorage::addInteger(const QString &property, std::function<int()> get, std::function<void(int)> set)
{
    properties_.push_back({property, Kind::Integer, [=, this] { writeInteger(property, get()); },
                           [=, this] {
                               // A value that exists but does not parse as an integer still
                               // reaches the setter, as 0.
                               if (storage_ && storage_->valueExists(propertyPath(property)))
                                   set(readInteger(property));
                           }});
}

void FormStorage::addBoolean(const QString &property, std::function<bool()> get, std::function<void(bool)> set)
{
    properties_.push_back({property, Kind::Boolean, [=, this] { writeBoolean(property, get()); },
                           [=, this] {
                               // A stored word that is not recognised as a boolean reaches the
                               // setter as false.
                               if (storage_ && storage_->valueExists(propertyPath(property)))
                                   set(readBoolean(property));
                           }});
}

void FormStorage::addStrings(const QString &property, std::function<QStringList()> get,
                             std::function<void(const QStringList &)> set)
{
    properties_.push_back({property, Kind::Strings, [=, this] { writeStrings(property, get()); },
                           [=, this] {
                               // A list has no value at its own path; its "Count" shows that it
                               // was stored. A stored empty list has Count 0 and so clears the
                               // property, while a missing Count leaves it alone.
                               const QString count = Storage::concatPaths(propertyPath(property), QStringLiteral("Count"));
                               if (storage_ && storage_->valueExists(count))
                                   set(readStrings(property));
                           }});
}

QStringList FormStorage::storedProperties() const
{
    QStringList names;
    for (const Property &p : properties_)
        names << p.name;
    return names;
}

void FormStorage::restore()
{
    // Has to come first, because the hook may change the path or storage that the actions then
    // use. Either hook may be unset.
    if (beforeRestore)
        beforeRestore();
    for (const Property &p : properties_)
        p.restore();
    if (afterRestore)
        afterRestore();
}

bool FormStorage::save()
{
    // The getters run even without a storage, since their result is computed before the write
    // checks for one. Only the flush decides the result.
    for (const Property &p : properties_)
        p.save();
    return storage_ ? storage_->flush() : false;
}

namespace {
// Items split as connection strings quote them: a ";" inside quotes belongs to the value.
QStringList connectionItems(const QString &text)
{
    QStringList items;
    QString current;
    // Null outside quotes, otherwise the quote character that ends the quoted part. For
    // A="x;y";B=1 the items are A="x;y" and B=1.
    QChar quote;
    bool inValue = false, atValueStart = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            current += c;
            if (c == quote) {
                // A doubled quote inside a quoted value is a literal one and does not end it. Both
                // characters are kept, because items are returned as written.
                if (i + 1 < text.size() && text[i + 1] == quote)
                    current += text[++i];
                else
                    quote = QChar();
            }
            continue;
        }
        if (c == u';') {
            items << current;
            current.clear();
            inValue = atValueStart = false;
            continue;
        }
        current += c;
        // Only the first "=" of an item starts its value; later ones are part of it.
        if (!inValue && c == u'=') {
            inValue = atValueStart = true;
        } else if (atValueStart && (c == u'"' || c == u'\'')) {
            // A quote opens only as the first non-blank character of a value. In Name=O'Brien;B=1
            // the apostrophe is ordinary text, and the ";" still splits.
            quote = c;
            atValueStart = false;
        } else if (atValueStart && c != u' ') {
            atValueStart = false;
        }
    }
    // The last item needs no ";" after it, and an unclosed quote runs to the end of the text.
    // Empty text gives one empty item, which withoutPasswords() skips.
    items << current;
    return items;
}

QString withoutPasswords(const QString &connectionString)
{
    QStringList kept;
    for (const QString &item : connectionItems(connectionString)) {
        if (item.trimmed().isEmpty())
            continue;
        // The key is compared trimmed and without case, so "User=a; PWD=x;Db=b;" becomes
        // "User=a;Db=b". Kept items are not altered.
        const QString key = item.section(u'=', 0, 0).trimmed();
        if (key.compare(u"Password", Qt::CaseInsensitive) == 0 || key.compare(u"Pwd", Qt::CaseInsensitive) == 0)
            continue;
        kept << item;
    }
    return kept.join(u';');
}
}

bool registerConnection(const QString &name, const QString &connectionString, const QString &fileName)
{
    constexpr int kMaxConnections = 30;
    auto storage = std::make_shared<IniStorage>(fileName.isEmpty() ? connectionSettingsPath() : fileName);
    FormStorage form(storage, QStringLiteral("ConexaoADO"));
    const QString connection = withoutPasswords(connectionString);

    QStringList bancos = form.readStrings(QStringLiteral("Bancos.Strings"));
    // Each entry is "name=connection string". Removing the old entry of that name first means
    // registering it again replaces it and moves it to the front, whatever the case of the name.
    bancos.erase(std::remove_if(bancos.begin(), bancos.end(),
                                [&](const QString &entry) {
                                    return entry.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) == 0;
                                }),
                 bancos.end());
    bancos.prepend(name + u'=' + connection);
    // The new entry is at the front, so the ones cut are those registered longest ago: 30 other
    // entries plus the new one make 31, and the last goes.
    while (bancos.size() > kMaxConnections)
        bancos.removeLast();
    QStringList names;
    for (const QString &entry : bancos)
        names << entry.section(u'=', 0, 0);

    // Both lists are written in the same order, so index 0 below means the connection just
    // registered in either of them.
    form.writeStrings(QStringLiteral("Bancos.Strings"), bancos);
    form.writeStrings(QStringLiteral("cbxBanco.Items"), names);
    form.writeInteger(QStringLiteral("cbxBanco.ItemIndex"), 0);
    form.writeStrings(QStringLiteral("InfoPastaExe.Strings"), {QStringLiteral("DatabaseConnect=") + connection});
    // Flushed here because the storage's destructor could write the file too but could not report
    // a failure.
    return storage->flush();
}

}
