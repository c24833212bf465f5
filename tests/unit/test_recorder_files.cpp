// drelmor-record as a program: its error cases leave nothing behind, its PNG and GIF output
// decodes to exactly the frames DrawBarFrame renders, at the times they are due, and its progress
// line shows on a terminal only.
#include "RecorderFixture.h"
#include "recorder/FrameFiles.h"
#include "recorder/FrameSchedule.h"
#include "recorder/RecordOptions.h"
#include "recorder/Text.h"

#include <gif_lib.h>
#include <png.h>

#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace drelmor::record {
namespace {
namespace fs = std::filesystem;
using test::ErrorStream;
using test::renderedFrame;
using Recorder = test::RecorderTest;

// Runs the recorder in a scratch folder, then checks three things about each run: exit code,
// message text and the files left behind. Picture files are read back with libpng and giflib into
// BarRaster values and compared pixel for pixel with renderedFrame, so writer and reader share no
// code here. Parameterised suites hold the command lines and the expected results, while the tests
// near the end drive the sinks and the palette without starting the program. Where a run should
// leave nothing, the folder must list just the entries "blocker" and "taken.gif".
BarRaster decodePng(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, file.c_str())) << image.message;
    EXPECT_EQ(image.width, unsigned(BarRaster::Width));
    EXPECT_EQ(image.height, unsigned(BarRaster::Height));
    // The format has to be set between the two read calls: PNG_IMAGE_SIZE works from it, and gives
    // three bytes per pixel for RGB.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    BarRaster r;
    // The size checks above do not stop the function, so the loop also stops at the end of rgb; a
    // picture that is too small then fails the comparison instead of being read past its end.
    for (std::size_t i = 0; i < BarRaster::PixelCount && 3 * i + 2 < rgb.size(); ++i)
        r.data()[i] = platform::rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return r;
}

std::string pngName(int k) {
    char name[32];
    // Numbers are padded to four digits, so 7 gives frame-0007.png; from 10000 on the name grows
    // longer.
    std::snprintf(name, sizeof name, "frame-%04d.png", k);
    return name;
}

struct GifClose {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// The decoded frames of a GIF, with their delays and whether it loops for ever.
struct DecodedGif {
    std::vector<BarRaster> frames;
    std::vector<int> delaysCs;
    bool loops = false;
    int colors = 0;
};

DecodedGif decodeGif(const fs::path& file) {
    DecodedGif out;
    int error = 0;
    std::unique_ptr<GifFileType, GifClose> gif(DGifOpenFileName(file.c_str(), &error));
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    // The colour map is required because the pixels below are looked up in the file's global map.
    // On failure the caller gets an empty DecodedGif, so its size check fails as well.
    if (!gif || DGifSlurp(gif.get()) != GIF_OK || !gif->SColorMap) {
        ADD_FAILURE() << "cannot decode " << file;
        return out;
    }
    out.colors = gif->SColorMap->ColorCount;
    // giflib attaches extension blocks to the image that follows them, so a loop block at the head
    // of the file is found with the first image.
    const SavedImage& first = gif->SavedImages[0];
    // The bound leaves room for block i + 1, which holds the loop data belonging to the name in
    // block i.
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& b = first.ExtensionBlocks[i];
        if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
            std::string(reinterpret_cast<char*>(b.Bytes), 11) == "NETSCAPE2.0") {
            // The three bytes are the sub-block number 1 and a 16-bit loop count, low byte first;
            // a count of 0 means for ever.
            const ExtensionBlock& sub = first.ExtensionBlocks[i + 1];
            out.loops =
                sub.ByteCount == 3 && sub.Bytes[0] == 1 && sub.Bytes[1] == 0 && sub.Bytes[2] == 0;
        }
    }
    for (int k = 0; k < gif->ImageCount; ++k) {
        const SavedImage& image = gif->SavedImages[k];
        EXPECT_EQ(image.ImageDesc.Width, BarRaster::Width);
        EXPECT_EQ(image.ImageDesc.Height, BarRaster::Height);
        BarRaster decoded;
        for (std::size_t i = 0; i < BarRaster::PixelCount; ++i) {
            const GifColorType c = gif->SColorMap->Colors[image.RasterBits[i]];
            decoded.data()[i] = platform::rgb(c.Red, c.Green, c.Blue);
        }
        out.frames.push_back(decoded);
        GraphicsControlBlock control{};
        // This call fails when an image has no graphics control block, so a frame without a stated
        // delay is reported and not just taken as 0.
        EXPECT_EQ(DGifSavedExtensionToGCB(gif.get(), k, &control), GIF_OK);
        out.delaysCs.push_back(control.DelayTime);
    }
    return out;
}

