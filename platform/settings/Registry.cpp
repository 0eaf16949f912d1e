/*
 * Offers registry-style keys and values on top of one QSettings object, which stands for a
 * registry hive or an ini file. Each call turns the backslash path into a QSettings group, enters
 * it, does its work and leaves it again. In an ini file the product's key is the root, so that
 * prefix is cut off before the look-up. Changes may wait in QSettings until sync().
 */
#include "platform/settings/Registry.h"
#include "platform/settings/Paths.h"

#include <QDir>
#include <QSettings>

namespace settings {

namespace {
QString normalized(const QString &key)
{
    // Accepts both separators and drops empty parts: "/Software//QVR\" becomes "Software\QVR".
    QStringList parts = QString(key).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts);
    return parts.join(u'\\');
}

bool startsWithKey(const QString &key, const QString &prefix)
{
    // The prefix has to end at a separator, so "Software\QVR" covers "Software\QVR\X" but not
    // "Software\QVRX".
    return key.compare(prefix, Qt::CaseInsensitive) == 0
        || key.startsWith(prefix + u'\\', Qt::CaseInsensitive);
}
}

QString Registry::productKey() { return QStringLiteral("Software\\QVR\\") + productName(); }

Registry::Registry(Hive hive) : hive_(hive)
{
#ifdef Q_OS_WIN
    if (!redirectedForTests()) {
        settings_ = std::make_unique<QSettings>(
            hive == Hive::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER") : QStringLiteral("HKEY_LOCAL_MACHINE"),
            QSettings::NativeFormat);
        return;
    }
#endif
    // Set only for ini files; with the real registry the hive is the root and keys keep their
    // whole path.
    productRelative_ = true;
    QString file;
    // Under redirection the machine hive also goes to the private folder, in a file apart from the
    // user's. Otherwise a short-lived QSettings is asked only for the name of the system-wide
    // file.
    if (hive == Hive::CurrentUser || redirectedForTests())
        file = QDir(configurationRoot()).filePath(QStringLiteral("QVR/") + productName()
                   + (hive == Hive::CurrentUser ? QStringLiteral(".ini") : QStringLiteral(".maquina.ini")));
    else
        file = QSettings(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("QVR"), productName()).fileName();
    settings_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
}

Registry::~Registry() = default;

QString Registry::location() const { return settings_->fileName(); }

// The ini file's root is the product's key; keys elsewhere keep their whole path.
QString Registry::group(const QString &key) const
{
    QString k = normalized(key);
    // For the product "Tessela", "Software\QVR\Tessela\Sub" becomes "Sub" and the product key
    // itself becomes empty; mid(1) drops the separator left after the cut. "Software\Other" lies
    // outside and becomes "Software/Other".
    if (productRelative_ && startsWithKey(k, productKey()))
        k = k.mid(productKey().size()).mid(1);
    return k.replace(u'\\', u'/');
}

bool Registry::keyExists(const QString &key) const
{
    const QString k = normalized(key);
    // The arguments are the other way round than in group(): this asks whether k is the product
    // key or one of its parents, which have no group of their own in the file.
    if (productRelative_ && (startsWithKey(productKey(), k)))
        return true; // Software, Software\QVR and the product key itself
    const QString g = group(k);
    if (g.isEmpty())
        return true;
    const qsizetype slash = g.lastIndexOf(u'/');
    // QSettings cannot be asked for a group directly, so the parent's children are searched: for
    // "A/B" that is "B" within "A". In an ini file a group without content is not found.
    settings_->beginGroup(slash < 0 ? QString() : g.left(slash));
    const bool found = settings_->childGroups().contains(slash < 0 ? g : g.mid(slash + 1), Qt::CaseInsensitive);
    settings_->endGroup();
    return found;
}

bool Registry::createKey(const QString &)
{
    // Nothing is written, since QSettings makes a group when its first value is set.
    return settings_->isWritable();
}

bool Registry::valueExists(const QString &key, const QString &name) const
{
    settings_->beginGroup(group(key));
    const bool found = settings_->contains(name);
    // Must match the beginGroup() above, or later calls would look below this group.
    settings_->endGroup();
    return found;
}

QVariant Registry::value(const QString &key, const QString &name) const
{
    settings_->beginGroup(group(key));
    const QVariant v = settings_->value(name);
    settings_->endGroup();
    return v;
}

bool Registry::setValue(const QString &key, const QString &name, const QVariant &value)
{
    if (!settings_->isWritable())
        return false;
    settings_->beginGroup(group(key));
    settings_->setValue(name, value);
    settings_->endGroup();
    // Reports the first error the settings object met, which may stem from an earlier call.
    return settings_->status() == QSettings::NoError;
}

void Registry::removeValue(const QString &key, const QString &name)
{
    settings_->beginGroup(group(key));
    settings_->remove(name);
    settings_->endGroup();
}

void Registry::removeKey(const QString &key)
{
    const QString g = group(key);
    // An empty group is the root, and QSettings::remove() with an empty name would wipe everything
    // in it.
    if (!g.isEmpty())
        settings_->remove(g);
}

QStringList Registry::valueNames(const QString &key) const
{
    settings_->beginGroup(group(key));
    const QStringList names = settings_->childKeys();
    settings_->endGroup();
    return names;
}

QStringList Registry::subKeys(const QString &key) const
{
    settings_->beginGroup(group(key));
    const QStringList names = settings_->childGroups();
    settings_->endGroup();
    return names;
}

bool Registry::sync()
{
    // Besides writing pending changes, this picks up those other processes made.
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

}
