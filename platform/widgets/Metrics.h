#pragma once
// Text and system metrics as the controls' layout arithmetic uses them.

class QFont;

namespace platform {

// Height of a line of text in the font (ascent + descent, what tmHeight measures).
int TextHeight(const QFont& font);
// The same for the application's default (system) font.
int SystemFontHeight();
// Height of a window border line (SM_CYBORDER).
constexpr int SystemBorderHeight() {
    return 1;
}

} // namespace platform
