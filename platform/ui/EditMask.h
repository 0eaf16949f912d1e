#pragma once
#include <QString>

namespace ui {

// Edit masks are kept in the VCL form "pattern;saveLiterals;blank" ("99/99/9999;1;_"):
// 0 digit, 9 optional digit, # optional digit or sign, L/l letter, A/a letter or digit,
// C/c any character (upper case required, lower case optional), > < <> case, \ literal,
// _ a space, ! trimming. QLineEdit takes its own mask language; these convert between them.

// The QLineEdit input mask for an edit mask; empty for an empty mask.
QString inputMaskFromEditMask(const QString &editMask);
// The mask's blank character ("_" unless the mask names another).
QChar editMaskBlank(const QString &editMask);
// The text to give the field from a masked line edit's displayText(): empty when nothing
// was typed, the blanks as spaces otherwise (the field strips the literals itself when the
// mask doesn't save them).
QString fieldTextFromMasked(const QString &editMask, const QString &displayText);

}
