#pragma once
#include <functional>
#include <optional>

namespace ui {

// Whether Caps Lock is on; nullopt where the platform gives no way to know (Qt has no
// portable call: Windows answers, X11 and Wayland do not).
std::optional<bool> capsLockState();

// Tests replace the probe; an empty one brings back the platform's.
using CapsLockProbe = std::function<std::optional<bool>()>;
CapsLockProbe setCapsLockProbe(CapsLockProbe probe);

}
