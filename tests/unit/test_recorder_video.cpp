// drelmor-record's videos decoded back with FFmpeg: their size, rate, timing and colour tags, the
// animation frames they show, exactly for FFV1 and within a small error for H.264 and VP9.
#include "RecorderFixture.h"
#include "recorder/FFmpegPointers.h"
#include "recorder/OutputKinds.h"
#include "recorder/RecordError.h"
#include "recorder/VideoFile.h"
#include "recorder/VideoPixels.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace drelmor::record {
namespace {
namespace fs = std::filesystem;
using test::renderedFrame;
using Recorder = test::RecorderTest;

// Records short clips with the program, decodes them again through libavformat and libavcodec, and
// compares picture, time and colour tags with what the schedule calls for. decodeVideo feeds
// packets to the decoder and passes each frame to the converter for its pixel format, which yields
// a BarRaster. Lossless clips must match exactly, while lossy ones are summed up in ColourError
// and held to limits given per case. The remaining tests call the pixel format choice and
// VideoFile directly, or run the program without its video module, to check byte order, error text
// and cleanup.
struct InputClose {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};

// When decodeVideo gives up early, fields not yet read keep these defaults and frames stays empty,
// so the caller's checks fail instead of reading stale values.
struct DecodedVideo {
    AVCodecID codec = AV_CODEC_ID_NONE;
    int width = 0, height = 0;
    AVPixelFormat format = AV_PIX_FMT_NONE;
    AVRational rate{0, 1};
    AVColorSpace space = AVCOL_SPC_UNSPECIFIED;
    AVColorRange range = AVCOL_RANGE_UNSPECIFIED;
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
    std::vector<double> seconds; // each frame's presentation time
    std::vector<BarRaster> frames;
};

// Rounds and clamps before narrowing: 255.6 becomes 255 and -3 becomes 0, where a plain cast to
// eight bits could wrap round to a quite different shade.
std::uint8_t to8Bit(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// A player's view of a 4:2:0 BT.709 limited-range picture: chroma upsampled bilinearly from
// sample positions centred on each 2x2 block, then the inverse matrix, rounded to 8 bits.
BarRaster fromYuv420(const AVFrame& f) {
    // The three BT.709 luma weights add up to 1, so green's follows from the other two.
    constexpr double kr = 0.2126, kb = 0.0722, kg = 1 - kr - kb;
    // Returns one chroma sample, centred on 0, for a full-size pixel position. Pixel x = 1 maps to
    // 0.25, which takes three quarters of sample 0 and one quarter of sample 1; x = 2 maps to 0.75
    // and reverses the weights.
    const auto chroma = [&](int plane, int x, int y) {
        const double fx = (x - 0.5) / 2, fy = (y - 0.5) / 2;
        // floor matters at the left and top edges: x = 0 gives -0.25, hence x0 = -1 and wx = 0.75.
        // A cast would cut it to 0 and make the weight negative.
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const double wx = fx - x0, wy = fy - y0;
        const auto at = [&](int xx, int yy) {
            // Positions outside the plane repeat the edge sample, so x0 = -1 and x0 + 1 = 0 both
            // read column 0.
            xx = std::clamp(xx, 0, BarRaster::Width / 2 - 1);
            yy = std::clamp(yy, 0, BarRaster::Height / 2 - 1);
            // Rows are linesize bytes apart, which may be more than the plane's width because
            // FFmpeg can pad them.
            return double(f.data[plane][yy * f.linesize[plane] + xx]);
        };
        const double v = at(x0, y0) * (1 - wx) * (1 - wy) + at(x0 + 1, y0) * wx * (1 - wy) +
                         at(x0, y0 + 1) * (1 - wx) * wy + at(x0 + 1, y0 + 1) * wx * wy;
        // Limited-range chroma is centred on 128 and spans 224 steps, which are stretched here to
        // 255.
        return (v - 128) * 255 / 224;
    };
    BarRaster r;
    for (int y = 0; y < BarRaster::Height; ++y)
        for (int x = 0; x < BarRaster::Width; ++x) {
            // Limited-range luma runs from 16 to 235, so 16 gives 0 and 235 gives 219 * 255 / 219
            // = 255.
            const double luma = (f.data[0][y * f.linesize[0] + x] - 16) * 255.0 / 219;
            const double cb = chroma(1, x, y), cr = chroma(2, x, y);
            const double red = luma + 2 * (1 - kr) * cr, blue = luma + 2 * (1 - kb) * cb;
            // Solves luma = kr * red + kg * green + kb * blue for green, so red and blue have to
            // be known first and still unrounded.
            const double green = (luma - kr * red - kb * blue) / kg;
            r.setPixel(x, y, platform::rgb(to8Bit(red), to8Bit(green), to8Bit(blue)));
        }
    return r;
}

BarRaster fromBgr0(const AVFrame& f) {
    BarRaster r;
    for (int y = 0; y < BarRaster::Height; ++y)
        for (int x = 0; x < BarRaster::Width; ++x) {
            // BGR0 stores four bytes per pixel in memory, blue first and the last unused, whatever
            // the machine's byte order.
            const std::uint8_t* p = f.data[0] + y * f.linesize[0] + 4 * x;
            r.setPixel(x, y, platform::rgb(p[2], p[1], p[0]));
        }
    return r;
}

DecodedVideo decodeVideo(const fs::path& file) {
    DecodedVideo out;
    // Must start as null so that avformat_open_input allocates the context. A failed open leaves
    // nothing to free, so ownership passes to the smart pointer only after success.
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, file.c_str(), nullptr, nullptr) < 0) {
        ADD_FAILURE() << "cannot open " << file;
        return out;
    }
    std::unique_ptr<AVFormatContext, InputClose> input(raw);
    // Reads ahead in the file to fill in stream details that the header may lack, such as the
    // average frame rate used below.
    EXPECT_GE(avformat_find_stream_info(input.get(), nullptr), 0);
    EXPECT_EQ(input->nb_streams, 1u);
    const AVStream* stream = input->streams[0];
    const AVCodecParameters* par = stream->codecpar;
    out.codec = par->codec_id;
    out.width = par->width;
    out.height = par->height;
    out.rate = stream->avg_frame_rate;
    out.space = par->color_space;
    out.range = par->color_range;
    out.primaries = par->color_primaries;
    out.transfer = par->color_trc;

