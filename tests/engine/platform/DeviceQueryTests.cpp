// The portable device query: what it reads from the screen, the application and the device
// facts, and that a replacement query can be installed and removed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/Application.h"
#include "engine/platform/DeviceQuery.h"
#include "engine/platform/Screen.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Screen, Application and the installed query are reached through static calls, so what one test
// sets would still be there for the next. The fixture therefore saves the path and version first
// and, after each test, restores them, resets the screen and removes any replacement query. In
// between, tests write through the setters and check a DeviceFacts returned by Read().
class DeviceQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPath = Application::persistentDataPath();
        savedVersion = Application::version();
        // The process id keeps test processes running at the same time from sharing, and deleting,
        // one folder.
        folder = fs::temp_directory_path() / ("brisk-devicequery-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        DeviceQuery::SetCurrent(nullptr);
        Screen::Reset();
        Application::SetPersistentDataPath(savedPath);
        Application::SetVersion(savedVersion);
        fs::remove_all(folder);
    }
    std::string savedPath, savedVersion;
    fs::path folder;
};

// Fills in one field only, so deviceName is what tells its answer from the portable one.
struct Fixed : DeviceQuery {
    DeviceFacts Read() const override {
        DeviceFacts f;
        f.deviceName = "fixed";
        return f;
    }
};

TEST_F(DeviceQueryTest, ThePortableQueryReadsTheScreenTheApplicationAndTheDevice) {
    Screen::SetResolution(720, 1280);
    Screen::SetDpi(320);
    Screen::SetSafeArea({0, 48, 720, 1180});
    Application::SetVersion("2.3");
    Application::SetPersistentDataPath(folder.string());
    const DeviceFacts f = DeviceQuery::current().Read();
    EXPECT_EQ(f.screenWidth, 720);
    EXPECT_EQ(f.screenHeight, 1280);
    EXPECT_FLOAT_EQ(f.screenDpi, 320);
    EXPECT_EQ(f.safeArea, Rect(0, 48, 720, 1180));
    EXPECT_EQ(f.applicationVersion, "2.3");
    EXPECT_EQ(f.persistentDataPath, folder.string());
    // Identifiers and names differ between machines, so they are compared with SystemInfo, and the
    // processor and memory figures below only with lower bounds.
    EXPECT_EQ(f.deviceUniqueIdentifier, SystemInfo::deviceUniqueIdentifier());
    EXPECT_EQ(f.deviceModel, SystemInfo::deviceModel());
    EXPECT_EQ(f.graphics.deviceName, SystemInfo::graphicsDeviceName());
    EXPECT_GE(f.processorCount, 1);
    EXPECT_GT(f.systemMemorySize, 0);
    // Nothing portable knows a sound device or a battery.
    EXPECT_EQ(f.audioDevice, "");
    EXPECT_EQ(f.powerState, PowerState::Unknown);
    EXPECT_EQ(f.batteryPercent, -1);
}

TEST_F(DeviceQueryTest, AReplacementAnswersUntilRemoved) {
    // The unique_ptr hands over ownership, so the test keeps no pointer to the replacement.
    DeviceQuery::SetCurrent(std::make_unique<Fixed>());
    EXPECT_EQ(DeviceQuery::current().Read().deviceName, "fixed");
    DeviceQuery::SetCurrent(nullptr);
    EXPECT_EQ(DeviceQuery::current().Read().deviceName, SystemInfo::deviceName());
}

}  // namespace
