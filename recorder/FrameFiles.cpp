#include "recorder/FrameFiles.h"
#include "recorder/RecordError.h"
#include "recorder/TempFile.h"
#include "recorder/Text.h"

#include <gif_lib.h>
#include <png.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

namespace drelmor::record {
namespace fs = std::filesystem;

namespace {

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
    return palette.at(static_cast<std::size_t>(index));
}

int paletteIndex(TColor c) {
    if (c == platform::clBlack)
        return 0;
    const int r = platform::redOf(c), g = platform::greenOf(c), b = platform::blueOf(c);
    const bool shade = g >= 16 && g <= 112 && g % 16 == 0;
    if (shade && b == 128 && r == g)
        return g / 16;
    if (shade && r == 128 && b == g)
        return 7 + g / 16;
    return -1;
}

// --- PNG ---------------------------------------------------------------------------------------

namespace {

// The temporary file as a stdio stream, which owns its descriptor once open. close() reports a
// write that failed at any point; a stream never closed is closed and its file removed.
class TempStream {
public:
    explicit TempStream(const fs::path& target)
        : temp_(target) {
        file_ = ::fdopen(temp_.fd(), "wb");
        if (!file_)
            failWriting(target, std::strerror(errno));
        temp_.release();
    }
    TempStream(const TempStream&) = delete;
    TempStream& operator=(const TempStream&) = delete;
    ~TempStream() {
        if (file_)
            std::fclose(file_);
    }

    std::FILE* file() const { return file_; }
    const fs::path& target() const { return temp_.target(); }
    // The reason of the last failed write, once one failed.
    int writeErrno() const { return writeErrno_; }
    bool write(const void* data, std::size_t size) {
        if (std::fwrite(data, 1, size, file_) == size)
            return true;
        writeErrno_ = errno;
        return false;
    }
    void flush() {
        if (std::fflush(file_) != 0 || std::ferror(file_))
            failWriting(target(), std::strerror(writeErrno_ ? writeErrno_ : errno));
    }
    void close() {
        flush();
        if (std::fclose(std::exchange(file_, nullptr)) != 0)
            failWriting(target(), std::strerror(errno));
    }
    void commit() { temp_.commit(); }

private:
    TempFile temp_;
    std::FILE* file_ = nullptr;
    int writeErrno_ = 0;
};

} // namespace

// Blocks libpng freed, kept by size for the next file; each block's size is stored before it.
class PngMemory {
public:
    static constexpr std::size_t header = alignof(std::max_align_t);
    static constexpr std::size_t kept = 32; // more than libpng and zlib take for one file

    PngMemory() { free.reserve(kept); }
    PngMemory(const PngMemory&) = delete;
    PngMemory& operator=(const PngMemory&) = delete;
    ~PngMemory() {
        for (void* block : free)
            std::free(block);
    }

