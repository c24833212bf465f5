/*
 * Turns finished rasters into image files, either one PNG per frame or one GIF that grows with
 * each frame. Both write through a TempFile, whose descriptor passes to the library's stream and
 * which is committed only after that stream has closed without error. GIF pixels are palette
 * indices, so paletteIndex has to undo exactly what the palette table sets up. Without finish(),
 * the GIF does not reach its target name, while PNGs already added stay.
 */
#include "tools/FrameFiles.h"
#include "tools/RecordOptions.h"
#include "tools/TempFile.h"

#include <gif_lib.h>
#include <png.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

namespace drelmor::record {
namespace fs = std::filesystem;

namespace {

// Shade 3, for example, is level 48 and fills entries 3 (blue) and 10 (red). Entries 0 and 15 keep
// the zero value.
constexpr std::array<TColor, PaletteSize> palette = [] {
    std::array<TColor, PaletteSize> p{};
    for (int shade = 1; shade <= 7; ++shade) {
        p[shade] = blueBarColor(static_cast<std::uint8_t>(16 * shade));
        p[7 + shade] = redBarColor(static_cast<std::uint8_t>(16 * shade));
    }
    return p;
}();

} // namespace

TColor paletteColor(int index) {
    // at() throws std::out_of_range for 16 and up, and for a negative index, which the cast makes
    // huge.
    return palette.at(static_cast<std::size_t>(index));
}

// Computes the index from the channels instead of searching the table: 48, 48, 128 gives 48 / 16 =
// 3, and 128, 48, 48 gives 7 + 3 = 10.
int paletteIndex(TColor c) {
    if (c == platform::clBlack)
        return 0;
    const int r = platform::redOf(c), g = platform::greenOf(c), b = platform::blueOf(c);
    // The upper bound keeps grey 128, 128, 128 out, which would otherwise come out as 8, a red
    // entry.
    const bool shade = g >= 16 && g <= 112 && g % 16 == 0;
    if (shade && b == 128 && r == g)
        return g / 16;
    if (shade && r == 128 && b == g)
        return 7 + g / 16;
    return -1;
}

// --- PNG ---------------------------------------------------------------------------------------

void writePng(const BarRaster& frame, const fs::path& path) {
    std::vector<png_byte> rgb(BarRaster::PixelCount * 3);
    for (std::size_t i = 0; i < BarRaster::PixelCount; ++i) {
        const TColor c = frame.data()[i];
        rgb[3 * i] = platform::redOf(c);
        rgb[3 * i + 1] = platform::greenOf(c);
        rgb[3 * i + 2] = platform::blueOf(c);
    }
    TempFile temp(path);
    std::FILE* file = ::fdopen(temp.release(), "wb");
    if (!file)
        failWriting(path, std::strerror(errno));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = BarRaster::Width;
    image.height = BarRaster::Height;
    image.format = PNG_FORMAT_RGB;
    const bool encoded = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
    // Results are only collected until the stream is closed, so a failed encode still passes
    // through png_image_free and fclose before anything is thrown.
    const std::string message = image.message;
    png_image_free(&image);
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    // fclose may change errno, so the reason for a failed flush is saved first.
    const int flushErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!encoded)
        failWriting(path, message);
    if (!flushed || !closed)
        failWriting(path, std::strerror(flushed ? errno : flushErrno));
    temp.commit();
}

PngFolderSink::PngFolderSink(fs::path folder)
    : folder_(std::move(folder)) {
    std::error_code ec;
    if (fs::exists(folder_, ec) && !fs::is_directory(folder_, ec))
        throw RecordError(concat({"cannot write frames into ", quoted(folder_), ": not a folder"}));
    // True only if the folder itself was made here, so the destructor leaves one that already
    // existed alone.
    createdFolder_ = fs::create_directories(folder_, ec);
    if (ec)
        throw RecordError(concat({"cannot create folder ", quoted(folder_), ": ", ec.message()}));
}

PngFolderSink::~PngFolderSink() {
    // A folder made for frames that never came goes again (remove() leaves a non-empty one).
    if (!finished_ && written_ == 0 && createdFolder_) {
        std::error_code ec;
        fs::remove(folder_, ec);
    }
}

// The number rises only after writePng returns, so a failed frame uses none up. %04d is a minimum
// width: 12 gives frame-0012.png, 10000 gives frame-10000.png.
void PngFolderSink::add(const BarRaster& frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04d.png", written_);
    writePng(frame, folder_ / name);
    ++written_;
}

