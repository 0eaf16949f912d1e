/*
 * Works out where settings are kept, from three process-wide values: the product name, a test
 * folder and an explicit connection file. Paths are computed at each call, so a setter affects
 * only callers that ask afterwards.
 */
#include "platform/settings/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace settings {

namespace {
// Created on first use, so it is ready even when another file's static initialiser asks for it.
QString &product()
{
    static QString name = QStringLiteral("Tessela");
    return name;
}
QString &testRoot()
{
    static QString root;
    return root;
}
QString &connectionPath()
{
    static QString path;
    return path;
}
}

QString productName() { return product(); }
void setProductName(const QString &name) { product() = name; }

QString configurationRoot()
{
    if (!testRoot().isEmpty())
        return testRoot();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

void setRootForTests(const QString &folder)
{
    testRoot() = folder;
    // Replaces an explicit connection path too, so setConnectionSettingsPath() has to come after
    // this call. An empty folder ends the redirection.
    connectionPath() = folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("qvr.conexao.ini"));
}

bool redirectedForTests() { return !testRoot().isEmpty(); }

QString connectionSettingsPath()
{
    if (!connectionPath().isEmpty())
        return connectionPath();
    const QString name = QStringLiteral("qvr.conexao.ini");
    const QString programDir = QCoreApplication::applicationDirPath();
    const QFileInfo inProgram(QDir(programDir).filePath(name));
    // An existing file is judged by its own permission, a missing one by the folder's, since it
    // would have to be created there.
    if (inProgram.exists() ? inProgram.isWritable() : QFileInfo(programDir).isWritable())
        return inProgram.filePath();
    return QDir(configurationRoot()).filePath(QStringLiteral("QVR/") + name);
}

void setConnectionSettingsPath(const QString &path) { connectionPath() = path; }

}
