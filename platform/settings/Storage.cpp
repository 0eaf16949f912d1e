/*
 * Stores integers, booleans and string lists as text on top of a few string operations that each
 * back end supplies, one for an ini file and one for the registry. A path is cleaned and split at
 * its last backslash into a section, or key, and a value name. The ini back end collects changes
 * in memory and writes the file on flush() or destruction; the registry back end hands each change
 * on at once and syncs on flush().
 */
#include "platform/settings/Storage.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"

namespace settings {

namespace {
// A list is kept below its path as "Count", "Item0", "Item1" and so on.
const QString kCount = QStringLiteral("Count");
const QString kItem = QStringLiteral("Item");

QString clean(const QString &path)
{
    // Gives paths one form, without leading, trailing or doubled separators: "/A//B\" becomes
    // "A\B".
    return QString(path).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}
}

Storage::~Storage() = default;

QString Storage::concatPaths(const QString &a, const QString &b)
{
    const QString ca = clean(a), cb = clean(b);
    // An empty side adds no separator, so the result never starts or ends with one.
    if (ca.isEmpty())
        return cb;
    if (cb.isEmpty())
        return ca;
    return ca + u'\\' + cb;
}

std::pair<QString, QString> Storage::splitPath(const QString &path)
{
    const QString p = clean(path);
    // "Main\Edit1_Text" splits into "Main" and "Edit1_Text"; a path without a separator is a name
    // in the section with the empty name.
    const qsizetype slash = p.lastIndexOf(u'\\');
    if (slash < 0)
        return {QString(), p};
    return {p.left(slash), p.mid(slash + 1)};
}

int Storage::readInteger(const QString &path, int defaultValue) const
{
    bool ok = false;
    // A missing value reads as empty text and fails to parse, just as a malformed or too large
    // number does, so all three give the default.
    const int v = readString(path).trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

void Storage::writeInteger(const QString &path, int value) { writeString(path, QString::number(value)); }

bool Storage::readBoolean(const QString &path, bool defaultValue) const
{
    // Surrounding blanks and case are ignored; a missing value or other word gives the default.
    const QString v = readString(path).trimmed().toUpper();
    if (v == u"TRUE" || v == u"YES" || v == u"Y" || v == u"1")
        return true;
    if (v == u"FALSE" || v == u"NO" || v == u"N" || v == u"0")
        return false;
    return defaultValue;
}

void Storage::writeBoolean(const QString &path, bool value)
{
    writeString(path, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

QStringList Storage::readStringList(const QString &path, const QStringList &defaultValue) const
{
    const QString countPath = concatPaths(path, kCount);
    if (!valueExists(countPath))
        return defaultValue;
    // A count that lies cannot make us read more items than the list holds.
    const QStringList names = valueNames(path);
    const auto items = std::count_if(names.begin(), names.end(),
                                     [](const QString &n) { return n.startsWith(kItem, Qt::CaseInsensitive); });
    // A Count of 1000 beside three Item values gives 3, and a negative one gives 0.
    const int count = std::clamp(readInteger(countPath), 0, int(items));
    QStringList list;
    list.reserve(count);
    // A gap in the numbering reads as an empty string and keeps its position in the list.
    for (int i = 0; i < count; ++i)
        list << readString(concatPaths(path, kItem + QString::number(i)));
    return list;
}

void Storage::writeStringList(const QString &path, const QStringList &list)
{
    // Clears the old list first; otherwise shortening five items to two would leave Item2 to Item4
    // behind. It also removes whatever else is stored below this path.
    deletePath(path);
    writeInteger(concatPaths(path, kCount), int(list.size()));
    for (int i = 0; i < list.size(); ++i)
        writeString(concatPaths(path, kItem + QString::number(i)), list[i]);
}

// ---- ini file

IniStorage::IniStorage(const QString &fileName) : file_(std::make_unique<IniFile>(fileName)) {}
// Writes pending changes but cannot tell whether that worked, so a caller who needs to know calls
// flush() first.
IniStorage::~IniStorage() { flush(); }

QString IniStorage::fileName() const { return file_->path(); }

void IniStorage::reload()
{
    file_->load();
    // Unsaved changes are gone after the reload, so there is nothing left to write.
    dirty_ = false;
}

bool IniStorage::valueExists(const QString &path) const
{
    const auto [section, name] = splitPath(path);
    return file_->valueExists(section, name);
}

QString IniStorage::readString(const QString &path, const QString &defaultValue) const
{
    const auto [section, name] = splitPath(path);
    return file_->value(section, name, defaultValue);
}

void IniStorage::writeString(const QString &path, const QString &value)
{
    const auto [section, name] = splitPath(path);
    file_->setValue(section, name, value);
    dirty_ = true;
}

void IniStorage::deletePath(const QString &path)
{
    const QString p = clean(path);
    if (p.isEmpty())
        return;
    // sections() returns a list of its own, so erasing does not disturb the loop. With the
    // separator in the prefix, deleting "A" takes "A\B" along but leaves "AB".
    for (const QString &s : file_->sections())
        if (s.compare(p, Qt::CaseInsensitive) == 0 || clean(s).startsWith(p + u'\\', Qt::CaseInsensitive))
            file_->eraseSection(s);
    // The path may name a single value instead of a section, so that is removed as well.
    const auto [section, name] = splitPath(p);
    file_->removeKey(section, name);
    dirty_ = true;
}

// Here the whole path is the section; nothing is split off as a name.
QStringList IniStorage::valueNames(const QString &path) const { return file_->keys(clean(path)); }

bool IniStorage::flush()
{
    // Without changes the file is not touched, and that counts as success.
    if (!dirty_)
        return true;
    dirty_ = false;
    return file_->save();
}

// ---- registry

RegistryStorage::RegistryStorage(const QString &root)
    : root_(root.isEmpty() ? Registry::productKey() : root), registry_(std::make_unique<Registry>())
{
}

RegistryStorage::~RegistryStorage() = default;

// An empty section gives the root itself.
QString RegistryStorage::key(const QString &section) const { return concatPaths(root_, section); }

bool RegistryStorage::valueExists(const QString &path) const
{
    const auto [section, name] = splitPath(path);
    return registry_->valueExists(key(section), name);
}

QString RegistryStorage::readString(const QString &path, const QString &defaultValue) const
{
    const auto [section, name] = splitPath(path);
    // Tested separately so that a value stored as empty text is returned as such and not replaced
    // by the default.
    if (!registry_->valueExists(key(section), name))
        return defaultValue;
    return registry_->value(key(section), name).toString();
}

void RegistryStorage::writeString(const QString &path, const QString &value)
{
    const auto [section, name] = splitPath(path);
    registry_->setValue(key(section), name, value);
}

void RegistryStorage::deletePath(const QString &path)
{
    if (clean(path).isEmpty())
        return; // never the whole root
    // The path may be a key with all its content or a single value, so both are removed.
    registry_->removeKey(key(path));
    const auto [section, name] = splitPath(path);
    registry_->removeValue(key(section), name);
}

QStringList RegistryStorage::valueNames(const QString &path) const { return registry_->valueNames(key(path)); }

bool RegistryStorage::flush() { return registry_->sync(); }

}
