#include "platform/application/ImageWayland.h"

#include "platform/application/PictureBuffers.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
// Qt 6.4 hands out the wl_display and a window's wl_surface only here (see debian/control).
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

#include <wayland-client.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace platform::detail {

namespace {

using Clock = std::chrono::steady_clock;
// How long a write waits for the compositor to release a buffer before the picture gives up.
constexpr auto releaseTimeout = std::chrono::milliseconds(250);
// A compositor that repaints less often than frames come holds two: the one it last drew from
// and the one it will draw from next; the third is free to be written.
constexpr int BufferCount = 3;

} // namespace

// Everything is created on a queue of its own, so that Qt's dispatching never runs our listeners
// and ours never runs Qt's.
struct WaylandPicture::Objects {
    wl_display* display = nullptr; // Qt's
    wl_event_queue* queue = nullptr;
    wl_display* wrapper = nullptr; // the display, its new objects on our queue
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    std::uint32_t compositorVersion = 0;
    wl_subcompositor* subcompositor = nullptr;
    wl_shm* shm = nullptr;
    bool xrgb8888 = false;
    wl_shm_pool* pool = nullptr;
    wl_surface* surface = nullptr;
    wl_subsurface* subsurface = nullptr;
};

struct WaylandPicture::Buffer {
    WaylandPicture* owner = nullptr;
    wl_buffer* buffer = nullptr;
    bool busy = false; // attached, and not yet released
    std::uint64_t serial = 0;
};

namespace {

void shmFormat(void* data, wl_shm*, std::uint32_t format) {
    if (format == WL_SHM_FORMAT_XRGB8888)
        *static_cast<bool*>(data) = true;
}
const wl_shm_listener shmListener = {shmFormat};

void globalRemoved(void*, wl_registry*, std::uint32_t) {}

template <class T>
T* bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
        std::uint32_t version) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, version));
}

} // namespace

// The globals as the registry announces them; buffer scale needs wl_compositor 3, damage in
// buffer pixels 4.
void WaylandPicture::global(void* data, wl_registry* registry, std::uint32_t name,
                            const char* interface, std::uint32_t version) {
    Objects& o = *static_cast<Objects*>(data);
    if (!o.compositor && std::strcmp(interface, wl_compositor_interface.name) == 0 &&
        version >= 3) {
        o.compositorVersion = std::min<std::uint32_t>(version, 4);
        o.compositor =
            bind<wl_compositor>(registry, name, wl_compositor_interface, o.compositorVersion);
    } else if (!o.subcompositor && std::strcmp(interface, wl_subcompositor_interface.name) == 0) {
        o.subcompositor = bind<wl_subcompositor>(registry, name, wl_subcompositor_interface, 1);
    } else if (!o.shm && std::strcmp(interface, wl_shm_interface.name) == 0) {
        o.shm = bind<wl_shm>(registry, name, wl_shm_interface, 1);
        wl_shm_add_listener(o.shm, &shmListener, &o.xrgb8888);
    }
}

WaylandPicture::WaylandPicture(QWindow* window)
    : Presenter(window)
    , FObjects(std::make_unique<Objects>())
    , FBuffers(std::make_unique<Buffer[]>(BufferCount)) {}

