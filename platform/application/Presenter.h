#pragma once
// A way to show the picture without Qt's backing store: its device pixels in buffers the display
// server reads (PictureBuffers), handed over without waiting on the server where it can be. One
// per platform: MIT-SHM puts on X11, a sub-surface of its own on Wayland. Used by TImage only;
// every case a presenter cannot serve is TImage's to present through Qt's backing store.

#include <QImage>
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

namespace platform::detail {

class Presenter {
public:
    virtual ~Presenter() = default;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    QWindow* window() const { return FWindow; }
    // The window's surface went away (hidden, or its platform window destroyed): nothing more can
    // be shown this way, though the picture's pixels stay.
    virtual bool lost() const { return false; }
    virtual std::ptrdiff_t stride() const = 0; // in pixels

    // The buffer the next picture is written into, `part` of it (device pixels, inside the
    // picture) about to be written. If the server still holds every buffer but the front one, the
    // first write after a present waits for it (waits() counts those); nullptr when none came back
    // in time.
    virtual std::uint32_t* beginWrite(QRect part) = 0;
    // What was written since the last present becomes the front buffer, and its part within
    // `shown` (device pixels of the picture) goes to the screen; serial numbers it for shown().
    // False when the server refused it: nothing more can be shown this way.
    virtual bool present(QRect shown, std::uint64_t serial) = 0;
    // The latest picture, written or presented, as an image that shares its pixels.
    virtual QImage picture() = 0;
    // Every buffer takes this picture (device pixels, from the top-left corner); the next present
    // shows all of it.
    virtual void setPicture(const QImage& picture) = 0;
    long waits() const { return FWaits; }
    // Called with a picture's serial once the server is done with its buffer.
    std::function<void(std::uint64_t serial)> shown;

protected:
    explicit Presenter(QWindow* window)
        : FWindow(window) {}

    const QPointer<QWindow> FWindow; // null once the window is gone
    long FWaits = 0;
};

// The presenters, one per platform (QGuiApplication::platformName()).
struct PresenterKind {
    const char* platform;
    const char* name; // as TImage::presentation() gives it
    // Shows only the part of the picture inside its control; one that does not is left for a
    // control smaller than its picture.
    bool clips;
    // A presenter for the picture of `size` device pixels whose top-left device pixel lies at
    // `origin` in `window` (its content, without decorations), the window shown; or nullptr with
    // the reason.
    std::unique_ptr<Presenter> (*create)(QWindow* window, QSize size, QPoint origin,
                                         QString* whyNot);
};
// The platform's presenter, or nullptr where it has none.
const PresenterKind* presenterFor(const QString& platform);

} // namespace platform::detail
