#include "platform/db/SqliteFolder_p.h"

#include "platform/db/Error.h"
#include "platform/db/SqliteServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace db::sqlite {

namespace {

QString shown(const QString &file)
{
    return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
}

// A handle that holds a write lock on one database until it is destroyed.
class WriteLock {
public:
    explicit WriteLock(const QString &file)
    {
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        // A workstation that is writing now keeps its files: the cleaning waits for the next opening.
        sqlite3_busy_timeout(db_, 250);
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock()
    {
        if (held_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;
    bool held() const { return held_; }

private:
    sqlite3 *db_ = nullptr;
    bool held_ = false;
};

// SQLite names a super-journal after the main database: "-mj", six hex digits, "9", two more.
QStringList superJournals(const QDir &folder)
{
    static const QRegularExpression name(QStringLiteral("^.+-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    QStringList out;
    for (const QString &f : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name.match(f).hasMatch())
            out.append(folder.filePath(f));
    return out;
}

// The journals a super-journal lists: full paths, each ended by a NUL. A file cut short by a
// kill lists fewer; a file too large to be one is not read at all.
std::optional<QStringList> listedJournals(const QString &superJournal)
{
    QFile f(superJournal);
    if (!f.open(QIODevice::ReadOnly) || f.size() > (1 << 20))
        return std::nullopt;
    QStringList out;
    for (const QByteArray &p : f.readAll().split('\0'))
        if (!p.isEmpty())
            out.append(QFile::decodeName(p));
    return out;
}

quint32 bigEndian(const QByteArray &b, qsizetype at)
{
    return quint32(quint8(b[at])) << 24 | quint32(quint8(b[at + 1])) << 16 | quint32(quint8(b[at + 2])) << 8
        | quint32(quint8(b[at + 3]));
}

// Whether a rollback journal may still need the super-journal of that file name. SQLite plays
// a journal back only when its first byte is not 0 (the header is filled in once the journal
// is synced, before the database is touched), and reads the super-journal's full path from
// the journal's end: the name, its length, a checksum and the journal's magic. The file name
// alone is compared, so a journal copied from another folder keeps it too; what cannot be read
// counts as needing it.
bool journalNeeds(const QString &journal, const QString &superJournalName)
{
    QFile f(journal);
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const qint64 size = f.size();
    char first = 0;
    if (size == 0 || !f.getChar(&first) || first == 0)
        return false;
    static const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    if (size < 16 || !f.seek(size - 16))
        return false;
    const QByteArray tail = f.read(16);
    if (tail.size() != 16 || tail.mid(8) != magic)
        return false;
    const quint32 length = bigEndian(tail, 0);
    if (length == 0 || length > quint32(size - 16) || length > (1u << 16) || !f.seek(size - 16 - length))
        return false;
    const QString named = QFile::decodeName(f.read(length));
    return QFileInfo(named).fileName() == superJournalName;
}

}

QString openableDatabaseFile(const Server &server, const QString &database)
{
    return checkedDatabaseFile(server.databaseFile(database));
}

QString checkedDatabaseFile(const QString &file)
{
    const QFileInfo info(file);
    // Opening never makes a database: that is the server tool's work.
    if (!info.exists())
        throw Error(QStringLiteral("O arquivo do banco de dados \"%1\" não existe.").arg(shown(file)));
    if (info.isFile() && info.size() == 0)
        throw Error(QStringLiteral("O arquivo do banco de dados \"%1\" está vazio (0 bytes). O banco não foi aberto; "
                                   "restaure-o de uma cópia de segurança.")
                        .arg(shown(file)),
                    ErrorCategory::Damaged, 0, 824);
    QFile f(file);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo do banco de dados \"%1\".").arg(shown(file)));
    static const QByteArray magic("SQLite format 3\0", 16);
    if (f.read(magic.size()) != magic)
        throw Error(QStringLiteral("O arquivo \"%1\" não é um banco de dados SQLite. O banco não foi aberto.").arg(shown(file)),
                    ErrorCategory::Damaged, 0, 824);
    return file;
}

// Why super-journals stay behind. A transaction over attached databases (rollback journal,
// as the sessions use) commits in this order: the super-journal is made beside the main
// database, listing the journal of every database written, and synced with its folder; then
// each database in turn gets that name appended to its journal, the journal synced and only
// then its header filled in (until then its first byte is 0 and SQLite takes it for cold, not
// to be played back), and its pages written; deleting the super-journal is the commit; the
// journals go last. SQLite deletes a super-journal only at that commit, or after playing back
// a hot journal that names it when no other journal it lists still names it. A kill before
// the first journal's header is filled in leaves only cold journals: nothing is played back,
// nothing was written, and nobody reads the super-journal again. A kill between two
// databases leaves the first journal hot and the next one naming the super-journal but cold:
// playing the first back keeps the super-journal for the second, which is never played back.
//
// The cleaning takes a write lock on every database of the folder, each on a handle of its
// own. Taking the lock plays a hot journal back first (and SQLite removes what that journal
// named); while the locks are held nobody is inside a commit over these files, since a writer
// holds its lock from its first write until its super-journal is gone. A super-journal that no
// journal able to be played back names, neither one it lists (of another folder, say) nor one
// of this folder, is then stale. The cold journals left beside it are harmless: the next write
// over each database replaces its journal.
void removeStaleSuperJournals(const QString &folder)
{
    const QDir dir(folder);
    if (superJournals(dir).isEmpty())
        return;
    std::vector<std::unique_ptr<WriteLock>> locks;
    QStringList locked;
    const Server server(folder);
    for (const QString &database : server.databases()) {
        QString file;
        try {
            file = openableDatabaseFile(server, database);
        } catch (const Error &) {
            return;
        }
        locks.push_back(std::make_unique<WriteLock>(file));
        if (!locks.back()->held())
            return;
        locked.append(QFileInfo(file).fileName());
    }
    QStringList ownJournals;
    for (const QString &f : dir.entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden | QDir::System))
        ownJournals.append(dir.filePath(f));
    for (const QString &superJournal : superJournals(dir)) {
        const auto listed = listedJournals(superJournal);
        if (!listed)
            continue;
        const QString name = QFileInfo(superJournal).fileName();
        // only one made over a database held here: nobody can be committing with it
        if (!locked.contains(name.left(name.lastIndexOf(QLatin1String("-mj")))))
            continue;
        bool needed = false;
        for (const QString &journal : *listed + ownJournals)
            needed = needed || journalNeeds(journal, name);
        if (!needed)
            QFile::remove(superJournal);
    }
}

}
