#pragma once
// What the picture tests expect a picture to be: horizontal bands of colours, and the colours as
// Qt's images hold them.

#include "platform/core/Color.h"

#include <QImage>

#include <utility>
#include <vector>

namespace picturebands {

using platform::TColor;

constexpr TColor red = 0x000000FF, green = 0x0000FF00, blue = 0x00FF0000;

inline QRgb qtColour(TColor c) {
    return qRgb(platform::redOf(c), platform::greenOf(c), platform::blueOf(c));
}

// A picture of `size` whose rows from each band's top row down take its colour (black above the
// first band).
inline QImage bands(QSize size, const std::vector<std::pair<int, TColor>>& rowsFrom) {
    QImage expected(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        TColor c = 0;
        for (const auto& [top, colour] : rowsFrom)
            if (y >= top)
                c = colour;
        for (int x = 0; x < size.width(); ++x)
            expected.setPixel(x, y, qtColour(c));
    }
    return expected;
}

} // namespace picturebands
