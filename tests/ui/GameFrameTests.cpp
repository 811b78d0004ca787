// The whole game as a player meets it, headless: the boot scene, then the shooter with its
// interface, played through the screens' buttons by the bot (or by scripted taps) on the real
// touch path.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "framework/AnalyticsManager.h"
#include "framework/GameManager.h"
#include "framework/SaveManager.h"
#include "gameplay/Autoplay.h"
#include "gameplay/ShooterPlayer.h"
#include "gameplay/SimpleProjectile.h"
#include "tests/framework/SaveTestFiles.h"
#include "ui/GameInterface.h"
#include "ui/GameScene.h"
#include "ui/ScreenEnd.h"
#include "ui/ScreenHUDHigh.h"
#include "ui/ScreenHUDLow.h"
#include "ui/StartScreen.h"
#include "ui/UIManager.h"

namespace {

using namespace Engine;

struct ScreenStates {
    bool start = false, hudLow = false, hudHigh = false, end = false;
    bool operator==(const ScreenStates&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ScreenStates& s) {
    return os << "{start " << s.start << ", hudLow " << s.hudLow << ", hudHigh " << s.hudHigh
              << ", end " << s.end << "}";
}

// Notes each game's reward as the end screen drew it, and the record as of every save write
// that passed.
class GameLedger : public Behaviour {
public:
    std::vector<long long> rewards;
    std::vector<bool> outcomes;
    std::string lastWritten;  // the record's XML when the last write passed
    float lastSaved = -1;

    int starts = 0;

    void Start() override {
        Brisk::GameManager::OnGameStart.Add(this, &GameLedger::Started);
        Brisk::GameManager::OnGameEnd.Add(this, &GameLedger::Ended);
    }
    void OnDestroy() override {
        Brisk::GameManager::OnGameStart.Remove(this, &GameLedger::Started);
        Brisk::GameManager::OnGameEnd.Remove(this, &GameLedger::Ended);
    }
    // After everything else of the frame, so a write made this frame is seen.
    void LateUpdate() override {
        if (Brisk::SaveManager::lastTimeSaved() != lastSaved) {
            lastSaved = Brisk::SaveManager::lastTimeSaved();
            lastWritten = Brisk::SaveManager::saveContainer().ToXml();
        }
    }

private:
    void Started() { ++starts; }
    void Ended(bool success) {
        outcomes.push_back(success);
        Brisk::UIManager* ui = Brisk::UIManager::Instance.get();
        rewards.push_back(ui && ui->endScreen ? ui->endScreen->collectedCoins : -1);
    }
};

class GameFrameTest : public ::testing::Test {
protected:
    GameFrameTest() : previous_(Application::persistentDataPath()) {}
    ~GameFrameTest() override {
        Brisk::Analytics::AnalyticsManager::SetClient(nullptr);
        Application::SetPersistentDataPath(previous_);
        Screen::Reset();
    }

    // Boots into the game; `bot` plays when set. Returns once the game scene is up.
    void Boot(bool bot, float idleGameChance = 0.0f) {
        Random::InitState(7);
        Screen::Reset();
        Application::SetPersistentDataPath(dir.path().string());
        ShooterSceneOptions options;
        options.autoplay = bot;
        options.autoplaySeed = 3;
        options.autoplayIdleGameChance = idleGameChance;
        options.catalogue = BuiltInCatalogue();
        if (!bot) TouchInput::Install(world, std::make_unique<TouchScript>());
        Brisk::RegisterGameScenes(world, options, Brisk::InterfaceSettingsFromContent());
        world.LoadScene(0);
        ASSERT_TRUE(StepUntil([] { return Brisk::UIManager::Instance.get() != nullptr; }, 10));
        world.Step();  // the manager's first frame
        ledger = GameObject::Create("Ledger")->AddComponent<GameLedger>();
    }

    bool StepUntil(const std::function<bool()>& done, double seconds) {
        int frames = static_cast<int>(seconds / world.frameSeconds) + 1;
        for (int i = 0; i < frames && !done(); ++i) world.Step();
        return done();
    }

    static ScreenStates States() {
        Brisk::UIManager* ui = Brisk::UIManager::Instance.get();
        auto shown = [](const auto& screen) { return screen && screen->isShown(); };
        return {shown(ui->startScreen), shown(ui->hudLowScreen), shown(ui->hudHighScreen),
                shown(ui->endScreen)};
    }

    TouchScript* Touches() { return dynamic_cast<TouchScript*>(TouchInput::Of(&world)->source()); }
    void Tap(Vector2 pixel) {
        Touches()->Down(0, pixel);
        world.Step();
        Touches()->Up(0, pixel);
        world.Step();
    }
    static int Projectiles() {
        return static_cast<int>(FindObjectsOfType<SimpleProjectile>().size());
    }

    save_test::TempDir dir;
    LogCapture log;
    World world;
    GameLedger* ledger = nullptr;

private:
    std::string previous_;
};

// The screens each stage of a game shows, as the distinct states seen frame by frame: the
// start screen with both HUDs, the fight with the top HUD only, the end screen with the coin
// counter, and back to the start once the fade has covered the reset. A win and a loss (the
// bot sitting the game out) go the same way.
class GameFrameOutcomeTest : public GameFrameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameFrameOutcomeTest, ScreensFollowTheGameFromStartToEndAndBack) {
    const bool win = GetParam();
    Boot(true, win ? 0.0f : 1.0f);
    const ScreenStates atStart{true, true, true, false};
    const ScreenStates playing{false, false, true, false};
    const ScreenStates ended{false, true, false, true};
    EXPECT_EQ(States(), atStart);