// One rejected command line. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores; errorMentions must be a non-empty piece of the expected
// message.
struct BadInput {
    const char* name;
    std::vector<std::string> args;
    const char* errorMentions;
};

class RecorderRejects : public Recorder, public ::testing::WithParamInterface<BadInput> {};

TEST_P(RecorderRejects, WithOneLineExitCode2AndNoFileWritten) {
    const BadInput& c = GetParam();
    // Comparing with a listing taken beforehand catches an existing entry that was removed as well
    // as a new one.
    const auto before = listing();
    const Result r = run(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(c.errorMentions), std::string::npos) << r.err;
    // The first newline must be the last character. An empty message would pass this check, as
    // both sides wrap to the same value, but the search for errorMentions has already rejected it.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(listing(), before);
}

// The paths below "blocker" need it to be a plain file, and "taken.gif" has to be a folder. A
// period of 5.0001 ms is 5000.1 microseconds, which whole microseconds cannot hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecorderRejects,
    ::testing::Values(BadInput{"StepZero", {"--step", "0", "frames"}, "--step"},
                      BadInput{"StepNine", {"--step=9", "frames"}, "--step"},
                      BadInput{"NegativeFrames", {"--frames", "-1", "run.gif"}, "--frames"},
                      BadInput{"GifTooFast", {"--fps", "100", "run.gif"}, "GIF"},
                      BadInput{"PeriodTooFine", {"--frame-ms", "5.0001", "run.mp4"}, "decimals"},
                      BadInput{"UnknownOption", {"--loop", "frames"}, "--loop"},
                      BadInput{"NoOutput", {}, "OUTPUT"},
                      BadInput{"FolderUnderAFile", {"blocker/frames"}, "blocker/frames"},
                      BadInput{"OutputIsAFile", {"blocker"}, "not a folder"},
                      BadInput{"GifUnderAFile", {"blocker/run.gif"}, "blocker/run.gif"},
                      BadInput{"GifInAMissingFolder", {"missing/run.gif"}, "missing"},
                      BadInput{"GifNameTakenByAFolder", {"taken.gif"}, "is a folder"},
                      BadInput{"VideoInAMissingFolder", {"missing/run.mp4"}, "missing"},
                      BadInput{"VideoUnderAFile", {"blocker/run.mkv"}, "blocker/run.mkv"}),
    [](const auto& info) { return std::string(info.param.name); });

// A write that fails part-way (here: the file may not grow past 8 KB, as on a full disk).
struct FailedWrite {
    const char* name;
    // Used both as the OUTPUT argument and in the message expected back.
    const char* file;
    const char* reason; // as the library words it
};

class RecorderWriteFails : public Recorder, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(RecorderWriteFails, WithOneLineExitCode2AndNoFileLeft) {
    const FailedWrite& c = GetParam();
    // 64 frames must come to more than 8192 bytes in each format; otherwise the run would succeed
    // and the exit code check would fail.
    const Result r = run({"--frames", "64", c.file}, ErrorStream::Pipe, 8192);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(concat({"cannot write '", c.file, "'"})), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
    EXPECT_EQ(listing(), (std::set<std::string>{"blocker", "taken.gif"}));
}