// Each PNG is already in place by now; the flag only makes the destructor keep a folder that
// received no frame.
void PngFolderSink::finish() {
    finished_ = true;
}

// --- GIF ---------------------------------------------------------------------------------------

struct GifSink::Encoder {
    explicit Encoder(const fs::path& file)
        : temp(file) {
        const int fd = temp.release();
        int error = 0;
        gif = EGifOpenFileHandle(fd, &error);
        if (!gif) {
            ::close(fd);
            failWriting(temp.target(), GifErrorString(error));
        }
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    // gif is still set here when close() never ran. This body runs before temp's destructor, so
    // the file is closed before it is unlinked.
    ~Encoder() {
        if (gif)
            EGifCloseFile(gif, nullptr);
    }

    void check(int result) const {
        if (result != GIF_OK)
            failWriting(temp.target(), GifErrorString(gif->Error));
    }

    void close() {
        int error = 0;
        // Cleared before the call, so that the destructor does not close the handle again when
        // failWriting throws.
        GifFileType* g = std::exchange(gif, nullptr);
        if (EGifCloseFile(g, &error) != GIF_OK)
            failWriting(temp.target(), GifErrorString(error));
    }

    TempFile temp;
    GifFileType* gif = nullptr; // owns the temporary file's descriptor
    int frames = 0;
};

GifSink::GifSink(fs::path file, const FrameSchedule& schedule)
    : file_(std::move(file))
    , schedule_(schedule) {
    std::error_code ec;
    // Renaming onto a folder would fail only after the whole run had been encoded, so this is
    // tested first.
    if (fs::is_directory(file_, ec))
        failWriting(file_, "is a folder");
    encoder_ = std::make_unique<Encoder>(file_);
    GifFileType* gif = encoder_->gif;
    // Selects GIF89a, which the extension blocks need. It must come before the screen descriptor,
    // because the version stamp is written with it.
    EGifSetGifVersion(gif, true);

    std::array<GifColorType, PaletteSize> colors{};
    for (int i = 0; i < PaletteSize; ++i) {
        const TColor c = palette[static_cast<std::size_t>(i)];
        colors[static_cast<std::size_t>(i)] = {platform::redOf(c), platform::greenOf(c),
                                               platform::blueOf(c)};
    }
    ColorMapObject* map = GifMakeMapObject(PaletteSize, colors.data());
    if (!map)
        failWriting(file_, "out of memory");
    // The result is checked only after the map is freed, since check() may throw.
    const int result = EGifPutScreenDesc(gif, BarRaster::Width, BarRaster::Height, 8, 0, map);
    GifFreeMapObject(map); // the encoder keeps a copy
    encoder_->check(result);

    // NETSCAPE2.0 application block: loop count 0, for ever.
    static const GifByteType netscape[] = "NETSCAPE2.0";
    static const GifByteType loopForever[] = {1, 0, 0};
    encoder_->check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    // 11 is the length of the identifier without its terminating null.
    encoder_->check(EGifPutExtensionBlock(gif, 11, netscape));
    encoder_->check(EGifPutExtensionBlock(gif, 3, loopForever));
    encoder_->check(EGifPutExtensionTrailer(gif));
}

GifSink::~GifSink() = default;

void GifSink::add(const BarRaster& frame) {
    GifFileType* gif = encoder_->gif;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    // The duration is looked up by this frame's index, so the counter may rise only at the end of
    // add().
    control.DelayTime = static_cast<int>(schedule_.durationTicks(encoder_->frames));
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    encoder_->check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension));
    encoder_->check(
        EGifPutImageDesc(gif, 0, 0, BarRaster::Width, BarRaster::Height, false, nullptr));

    std::array<GifPixelType, BarRaster::Width> line{};
    for (int y = 0; y < BarRaster::Height; ++y) {
        const TColor* row = frame.row(y);
        for (int x = 0; x < BarRaster::Width; ++x) {
            const int index = paletteIndex(row[x]);
            // Stops instead of taking the nearest colour, which would make the output lossy.
            if (index < 0)
                failWriting(file_, "a colour outside the effect's palette");
            line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(index);
        }
        encoder_->check(EGifPutLine(gif, line.data(), BarRaster::Width));
    }
    ++encoder_->frames;
}

void GifSink::finish() {
    encoder_->close();
    encoder_->temp.commit();
}

} // namespace drelmor::record
