// Level progression events: ids, whole-second scores, the levelDuration bookkeeping, the
// 30-level cut-off, events with no client, and the Complete sent by a win.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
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

using Brisk::SaveManager;
using Brisk::Analytics::AnalyticsManager;
using Brisk::Analytics::ProgressionStatus;
using Recorder = Brisk::Analytics::RecordingAnalyticsClient;

// Looks the container up on each call instead of keeping a reference, because NewContainer gives
// the save manager a fresh one between tests.
Brisk::SaveContainer::Progression& Progress() { return SaveManager::saveContainer().progression; }

// The save container and the analytics client are static and outlive a test, so both are set
// before each test and put back after it. Tests then begin with fresh progress and an empty
// recorder.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager::NewContainer();
        AnalyticsManager::SetClient(client);
    }
    void TearDown() override {
        AnalyticsManager::SetClient(nullptr);
        SaveManager::NewContainer();
    }

    // The fixture keeps its own share, so the recorder can still be read after a test has taken it
    // away from the manager.
    std::shared_ptr<Recorder> client = std::make_shared<Recorder>();
};

TEST_F(AnalyticsManagerTest, LevelProgressionEvent) {
    // An empty `sent` means that no event may reach the client, which is different from an event
    // with score 0.
    struct Case {
        int level;
        ProgressionStatus status;
        float durationBefore;
        std::optional<Recorder::Event> sent;
        float durationAfter;
    };
    using S = ProgressionStatus;
    // Scores drop the fraction: 12.9 s is sent as 12 and 0.99 s as 0. Start and Complete leave the
    // duration at 0, while Fail and Undefined keep it. Outside levels 1 to 30 nothing is sent and
    // the duration stays untouched, even for Start and Complete.
    const Case cases[] = {
        // Start zeroes the duration before it is sent.
        {5, S::Start, 7.5f, Recorder::Progression(S::Start, "Level5", 0), 0.0f},
        {5, S::Complete, 12.9f, Recorder::Progression(S::Complete, "Level5", 12), 0.0f},
        {5, S::Fail, 12.9f, Recorder::Progression(S::Fail, "Level5", 12), 12.9f},
        {12, S::Undefined, 0.99f, Recorder::Progression(S::Undefined, "Level12", 0), 0.99f},
        {30, S::Complete, 61.0f, Recorder::Progression(S::Complete, "Level30", 61), 0.0f},
        {31, S::Start, 4.0f, std::nullopt, 4.0f},
        {31, S::Complete, 4.0f, std::nullopt, 4.0f},
        {100, S::Fail, 4.0f, std::nullopt, 4.0f},
        // Below level 1 there is no level to name: no "Level0" or "Level-5".
        {0, S::Start, 4.0f, std::nullopt, 4.0f},
        {-5, S::Fail, 4.0f, std::nullopt, 4.0f},
        {INT_MIN, S::Complete, 4.0f, std::nullopt, 4.0f},
        // A duration beyond int range is clamped, not converted out of range.
        {2, S::Fail, 3e9f, Recorder::Progression(S::Fail, "Level2", INT_MAX), 3e9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "level " << c.level << ", status " << static_cast<int>(c.status));
        // The recorder is shared by all rows, so events of the previous row must go before this
        // one is compared.
        client->Clear();
        Progress().level = c.level;
        Progress().levelDuration = c.durationBefore;
        AnalyticsManager::LevelProgressionEvent(c.status);
        if (c.sent) {
            // Comparing with a list of one also catches an event sent twice.
            EXPECT_EQ(client->events(), std::vector<Recorder::Event>{*c.sent});
        } else {
            EXPECT_TRUE(client->events().empty());
        }
        EXPECT_EQ(Progress().levelDuration, c.durationAfter);
    }
}

TEST_F(AnalyticsManagerTest, FreeFormEventsOnlyForLevels1To30) {
    Progress().level = 30;
    AnalyticsManager::NewProgressionEvent(ProgressionStatus::Fail, "Boss");
    AnalyticsManager::NewDesignEvent("Tutorial:Done");
    // Tries the first level past the cut-off and two below level 1. The expected list further down
    // holds only the two events sent at level 30, so these six calls must add nothing.
    for (int level : {31, 0, -5}) {
        Progress().level = level;
        AnalyticsManager::NewProgressionEvent(ProgressionStatus::Fail, "Boss");
        AnalyticsManager::NewDesignEvent("Tutorial:Done");
    }
    EXPECT_EQ(client->events(), (std::vector<Recorder::Event>{
                                    Recorder::Progression(ProgressionStatus::Fail, "Boss", 0),
                                    Recorder::Design("Tutorial:Done")}));
}

