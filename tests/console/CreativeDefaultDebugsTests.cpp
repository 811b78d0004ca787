// The creative tools' general switches: freezing the clock (and the summoning gesture on a
// frozen clock), the frame-rate target, wiping the preference store without touching the save
// file, reloading the run's first scene under the surviving tools, and capture start and stop
// through the platform's capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/platform/CaptureControl.h"
#include "framework/DebuggableReflectionCore.h"
#include "tests/console/CreativeFixture.h"
#include "tests/framework/SaveTestFiles.h"

namespace ConsoleTesting {
namespace {

namespace fs = std::filesystem;
using Engine::Camera;
using Engine::Time;

// These tests check the general switches both by calling CreativeDefaultDebugs directly and by
// name through DebugConsole, passing a null target because the General entries are static. The
// plain fixture serves the clock and frame-rate tests, a derived one adds a temporary data folder
// for preferences and captures, and a separate one builds its own world so that it can choose the
// first scene. The time scale, target frame rate, data path and capture backend are process-wide,
// so whatever one test changes can reach the next unless it is put back.
class CreativeGeneralTest : public CreativeFixture {};

TEST_F(CreativeGeneralTest, TimeStopFreezesTheGameClockAndRunsItAgainAtExactlyOne) {
    // The starting scales show that release sets exactly 1 and does not restore the earlier value:
    // from 0.3 or 2 the clock still comes back at 1, and so it does from 0, where it was already
    // stopped.
    for (float before : {1.0f, 0.3f, 2.0f, 0.0f}) {
        SCOPED_TRACE(before);
        Time::SetTimeScale(before);
        DebugConsole::Set<bool>("General", "TimeStop", true, nullptr);
        EXPECT_TRUE(CreativeDefaultDebugs::TimeStop());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        const float gameTime = Time::time(), realTime = Time::unscaledTime();
        world.StepFrames(30);
        EXPECT_EQ(Time::time(), gameTime);
        // The unscaled clock must gain over 0.4 s in 30 frames, about 13 ms a frame, which proves
        // that frames went on while game time stood still.
        EXPECT_GT(Time::unscaledTime(), realTime + 0.4f);
        DebugConsole::Set<bool>("General", "TimeStop", false, nullptr);
        EXPECT_FALSE(DebugConsole::Get<bool>("General", "TimeStop", nullptr));
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }

    // Frozen, every tap has the same game time: three taps seconds apart summon the console.
    CreativeDefaultDebugs::SetTimeStop(true);
    Activator* button = console->gameObject()->GetComponentInChildren<Activator>();
    const Engine::Vector2 corner = PixelOf(Engine::UI::RectTransform::Of(button->gameObject()));
    // The console is checked before each tap, so it must still be closed after the first and
    // second and open only after the third.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(OrvaConsole::IsOpen());
        Tap(corner);
        world.StepFrames(90);
    }
    EXPECT_TRUE(OrvaConsole::IsOpen());
}

TEST_F(CreativeGeneralTest, FpsTargetIsTheApplicationsTargetFrameRate) {
    for (int fps : {30, 60, 120, -1}) {
        DebugConsole::Set<int>("General", "FpsTarget", fps, nullptr);
        EXPECT_EQ(Engine::Application::targetFrameRate(), fps);
        // Picks a value other than the one just set (-1 after 30, 24 after -1), so the read below
        // fails if the console entry returns a remembered number instead of asking the
        // application.
        Engine::Application::SetTargetFrameRate(fps == -1 ? 24 : -1);
        EXPECT_EQ(DebugConsole::Get<int>("General", "FpsTarget", nullptr),
                  Engine::Application::targetFrameRate());
    }
}

class CreativeDataTest : public CreativeGeneralTest {
protected:
    // The path is redirected and the preferences reloaded before the base SetUp makes the world
    // and the console, so anything they read or write there already belongs to the temporary
    // folder.
    void SetUp() override {
        previous = Engine::Application::persistentDataPath();
        Engine::Application::SetPersistentDataPath(dir.path().string());
        Engine::PlayerPrefs::Reload();
        CreativeGeneralTest::SetUp();
    }
    // The backend goes first because it is shared by the whole process. The path is restored only
    // after the base teardown, and the final Reload drops this test's preferences from memory.
    void TearDown() override {
        Engine::CaptureControl::SetBackend({});
        CreativeGeneralTest::TearDown();
        Engine::Application::SetPersistentDataPath(previous);
        Engine::PlayerPrefs::Reload();
    }
    // Reads bytes unchanged; a missing file gives an empty string, which cannot equal the record
    // written by the test.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    ::save_test::TempDir dir;
    std::string previous;
};

TEST_F(CreativeDataTest, ResetAllSavedDataWipesThePreferencesAndLeavesSaveSAlone) {
    const fs::path save = dir.path() / "Save.s";
    const std::string record =
        "<SaveContainer><progression level=\"7\" coins=\"420\"/></SaveContainer>";
    // The temporary stream closes at the end of this statement, so the record is on disk before
    // the wipe runs.
    std::ofstream(save, std::ios::binary) << record;
    Engine::PlayerPrefs::SetInt("tutorialSeen", 1);
    Engine::PlayerPrefs::SetString("lastSkin", "Red");
    // Without a file on disk, the later check that the wipe removed it would pass for nothing.
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    ASSERT_TRUE(fs::exists(Engine::PlayerPrefs::FilePath()));

    DebugConsole::Invoke("General", "ResetAllSavedData", nullptr);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("tutorialSeen"));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("lastSkin"));
    EXPECT_FALSE(fs::exists(Engine::PlayerPrefs::FilePath()));
    // Reading the store again shows that the keys are gone from disk too, not just from memory.
    Engine::PlayerPrefs::Reload();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("tutorialSeen"));
    EXPECT_EQ(Read(save), record);
}

