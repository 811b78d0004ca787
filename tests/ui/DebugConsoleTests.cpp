// The testers' cheats panel, built by its real builder beside the real start screen and
// operated by taps: the hidden button opens it from the eleventh press on (and never starts
// the game), every change is on disk at once, the level never drops below 1, the coins never
// below 0, and clearing the save writes a fresh record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameManager.h"
#include "framework/LevelManager.h"
#include "framework/LevelSettings.h"
#include "framework/SaveContainer.h"
#include "framework/SaveManager.h"
#include "tests/framework/SaveTestFiles.h"
#include "ui/DebugConsole.h"
#include "ui/ScreenLayouts.h"
#include "ui/StartScreen.h"

namespace {

using namespace Engine;
using Brisk::DebugConsole;
using Brisk::SaveContainer;
using Brisk::SaveManager;

// Fixture that owns a whole world per test: Build lays out the scene, Tap drives it through
// scripted touches, and the small readers below compare three views of the same state: the panel's
// labels, the record in memory and the file on disk.
class DebugConsoleTest : public ::testing::Test {
public:
    // The path must point at the temporary folder before Build creates the save manager, so that
    // its record comes from there.
    DebugConsoleTest() { Application::SetPersistentDataPath(dir.path().string()); }
    ~DebugConsoleTest() override { Application::SetPersistentDataPath(""); }

    // The stored record found at start, then the start screen with the panel and a frame.
    void Build(int level, std::int64_t coins) {
        // Sounds off and not a first launch are set on purpose: the clearing test expects both
        // flags to flip, which shows that the stored record was really replaced.
        SaveContainer stored;
        stored.progression.level = level;
        stored.progression.coins = coins;
        stored.isFirstLaunch = false;
        stored.settings.isSoundsOn = false;
        ASSERT_TRUE(stored.Save(dir / "Save.s"));
        auto source = std::make_unique<TouchScript>();
        // The raw pointer is taken before the move, since the installed input owns the script
        // afterwards; this one only feeds it touches.
        touches = source.get();
        TouchInput::Install(world, std::move(source));
        {
            // Everything is wired inside this scope, before anything starts. The level manager
            // receives its container and catalogue after it is added, so those assignments have to
            // stay in here too.
            World::BuildScope scope(world);
            hub = GameObject::Create("Hub")->AddComponent<Brisk::GameManager>();
            GameObject::Create("Save")->AddComponent<SaveManager>();
            auto* canvas = UI::Canvas::Create("Interface", 10)->rectTransform();
            start = Brisk::Layouts::BuildStartScreen(canvas, {});
            console = Brisk::Layouts::BuildDebugConsole(canvas, start);
            // Levels "DcL1".."DcL3" in a repeating list.
            Brisk::LevelSettings catalogue;
            catalogue.levelProgressionTypeOnGameplay = Brisk::LevelProgressionType::Bar;
            for (const char* name : {"DcL1", "DcL2", "DcL3"}) {
                Prefab::Register(name, [](GameObject&) {});
                catalogue.simpleLevels.push_back({Prefab::Find(name), Brisk::LevelType::Normal});
            }
            GameObject* levels = GameObject::Create("LevelManager");
            levelManager = levels->AddComponent<Brisk::LevelManager>();
            levelManager->gameContainer =
                GameObject::Create("GameContainer", levels->transform())->transform();
            levelManager->levelSettings = catalogue;
        }
        world.Step();
        // Counting begins after the first frame, so the tests see just the game starts caused by
        // their own taps.
        gameStarts = 0;
        Brisk::GameManager::OnGameStart.Add(this, &DebugConsoleTest::Started);
    }
    // The event is static and outlives the fixture, so a subscription left behind would point at a
    // destroyed object.
    void TearDown() override {
        Brisk::GameManager::OnGameStart.Remove(this, &DebugConsoleTest::Started);
    }
    void Started() { ++gameStarts; }