std::unique_ptr<Presenter> WaylandPicture::create(QWindow* window, QSize size, QPoint origin,
                                                  QString* whyNot) {
    const auto refuse = [whyNot](const char* reason) {
        if (whyNot)
            *whyNot = QString::fromLatin1(reason);
        return nullptr;
    };
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("wayland") || !window)
        return refuse("not Qt's Wayland platform");
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration(
                                 QByteArrayLiteral("wl_display")))
                           : nullptr;
    auto* parent = native ? static_cast<wl_surface*>(native->nativeResourceForWindow(
                                QByteArrayLiteral("surface"), window))
                          : nullptr;
    if (!display || !parent || !window->handle())
        return refuse("the window has no Wayland surface");
    // The compositor's scale; Qt's own (QT_SCALE_FACTOR) is in the device pixels already. The
    // sub-surface lies on whole pixels of the window's surface, its buffer a whole number of them.
    const qreal compositorScale = window->handle()->devicePixelRatio();
    const int scale = int(compositorScale);
    if (scale < 1 || scale != compositorScale)
        return refuse("the compositor's scale is no whole number");
    if (size.isEmpty() || size.width() % scale != 0 || size.height() % scale != 0 ||
        origin.x() % scale != 0 || origin.y() % scale != 0)
        return refuse("the picture's device pixels do not fall on the compositor's pixels");
    // The window's surface holds Qt's decoration too, in the compositor's pixels.
    const QMargins margins = window->handle()->frameMargins();
    const QPoint position = QPoint(margins.left(), margins.top()) + origin / scale;

    std::unique_ptr<WaylandPicture> picture(new WaylandPicture(window));
    Objects& o = *picture->FObjects;
    o.display = display;
    o.queue = wl_display_create_queue(display);
    o.wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    if (!o.queue || !o.wrapper)
        return refuse("no Wayland event queue");
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(o.wrapper), o.queue);
    o.registry = wl_display_get_registry(o.wrapper);
    static const wl_registry_listener registryListener = {global, globalRemoved};
    wl_registry_add_listener(o.registry, &registryListener, &o);
    // The globals, then the formats the shared memory takes.
    if (wl_display_roundtrip_queue(display, o.queue) < 0 ||
        wl_display_roundtrip_queue(display, o.queue) < 0) {
        picture->FBroken = true;
        return refuse("the compositor cannot be reached");
    }
    if (!o.compositor)
        return refuse("the compositor has no wl_compositor 3 (buffer scale)");
    if (!o.subcompositor)
        return refuse("the compositor has no sub-surfaces");
    if (!o.shm || !o.xrgb8888)
        return refuse("the compositor's shared memory takes no XRGB8888");

    picture->FPixels = PictureBuffers::create(size, BufferCount);
    if (!picture->FPixels)
        return refuse("no shared memory");
    const PictureBuffers& pixels = *picture->FPixels;
    o.pool = wl_shm_create_pool(o.shm, pixels.fd(), std::int32_t(pixels.fileBytes()));
    static const wl_buffer_listener bufferListener = {released};
    for (int i = 0; i < BufferCount; ++i) {
        Buffer& b = picture->FBuffers[i];
        b.owner = picture.get();
        b.buffer = wl_shm_pool_create_buffer(
            o.pool, std::int32_t(pixels.offset(i)), size.width(), size.height(),
            std::int32_t(pixels.stride() * sizeof(std::uint32_t)), WL_SHM_FORMAT_XRGB8888);
        wl_buffer_add_listener(b.buffer, &bufferListener, &b);
    }

    o.surface = wl_compositor_create_surface(o.compositor);
    o.subsurface = wl_subcompositor_get_subsurface(o.subcompositor, o.surface, parent);
    // Shown at each commit of its own, not with the window's next one.
    wl_subsurface_set_desync(o.subsurface);
    wl_surface_set_buffer_scale(o.surface, scale);
    wl_region* none = wl_compositor_create_region(o.compositor);
    wl_surface_set_input_region(o.surface, none); // the pointer goes to the window beneath
    wl_region_destroy(none);
    wl_region* opaque = wl_compositor_create_region(o.compositor);
    wl_region_add(opaque, 0, 0, size.width() / scale, size.height() / scale);
    wl_surface_set_opaque_region(o.surface, opaque);
    wl_region_destroy(opaque);
    // Takes effect with the window's next commit.
    wl_subsurface_set_position(o.subsurface, position.x(), position.y());
    wl_display_flush(display);

    window->installEventFilter(picture.get());
    return picture;
}

WaylandPicture::~WaylandPicture() {
    if (FWindow)
        FWindow->removeEventFilter(this);
    // Without the application its connection is gone: only the memory is ours to release.
    if (!qGuiApp || !FObjects->display)
        return;
    Objects& o = *FObjects;
    for (int i = 0; i < BufferCount; ++i)
        if (FBuffers[i].buffer)
            wl_buffer_destroy(FBuffers[i].buffer);
    if (o.pool)
        wl_shm_pool_destroy(o.pool);
    if (o.subsurface)
        wl_subsurface_destroy(o.subsurface);
    if (o.surface)
        wl_surface_destroy(o.surface);
    if (o.shm)
        wl_shm_destroy(o.shm);
    if (o.subcompositor)
        wl_subcompositor_destroy(o.subcompositor);
    if (o.compositor)
        wl_compositor_destroy(o.compositor);
    if (o.registry)
        wl_registry_destroy(o.registry);
    if (o.wrapper)
        wl_proxy_wrapper_destroy(o.wrapper);
    if (o.queue)
        wl_event_queue_destroy(o.queue);
    wl_display_flush(o.display);
}

