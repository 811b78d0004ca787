// The capture as code above the platform starts and stops it (the console's creative tools):
// through CaptureControl once the frame capture is installed, frames land as numbered PNGs;
// and the first frame after a capture under a real clock sees only the time since the last
// captured frame, not the whole capture's wall time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/platform/CaptureControl.h"
#include "engine/platform/sdl/FrameCapture.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

// A clock that is "real" to the world (not its manual clock) but moves only when told.
struct SlowMachineClock : Clock {
    double now = 100;
    double Now() override { return now; }
};

class FrameCaptureControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / "brisk-capture-control";
        fs::remove_all(dir);
        fs::create_directories(dir);
        FrameCapture::InstallControl();
    }
    void TearDown() override {
        std::string ignored;
        FrameCapture::Stop(&ignored);
        CaptureControl::SetBackend({});
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(FrameCaptureControlTest, StartedAndStoppedFromAboveThePlatformOnASlowRealClock) {
    auto owned = std::make_unique<SlowMachineClock>();
    SlowMachineClock* clock = owned.get();
    World world(std::move(owned));
    world.Step();

    CaptureControl::Options o;
    o.folder = dir.string();
    o.fps = 25;
    o.video = false;
    std::string error;
    ASSERT_TRUE(CaptureControl::available());
    ASSERT_TRUE(CaptureControl::Start(o, &error)) << error;
    EXPECT_TRUE(CaptureControl::isCapturing());
    for (int i = 0; i < 3; ++i) {
        // Each frame takes half a second of wall time to draw and write; the game moves 1/25 s.
        clock->now += 0.5;
        FrameCapture::StepWorld(world);
        EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 25, 1e-6);
        ASSERT_TRUE(FrameCapture::AddFrame(std::vector<std::uint8_t>(4 * 4 * 4, 200), 4, 4));
    }
    EXPECT_EQ(CaptureControl::framesTaken(), 3);
    ASSERT_TRUE(CaptureControl::Stop(&error)) << error;
    EXPECT_FALSE(CaptureControl::isCapturing());
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(fs::exists(FrameCapture::FramePath(dir.string(), n)));
    EXPECT_FALSE(fs::exists(FrameCapture::FramePath(dir.string(), 4)));

    // Back on the real clock: the next frame is one ordinary frame long.
    clock->now += 1.0 / 60;
    FrameCapture::StepWorld(world);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60, 1e-6);

    EXPECT_FALSE(CaptureControl::Stop(&error));
    EXPECT_EQ(error, "no capture is running");
}

}  // namespace
