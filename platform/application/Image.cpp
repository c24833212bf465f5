#include "platform/application/Image.h"

#include "platform/core/Argb32.h"
#include "platform/core/PixelScale.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

#include <optional>
#include <utility>

#ifdef DRELMOR_HAVE_XCB_SHM
#include "platform/application/ImageXcb.h"
#endif
#ifdef DRELMOR_HAVE_WAYLAND_PICTURE
#include "platform/application/ImageWayland.h"
#endif

// Which way the picture reaches the screen, and why: QT_LOGGING_RULES="drelmor.picture.debug=true".
Q_LOGGING_CATEGORY(lcPicture, "drelmor.picture", QtWarningMsg)

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

#if defined(DRELMOR_HAVE_XCB_SHM) || defined(DRELMOR_HAVE_WAYLAND_PICTURE)
// Set only by tests, to run the backing-store path where MIT-SHM would be taken.
bool backingStoreForced() {
    static const bool forced = qEnvironmentVariableIsSet("DRELMOR_TEST_BACKING_STORE");
    return forced;
}
#endif

#ifdef DRELMOR_HAVE_XCB_SHM

bool onXcb() {
    static const bool xcb = QGuiApplication::platformName() == QLatin1String("xcb");
    return xcb;
}

// Where a picture of `size` at `offset` in its window (logical pixels) lies in the window's device
// pixels at `ratio`, pixel by pixel as Qt's backing store would paint it there.
struct Placement {
    qreal ratio = 1;
    QPoint offset;
    NearestScale across, down;

    QPoint origin() const { return {across.first(), down.first()}; }
    QSize size() const { return {across.count(), down.count()}; }
    // A rectangle of the window (logical) in device pixels, as Qt rounds it.
    QRect device(QRect logical) const {
        const DeviceSpan x = deviceSpan(logical.x(), logical.width(), ratio),
                         y = deviceSpan(logical.y(), logical.height(), ratio);
        return {x.first, y.first, x.count, y.count};
    }
};

Placement placementOf(QSize size, QPoint offset, qreal ratio) {
    return {ratio, offset, NearestScale::placed(size.width(), offset.x(), ratio),
            NearestScale::placed(size.height(), offset.y(), ratio)};
}
#endif

#ifdef DRELMOR_HAVE_WAYLAND_PICTURE
bool onWayland() {
    static const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
    return wayland;
}
#endif

} // namespace

// Why the backing store presents the picture (None: MIT-SHM does).
enum class Obstacle {
    None,
    NotBuilt,
    NotXcb,
    Forced,
    NotShown,
    Obscured,
    FractionalRatio, // Wayland's sub-surface takes whole ratios only
    RatioBelowOne,
    Refused,
    Cropped // larger than its control (Wayland's sub-surface would not clip it)
};

class TImage::Private {
public:
    explicit Private(TImage* q)
        : q(q) {}

    void choosePresentation();
    void noteShown(std::uint64_t serial);
    bool coversControl() const;
    void updateOpaqueness();
    void announce(Obstacle why, qreal ratio);

    TImage* const q;
    bool created = false;
    QSize size;           // the bitmap's, in the control's pixels
    QImage bitmap;        // the picture, while the backing store presents it
    QRect changedPart;    // of bitmap, drawn since the last changed()
    bool drawing = false; // drawn into since the last changed()
    unsigned drawCalls = 0;
    std::uint64_t serial = 0;      // of the last picture drawn
    std::uint64_t shownSerial = 0; // of the last picture that reached the screen
    Statistics stats;
    std::optional<std::pair<Obstacle, qreal>> announced;

#if defined(DRELMOR_HAVE_XCB_SHM) || defined(DRELMOR_HAVE_WAYLAND_PICTURE)
    bool unobscured() const;
#endif
#ifdef DRELMOR_HAVE_WAYLAND_PICTURE
    Obstacle subsurfaceObstacle(qreal* ratio) const;
    bool presentOnWayland();
    bool enterWayland(QWindow* window, int ratio);
    void leaveWayland();
    std::uint32_t* waylandRows(int top, int bottom, int count);
    QImage waylandBitmap() const;