std::ptrdiff_t WaylandPicture::stride() const {
    return FPixels->stride();
}

void WaylandPicture::released(void* data, wl_buffer*) {
    auto* b = static_cast<Buffer*>(data);
    if (!b->busy)
        return;
    b->busy = false;
    if (b->owner->shown)
        b->owner->shown(b->serial);
}

int WaylandPicture::releasedBuffer() const {
    return FPixels->oldest([this](int i) { return !FBuffers[i].busy; });
}

// A buffer but the front one that the compositor has released, or -1 when none came in time.
// Our queue holds only what was read for it; a release may still be in the socket.
int WaylandPicture::waitForRelease() {
    wl_display* display = FObjects->display;
    wl_event_queue* queue = FObjects->queue;
    if (wl_display_dispatch_queue_pending(display, queue) < 0) {
        FBroken = true;
        return -1;
    }
    if (releasedBuffer() >= 0)
        return releasedBuffer();
    ++FWaits;
    const auto deadline = Clock::now() + releaseTimeout;
    while (releasedBuffer() < 0) {
        while (wl_display_prepare_read_queue(display, queue) != 0)
            if (wl_display_dispatch_queue_pending(display, queue) < 0) {
                FBroken = true;
                return -1;
            }
        if (releasedBuffer() >= 0) {
            wl_display_cancel_read(display);
            break;
        }
        wl_display_flush(display);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd fd{wl_display_get_fd(display), POLLIN, 0};
        if (left <= 0 || poll(&fd, 1, int(left)) <= 0) {
            wl_display_cancel_read(display);
            if (Clock::now() >= deadline)
                return -1;
            continue;
        }
        if (wl_display_read_events(display) < 0 ||
            wl_display_dispatch_queue_pending(display, queue) < 0) {
            FBroken = true;
            return -1;
        }
    }
    return releasedBuffer();
}

// A new picture goes into the buffer released last: while the compositor gives each back by the
// next frame, two buffers take turns and stay in the caches, the third one only when needed.
std::uint32_t* WaylandPicture::beginWrite(QRect part) {
    if (!FPixels->writing()) {
        // The releases read for our queue since the last picture.
        if (!FLost && !FBroken &&
            wl_display_dispatch_queue_pending(FObjects->display, FObjects->queue) < 0)
            FBroken = true;
        int buffer = FPixels->newest([this](int i) { return !FBuffers[i].busy; });
        if (buffer < 0 && !FLost && !FBroken)
            buffer = waitForRelease();
        if (buffer < 0)
            return nullptr;
        FPixels->setBack(buffer);
    }
    return FPixels->write(part);
}

// The whole picture is shown: the sub-surface is not clipped.
bool WaylandPicture::present(QRect, std::uint64_t serial) {
    const QRect part = FPixels->present();
    if (FBroken)
        return false;
    if (part.isNull() || FLost)
        return true;
    Objects& o = *FObjects;
    Buffer& b = FBuffers[FPixels->front()];
    wl_surface_attach(o.surface, b.buffer, 0, 0);
    if (o.compositorVersion >= 4) {
        wl_surface_damage_buffer(o.surface, part.x(), part.y(), part.width(), part.height());
    } else {
        wl_surface_damage(o.surface, 0, 0, INT32_MAX, INT32_MAX);
    }
    wl_surface_commit(o.surface);
    b.busy = true;
    b.serial = serial;
    if (wl_display_flush(FObjects->display) < 0 && errno != EAGAIN) {
        FBroken = true;
        return false;
    }
    return true;
}

QImage WaylandPicture::picture() {
    return FPixels->picture();
}

void WaylandPicture::setPicture(const QImage& picture) {
    FPixels->setPicture(picture);
}

// Qt's Wayland platform destroys the window's surface when the window is hidden; a sub-surface of
// it shows nothing any more.
bool WaylandPicture::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWindow) {
        switch (event->type()) {
        case QEvent::Hide:
            FLost = true;
            break;
        case QEvent::PlatformSurface:
            if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
                FLost = true;
            break;
        case QEvent::Expose:
            if (!FWindow->isExposed())
                FLost = true;
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform::detail