    // The panel is searched before the start screen, so a name present in both resolves to the
    // panel's widget. The result is null when neither has it.
    UI::RectTransform* Widget(const char* name) const {
        Transform* t = FindIn(console->transform(), name);
        if (!t && start) t = FindIn(start->transform(), name);
        return t ? UI::RectTransform::Find(t->gameObject()) : nullptr;
    }
    // Depth first, parent before children: the first match in that order wins, and the root itself
    // can match.
    static Transform* FindIn(Transform* root, std::string_view name) {
        if (root->gameObject()->name == name) return root;
        for (Transform* c : root->children())
            if (Transform* found = FindIn(c, name)) return found;
        return nullptr;
    }
    // Press and release each get a frame of their own, so one tap advances the world by two
    // frames. A missing widget fails the test but returns from this helper only; the test body
    // goes on.
    void Tap(const char* name) {
        UI::RectTransform* rt = Widget(name);
        ASSERT_NE(rt, nullptr) << name;
        const Vector2 at = UI::Canvas::CanvasToScreenPoint(rt->worldRect().center());
        touches->Down(0, at);
        world.Step();
        touches->Up(0, at);
        world.Step();
    }
    bool Open() const { return console->gameObject()->activeSelf(); }
    // Reads the file, not the manager's memory. If it can't be loaded, the expectation fails and a
    // default record is returned, so the caller's comparisons still run.
    SaveContainer OnDisk() const {
        auto record = SaveContainer::Load(dir / "Save.s");
        EXPECT_TRUE(record);
        return record ? *record : SaveContainer{};
    }
    std::string LevelLabel() const { return console->levelText->text; }
    std::string CoinsLabel() const { return console->coinsText->text; }

    // Declared before the world and so destroyed after it: the folder still exists while the world
    // is torn down.
    save_test::TempDir dir;
    World world;
    TouchScript* touches = nullptr;
    Brisk::GameManager* hub = nullptr;
    Brisk::StartScreen* start = nullptr;
    DebugConsole* console = nullptr;
    Brisk::LevelManager* levelManager = nullptr;
    int gameStarts = 0;

