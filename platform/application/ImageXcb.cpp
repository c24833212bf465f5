#include "platform/application/ImageXcb.h"

#include "platform/application/PictureBuffers.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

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
    xcb_connection_t* c = nullptr;
    xcb_gcontext_t gc = 0;
    xcb_shm_seg_t segment = 0; // all buffers, one after the other
    xcb_window_t window = 0;
    std::uint8_t depth = 0;
    std::uint8_t completion = 0; // the response type of MIT-SHM's completion event
};

struct XcbShmPicture::Buffer {
    bool busy = false;          // put, and its completion not yet seen
    std::uint16_t sequence = 0; // the put's request number, as events carry it
    std::uint64_t serial = 0;
};

namespace {
// The server is done with one buffer while the next picture goes into the other.
constexpr int BufferCount = 2;
} // namespace

XcbShmPicture::XcbShmPicture(QWindow* window)
    : Presenter(window)
    , FConnection(std::make_unique<Connection>())
    , FBuffers(std::make_unique<Buffer[]>(BufferCount)) {}

std::unique_ptr<Presenter> XcbShmPicture::create(QWindow* window, QSize size, QPoint origin,
                                                 QString* whyNot) {
    const auto refuse = [whyNot](const char* reason) {
        if (whyNot)
            *whyNot = QString::fromLatin1(reason);
        return nullptr;
    };
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    const auto id = window ? xcb_window_t(window->winId()) : 0;
    if (!c || id == 0)
        return refuse("no xcb connection");
    if (size.isEmpty() || size.width() > 32767 || size.height() > 32767 || origin.x() < 0 ||
        origin.y() < 0 || origin.x() + size.width() > 32767 || origin.y() + size.height() > 32767)
        return refuse("no picture size the server takes");
    if (!isLocal(c))
        return refuse("the X server is not on this machine");
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present)
        return refuse("the X server has no MIT-SHM");
    const Reply<xcb_shm_query_version_reply_t> version(
        xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
    if (!version || (version->major_version == 1 && version->minor_version < 2))
        return refuse("the X server's MIT-SHM is older than 1.2");
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    if (!geometry || !attributes)
        return refuse("the window is gone");
    if (!takesRgb32(c, attributes->visual, geometry->depth))
        return refuse("the window's visual is not 24-bit TrueColor");

    std::unique_ptr<XcbShmPicture> picture(new XcbShmPicture(window));
    picture->FPixels = PictureBuffers::create(size, BufferCount);
    if (!picture->FPixels)
        return refuse("no shared memory");
    // The request takes a descriptor of its own and closes it once sent; the buffers keep theirs.
    const int fd = fcntl(picture->FPixels->fd(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return refuse("no shared memory");
    const xcb_shm_seg_t segment = xcb_generate_id(c);
    if (const Reply<xcb_generic_error_t> error(
            xcb_request_check(c, xcb_shm_attach_fd_checked(c, segment, fd, 1)));
        error)
        return refuse("the X server refused the shared memory");
    Connection& x = *picture->FConnection;
    x.c = c;
    x.segment = segment;
    x.window = id;
    x.depth = geometry->depth;
    x.completion = shm->first_event + XCB_SHM_COMPLETION;
    const std::uint32_t noExposures = 0;
    x.gc = xcb_generate_id(c);
    xcb_create_gc(c, x.gc, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    picture->FOrigin = origin;
    qGuiApp->installNativeEventFilter(picture.get());
    return picture;
}

XcbShmPicture::~XcbShmPicture() {
    // Without the application its connection is gone: only the memory is ours to release.
    xcb_connection_t* c = FConnection->c;
    if (!qGuiApp || !c)
        return;
    qGuiApp->removeNativeEventFilter(this);
    xcb_shm_detach(c, FConnection->segment);
    if (FConnection->gc)
        xcb_free_gc(c, FConnection->gc);
    xcb_flush(c);
}

bool XcbShmPicture::lost() const {
    return !FWindow || !FWindow->handle() || xcb_window_t(FWindow->winId()) != FConnection->window;
}

std::ptrdiff_t XcbShmPicture::stride() const {
    return FPixels->stride();
}

std::uint32_t* XcbShmPicture::beginWrite(QRect part) {
    if (!FPixels->writing() && FBuffers[FPixels->back()].busy)
        waitForServer(FBuffers[FPixels->back()]);
    return FPixels->write(part);
}

void XcbShmPicture::setPicture(const QImage& picture) {
    FPixels->setPicture(picture);
}

QImage XcbShmPicture::picture() {
    return FPixels->picture();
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

bool XcbShmPicture::present(QRect shown, std::uint64_t serial) {
    const QRect part = shown & FPixels->present();
    if (part.isEmpty())
        return true;
    const int front = FPixels->front();
    Buffer& b = FBuffers[front];
    const Connection& x = *FConnection;
    const QSize size = FPixels->size();
    const auto request = FChecked ? xcb_shm_put_image : xcb_shm_put_image_checked;
    const xcb_void_cookie_t cookie =
        request(x.c, x.window, x.gc, std::uint16_t(size.width()), std::uint16_t(size.height()),
                std::uint16_t(part.x()), std::uint16_t(part.y()), std::uint16_t(part.width()),
                std::uint16_t(part.height()), std::int16_t(FOrigin.x() + part.x()),
                std::int16_t(FOrigin.y() + part.y()), x.depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 1,
                x.segment, std::uint32_t(FPixels->offset(front)));
    b.busy = true;
    b.sequence = std::uint16_t(cookie.sequence);
    b.serial = serial;
    if (!FChecked) {
        // The first put is checked once, so that a server that takes the segment but not the
        // put shows up at once rather than as an error per frame.
        FChecked = true;
        if (const Reply<xcb_generic_error_t> error(xcb_request_check(x.c, cookie)); error) {
            b.busy = false;
            return false;
        }
        return true;
    }
    xcb_flush(x.c);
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
    if (done->drawable != FConnection->window || done->shmseg != FConnection->segment)
        return false;
    for (int i = 0; i < BufferCount; ++i) {
        Buffer& b = FBuffers[i];
        if (b.busy && b.sequence == done->sequence) {
            b.busy = false;
            if (shown)
                shown(b.serial);
        }
    }
    return true;
}

} // namespace platform::detail