    const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
    CodecContextPtr codec(avcodec_alloc_context3(decoder));
    // Copies the setup data kept in the container, which a decoder may need before the first
    // packet.
    EXPECT_GE(avcodec_parameters_to_context(codec.get(), par), 0);
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0) {
        ADD_FAILURE() << "cannot decode " << avcodec_get_name(par->codec_id);
        return out;
    }
    FramePtr frame(av_frame_alloc());
    PacketPtr packet(av_packet_alloc());
    // One packet may yield no frame, one or several, so this takes frames until the decoder asks
    // for more input or reports its end.
    const auto receive = [&] {
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            out.format = static_cast<AVPixelFormat>(frame->format);
            // Timestamps count in units of the stream's time base; multiplying by it gives
            // seconds.
            out.seconds.push_back(double(frame->best_effort_timestamp) * av_q2d(stream->time_base));
            if (out.format == AV_PIX_FMT_YUV420P)
                out.frames.push_back(fromYuv420(*frame));
            else if (out.format == AV_PIX_FMT_BGR0)
                out.frames.push_back(fromBgr0(*frame));
            else
                ADD_FAILURE() << "unexpected pixels " << av_get_pix_fmt_name(out.format);
        }
    };
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        EXPECT_GE(avcodec_send_packet(codec.get(), packet.get()), 0);
        // The packet is reused, so its data is released after each send; the decoder keeps its own
        // reference if it still needs it.
        av_packet_unref(packet.get());
        receive();
    }
    // A null packet tells the decoder that the input is over. Without it and the second receive(),
    // frames still held back for reordering would be missing from the end.
    avcodec_send_packet(codec.get(), nullptr);
    receive();
    return out;
}

