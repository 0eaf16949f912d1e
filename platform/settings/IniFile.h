#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace settings {

// A classic Windows-style ini file: "[Section]" and "Key=Value" lines, sections and keys
// found without regard to case, values kept exactly as written (no quoting, no escapes),
// order of sections and keys kept. Stored as UTF-8.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(const QString &path);

    QString path() const { return path_; }
    // Reads the file again; false when it does not exist or cannot be read (the content is empty then).
    bool load();
    // Writes the whole file atomically; false when it cannot be written.
    bool save() const;

    QStringList sections() const;
    QStringList keys(const QString &section) const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    void removeKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);

    QString toText() const;
    void fromText(const QString &text);

private:
    struct Entry { QString key, value; };
    struct Section { QString name; std::vector<Entry> entries; };
    const Section *find(const QString &section) const;
    Section *find(const QString &section);

    QString path_;
    std::vector<Section> sections_;
};

}
