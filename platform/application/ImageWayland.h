#pragma once
// The picture in a Wayland sub-surface of its own, above the window's surface at the picture's
// place: three wl_shm buffers in device pixels (the buffer scale set to the device pixel ratio),
// each frame attached, damaged and committed at once, with no wait for a frame callback, and a
// buffer written again only after the compositor released it. The sub-surface is desynchronised
// from the window and takes no input: the window beneath gets the pointer. Used by TImage only;
// every case this cannot serve is TImage's to present through Qt's backing store.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWindow>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

struct wl_buffer;
struct wl_registry;

namespace platform::detail {

class PictureBuffers;

class WaylandPicture final : public QObject {
public:
    // A sub-surface of `window`'s surface (Qt's Wayland platform, the window shown) with black
    // buffers of size device pixels at buffer scale `scale`, or nullptr with the reason: not Qt's
    // Wayland platform, a window Qt scales itself (QT_SCALE_FACTOR), a compositor without
    // sub-surfaces, buffer scale or the XRGB8888 format, or no shared memory.
    static std::unique_ptr<WaylandPicture> create(QWindow* window, QSize size, int scale,
                                                  QString* whyNot);
    ~WaylandPicture() override;
    WaylandPicture(const WaylandPicture&) = delete;
    WaylandPicture& operator=(const WaylandPicture&) = delete;

    QWindow* window() const { return FWindow; }
    // The window's surface went away (hidden, or its platform window destroyed): nothing more can
    // be shown this way, though the picture's pixels stay.
    bool lost() const { return FLost; }
    std::ptrdiff_t stride() const;

    // The buffer the next picture is written into, `part` of it (device pixels, inside the buffer)
    // about to be written. If the compositor holds every buffer but the front one, the first write
    // after a present waits for a release (waits() counts those); nullptr when none came in time.
    std::uint32_t* beginWrite(QRect part);
    // What was written since the last present goes to the compositor, the sub-surface placed with
    // its top-left corner at `origin` (the picture's place in the window, logical pixels);
    // serial numbers it for shown(). False when the compositor can no longer be reached.
    bool present(QPoint origin, std::uint64_t serial);
    // The latest picture, written or presented, as an image that shares its pixels.
    QImage picture();
    // Both buffers take this picture (device pixels, from the top-left corner); the next present
    // shows all of it.
    void setPicture(const QImage& picture);
    long waits() const { return FWaits; }
    // Called with a frame's serial once the compositor has released its buffer.
    std::function<void(std::uint64_t serial)> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Objects;
    struct Buffer;
    WaylandPicture();
    int releasedBuffer() const;
    int waitForRelease();
    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void released(void* data, wl_buffer* buffer);

    std::unique_ptr<Objects> FObjects;
    std::unique_ptr<PictureBuffers> FPixels;
    std::unique_ptr<Buffer[]> FBuffers;
    QPointer<QWindow> FWindow;
    QPoint FOrigin{-1, -1}; // where the sub-surface was last placed
    bool FLost = false;
    bool FBroken = false; // the connection failed: everything Wayland is left alone
    long FWaits = 0;
};

} // namespace platform::detail
