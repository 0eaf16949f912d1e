#pragma once

namespace ui {

// The screen cursor by the codes the system's code keeps (0 the default, -2 the arrow,
// -11 the hourglass), shown as the application's override cursor.
namespace cursor {
constexpr short Default = 0;
constexpr short Arrow = -2;
constexpr short Cross = -3;
constexpr short IBeam = -4;
constexpr short HourGlass = -11;
constexpr short No = -18;
constexpr short AppStart = -19;
constexpr short HandPoint = -21;
}

short screenCursor();
// Default takes the override away; any other code sets it.
void setScreenCursor(short code);

}
