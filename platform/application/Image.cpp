#include "platform/application/Image.h"

#include "platform/application/PictureBuffers.h"
#include "platform/application/Presenter.h"
#include "platform/core/Argb32.h"
#include "platform/core/PixelScale.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

// Which way the picture reaches the screen, and why: QT_LOGGING_RULES="drelmor.picture.debug=true".
Q_LOGGING_CATEGORY(lcPicture, "drelmor.picture", QtWarningMsg)

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Set only by tests, to run the backing-store path where a presenter would be taken.
bool backingStoreForced() {
    static const bool forced = qEnvironmentVariableIsSet("DRELMOR_TEST_BACKING_STORE");
    return forced;
}

const detail::PresenterKind* platformPresenter() {
    static const detail::PresenterKind* kind =
        detail::presenterFor(QGuiApplication::platformName());
    return kind;
}

std::ptrdiff_t pixelStride(const QImage& image) {
    return image.bytesPerLine() / std::ptrdiff_t(sizeof(std::uint32_t));
}

// Where a picture of `size` at `offset` in its window (logical pixels) lies in the window's device
// pixels at `ratio`, pixel by pixel.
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
    // Every picture pixel is a block of device pixels.
    int wholeRatio() const {
        const int whole = across.wholeRatio();
        return whole == down.wholeRatio() ? whole : 0;
    }
    // The picture's pixels in device pixels.
    QImage toDevice(const QImage& picture) const {
        QImage device(size(), QImage::Format_RGB32);
        toDevicePixels(reinterpret_cast<const std::uint32_t*>(picture.constBits()),
                       pixelStride(picture), across, down,
                       reinterpret_cast<std::uint32_t*>(device.bits()), pixelStride(device));
        return device;
    }
    QImage fromDevice(const QImage& device, QSize pictureSize) const {
        QImage picture(pictureSize, QImage::Format_RGB32);
        fromDevicePixels(reinterpret_cast<const std::uint32_t*>(device.constBits()),
                         pixelStride(device), across, down,
                         reinterpret_cast<std::uint32_t*>(picture.bits()), pixelStride(picture));
        return picture;
    }
    // The smallest rectangle of the control (logical) whose repaint covers every device pixel
    // that shows a pixel of `part` of the picture: Qt rounds a repaint's rectangle to device
    // pixels, which at a fractional ratio may leave out the last row of such pixels.
    QRect repaintOf(QRect part) const {
        const auto below = [this](int device) { return int(std::floor(device / ratio)); };
        const auto above = [this](int device) { return int(std::ceil(device / ratio)); };
        const int x0 = below(across.first() + across.begin(part.left())),
                  x1 = above(across.first() + across.begin(part.right() + 1)),
                  y0 = below(down.first() + down.begin(part.top())),
                  y1 = above(down.first() + down.begin(part.bottom() + 1));
        return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)).translated(-offset);
    }
};

Placement placementOf(QSize size, QPoint offset, qreal ratio) {
    return {ratio, offset, NearestScale::placed(size.width(), offset.x(), ratio),
            NearestScale::placed(size.height(), offset.y(), ratio)};
}

bool fractional(qreal ratio) {
    return ratio > 1 && ratio != std::floor(ratio);
}

// Paints a picture held in device pixels (placed as `placement` has it) into its control, each
// device pixel one for one. At a fractional ratio Qt's own scaling is not used: how it rounds the
// control's corner to device pixels differs between Qt releases, and the screen must show the
// pixels a presenter would show there.
void paintDevicePixels(QPainter& painter, const QImage& device, const Placement& placement) {
    if (const int whole = placement.wholeRatio()) {
        QImage blocks = device;
        blocks.setDevicePixelRatio(whole);
        painter.drawImage(QPoint(0, 0), blocks);
        return;
    }
    // Where the control's corner lies in the painter's device (past Qt's decoration, where the
    // window's content lies further in), and there the picture's first device pixel.
    const QTransform toDevice = painter.deviceTransform();
    const QPointF corner(toDevice.dx(), toDevice.dy());
    const QPointF content = corner - QPointF(placement.offset) * placement.ratio;
    const QPoint first =
        placement.origin() + QPoint(int(std::lround(content.x())), int(std::lround(content.y())));
    painter.setWorldTransform(QTransform::fromScale(1 / placement.ratio, 1 / placement.ratio));
    painter.drawImage(QPointF(first) - corner, device);
}

} // namespace

