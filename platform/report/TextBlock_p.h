#pragma once

class QFont;

namespace report {

struct PreparedItem;

// Where a text item's lines start below the top of its inner area (rect less padding):
// nothing when aligned to the top, all the room left under them at the bottom, half of it
// when centred. Negative when the lines overflow the rectangle.
double textBlockOffset(const PreparedItem &item, double lineHeight);

// The line height the file outputs place text with: the item's own, else its font's.
double fileLineHeight(const PreparedItem &item);

// A font's size in points; a pixel-sized font is taken at 96 dots per inch.
double fontPoints(const QFont &font);

}
