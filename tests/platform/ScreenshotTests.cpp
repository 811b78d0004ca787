// PNG writing: every failure to put the file on disk is reported, never taken for success.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of each test's own: CTest runs the cases in parallel processes.
        dir = fs::path(::testing::TempDir()) /
              ("brisk-screenshot-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A noisy picture, so the compressed file is not tiny.
        std::uint32_t x = 12345;
        for (auto& b : pixels) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    }
    void TearDown() override { fs::remove_all(dir); }

    static constexpr int kW = 64, kH = 48;
    fs::path dir;
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kW * kH * 4);
};

TEST_F(ScreenshotTest, WritesAPngOfTheGivenSize) {
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(Screenshot::WritePng(path, kW, kH, pixels));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    ASSERT_EQ(in.gcount(), 24);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, head.begin()));
    auto be32 = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    EXPECT_EQ(be32(16), kW);
    EXPECT_EQ(be32(20), kH);
}

// Noise of the given size, rows bottom-up as GL reads them.
std::vector<std::uint8_t> Noise(int w, int h, std::uint32_t seed) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (auto& b : px) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    return px;
}

TEST_F(ScreenshotTest, TheFileDecodesToTheSamePixelsMadeOpaque) {
    struct Case {
        int w, h;
        bool smooth;  // a gradient (filters other than none pay off) or noise
    };
    // One pixel; a picture whose deflated rows span several chunks; rows wider than a chunk.
    for (const Case& c :
         {Case{1, 1, false}, Case{300, 200, false}, Case{200, 150, true}, Case{20000, 3, false}}) {
        std::vector<std::uint8_t> px = Noise(c.w, c.h, 99);
        if (c.smooth)
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                    for (int k = 0; k < 3; ++k)
                        px[(static_cast<std::size_t>(y) * c.w + x) * 4 + k] =
                            static_cast<std::uint8_t>(x * (k + 1) + y * 3);
        const std::string path = (dir / "round.png").string();
        ASSERT_TRUE(Screenshot::WritePng(path, c.w, c.h, px)) << c.w << "x" << c.h;
        auto back = Texture2D::LoadFromFile(path);
        ASSERT_NE(back, nullptr) << c.w << "x" << c.h;
        ASSERT_EQ(back->width(), c.w);
        ASSERT_EQ(back->height(), c.h);
        for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        EXPECT_TRUE(back->pixels() == px) << c.w << "x" << c.h;
    }
}

TEST_F(ScreenshotTest, AFileThatCannotBeWrittenIsOneErrorWithItsCause) {
    struct Case {
        std::string path;
        const char* cause;
    };
    std::vector<Case> cases = {
        {(dir / "missing" / "shot.png").string(), "No such file or directory"},
        {dir.string(), "Is a directory"},
    };
    if (fs::exists("/dev/full")) cases.push_back({"/dev/full", "No space left on device"});
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Screenshot::WritePng(c.path, kW, kH, pixels)) << c.path;
        ASSERT_EQ(log.Entries().size(), 1u) << c.path;
        EXPECT_EQ(log.Entries()[0].message,
                  "cannot write the screenshot " + c.path + ": " + c.cause);
    }
    if (cases.size() == 3) {
        EXPECT_TRUE(fs::is_character_file("/dev/full")) << "devices stay";
    }
}

TEST_F(ScreenshotTest, ADiskThatFillsUpMidFileLeavesNoBrokenPicture) {
    // A file size limit stands in for a full disk: the write stops part way with EFBIG.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string path = (dir / "shot.png").string();
    LogCapture log;
    bool written = Screenshot::WritePng(path, kW, kH, pixels);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(written);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(
        log.Contains(LogType::Error, "cannot write the screenshot " + path + ": File too large"));
    EXPECT_FALSE(fs::exists(path)) << "the partial file is removed";
}

}  // namespace
