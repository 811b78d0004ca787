// The game event hub: raises without subscribers, duplicate and unknown handlers, the level
// swap inside a reset, destroyed subscribers, the single-instance rule, and results passed on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/GameManager.h"
#include "framework/LevelManager.h"

namespace {

using Brisk::GameManager;

std::vector<std::string> g_log;

std::string Flag(bool b) { return b ? "true" : "false"; }

// A handler target that subscribes nothing by itself.
struct Tally {
    std::string tag;
    void Ended(bool b) { g_log.push_back(tag + " end " + Flag(b)); }
    void Other(bool b) { g_log.push_back(tag + " other " + Flag(b)); }
};

// Hears all four events, after whatever subscribed before it.
struct HubRecorder {
    std::string tag;
    explicit HubRecorder(std::string t) : tag(std::move(t)) {
        GameManager::OnGameStart.Add(this, &HubRecorder::Started);
        GameManager::OnGameEnd.Add(this, &HubRecorder::Ended);
        GameManager::OnGameReset.Add(this, &HubRecorder::Reset);
        GameManager::OnLevelCreated.Add(this, &HubRecorder::LevelCreated);
    }
    ~HubRecorder() {
        GameManager::OnGameStart.Remove(this, &HubRecorder::Started);
        GameManager::OnGameEnd.Remove(this, &HubRecorder::Ended);
        GameManager::OnGameReset.Remove(this, &HubRecorder::Reset);
        GameManager::OnLevelCreated.Remove(this, &HubRecorder::LevelCreated);
    }
    HubRecorder(const HubRecorder&) = delete;
    HubRecorder& operator=(const HubRecorder&) = delete;

    void Started() { g_log.push_back(tag + " start"); }
    void Ended(bool b) { g_log.push_back(tag + " end " + Flag(b)); }
    void Reset(bool b) { g_log.push_back(tag + " reset " + Flag(b)); }
    void LevelCreated() { g_log.push_back(tag + " levelCreated"); }
};

// Subscribes the way a level's own objects do: when created, and removes when destroyed.
class LevelPiece : public Engine::Behaviour {
public:
    static inline int made = 0;
    int id = 0;
    void Awake() override {
        id = ++made;
        g_log.push_back("piece" + std::to_string(id) + " awake");
        GameManager::OnGameEnd.Add(this, &LevelPiece::Ended);
        GameManager::OnGameReset.Add(this, &LevelPiece::Reset);
    }
    void OnDestroy() override {
        g_log.push_back("piece" + std::to_string(id) + " destroyed");
        GameManager::OnGameEnd.Remove(this, &LevelPiece::Ended);
        GameManager::OnGameReset.Remove(this, &LevelPiece::Reset);
    }
    void Ended(bool b) { g_log.push_back("piece" + std::to_string(id) + " end " + Flag(b)); }
    void Reset(bool b) { g_log.push_back("piece" + std::to_string(id) + " reset " + Flag(b)); }
};

// A subscriber that forgets to remove itself.
class CarelessListener : public Engine::Behaviour {
public:
    void Awake() override { GameManager::OnGameEnd.Add(this, &CarelessListener::Ended); }
    void Ended(bool) { g_log.push_back("careless end"); }
};

// Destroys its target during the raise, ahead of the target's own handler.
class Destroyer : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> target;
    void Awake() override { GameManager::OnGameEnd.Add(this, &Destroyer::Ended); }
    void OnDestroy() override { GameManager::OnGameEnd.Remove(this, &Destroyer::Ended); }
    void Ended(bool) {
        g_log.push_back("destroyer end");
        Engine::DestroyImmediate(target);
    }
};

class GameManagerTest : public ::testing::Test {
protected:
    // The events are class-wide: each test starts and ends with empty lists, so no handler
    // on a test's stack outlives it.
    void SetUp() override {
        ClearHub();
        g_log.clear();
    }
    void TearDown() override { ClearHub(); }
    static void ClearHub() {
        GameManager::OnGameStart.Clear();
        GameManager::OnGameEnd.Clear();
        GameManager::OnGameReset.Clear();
        GameManager::OnLevelCreated.Clear();
    }

    GameManager* MakeHub() {
        return Engine::GameObject::Create("Hub")->AddComponent<GameManager>();
    }

    Engine::World world;
};

TEST_F(GameManagerTest, RaisesWithoutSubscribersDoNothing) {
    GameManager* hub = MakeHub();
    Engine::LogCapture logs;
    hub->StartGame();
    hub->EndGame(true);
    hub->EndGame(false);
    hub->ResetGame(false);
    hub->LevelCreated();
    EXPECT_TRUE(logs.Entries().empty());
    EXPECT_EQ(GameManager::OnGameEnd.count(), 0u);
}

