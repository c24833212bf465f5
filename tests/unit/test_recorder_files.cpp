// drelmor-record as a program: its error cases leave nothing behind, and its PNG and GIF output
// decodes to exactly the frames DrawBarFrame renders.
#include "demo/effect/BarEffect.h"
#include "tools/FrameFiles.h"
#include "tools/RecordOptions.h"

#include <gif_lib.h>
#include <png.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef DRELMOR_RECORD_EXE
#error "DRELMOR_RECORD_EXE must name the drelmor-record program"
#endif

namespace drelmor::record {
namespace {
namespace fs = std::filesystem;

BarRaster renderedFrame(int k, int step) {
    BuildSineTables();
    BarRaster r;
    DrawBarFrame(r, static_cast<std::uint8_t>(2 * k), static_cast<std::uint8_t>(3 * k), step);
    return r;
}

BarRaster decodePng(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, file.c_str())) << image.message;
    EXPECT_EQ(image.width, unsigned(BarRaster::Width));
    EXPECT_EQ(image.height, unsigned(BarRaster::Height));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    BarRaster r;
    for (std::size_t i = 0; i < BarRaster::PixelCount && 3 * i + 2 < rgb.size(); ++i)
        r.data()[i] = platform::rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return r;
}

std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A scratch folder per test: the program runs inside work/, its output streams go to logs/.
class Recorder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "drelmor-record-test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        work_ = root_ / "work";
        fs::create_directories(work_);
        fs::create_directories(root_ / "logs");
        std::ofstream(work_ / "blocker") << "a file where a folder would be needed";
        fs::create_directories(work_ / "taken.gif");
    }
    void TearDown() override { fs::remove_all(root_); }

    struct Result {
        int exitCode;
        std::string out, err;
    };
    Result run(const std::vector<std::string>& args) const {
        std::string cmd = "cd '" + work_.string() + "' && '" DRELMOR_RECORD_EXE "'";
        for (const std::string& a : args)
            cmd.append(" '").append(a).append("'");
        cmd.append(" >'").append((root_ / "logs/out").string()).append("'");
        cmd.append(" 2>'").append((root_ / "logs/err").string()).append("'");
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(root_ / "logs/out"),
                slurp(root_ / "logs/err")};
    }
    std::set<std::string> listing(const fs::path& folder) const {
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            names.insert(fs::relative(e.path(), folder).string());
        return names;
    }

    fs::path root_, work_;
};

struct BadInput {
    const char* name;
    std::vector<std::string> args;
    const char* errorMentions;
};

class RecorderRejects : public Recorder, public ::testing::WithParamInterface<BadInput> {};

TEST_P(RecorderRejects, WithOneLineExitCode2AndNoFileWritten) {
    const BadInput& c = GetParam();
    const auto before = listing(work_);
    const Result r = run(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(c.errorMentions), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(listing(work_), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecorderRejects,
    ::testing::Values(BadInput{"StepZero", {"--step", "0", "frames"}, "--step"},
                      BadInput{"StepNine", {"--step=9", "frames"}, "--step"},
                      BadInput{"NegativeFrames", {"--frames", "-1", "run.gif"}, "--frames"},
                      BadInput{"UnknownOption", {"--loop", "frames"}, "--loop"},
                      BadInput{"NoOutput", {}, "OUTPUT"},
                      BadInput{"FolderUnderAFile", {"blocker/frames"}, "blocker/frames"},
                      BadInput{"OutputIsAFile", {"blocker"}, "not a folder"},
                      BadInput{"GifUnderAFile", {"blocker/run.gif"}, "blocker/run.gif"},
                      BadInput{"GifInAMissingFolder", {"missing/run.gif"}, "missing"},
                      BadInput{"GifNameTakenByAFolder", {"taken.gif"}, "is a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Recorder, HelpAndVersionGoToStandardOutput) {
    const Result help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: drelmor-record [--frames N] [--step S] OUTPUT", 0), 0u);
    const Result version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("drelmor-record ", 0), 0u);
    EXPECT_EQ(help.err + version.err, "");
}

TEST_F(Recorder, PngFrameKDecodesToFrameKOfTheRun) {
    const Result r = run({"--frames", "3", "--step", "5", "out/frames"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(listing(work_ / "out/frames"),
              (std::set<std::string>{"frame-0000.png", "frame-0001.png", "frame-0002.png"}));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", k);
        EXPECT_TRUE(decodePng(work_ / "out/frames" / name) == renderedFrame(k, 5));
    }
}

TEST_F(Recorder, GifHoldsEveryFrameExactlyAndLoops) {
    const Result r = run({"--frames", "4", "--step", "8", "run.gif"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(listing(work_), (std::set<std::string>{"blocker", "run.gif", "taken.gif"}));

    int error = 0;
    GifFileType* gif = DGifOpenFileName((work_ / "run.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    ASSERT_EQ(gif->ImageCount, 4);
    ASSERT_NE(gif->SColorMap, nullptr);
    EXPECT_EQ(gif->SColorMap->ColorCount, 16);

    bool loops = false;
    const SavedImage& first = gif->SavedImages[0];
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& b = first.ExtensionBlocks[i];
        if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
            std::string(reinterpret_cast<char*>(b.Bytes), 11) == "NETSCAPE2.0") {
            const ExtensionBlock& sub = first.ExtensionBlocks[i + 1];
            loops =
                sub.ByteCount == 3 && sub.Bytes[0] == 1 && sub.Bytes[1] == 0 && sub.Bytes[2] == 0;
        }
    }
    EXPECT_TRUE(loops) << "a NETSCAPE2.0 block with loop count 0";

    for (int k = 0; k < gif->ImageCount; ++k) {
        SCOPED_TRACE(k);
        const SavedImage& image = gif->SavedImages[k];
        ASSERT_EQ(image.ImageDesc.Width, BarRaster::Width);
        ASSERT_EQ(image.ImageDesc.Height, BarRaster::Height);
        BarRaster decoded;
        for (std::size_t i = 0; i < BarRaster::PixelCount; ++i) {
            const GifColorType c = gif->SColorMap->Colors[image.RasterBits[i]];
            decoded.data()[i] = platform::rgb(c.Red, c.Green, c.Blue);
        }
        EXPECT_TRUE(decoded == renderedFrame(k, 8));
    }
    DGifCloseFile(gif, &error);
}

// The sinks directly: output that is never finished leaves no trace.
TEST_F(Recorder, UnfinishedGifLeavesNoFile) {
    {
        GifSink sink(work_ / "partial.gif");
        sink.add(renderedFrame(0, 3));
    }
    EXPECT_EQ(listing(work_), (std::set<std::string>{"blocker", "taken.gif"}));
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
        if (i < 15) { // the 16th entry is padding
            EXPECT_EQ(paletteIndex(paletteColor(i)), i);
        }
        indexed.insert(paletteColor(i));
    }
    EXPECT_EQ(indexed, expected);
    EXPECT_EQ(paletteIndex(platform::rgb(16, 16, 127)), -1);
    EXPECT_EQ(paletteIndex(platform::rgb(128, 128, 128)), -1);
}

} // namespace
} // namespace drelmor::record