    // The picture, in device pixels, while its sub-surface presents it; bitmap is null then.
    std::unique_ptr<detail::WaylandPicture> wayland;
    int waylandRatio = 1;
    QPoint waylandOrigin; // the picture's place in the window
    QPointer<QWindow> waylandRefusedWindow;
    int waylandRefusedRatio = 0;
    QString waylandRefusedWhy;
    long waylandWaits = 0;
#endif
#ifdef DRELMOR_HAVE_XCB_SHM
    Obstacle sharedMemoryObstacle(qreal* ratio) const;
    bool enterSharedMemory(unsigned window, const Placement& placement);
    void leaveSharedMemory();
    QImage sharedPicture() const;
    void refuse(unsigned window, const Placement& placement, const QString& why);

    // The picture, in device pixels, while MIT-SHM presents it; bitmap is null then.
    std::unique_ptr<detail::XcbShmPicture> shm;
    std::optional<Placement> placed; // of shm's picture
    QPointer<QWindow> watched;       // whose exposures repaint the picture
    unsigned refusedWindow = 0;
    std::optional<std::pair<qreal, QPoint>> refusedAt; // ratio and offset
    QString refusedWhy;
    long earlierWaits = 0;
#endif
};

bool TImage::Private::coversControl() const {
    return created && size.width() >= q->width() && size.height() >= q->height();
}

// Only a bitmap that covers the whole control may skip the background beneath it.
void TImage::Private::updateOpaqueness() {
    q->setAttribute(Qt::WA_OpaquePaintEvent, coversControl());
}

void TImage::Private::noteShown(std::uint64_t shown) {
    if (shown <= shownSerial)
        return;
    shownSerial = shown;
    ++stats.framesShown;
}

// Tells, once per change, which way the picture goes and why.
void TImage::Private::announce(Obstacle why, qreal ratio) {
    if (announced && *announced == std::pair(why, ratio))
        return;
    announced = std::pair(why, ratio);
    if (!lcPicture().isDebugEnabled())
        return;
    QString how;
    switch (why) {
    case Obstacle::None:
        how = QStringLiteral("%1 at device pixel ratio %2").arg(q->presentation()).arg(ratio);
        break;
    case Obstacle::NotBuilt:
        how = QStringLiteral("the backing store: built without MIT-SHM");
        break;
    case Obstacle::NotXcb:
        how = QStringLiteral("the backing store: the platform is not xcb");
        break;
    case Obstacle::Forced:
        how = QStringLiteral("the backing store: DRELMOR_TEST_BACKING_STORE is set");
        break;
    case Obstacle::NotShown:
        how = QStringLiteral("the backing store: the picture is not shown");
        break;
    case Obstacle::Obscured:
        how = QStringLiteral("the backing store: the picture is partly covered or clipped");
        break;
    case Obstacle::FractionalRatio:
        how = QStringLiteral("the backing store: device pixel ratio %1 is no whole number")
                  .arg(ratio);
        break;
    case Obstacle::RatioBelowOne:
        how = QStringLiteral("the backing store: device pixel ratio %1 is below 1").arg(ratio);
        break;
    case Obstacle::Refused:
#ifdef DRELMOR_HAVE_XCB_SHM
        how = QStringLiteral("the backing store: %1").arg(refusedWhy);
#endif
#ifdef DRELMOR_HAVE_WAYLAND_PICTURE
        if (onWayland())
            how = QStringLiteral("the backing store: %1").arg(waylandRefusedWhy);
#endif
        break;
    case Obstacle::Cropped:
        how = QStringLiteral("the backing store: the picture is larger than its control");
        break;
    }
    qCDebug(lcPicture, "picture presented through %s", qPrintable(how));
}

#if defined(DRELMOR_HAVE_XCB_SHM) || defined(DRELMOR_HAVE_WAYLAND_PICTURE)