TEST_F(GameManagerTest, HandlerAddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
    GameManager* hub = MakeHub();
    Tally a{"a"};
    GameManager::OnGameEnd.Add(&a, &Tally::Ended);
    GameManager::OnGameEnd.Add(&a, &Tally::Ended);

    hub->EndGame(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a end true", "a end true"}));

    g_log.clear();
    GameManager::OnGameEnd.Remove(&a, &Tally::Ended);
    hub->EndGame(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a end false"}));
}

TEST_F(GameManagerTest, RemovingAHandlerNeverAddedLeavesTheList) {
    GameManager* hub = MakeHub();
    Tally a{"a"}, b{"b"}, c{"c"};
    GameManager::OnGameEnd.Add(&a, &Tally::Ended);
    GameManager::OnGameEnd.Add(&b, &Tally::Ended);

    GameManager::OnGameEnd.Remove(&b, &Tally::Other);  // listed target, other method
    GameManager::OnGameEnd.Remove(&c, &Tally::Ended);  // listed method, other target
    hub->EndGame(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a end true", "b end true"}));
}

TEST_F(GameManagerTest, ResetSwapsTheLevelsSubscribersWithoutDisturbingTheRunningRaise) {
    Engine::Prefab::Register("HubTestLevel",
                             [](Engine::GameObject& root) { root.AddComponent<LevelPiece>(); });
    LevelPiece::made = 0;
    world.RegisterScene("Game", [](Engine::Scene&) {
        Engine::GameObject::Create("Hub")->AddComponent<GameManager>();
        auto* container = Engine::GameObject::Create("GameContainer");
        auto* lm = Engine::GameObject::Create("Levels")->AddComponent<Brisk::LevelManager>();
        lm->gameContainer = container->transform();
        lm->levelSettings.simpleLevels = {{Engine::Prefab::Find("HubTestLevel")}};
    });
    world.LoadScene(0);
    world.StepFrames(1);         // the level manager subscribes, then builds piece 1
    HubRecorder after("after");  // subscribed behind the level manager and piece 1
    g_log.clear();

    GameManager::Instance->ResetGame(true);
    // The level manager runs first: piece 1 goes (and is skipped in the running snapshot),
    // piece 2 comes (and is not in it); the handler behind them still runs.
    EXPECT_EQ(g_log, (std::vector<std::string>{"piece1 destroyed", "piece2 awake",
                                               "after levelCreated", "after reset true"}));

    g_log.clear();
    GameManager::Instance->EndGame(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"after end false", "piece2 end false"}));
}

TEST_F(GameManagerTest, DestroyedSubscriberStillInTheSnapshotIsSkipped) {
    GameManager* hub = MakeHub();
    auto* destroyer = Engine::GameObject::Create("Destroyer")->AddComponent<Destroyer>();
    auto* careless = Engine::GameObject::Create("Careless");
    careless->AddComponent<CarelessListener>();
    destroyer->target = careless;
    HubRecorder after("after");

    hub->EndGame(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"destroyer end", "after end true"}));
    // Its stale entry stays in the list and keeps being skipped.
    g_log.clear();
    hub->EndGame(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"destroyer end", "after end false"}));
}

TEST_F(GameManagerTest, SecondHubInALaterSceneRemovesItselfAndTheFirstStays) {
    world.RegisterScene("First", [](Engine::Scene&) {
        Engine::GameObject::Create("Hub")->AddComponent<GameManager>();
    });
    world.RegisterScene("Second", [](Engine::Scene&) {
        auto* go = Engine::GameObject::Create("Hub2");
        go->AddComponent<GameManager>();
        go->AddComponent<LevelPiece>();  // another part of the scene on the same object
    });
    world.LoadScene(0);
    world.StepFrames(1);
    GameManager* first = GameManager::Instance;
    ASSERT_NE(first, nullptr);

    world.LoadScene(1);
    EXPECT_EQ(GameManager::Instance.get(), first);  // survived the load, still the hub
    EXPECT_EQ(first->gameObject()->scene(), &world.keepAliveScene());
    Engine::GameObject* hub2 = Engine::GameObject::Find("Hub2");
    ASSERT_NE(hub2, nullptr);
    EXPECT_NE(hub2->GetComponent<GameManager>(), nullptr);  // removed at the end of the frame

    world.StepFrames(1);
    EXPECT_EQ(hub2->GetComponent<GameManager>(), nullptr);
    EXPECT_NE(hub2->GetComponent<LevelPiece>(), nullptr);
    EXPECT_EQ(hub2->scene(), world.activeScene());  // only the hub keeps its object
    EXPECT_EQ(GameManager::Instance.get(), first);
}

TEST_F(GameManagerTest, EndAndResetPassTheResultOnUnchanged) {
    GameManager* hub = MakeHub();
    HubRecorder r("r");
    for (bool success : {true, false}) {
        g_log.clear();
        hub->StartGame();
        hub->EndGame(success);
        hub->ResetGame(success);
        EXPECT_EQ(g_log, (std::vector<std::string>{"r start", "r end " + Flag(success),
                                                   "r reset " + Flag(success)}));
    }
}

}  // namespace