// Why the backing store presents the picture (None: a presenter does).
enum class Obstacle {
    None,
    NoPresenter,
    Forced,
    NotShown,
    Obscured,
    RatioBelowOne,
    Refused,
    Cropped // larger than its control, on a presenter that would not clip it
};

class TImage::Private {
public:
    explicit Private(TImage* q)
        : q(q) {}

    Obstacle obstacle(qreal* ratio) const;
    void choosePresentation();
    bool enter(QWindow* window, const Placement& placement);
    void leave();
    void refuse(QWindow* window, const Placement& placement, const QString& why);
    std::uint32_t* presenterRows(int top, int bottom, int count);
    QImage presentedBitmap() const;
    const Placement& bitmapPlacement();
    void noteShown(std::uint64_t serial);
    bool coversControl() const;
    bool unobscured() const;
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
    std::optional<Placement> painted; // of bitmap, as the backing store last painted it

    // The picture, in device pixels, while a presenter shows it; bitmap is null then.
    std::unique_ptr<detail::Presenter> presenter;
    std::optional<Placement> placed; // of presenter's picture
    // Device rows are written past the caches (streamRows) where the picture outgrows them: there
    // that saves reading each line before it is overwritten; a smaller picture stays in the caches
    // and ordinary stores are cheaper (drelmor-framerate: conversion 32 against 48 us at ratio 1,
    // 100 against 73 us at 2).
    bool streaming = false;
    std::vector<std::uint32_t> deviceRow; // one device row, where streaming
    QPointer<QWindow> watched;            // whose exposures repaint the picture
    QPointer<QWindow> refusedWindow;
    std::optional<std::pair<qreal, QPoint>> refusedAt; // ratio and offset
    QString refusedWhy;
    long earlierWaits = 0;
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
    case Obstacle::NoPresenter:
        how = QStringLiteral("the backing store: the platform %1 has no other way")
                  .arg(QGuiApplication::platformName());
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
    case Obstacle::RatioBelowOne:
        how = QStringLiteral("the backing store: device pixel ratio %1 is below 1").arg(ratio);
        break;
    case Obstacle::Refused:
        how = QStringLiteral("the backing store: %1").arg(refusedWhy);
        break;
    case Obstacle::Cropped:
        how = QStringLiteral("the backing store: the picture is larger than its control");
        break;
    }
    qCDebug(lcPicture, "picture presented through %s", qPrintable(how));
}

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

Obstacle TImage::Private::obstacle(qreal* deviceRatio) const {
    if (!platformPresenter())
        return Obstacle::NoPresenter;
    if (backingStoreForced())
        return Obstacle::Forced;
    const QWindow* window = q->window()->windowHandle();
    if (!q->isVisible() || !window || !window->isExposed())
        return Obstacle::NotShown;
    *deviceRatio = q->devicePixelRatioF();
    if (*deviceRatio < 1)
        return Obstacle::RatioBelowOne;
    if (!platformPresenter()->clips && (size.width() > q->width() || size.height() > q->height()))
        return Obstacle::Cropped;
    if (!unobscured())
        return Obstacle::Obscured;
    return Obstacle::None;
}

