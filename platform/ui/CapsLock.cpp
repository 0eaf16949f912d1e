/*
 * Asks the installed probe for the Caps Lock state, or the platform whenever the probe is empty.
 */
#include "platform/ui/CapsLock.h"

#include <QtGlobal>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace ui {

namespace {
CapsLockProbe &probe()
{
    static CapsLockProbe p;
    return p;
}

std::optional<bool> platformState()
{
#ifdef Q_OS_WIN
    // The low bit is the toggle; the high bit would say the key is held down.
    return (GetKeyState(VK_CAPITAL) & 1) != 0;
#else
    return std::nullopt;
#endif
}
}

std::optional<bool> capsLockState() { return probe() ? probe()() : platformState(); }

CapsLockProbe setCapsLockProbe(CapsLockProbe p)
{
    CapsLockProbe before = std::move(probe());
    probe() = std::move(p);
    return before;
}

}
