#include "platform/os/SystemUser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <vector>

#if defined(Q_OS_WIN)
#include <windows.h>
#include <lmcons.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace os {

QString currentUserName()
{
#if defined(Q_OS_WIN)
    wchar_t buffer[UNLEN + 1];
    DWORD size = UNLEN + 1;
    if (GetUserNameW(buffer, &size) && size > 0)
        return QString::fromWCharArray(buffer, int(size) - 1);
#else
    // The password database first: USER can be missing or stale under sudo and in services.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
#endif
    for (const char *var : {"USER", "USERNAME", "LOGNAME"}) {
        const QString v = qEnvironmentVariable(var);
        if (!v.isEmpty())
            return v;
    }
    return {};
}

bool systemUserExists(const QString &name)
{
    if (name.isEmpty())
        return false;
#if defined(Q_OS_WIN)
    const std::wstring conta = name.toStdWString();
    DWORD sidSize = 0, domainSize = 0;
    SID_NAME_USE uso;
    LookupAccountNameW(nullptr, conta.c_str(), nullptr, &sidSize, nullptr, &domainSize, &uso);
    if (sidSize == 0)
        return false;
    std::vector<BYTE> sid(sidSize);
    std::vector<wchar_t> domain(domainSize + 1);
    return LookupAccountNameW(nullptr, conta.c_str(), sid.data(), &sidSize, domain.data(), &domainSize, &uso)
           && (uso == SidTypeUser || uso == SidTypeGroup || uso == SidTypeWellKnownGroup || uso == SidTypeAlias);
#else
    const QByteArray local = name.toLocal8Bit();
    passwd pw{};
    passwd *result = nullptr;
    std::vector<char> buffer(16384);
    return getpwnam_r(local.constData(), &pw, buffer.data(), buffer.size(), &result) == 0 && result != nullptr;
#endif
}

QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

}