void TImage::Private::choosePresentation() {
    qreal dpr = 0;
    Obstacle why = obstacle(&dpr);
    QWindow* window = why == Obstacle::None ? q->window()->windowHandle() : nullptr;
    const QPoint offset = why == Obstacle::None ? q->mapTo(q->window(), QPoint(0, 0)) : QPoint();
    // At a fractional ratio the device pixels depend on where the picture lies: a move starts
    // over with a placement of its own.
    if (presenter && (why != Obstacle::None || presenter->lost() || presenter->window() != window ||
                      placed->ratio != dpr || placed->offset != offset))
        leave();
    if (!presenter && why == Obstacle::None &&
        ((refusedWindow == window && refusedAt == std::pair(dpr, offset)) ||
         !enter(window, placementOf(size, offset, dpr))))
        why = Obstacle::Refused;
    announce(why, dpr);
}

// Once refused for a window at a ratio and place, not tried again there.
void TImage::Private::refuse(QWindow* window, const Placement& placement, const QString& why) {
    refusedWindow = window;
    refusedAt = std::pair(placement.ratio, placement.offset);
    refusedWhy = why;
}

bool TImage::Private::enter(QWindow* window, const Placement& placement) {
    // Qt rounds the last device pixel away where its picture pixel would lie past the end; at
    // such a ratio a picture pixel could show nowhere, and the bitmap read back would lose it.
    if (!placement.across.showsEvery() || !placement.down.showsEvery()) {
        refuse(window, placement,
               QStringLiteral("at device pixel ratio %1 a pixel of the picture shows nowhere")
                   .arg(placement.ratio));
        return false;
    }
    QString whyNot;
    auto made = platformPresenter()->create(window, placement.size(), placement.origin(), &whyNot);
    if (!made) {
        refuse(window, placement, whyNot);
        return false;
    }
    made->setPicture(placement.ratio == 1 ? bitmap : placement.toDevice(bitmap));
    made->shown = [this](std::uint64_t shown) { noteShown(shown); };
    presenter = std::move(made);
    placed = placement;
    constexpr std::size_t cachedBytes = 512 * 1024;
    const std::size_t bytes = sizeof(std::uint32_t) * std::size_t(placement.size().width()) *
                              std::size_t(placement.size().height());
    streaming = bytes > cachedBytes;
    deviceRow.assign(streaming ? std::size_t(placement.size().width()) : 0, 0);
    bitmap = QImage();
    changedPart = QRect();
    painted.reset();
    watched = window;
    watched->installEventFilter(q);
    // The window's next commit places a sub-surface; and the backing store is to hold the
    // picture as presented.
    q->update();
    return true;
}

// The latest picture a presenter has, as a bitmap of its own in the control's pixels.
QImage TImage::Private::presentedBitmap() const {
    const QImage latest = presenter->picture();
    return placed->ratio == 1 ? latest.copy() : placed->fromDevice(latest, size);
}

void TImage::Private::leave() {
    bitmap = presentedBitmap();
    earlierWaits += presenter->waits();
    presenter.reset();
    placed.reset();
    if (watched)
        watched->removeEventFilter(q);
    watched = nullptr;
    q->update(); // the backing store has not had the picture
}

// Where the presenter's buffer is to take rows top..bottom-1, count pixels wide; nullptr when the
// display server kept the buffers: the backing store takes the picture over.
std::uint32_t* TImage::Private::presenterRows(int top, int bottom, int count) {
    const int y0 = placed->down.begin(top), y1 = placed->down.begin(bottom);
    if (std::uint32_t* pixels =
            presenter->beginWrite(QRect(0, y0, placed->across.begin(count), y1 - y0)))
        return pixels + std::ptrdiff_t{y0} * presenter->stride();
    const qreal ratio = placed->ratio;
    if (presenter->lost()) {
        leave();
        announce(Obstacle::NotShown, ratio);
        return nullptr;
    }
    refuse(presenter->window(), *placed, QStringLiteral("the display server kept every buffer"));
    leave();
    announce(Obstacle::Refused, ratio);
    return nullptr;
}