// No sibling stacked above covers part of the picture and every parent holds it whole, so what
// the server is sent is what Qt would paint there.
bool TImage::Private::unobscured() const {
    QRect r = q->rect();
    for (const QWidget* w = q; !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        r.translate(w->pos());
        if (!parent->rect().contains(r))
            return false;
        const QObjectList& siblings = parent->children();
        for (auto it = siblings.begin() + siblings.indexOf(w) + 1; it != siblings.end(); ++it) {
            if (!(*it)->isWidgetType())
                continue;
            const auto* sibling = static_cast<const QWidget*>(*it);
            if (!sibling->isWindow() && sibling->isVisible() && sibling->geometry().intersects(r))
                return false;
        }
    }
    return true;
}

#endif

#ifdef DRELMOR_HAVE_WAYLAND_PICTURE

Obstacle TImage::Private::subsurfaceObstacle(qreal* deviceRatio) const {
    if (backingStoreForced())
        return Obstacle::Forced;
    const QWindow* window = q->window()->windowHandle();
    if (!q->isVisible() || !window || !window->isExposed())
        return Obstacle::NotShown;
    *deviceRatio = q->devicePixelRatioF();
    if (*deviceRatio < 1 || *deviceRatio != std::floor(*deviceRatio))
        return Obstacle::FractionalRatio;
    if (size.width() > q->width() || size.height() > q->height())
        return Obstacle::Cropped;
    if (!unobscured())
        return Obstacle::Obscured;
    return Obstacle::None;
}

// Chooses the way and shows the picture; false where the backing store is to paint it.
bool TImage::Private::presentOnWayland() {
    qreal dpr = 0;
    Obstacle why = subsurfaceObstacle(&dpr);
    const int wanted = int(dpr);
    QWindow* window = why == Obstacle::None ? q->window()->windowHandle() : nullptr;
    if (wayland && (why != Obstacle::None || wayland->lost() || wayland->window() != window ||
                    waylandRatio != wanted))
        leaveWayland();
    if (!wayland && why == Obstacle::None &&
        ((waylandRefusedWindow == window && waylandRefusedRatio == wanted) ||
         !enterWayland(window, wanted)))
        why = Obstacle::Refused;
    announce(why, dpr);
    if (!wayland)
        return false;
    const QPoint origin = QPoint(window->frameMargins().left(), window->frameMargins().top()) +
                          q->mapTo(q->window(), QPoint(0, 0));
    if (wayland->present(origin, serial)) {
        // A sub-surface is placed with the window's next commit.
        if (std::exchange(waylandOrigin, origin) != origin)
            q->update();
        return true;
    }
    waylandRefusedWindow = window;
    waylandRefusedRatio = wanted;
    waylandRefusedWhy = QStringLiteral("the compositor can no longer be reached");
    leaveWayland();
    announce(Obstacle::Refused, dpr);
    return false;
}

