// Opening links, haptics and device facts in headless runs (the recording backends).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsRecorder.h"
#include "engine/platform/Services.h"
#include "engine/platform/ServicesRecorder.h"
#include "engine/platform/SystemInfo.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// One link and whether it is expected to be passed on.
struct UrlCase {
    const char* url;
    bool opens;
};

class OpenUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenUrlTest, OnlyWebAndStoreLinksReachTheSystem) {
    // Passing null installs the recording backend and returns it, which is what makes the cast
    // valid.
    auto* recorder = static_cast<ServicesRecorder*>(&Services::SetBackend(nullptr));
    LogCapture log;
    const std::string url = GetParam().url;
    EXPECT_EQ(Services::OpenURL(url), GetParam().opens);
    // A refused link leaves no trace in the record and exactly one warning in the log; an accepted
    // one does the reverse.
    EXPECT_EQ(recorder->openedURLs().size(), GetParam().opens ? 1u : 0u);
    EXPECT_EQ(log.Count(LogType::Warning), GetParam().opens ? 0 : 1);
    // A line break taken over from the link would split one log message into two.
    for (const LogEntry& e : log.Entries())
        EXPECT_EQ(e.message.find('\n'), std::string::npos) << "control characters are escaped";
}

// The scheme is matched without regard to case and has to stand at the very start. Something must
// follow it, and a space or line break anywhere refuses the link, as does a missing scheme.
INSTANTIATE_TEST_SUITE_P(Links, OpenUrlTest,
                         ::testing::Values(UrlCase{"https://example.com/privacy", true},
                                           UrlCase{"HTTP://example.com", true},
                                           UrlCase{"market://details?id=com.brisk.thrower", true},
                                           UrlCase{"itms-apps://itunes.apple.com/app/id123", true},
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"ftp://example.com", false},
                                           UrlCase{"https:", false}, UrlCase{"https://a b", false},
                                           UrlCase{"https://a\nrm -rf", false},
                                           UrlCase{"--https://x", false}, UrlCase{"", false},
                                           UrlCase{"example.com", false}));

TEST(Haptics, RecordedWithTheirFrameAndLoggedQuietly) {
    auto* recorder = static_cast<HapticsRecorder*>(&Haptics::SetClient(nullptr));
    World world;
    LogCapture log;
    world.StepFrames(3);
    Haptics::Play(HapticKind::LightImpact);
    world.Step();
    Haptics::Play(HapticKind::Success);
    ASSERT_EQ(recorder->played().size(), 2u);
    EXPECT_EQ(recorder->played()[0].kind, HapticKind::LightImpact);
    // Three frames had passed at the first play and one more at the second, so each record carries
    // the frame count at its own call.
    EXPECT_EQ(recorder->played()[0].frame, 3);
    EXPECT_EQ(recorder->played()[1].frame, 4);
    EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0);
    // Playing leaves a trace at the lowest level only, with the kind by name.
    EXPECT_TRUE(log.Contains(LogType::Verbose, "LightImpact"));
}

// A long session (a bot playing for hours) plays far more haptics than a test looks at: the
// record keeps the latest in the storage it took at the start.
TEST(Haptics, ALongSessionKeepsTheLatestInFixedStorageAndCountsThemAll) {
    auto* recorder = static_cast<HapticsRecorder*>(&Haptics::SetClient(nullptr));
    // Taken before anything is played, so the storage has to exist from the start for the
    // comparison below to hold.
    const HapticsRecorder::Played* storage = recorder->played().data();
    // Fills the record exactly to its limit; the ten that follow force old entries out.
    for (std::size_t i = 0; i < HapticsRecorder::kKept; ++i) Haptics::Play(HapticKind::LightImpact);
    for (int i = 0; i < 10; ++i) Haptics::Play(HapticKind::Success);

    const auto& played = recorder->played();
    EXPECT_EQ(recorder->total(), HapticsRecorder::kKept + 10);
    // A full record drops its older half in one go. If the limit were 100, the 100 entries would
    // shrink to 50 and the ten new ones make 60, while the total goes on to 110.
    ASSERT_EQ(played.size(), HapticsRecorder::kKept / 2 + 10);
    EXPECT_EQ(played.front().kind, HapticKind::LightImpact);
    for (std::size_t i = played.size() - 10; i < played.size(); ++i)
        EXPECT_EQ(played[i].kind, HapticKind::Success);
    // The same address shows that the entries were moved within the buffer and never reallocated.
    EXPECT_EQ(played.data(), storage);

    recorder->Clear();
    EXPECT_TRUE(recorder->played().empty());
    // Clearing resets the running total too, not just the kept entries.
    EXPECT_EQ(recorder->total(), 0u);
}

class DeviceIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data path is shared by the whole process, so each test puts back what it found.
        saved = Application::persistentDataPath();
        // A folder of its own per run of a test: the id is remembered per folder path for the
        // life of the process.
        static int run = 0;
        // The process id keeps parallel runs apart and the counter keeps apart the tests within
        // one run.
        base = fs::temp_directory_path() /
               ("brisk-deviceid-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
        // Process ids are reused, so a folder left by an earlier run may still be there.
        fs::remove_all(base);
        fs::create_directories(base);
    }
    void TearDown() override {
        // The path is restored first, so it never points at a folder that has been removed.
        Application::SetPersistentDataPath(saved);
        fs::remove_all(base);
    }
    // Switches the data folder and then asks, so the answer belongs to that folder.
    std::string IdIn(const fs::path& folder) {
        Application::SetPersistentDataPath(folder.string());
        return SystemInfo::deviceUniqueIdentifier();
    }
    std::string saved;
    fs::path base;
};

TEST_F(DeviceIdTest, OneRandomIdPerInstallKeptInTheDataFolder) {
    // Only the base folder exists at this point; asking for the id has to create the one below it.
    const std::string first = IdIn(base / "a");
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    const std::string other = IdIn(base / "b");
    EXPECT_NE(other, first) << "another install gets its own id";
    EXPECT_EQ(IdIn(base / "a"), first) << "read back from the file";

    // The temporary stream closes at the end of the statement, so the bad text is on disk before
    // the next read.
    std::ofstream(base / "a" / SystemInfo::kDeviceIdFile) << "not-an-id";
    IdIn(base / "b");  // leave the folder so the next read goes to the file
    const std::string replaced = IdIn(base / "a");
    // The old id must not come back from memory: a damaged file means a new random one.
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced.size(), 32u);
    // Reads the file directly to show that the new id was stored and not just returned.
    std::ifstream in(base / "a" / SystemInfo::kDeviceIdFile);
    std::string stored;
    in >> stored;
    EXPECT_EQ(stored, replaced) << "a damaged file is replaced";
}

TEST_F(DeviceIdTest, UnwritableFolderStillGivesAnIdWithOneWarning) {
    // A regular file stands where a folder is needed, so creating the path fails whatever rights
    // the user has.
    std::ofstream(base / "plain-file") << "x";
    LogCapture log;
    const std::string id = IdIn(base / "plain-file" / "data");
    EXPECT_EQ(id.size(), 32u);
    // The failure is reported once, and the caller still gets an id of the usual length.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST(SystemInfoFacts, DeviceFactsAreReadAndGraphicsStartAsTheNullDevice) {
    // These facts differ between machines, so they are only checked for being present and
    // plausible.
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_STREQ(ToString(SystemInfo::deviceType()), "Desktop");
    EXPECT_STREQ(ToString(SystemInfo::graphicsDeviceType()), "Null");

    GraphicsInfo gl;
    gl.deviceName = "llvmpipe (LLVM 15.0.6, 256 bits)";
    gl.deviceType = GraphicsDeviceType::OpenGLCore;
    gl.shaderLevel = 45;
    // Replaces what the graphics getters report for the whole process.
    SystemInfo::SetGraphicsInfo(gl);
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), gl.deviceName);
    EXPECT_EQ(SystemInfo::graphicsShaderLevel(), 45);
    // A default value brings back the null device, so later tests find the state this one started
    // with.
    SystemInfo::SetGraphicsInfo({});
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Null Device");
}

}  // namespace