    // Name of the first object under the game container, or an empty string when no level is
    // built.
    std::string BuiltLevel() const {
        Transform* container = levelManager->gameContainer.get();
        return container->childCount() ? container->GetChild(0)->gameObject()->name : "";
    }
};

TEST_F(DebugConsoleTest, TheHiddenButtonOpensThePanelFromTheEleventhPressAndNeverStartsAGame) {
    Build(4, 200);
    EXPECT_FALSE(Open());
    for (int press = 1; press <= 10; ++press) Tap("DebugConsoleButton");
    EXPECT_FALSE(Open());
    EXPECT_EQ(console->nbrOfDebugPresses, 10);
    Tap("DebugConsoleButton");
    EXPECT_TRUE(Open());
    EXPECT_EQ(LevelLabel(), "Level 4");
    EXPECT_EQ(CoinsLabel(), "Coins 200");
    EXPECT_EQ(gameStarts, 0);

    // The count is never reset: once closed, the next press opens it again.
    Tap("CloseButton");
    EXPECT_FALSE(Open());
    Tap("DebugConsoleButton");
    EXPECT_TRUE(Open());
    // Eleven presses plus the one after closing make 12; the tap on the close button is not
    // counted.
    EXPECT_EQ(console->nbrOfDebugPresses, 12);
    EXPECT_EQ(gameStarts, 0);
}

TEST_F(DebugConsoleTest, EveryButtonWritesTheSaveAtOnce) {
    Build(1, 200);
    // Presets the count so that the single tap below is the eleventh press.
    console->nbrOfDebugPresses = 10;
    Tap("DebugConsoleButton");
    ASSERT_TRUE(Open());

    // Expected state after each tap, carried from row to row: 200 + 1000 + 100 - 1000 leaves 300,
    // and removing another 1000 stops at 0 instead of -700.
    struct Step {
        const char* button;
        int level;
        std::int64_t coins;
    };
    // Writes are forced: taps within the save throttle's 10 s are all on disk.
    for (Step s :
         {Step{"PreviousLevel", 1, 200}, Step{"NextLevel", 2, 200}, Step{"NextLevel", 3, 200},
          Step{"PreviousLevel", 2, 200}, Step{"Add1000", 2, 1200}, Step{"Add100", 2, 1300},
          Step{"Remove1000", 2, 300}, Step{"Remove1000", 2, 0}}) {
        SCOPED_TRACE(s.button);
        // With the file gone, a record can be read back only if this very tap wrote one. That
        // includes the first row, where the level stays at 1 and nothing changes.
        std::filesystem::remove(dir / "Save.s");
        Tap(s.button);
        SaveContainer disk = OnDisk();
        EXPECT_EQ(disk.progression.level, s.level);
        EXPECT_EQ(disk.progression.coins, s.coins);
        EXPECT_EQ(SaveManager::saveContainer().progression.level, s.level);
        EXPECT_EQ(LevelLabel(), "Level " + std::to_string(s.level));
        EXPECT_EQ(CoinsLabel(), "Coins " + std::to_string(s.coins));
    }
    EXPECT_EQ(gameStarts, 0);
}

TEST_F(DebugConsoleTest, ALevelChangeIsBuiltAtTheNextResetAndNotBefore) {
    Build(1, 0);
    EXPECT_EQ(BuiltLevel(), "DcL1");
    console->nbrOfDebugPresses = 10;
    Tap("DebugConsoleButton");
    Tap("NextLevel");
    Tap("NextLevel");
    world.StepFrames(5);
    EXPECT_EQ(BuiltLevel(), "DcL1") << "the level already built stays";
    Tap("CloseButton");
    hub->StartGame();
    hub->EndGame(false);
    hub->ResetGame(false);  // a loss replays the saved level, now 3
    world.Step();
    EXPECT_EQ(BuiltLevel(), "DcL3");
    EXPECT_EQ(OnDisk().progression.level, 3);
}

TEST_F(DebugConsoleTest, ClearingTheSaveWritesAFreshRecord) {
    Build(7, 5000);
    SaveManager::saveContainer().settings.isVibrationsOn = false;
    // Counts as the first press, far short of the eleventh.
    console->OnDebugConsoleButtonPress();  // not open yet
    EXPECT_FALSE(Open());
    console->nbrOfDebugPresses = 10;
    Tap("DebugConsoleButton");
    Tap("ClearSave");
    SaveContainer disk = OnDisk();
    EXPECT_EQ(disk.progression.level, 1);
    EXPECT_EQ(disk.progression.coins, 0);
    EXPECT_TRUE(disk.settings.isSoundsOn);
    EXPECT_TRUE(disk.settings.isVibrationsOn);
    EXPECT_TRUE(disk.isFirstLaunch);
    EXPECT_EQ(LevelLabel(), "Level 1");
    EXPECT_EQ(CoinsLabel(), "Coins 0");
}

TEST_F(DebugConsoleTest, CoinTotalsStayWithinRange) {
    Build(1, 200);
    struct Case {
        std::int64_t before, add, after;
    };
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // 200 - 500 would be -300 and becomes 0. kMax - 5 has room for 5 more, so adding 100 must stop
    // at kMax rather than overflow. The lowest 64-bit value checks the other extreme, and 5 + 7 =
    // 12 passes through unclamped.
    for (Case c : {Case{200, -500, 0}, Case{0, 0, 0}, Case{kMax - 5, 100, kMax},
                   Case{10, std::numeric_limits<std::int64_t>::min(), 0}, Case{5, 7, 12}}) {
        // Set directly in memory, so no case depends on the total the previous one left.
        SaveManager::saveContainer().progression.coins = c.before;
        console->AddCoins(c.add);
        EXPECT_EQ(OnDisk().progression.coins, c.after) << c.before << " + " << c.add;
    }
}

}  // namespace