TEST_F(AnalyticsManagerTest, WithoutAClientEventsGoNowhereButTheDurationIsStillKept) {
    AnalyticsManager::SetClient(nullptr);
    Progress().level = 3;
    Progress().levelDuration = 9.0f;
    AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Start);
    EXPECT_EQ(Progress().levelDuration, 0.0f);
    // Start has just zeroed the duration, so it is filled again; otherwise the check after
    // Complete would pass without Complete doing anything.
    Progress().levelDuration = 9.0f;
    AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Complete);
    EXPECT_EQ(Progress().levelDuration, 0.0f);
    AnalyticsManager::NewProgressionEvent(ProgressionStatus::Start, "x");
    AnalyticsManager::NewDesignEvent("y");
    // The recorder was detached at the top of the test, so an event found here would mean the
    // manager still held on to it.
    EXPECT_TRUE(client->events().empty());
}

// A client that swaps itself out while handling an event, as a reconnecting client might.
class SelfReplacingClient : public Recorder {
public:
    // After SetClient(nullptr) the object is used once more by the base call. That works only if
    // the manager holds a reference of its own for the length of the event; otherwise this client
    // would be destroyed in the middle of its own method.
    void NewProgressionEvent(ProgressionStatus s, const std::string& id, int score) override {
        AnalyticsManager::SetClient(nullptr);  // drops the manager's reference to this client
        Recorder::NewProgressionEvent(s, id, score);
    }
};

TEST_F(AnalyticsManagerTest, ClientMayReplaceItselfDuringAnEvent) {
    auto self = std::make_shared<SelfReplacingClient>();
    std::weak_ptr<SelfReplacingClient> watch = self;
    // Moving the pointer gives up the test's only strong reference, so the client's life now
    // depends on the manager alone. The weak pointer watches it without prolonging it.
    AnalyticsManager::SetClient(std::move(self));
    Progress().level = 1;
    AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Start);
    EXPECT_EQ(AnalyticsManager::client(), nullptr);
    // The reference held during the event must be let go afterwards, or the replaced client would
    // never be freed.
    EXPECT_TRUE(watch.expired());
}

// The win path: the level manager reports the level just won, then advances and saves.
TEST_F(AnalyticsManagerTest, WinSendsCompleteForTheLevelJustWon) {
    Engine::Prefab::Register("AnalyticsLevel", [](Engine::GameObject&) {});
    save_test::TempDir dir;
    // The data path is global to the application, so it is remembered here and restored at the
    // end; in between, saves go to the temporary folder.
    const std::string previousDataPath = Engine::Application::persistentDataPath();
    Engine::Application::SetPersistentDataPath(dir.path().string());

    struct Case {
        int level;
        std::vector<Recorder::Event> sent;
        float durationAfter;
    };
    // Level 30 is the telling row: if the level advanced before the report, the event would be for
    // level 31 and would not be sent at all.
    const Case cases[] = {
        {5, {Recorder::Progression(ProgressionStatus::Complete, "Level5", 12)}, 0.0f},
        {30, {Recorder::Progression(ProgressionStatus::Complete, "Level30", 12)}, 0.0f},
        {31, {}, 12.9f},  // no event, and the duration is no longer reset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        client->Clear();
        // Each row has its own world, so its managers are built anew and none is carried over from
        // the row before.
        Engine::World world;
        world.RegisterScene("Game", [](Engine::Scene&) {
            Engine::GameObject::Create("Hub")->AddComponent<Brisk::GameManager>();
            Engine::GameObject::Create("Save")->AddComponent<SaveManager>();
            auto* lm = Engine::GameObject::Create("Levels")->AddComponent<Brisk::LevelManager>();
            lm->gameContainer = Engine::GameObject::Create("GameContainer")->transform();
            lm->levelSettings.simpleLevels = {{Engine::Prefab::Find("AnalyticsLevel")}};
        });
        world.LoadScene(0);
        // Set only after the scene has loaded, so that nothing done while its save manager wakes
        // can replace the row's level.
        Progress().level = c.level;
        world.StepFrames(3);
        // Set after the frames have run, with none between here and EndGame, so play time cannot
        // add to it: 12.9 s gives exactly the score 12.
        Progress().levelDuration = 12.9f;

        Brisk::GameManager::Instance->EndGame(true);
        EXPECT_EQ(client->events(), c.sent);
        EXPECT_EQ(Progress().levelDuration, c.durationAfter);
        EXPECT_EQ(Progress().level, c.level + 1);
        // Reads the file back from disk, because the level in memory would look right even if the
        // win had not saved.
        const auto saved = Brisk::SaveContainer::Load(SaveManager::path());
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->progression.level, c.level + 1);
    }
    Engine::Application::SetPersistentDataPath(previousDataPath);
}

}  // namespace
