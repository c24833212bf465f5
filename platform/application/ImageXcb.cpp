/*
 * Shows a picture in an X11 window from two shared-memory buffers that take turns as front and
 * back. beginWrite hands out the back buffer and gathers the written area in FPending; present
 * completes that buffer from the front one, swaps the two and asks the server to draw the changed
 * part. A buffer stays busy from its put until nativeEventFilter sees the completion event or
 * waitForServer has made a round trip, and both report the put's serial through shown. create
 * probes the connection, the extension and the visual before it allocates, and gives a reason for
 * each refusal.
 */
#include "platform/application/ImageXcb.h"

#include <QGuiApplication>
#include <QRegion>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace platform::detail {

namespace {

// xcb allocates replies and errors with malloc, so they must go back through free, not delete.
template <class T> struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// A shared-memory segment is only shared with a server on this machine: the connection must be a
// local socket (fds are passed over it).
bool isLocal(xcb_connection_t* c) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // The socket's own address tells its family: a connection over TCP gives AF_INET or AF_INET6
    // and is turned down, as is a failing getsockname.
    return getsockname(xcb_get_file_descriptor(c), reinterpret_cast<sockaddr*>(&address),
                       &length) == 0 &&
           address.ss_family == AF_UNIX;
}

// The visual's pixels are 32-bit 0x??RRGGBB words in this machine's byte order.
bool takesRgb32(xcb_connection_t* c, xcb_visualid_t visual, std::uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const bool lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    // The server reads the words straight from memory, so nothing on the way could swap their
    // bytes.
    if (lsbFirst != (std::endian::native == std::endian::little))
        return false;
    bool format = false;
    // Depth counts the significant bits, bits_per_pixel the storage: depth 24 may be stored in 24
    // or 32 bits, and only 32 matches one std::uint32_t per pixel. Rows of such words need no
    // padding, which is why stride() can equal the width.
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth)
            format = it.data->bits_per_pixel == 32;
    if (!format || (depth != 24 && depth != 32))
        return false;
    // A visual is listed under a depth of a screen, hence the three levels. The first entry with
    // this id decides; an id that is not found counts as unsuitable.
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                           v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 &&
                           v.data->blue_mask == 0xFF;
    return false;
}

} // namespace

struct XcbShmPicture::Connection {
    // Borrowed from Qt: requests go over it, but it is not closed here.
    xcb_connection_t* c = nullptr;
    xcb_gcontext_t gc = 0;
    std::uint8_t depth = 0;
    std::uint8_t completion = 0; // the response type of MIT-SHM's completion event
};

struct XcbShmPicture::Buffer {
    // Stays 0 until the server has accepted the attach, so the destructor detaches only what was
    // attached.
    xcb_shm_seg_t segment = 0;
    std::uint32_t* pixels = nullptr;
    std::size_t bytes = 0;
    bool busy = false;          // put, and its completion not yet seen
    std::uint16_t sequence = 0; // the put's request number, as events carry it
    std::uint64_t serial = 0;
};

// Exactly two buffers: the rest of the class finds the back one as 1 - FFront.
XcbShmPicture::XcbShmPicture()
    : FConnection(std::make_unique<Connection>())
    , FBuffers(std::make_unique<Buffer[]>(2)) {}