    // The top HUD's bar fills as enemies fall (and stays empty when none does).
    auto* hud =
        dynamic_cast<Brisk::ScreenHUDHigh*>(Brisk::UIManager::Instance->hudHighScreen.get());
    ASSERT_TRUE(hud && hud->progressionBar.progressBarImage);
    float fullest = 0;

    std::vector<ScreenStates> seen{States()};
    ASSERT_TRUE(StepUntil(
        [&] {
            if (States() != seen.back()) seen.push_back(States());
            if (States() == playing)
                fullest = std::max(fullest, hud->progressionBar.progressBarImage->fillAmount);
            return !ledger->outcomes.empty() && States() == atStart;
        },
        120));
    EXPECT_EQ(ledger->outcomes[0], win);
    EXPECT_EQ(seen, (std::vector<ScreenStates>{atStart, playing, ended, atStart}));
    if (win) {
        EXPECT_GT(fullest, 0.3f);
    } else {
        EXPECT_EQ(fullest, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, GameFrameOutcomeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Win" : "Loss"; });

// A tap on the start button starts the game and is no throw: input opens only after the start
// event. The next tap on the game view is.
TEST_F(GameFrameTest, TapOnTheStartButtonIsNeverAThrow) {
    Boot(false);
    ASSERT_EQ(ledger->starts, 0);
    const int ready = Projectiles();  // the one waiting in the hand
    Vector2 middle{Screen::width() * 0.5f, Screen::height() * 0.55f};
    Tap(middle);
    ASSERT_TRUE(StepUntil([&] { return ledger->starts == 1; }, 1));
    world.StepFrames(30);
    EXPECT_EQ(Projectiles(), ready);

    ASSERT_TRUE(
        StepUntil([] { return ShooterPlayer::Instance && ShooterPlayer::Instance->canShoot; }, 5));
    // On the ground in front of the thrower.
    Tap({Screen::width() * 0.5f, Screen::height() * 0.3f});
    EXPECT_TRUE(StepUntil([&] { return Projectiles() > ready; }, 1));
}

// A hundred games by the bot, some sat out so losses mix with the wins: the coins are the
// rewards drawn, the file on disk is the record of its last write, the level counts the wins,
// and analytics holds one start and one outcome per game up to level 30.
TEST_F(GameFrameTest, HundredGamesThroughTheScreensStayConsistent) {
    Boot(true, 0.3f);
    // A quick player: the buttons are pressed as soon as they are up.
    Autoplay* bot = FindObjectOfType<Autoplay>();
    bot->startTapDelay = 0.1f;
    bot->resetTapDelay = 0.1f;
    const int games = 100;
    ASSERT_TRUE(StepUntil(
        [&] {
            return static_cast<int>(ledger->outcomes.size()) == games &&
                   States() == ScreenStates{true, true, true, false};
        },
        games * 60.0));

    int wins = 0;
    long long rewarded = 0;
    for (std::size_t i = 0; i < ledger->outcomes.size(); ++i) {
        wins += ledger->outcomes[i] ? 1 : 0;
        rewarded += ledger->rewards[i];
        EXPECT_GE(ledger->rewards[i], Brisk::ScreenEnd::minReward);
        EXPECT_LE(ledger->rewards[i], Brisk::ScreenEnd::maxReward);
    }
    EXPECT_GT(wins, 10);
    EXPECT_LT(wins, games - 10);

    const Brisk::SaveContainer& record = Brisk::SaveManager::saveContainer();
    EXPECT_EQ(record.progression.coins, rewarded);
    EXPECT_EQ(record.progression.level, 1 + wins);

    std::ifstream file(Brisk::SaveManager::path());
    std::string onDisk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto stored = Brisk::SaveContainer::FromXml(onDisk);
    auto expected = Brisk::SaveContainer::FromXml(ledger->lastWritten);
    ASSERT_TRUE(stored && expected);
    // The play time keeps counting after the write within its frame; the rest is exact.
    EXPECT_NEAR(stored->progression.levelDuration, expected->progression.levelDuration, 0.05f);
    stored->progression.levelDuration = expected->progression.levelDuration;
    EXPECT_EQ(stored->ToXml(), expected->ToXml());

    // Level n is played until it is won; each game at a level up to 30 is reported.
    std::ifstream lines(dir.path() / "analytics.jsonl");
    std::vector<std::string> progression;
    for (std::string line; std::getline(lines, line);) {
        auto event = nlohmann::json::parse(line);
        if (event["event"] == "progression")
            progression.push_back(event["status"].get<std::string>() + " " +
                                  event["id"].get<std::string>());
    }
    std::vector<std::string> expectedEvents;
    int level = 1;
    for (bool won : ledger->outcomes) {
        if (level <= 30) {
            std::string id = "Level" + std::to_string(level);
            expectedEvents.push_back("Start " + id);
            expectedEvents.push_back((won ? "Complete " : "Fail ") + id);
        }
        level += won ? 1 : 0;
    }
    EXPECT_EQ(progression, expectedEvents);
}

}  // namespace
