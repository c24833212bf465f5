#include "recorder/VideoFile.h"
#include "recorder/RecordError.h"
#include "recorder/TempFile.h"
#include "recorder/Text.h"
#include "recorder/VideoPixels.h"

#include "recorder/FFmpegPointers.h"

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/pixdesc.h>
}

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace drelmor::record {
namespace fs = std::filesystem;

namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct DictionaryFree {
    void operator()(AVDictionary* d) const { av_dict_free(&d); }
};
using Dictionary = std::unique_ptr<AVDictionary, DictionaryFree>;

// Calls start, an FFmpeg call that takes from a dictionary the options it knows, with options
// ("key=value:key=value") meant for what, and returns its result. An option left untaken is a
// mistake of the format's table, not of the user.
template <typename Start> int startWith(const char* options, const char* what, Start start) {
    AVDictionary* raw = nullptr;
    if (av_dict_parse_string(&raw, options, "=", ":", 0) < 0) {
        av_dict_free(&raw);
        throw std::logic_error(concat({"bad FFmpeg options '", options, "'"}));
    }
    const int result = start(&raw);
    const Dictionary left(raw);
    const AVDictionaryEntry* unknown = av_dict_get(raw, "", nullptr, AV_DICT_IGNORE_SUFFIX);
    if (result >= 0 && unknown)
        throw std::logic_error(concat({what, " does not know the option '", unknown->key, "'"}));
    return result;
}

// FFmpeg's messages never reach the terminal: the last error line it logs during a call is kept,
// for the one-line message should the call fail (its last line names the cause as a whole:
// "Error setting option crf to value x", after the parser's own lines). Codec threads log too,
// hence the lock.
class LogCapture {
public:
    static void start() {
        static std::once_flag installed;
        std::call_once(installed, [] { av_log_set_callback(&LogCapture::log); });
        const std::lock_guard lock(mutex_);
        pending_.clear();
        last_.clear();
    }
    static std::string lastError() {
        const std::lock_guard lock(mutex_);
        return last_;
    }

private:
    static void log(void*, int level, const char* format, va_list arguments) {
        if (level > AV_LOG_ERROR)
            return;
        char text[1024];
        std::vsnprintf(text, sizeof text, format, arguments);
        const std::lock_guard lock(mutex_);
        pending_.append(text);
        if (pending_.empty() || pending_.back() != '\n')
            return;
        while (!pending_.empty() && (std::isspace(static_cast<unsigned char>(pending_.back())) ||
                                     pending_.back() == '.'))
            pending_.pop_back();
        if (!pending_.empty())
            last_ = pending_;
        pending_.clear();
    }

    static inline std::mutex mutex_;
    static inline std::string pending_, last_;
};

} // namespace

struct VideoFile::Encoder {
    Encoder(fs::path file, const VideoFormat& format, int fps);

    [[noreturn]] void fail(const std::string& reason) const { failWriting(temp.target(), reason); }
    // Runs an FFmpeg call; a negative result fails, named by FFmpeg's own error line if it
    // logged one.
    template <typename Call> int check(const char* doing, Call call) const {
        LogCapture::start();
        const int result = call();
        if (result < 0)
            failed(doing, result);
        return result;
    }
    [[noreturn]] void failed(const char* doing, int result) const {
        const std::string logged = LogCapture::lastError();
        fail(concat({doing, ": ", logged.empty() ? avError(result) : logged}));
    }
    // Sends a frame (nullptr: the end) and writes every packet the encoder has ready.
    void encode(const AVFrame* frame);

    TempFile temp;
    OutputContainerPtr container;
    CodecContextPtr codec;
    AVStream* stream = nullptr; // the container's
    ConverterPtr converter;
    FramePtr picture;
    PacketPtr packet;
    std::int64_t frames = 0;
};

