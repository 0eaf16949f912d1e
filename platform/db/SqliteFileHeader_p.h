#pragma once
#include <QByteArray>
#include <memory>

struct sqlite3_file;

namespace db::sqlite {

// The first bytes of a database file, mapped once and read from memory: a counter of the
// header (the schema's version, the file's change counter) costs no call to the system, and
// the mapping sees what any writer of the file wrote, as a read of the file does. The file is
// opened through the engine's own files, which keep the process's locks on it when it closes.
class FileHeader {
public:
    // None when the file cannot be mapped: `tooShort` tells when it is only that the file holds
    // no header yet (a new database), which a later open may find.
    static std::unique_ptr<FileHeader> open(const char *path, bool *tooShort = nullptr);
    ~FileHeader();
    FileHeader(const FileHeader &) = delete;
    FileHeader &operator=(const FileHeader &) = delete;

    const QByteArray &path() const { return path_; }
    // Bytes [offset, offset + n) of the header (offset + n <= 100) as the file holds them now;
    // false when the file no longer holds them (cut short since it was mapped).
    bool read(int offset, unsigned char *out, int n) const;
    enum class Answer { Read, OtherJournal, CutShort };
    // The schema's version (bytes 40-43) of a file kept with a rollback journal; with a
    // write-ahead log the header in the file may be behind the log's (OtherJournal).
    Answer schemaVersion(int *version) const;
    // The change counter (bytes 24-27), moved by every transaction that wrote the file with a
    // rollback journal.
    Answer changeCounter(quint32 *counter) const;

private:
    FileHeader() = default;
    // The big-endian number at `offset` (from 20 to 96) of a file kept with a rollback journal.
    Answer rollbackNumber(int offset, quint32 *number) const;
    QByteArray path_;
    sqlite3_file *file_ = nullptr;
    const unsigned char *bytes_ = nullptr;
};

}