    // Called by libpng, from C: nothing here throws.
    static png_voidp allocate(png_structp png, png_alloc_size_t size) {
        auto* self = static_cast<PngMemory*>(png_get_mem_ptr(png));
        for (std::size_t i = 0; i < self->free.size(); ++i) {
            void* block = self->free[i];
            if (*static_cast<std::size_t*>(block) == size) {
                self->free[i] = self->free.back();
                self->free.pop_back();
                return static_cast<char*>(block) + header;
            }
        }
        void* block = std::malloc(size + header);
        if (!block)
            return nullptr;
        *static_cast<std::size_t*>(block) = size;
        return static_cast<char*>(block) + header;
    }
    static void release(png_structp png, png_voidp pointer) {
        if (!pointer)
            return;
        auto* self = static_cast<PngMemory*>(png_get_mem_ptr(png));
        void* block = static_cast<char*>(pointer) - header;
        if (self->free.size() < kept)
            self->free.push_back(block); // within the capacity reserved: no allocation
        else
            std::free(block);
    }

private:
    std::vector<void*> free;
};

namespace {

// libpng's message of a failure, kept without allocating: it is copied from inside libpng.
struct PngError {
    char text[256] = "out of memory";
};

extern "C" void pngFailed(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

extern "C" void pngWarned(png_structp, png_const_charp) {}

// Encodes the rows into file; false, error telling why, when libpng fails. libpng reports errors by
// longjmp, so nothing here has a destructor, and both ways out free what libpng made.
// No filter, zlib's default level: on these frames of flat rows that is twice as fast as
// libpng's adaptive filtering, and the files come out 16 % smaller.
bool encodePng(std::FILE* file, png_bytep* rows, RasterBytes bytes, void* memory, PngError& error) {
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &error, pngFailed, pngWarned,
                                                memory, PngMemory::allocate, PngMemory::release);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, BarRaster::Width, BarRaster::Height, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    // The rows are the raster's own: 0x00BBGGRR is R, G, B and a byte libpng leaves out, or on a
    // big-endian machine that byte and B, G, R.
    if (bytes == RasterBytes::ZeroBlueGreenRed) {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
        png_set_bgr(png);
    } else {
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    }
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

PngWriter::PngWriter()
    : memory_(std::make_unique<PngMemory>()) {}

PngWriter::~PngWriter() = default;

void PngWriter::write(const BarRaster& frame, const fs::path& path, RasterBytes bytes) {
    std::array<png_bytep, BarRaster::Height> rows{};
    for (int y = 0; y < BarRaster::Height; ++y)
        rows[std::size_t(y)] =
            const_cast<png_bytep>(reinterpret_cast<const png_byte*>(frame.row(y)));
    TempStream out(path);
    PngError error;
    const bool encoded = encodePng(out.file(), rows.data(), bytes, memory_.get(), error);
    out.close();
    if (!encoded)
        failWriting(path, error.text);
    out.commit();
}

PngFolderSink::PngFolderSink(fs::path folder)
    : folder_(std::move(folder)) {
    std::error_code ec;
    if (fs::exists(folder_, ec) && !fs::is_directory(folder_, ec))
        throw RecordError(concat({"cannot write frames into ", quoted(folder_), ": not a folder"}));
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

void PngFolderSink::add(const BarRaster& frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04d.png", written_);
    png_.write(frame, folder_ / name);
    ++written_;
}

void PngFolderSink::finish() {}

void PngFolderSink::commit() {
    finished_ = true;
}

// --- GIF ---------------------------------------------------------------------------------------

struct GifSink::Encoder {
    explicit Encoder(const fs::path& file)
        : out(file) {
        int error = 0;
        gif = EGifOpen(this, &Encoder::write, &error);
        if (!gif)
            failWriting(out.target(), GifErrorString(error));
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder() {
        if (gif)
            EGifCloseFile(gif, nullptr);
    }

    static int write(GifFileType* gif, const GifByteType* data, int size) {
        auto* self = static_cast<Encoder*>(gif->UserData);
        return self->out.write(data, static_cast<std::size_t>(size)) ? size : 0;
    }

    [[noreturn]] void fail(int gifError) const {
        if (out.writeErrno() != 0)
            failWriting(out.target(), std::strerror(out.writeErrno()));
        failWriting(out.target(), GifErrorString(gifError));
    }
    void check(int result) const {
        if (result != GIF_OK)
            fail(gif->Error);
    }

    // The trailer, then the file closed.
    void close() {
        int error = 0;
        if (EGifCloseFile(std::exchange(gif, nullptr), &error) != GIF_OK)
            fail(error);
        out.close();
    }

    TempStream out;
    GifFileType* gif = nullptr;
    int frames = 0;
};

GifSink::GifSink(fs::path file, const FrameSchedule& schedule)
    : file_(std::move(file))
    , schedule_(schedule) {
    encoder_ = std::make_unique<Encoder>(file_);
    GifFileType* gif = encoder_->gif;
    EGifSetGifVersion(gif, true);

    std::array<GifColorType, PaletteSize> colors{};
    for (int i = 0; i < PaletteSize; ++i) {
        const TColor c = palette[static_cast<std::size_t>(i)];
        colors[static_cast<std::size_t>(i)] = {platform::redOf(c), platform::greenOf(c),
                                               platform::blueOf(c)};
    }
    const std::unique_ptr<ColorMapObject, decltype(&GifFreeMapObject)> map(
        GifMakeMapObject(PaletteSize, colors.data()), &GifFreeMapObject);
    if (!map)
        failWriting(file_, "out of memory");
    // The encoder keeps a copy of the map.
    encoder_->check(EGifPutScreenDesc(gif, BarRaster::Width, BarRaster::Height, 8, 0, map.get()));

    // NETSCAPE2.0 application block: loop count 0, for ever.
    static const GifByteType netscape[] = "NETSCAPE2.0";
    static const GifByteType loopForever[] = {1, 0, 0};
    encoder_->check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    encoder_->check(EGifPutExtensionBlock(gif, 11, netscape));
    encoder_->check(EGifPutExtensionBlock(gif, 3, loopForever));
    encoder_->check(EGifPutExtensionTrailer(gif));
    // A file that cannot take even its header fails here, before any frame is drawn.
    encoder_->out.flush();
}

GifSink::~GifSink() = default;

void GifSink::add(const BarRaster& frame) {
    GifFileType* gif = encoder_->gif;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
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
}

void GifSink::commit() {
    encoder_->out.commit();
}

} // namespace drelmor::record
