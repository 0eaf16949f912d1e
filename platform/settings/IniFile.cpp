/*
 * Holds an ini file in memory as an ordered list of sections, each with an ordered list of
 * entries, and reads or writes it as a whole. Look-ups walk these lists from the front and ignore
 * case. Changes stay in memory until save() is called. Comment lines, lines without "=" and lines
 * before the first section are not kept on reading, so a load followed by a save drops them from
 * the file.
 */
#include "platform/settings/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace settings {

namespace {
// Used for section and key names alike; the spelling stored first is the one that stays.
bool same(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}

IniFile::IniFile(const QString &path) : path_(path) { load(); }

bool IniFile::load()
{
    sections_.clear();
    QFile f(path_);
    if (path_.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    fromText(QString::fromUtf8(f.readAll()));
    return true;
}

bool IniFile::save() const
{
    if (path_.isEmpty())
        return false;
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(toText().toUtf8());
    // commit() also fails when the write before it failed, so this one result covers both, and the
    // old file then stays in place.
    return f.commit();
}

void IniFile::fromText(const QString &text)
{
    sections_.clear();
    Section *current = nullptr;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // A section header that appears again continues the first section of that name.
            current = find(name);
            if (!current) {
                sections_.push_back({name, {}});
                // Taken anew after the push_back, which may move the sections and leave older
                // pointers dangling.
                current = &sections_.back();
            }
            continue;
        }
        if (!current)
            continue;
        // Cuts the raw line, not the trimmed one, so blanks around a value survive: "Key = a "
        // gives the key "Key" and the value " a ".
        const qsizetype eq = raw.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = raw.left(eq).trimmed();
        QString value = raw.mid(eq + 1);
        bool replaced = false;
        for (Entry &e : current->entries)
            if (same(e.key, key)) {
                // A repeated key takes the later value but keeps the place and spelling of the
                // first.
                e.value = value;
                replaced = true;
                break;
            }
        if (!replaced)
            current->entries.push_back({key, value});
    }
}

QString IniFile::toText() const
{
    QString out;
    for (const Section &s : sections_) {
        out += u'[' + s.name + QStringLiteral("]\r\n");
        for (const Entry &e : s.entries)
            out += e.key + u'=' + e.value + QStringLiteral("\r\n");
        out += QStringLiteral("\r\n");
    }
    return out;
}

// The pointer is good only until a section is added or removed.
const IniFile::Section *IniFile::find(const QString &section) const
{
    for (const Section &s : sections_)
        if (same(s.name, section))
            return &s;
    return nullptr;
}

IniFile::Section *IniFile::find(const QString &section)
{
    // as_const picks the const overload, which does the search; without it this method would call
    // itself forever. The cast is sound because the object is not const here.
    return const_cast<Section *>(std::as_const(*this).find(section));
}

QStringList IniFile::sections() const
{
    QStringList r;
    for (const Section &s : sections_)
        r << s.name;
    return r;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList r;
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            r << e.key;
    return r;
}

bool IniFile::sectionExists(const QString &section) const { return find(section) != nullptr; }

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            if (same(e.key, key))
                return true;
    return false;
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            if (same(e.key, key))
                return e.value;
    // Given only when the key is missing; a key stored with an empty value returns the empty text.
    return defaultValue;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // A line break would end the value early on the next read.
    QString v = value;
    // Each character becomes one blank, so a "\r\n" pair turns into two.
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    Section *s = find(section);
    if (!s) {
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    for (Entry &e : s->entries)
        if (same(e.key, key)) {
            e.value = v;
            return;
        }
    s->entries.push_back({key, v});
}

void IniFile::removeKey(const QString &section, const QString &key)
{
    // The section stays, even when its last entry goes. A missing section or key changes nothing.
    if (Section *s = find(section))
        std::erase_if(s->entries, [&](const Entry &e) { return same(e.key, key); });
}

void IniFile::eraseSection(const QString &section)
{
    std::erase_if(sections_, [&](const Section &s) { return same(s.name, section); });
}

}
