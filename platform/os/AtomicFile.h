#pragma once
#include <QIODevice>
#include <QString>

namespace os {

// A file written whole or not at all. The bytes go to a temporary file beside `path` (same
// folder, so the rename cannot cross disks); every write is checked, and commit() syncs and
// closes it and only then renames it over `path`. Any failure, or leaving without commit(),
// removes the temporary file: a full disk never leaves a cut file under the name asked for,
// nor replaces an older one. The first failure is kept as a reason in Portuguese.
class AtomicFile : public QIODevice {
public:
    explicit AtomicFile(const QString &path);
    ~AtomicFile() override;

    QString path() const { return path_; }
    // WriteOnly only. False, with failure() set, when the temporary file cannot be made.
    bool open(OpenMode mode = WriteOnly) override;
    bool seek(qint64 pos) override;
    // False when a write, the sync, the close or the rename failed; the temporary file is gone.
    bool commit();
    // Gives the file up: the temporary file is removed and `path` stays as it was.
    void discard();
    // Why the file could not be written ("não há espaço livre no disco"); empty while none.
    QString failure() const { return failure_; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    void fail(int error);

    QString path_;
    QString temporary_;
    int fd_ = -1;
    QString failure_;
};

// The reason for a system error number (errno) as an operator reads it, in Portuguese.
QString fileErrorReason(int error);

}
