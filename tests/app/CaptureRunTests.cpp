// --capture from the command line: N frames of the chosen size as numbered PNGs, one fixed step
// of game time apart (so two runs give the same pictures), a video when ffmpeg is there, and
// options or folders that cannot serve refused before anything is played.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ThrowerRun.h"

namespace AppTest {
namespace {

namespace fs = std::filesystem;

// Runs the game with --capture and inspects the PNGs it leaves. The tests ask NoGl before judging
// a run's result, so a machine without a GL context skips them.
class CaptureRun : public ThrowerRunTest {
protected:
    // Each capture plays from a fresh data folder of its own (beside its frames), so two runs
    // start from the same save.
    RunResult Capture(const fs::path& out, std::vector<std::string> extra,
                      const std::string& path = "") {
        std::vector<std::string> args = {"--capture", out.string(), "--data-dir",
                                         (dir / "data" / out.filename()).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const char* sys = std::getenv("PATH");
        // An empty path means this process's own PATH. The null check matters because a
        // std::string cannot be made from a null pointer.
        std::string p = path.empty() ? std::string(sys ? sys : "") : path;
        return Run(args, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "PATH=" + p});
    }
    static bool NoGl(const RunResult& r) {
        return r.ErrLinesWith("renderer cannot start") || r.ErrLinesWith("run with --headless");
    }
    // Width and height from a PNG's header.
    static std::pair<int, int> PngSize(const fs::path& png) {
        // A PNG starts with 8 signature bytes, then the IHDR chunk's length and type, 4 bytes
        // each; width and height follow at 16 and 20, so 24 bytes are enough.
        std::string head = ReadFile(png).substr(0, 24);
        // A file cut short gives 0 x 0, which fails the size comparison instead of reading past
        // the end.
        if (head.size() < 24) return {0, 0};
        auto be32 = [&](int at) {
            // The cast stops bytes from 128 up turning negative where char is signed. 960 is
            // stored as 0, 0, 3, 192: 3 * 256 + 192. As a signed char, 192 would be -64 and spoil
            // the result.
            auto b = [&](int i) { return static_cast<unsigned char>(head[at + i]); };
            return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
        };
        return {be32(16), be32(20)};
    }
    static int Count(const fs::path& folder) {
        int n = 0;
        // Adds one for each .png directly in the folder, which must exist or the iterator throws.
        for (const auto& e : fs::directory_iterator(folder)) n += e.path().extension() == ".png";
        return n;
    }
};

TEST_F(CaptureRun, WritesEveryFrameOfTheSizeAndTheSameFramesEachRun) {
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    // Thirty frames at 30 per second make one second of game time.
    const std::vector<std::string> args = {"--capture-frames", "30",      "--capture-fps", "30",
                                           "--size",           "540x960", "--autoplay"};
    RunResult a = Capture(dir / "a", args);
    if (NoGl(a)) GTEST_SKIP() << "no GL context here:\n" << a.err;
    ASSERT_EQ(a.status, 0) << a.All();
    EXPECT_NE(a.All().find("capture: 30 frames written to " + (dir / "a").string()),
              std::string::npos)
        << a.All();
    // With exactly 30 files here and each name from 00001 to 00030 checked below, there can be no
    // gap and no extra frame.
    ASSERT_EQ(Count(dir / "a"), 30);
    for (int i = 1; i <= 30; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05d.png", i);
        EXPECT_EQ(PngSize(dir / "a" / name), (std::pair<int, int>{540, 960})) << name;
    }
    // The game moves between the first and the last frame ...
    EXPECT_NE(ReadFile(dir / "a" / "frame-00001.png"), ReadFile(dir / "a" / "frame-00030.png"));
    // ... and a second run, however fast it goes, shows the same moments.
    RunResult b = Capture(dir / "b", args);
    ASSERT_EQ(b.status, 0) << b.All();
    // Whole files are compared, byte for byte, at the start, middle and end of the run.
    for (const char* name : {"frame-00002.png", "frame-00015.png", "frame-00030.png"})
        EXPECT_EQ(ReadFile(dir / "a" / name), ReadFile(dir / "b" / name)) << name;
}

TEST_F(CaptureRun, AVideoIsMadeWhenFfmpegIsThereAndItsFailureFailsTheRun) {
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "out");
    const fs::path ffmpeg = dir / "bin" / "ffmpeg";
    auto fake = [&](int status) {
        // The empty loop leaves the script's last argument in $last, which is taken as the output
        // file. With status 0 the script writes a line there; otherwise it writes nothing and only
        // exits with the status.
        WriteFile(ffmpeg, "#!/bin/sh\nfor last; do :; done\n" +
                              std::string(status == 0 ? "echo v > \"$last\"\n" : "") + "exit " +
                              std::to_string(status) + "\n");
        fs::permissions(ffmpeg, fs::perms::owner_all);
    };
    // The fake's folder comes first, so it is found before an ffmpeg installed in the system
    // folders.
    const std::string path = (dir / "bin").string() + ":/usr/bin:/bin";
    fake(0);
    RunResult ok = Capture(dir / "out", {"--capture-frames", "3"}, path);
    if (NoGl(ok)) GTEST_SKIP() << "no GL context here:\n" << ok.err;
    EXPECT_EQ(ok.status, 0) << ok.All();
    EXPECT_TRUE(fs::exists(dir / "out" / "capture.mp4")) << ok.All();

    fake(1);
    // The first run's capture.mp4 is still in this folder, so the failure is judged by status and
    // messages, not by whether the video exists.
    RunResult bad = Capture(dir / "out", {"--capture-frames", "3"}, path);
    EXPECT_EQ(bad.status, 1) << bad.All();
    EXPECT_EQ(bad.ErrLinesWith("capture failed: the video"), 1) << bad.All();
    EXPECT_EQ(bad.All().find("frames written"), std::string::npos) << bad.All();
}

TEST_F(CaptureRun, OptionsAndFoldersThatCannotServeAreRefusedBeforeTheRun) {
    fs::create_directories(dir / "out");
    WriteFile(dir / "file", "x");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string out = (dir / "out").string();
    const std::vector<Case> cases = {
        {{"--capture", out}, "--capture needs --capture-frames N"},
        {{"--capture-frames", "5"}, "--capture-frames needs --capture DIR"},
        {{"--capture", out, "--capture-frames", "5", "--headless"}, "--capture needs a renderer"},
        {{"--capture", out, "--capture-frames", "5", "--screenshot", (dir / "s.png").string()},
         "cannot be combined"},
        {{"--capture", out, "--capture-frames", "0"}, "--capture-frames"},
        {{"--capture", out, "--capture-frames", "5", "--capture-fps", "0"}, "--capture-fps"},
        {{"--capture", (dir / "missing").string(), "--capture-frames", "5"}, "no such folder"},
        {{"--capture", (dir / "file").string(), "--capture-frames", "5"}, "is not a folder"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        // Calls Run directly, since Capture would add a --capture to the cases that are about
        // leaving it out.
        RunResult r = Run(args, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
        if (NoGl(r)) GTEST_SKIP() << "no GL context here:\n" << r.err;
        // Status 2 means the options were refused, as opposed to the 1 of a capture that fails
        // while running.
        EXPECT_EQ(r.status, 2) << c.message << "\n" << r.All();
        EXPECT_EQ(r.ErrLinesWith(c.message), 1) << c.message << "\n" << r.All();
        EXPECT_EQ(Count(dir / "out"), 0) << c.message;
    }
}

}  // namespace
}  // namespace AppTest