// Differences per colour channel, 0..255, pooled over frames. The mean absolute difference over
// every pixel is what a viewer sees; most of it is 4:2:0 chroma blurring the colour edges between
// the one-pixel shades, which errs both ways. The mean signed difference of each channel over the
// bars' pixels is the shift of their shades: a wrong matrix or range makes it large.
class ColourError {
public:
    // May be called for many frames; the sums run on, so each pixel weighs the same in the final
    // means.
    void add(const BarRaster& decoded, const BarRaster& expected) {
        for (std::size_t i = 0; i < BarRaster::PixelCount; ++i) {
            const TColor d = decoded.data()[i], e = expected.data()[i];
            const int diff[3] = {platform::redOf(d) - platform::redOf(e),
                                 platform::greenOf(d) - platform::greenOf(e),
                                 platform::blueOf(d) - platform::blueOf(e)};
            for (int c = 0; c < 3; ++c) {
                // Errors of +4 and -4 in a channel add 8 here but cancel out in shift_. That is
                // how blur at the edges is told apart from a constant offset.
                absolute_ += std::abs(diff[c]);
                if (e != platform::clBlack)
                    shift_[c] += diff[c];
            }
            ++pixels_;
            barPixels_ += e != platform::clBlack;
        }
    }
    // Needs at least one frame added before, or it divides zero by zero; shift() likewise needs a
    // pixel that is not black in an expected frame.
    double mean() const { return double(absolute_) / (3.0 * double(pixels_)); }
    // The largest of the three channels' shifts, by its size.
    double shift() const {
        double worst = 0;
        for (long long s : shift_)
            worst = std::max(worst, std::abs(double(s) / double(barPixels_)));
        return worst;
    }

private:
    long long absolute_ = 0, pixels_ = 0, barPixels_ = 0;
    long long shift_[3] = {};
};

// One clip to record and what must come back. The step is kept apart from args because the test
// needs it both for the command line and for rendering the expected frames.
struct VideoCase {
    const char* name;
    const char* file;
    std::vector<std::string> args;
    int step;
    AVCodecID codec;
    AVPixelFormat format;
    int fps;
    std::vector<int> shown; // the animation frame of each video frame
    double maxError;        // 0: exact
    double maxShift;
};

class RecorderVideo : public Recorder, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RecorderVideo, DecodesToTheFramesDueAtItsRate) {
    const VideoCase& c = GetParam();
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--step", std::to_string(c.step), c.file});
    const Result r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(listing(), (std::set<std::string>{"blocker", c.file, "taken.gif"}));

    const DecodedVideo v = decodeVideo(work_ / c.file);
    EXPECT_EQ(v.codec, c.codec) << avcodec_get_name(v.codec);
    EXPECT_EQ(v.width, BarRaster::Width);
    EXPECT_EQ(v.height, BarRaster::Height);
    EXPECT_EQ(v.format, c.format) << av_get_pix_fmt_name(v.format);
    // Compares the fractions by value, so 120/2 would count as 60/1.
    EXPECT_EQ(av_cmp_q(v.rate, AVRational{c.fps, 1}), 0) << v.rate.num << "/" << v.rate.den;
    EXPECT_EQ(v.primaries, AVCOL_PRI_BT709);
    EXPECT_EQ(v.transfer, AVCOL_TRC_IEC61966_2_1);
    // A zero limit marks the lossless cases, which store RGB directly and so must carry the RGB
    // matrix tag; their range tag is not checked.
    if (c.maxError == 0) {
        EXPECT_EQ(v.space, AVCOL_SPC_RGB);
    } else {
        // fromYuv420 assumes this matrix and this range, so a file tagged otherwise would look
        // different in a player from what is measured here.
        EXPECT_EQ(v.space, AVCOL_SPC_BT709);
        EXPECT_EQ(v.range, AVCOL_RANGE_MPEG);
    }
    // The loop below indexes v.frames by the length of c.shown, so a wrong count has to end the
    // test here.
    ASSERT_EQ(v.frames.size(), c.shown.size());
    ColourError error;
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
        SCOPED_TRACE(i);
        // Matroska and WebM files usually keep times in whole milliseconds: 1/60 s is stored as 17
        // ms instead of 16.67. Rounding like this is off by half a millisecond at most.
        EXPECT_NEAR(v.seconds[i], double(i) / c.fps, 0.0005) << "frame i starts at i/fps";
        const BarRaster expected = renderedFrame(c.shown[i], c.step);
        if (c.maxError == 0)
            EXPECT_TRUE(v.frames[i] == expected);
        else
            error.add(v.frames[i], expected);
    }
    if (c.maxError > 0) {
        // Printed on success too, so the measured figures can be compared with the limits when an
        // encoder setting changes.
        std::printf("%s: mean error %.2f over all pixels, shades shifted by %.2f at most\n", c.name,
                    error.mean(), error.shift());
        EXPECT_LE(error.mean(), c.maxError);
        EXPECT_LE(error.shift(), c.maxShift);
    }
}

