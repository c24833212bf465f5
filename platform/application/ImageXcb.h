#pragma once
// The picture's pixels in two shared-memory buffers that the X server reads directly (MIT-SHM),
// on Qt's own connection: a frame is written straight into memory the server reads, put with a
// completion event instead of waiting for a reply, and the next frame goes into the other buffer
// while the server may still read this one. Used by TImage only; every case this cannot serve is
// TImage's to present through Qt's backing store.

#include <QAbstractNativeEventFilter>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::detail {

class XcbShmPicture final : public QAbstractNativeEventFilter {
public:
    // Two black buffers of size device pixels for the native window `window`, or nullptr with the
    // reason: not Qt's xcb connection, a server that is remote or lacks MIT-SHM 1.2, a visual that
    // is not 24-bit TrueColor as 0xRRGGBB, or a refused attach.
    static std::unique_ptr<XcbShmPicture> create(unsigned window, QSize size, QString* whyNot);
    ~XcbShmPicture() override;
    XcbShmPicture(const XcbShmPicture&) = delete;
    XcbShmPicture& operator=(const XcbShmPicture&) = delete;

    unsigned window() const { return FWindow; }
    QSize size() const { return FSize; }
    std::ptrdiff_t stride() const { return FSize.width(); } // in pixels

    // The buffer the next picture is written into, `part` of it (device pixels, inside the
    // buffer) about to be written. If the server may still read it (its completion has not
    // arrived), the first write after a present waits for the server once; waits() counts those.
    std::uint32_t* beginWrite(QRect part);
    // What was written since the last present becomes the front buffer, and its part within
    // `shown` goes to the window at `origin` (the picture's place in it; all in device pixels);
    // serial numbers it for shown(). False when the server refused the first put: nothing more
    // can be shown this way.
    bool present(QRect shown, QPoint origin, std::uint64_t serial);
    // The latest picture, written or presented, as an image that shares its pixels.
    QImage picture();
    // Both buffers take this picture (device pixels, from the top-left corner); the next present
    // shows all of it.
    void setPicture(const QImage& picture);
    long waits() const { return FWaits; }
    // Called with a put's serial once the server has drawn it.
    std::function<void(std::uint64_t serial)> shown;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Buffer;
    XcbShmPicture();
    void waitForServer(Buffer& buffer);
    void catchUp();

    struct Connection;
    std::unique_ptr<Connection> FConnection;
    unsigned FWindow = 0;
    QSize FSize;
    std::unique_ptr<Buffer[]> FBuffers;
    int FFront = 0;
    QRect FLastWritten; // what the last present changed in the front buffer
    QRect FPending;     // what has been written into the back buffer since
    bool FChecked = false;
    long FWaits = 0;
};

} // namespace platform::detail