std::unique_ptr<XcbShmPicture> XcbShmPicture::create(unsigned window, QSize size, QString* whyNot) {
    const auto refuse = [whyNot](const char* reason) {
        if (whyNot)
            *whyNot = QString::fromLatin1(reason);
        return nullptr;
    };
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || window == 0)
        return refuse("no xcb connection");
    // The request carries sizes in 16 bits and window positions as signed 16 bits, whose largest
    // value is 32767.
    if (size.isEmpty() || size.width() > 32767 || size.height() > 32767)
        return refuse("no picture size the server takes");
    if (!isLocal(c))
        return refuse("the X server is not on this machine");
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present)
        return refuse("the X server has no MIT-SHM");
    // Attaching by file descriptor came with version 1.2: 1.1 is refused, while 1.2 and any later
    // major version pass.
    const Reply<xcb_shm_query_version_reply_t> version(
        xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
    if (!version || (version->major_version == 1 && version->minor_version < 2))
        return refuse("the X server's MIT-SHM is older than 1.2");
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!geometry || !attributes)
        return refuse("the window is gone");
    if (!takesRgb32(c, attributes->visual, geometry->depth))
        return refuse("the window's visual is not 24-bit TrueColor");

    // From here a refusal destroys the half-built picture, and its destructor releases whatever
    // has been set so far.
    std::unique_ptr<XcbShmPicture> picture(new XcbShmPicture);
    picture->FConnection->c = c;
    picture->FConnection->depth = geometry->depth;
    // The server assigns an extension's event numbers at run time, so the completion's type is its
    // base plus the offset.
    picture->FConnection->completion = shm->first_event + XCB_SHM_COMPLETION;
    picture->FWindow = window;
    picture->FSize = size;
    // Four bytes a pixel without row padding: 1920 by 1080 takes 8,294,400 bytes. The conversion
    // to size_t comes first, so the product is not computed in int.
    const std::size_t bytes = sizeof(std::uint32_t) * std::size_t(size.width()) * size.height();
    for (int i = 0; i < 2; ++i) {
        Buffer& b = picture->FBuffers[i];
        const int fd = memfd_create("drelmor-picture", MFD_CLOEXEC);
        if (fd < 0)
            return refuse("no shared memory");
        // Starting from MAP_FAILED lets a failed ftruncate take the same way out as a failed mmap.
        // The descriptor is still ours there and has to be closed by hand.
        void* memory = MAP_FAILED;
        if (ftruncate(fd, off_t(bytes)) == 0)
            memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (memory == MAP_FAILED) {
            close(fd);
            return refuse("no shared memory");
        }
        b.pixels = static_cast<std::uint32_t*>(memory);
        b.bytes = bytes;
        // Opaque black: fresh shared memory is all zero, which would leave the top byte at 0
        // instead of 0xFF.
        std::fill_n(b.pixels, bytes / sizeof(std::uint32_t), 0xFF000000u);
        // The final argument 1 attaches the segment read-only for the server. The check waits for
        // the server's answer, so a refusal is known before the buffer is ever used.
        const xcb_shm_seg_t segment = xcb_generate_id(c);
        // The request takes the descriptor and closes it once sent.
        const Reply<xcb_generic_error_t> error(
            xcb_request_check(c, xcb_shm_attach_fd_checked(c, segment, fd, 1)));
        if (error)
            return refuse("the X server refused the shared memory");
        b.segment = segment;
    }
    // With exposures off, drawing through this context does not send exposure events back to the
    // application.
    const std::uint32_t noExposures = 0;
    picture->FConnection->gc = xcb_generate_id(c);
    xcb_create_gc(c, picture->FConnection->gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // Installed last, once nothing can fail any more. The application keeps a plain pointer, so
    // the destructor must take the filter out again.
    qGuiApp->installNativeEventFilter(picture.get());
    return picture;
}

XcbShmPicture::~XcbShmPicture() {
    // Without the application its connection is gone: only the memory is ours to release.
    const bool connected = qGuiApp != nullptr && FConnection->c != nullptr;
    if (connected)
        qGuiApp->removeNativeEventFilter(this);
    xcb_connection_t* c = FConnection->c;
    for (int i = 0; i < 2; ++i) {
        Buffer& b = FBuffers[i];
        if (connected && b.segment)
            xcb_shm_detach(c, b.segment);
        if (b.pixels)
            munmap(b.pixels, b.bytes);
    }
    if (connected && FConnection->gc) {
        xcb_free_gc(c, FConnection->gc);
        // The detach and free requests may still sit in xcb's output buffer; this sends them.
        xcb_flush(c);
    }
}

std::uint32_t* XcbShmPicture::beginWrite(QRect part) {
    Buffer& b = FBuffers[1 - FFront];
    // A null FPending marks the first write since a present, the one moment to wait: later bands
    // of the same picture go on in a buffer already claimed.
    if (FPending.isNull()) {
        if (b.busy)
            waitForServer(b);
        FPending = part;
    } else {
        // Inline, unlike QRect's union: this runs for every band.
        FPending.setCoords(
            std::min(FPending.left(), part.left()), std::min(FPending.top(), part.top()),
            std::max(FPending.right(), part.right()), std::max(FPending.bottom(), part.bottom()));
    }
    // The start of the whole buffer, not of part: pixel (x, y) lies at y * stride() + x.
    return b.pixels;
}

// The back buffer is two pictures old: what the last present changed and this one did not write
// comes over from the front buffer (nothing, while every frame writes the same part).
void XcbShmPicture::catchUp() {
    if (FPending.isNull() || FLastWritten.isNull() || FPending.contains(FLastWritten))
        return;
    // If the last present wrote rows 0 to 99 and this picture rows 50 to 149, rows 0 to 49 are
    // copied. Subtracting FPending keeps the new pixels from being overwritten with old ones.
    const QRegion missing = QRegion(FLastWritten).subtracted(FPending);
    const std::uint32_t* from = FBuffers[FFront].pixels;
    std::uint32_t* to = FBuffers[1 - FFront].pixels;
    for (const QRect& r : missing)
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(to + y * stride() + r.left(), from + y * stride() + r.left(),
                        sizeof(std::uint32_t) * std::size_t(r.width()));
}

