// The level builder: what it builds and where, how it empties the container, what it keeps
// when the catalogue has nothing, the world position it stores, its subscriptions, and that a
// loss changes nothing.
#include <gtest/gtest.h>

#include <climits>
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
using Brisk::LevelProgressionType;
using Brisk::LevelSettings;
using Brisk::LevelType;
using Brisk::SubLevel;
using Brisk::WorldLevel;
using Engine::LogType;

// Markers and LevelCreatedRecorder write to the same list, so a test can check the order between
// destroying, waking and announcing, not just that each happened.
std::vector<std::string> g_log;

// Logs when its object is woken and destroyed; `alsoDestroy` is taken along in OnDestroy.
class Marker : public Engine::Behaviour {
public:
    // A Ref turns false once its object is destroyed, so OnDestroy does not destroy a companion
    // that has already gone.
    Engine::Ref<Engine::GameObject> alsoDestroy;
    void Awake() override { g_log.push_back("awake " + gameObject()->name); }
    // Logs itself before taking the companion along, so the companion's entry follows its own.
    void OnDestroy() override {
        g_log.push_back("destroy " + gameObject()->name);
        if (alsoDestroy) Engine::DestroyImmediate(alsoDestroy);
    }
};

// Subscribes for as long as it lives. The event is static and outlasts the test, so the destructor
// must remove the handler or a later raise would call a dead object.
struct LevelCreatedRecorder {
    LevelCreatedRecorder() { GameManager::OnLevelCreated.Add(this, &LevelCreatedRecorder::Heard); }
    ~LevelCreatedRecorder() {
        GameManager::OnLevelCreated.Remove(this, &LevelCreatedRecorder::Heard);
    }
    // The subscription belongs to this object's address, so a copy would hear nothing.
    LevelCreatedRecorder(const LevelCreatedRecorder&) = delete;
    LevelCreatedRecorder& operator=(const LevelCreatedRecorder&) = delete;
    void Heard() { g_log.push_back("levelCreated"); }
};

// Looks the prefab up by name, so the name must be registered first, as SetUp does.
SubLevel Entry(const std::string& prefab, LevelType type = LevelType::Normal) {
    return SubLevel{Engine::Prefab::Find(prefab), type};
}

// Changes the save record and nothing else. The scene follows at the next build, through
// CreateCurrentLevel, a reset or the manager's first frame.
void SetLevel(int level) { Brisk::SaveManager::saveContainer().progression.level = level; }
int Level() { return Brisk::SaveManager::saveContainer().progression.level; }

// Names of the container's children, in order.
std::vector<std::string> ChildNames(const Engine::Transform* t) {
    std::vector<std::string> out;
    for (const Engine::Transform* c : t->children()) out.push_back(c->gameObject()->name);
    return out;
}

