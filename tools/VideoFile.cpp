#include "tools/VideoFile.h"
#include "tools/TempFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <stdexcept>
#include <string>
#include <unistd.h>

namespace drelmor::record {
namespace fs = std::filesystem;

namespace {

// H.264 at CRF 12 with x264's tuning for flat, sharp-edged pictures: the bars' one-pixel shades
// come back as sharp as 4:2:0 chroma lets them (CRF 14 and above start to mottle them). VP9 in
// constant-quality mode at the same fidelity. FFV1 version 3 with checksummed slices.
const VideoFormat mp4{
    .muxer = "mp4",
    .encoder = "libx264",
    .codecName = "H.264",
    .pixelFormat = "yuv420p",
    .codecOptions = "crf=12:preset=slow:tune=animation",
    .muxerOptions = "movflags=+faststart", // the index first: a web page plays it while loading
    .rgb = false,
};
const VideoFormat webm{
    .muxer = "webm",
    .encoder = "libvpx-vp9",
    .codecName = "VP9",
    .pixelFormat = "yuv420p",
    .codecOptions = "crf=15:b=0:deadline=good:cpu-used=2:row-mt=1",
    .muxerOptions = "",
    .rgb = false,
};
const VideoFormat mkv{
    .muxer = "matroska",
    .encoder = "ffv1",
    .codecName = "FFV1",
    .pixelFormat = "bgr0",
    .codecOptions = "level=3:slicecrc=1",
    .muxerOptions = "",
    .rgb = true,
};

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
// mistake of the table above, not of the user.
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

} // namespace

const VideoFormat& videoFormat(OutputKind kind) {
    switch (kind) {
    case OutputKind::Mp4:
        return mp4;
    case OutputKind::WebM:
        return webm;
    case OutputKind::Mkv:
        return mkv;
    case OutputKind::PngFolder:
    case OutputKind::Gif:
        break;
    }
    throw std::invalid_argument("videoFormat: not a video kind");
}

struct VideoSink::Encoder {
    Encoder(fs::path file, const VideoFormat& format, int fps);
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder();

    [[noreturn]] void fail(const std::string& reason) const { failWriting(temp.target(), reason); }
    void check(int result, const char* doing) const {
        if (result < 0)
            fail(concat({doing, ": ", avError(result)}));
    }
    // Sends a frame (nullptr: the end) and writes every packet the encoder has ready.
    void encode(const AVFrame* frame);

    TempFile temp;
    AVFormatContext* container = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* converter = nullptr;
    AVFrame* picture = nullptr;
    AVPacket* packet = nullptr;
    std::int64_t frames = 0;
};

VideoSink::Encoder::Encoder(fs::path file, const VideoFormat& format, int fps)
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

    check(avformat_alloc_output_context2(&container, nullptr, format.muxer, url.c_str()),
          "no container");
    codec = avcodec_alloc_context3(encoder);
    stream = avformat_new_stream(container, nullptr);
    picture = av_frame_alloc();
    packet = av_packet_alloc();
    if (!codec || !stream || !picture || !packet)
        fail("out of memory");

    codec->width = BarRaster::Width;
    codec->height = BarRaster::Height;
    codec->sample_aspect_ratio = {1, 1};
    codec->time_base = {1, fps};
    codec->framerate = {fps, 1};
    codec->pix_fmt = pixelFormat;
    // The frames are sRGB: BT.709 primaries, the sRGB curve.
    codec->color_primaries = AVCOL_PRI_BT709;
    codec->color_trc = AVCOL_TRC_IEC61966_2_1;
    codec->colorspace = format.rgb ? AVCOL_SPC_RGB : AVCOL_SPC_BT709;
    codec->color_range = format.rgb ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    // Each chroma sample is the mean of its 2x2 pixels (SWS_AREA below): centred on them.
    codec->chroma_sample_location = format.rgb ? AVCHROMA_LOC_UNSPECIFIED : AVCHROMA_LOC_CENTER;
    if (container->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(startWith(format.codecOptions, format.encoder,
                    [&](AVDictionary** o) { return avcodec_open2(codec, encoder, o); }),
          concat({"cannot start the ", format.codecName, " encoder"}).c_str());
    check(avcodec_parameters_from_context(stream->codecpar, codec), "stream parameters");
    stream->time_base = codec->time_base;
    stream->avg_frame_rate = codec->framerate;

    check(avio_open(&container->pb, url.c_str(), AVIO_FLAG_WRITE), "cannot open");
    check(startWith(format.muxerOptions, format.muxer,
                    [&](AVDictionary** o) { return avformat_write_header(container, o); }),
          "writing the header");

    picture->format = pixelFormat;
    picture->width = BarRaster::Width;
    picture->height = BarRaster::Height;
    picture->color_primaries = codec->color_primaries;
    picture->color_trc = codec->color_trc;
    picture->colorspace = codec->colorspace;
    picture->color_range = codec->color_range;
    picture->chroma_location = codec->chroma_sample_location;
    check(av_frame_get_buffer(picture, 0), "frame buffer");

    // The raster's 0x00BBGGRR values are the bytes R, G, B, 0 in memory: RGB0.
    converter = sws_getContext(
        BarRaster::Width, BarRaster::Height, AV_PIX_FMT_RGB0, BarRaster::Width, BarRaster::Height,
        pixelFormat, SWS_AREA | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (!converter)
        fail("no colour conversion to the encoder's pixels");
    if (!format.rgb) {
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        // From full-range RGB to limited-range Y'CbCr by the BT.709 matrix.
        if (sws_setColorspaceDetails(converter, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16) < 0)
            fail("no BT.709 colour conversion");
    }
}

VideoSink::Encoder::~Encoder() {
    sws_freeContext(converter);
    av_packet_free(&packet);
    av_frame_free(&picture);
    avcodec_free_context(&codec);
    if (container) {
        if (container->pb)
            avio_closep(&container->pb);
        avformat_free_context(container);
    }
}

void VideoSink::Encoder::encode(const AVFrame* frame) {
    check(avcodec_send_frame(codec, frame), "encoding");
    for (;;) {
        const int received = avcodec_receive_packet(codec, packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return;
        check(received, "encoding");
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        check(av_interleaved_write_frame(container, packet), "writing");
    }
}

VideoSink::VideoSink(fs::path file, const VideoFormat& format, int fps) {
    std::error_code ec;
    if (fs::is_directory(file, ec))
        failWriting(file, "is a folder");
    encoder_ = std::make_unique<Encoder>(std::move(file), format, fps);
}

VideoSink::~VideoSink() = default;

void VideoSink::add(const BarRaster& frame) {
    Encoder& e = *encoder_;
    e.check(av_frame_make_writable(e.picture), "frame buffer");
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(frame.data());
    const std::uint8_t* const source[] = {pixels};
    const int sourceStride[] = {BarRaster::Width * 4};
    sws_scale(e.converter, source, sourceStride, 0, BarRaster::Height, e.picture->data,
              e.picture->linesize);
    e.picture->pts = e.frames++;
    e.encode(e.picture);
}

void VideoSink::finish() {
    Encoder& e = *encoder_;
    e.encode(nullptr);
    e.check(av_write_trailer(e.container), "finishing");
    e.check(avio_closep(&e.container->pb), "closing");
    e.temp.commit();
}

} // namespace drelmor::record