bool TImage::Private::enterWayland(QWindow* window, int wanted) {
    QString whyNot;
    auto picture = detail::WaylandPicture::create(window, size * wanted, wanted, &whyNot);
    if (!picture) {
        waylandRefusedWindow = window;
        waylandRefusedRatio = wanted;
        waylandRefusedWhy = whyNot;
        return false;
    }
    // Integer ratios: the fast transformation repeats each pixel as a block.
    picture->setPicture(
        wanted == 1 ? bitmap
                    : bitmap.scaled(size * wanted, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    picture->shown = [this](std::uint64_t shown) { noteShown(shown); };
    wayland = std::move(picture);
    waylandRatio = wanted;
    waylandOrigin = QPoint(-1, -1);
    bitmap = QImage();
    changedPart = QRect();
    return true;
}

// The latest picture on the sub-surface, as a bitmap of its own in the control's pixels.
QImage TImage::Private::waylandBitmap() const {
    const QImage latest = wayland->picture();
    return waylandRatio == 1 ? latest.copy()
                             : latest.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void TImage::Private::leaveWayland() {
    bitmap = waylandBitmap();
    waylandWaits += wayland->waits();
    wayland.reset();
    q->update(); // the backing store has not had the picture
}

// Where the picture's buffer is to take rows top..bottom-1, count pixels wide; nullptr when the
// compositor kept the buffer: the backing store takes the picture over.
std::uint32_t* TImage::Private::waylandRows(int top, int bottom, int count) {
    const int r = waylandRatio;
    if (std::uint32_t* pixels =
            wayland->beginWrite(QRect(0, top * r, count * r, (bottom - top) * r)))
        return pixels + std::ptrdiff_t{top} * r * wayland->stride();
    if (wayland->lost()) {
        leaveWayland();
        announce(Obstacle::NotShown, r);
        return nullptr;
    }
    waylandRefusedWindow = wayland->window();
    waylandRefusedRatio = r;
    waylandRefusedWhy = QStringLiteral("the compositor did not release a buffer");
    leaveWayland();
    announce(Obstacle::Refused, r);
    return nullptr;
}

#endif

#ifdef DRELMOR_HAVE_XCB_SHM

Obstacle TImage::Private::sharedMemoryObstacle(qreal* deviceRatio) const {
    if (!onXcb())
        return Obstacle::NotXcb;
    if (backingStoreForced())
        return Obstacle::Forced;
    const QWindow* window = q->window()->windowHandle();
    if (!q->isVisible() || !window || !window->isExposed())
        return Obstacle::NotShown;
    *deviceRatio = q->devicePixelRatioF();
    if (*deviceRatio < 1)
        return Obstacle::RatioBelowOne;
    if (!unobscured())
        return Obstacle::Obscured;
    return Obstacle::None;
}

void TImage::Private::choosePresentation() {
    qreal dpr = 0;
    Obstacle why = sharedMemoryObstacle(&dpr);
    const unsigned window = why == Obstacle::None ? unsigned(q->window()->internalWinId()) : 0;
    const QPoint offset = why == Obstacle::None ? q->mapTo(q->window(), QPoint(0, 0)) : QPoint();
    // At a fractional ratio the device pixels depend on where the picture lies: a move starts
    // over with a placement of its own.
    if (shm && (why != Obstacle::None || shm->window() != window || placed->ratio != dpr ||
                placed->offset != offset))
        leaveSharedMemory();
    if (!shm && why == Obstacle::None &&
        ((refusedWindow == window && refusedAt == std::pair(dpr, offset)) ||
         !enterSharedMemory(window, placementOf(size, offset, dpr))))
        why = Obstacle::Refused;
    announce(why, dpr);
}

// Once refused for a window at a ratio and place, not tried again there.
void TImage::Private::refuse(unsigned window, const Placement& placement, const QString& why) {
    refusedWindow = window;
    refusedAt = std::pair(placement.ratio, placement.offset);
    refusedWhy = why;
}

bool TImage::Private::enterSharedMemory(unsigned window, const Placement& placement) {
    // Qt rounds the last device pixel away where its picture pixel would lie past the end; at
    // such a ratio a picture pixel could show nowhere, and the bitmap read back would lose it.
    if (!placement.across.showsEvery() || !placement.down.showsEvery()) {
        refuse(window, placement,
               QStringLiteral("at device pixel ratio %1 a pixel of the picture shows nowhere")
                   .arg(placement.ratio));
        return false;
    }
    QString whyNot;
    auto picture = detail::XcbShmPicture::create(window, placement.size(), &whyNot);
    if (!picture) {
        refuse(window, placement, whyNot);
        return false;
    }
    QImage device(placement.size(), QImage::Format_RGB32);
    toDevicePixels(reinterpret_cast<const std::uint32_t*>(bitmap.constBits()),
                   bitmap.bytesPerLine() / std::ptrdiff_t(sizeof(std::uint32_t)), placement.across,
                   placement.down, reinterpret_cast<std::uint32_t*>(device.bits()),
                   device.bytesPerLine() / std::ptrdiff_t(sizeof(std::uint32_t)));
    picture->setPicture(device);
    picture->shown = [this](std::uint64_t serial) { noteShown(serial); };
    shm = std::move(picture);
    placed = placement;
    bitmap = QImage();
    changedPart = QRect();
    watched = q->window()->windowHandle();
    watched->installEventFilter(q);
    return true;
}

// The latest picture in shared memory, as a bitmap of its own in the control's pixels.
QImage TImage::Private::sharedPicture() const {
    const QImage latest = shm->picture();
    QImage out(size, QImage::Format_RGB32);
    fromDevicePixels(reinterpret_cast<const std::uint32_t*>(latest.constBits()),
                     latest.bytesPerLine() / std::ptrdiff_t(sizeof(std::uint32_t)), placed->across,
                     placed->down, reinterpret_cast<std::uint32_t*>(out.bits()),
                     out.bytesPerLine() / std::ptrdiff_t(sizeof(std::uint32_t)));
    return out;
}

void TImage::Private::leaveSharedMemory() {
    bitmap = sharedPicture();
    earlierWaits += shm->waits();
    shm.reset();
    placed.reset();
    if (watched)
        watched->removeEventFilter(q);
    watched = nullptr;
    q->update(); // the backing store has not had the picture
}

#else

void TImage::Private::choosePresentation() {
    announce(Obstacle::NotBuilt, 0);
}

#endif

TImage::TImage(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this)) {}

TImage::~TImage() {
#ifdef DRELMOR_HAVE_XCB_SHM
    if (d->watched)
        d->watched->removeEventFilter(this);
#endif
}

bool TImage::hasBitmap() const {
    return d->created;
}

void TImage::createBitmap() {
    if (d->created)
        return;
    d->created = true;
    d->size = size();
    d->bitmap = QImage(d->size, QImage::Format_RGB32);
    d->bitmap.fill(Qt::black);
    d->updateOpaqueness();
}

QImage TImage::bitmap() const {
#ifdef DRELMOR_HAVE_WAYLAND_PICTURE
    if (d->wayland)
        return d->waylandBitmap();
#endif
#ifdef DRELMOR_HAVE_XCB_SHM
    if (d->shm)
        return d->sharedPicture();
#endif
    return d->bitmap;
}

void TImage::drawRows(int top, int bottom, const TColor* colours, int count) {
    createBitmap();
    top = std::max(top, 0);
    bottom = std::min(bottom, d->size.height());
    count = std::min(count, d->size.width());
    if (top >= bottom || count <= 0)
        return;
    if (!d->drawing) {
        d->drawing = true; // a new picture, until changed() shows it
        ++d->serial;
    }
    constexpr unsigned timedEvery = 8;
    const bool timed = ++d->drawCalls % timedEvery == 0;
    const auto start = timed ? Clock::now() : Clock::time_point();
#ifdef DRELMOR_HAVE_WAYLAND_PICTURE
    std::uint32_t* subsurfaceRows = d->wayland ? d->waylandRows(top, bottom, count) : nullptr;
    if (subsurfaceRows) {
        toArgb32Rows(colours, count, subsurfaceRows, d->wayland->stride(),
                     (bottom - top) * d->waylandRatio, d->waylandRatio);
    } else
#endif
#ifdef DRELMOR_HAVE_XCB_SHM
        if (d->shm) {
        const NearestScale& across = d->placed->across;
        const int y0 = d->placed->down.begin(top), y1 = d->placed->down.begin(bottom);
        std::uint32_t* pixels = d->shm->beginWrite(QRect(0, y0, across.begin(count), y1 - y0));
        toArgb32Rows(colours, count, pixels + std::ptrdiff_t{y0} * d->shm->stride(),
                     d->shm->stride(), y1 - y0, across);
    } else
#endif
    {
        toArgb32Rows(colours, count, reinterpret_cast<std::uint32_t*>(d->bitmap.scanLine(top)),
                     d->bitmap.bytesPerLine() / std::ptrdiff_t(sizeof(std::uint32_t)), bottom - top,
                     1);
        d->changedPart |= QRect(0, top, count, bottom - top);
    }
    if (timed)
        d->stats.converting += (Clock::now() - start) * timedEvery;
}

void TImage::changed() {
    d->drawing = false;
    // Settled as the picture is shown; switching moves the picture to the other store.
#ifdef DRELMOR_HAVE_WAYLAND_PICTURE
    if (onWayland()) {
        if (d->presentOnWayland())
            return;
    } else
#endif
        d->choosePresentation();
#ifdef DRELMOR_HAVE_XCB_SHM
    if (d->shm) {
        const Placement& placed = *d->placed;
        // What lies outside the control is not shown, as a paint would clip it.
        const QRect shown =
            placed.device(QRect(placed.offset, size())).translated(-placed.origin());
        if (d->shm->present(shown, placed.origin(), d->serial))
            return;
        const Placement refused = placed;
        d->refuse(d->shm->window(), refused, QStringLiteral("the X server refused the first put"));
        d->leaveSharedMemory();
        d->announce(Obstacle::Refused, refused.ratio);
        return;
    }
#endif
    update(d->changedPart.isNull() ? rect() : d->changedPart);
    d->changedPart = QRect();
}

TImage::Statistics TImage::statistics() const {
    Statistics s = d->stats;
#ifdef DRELMOR_HAVE_XCB_SHM
    s.waits = d->earlierWaits + (d->shm ? d->shm->waits() : 0);
#endif
#ifdef DRELMOR_HAVE_WAYLAND_PICTURE
    s.waits += d->waylandWaits + (d->wayland ? d->wayland->waits() : 0);
#endif
    return s;
}

QString TImage::presentation() const {
#ifdef DRELMOR_HAVE_XCB_SHM
    if (d->shm)
        return QStringLiteral("MIT-SHM");
#endif
#ifdef DRELMOR_HAVE_WAYLAND_PICTURE
    if (d->wayland)
        return QStringLiteral("wl_subsurface");
#endif
    return QStringLiteral("backing store");
}

// While MIT-SHM presents the picture, Qt's backing store does not hold it: an exposure must
// repaint it there, or Qt would flush what the backing store last had.
bool TImage::eventFilter(QObject* watched, QEvent* event) {
#ifdef DRELMOR_HAVE_XCB_SHM
    if (event->type() == QEvent::Expose && watched == d->watched && d->shm)
        update();
#endif
    return QWidget::eventFilter(watched, event);
}

void TImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d->updateOpaqueness();
}

void TImage::paintEvent(QPaintEvent* event) {
    if (!d->created)
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
#ifdef DRELMOR_HAVE_WAYLAND_PICTURE
    // Beneath the sub-surface; it shows when the sub-surface goes (the window hidden).
    if (d->wayland) {
        QImage latest = d->wayland->picture();
        latest.setDevicePixelRatio(d->waylandRatio); // device pixels, one for one
        painter.drawImage(QPoint(0, 0), latest);
        return;
    }
#endif
#ifdef DRELMOR_HAVE_XCB_SHM
    if (d->shm) {
        const int whole = d->placed->across.wholeRatio();
        if (whole && whole == d->placed->down.wholeRatio()) {
            QImage latest = d->shm->picture();
            latest.setDevicePixelRatio(whole); // device pixels, one for one
            painter.drawImage(QPoint(0, 0), latest);
        } else {
            // Painted as the backing store paints its bitmap, Qt's scaling gives the same pixels.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(QPoint(0, 0), d->sharedPicture());
        }
        d->noteShown(d->serial);
        return;
    }
#endif
    // Logical pixels: on a high-DPI screen each bitmap pixel is scaled nearest-neighbour (no
    // smooth transform is set), so the picture stays crisp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), d->bitmap);
    d->noteShown(d->serial);
}

} // namespace platform
