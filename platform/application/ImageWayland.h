#pragma once
// The picture on Wayland: a sub-surface of its own above the window's surface at the picture's
// place, with three wl_shm buffers in device pixels at the compositor's buffer scale. Each frame is
// attached, damaged and committed at once, with no wait for a frame callback, and a buffer is
// written again only after the compositor released it. The sub-surface is desynchronised from the
// window and takes no input: the window beneath gets the pointer. At a scale Qt adds on top of the
// compositor's (QT_SCALE_FACTOR) the picture's device pixels are Qt's, placed on the compositor's
// pixels; it is not clipped to its control.

#include "platform/application/Presenter.h"

#include <QObject>

#include <memory>

struct wl_buffer;
struct wl_registry;

namespace platform::detail {

class PictureBuffers;

class WaylandPicture final : public QObject, public Presenter {
public:
    // A sub-surface of `window`'s surface (Qt's Wayland platform, the window shown) with black
    // buffers, or nullptr with the reason: not Qt's Wayland platform, a compositor without
    // sub-surfaces, buffer scale or the XRGB8888 format, a fractional compositor scale, a picture
    // whose device pixels do not fall on the compositor's pixels, or no shared memory.
    static std::unique_ptr<Presenter> create(QWindow* window, QSize size, QPoint origin,
                                             QString* whyNot);
    ~WaylandPicture() override;

    bool lost() const override { return FLost; }
    std::ptrdiff_t stride() const override;
    std::uint32_t* beginWrite(QRect part) override;
    bool present(QRect shown, std::uint64_t serial) override;
    QImage picture() override;
    void setPicture(const QImage& picture) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Objects;
    struct Buffer;
    explicit WaylandPicture(QWindow* window);
    int releasedBuffer() const;
    int waitForRelease();
    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void released(void* data, wl_buffer* buffer);

    std::unique_ptr<Objects> FObjects;
    std::unique_ptr<PictureBuffers> FPixels;
    std::unique_ptr<Buffer[]> FBuffers;
    bool FLost = false;
    bool FBroken = false; // the connection failed: everything Wayland is left alone
};

} // namespace platform::detail
