/*
 * Keeps a picture in several buffers of one shared-memory mapping, so that one can be drawn while
 * another is being read. Writes go to the back buffer and gather in one pending rectangle;
 * present() first copies over what that buffer missed, then makes it the front and picks the next
 * back buffer. A count of presents and a ring of their changed rectangles tell how far behind a
 * buffer is. streamRows uses none of this state and only fills rows of pixels.
 */
#include "platform/application/PictureBuffers.h"

#include <QRegion>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::detail {

void streamRows(const std::uint32_t* row, int width, std::uint32_t* out, std::ptrdiff_t stride,
                int rows) {
#if defined(__SSE2__)
    // Non-temporal stores: no reading of the lines first, and no evicting what the drawing uses.
    for (int j = 0; j < rows; ++j) {
        std::uint32_t* to = out + j * stride;
        int x = 0;
        // Streaming stores need a 16-byte aligned address, so up to three pixels go singly first:
        // two, if the address ends in 8.
        for (; x < width && reinterpret_cast<std::uintptr_t>(to + x) % 16 != 0; ++x)
            to[x] = row[x];
        for (; x + 4 <= width; x += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + x),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)));
        for (; x < width; ++x)
            to[x] = row[x];
    }
    _mm_sfence(); // ordered before whatever tells the server
#else
    for (int j = 0; j < rows; ++j)
        std::memcpy(out + j * stride, row, sizeof(std::uint32_t) * std::size_t(width));
#endif
}

std::unique_ptr<PictureBuffers> PictureBuffers::create(QSize size, int count) {
    // At least two, because the front and back buffers, 0 and 1 at first, must differ.
    if (size.isEmpty() || count < 2 || count > MaxCount)
        return nullptr;
    std::unique_ptr<PictureBuffers> b(new PictureBuffers);
    b->FCount = count;
    b->FSize = size;
    // 320 x 200 pixels make 256000 bytes; fileBytes() needs this and FCount before the file is
    // sized.
    b->FBytes = sizeof(std::uint32_t) * std::size_t(size.width()) * std::size_t(size.height());
    b->FFd = memfd_create("drelmor-picture", MFD_CLOEXEC);
    // A new memfd has no length, and touching a mapping past the file's end faults. On failure the
    // destructor releases what was already obtained.
    if (b->FFd < 0 || ftruncate(b->FFd, off_t(b->fileBytes())) != 0)
        return nullptr;
    void* memory = mmap(nullptr, b->fileBytes(), PROT_READ | PROT_WRITE, MAP_SHARED, b->FFd, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    b->FMemory = static_cast<std::uint32_t*>(memory);
    std::fill_n(b->FMemory, b->fileBytes() / sizeof(std::uint32_t), 0xFF000000u);
    return b;
}

PictureBuffers::~PictureBuffers() {
    if (FMemory)
        munmap(FMemory, fileBytes());
    if (FFd >= 0)
        close(FFd);
}

std::uint32_t* PictureBuffers::write(QRect part) {
    // Merging with a null rectangle would pull the left and top edges to 0.
    if (FPending.isNull()) {
        FPending = part;
    } else {
        // Inline, unlike QRect's union: this runs for every band.
        FPending.setCoords(
            std::min(FPending.left(), part.left()), std::min(FPending.top(), part.top()),
            std::max(FPending.right(), part.right()), std::max(FPending.bottom(), part.bottom()));
    }
    return pixels(back());
}

void PictureBuffers::setBack(int buffer) {
    if (!writing() && buffer != FFront && buffer >= 0 && buffer < FCount)
        FBack = buffer;
}

// What the presents since the back buffer's own changed comes over from the front buffer, less
// what this picture wrote (nothing to copy while every frame writes the same part).
void PictureBuffers::catchUp() {
    if (FPending.isNull())
        return;
    QRegion missing;
    const std::uint64_t age = FPresents - FPresentedAt[FBack];
    // The ring holds the last FCount presents. With three buffers, one presented at 5 when the
    // count is 7 takes entries 0 and 1 (presents 6 and 7); an older one needs everything.
    if (age > std::uint64_t(FCount)) {
        missing = QRect(QPoint(0, 0), FSize);
    } else {
        for (std::uint64_t n = FPresentedAt[FBack] + 1; n <= FPresents; ++n)
            missing += FChanged[n % FCount];
    }
    missing -= FPending;
    const std::uint32_t* from = pixels(front());
    std::uint32_t* to = pixels(back());
    for (const QRect& r : missing)
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(to + y * stride() + r.left(), from + y * stride() + r.left(),
                        sizeof(std::uint32_t) * std::size_t(r.width()));
}

QRect PictureBuffers::present() {
    if (FPending.isNull())
        return QRect();
    // Must come first: it reads the old front, count and pending rectangle, all replaced below.
    catchUp();
    ++FPresents;
    FChanged[FPresents % FCount] = FPending;
    FPresentedAt[FBack] = FPresents;
    FFront = FBack;
    FPending = QRect();
    // Chosen after FFront moves, since oldest() skips the front buffer.
    FBack = oldest([](int) { return true; });
    return FChanged[FPresents % FCount];
}

void PictureBuffers::setPicture(const QImage& picture) {
    // Copied row by row, as the image's line length may differ from stride().
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int rows = std::min(rgb.height(), FSize.height());
    const std::size_t rowBytes =
        sizeof(std::uint32_t) * std::size_t(std::min(rgb.width(), FSize.width()));
    for (int i = 0; i < FCount; ++i) {
        for (int y = 0; y < rows; ++y)
            std::memcpy(pixels(i) + y * stride(), rgb.constScanLine(y), rowBytes);
        FPresentedAt[i] = FPresents; // all alike now
    }
    FPending = QRect(QPoint(0, 0), FSize); // for the next present to show
}

QImage PictureBuffers::picture() {
    // FPending stays set, so writing can go on and present() catches up again.
    catchUp();
    // The const pointer makes QImage copy before any change; the image must not outlive this
    // mapping.
    return QImage(reinterpret_cast<const uchar*>(pixels(writing() ? back() : front())),
                  FSize.width(), FSize.height(), int(stride() * sizeof(std::uint32_t)),
                  QImage::Format_RGB32);
}

} // namespace platform::detail
