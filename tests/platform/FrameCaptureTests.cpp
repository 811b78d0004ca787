// Fixed-timestep capture: the game advances exactly one capture step per frame on any clock,
// every frame becomes a numbered PNG, the video is made by ffmpeg when it is there, and every
// failure (a folder that cannot serve, a full disk, a capture cut short, a failed video) is one
// line and a false result, never a success.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/World.h"
#include "engine/platform/sdl/FrameCapture.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

// Fixture that gives each test its own folder: "out" takes the frames and "bin" is the whole PATH,
// so the only ffmpeg a capture can find is the script FakeFfmpeg writes. The capture itself is
// static state shared by all tests, which is why TearDown stops it.
class FrameCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("brisk-capture-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A failed run keeps its folder, so it is cleared here; old frames would otherwise turn up
        // in the directory listings.
        fs::remove_all(dir);
        fs::create_directories(dir / "out");
        fs::create_directories(dir / "bin");
        const char* path = std::getenv("PATH");
        // Copied at once, because the setenv below may overwrite the text getenv points to.
        savedPath = path ? path : "";
        // No ffmpeg unless a test puts one there.
        setenv("PATH", (dir / "bin").c_str(), 1);
    }
    void TearDown() override {
        std::string ignored;
        // Stopped before PATH is given back, so ending a leftover capture cannot find an installed
        // ffmpeg there.
        FrameCapture::Stop(&ignored);  // whatever a failed test left running
        setenv("PATH", savedPath.c_str(), 1);
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir, ec);
    }
    // A frame count of -1 asks for a capture without a set end; 0 is refused by Start.
    FrameCapture::Options Opts(int frames, double fps = 30) {
        FrameCapture::Options o;
        o.folder = (dir / "out").string();
        o.frames = frames;
        o.fps = fps;
        return o;
    }
    static std::vector<std::uint8_t> Pixels(int w, int h, std::uint8_t shade) {
        // Four bytes a pixel, all of the same value, alpha included. The cast comes first so that
        // the product is not worked out in int.
        return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, shade);
    }
    // Writes a shell script that records its arguments one per line in "args". Its empty loop
    // leaves the last argument in $last, the output path, and a file is written there only when
    // the exit status is 0.
    void FakeFfmpeg(int exitStatus) {
        const fs::path f = dir / "bin" / "ffmpeg";
        std::ofstream(f) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (dir / "args").string()
                         << "'\nfor last; do :; done\n"
                         << (exitStatus == 0 ? "echo video > \"$last\"\n" : "") << "exit "
                         << exitStatus << "\n";
        // The stream above was a temporary, so the script is already complete and closed; Linux
        // refuses to run a file that is still open for writing.
        fs::permissions(f, fs::perms::owner_all);
    }
    // One entry per argument, so a path with spaces that had been split would show as several
    // entries. Empty if the script never ran.
    std::vector<std::string> FfmpegArgs() {
        std::ifstream in(dir / "args");
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    fs::path dir;
    std::string savedPath;
};

TEST_F(FrameCaptureTest, AFolderOrSettingsThatCannotServeAreRefusedUpFront) {
    fs::path file = dir / "file.png";
    std::ofstream(file) << "x";
    struct Case {
        std::string folder;
        int frames;
        double fps;
        std::string message;
    };
    std::vector<Case> cases = {
        {(dir / "missing").string(), 3, 30, "no such folder: " + (dir / "missing").string()},
        {file.string(), 3, 30, file.string() + " is not a folder"},
        {(dir / "out").string(), 0, 30, "the capture needs at least one frame"},
        {(dir / "out").string(), 3, 0, "the capture's frame rate must be above 0"},
        {"", 3, 30, "the capture needs a folder"},
    };
    // Not every system has /proc. Where it exists, even root cannot create a file in it, which a
    // folder with its write permission removed would not guarantee.
    if (fs::is_directory("/proc/self"))
        cases.push_back({"/proc/self", 3, 30, "cannot write in /proc/self"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " " + std::to_string(c.frames) + " " + std::to_string(c.fps));
        FrameCapture::Options o = Opts(c.frames, c.fps);
        o.folder = c.folder;
        std::string error;
        EXPECT_FALSE(FrameCapture::Start(o, &error));
        // Only the start must match, which leaves room for a reason after the message.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_FALSE(FrameCapture::isCapturing());
        EXPECT_FALSE(FrameCapture::AddFrame(Pixels(4, 4, 0), 4, 4));
    }
    EXPECT_TRUE(fs::is_empty(dir / "out")) << "the probe file is gone";

    std::string error;
    // Left running on purpose for the second Start to meet; TearDown ends it.
    ASSERT_TRUE(FrameCapture::Start(Opts(2), &error)) << error;
    EXPECT_FALSE(FrameCapture::Start(Opts(2), &error));
    EXPECT_EQ(error, "a capture is already running");
}