INSTANTIATE_TEST_SUITE_P(Formats, RecorderWriteFails,
                         ::testing::Values(FailedWrite{"Gif", "run.gif", "File too large"},
                                           FailedWrite{"Mp4", "run.mp4", "File too large"},
                                           FailedWrite{"WebM", "run.webm", "File too large"},
                                           FailedWrite{"Mkv", "run.mkv", "File too large"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Interrupted while writing a long recording: no temporary file stays behind, and a folder keeps
// only the whole frames written before.
class RecorderInterrupted : public Recorder, public ::testing::WithParamInterface<int> {};

TEST_P(RecorderInterrupted, EndsBySignalAndLeavesNoFile) {
    // interrupt() has to report the very signal that was sent: a program that cleans up and then
    // exits normally does not pass. The huge frame count keeps it busy until the signal arrives.
    EXPECT_EQ(interrupt({"--frames", "100000", "run.mp4"}, GetParam()), GetParam());
    EXPECT_EQ(listing(), (std::set<std::string>{"blocker", "taken.gif"}));
    EXPECT_EQ(interrupt({"--frames", "100000", "--fps", "60", "frames"}, GetParam()), GetParam());
    // A stop before the first frame removes the folder made for it.
    const std::set<std::string> frames =
        fs::exists(work_ / "frames") ? listing(work_ / "frames") : std::set<std::string>{};
    // A name with an added suffix or another prefix fails here. The length test holds for numbers
    // up to 9999, so it relies on the signal coming before file 10000.
    for (const std::string& name : frames) {
        EXPECT_EQ(name.size(), pngName(0).size()) << name;
        EXPECT_EQ(name.rfind("frame-", 0), 0u) << name;
    }
}

// sigabbrev_np is a GNU extension that gives "INT" for SIGINT, which is usable in a test name.
INSTANTIATE_TEST_SUITE_P(Signals, RecorderInterrupted, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(Recorder, HelpAndVersionGoToStandardOutput) {
    const Result help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(help.out.rfind("Usage: drelmor-record [OPTION]... OUTPUT\n", 0), 0u);
    for (const char* option : {"--frames N", "--step S", "--frame-ms T", "--fps R", "--every-frame",
                               "--quiet", ".gif", ".mp4", ".webm", ".mkv"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const Result version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("drelmor-record ", 0), 0u);
    EXPECT_EQ(help.err + version.err, "");
}

TEST_F(Recorder, PngFrameKDecodesToFrameKOfTheRun) {
    // Neither "out" nor "out/frames" exists yet, so the program has to create both levels. With no
    // --fps, each animation frame gets its own file.
    const Result r = run({"--frames", "3", "--step", "5", "out/frames"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(listing(work_ / "out/frames"),
              (std::set<std::string>{"frame-0000.png", "frame-0001.png", "frame-0002.png"}));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(decodePng(work_ / "out/frames" / pngName(k)) == renderedFrame(k, 5));
    }
}

// The frame as a little- and a big-endian machine hold it, each written in its byte order.
TEST_F(Recorder, PngHoldsTheColoursInEitherByteOrder) {
    const BarRaster frame = test::frameOfDistinctChannels();
    PngWriter png;
    for (const auto& [order, name] :
         {std::pair{std::endian::little, "little"}, std::pair{std::endian::big, "big"}}) {
        const fs::path file = work_ / (std::string(name) + ".png");
        // The byte order is passed with each write, so one PngWriter can serve both. A mix-up of
        // channels shows because the frame's channels differ from one another.
        png.write(test::inByteOrder(frame, order), file, rasterBytes(order));
        EXPECT_TRUE(decodePng(file) == frame) << name << "-endian";
    }
}

TEST_F(Recorder, PngFolderAtARateHoldsTheFramesDueAtIt) {
    // 12 frames of 7.5 ms are 90 ms: at 50 fps, files at 0, 20, 40, 60 and 80 ms.
    const Result r = run({"--frames", "12", "--frame-ms", "7.5", "--fps", "50", "frames"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Each entry is the time divided by 7.5 ms, rounded down: 20 gives 2, 40 gives 5, 60 gives
    // exactly 8 and 80 gives 10.
    const int due[] = {0, 2, 5, 8, 10};
    EXPECT_EQ(listing(work_ / "frames").size(), std::size(due));
    for (int i = 0; i < int(std::size(due)); ++i) {
        SCOPED_TRACE(i);
        // Files are numbered by output frame, so frame-0001.png shows animation frame 2. The 3 is
        // the step used when --step is not given.
        EXPECT_TRUE(decodePng(work_ / "frames" / pngName(i)) == renderedFrame(due[i], 3));
    }
}

struct GifTiming {
    const char* name;
    std::vector<std::string> args;
    std::vector<int> shown;  // the animation frame of each GIF frame
    std::vector<int> delays; // in hundredths of a second
};

class RecorderGif : public Recorder, public ::testing::WithParamInterface<GifTiming> {};

TEST_P(RecorderGif, HoldsTheFramesDueExactlyAndLoops) {
    const GifTiming& c = GetParam();
    std::vector<std::string> args = c.args;
    // The step must match the 8 given to renderedFrame below, or no frame would compare equal.
    args.insert(args.end(), {"--step", "8", "run.gif"});
    const Result r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(listing(), (std::set<std::string>{"blocker", "run.gif", "taken.gif"}));

    const DecodedGif gif = decodeGif(work_ / "run.gif");
    EXPECT_TRUE(gif.loops) << "a NETSCAPE2.0 block with loop count 0";
    // GIF colour maps have a power of two as their size, so the 15 colours in use take a map of
    // 16.
    EXPECT_EQ(gif.colors, 16);
    EXPECT_EQ(gif.delaysCs, c.delays);
    // This has to stop the test, as the loop indexes gif.frames by the length of c.shown.
    ASSERT_EQ(gif.frames.size(), c.shown.size());
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(gif.frames[i] == renderedFrame(c.shown[i], 8));
    }
}

// In At30 the starts of 0, 30, 70 and 100 ms divided by 25 ms give frames 0, 1, 2 and 4, and the
// gaps between starts give the delays 3, 4 and 3; the last frame runs on to 13 cs.
INSTANTIATE_TEST_SUITE_P(
    Timings, RecorderGif,
    ::testing::Values(
        // 16 frames of the window's 5.13 ms last 82 ms: GIF frames at 0, 20, 40, 60 and 80 ms.
        GifTiming{"AtTheWindowsSpeed", {"--frames", "16"}, {0, 3, 7, 11, 15}, {2, 2, 2, 2, 2}},
        GifTiming{"EveryFrame", {"--frames", "4", "--every-frame"}, {0, 1, 2, 3}, {2, 2, 2, 2}},
        // 30 fps on the GIF's hundredths: frames at 0, 3, 7 and 10 cs; 25 ms frames for 125 ms.
        GifTiming{"At30",
                  {"--frames", "5", "--frame-ms", "25", "--fps", "30"},
                  {0, 1, 2, 4},
                  {3, 4, 3, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// The sinks directly: output that is never finished leaves no trace.
TEST_F(Recorder, UnfinishedGifLeavesNoFile) {
    {
        // The schedule promises two frames and gets one. The inner block destroys the sink before
        // the folder is listed, so the cleanup has to happen in its destructor.
        GifSink sink(work_ / "partial.gif", FrameSchedule::everyFrame(2, 50, GifTicksPerSecond));
        sink.add(renderedFrame(0, 3));
    }
    EXPECT_EQ(listing(), (std::set<std::string>{"blocker", "taken.gif"}));
}

TEST_F(Recorder, FolderCreatedForFramesThatNeverCameIsRemoved) {
    { PngFolderSink sink(work_ / "frames"); }
    EXPECT_FALSE(fs::exists(work_ / "frames"));
}

TEST(RecorderPalette, HoldsBlackAndEveryShadeOfBothBarsAndNothingElse) {
    std::set<TColor> expected{platform::clBlack};
    for (std::uint8_t shade : ShadeRamp) {
        expected.insert(blueBarColor(shade));
        expected.insert(redBarColor(shade));
    }
    std::set<TColor> indexed;
    for (int i = 0; i < PaletteSize; ++i) {
        // Getting i back from each of the first 15 entries also proves that they differ. Entry 15
        // need only repeat one of the expected colours, which the set comparison checks.
        if (i < 15) { // the 16th entry is padding
            EXPECT_EQ(paletteIndex(paletteColor(i)), i);
        }
        indexed.insert(paletteColor(i));
    }
    EXPECT_EQ(indexed, expected);
    // Colours outside the palette give -1 and are not matched to the nearest entry.
    EXPECT_EQ(paletteIndex(platform::rgb(16, 16, 127)), -1);
    EXPECT_EQ(paletteIndex(platform::rgb(128, 128, 128)), -1);
}

} // namespace
} // namespace drelmor::record
