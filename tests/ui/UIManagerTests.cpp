// The screen manager: screens switched by name, the screen states through whole games won and
// lost, the analytics it sends, the start button with and without the countdown, and the
// collect sequence from the end screen through the fade and the reset back to the start.
#include <gtest/gtest.h>

#include "tests/ui/ScreenFixture.h"

namespace {

using namespace ScreenTest;
using Brisk::Analytics::ProgressionStatus;

// Plays whole games through the manager's start button, the hub's EndGame and the collect button,
// and checks which screens are up at each stage. The fixture's journal, the recorded analytics and
// the states captured at the reset show what happened in which order, so a test can tell a screen
// switched before an event from one switched after it. A game has to be collected and faded out
// before the next one starts in the same world, because only then are the screens back in their
// opening state.
class UIManagerTest : public ScreenFixture {};

// The fourth flag is the end screen, hidden until a game ends, and the third is the top HUD, the
// one left on during play. The fade screen has no flag here, so tests check it separately.
constexpr ScreenStates kBeforeGame{true, true, true, false};
constexpr ScreenStates kPlaying{false, false, true, false};
constexpr ScreenStates kAfterGame{false, true, false, true};

TEST_F(UIManagerTest, FirstFrameShowsCoinHudStartScreenAndTopHudAndFindsTheScreensByType) {
    Build();
    world.Step();
    EXPECT_EQ(States(), kBeforeGame);
    EXPECT_FALSE(fade->isShown());
    EXPECT_EQ(Brisk::UIManager::Instance.get(), manager.get());
    EXPECT_EQ(manager->fadeScreen.get(), fade.get());
    EXPECT_EQ(manager->hudLowScreen.get(), hudLow.get());
    EXPECT_EQ(manager->hudHighScreen.get(), hudHigh.get());
    EXPECT_EQ(manager->endScreen.get(), end.get());
    EXPECT_EQ(manager->startScreen.get(), start.get());
}

TEST_F(UIManagerTest, ScreenStatesFollowTwoWholeGames) {
    struct Case {
        bool success;
        const char* reset;
    };
    const Case cases[] = {{true, "reset win"}, {false, "reset loss"}};
    Build();
    world.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.success ? "win" : "loss");
        // Without this, entries from the first game would still be in the journal while the second
        // is checked.
        journal.clear();
        manager->OnClickStartGame();
        EXPECT_EQ(States(), kPlaying);
        world.StepSeconds(0.5);
        hub->EndGame(c.success);
        EXPECT_EQ(States(), kAfterGame);
        EXPECT_TRUE(end->collectBtn->gameObject()->activeSelf());
        CollectAndFinish();
        // The world is rebuilt behind a black screen, before any screen switches back.
        EXPECT_EQ(statesAtReset, kAfterGame);
        EXPECT_FLOAT_EQ(recorder->alphaAtReset, 1.0f);
        EXPECT_EQ(States(), kBeforeGame);
        EXPECT_FLOAT_EQ(fade->fadeImage->color.a, 0.0f);
        EXPECT_TRUE(Heard(c.reset));
        // Both games run in one world and the count is not cleared: the win makes it 1 and the
        // loss 2, so coins fly after a loss too.
        EXPECT_EQ(hudLow->flights, c.success ? 1 : 2);
    }
}

TEST_F(UIManagerTest, AnalyticsStartAtGameStartAndFailOnlyAfterALossWithScreensSwitched) {
    Build();
    world.Step();
    manager->OnClickStartGame();
    ASSERT_EQ(analytics->sent.size(), 1u);
    EXPECT_EQ(analytics->sent[0].status, ProgressionStatus::Start);
    // The states are stored with each event as it is sent, so this proves that the screens had
    // switched before the start event went out.
    EXPECT_EQ(analytics->sent[0].screens, kPlaying);

    hub->EndGame(true);
    EXPECT_EQ(analytics->sent.size(), 1u) << "a win is reported by the level manager";
    // Brings the start screen back, so that the second game begins from the same state as the
    // first.
    CollectAndFinish();

    manager->OnClickStartGame();
    hub->EndGame(false);
    // Two starts and one fail: the win added nothing, which puts the fail at index 2.
    ASSERT_EQ(analytics->sent.size(), 3u);
    EXPECT_EQ(analytics->sent[2].status, ProgressionStatus::Fail);
    EXPECT_EQ(analytics->sent[2].screens, kAfterGame);
}