TEST_F(FrameCaptureTest, EachFrameIsOneStepOfGameTimeOnAnyClock) {
    struct Case {
        const char* name;
        bool realClock;
    };
    for (Case c : {Case{"manual", false}, Case{"real", true}}) {
        SCOPED_TRACE(c.name);
        World world(c.realClock ? std::make_unique<RealClock>() : nullptr);
        std::string error;
        ASSERT_TRUE(FrameCapture::Start(Opts(-1, 24), &error)) << error;
        // 48 steps of 1/24 s make 2 s of game time. The loop itself takes far less, so on the real
        // clock that total can only come from the capture's step.
        for (int i = 0; i < 48; ++i) FrameCapture::StepWorld(world);
        EXPECT_NEAR(world.time().time, 2.0, 1e-9);
        EXPECT_NEAR(world.time().deltaTime, 1.0 / 24.0, 1e-12);
        FrameCapture::Stop(&error);
        if (!c.realClock) EXPECT_EQ(world.frameSeconds, 1.0 / 60.0) << "given back";
    }
}

TEST_F(FrameCaptureTest, WritesFramesOneToNThenEndsItself) {
    std::string error;
    ASSERT_TRUE(FrameCapture::Start(Opts(3), &error)) << error;
    for (std::uint8_t i = 0; i < 3; ++i)
        EXPECT_TRUE(FrameCapture::AddFrame(Pixels(8, 6, i * 80), 8, 6));
    EXPECT_FALSE(FrameCapture::isCapturing());
    EXPECT_FALSE(FrameCapture::AddFrame(Pixels(8, 6, 0), 8, 6)) << "a fourth is not taken";
    // The third frame ended the capture, but its result still waits for one Stop; a second Stop
    // has nothing to report and fails.
    ASSERT_TRUE(FrameCapture::Stop(&error)) << error;
    EXPECT_TRUE(FrameCapture::videoPath().empty()) << "no ffmpeg on the PATH";
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "out")) names.push_back(e.path().filename());
    // Directory order is unspecified, hence the sort. Comparing the whole listing also shows that
    // no other file was left behind.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"frame-00001.png", "frame-00002.png", "frame-00003.png"}));
    EXPECT_FALSE(FrameCapture::Stop(&error)) << "nothing left to stop";
}

TEST_F(FrameCaptureTest, ACaptureCutShortOrAFullDiskIsAFailure) {
    std::string error;
    ASSERT_TRUE(FrameCapture::Start(Opts(5), &error));
    FrameCapture::AddFrame(Pixels(8, 6, 1), 8, 6);
    FrameCapture::AddFrame(Pixels(8, 6, 2), 8, 6);
    EXPECT_FALSE(FrameCapture::Stop(&error));
    EXPECT_EQ(error, "the capture stopped after 2 of 5 frames");

    // A file size limit stands in for a full disk.
    std::vector<std::uint8_t> noisy(256 * 256 * 4);
    std::uint32_t x = 7;
    // Noise hardly compresses, so each PNG far exceeds the 1000 byte limit set below; a flat
    // picture might fit within it.
    for (auto& b : noisy) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    ASSERT_TRUE(FrameCapture::Start(Opts(4), &error));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, the write
    // fails with an error instead.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit drops; an unprivileged process could not raise a lowered hard limit
    // again.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    for (int i = 0; i < 4; ++i) FrameCapture::AddFrame(noisy, 256, 256);
    // The result is kept until the limit and signal are restored, since both apply to the whole
    // process, the test's own output included.
    bool ok = FrameCapture::Stop(&error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "out" / "capture.mp4"));
}

TEST_F(FrameCaptureTest, FfmpegOnThePathMakesTheVideoWithoutAShell) {
    // A folder name with a quote, a space and a percent sign: one argument, the '%' doubled.
    const fs::path odd = dir / "it's 100% done";
    fs::create_directories(odd);
    FakeFfmpeg(0);
    FrameCapture::Options o = Opts(2, 30);
    o.folder = odd.string();
    std::string error;
    ASSERT_TRUE(FrameCapture::Start(o, &error)) << error;
    FrameCapture::AddFrame(Pixels(8, 6, 9), 8, 6);
    FrameCapture::AddFrame(Pixels(8, 6, 9), 8, 6);
    ASSERT_TRUE(FrameCapture::Stop(&error)) << error;
    EXPECT_EQ(FrameCapture::videoPath(), (fs::absolute(odd) / "capture.mp4").string());
    std::vector<std::string> args = FfmpegArgs();
    // Gives the argument after a flag, or "(none)" when the flag is missing or last, so the
    // comparison fails instead of reading past the end.
    auto after = [&](const std::string& flag) {
        auto it = std::find(args.begin(), args.end(), flag);
        return it != args.end() && it + 1 != args.end() ? *(it + 1) : std::string("(none)");
    };
    EXPECT_EQ(after("-framerate"), "30");
    // The input is a number pattern, where %05d stands for the frame number, so the folder's own
    // percent sign must be doubled. The output path keeps it single.
    EXPECT_EQ(after("-i"), fs::absolute(dir).string() + "/it's 100%% done/frame-%05d.png");
    EXPECT_EQ(args.back(), FrameCapture::videoPath());

    FakeFfmpeg(3);
    ASSERT_TRUE(FrameCapture::Start(Opts(1), &error)) << error;
    FrameCapture::AddFrame(Pixels(8, 6, 9), 8, 6);
    EXPECT_FALSE(FrameCapture::Stop(&error));
    EXPECT_NE(error.find("could not be made: ffmpeg exited with status 3"), std::string::npos)
        << error;
    // The path from the successful capture above must not survive the failed one.
    EXPECT_TRUE(FrameCapture::videoPath().empty());
}

}  // namespace