// A stand-in for the platform's capture that records what it was asked.
struct FakeCapture {
    static inline int starts = 0, stops = 0, frames = 0;
    static inline bool running = false, refuse = false;
    static inline Engine::CaptureControl::Options last;
    // Resets the counters and flags but leaves `last` as it was, so set `refuse` or `frames` after
    // calling this.
    static Engine::CaptureControl::Backend Backend() {
        starts = stops = frames = 0;
        running = refuse = false;
        Engine::CaptureControl::Backend b;
        b.start = [](const Engine::CaptureControl::Options& o, std::string* error) {
            // A refusal returns before anything is recorded, so `starts` and `last` keep the
            // values of the previous accepted start.
            if (refuse) {
                *error = "the folder cannot be written";
                return false;
            }
            ++starts;
            last = o;
            running = true;
            return true;
        };
        b.stop = [](std::string* error) {
            if (!running) {
                *error = "no capture is running";
                return false;
            }
            ++stops;
            running = false;
            return true;
        };
        b.isCapturing = [] { return running; };
        // Read at the time of the call, so a test can set `frames` after the capture has started.
        b.framesTaken = [] { return frames; };
        return b;
    }
};

TEST_F(CreativeDataTest, CaptureStartsInANewFolderAtTheTargetRateAndStopsOnce) {
    const fs::path captures = dir.path() / "captures";
    {
        // A run that draws nothing has no capture to start.
        Engine::LogCapture log;
        CreativeDefaultDebugs::StartCapture();
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "cannot capture"));
        EXPECT_FALSE(fs::exists(captures / "capture-001"));
    }
    Engine::CaptureControl::SetBackend(FakeCapture::Backend());
    CreativeDefaultDebugs::SetFpsTarget(30);
    Engine::LogCapture log;
    DebugConsole::Invoke("General", "StartCapture", nullptr);
    ASSERT_EQ(FakeCapture::starts, 1);
    EXPECT_EQ(FakeCapture::last.folder, (captures / "capture-001").string());
    EXPECT_TRUE(fs::is_directory(captures / "capture-001"));
    EXPECT_EQ(FakeCapture::last.fps, 30);
    EXPECT_EQ(FakeCapture::last.frames, -1);  // until stopped
    EXPECT_EQ(CreativeDefaultDebugs::CaptureFolder(), FakeCapture::last.folder);
    // Pressed again while running: one capture at a time.
    CreativeDefaultDebugs::StartCapture();
    EXPECT_EQ(FakeCapture::starts, 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "already writing"));

    // The fake never counts frames itself; the 48 in the log line must come from framesTaken.
    FakeCapture::frames = 48;
    DebugConsole::Invoke("General", "StopCapture", nullptr);
    EXPECT_EQ(FakeCapture::stops, 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Log,
                             "48 frames written to " + (captures / "capture-001").string()));
    // Emptied so that the next match can come only from the second stop.
    log.Clear();
    CreativeDefaultDebugs::StopCapture();
    EXPECT_EQ(FakeCapture::stops, 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "no capture is running"));

    // The next one goes to a folder of its own; with no target it takes 60 frames a second.
    CreativeDefaultDebugs::SetFpsTarget(-1);
    CreativeDefaultDebugs::StartCapture();
    EXPECT_EQ(FakeCapture::last.folder, (captures / "capture-002").string());
    EXPECT_EQ(FakeCapture::last.fps, 60);
    CreativeDefaultDebugs::StopCapture();

    // A refused start leaves no empty folder behind.
    FakeCapture::refuse = true;
    CreativeDefaultDebugs::StartCapture();
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "not started: the folder cannot"));
    // Folders 001 and 002 are taken by the earlier captures, so 003 is the one a refused start
    // would have left.
    EXPECT_FALSE(fs::exists(captures / "capture-003"));
}

