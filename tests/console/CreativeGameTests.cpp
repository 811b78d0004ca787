// The creative tools over the real game played by the bot: with the free camera on screen
// somewhere else the game goes on as before (the thrower and the bot aim with the game's own
// camera), and reloading the first scene brings the whole game back to its start screen under
// the surviving console and tools.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/Debug.h"
#include "framework/AnalyticsManager.h"
#include "framework/GameManager.h"
#include "framework/Loader.h"
#include "framework/SoundManager.h"
#include "tests/console/CreativeFixture.h"
#include "tests/framework/SaveTestFiles.h"
#include "ui/GameInterface.h"
#include "ui/GameScene.h"
#include "ui/StartScreen.h"
#include "ui/UIManager.h"

namespace ConsoleTesting {
namespace {

using Engine::Camera;
using Engine::Vector3;

struct Outcomes {
    int won = 0, lost = 0;
    void OnGameEnd(bool success) { ++(success ? won : lost); }
    Outcomes() { Brisk::GameManager::OnGameEnd.Add(this, &Outcomes::OnGameEnd); }
    ~Outcomes() { Brisk::GameManager::OnGameEnd.Remove(this, &Outcomes::OnGameEnd); }
};

// Runs `action` in its first Update.
struct PressOnce : Engine::Behaviour {
    std::function<void()> action;
    void Update() override {
        if (auto a = std::exchange(action, nullptr)) a();
    }
};

class CreativeGameTest : public ::testing::Test {
protected:
    CreativeGameTest() : previous_(Engine::Application::persistentDataPath()) {}
    ~CreativeGameTest() override {
        Brisk::Analytics::AnalyticsManager::SetClient(nullptr);
        Engine::Application::SetPersistentDataPath(previous_);
        Engine::Screen::Reset();
        Engine::Time::SetTimeScale(1);
        Camera::SetupCurrent(nullptr);
        DebugConsole::Clear();
    }
    void Boot() {
        Engine::Random::InitState(7);
        Engine::Screen::Reset();
        Engine::Application::SetPersistentDataPath(dir.path().string());
        DebugConsole::Clear();
        ShooterSceneOptions options;
        options.autoplay = true;
        options.autoplaySeed = 3;
        Brisk::RegisterGameScenes(world, options, Brisk::InterfaceSettingsFromContent());
        world.LoadScene(0);
        OrvaConsoleTemplate::Register();
        ASSERT_NE(ConsoleBootStrap::OnRuntimeMethodLoad(false), nullptr);
        ASSERT_TRUE(StepUntil([] { return Brisk::UIManager::Instance.get() != nullptr; }, 10));
        world.Step();
    }
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds / world.frameSeconds) + 1;
        for (int i = 0; i < frames && !done(); ++i) world.Step();
        return done();
    }

    ::save_test::TempDir dir;
    std::string previous_;
    Engine::LogCapture log;
    Engine::World world;
};

TEST_F(CreativeGameTest, TheGameGoesOnWithTheFreeCameraOnScreenElsewhere) {
    Boot();
    Camera* game = Camera::main();
    ASSERT_NE(game, nullptr);
    CreativeCamera* free = CreativeDefaultDebugs::Camera();
    free->SetIsActive(true);
    free->FollowMainCamera = false;
    free->SetGreenBackground(true);
    // High above the level, looking down at it.
    free->transform()->SetPositionAndRotation({0, 40, 10}, Engine::Quaternion::Euler(90, 0, 0));
    Outcomes outcomes;
    ASSERT_TRUE(StepUntil([&] { return outcomes.won + outcomes.lost >= 2; }, 240));
    EXPECT_EQ(outcomes.won, 2);
    EXPECT_EQ(Camera::main(), game);
    EXPECT_EQ(Camera::current(), free->cameraComponent.get());
    EXPECT_TRUE(Near(free->AbsolutePosition(), {0, 40, 10}));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST_F(CreativeGameTest, ReloadingTheFirstSceneBringsTheGameBackToItsStartScreen) {
    Boot();
    Outcomes outcomes;
    ASSERT_TRUE(StepUntil([&] { return outcomes.won >= 1; }, 120));
    const Brisk::UIManager* before = Brisk::UIManager::Instance.get();
    const CreativeCamera* tool = CreativeDefaultDebugs::Camera();
    const OrvaConsole* shell = OrvaConsole::Instance.get();
    // Pressed as the panel's button presses it: during a frame.
    Engine::GameObject::Create("Press")->AddComponent<PressOnce>()->action = [] {
        DebugConsole::Invoke("General", "ReloadFirstScene", nullptr);
    };
    ASSERT_TRUE(StepUntil(
        [&] {
            const Brisk::UIManager* ui = Brisk::UIManager::Instance.get();
            return ui && ui != before;
        },
        10));
    world.StepFrames(5);
    EXPECT_TRUE(Brisk::UIManager::Instance->startScreen->isShown());
    // One of each of the game's run-long objects, as after a launch.
    EXPECT_EQ(Engine::FindObjectsOfType<Brisk::Loader>(true).size(), 1u);
    EXPECT_EQ(Engine::FindObjectsOfType<Brisk::SoundManager>(true).size(), 1u);
    EXPECT_EQ(Engine::FindObjectsOfType<Brisk::GameManager>(true).size(), 1u);
    EXPECT_EQ(CreativeDefaultDebugs::Camera(), tool);
    EXPECT_EQ(OrvaConsole::Instance.get(), shell);
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "already running"));
    ASSERT_TRUE(StepUntil([&] { return outcomes.won >= 2; }, 120));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

}  // namespace
}  // namespace ConsoleTesting
