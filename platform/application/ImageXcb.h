#pragma once
// The picture on X11: its buffers shared with the X server (MIT-SHM), on Qt's own connection. A
// frame is written straight into memory the server reads and put with a completion event instead
// of waiting for a reply; the next frame goes into the other buffer while the server may still
// read this one.

#include "platform/application/Presenter.h"

#include <QAbstractNativeEventFilter>

#include <memory>

namespace platform::detail {

class PictureBuffers;

class XcbShmPicture final : public Presenter, public QAbstractNativeEventFilter {
public:
    // Two black buffers, or nullptr with the reason: not Qt's xcb connection, a server that is
    // remote or lacks MIT-SHM 1.2, a visual that is not 24-bit TrueColor as 0xRRGGBB, or a refused
    // attach.
    static std::unique_ptr<Presenter> create(QWindow* window, QSize size, QPoint origin,
                                             QString* whyNot);
    ~XcbShmPicture() override;

    // The window is gone, or has another native window now.
    bool lost() const override;
    std::ptrdiff_t stride() const override;
    std::uint32_t* beginWrite(QRect part) override;
    bool present(QRect shown, std::uint64_t serial) override;
    QImage picture() override;
    void setPicture(const QImage& picture) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Connection;
    struct Buffer;
    explicit XcbShmPicture(QWindow* window);
    void waitForServer(Buffer& buffer);

    std::unique_ptr<Connection> FConnection;
    std::unique_ptr<PictureBuffers> FPixels;
    std::unique_ptr<Buffer[]> FBuffers;
    QPoint FOrigin;
    bool FChecked = false;
};

} // namespace platform::detail
