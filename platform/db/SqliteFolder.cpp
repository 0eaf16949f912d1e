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

}

QString openableDatabaseFile(const Server &server, const QString &database)
{
    const QString file = server.databaseFile(database);
    const QFileInfo info(file);
    // Opening never makes a database: that is the server tool's work.
    if (!info.exists())
        throw Error(QStringLiteral("O arquivo do banco de dados \"%1\" não existe.").arg(shown(file)));
    if (info.isFile() && info.size() == 0)
        throw Error(QStringLiteral("O arquivo do banco de dados \"%1\" está vazio (0 bytes). O banco não foi aberto; "
                                   "restaure-o de uma cópia de segurança.")
                        .arg(shown(file)));
    QFile f(file);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo do banco de dados \"%1\".").arg(shown(file)));
    static const QByteArray magic("SQLite format 3\0", 16);
    if (f.read(magic.size()) != magic)
        throw Error(QStringLiteral("O arquivo \"%1\" não é um banco de dados SQLite. O banco não foi aberto.").arg(shown(file)));
    return file;
}

// Why super-journals stay behind. A transaction over attached databases (rollback journal,
// as the sessions use) commits in this order: the super-journal is made beside the main
// database listing the journal of every database written, and synced with its folder; then
// each database in turn gets that name written into its own journal and its pages written;
// deleting the super-journal is the commit; the journals go last. SQLite deletes a
// super-journal only at that commit or while rolling back a hot journal that names it, once
// no other journal does. A process killed after making the super-journal and before the
// first journal names it (the time of those two syncs) leaves a file that no journal will
// ever name: the databases roll back through their own journals and nothing reads it again.
//
// The cleaning takes a write lock on every database of the folder, each on a handle of its
// own. Taking the lock rolls a hot journal back first (and SQLite removes what that journal
// named); while the locks are held nobody is inside a commit over these files, since a writer
// holds its lock from its first write until its super-journal is gone. What is then left and
// lists no journal that exists (a journal of another folder, say) is stale.
void removeStaleSuperJournals(const QString &folder)
{
    const QDir dir(folder);
    if (superJournals(dir).isEmpty())
        return;
    std::vector<std::unique_ptr<WriteLock>> locks;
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
    }
    for (const QString &superJournal : superJournals(dir)) {
        const auto journals = listedJournals(superJournal);
        if (!journals)
            continue;
        bool needed = false;
        for (const QString &journal : *journals)
            needed = needed || QFileInfo::exists(journal);
        if (!needed)
            QFile::remove(superJournal);
    }
}

}
