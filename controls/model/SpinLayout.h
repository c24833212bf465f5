#pragma once
// Where the spin edit's parts lie: the button panel at the right end of the edit (the left end
// right to left), the up-down arrow pair and the drop button in it, and the gauge strip along the
// bottom edge. The parts are rectangles of the one edit widget, which paints them through its
// style and hit-tests them; this is the only place that places them.
//
// The rules keep the original component's geometry, quirks included: the panel is sized from the
// up-down's width before the layout changes it (so a new orientation reaches the panel at the
// layout after next), the up-down covers the drop button's three leftmost columns, and the panel's
// right edge lies 4 pixels inside the control's outer width. All sums raise EIntOverflow.

#include <cstdint>

namespace vyk {

struct PartRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool contains(std::int64_t x, std::int64_t y) const {
        return width > 0 && height > 0 && x >= left && x < std::int64_t{left} + width && y >= top &&
               y < std::int64_t{top} + height;
    }
    bool operator==(const PartRect&) const = default;
};

enum class UpDownOrientation : std::uint8_t { Vertical = 0, Horizontal = 1 };

// Where the parts stand in the panel before any layout, and the drop button's fixed width.
inline constexpr std::int32_t kUpDownLeft = 2;
inline constexpr std::int32_t kDropButtonLeft = 15;
inline constexpr std::int32_t kPartTop = 1;
inline constexpr std::int32_t kDropButtonWidth = 13;
inline constexpr std::int32_t kInitialUpDownWidth = 15;

struct SpinLayoutInput {
    // The control's outer size.
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t gaugeHeight = 5;
    // Where the client area starts inside the edit's frame (the same on both axes).
    std::int32_t clientOrigin = 0;
    bool trackBarEnabled = true;
    UpDownOrientation upDownOrientation = UpDownOrientation::Vertical;
    bool rightToLeft = false;
    // The up-down's width as the previous layout left it.
    std::int32_t upDownWidth = kInitialUpDownWidth;
};

// Every rectangle is in the control's own coordinates.
struct SpinLayout {
    PartRect FButtonPanel;
    PartRect FUpDown;
    PartRect FDropButton;
    PartRect FGauge;
    // The two arrows inside FUpDown: up is the upper half (vertical) or the right half
    // (horizontal), down the rest.
    PartRect up;
    PartRect down;
    // How the arrows split FUpDown.
    UpDownOrientation arrows = UpDownOrientation::Vertical;
    // Shown exactly while TrackBarEnabled is on.
    bool dropButtonVisible = true;
    // The up-down's width after this layout: the next layout sizes the panel from it.
    std::int32_t upDownWidth = kInitialUpDownWidth;
};

SpinLayout layoutSpinParts(const SpinLayoutInput& in);

// A new orientation of the up-down takes effect on its arrows at once, within its present
// rectangle; its width follows at the next layout.
void splitArrows(SpinLayout& layout, UpDownOrientation orientation);

// The distance from the panel's near edge to the control's far edge: the room the text leaves.
std::int32_t buttonPanelReach(const SpinLayoutInput& in);

} // namespace vyk
