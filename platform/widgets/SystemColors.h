#pragma once
// ColorToRGB: a TColor as the colour to paint with. Direct colours convert as they are; the
// system colours come from a palette (the application's by default):
//   clWindow -> Base, clWindowFrame -> WindowText (the frame colour of a window, dark like the
//   platform default), clWindowText -> WindowText, clHighlight -> Highlight, clBtnFace -> Button.
// Any other system colour resolves to Window.

#include "platform/core/Color.h"

#include <QColor>
#include <QPalette>

namespace platform {

QColor ColorToRGB(TColor color, const QPalette& palette);
QColor ColorToRGB(TColor color);

} // namespace platform