// A run whose first scene builds its own main camera, and a second scene to move on to.
class CreativeReloadTest : public ::testing::Test {
protected:
    // The scene is loaded before Init so that the tools find a main camera, and the debug data is
    // loaded after Clear so that the General entries can be invoked by name.
    void Boot(int first) {
        Engine::Screen::Reset();
        DebugConsole::Clear();
        world = std::make_unique<Engine::World>();
        for (const char* name : {"Start", "Other"})
            world->RegisterScene(name, [this, name](Engine::Scene&) {
                // Counts builds by scene name; the first use of a name starts from zero.
                ++builds[name];
                Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
                go->SetTag("MainCamera");
                go->transform()->SetPosition({0, 1, -10});
                go->AddComponent<Camera>();
            });
        world->LoadScene(first);
        CreativeDefaultDebugs::Init();
        ReflectionCore::LoadDebuggableData();
        world->Step();
    }
    void TearDown() override {
        Camera::SetupCurrent(nullptr);
        DebugConsole::Clear();
    }
    std::map<std::string, int> builds;
    std::unique_ptr<Engine::World> world;
};

TEST_F(CreativeReloadTest, ReloadBuildsTheRunsFirstSceneAgainUnderTheSurvivingTools) {
    // Starting from scene 1 as well tells the run's first scene from scene index 0: that pass
    // begins in Other, moves to Start and must return to Other.
    for (int first : {0, 1}) {
        SCOPED_TRACE(first);
        builds.clear();
        Boot(first);
        const char* firstName = first == 0 ? "Start" : "Other";
        world->LoadScene(1 - first);  // the game moved on
        CreativeCamera* tool = CreativeDefaultDebugs::Camera();
        ASSERT_NE(tool, nullptr);
        tool->SetIsActive(true);
        tool->SetAbsolutePosition({4, 8, 0});
        world->Step();

        DebugConsole::Invoke("General", "ReloadFirstScene", nullptr);
        world->Step();
        EXPECT_EQ(world->activeScene()->name(), firstName);
        // Once in Boot and once by the reload.
        EXPECT_EQ(builds[firstName], 2);
        EXPECT_EQ(CreativeDefaultDebugs::Camera(), tool);
        // The free camera still renders in place of the new scene's main camera, without a
        // jump, and follows it from there.
        Camera* fresh = Camera::main();
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, tool->cameraComponent.get());
        EXPECT_FALSE(fresh->enabled());
        EXPECT_EQ(Camera::current(), tool->cameraComponent.get());
        EXPECT_TRUE(Near(tool->AbsolutePosition(), {4, 8, 0}));
        fresh->transform()->SetPosition({0, 1, -9});
        world->Step();
        // The new camera moved from z -10 to -9, so the tool moves by the same one unit, from (4,
        // 8, 0) to (4, 8, 1).
        EXPECT_TRUE(Near(tool->AbsolutePosition(), {4, 8, 1}));
        tool->SetIsActive(false);
        EXPECT_TRUE(fresh->enabled());
        // Destroyed here because Boot's assignment would construct the next world before releasing
        // this one, leaving two alive at once.
        world.reset();
    }
}

}  // namespace
}  // namespace ConsoleTesting
