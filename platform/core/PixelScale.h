#pragma once
// Where a picture's pixels land on the screen's device pixels at a device pixel ratio, whole or
// fractional. Each device pixel shows one picture pixel, chosen as Qt's raster engine chooses it
// when it draws an image scaled without smoothing: 16.16 fixed-point steps of 1/ratio from the
// centre of the first device pixel, a tie going to the pixel before. A picture written into device
// pixels this way looks exactly as the same picture painted by Qt 6.4 at that ratio. Later Qt
// releases sample from another corner, so the picture's own paint through the backing store uses
// this placement too: the rule is the project's, the same on every Qt.

#include <cstdint>
#include <vector>

namespace platform {

// The device pixels Qt rounds `length` logical pixels from `offset` on to at `ratio` (as
// QRectF::toRect rounds the scaled rectangle): the first and how many.
struct DeviceSpan {
    int first = 0, count = 0;
};
DeviceSpan deviceSpan(int offset, int length, double ratio);

// One axis of a picture's placement.
class NearestScale {
public:
    // `length` picture pixels drawn from device coordinate `start` over `extent` device pixels
    // (both may be fractional), into the `count` device pixels from `first` on that cover them
    // (what Qt rounds the drawn rectangle to). A last device pixel whose picture pixel would lie
    // past the end is left out, as Qt leaves it out.
    NearestScale(int length, double start, double extent, int first, int count);
    // A picture of `length` logical pixels from `offset` on (logical, in its window) at `ratio`.
    static NearestScale placed(int length, int offset, double ratio);
    // Each picture pixel a block of `ratio` device pixels, from device pixel `first` on.
    static NearestScale whole(int length, int ratio, int first = 0);

    int length() const { return length_; }
    int first() const { return first_; }
    int count() const { return int(sources_.size()); }
    // The ratio when every picture pixel is a block of that many device pixels, else 0.
    int wholeRatio() const { return wholeRatio_; }
    // Every picture pixel is shown by at least one device pixel (none is lost on the way).
    bool showsEvery() const { return showsEvery_; }
    // The picture pixel that device pixel first() + i shows, for 0 <= i < count().
    int source(int i) const { return sources_[std::size_t(i)]; }
    const int* sources() const { return sources_.data(); }
    // The first device pixel (counted from first()) that shows picture pixel `pixel` or one after
    // it: picture pixels a..b-1 are device pixels begin(a)..begin(b)-1. 0 <= pixel <= length().
    int begin(int pixel) const { return begins_[std::size_t(pixel)]; }

    friend bool operator==(const NearestScale&, const NearestScale&) = default;

private:
    NearestScale() = default;
    void derive();

    int length_ = 0;
    int first_ = 0;
    int wholeRatio_ = 0;
    bool showsEvery_ = false;
    std::vector<int> sources_;
    std::vector<int> begins_;
};

// A block of 32-bit pixels (width x height of the picture, rows inStride values apart) into
// device pixels: across.count() by down.count() values from `out`, rows outStride apart.
void toDevicePixels(const std::uint32_t* in, std::ptrdiff_t inStride, const NearestScale& across,
                    const NearestScale& down, std::uint32_t* out, std::ptrdiff_t outStride);
// Back again: each picture pixel from the first device pixel that shows it (every device pixel
// showing it holds the same value). A picture pixel no device pixel shows is left as it was.
void fromDevicePixels(const std::uint32_t* in, std::ptrdiff_t inStride, const NearestScale& across,
                      const NearestScale& down, std::uint32_t* out, std::ptrdiff_t outStride);

} // namespace platform