// The bitmap's placement where the backing store paints it now.
const Placement& TImage::Private::bitmapPlacement() {
    const qreal ratio = q->devicePixelRatioF();
    const QPoint offset = q->mapTo(q->window(), QPoint(0, 0));
    if (!painted || painted->ratio != ratio || painted->offset != offset)
        painted = placementOf(size, offset, ratio);
    return *painted;
}

TImage::TImage(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this)) {}

TImage::~TImage() {
    if (d->watched)
        d->watched->removeEventFilter(this);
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
    return d->presenter ? d->presentedBitmap() : d->bitmap;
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
    std::uint32_t* rows = d->presenter ? d->presenterRows(top, bottom, count) : nullptr;
    if (rows && !d->streaming) {
        const NearestScale& down = d->placed->down;
        toArgb32Rows(colours, count, rows, d->presenter->stride(),
                     down.begin(bottom) - down.begin(top), d->placed->across);
    } else if (rows) {
        // One device row, then copied past the caches: the display server reads these pixels,
        // this thread never again.
        const NearestScale& across = d->placed->across;
        const NearestScale& down = d->placed->down;
        toArgb32Rows(colours, count, d->deviceRow.data(), 0, 1, across);
        detail::streamRows(d->deviceRow.data(), across.begin(count), rows, d->presenter->stride(),
                           down.begin(bottom) - down.begin(top));
    } else {
        toArgb32Rows(colours, count, reinterpret_cast<std::uint32_t*>(d->bitmap.scanLine(top)),
                     pixelStride(d->bitmap), bottom - top, 1);
        d->changedPart |= QRect(0, top, count, bottom - top);
    }
    if (timed)
        d->stats.converting += (Clock::now() - start) * timedEvery;
}

void TImage::changed() {
    d->drawing = false;
    // Settled as the picture is shown; switching moves the picture to the other store.
    d->choosePresentation();
    if (d->presenter) {
        const Placement& placed = *d->placed;
        // What lies outside the control is not shown, as a paint would clip it.
        const QRect shown =
            placed.device(QRect(placed.offset, size())).translated(-placed.origin());
        if (d->presenter->present(shown, d->serial))
            return;
        const Placement refused = placed;
        d->refuse(d->presenter->window(), refused,
                  QStringLiteral("the display server refused the picture"));
        d->leave();
        d->announce(Obstacle::Refused, refused.ratio);
        return;
    }
    QRect part = d->changedPart.isNull() ? rect() : d->changedPart;
    if (fractional(devicePixelRatioF()))
        part = d->bitmapPlacement().repaintOf(part);
    update(part);
    d->changedPart = QRect();
}

TImage::Statistics TImage::statistics() const {
    Statistics s = d->stats;
    s.waits = d->earlierWaits + (d->presenter ? d->presenter->waits() : 0);
    return s;
}

QString TImage::presentation() const {
    return d->presenter ? QString::fromLatin1(platformPresenter()->name)
                        : QStringLiteral("backing store");
}

// While a presenter shows the picture, Qt's backing store does not hold it: an exposure must
// repaint it there, or Qt would flush what the backing store last had.
bool TImage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == d->watched && d->presenter)
        update();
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
    // With a presenter, beneath its picture (a sub-surface shows it when it goes, the window
    // hidden) or in its place (an exposure).
    if (d->presenter) {
        paintDevicePixels(painter, d->presenter->picture(), *d->placed);
    } else if (fractional(devicePixelRatioF())) {
        const Placement& placement = d->bitmapPlacement();
        paintDevicePixels(painter, placement.toDevice(d->bitmap), placement);
    } else {
        // Logical pixels: on a high-DPI screen each bitmap pixel is scaled nearest-neighbour (no
        // smooth transform is set), so the picture stays crisp.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QPoint(0, 0), d->bitmap);
    }
    d->noteShown(d->serial);
}

} // namespace platform
