#pragma once
// The pixels of a picture that a display server reads straight from memory: a few buffers in one
// shared-memory file, the front one (last presented, which the server may still be reading) and
// the back one the next picture is written into, chosen among those the server is done with. Each
// frame writes only part of the picture, so before a back buffer some pictures old is presented,
// what the presents since changed and this picture did not write comes over from the front buffer.
// How the server is told about the buffers, and when it is done reading one, is the caller's.

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::detail {

// `rows` rows of `width` pixels, `stride` apart from `out` on, each a copy of `row`, written past
// the caches where the processor can: pixels for a display server to read, not for the writer.
void streamRows(const std::uint32_t* row, int width, std::uint32_t* out, std::ptrdiff_t stride,
                int rows);

class PictureBuffers {
public:
    static constexpr int MaxCount = 4;
    // count (2 to MaxCount) black buffers of size device pixels in a new shared-memory file, or
    // nullptr when the system gives none.
    static std::unique_ptr<PictureBuffers> create(QSize size, int count);
    ~PictureBuffers();
    PictureBuffers(const PictureBuffers&) = delete;
    PictureBuffers& operator=(const PictureBuffers&) = delete;

    // The shared-memory file (still owned here) and where buffer 0 or 1 lies in it.
    int fd() const { return FFd; }
    std::size_t fileBytes() const { return std::size_t(FCount) * FBytes; }
    std::size_t offset(int buffer) const { return std::size_t(buffer) * FBytes; }
    int count() const { return FCount; }
    QSize size() const { return FSize; }
    std::ptrdiff_t stride() const { return FSize.width(); } // in pixels

    int front() const { return FFront; }
    // The back buffer: after a present, the one presented longest ago.
    int back() const { return FBack; }
    // Another buffer than the front one becomes the back buffer; only before the picture's first
    // write.
    void setBack(int buffer);
    // Of the buffers but the front one, those `usable` accepts, the one presented longest ago;
    // -1 if none.
    template <class Usable> int oldest(Usable usable) const {
        return pick(usable, [](std::uint64_t a, std::uint64_t b) { return a < b; });
    }
    // The same, the one presented last: the one the caches are likeliest to hold still.
    template <class Usable> int newest(Usable usable) const {
        return pick(usable, [](std::uint64_t a, std::uint64_t b) { return a > b; });
    }
    // Something was written into the back buffer since the last present.
    bool writing() const { return !FPending.isNull(); }
    // The back buffer's pixels, `part` of them (inside the buffer) about to be written.
    std::uint32_t* write(QRect part);
    // The back buffer, brought up to date, becomes the front buffer; returns the part of it that
    // changed since the last present (null when nothing was written).
    QRect present();
    // The latest picture, written or presented, as an image that shares its pixels.
    QImage picture();
    // Both buffers take this picture (device pixels, from the top-left corner); the next present
    // shows all of it.
    void setPicture(const QImage& picture);

private:
    PictureBuffers() = default;
    void catchUp();
    std::uint32_t* pixels(int buffer) const { return FMemory + stride() * FSize.height() * buffer; }
    template <class Usable, class Before> int pick(Usable usable, Before before) const {
        int found = -1;
        for (int i = 0; i < FCount; ++i)
            if (i != FFront && usable(i) &&
                (found < 0 || before(FPresentedAt[i], FPresentedAt[found])))
                found = i;
        return found;
    }

    int FFd = -1;
    std::uint32_t* FMemory = nullptr;
    std::size_t FBytes = 0; // per buffer
    int FCount = 0;
    QSize FSize;
    int FFront = 0;
    int FBack = 1;
    std::uint64_t FPresents = 0;            // so far
    std::uint64_t FPresentedAt[MaxCount]{}; // each buffer's last present, as counted
    QRect FChanged[MaxCount];               // what each of the last presents changed, by count
    QRect FPending;                         // what has been written into the back buffer
};

} // namespace platform::detail
