#include "platform/os/TempFolder.h"
#include "platform/os/SystemUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#if !defined(Q_OS_WIN)
#include <unistd.h>
#endif

namespace os {

QString tempFolder()
{
    return QDir::tempPath();
}

bool makePrivateFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    // The parents are ordinary folders; only the last one is ours alone.
    const QString parent = QFileInfo(path).absolutePath();
    if (!QFileInfo(parent).isDir() && !QDir().mkpath(parent))
        return false;
    return QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || QFileInfo(path).isDir();
}

namespace {
// A folder we may write into without another user being able to swap its contents.
bool ours(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink())
        return false;
#if !defined(Q_OS_WIN)
    if (info.ownerId() != uint(geteuid()))
        return false;
#endif
    return true;
}

QString prepare(const QString &path)
{
    if (!makePrivateFolder(path) || !ours(path))
        return {};
    return path;
}
}

QString privateTempFolder(const QString &name)
{
    const QString base = QDir(tempFolder()).filePath(name);
    QString folder = prepare(base);
    if (folder.isEmpty())
        folder = prepare(base + u'-' + currentUserName());
    return folder;
}

}