// 32 frames of the window's 5.13 ms last 164 ms: at 60 fps video frames at i/60 s for i < 10.
const std::vector<std::string> windowClip{"--frames", "32"};
// Each start time is divided by 5.13 ms and rounded down: 16.7 ms gives 3, 83.3 ms gives 16 and
// 150 ms gives 29. An eleventh frame would start at 166.7 ms, after the run has ended.
const std::vector<int> windowClipShown{0, 3, 6, 9, 12, 16, 19, 22, 25, 29};

// The lossy cases allow a mean error of 3.5 out of 255 and a shift of 1. In the FFV1 case, 33.3 ms
// over 7.5 ms gives frame 4 and 83.3 ms gives frame 11, the last of the twelve.
INSTANTIATE_TEST_SUITE_P(
    Formats, RecorderVideo,
    ::testing::Values(VideoCase{"H264", "run.mp4", windowClip, 8, AV_CODEC_ID_H264,
                                AV_PIX_FMT_YUV420P, 60, windowClipShown, 3.5, 1.0},
                      VideoCase{"VP9", "run.webm", windowClip, 8, AV_CODEC_ID_VP9,
                                AV_PIX_FMT_YUV420P, 60, windowClipShown, 3.5, 1.0},
                      // 12 frames of 7.5 ms: video frames at 0, 16.7, 33.3, 50, 66.7 and 83.3 ms.
                      VideoCase{"FFV1",
                                "run.mkv",
                                {"--frames", "12", "--frame-ms", "7.5"},
                                3,
                                AV_CODEC_ID_FFV1,
                                AV_PIX_FMT_BGR0,
                                60,
                                {0, 2, 4, 6, 8, 11},
                                0,
                                0},
                      VideoCase{"FFV1EveryFrameAt25",
                                "run.mkv",
                                {"--frames", "4", "--every-frame", "--fps", "25"},
                                1,
                                AV_CODEC_ID_FFV1,
                                AV_PIX_FMT_BGR0,
                                25,
                                {0, 1, 2, 3},
                                0,
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame as a little- and a big-endian machine hold it, read by libswscale in the pixel format
// the video writer gives for that byte order: the colours come out the same.
TEST(RecorderVideoPixels, FormatReadsTheColoursInEitherByteOrder) {
    const BarRaster frame = test::frameOfDistinctChannels();
    for (const auto& [order, name] :
         {std::pair{std::endian::little, "little"}, std::pair{std::endian::big, "big"}}) {
        const BarRaster inMemory = test::inByteOrder(frame, order);
        // Source and target have the same size and point sampling blends no neighbours, so only
        // the order of the channels can change.
        ConverterPtr converter(sws_getContext(BarRaster::Width, BarRaster::Height,
                                              rasterPixelFormat(rasterBytes(order)),
                                              BarRaster::Width, BarRaster::Height, AV_PIX_FMT_BGR0,
                                              SWS_POINT, nullptr, nullptr, nullptr));
        ASSERT_TRUE(converter) << name;
        FramePtr out(av_frame_alloc());
        ASSERT_TRUE(out);
        out->format = AV_PIX_FMT_BGR0;
        out->width = BarRaster::Width;
        out->height = BarRaster::Height;
        // Format, width and height have to be set first, as the buffer's size is worked out from
        // them.
        ASSERT_GE(av_frame_get_buffer(out.get(), 0), 0);
        const auto* in = reinterpret_cast<const std::uint8_t*>(inMemory.data());
        const int inStride = int(sizeof(TColor)) * BarRaster::Width;
        // sws_scale returns the number of rows written, so a short or failed conversion stops the
        // test before the comparison.
        ASSERT_EQ(sws_scale(converter.get(), &in, &inStride, 0, BarRaster::Height, out->data,
                            out->linesize),
                  BarRaster::Height);
        EXPECT_TRUE(fromBgr0(*out) == frame) << name << "-endian";
    }
}

TEST_F(Recorder, MissingEncoderIsNamedAndLeavesNoFile) {
    const VideoFormat absent{.muxer = "matroska",
                             .encoder = "no-such-encoder",
                             .codecName = "Nothing",
                             .pixelFormat = "yuv420p",
                             .codecOptions = "",
                             .muxerOptions = "",
                             .rgb = false};
    try {
        // The constructor itself must throw; reaching the next line means that the missing encoder
        // went unnoticed.
        VideoFile sink(work_ / "run.mkv", absent, 60);
        ADD_FAILURE() << "no error";
    } catch (const RecordError& e) {
        EXPECT_NE(std::string(e.what()).find("run.mkv'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no Nothing encoder ('no-such-encoder')"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(listing(), (std::set<std::string>{"blocker", "taken.gif"}));
}

// The program without its video module beside it: a video cannot be written, and says why in
// the way a missing encoder does; a GIF still can.
TEST_F(Recorder, MissingVideoModuleIsNamedLikeAMissingEncoder) {
    // Only the executable is copied to the new folder, so a search beside it finds no video
    // module.
    const fs::path program = root_ / "elsewhere/bin/drelmor-record";
    fs::create_directories(program.parent_path());
    fs::copy_file(DRELMOR_RECORD_EXE, program);
    const Result video = run({"run.mp4"}, {.program = program});
    EXPECT_EQ(video.exitCode, 2);
    // The text stops at an open bracket because the detail after it can vary; the check below only
    // wants the module's file name in it.
    EXPECT_EQ(video.err.rfind("drelmor-record: cannot write 'run.mp4': this drelmor-record has no "
                              "video writer (",
                              0),
              0u)
        << video.err;
    EXPECT_NE(video.err.find("drelmor-record-video.so"), std::string::npos) << video.err;
    EXPECT_EQ(video.err.find('\n'), video.err.size() - 1) << "exactly one line: " << video.err;
    EXPECT_EQ(listing(), (std::set<std::string>{"blocker", "taken.gif"}));
    // Shows that the module is needed for video alone: the same copy of the program still writes a
    // GIF.
    EXPECT_EQ(run({"--frames", "4", "run.gif"}, {.program = program}).exitCode, 0);
}

TEST_F(Recorder, UnfinishedVideoLeavesNoFile) {
    // FFmpeg's log level is global to the process, so it also applies to tests that run later in
    // it.
    av_log_set_level(AV_LOG_ERROR);
    {
        // Uses the program's own MP4 settings. The block ends with one frame added and nothing
        // finished, so the destructor has to remove whatever was begun before listing() looks.
        VideoFile sink(work_ / "partial.mp4", *outputKind(OutputKind::Mp4).video, 60);
        sink.add(renderedFrame(0, 3).data());
    }
    EXPECT_EQ(listing(), (std::set<std::string>{"blocker", "taken.gif"}));
}

} // namespace
} // namespace drelmor::record
