/*
 * Turns one axis of a picture into tables and copies 32-bit pixels through them. The public
 * constructor and whole() fill sources_, one picture pixel index for each device pixel; derive()
 * must run last, since it computes begins_, showsEvery_ and wholeRatio_ from that table.
 * toDevicePixels reads the forward table and fromDevicePixels the inverse, so a round trip needs
 * the same pair of scales both ways.
 */
#include "platform/core/PixelScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Qt's qRound: a half goes up, for either sign.
int roundHalfUp(double d) {
    return static_cast<int>(std::floor(d + 0.5));
}

} // namespace

DeviceSpan deviceSpan(int offset, int length, double ratio) {
    // Offset 1, length 3 at ratio 1.5: start 1.5 rounds to first 2, and 4.5 - 0.25 = 4.25 rounds
    // to 4 device pixels, 2 to 5.
    const double start = offset * ratio;
    const int first = roundHalfUp(start);
    // Keeps the size when the rectangle is shifted by a fraction.
    return {first, roundHalfUp(length * ratio + (start - first) / 2)};
}

NearestScale NearestScale::placed(int length, int offset, double ratio) {
    const DeviceSpan span = deviceSpan(offset, length, ratio);
    return NearestScale(length, offset * ratio, length * ratio, span.first, span.count);
}

NearestScale::NearestScale(int length, double start, double extent, int first, int count)
    : length_(std::max(length, 0))
    , first_(first) {
    // Also catches a NaN extent. derive() still runs, so begins_ has its length_ + 1 entries, all
    // 0, and begin() stays usable.
    if (length_ == 0 || count <= 0 || !(extent > 0)) {
        derive();
        return;
    }
    // The raster engine's arithmetic, operation for operation, so that ties and the truncated
    // step round the same way: a step of 1/ratio truncated to 16.16, and the position of the
    // first device pixel's centre rounded up, less one.
    const double s = length_ / extent;
    // Length 3 over extent 4.5 from 1.5, first 2: step and at are both 43690, and the four device
    // pixels show 0, 1, 1, 2.
    const auto step = static_cast<std::uint32_t>(static_cast<int>(0x00010000 * s));
    const auto at = static_cast<std::uint32_t>(
        static_cast<int>(std::ceil((first + 0.5 - start) * s * 65536)) - 1);
    // Only the last device pixel is tested and at most one is dropped; the std::min below holds
    // the others inside the picture.
    if (static_cast<int>((at + step * std::uint32_t(count - 1)) >> 16) >= length_)
        --count;
    sources_.resize(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        sources_[std::size_t(i)] =
            std::min(static_cast<int>((at + step * std::uint32_t(i)) >> 16), length_ - 1);
    derive();
}

NearestScale NearestScale::whole(int length, int ratio, int first) {
    NearestScale s;
    s.length_ = std::max(length, 0);
    s.first_ = first;
    ratio = std::max(ratio, 1);
    s.sources_.resize(std::size_t(s.length_) * std::size_t(ratio));
    for (std::size_t i = 0; i < s.sources_.size(); ++i)
        s.sources_[i] = int(i / std::size_t(ratio));
    s.derive();
    return s;
}

void NearestScale::derive() {
    // One entry more than there are picture pixels, so begin(p + 1) also works for the last one.
    // Sources 0, 1, 1, 2 give begins 0, 1, 3, 4.
    begins_.assign(std::size_t(length_) + 1, count());
    // Sources never decrease: the first device pixel at or after each picture pixel.
    for (int i = count() - 1; i >= 0; --i)
        for (int p = sources_[std::size_t(i)]; p >= 0 && begins_[std::size_t(p)] > i; --p)
            begins_[std::size_t(p)] = i;
    showsEvery_ = true;
    // An empty range means that no device pixel shows p.
    for (int p = 0; p < length_; ++p)
        if (begins_[std::size_t(p)] == begins_[std::size_t(p) + 1])
            showsEvery_ = false;
    wholeRatio_ = 0;
    if (showsEvery_ && length_ > 0 && count() % length_ == 0) {
        const int ratio = count() / length_;
        bool blocks = true;
        // An even division is not enough: sources 0, 0, 1, 1 are blocks of 2, but 0, 1, 1, 1 are
        // not.
        for (int i = 0; i < count() && blocks; ++i)
            blocks = sources_[std::size_t(i)] == i / ratio;
        wholeRatio_ = blocks ? ratio : 0;
    }
}

void toDevicePixels(const std::uint32_t* in, std::ptrdiff_t inStride, const NearestScale& across,
                    const NearestScale& down, std::uint32_t* out, std::ptrdiff_t outStride) {
    const int* sources = across.sources();
    for (int y = 0; y < down.count(); ++y) {
        std::uint32_t* row = out + y * outStride;
        // The row above in the output already holds these values, so rows must be written from top
        // to bottom.
        if (y > 0 && down.source(y) == down.source(y - 1)) {
            std::memcpy(row, row - outStride, sizeof(std::uint32_t) * std::size_t(across.count()));
            continue;
        }
        const std::uint32_t* from = in + down.source(y) * inStride;
        for (int x = 0; x < across.count(); ++x)
            row[x] = from[sources[x]];
    }
}

void fromDevicePixels(const std::uint32_t* in, std::ptrdiff_t inStride, const NearestScale& across,
                      const NearestScale& down, std::uint32_t* out, std::ptrdiff_t outStride) {
    for (int y = 0; y < down.length(); ++y) {
        const int dy = down.begin(y);
        if (dy == down.begin(y + 1))
            continue;
        const std::uint32_t* from = in + dy * inStride;
        std::uint32_t* row = out + y * outStride;
        for (int x = 0; x < across.length(); ++x)
            if (const int dx = across.begin(x); dx != across.begin(x + 1))
                row[x] = from[dx];
    }
}

} // namespace platform