// A game scene: the hub, a save manager writing into a folder of the test's own, and a level
// manager whose container sits at (10, 0, 0).
class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"LmA", "LmB", "LmC", "LmD"})
            Engine::Prefab::Register(name, [](Engine::GameObject& root) {
                // A placement away from the origin, so that a build which resets or shifts the
                // copy is noticed.
                root.transform()->SetLocalPosition({1, 2, 3});
                root.AddComponent<Marker>();
            });
        previousDataPath_ = Engine::Application::persistentDataPath();
        Engine::Application::SetPersistentDataPath(dir_.path().string());
        g_log.clear();
        // Records the events in memory, so tests can read them back through analytics_.
        Brisk::Analytics::AnalyticsManager::SetClient(analytics_);
        // Leaves the gameplay type at its default, so Boot builds from simpleLevels unless a test
        // sets another type.
        settings.levelProgressionTypeOnStartScreen = LevelProgressionType::Bar;
        settings.simpleLevels = {Entry("LmA"), Entry("LmB"), Entry("LmC"), Entry("LmD")};
    }
    void TearDown() override {
        Brisk::Analytics::AnalyticsManager::SetClient(nullptr);
        Engine::Application::SetPersistentDataPath(previousDataPath_);
    }

    // Loads the scene and runs its first frame with the save record at `level`. `oldChildren`
    // are placed in the container beforehand, as a previous level would have left them.
    void Boot(int level, std::vector<std::string> oldChildren = {}) {
        // oldChildren is captured by value because the function is stored and runs later, in
        // LoadScene.
        world.RegisterScene("Game", [this, oldChildren](Engine::Scene&) {
            Engine::GameObject::Create("Hub")->AddComponent<GameManager>();
            Engine::GameObject::Create("Save")->AddComponent<Brisk::SaveManager>();
            auto* box = Engine::GameObject::Create("GameContainer");
            box->transform()->SetLocalPosition({10, 0, 0});
            for (const std::string& name : oldChildren)
                Engine::GameObject::Create(name, box->transform())->AddComponent<Marker>();
            // The fields can be filled in after AddComponent because building waits for the
            // manager's first frame.
            lm = Engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
            lm->gameContainer = box->transform();
            lm->levelSettings = settings;
            container = box->transform();
        });
        world.LoadScene(0);
        SetLevel(level);  // after the save manager's start, before the level manager's
        world.StepFrames(1);
    }

    // Declared before world and so destroyed after it: the folder is still there while the scene
    // is taken down.
    save_test::TempDir dir_;
    std::string previousDataPath_;
    std::shared_ptr<Brisk::Analytics::RecordingAnalyticsClient> analytics_ =
        std::make_shared<Brisk::Analytics::RecordingAnalyticsClient>();
    Engine::World world;
    LevelSettings settings;
    // Plain pointers into the current scene, set when it loads; they own nothing.
    LevelManager* lm = nullptr;
    Engine::Transform* container = nullptr;
};

TEST_F(LevelManagerTest, FirstFrameBuildsTheSavedLevelInTheContainerKeepingItsPlacement) {
    // Created before Boot, since the announcement comes during the first frame.
    LevelCreatedRecorder created;
    Boot(3);
    ASSERT_EQ(ChildNames(container), (std::vector<std::string>{"LmC"}));
    const Engine::Transform* level = container->GetChild(0);
    EXPECT_EQ(level->localPosition(), Engine::Vector3(1, 2, 3));
    // The container's (10, 0, 0) plus the prefab's own (1, 2, 3): the copy keeps its local
    // placement under the new parent.
    EXPECT_EQ(level->position(), Engine::Vector3(11, 2, 3));
    // The copy is awake before the announcement, so a listener finds the level already in place.
    EXPECT_EQ(g_log, (std::vector<std::string>{"awake LmC", "levelCreated"}));
    EXPECT_EQ(LevelManager::Instance.get(), lm);
}

TEST_F(LevelManagerTest, SimpleListOfFourRepeats) {
    Boot(1);
    // The list index is the level less one, modulo four: 5 gives 0 (LmA), 8 gives 3 (LmD), 6 gives
    // 1 (LmB). Level 4 is the last one before the list repeats.
    const std::pair<int, const char*> cases[] = {{5, "LmA"}, {8, "LmD"}, {6, "LmB"}, {4, "LmD"}};
    for (auto [level, prefab] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        SetLevel(level);
        lm->CreateCurrentLevel(true);
        EXPECT_EQ(ChildNames(container), (std::vector<std::string>{prefab}));
    }
}

TEST_F(LevelManagerTest, RebuildDestroysEveryChildLastFirstBeforeTheNewCopy) {
    Boot(2, {"Old1", "Old2", "Old3"});
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"awake Old1", "awake Old2", "awake Old3", "destroy Old3",
                                        "destroy Old2", "destroy Old1", "awake LmB"}));
    EXPECT_EQ(ChildNames(container), (std::vector<std::string>{"LmB"}));

    // A reset in the middle of a frame: the old copy is gone before the new one is built,
    // not at the end of the frame.
    Engine::Ref<Engine::GameObject> previous = container->GetChild(0)->gameObject();
    g_log.clear();
    // Reaches the builder through OnGameReset. No frame is stepped before the checks, so a destroy
    // put off to the end of the frame would fail them.
    GameManager::Instance->ResetGame(false);
    EXPECT_FALSE(previous);
    EXPECT_EQ(g_log, (std::vector<std::string>{"destroy LmB", "awake LmB"}));
    EXPECT_EQ(ChildNames(container), (std::vector<std::string>{"LmB"}));
}