TEST_F(UIManagerTest, AWonStepGameMarksTheStepCompleteWhileTheTopHudIsStillShown) {
    struct Case {
        Brisk::LevelProgressionType type;
        bool success;
        int completed;
    };
    const Case cases[] = {
        {Brisk::LevelProgressionType::Step, true, 1},
        {Brisk::LevelProgressionType::Step, false, 0},
        {Brisk::LevelProgressionType::Bar, true, 0},
        {Brisk::LevelProgressionType::None, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "type " << static_cast<int>(c.type) << " success " << c.success);
        // A world for each case keeps the completed count and the level set-up of one case out of
        // the next.
        Engine::World caseWorld;
        journal.clear();
        Build();
        SetGameplayProgression(c.type);
        caseWorld.Step();
        manager->OnClickStartGame();
        hub->EndGame(c.success);
        EXPECT_EQ(hudHigh->completed, c.completed);
        if (c.completed) {
            // The entry tells that the top HUD was visible when the step was marked. The end state
            // hides that HUD, so the marking has to come before the switch.
            EXPECT_TRUE(Heard("step complete, shown"));
        }
        EXPECT_EQ(States(), kAfterGame);
    }
}

// SetGameplayProgression is not called here, and a win must still reach the end screens.
TEST_F(UIManagerTest, NoLevelManagerMeansNoStepToComplete) {
    Build();
    world.Step();
    manager->OnClickStartGame();
    hub->EndGame(true);
    EXPECT_EQ(hudHigh->completed, 0);
    EXPECT_EQ(States(), kAfterGame);
}

TEST_F(UIManagerTest, ByNameOnlyTheFirstScreenOfThatNameSwitchesAndUnknownNamesAreIgnored) {
    Brisk::ScreenUI* twin = nullptr;
    Build([&](ScreenFixture& f) {
        // The first argument is the object's name and the second is the name the manager looks up,
        // so this screen shares its lookup name with the fixture's start screen.
        twin = MakeScreen<Brisk::ScreenUI>("Second start", "StartScreen");
        auto* other = MakeScreen<Brisk::ScreenUI>("Lower case", "startscreen");
        // Added behind the fixture's own screens, so a search from the front meets the original
        // start screen first.
        f.manager->screens.push_back(twin);
        f.manager->screens.push_back(other);
    });
    world.Step();
    EXPECT_TRUE(start->isShown());
    EXPECT_FALSE(twin->isShown()) << "cleared at the first frame, never shown by name";

    Brisk::UIManager::StaticShowScreen(false, "StartScreen");
    EXPECT_FALSE(start->isShown());
    Brisk::UIManager::StaticShowScreen(true, "StartScreen");
    EXPECT_TRUE(start->isShown());
    EXPECT_FALSE(twin->isShown());

    const ScreenStates before = States();
    Brisk::UIManager::StaticShowScreen(false, "NoSuchScreen");
    Brisk::UIManager::StaticShowScreen(false, "");
    EXPECT_EQ(States(), before);
    // The lookup respects case: the lower-case name finds its own screen and not "StartScreen".
    EXPECT_EQ(manager->FindScreen("startscreen")->name(), "Lower case");
}

TEST_F(UIManagerTest, ClearScreensHidesEveryScreenOnTheList) {
    Build();
    world.Step();
    manager->ClearScreens();
    // An empty ScreenStates has all of its flags false.
    EXPECT_EQ(States(), ScreenStates{});
    EXPECT_FALSE(fade->isShown());
}

TEST_F(UIManagerTest, WithATimerTheGameStartsOnlyWhenTheCountdownEndsAndOnlyOnce) {
    Build([](ScreenFixture& f) {
        f.start->hasTimer = true;
        f.start->startTimerDuration = 2;
    });
    world.Step();
    manager->OnClickStartGame();
    EXPECT_TRUE(manager->isCountingDown());
    world.StepSeconds(1.0);
    // Comes 1 s into a sequence of 3 s, the count of 2 plus one second of "GO !".
    manager->OnClickStartGame();  // a second tap while counting
    EXPECT_FALSE(Heard("start"));
    EXPECT_EQ(States(), kBeforeGame);
    ASSERT_TRUE(StepUntil([&] { return Heard("start"); }, 5.0));
    EXPECT_EQ(States(), kPlaying);
    // Long enough for a countdown begun by the second tap to finish as well: it would end about 1
    // s after the first, and a second "start" would be in the journal.
    world.StepSeconds(4.0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "start"), 1);
    ASSERT_EQ(analytics->sent.size(), 1u);
}

