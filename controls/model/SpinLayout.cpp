#include "controls/model/SpinLayout.h"

#include "platform/core/Checked.h"

using platform::checkedAdd;
using platform::checkedSub;

namespace vyk {

namespace {

// Right to left the panel and its parts are mirrored, as Qt mirrors its own widgets: the panel at
// the left end of the control, the drop button left of the arrows in the panel.
PartRect mirrored(const PartRect& r, std::int32_t within, bool rightToLeft) {
    if (!rightToLeft)
        return r;
    PartRect m = r;
    m.left = checkedSub(checkedSub(within, r.left), r.width);
    return m;
}

PartRect translated(PartRect r, std::int32_t dx, std::int32_t dy) {
    r.left = checkedAdd(r.left, dx);
    r.top = checkedAdd(r.top, dy);
    return r;
}

} // namespace

std::int32_t buttonPanelReach(const SpinLayoutInput& in) {
    const std::int32_t drop = in.trackBarEnabled ? kDropButtonWidth : 0;
    return checkedAdd(checkedAdd(in.upDownWidth, drop), 7);
}

// The arrows split the up-down in halves, the first half rounded down.
void splitArrows(SpinLayout& layout, UpDownOrientation orientation) {
    const PartRect& a = layout.FUpDown;
    layout.arrows = orientation;
    if (orientation == UpDownOrientation::Vertical) {
        const std::int32_t half = a.height / 2;
        layout.up = {a.left, a.top, a.width, half};
        layout.down = {a.left, checkedAdd(a.top, half), a.width, a.height - half};
    } else {
        const std::int32_t half = a.width / 2;
        layout.down = {a.left, a.top, half, a.height};
        layout.up = {checkedAdd(a.left, half), a.top, a.width - half, a.height};
    }
}

SpinLayout layoutSpinParts(const SpinLayoutInput& in) {
    SpinLayout out;
    const std::int32_t b = in.trackBarEnabled ? kDropButtonWidth : 0;
    const std::int32_t u = in.upDownWidth;
    const std::int32_t o = in.clientOrigin;
    out.dropButtonVisible = in.trackBarEnabled;

    // The panel, in the client area.
    const std::int32_t panelLeft = checkedSub(checkedSub(checkedSub(in.width, u), b), 7);
    const std::int32_t panelWidth = checkedAdd(checkedAdd(u, b), 3);
    const std::int32_t panelHeight = checkedSub(checkedSub(in.height, in.gaugeHeight), 4);
    out.FButtonPanel = mirrored(translated({panelLeft, 0, panelWidth, panelHeight}, o, o), in.width,
                                in.rightToLeft);

    // The up-down and the drop button, in the panel; they keep their place from construction.
    const std::int32_t partHeight = checkedSub(panelHeight, 2);
    out.upDownWidth = in.upDownOrientation == UpDownOrientation::Horizontal ? 21 : 16;
    const PartRect upDown =
        mirrored({kUpDownLeft, kPartTop, out.upDownWidth, partHeight}, panelWidth, in.rightToLeft);
    const PartRect drop = mirrored({kDropButtonLeft, kPartTop, kDropButtonWidth, partHeight},
                                   panelWidth, in.rightToLeft);
    out.FUpDown = translated(upDown, out.FButtonPanel.left, out.FButtonPanel.top);
    out.FDropButton = translated(drop, out.FButtonPanel.left, out.FButtonPanel.top);

    splitArrows(out, in.upDownOrientation);

    // The strip, along the bottom of the client area.
    out.FGauge = {o, checkedAdd(checkedSub(checkedSub(in.height, in.gaugeHeight), 5), o),
                  checkedSub(in.width, 4), checkedAdd(in.gaugeHeight, 2)};
    return out;
}

} // namespace vyk