TEST_F(LevelManagerTest, ChildTakingASiblingWithItDoesNotUpsetTheEmptying) {
    Boot(1);  // the container holds LmA
    // The children are now LmA, Prop1, Prop2.
    Engine::GameObject::Create("Prop1", container)->AddComponent<Marker>();
    auto* prop2 = Engine::GameObject::Create("Prop2", container)->AddComponent<Marker>();
    prop2->alsoDestroy = container->GetChild(0)->gameObject();  // Prop2's teardown takes LmA
    g_log.clear();
    // Destroying Prop2 takes LmA too, so the container goes from three children to one in a single
    // step. A loop counting down from the old size would next ask for index 1, where just index 0
    // is left.
    lm->CreateCurrentLevel(false);
    // LmA is destroyed once, and Prop1 is still reached although the children moved under the
    // loop.
    EXPECT_EQ(g_log, (std::vector<std::string>{"destroy Prop2", "destroy LmA", "destroy Prop1",
                                               "awake LmA"}));
    EXPECT_EQ(ChildNames(container), (std::vector<std::string>{"LmA"}));
}

TEST_F(LevelManagerTest, NoLevelInTheCatalogueKeepsTheOldLevel) {
    struct Case {
        const char* what;
        LevelProgressionType onStart, onGameplay;
        bool withList, withWorlds;
        const char* extraWarning;
    };
    // A value cast in to reach the branch for types the builder does not handle.
    const auto unsupported = static_cast<LevelProgressionType>(3);
    // The first two cases fill the other list, so the builder must not fall back on it. In the
    // second the gameplay type Step wins over Bar on the start screen; had Bar been used, LmA
    // would have been built.
    const Case cases[] = {
        {"Bar, empty list", LevelProgressionType::Bar, LevelProgressionType::None, false, true,
         nullptr},
        {"Step, no worlds", LevelProgressionType::Bar, LevelProgressionType::Step, true, false,
         nullptr},
        {"unsupported type", unsupported, LevelProgressionType::None, true, true,
         "ProgressionTypeNotSupported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::World caseWorld;  // a scene of its own per case
        // Drops the four levels from SetUp, so a case has just the lists it asks for.
        settings = {};
        settings.levelProgressionTypeOnStartScreen = c.onStart;
        settings.levelProgressionTypeOnGameplay = c.onGameplay;
        if (c.withList) settings.simpleLevels = {Entry("LmA")};
        if (c.withWorlds) settings.worldLevels = {WorldLevel{{Entry("LmB")}}};
        // Listens so that an announcement without a build would show up in g_log.
        LevelCreatedRecorder created;
        g_log.clear();
        Engine::LogCapture logs;
        caseWorld.RegisterScene("Game", [this](Engine::Scene&) {
            auto* box = Engine::GameObject::Create("GameContainer");
            Engine::GameObject::Create("Old", box->transform())->AddComponent<Marker>();
            lm = Engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
            lm->gameContainer = box->transform();
            lm->levelSettings = settings;
            container = box->transform();
        });
        caseWorld.LoadScene(0);
        caseWorld.StepFrames(1);

        EXPECT_TRUE(logs.Contains(LogType::Warning, "Empty level List in Level Settings"));
        if (c.extraWarning) {
            EXPECT_TRUE(logs.Contains(LogType::Warning, c.extraWarning));
        }
        EXPECT_EQ(g_log, (std::vector<std::string>{"awake Old"}));  // no destroy, no build
        EXPECT_EQ(ChildNames(container), (std::vector<std::string>{"Old"}));
        // The world position is not stored either when there is no level to build.
        EXPECT_EQ(lm->currentWorldNumber, 0);
    }
}

TEST_F(LevelManagerTest, BrokenSetUpLogsAndKeepsTheOldLevel) {
    Boot(1);
    Engine::Ref<Engine::GameObject> old = container->GetChild(0)->gameObject();
    LevelCreatedRecorder created;
    g_log.clear();
    Engine::LogCapture logs;

    // Index 1 is level 2, the number the error message is expected to give.
    lm->levelSettings.simpleLevels[1].level = Engine::Prefab();  // an entry without a template
    SetLevel(2);
    lm->CreateCurrentLevel(false);
    EXPECT_TRUE(logs.Contains(LogType::Error, "Level 2 of the level settings has no template"));

    Engine::Transform* box = container;
    // Back at level 1, whose template is whole, so the missing container is the one thing that can
    // stop this build.
    lm->gameContainer = nullptr;
    SetLevel(1);
    lm->CreateCurrentLevel(false);
    EXPECT_TRUE(logs.Contains(LogType::Error, "has no game container"));

    // Both faults have to be found before the container is emptied; found later, they would leave
    // the player with no level at all.
    EXPECT_TRUE(old);
    EXPECT_EQ(ChildNames(box), (std::vector<std::string>{"LmA"}));
    EXPECT_TRUE(g_log.empty());  // nothing destroyed, built or announced
}

TEST_F(LevelManagerTest, StepBuildStoresTheWorldPositionBarBuildLeavesIt) {
    settings.levelProgressionTypeOnGameplay = LevelProgressionType::Step;
    // Three levels in the first world and two in the second, five in one round. The worlds differ
    // in length so that dividing by a fixed size cannot give the right position.
    settings.worldLevels = {WorldLevel{{Entry("LmA"), Entry("LmB"), Entry("LmC")}},
                            WorldLevel{{Entry("LmD"), Entry("LmA", LevelType::Boss)}}};
    // Level 4 is one past the three of the first world: world number 2, index 1, step 0.
    Boot(4);
    EXPECT_EQ(ChildNames(container), (std::vector<std::string>{"LmD"}));
    EXPECT_EQ(lm->currentWorldNumber, 2);
    EXPECT_EQ(lm->currentWorldIndex, 1);
    EXPECT_EQ(lm->currentStepLevelWorldIndex, 0);
    // The build also stores the type it worked with, here the one for gameplay.
    EXPECT_EQ(lm->levelSettings.levelProgressionType, LevelProgressionType::Step);

    SetLevel(5);
    lm->CreateCurrentLevel(false);
    EXPECT_EQ(lm->currentStepLevelWorldIndex, 1);
    // Reads the position the build has just stored: step 1 of the second world is the Boss entry,
    // while step 0 of the same world is Normal.
    EXPECT_EQ(lm->GetCurrentLevelType(), LevelType::Boss);
    EXPECT_EQ(lm->GetLevelTypeOnStepLevel(0), LevelType::Normal);

    // One past the five levels, so the worlds start over: the index returns to 0 while the world
    // number goes on to 3.
    SetLevel(6);
    lm->CreateCurrentLevel(false);
    EXPECT_EQ(lm->currentWorldNumber, 3);
    EXPECT_EQ(lm->currentWorldIndex, 0);
    EXPECT_EQ(lm->currentStepLevelWorldIndex, 0);

    // Switches to the simple list, where level 2 is LmB. With the start screen at None, the Bar
    // can come from the gameplay type alone.
    lm->levelSettings.levelProgressionTypeOnGameplay = LevelProgressionType::Bar;
    lm->levelSettings.levelProgressionTypeOnStartScreen = LevelProgressionType::None;
    SetLevel(2);
    lm->CreateCurrentLevel(false);
    EXPECT_EQ(ChildNames(container), (std::vector<std::string>{"LmB"}));
    EXPECT_EQ(lm->levelSettings.levelProgressionType, LevelProgressionType::Bar);
    EXPECT_EQ(lm->currentWorldNumber, 3);  // as the last Step build left them
    EXPECT_EQ(lm->currentWorldIndex, 0);
}

TEST_F(LevelManagerTest, SubscribedFromFirstFrameUntilDestroyed) {
    // No hub and no save manager in this scene, so changes in the handler counts come from the
    // level manager.
    world.RegisterScene("Game", [this](Engine::Scene&) {
        auto* box = Engine::GameObject::Create("GameContainer");
        lm = Engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
        lm->gameContainer = box->transform();
        lm->levelSettings = settings;
        container = box->transform();
    });
    // The events are static and may already have handlers, so the counts are compared with those
    // taken before loading.
    const size_t start = GameManager::OnGameStart.count(), end = GameManager::OnGameEnd.count(),
                 reset = GameManager::OnGameReset.count();
    world.LoadScene(0);
    EXPECT_EQ(GameManager::OnGameReset.count(), reset);  // created, not yet started
    EXPECT_EQ(container->childCount(), 0);

    world.StepFrames(1);
    EXPECT_TRUE(GameManager::OnGameStart.Contains(lm, &LevelManager::OnGameStart));
    EXPECT_TRUE(GameManager::OnGameEnd.Contains(lm, &LevelManager::OnGameEnd));
    EXPECT_TRUE(GameManager::OnGameReset.Contains(lm, &LevelManager::CreateCurrentLevel));
    EXPECT_EQ(container->childCount(), 1);

    // Destroys the manager's object alone. The container is a separate object and keeps its level.
    Engine::DestroyImmediate(lm->gameObject());
    EXPECT_EQ(GameManager::OnGameStart.count(), start);
    EXPECT_EQ(GameManager::OnGameEnd.count(), end);
    EXPECT_EQ(GameManager::OnGameReset.count(), reset);
    g_log.clear();
    // Raised by hand: a handler left behind would run on the destroyed manager and rebuild the
    // level, which would show as entries in g_log.
    GameManager::OnGameReset.Raise(true);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(container->childCount(), 1);
}

TEST_F(LevelManagerTest, InstanceIsTheLastOneCreated) {
    Boot(1);
    auto* second = Engine::GameObject::Create("Levels2")->AddComponent<LevelManager>();
    // No frame has been stepped, so Instance is taken over on creation and not at the first frame.
    EXPECT_EQ(LevelManager::Instance.get(), second);
    Engine::DestroyImmediate(second->gameObject());
    // Instance becomes empty and does not go back to the first manager, though that one still
    // lives.
    EXPECT_FALSE(LevelManager::Instance);
}

// A level number at the top of its range (a long game, or a hand-edited file) stays there
// instead of wrapping to a negative number that the next write would store.
TEST_F(LevelManagerTest, WinsAtTheHighestLevelNumberStayThere) {
    // One below the top, so the first win reaches INT_MAX and the second has to stay there. Adding
    // one more to a signed int would overflow, which C++ leaves undefined.
    Boot(INT_MAX - 1);
    for (int expected : {INT_MAX, INT_MAX}) {
        GameManager::Instance->StartGame();
        GameManager::Instance->EndGame(true);
        EXPECT_EQ(Level(), expected);
        // Reads the file back, so the stored number is checked as well as the one in memory.
        const auto saved = Brisk::SaveContainer::Load(Brisk::SaveManager::path());
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->progression.level, expected);
        // The builder has to find a list entry for INT_MAX too, and a single child shows that the
        // new copy replaced the old one.
        GameManager::Instance->ResetGame(true);
        EXPECT_EQ(container->childCount(), 1);
    }
}

TEST_F(LevelManagerTest, LossChangesNeitherLevelNorFile) {
    Boot(3);
    GameManager::Instance->StartGame();
    GameManager::Instance->EndGame(false);
    EXPECT_EQ(Level(), 3);
    // Booting writes no save file, so one found here would come from the loss.
    EXPECT_FALSE(std::filesystem::exists(Brisk::SaveManager::path()));
    // Neither the start nor the loss of this round sent an event to the recording client.
    EXPECT_TRUE(analytics_->events().empty());
    GameManager::Instance->ResetGame(false);
    // The reset builds level 3 again, since the level number did not move.
    EXPECT_EQ(ChildNames(container), (std::vector<std::string>{"LmC"}));
}

}  // namespace