TEST_F(UIManagerTest, WithoutATimerTheStartButtonStartsAtOnce) {
    Build();
    world.Step();
    manager->OnClickStartGame();
    // No step lies between the press and these checks, so the start and the screen switch must
    // happen inside the call.
    EXPECT_TRUE(Heard("start"));
    EXPECT_EQ(States(), kPlaying);
}

TEST_F(UIManagerTest, CollectSequenceWaitsForTheFlightThenHalfASecondThenAHalfSecondFade) {
    Build([](ScreenFixture& f) { f.hudLow->flightSeconds = 0.4f; });
    world.Step();
    manager->OnClickStartGame();
    hub->EndGame(true);
    const std::int64_t coinsBefore = Brisk::SaveManager::saveContainer().progression.coins;
    // Read before the press, so that the coin total can be compared with what the end screen
    // offered.
    const std::int64_t reward = end->collectedCoins;

    const float pressed = Time::time();
    end->collectBtn->onClick.Raise();
    EXPECT_FALSE(end->collectBtn->gameObject()->activeSelf());
    // The coin count and the flight begin together, at the press.
    EXPECT_EQ(Brisk::SaveManager::saveContainer().progression.coins, coinsBefore + reward);
    EXPECT_EQ(journal.back(), "flight start");

    // -1 means not seen yet, so each time is taken only on the first frame that meets its
    // condition.
    float fadeShownAt = -1, flightEndAt = -1;
    ASSERT_TRUE(StepUntil([&] {
        if (flightEndAt < 0 && Heard("flight end")) flightEndAt = Time::time();
        if (fadeShownAt < 0 && fade->isShown()) fadeShownAt = Time::time();
        return Heard("reset win");
    }));
    const float resetAt = Time::time();
    EXPECT_GE(flightEndAt - pressed, 0.4f - 1e-4f);
    EXPECT_GE(fadeShownAt - flightEndAt, 0.5f - 1e-4f);
    // The lower bounds give way only to float rounding, while the upper ones allow two and a half
    // frames, since a wait can end only on a frame.
    EXPECT_LT(fadeShownAt - flightEndAt, 0.5f + 2.5f / 60);
    EXPECT_GE(resetAt - fadeShownAt, 0.5f - 1e-4f);
    EXPECT_LT(resetAt - fadeShownAt, 0.5f + 2.5f / 60);

    // After the reset: 0.1 s of game time black, then the fade back in.
    ASSERT_TRUE(StepUntil([&] { return fade->fadeImage->color.a < 1.0f; }));
    EXPECT_GE(Time::time() - resetAt, 0.1f - 1e-4f);
    ASSERT_TRUE(StepUntil([&] { return !fade->isShown(); }));
    // 0.1 s of black plus the 0.5 s fade back in.
    EXPECT_GE(Time::time() - resetAt, 0.6f - 1e-4f);
    EXPECT_EQ(hudLow->flights, 1);
}

TEST_F(UIManagerTest, UnderSlowMotionTheFadesKeepTheirUnscaledLength) {
    Build([](ScreenFixture& f) { f.hudLow->flightSeconds = 0.0f; });
    world.Step();
    manager->OnClickStartGame();
    hub->EndGame(false);
    Time::SetTimeScale(0.25f);
    end->collectBtn->onClick.Raise();
    ASSERT_TRUE(StepUntil([&] { return fade->isShown(); }));
    // Taken when the fade first shows, so the waits before it do not enter the measurement,
    // whatever the time scale does to them.
    const float fadeStart = Time::unscaledTime();
    ASSERT_TRUE(StepUntil([&] { return Heard("reset loss"); }));
    // 0.5 unscaled seconds, where scaled game time would have taken 2.
    EXPECT_LT(Time::unscaledTime() - fadeStart, 0.5f + 2.5f / 60);
    EXPECT_GE(Time::unscaledTime() - fadeStart, 0.5f - 1e-4f);
}

TEST_F(UIManagerTest, DestroyedManagerLeavesTheHubAndIgnoresNames) {
    Build();
    world.Step();
    DestroyImmediate(manager->gameObject());
    EXPECT_EQ(Brisk::UIManager::Instance.get(), nullptr);
    hub->StartGame();  // its handlers are gone: nothing switches
    // A handler still attached to the hub would have switched the screens to the playing state.
    EXPECT_EQ(States(), kBeforeGame);
    Brisk::UIManager::StaticShowScreen(false, "StartScreen");
    EXPECT_TRUE(start->isShown());
}

}  // namespace
