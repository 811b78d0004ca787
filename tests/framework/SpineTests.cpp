// The game spine end to end: hub, save manager and level manager in one scene, a win that
// advances and saves the level, then a loss that rebuilds the same level and saves nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/AnalyticsManager.h"
#include "framework/GameManager.h"
#include "framework/LevelManager.h"
#include "framework/RecordingAnalyticsClient.h"
#include "framework/SaveManager.h"
#include "tests/framework/SaveTestFiles.h"

namespace {

using Brisk::GameManager;
using Brisk::LevelManager;
using Brisk::SaveManager;
using Brisk::Analytics::ProgressionStatus;
using Recorder = Brisk::Analytics::RecordingAnalyticsClient;

// The rules are created inside prefab builders, where the test has no pointer to them, so they
// report here. Entries pile up until cleared, so the test clears the list before each later game.
std::vector<std::string> g_heard;

// The level's own gameplay object: subscribed while it exists, as level objects are.
class SpineLevelRule : public Engine::Behaviour {
public:
    // Subscribing and unsubscribing are tied to the object's life. If OnDestroy did not remove the
    // handler, a level already replaced would still be called at the next game end.
    void Awake() override { GameManager::OnGameEnd.Add(this, &SpineLevelRule::Ended); }
    void OnDestroy() override { GameManager::OnGameEnd.Remove(this, &SpineLevelRule::Ended); }
    void Ended(bool success) {
        // The rule is a direct child of the level's root, so its parent's name tells which level
        // heard the event, as in "SpineLevel1 heard win". A rule without a parent would crash
        // here.
        g_heard.push_back(gameObject()->transform()->parent()->gameObject()->name + " heard " +
                          (success ? "win" : "loss"));
    }
};

// Points the process-wide data path and analytics client at a temporary directory and a recorder,
// and puts the path back and detaches the client in TearDown, which runs before dir_ is destroyed.
class SpineTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"SpineLevel1", "SpineLevel2", "SpineLevel3"})
            Engine::Prefab::Register(name, [](Engine::GameObject& root) {
                Engine::GameObject::Create("Rule", root.transform())
                    ->AddComponent<SpineLevelRule>();
            });
        previousDataPath_ = Engine::Application::persistentDataPath();
        Engine::Application::SetPersistentDataPath(dir_.path().string());
        Brisk::Analytics::AnalyticsManager::SetClient(analytics_);
        g_heard.clear();
    }
    void TearDown() override {
        Brisk::Analytics::AnalyticsManager::SetClient(nullptr);
        Engine::Application::SetPersistentDataPath(previousDataPath_);
    }

    // The level's name when the container holds exactly one child, otherwise a text such as "(2
    // children)", so a level left behind or never built shows up in the failure message. Needs the
    // scene loaded, as the result of Find is not checked.
    std::string LevelBuilt() const {
        const auto* container = Engine::GameObject::Find("GameContainer")->transform();
        return container->childCount() == 1
                   ? container->GetChild(0)->gameObject()->name
                   : "(" + std::to_string(container->childCount()) + " children)";
    }

    save_test::TempDir dir_;
    std::string previousDataPath_;
    std::shared_ptr<Recorder> analytics_ = std::make_shared<Recorder>();
};

TEST_F(SpineTest, WinAdvancesAndSavesThenLossRebuildsTheSameLevel) {
    Engine::World world;
    world.RegisterScene("Game", [](Engine::Scene&) {
        Engine::GameObject::Create("Hub")->AddComponent<GameManager>();
        Engine::GameObject::Create("Save")->AddComponent<SaveManager>();
        auto* container = Engine::GameObject::Create("GameContainer");
        auto* lm = Engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
        // The container and the level list are filled in after AddComponent, so the first level
        // can only be built from them later; the test steps two frames before looking for it.
        lm->gameContainer = container->transform();
        for (const char* name : {"SpineLevel1", "SpineLevel2", "SpineLevel3"})
            lm->levelSettings.simpleLevels.push_back({Engine::Prefab::Find(name)});
    });
    world.LoadScene(0);
    world.StepFrames(2);
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_EQ(LevelBuilt(), "SpineLevel1");
    EXPECT_FALSE(std::filesystem::exists(SaveManager::path()));  // a fresh start writes nothing

    // A win.
    GameManager::Instance->StartGame();
    world.StepSeconds(2.5);
    GameManager::Instance->EndGame(true);
    // No frame is stepped after EndGame: the rule, the progression, the file and the analytics
    // event must all be done when the call returns.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"SpineLevel1 heard win"}));
    EXPECT_EQ(SaveManager::saveContainer().progression.level, 2);
    // Read back from disk, since the check above sees only the container in memory.
    auto saved = Brisk::SaveContainer::Load(SaveManager::path());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->progression.level, 2);
    ASSERT_EQ(analytics_->events().size(), 1u);
    EXPECT_EQ(analytics_->events()[0].status, ProgressionStatus::Complete);
    // The event names the level just finished, although the progression already stands at 2.
    EXPECT_EQ(analytics_->events()[0].id, "Level1");

    world.StepFrames(10);  // the end screen, the collect sequence, the fade
    GameManager::Instance->ResetGame(true);
    // Checked before any step, so ResetGame itself must have removed the old level and built the
    // next; with both present this would read "(2 children)".
    EXPECT_EQ(LevelBuilt(), "SpineLevel2");
    world.StepFrames(2);

    // A loss.
    const std::string fileAfterWin = save_test::ReadBytes(SaveManager::path());
    // A rebuilt level has the same name as the lost one, so only a Ref to the old object can tell
    // a fresh copy from one that was kept.
    Engine::Ref<Engine::GameObject> lostLevel =
        Engine::GameObject::Find("GameContainer")->transform()->GetChild(0)->gameObject();
    g_heard.clear();
    GameManager::Instance->StartGame();
    world.StepSeconds(1.0);
    GameManager::Instance->EndGame(false);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"SpineLevel2 heard loss"}));
    world.StepFrames(10);
    GameManager::Instance->ResetGame(false);
    EXPECT_FALSE(lostLevel);                 // a fresh copy ...
    EXPECT_EQ(LevelBuilt(), "SpineLevel2");  // ... of the same level
    EXPECT_EQ(SaveManager::saveContainer().progression.level, 2);
    // Gives a save made a frame late the chance to show up before the file is compared byte for
    // byte with the one written by the win.
    world.StepFrames(2);
    EXPECT_EQ(save_test::ReadBytes(SaveManager::path()), fileAfterWin);
    // Still the single event from the win: the loss reports no progression.
    EXPECT_EQ(analytics_->events().size(), 1u);

    // Only the live level's rule hears the next game.
    g_heard.clear();
    // Two levels have been replaced by now. Had the lost copy stayed subscribed, "SpineLevel2
    // heard loss" would appear twice, and a leftover first level would add its own line.
    GameManager::Instance->EndGame(false);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"SpineLevel2 heard loss"}));
}

}  // namespace