// A larger picture is cut off at the right and bottom; the conversion gives 32-bit words like
// those in the buffers.
void XcbShmPicture::setPicture(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int rows = std::min(rgb.height(), FSize.height());
    const std::size_t rowBytes =
        sizeof(std::uint32_t) * std::size_t(std::min(rgb.width(), FSize.width()));
    for (int i = 0; i < 2; ++i)
        for (int y = 0; y < rows; ++y)
            std::memcpy(FBuffers[i].pixels + y * stride(), rgb.constScanLine(y), rowBytes);
    FLastWritten = QRect();
    FPending = QRect(QPoint(0, 0), FSize); // for the next present to show
}

// While a picture is being written it is the back buffer that counts, completed first so that no
// stale area shows. The image does not own its pixels: it is valid only as long as this object and
// sees later writes to that buffer.
QImage XcbShmPicture::picture() {
    catchUp();
    const Buffer& b = FBuffers[FPending.isNull() ? FFront : 1 - FFront];
    return QImage(reinterpret_cast<const uchar*>(b.pixels), FSize.width(), FSize.height(),
                  int(stride() * sizeof(std::uint32_t)), QImage::Format_RGB32);
}

// Any reply means the server has handled every earlier request, so it has read the buffer.
void XcbShmPicture::waitForServer(Buffer& buffer) {
    xcb_connection_t* c = FConnection->c;
    ++FWaits;
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // Cleared before the callback. The completion event still arrives later, but nativeEventFilter
    // then finds the buffer idle or carrying another sequence, so shown runs once per put.
    buffer.busy = false;
    if (shown)
        shown(buffer.serial);
}

bool XcbShmPicture::present(QRect shown, QPoint origin, std::uint64_t serial) {
    if (FPending.isNull())
        return true;
    // Must come before the swap, since catchUp takes FFront as its source and the other buffer as
    // its target.
    catchUp();
    FFront = 1 - FFront;
    FLastWritten = FPending;
    FPending = QRect();
    // Here shown is the visible rectangle, which hides the callback of that name. If nothing
    // written is visible, the buffers have still swapped but no put is sent, so no completion
    // follows for this serial.
    const QRect part = shown & FLastWritten;
    if (part.isEmpty())
        return true;
    Buffer& b = FBuffers[FFront];
    xcb_connection_t* c = FConnection->c;
    const auto request = FChecked ? xcb_shm_put_image : xcb_shm_put_image_checked;
    // The source position is part's corner in the buffer, the target the same corner moved by
    // origin: part at (100, 50) with origin (10, 20) lands at (110, 70). The 1 before the segment
    // asks for the completion event.
    const xcb_void_cookie_t cookie =
        request(c, FWindow, FConnection->gc, std::uint16_t(FSize.width()),
                std::uint16_t(FSize.height()), std::uint16_t(part.x()), std::uint16_t(part.y()),
                std::uint16_t(part.width()), std::uint16_t(part.height()),
                std::int16_t(origin.x() + part.x()), std::int16_t(origin.y() + part.y()),
                FConnection->depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 1, b.segment, 0);
    b.busy = true;
    // Events carry only the low 16 bits of a request number: request 65537 comes back as 1.
    b.sequence = std::uint16_t(cookie.sequence);
    b.serial = serial;
    if (!FChecked) {
        // The first put is checked once, so that a server that takes the segment but not the
        // put shows up at once rather than as an error per frame.
        FChecked = true;
        if (const Reply<xcb_generic_error_t> error(xcb_request_check(c, cookie)); error) {
            // A refused put brings no completion, so the buffer would otherwise stay busy until a
            // wait.
            b.busy = false;
            return false;
        }
        return true;
    }
    xcb_flush(c);
    return true;
}

bool XcbShmPicture::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of the type only says that a client sent the event (SendEvent); the type is
    // the low seven bits.
    if ((event->response_type & 0x7F) != FConnection->completion)
        return false;
    const auto* done = static_cast<const xcb_shm_completion_event_t*>(message);
    // Completions for other windows on this shared connection are passed on to Qt.
    if (done->drawable != FWindow)
        return false;
    for (int i = 0; i < 2; ++i) {
        Buffer& b = FBuffers[i];
        if (b.segment != done->shmseg)
            continue;
        // A completion whose put waitForServer has already settled fails this test, so it cannot
        // release a buffer that has been put again since.
        if (b.busy && b.sequence == done->sequence) {
            b.busy = false;
            if (shown)
                shown(b.serial);
        }
        return true;
    }
    return false;
}

} // namespace platform::detail