VideoFile::Encoder::Encoder(fs::path file, const VideoFormat& format, int fps)
    : temp(std::move(file)) {
    ::close(temp.release()); // libavformat opens the file again by name
    // "file:" keeps a ':' in the name from reading as a protocol.
    const std::string url = concat({"file:", temp.path().string()});

    const AVCodec* encoder = avcodec_find_encoder_by_name(format.encoder);
    if (!encoder)
        fail(
            concat({"this FFmpeg has no ", format.codecName, " encoder ('", format.encoder, "')"}));
    const AVPixelFormat pixelFormat = av_get_pix_fmt(format.pixelFormat);
    if (pixelFormat == AV_PIX_FMT_NONE)
        throw std::logic_error(concat({"unknown pixel format '", format.pixelFormat, "'"}));

    check("no container", [&] {
        AVFormatContext* made = nullptr;
        const int result =
            avformat_alloc_output_context2(&made, nullptr, format.muxer, url.c_str());
        container.reset(made);
        return result;
    });
    codec.reset(avcodec_alloc_context3(encoder));
    stream = avformat_new_stream(container.get(), nullptr);
    picture.reset(av_frame_alloc());
    packet.reset(av_packet_alloc());
    if (!codec || !stream || !picture || !packet)
        fail("out of memory");

    AVCodecContext& c = *codec;
    c.width = BarRaster::Width;
    c.height = BarRaster::Height;
    c.sample_aspect_ratio = {1, 1};
    c.time_base = {1, fps};
    c.framerate = {fps, 1};
    c.pix_fmt = pixelFormat;
    // The frames are sRGB: BT.709 primaries, the sRGB curve.
    c.color_primaries = AVCOL_PRI_BT709;
    c.color_trc = AVCOL_TRC_IEC61966_2_1;
    c.colorspace = format.rgb ? AVCOL_SPC_RGB : AVCOL_SPC_BT709;
    c.color_range = format.rgb ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    // Each chroma sample is the mean of its 2x2 pixels (SWS_AREA below): centred on them.
    c.chroma_sample_location = format.rgb ? AVCHROMA_LOC_UNSPECIFIED : AVCHROMA_LOC_CENTER;
    // As many threads as the machine has cores (libavcodec's default is one).
    c.thread_count = 0;
    if (container->oformat->flags & AVFMT_GLOBALHEADER)
        c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(concat({"cannot start the ", format.codecName, " encoder"}).c_str(), [&] {
        return startWith(format.codecOptions, format.encoder,
                         [&](AVDictionary** o) { return avcodec_open2(&c, encoder, o); });
    });
    check("stream parameters",
          [&] { return avcodec_parameters_from_context(stream->codecpar, &c); });
    stream->time_base = c.time_base;
    stream->avg_frame_rate = c.framerate;

    check("cannot open", [&] { return avio_open(&container->pb, url.c_str(), AVIO_FLAG_WRITE); });
    check("writing the header", [&] {
        return startWith(format.muxerOptions, format.muxer, [&](AVDictionary** o) {
            return avformat_write_header(container.get(), o);
        });
    });
    // A file that cannot take even its header fails here, before any frame is drawn.
    check("writing the header", [&] {
        avio_flush(container->pb);
        return container->pb->error;
    });

    AVFrame& p = *picture;
    p.format = pixelFormat;
    p.width = BarRaster::Width;
    p.height = BarRaster::Height;
    p.color_primaries = c.color_primaries;
    p.color_trc = c.color_trc;
    p.colorspace = c.colorspace;
    p.color_range = c.color_range;
    p.chroma_location = c.chroma_sample_location;
    check("frame buffer", [&] { return av_frame_get_buffer(&p, 0); });

    converter.reset(
        sws_getContext(BarRaster::Width, BarRaster::Height, rasterPixelFormat(NativeRasterBytes),
                       BarRaster::Width, BarRaster::Height, pixelFormat,
                       SWS_AREA | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr));
    if (!converter)
        fail("no colour conversion to the encoder's pixels");
    if (!format.rgb) {
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        // From full-range RGB to limited-range Y'CbCr by the BT.709 matrix.
        if (sws_setColorspaceDetails(converter.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16) < 0)
            fail("no BT.709 colour conversion");
    }
}

void VideoFile::Encoder::encode(const AVFrame* frame) {
    check("encoding", [&] { return avcodec_send_frame(codec.get(), frame); });
    for (;;) {
        LogCapture::start();
        const int received = avcodec_receive_packet(codec.get(), packet.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return;
        if (received < 0)
            failed("encoding", received);
        av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        check("writing", [&] { return av_interleaved_write_frame(container.get(), packet.get()); });
    }
}

VideoFile::VideoFile(fs::path file, const VideoFormat& format, int fps)
    : encoder_(std::make_unique<Encoder>(std::move(file), format, fps)) {}

VideoFile::~VideoFile() = default;

void VideoFile::add(const TColor* pixels) {
    Encoder& e = *encoder_;
    e.check("frame buffer", [&] { return av_frame_make_writable(e.picture.get()); });
    const std::uint8_t* const source[] = {reinterpret_cast<const std::uint8_t*>(pixels)};
    const int sourceStride[] = {BarRaster::Width * 4};
    sws_scale(e.converter.get(), source, sourceStride, 0, BarRaster::Height, e.picture->data,
              e.picture->linesize);
    e.picture->pts = e.frames++;
    e.encode(e.picture.get());
}

void VideoFile::finish() {
    Encoder& e = *encoder_;
    e.encode(nullptr);
    e.check("finishing", [&] { return av_write_trailer(e.container.get()); });
    e.check("closing", [&] { return avio_closep(&e.container->pb); });
}

void VideoFile::commit() {
    encoder_->temp.commit();
}

} // namespace drelmor::record
