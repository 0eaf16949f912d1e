#pragma once
#include <QString>

// The cases are UTF-16 literals, so accents read as they are typed.
inline QString q(const char16_t *s) { return QString::fromUtf16(s); }
