/*
 * Turns a TColor into a QColor, unpacking direct colours and looking system colours up in a
 * palette. A system colour's result fits that palette alone, so resolve it again when the palette
 * changes.
 */
#include "platform/widgets/SystemColors.h"

#include <QGuiApplication>

namespace platform {

QColor ColorToRGB(TColor color, const QPalette& palette) {
    if (!isSystemColor(color))
        return QColor(redOf(color), greenOf(color), blueOf(color));
    // Roles are read from the palette's current group, so a disabled widget's palette yields its
    // disabled shades.
    switch (color) {
    case clWindow:
        return palette.color(QPalette::Base);
    case clWindowFrame:
    case clWindowText:
        return palette.color(QPalette::WindowText);
    case clHighlight:
        return palette.color(QPalette::Highlight);
    case clBtnFace:
        return palette.color(QPalette::Button);
    default:
        return palette.color(QPalette::Window);
    }
}

QColor ColorToRGB(TColor color) {
    return ColorToRGB(color, QGuiApplication::palette());
}

} // namespace platform
