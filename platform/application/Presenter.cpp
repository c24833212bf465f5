/*
 * Finds the way to show a picture by matching the platform's name exactly against a fixed table.
 */
#include "platform/application/Presenter.h"

#include "platform/application/ImageWayland.h"
#include "platform/application/ImageXcb.h"

namespace platform::detail {

const PresenterKind* presenterFor(const QString& platform) {
    // Static, so the returned pointer stays valid after the call.
    static const PresenterKind kinds[] = {
        {"xcb", "MIT-SHM", true, &XcbShmPicture::create},
        {"wayland", "wl_subsurface", false, &WaylandPicture::create},
    };
    for (const PresenterKind& kind : kinds)
        if (platform == QLatin1String(kind.platform))
            return &kind;
    return nullptr;
}

} // namespace platform::detail
