// The start screen: its set-up (title, hint, tap-to-play message, hidden timer) and the
// countdown's labels frame by frame, on game time, ending with "GO !" and the action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/ScreenFixture.h"

namespace {

using namespace ScreenTest;
using Brisk::eTutoOnScreen;

// Builds a start screen in a simulated world, steps it frame by frame and compares its labels and
// hints with the expected ones. Each test sets the screen's fields in the callback given to Build,
// then steps once so that the set-up has run before anything is checked or started. The timing
// tests launch the screen's own countdown coroutine with a test action, while the last test goes
// through the manager's start button. Tests that loop over cases give each case its own World.
class StartScreenTest : public ScreenFixture {
public:
    bool Active(const Ref<UI::Text>& label) const { return label->gameObject()->activeSelf(); }
    std::string Timer() const { return start->startTimerText->text; }

    // Runs the countdown, noting the label each frame (consecutive repeats folded) and the
    // game time at which the action ran.
    struct Run {
        std::vector<std::string> labels;
        // Stays at -1 if the action has not run within the limit, so a countdown that hangs cannot
        // pass for one that acted at time zero.
        float actionAt = -1;
        int actions = 0;
    };
    // The limit counts frame lengths, not scaled game time: at half speed a countdown of 3 game
    // seconds uses up 6 of the 10.
    Run Countdown(double maxSeconds = 10.0) {
        Run run;
        const float began = Time::time();
        auto note = [&] {
            // A switched-off label is noted as "(hidden)" whatever text it still holds, so the
            // list also shows when the timer disappears.
            const std::string now = Active(start->startTimerText) ? Timer() : "(hidden)";
            if (run.labels.empty() || run.labels.back() != now) run.labels.push_back(now);
        };
        start->StartCoroutine(start->LaunchTimerCoroutine([&] {
            ++run.actions;
            run.actionAt = Time::time() - began;
        }));
        // The coroutine has already run to its first wait here, so this catches the label set in
        // the press frame, before any step.
        note();
        World& w = World::current();  // a case may run in a world of its own
        for (double t = 0; t < maxSeconds && run.actions == 0; t += w.frameSeconds) {
            w.Step();
            // Noted after the step in which the action runs as well, so a list ending in
            // "(hidden)" means the timer was gone by the end of that same frame.
            note();
        }
        return run;
    }
};

TEST_F(StartScreenTest, SetUpPrintsTheTitleHidesTheTimerAndShowsOnlyTheChosenHint) {
    struct Case {
        eTutoOnScreen tuto;
        bool swerve, hold, slide;
    };
    const Case cases[] = {
        {eTutoOnScreen::None, false, false, false},
        {eTutoOnScreen::TapSwerve, true, false, false},
        {eTutoOnScreen::TapHold, false, true, false},
        {eTutoOnScreen::TapSlide, false, false, true},
        {eTutoOnScreen::VirtualStickTuto, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tuto));
        World caseWorld;
        Build([&](ScreenFixture& f) {
            f.start->gameSettings.tutoOnStartScreen = c.tuto;
            // Every hint starts shown: the set-up must switch off the ones not chosen.
            f.start->tutoTapSwerve->SetActive(true);
        });
        caseWorld.Step();
        EXPECT_EQ(start->gameTitle->text, "Brisk Thrower");
        EXPECT_FALSE(Active(start->startTimerText));
        EXPECT_EQ(start->tutoTapSwerve->activeSelf(), c.swerve);
        EXPECT_EQ(start->tutoTapHold->activeSelf(), c.hold);
        EXPECT_EQ(start->tutoTapSlide->activeSelf(), c.slide);
    }
}

TEST_F(StartScreenTest, TapToPlayMessageFollowsTheSettingAtSetUp) {
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        World caseWorld;
        Build([&](ScreenFixture& f) { f.start->gameSettings.disableTapToPlayText = disabled; });
        caseWorld.Step();
        EXPECT_EQ(Active(start->tapToPlayMessage), !disabled);
    }
}

TEST_F(StartScreenTest, CountdownOfThreeReadsThreeTwoOneThenGoForOneSecond) {
    Build([](ScreenFixture& f) { f.start->startTimerDuration = 3; });
    world.Step();
    const Run run = Countdown();
    const std::vector<std::string> expected = {"3", "2", "1", "GO !", "(hidden)"};
    EXPECT_EQ(run.labels, expected);
    EXPECT_EQ(run.actions, 1);
    // Three seconds of digits plus one second of "GO !" make 4; the tolerance is two and a half
    // frames of 1/60 s.
    EXPECT_NEAR(run.actionAt, 4.0f, 2.5f / 60);
    EXPECT_TRUE(Active(start->tapToPlayMessage));
}

TEST_F(StartScreenTest, TheFrameThatRunsOutKeepsTheDigitAndGoFollowsOnTheNextFrame) {
    Build([](ScreenFixture& f) { f.start->startTimerDuration = 1; });
    world.frameSeconds = 0.25;  // four frames per second make the frames easy to name
    world.Step();
    std::vector<std::string> perFrame;
    bool done = false;
    start->StartCoroutine(start->LaunchTimerCoroutine([&] { done = true; }));
    // Entry 0 is read before any step, so the five steps below give six entries.
    perFrame.push_back(Timer());
    for (int frame = 0; frame < 5; ++frame) {
        world.Step();
        perFrame.push_back(Timer());
    }
    // 1 - 0.25 (the press frame), 0.5, 0.25, then 0: "1" stays, "GO !" the frame after.
    const std::vector<std::string> expected = {"1", "1", "1", "1", "GO !", "GO !"};
    EXPECT_EQ(perFrame, expected);
    // "GO !" came up at entry 4 and has lasted only one 0.25 s frame by entry 5, well short of its
    // full second.
    EXPECT_FALSE(done);
}

TEST_F(StartScreenTest, CountdownOfZeroShowsGoAtOnceAndActsOneSecondLater) {
    Build([](ScreenFixture& f) { f.start->startTimerDuration = 0; });
    world.Step();
    const Run run = Countdown();
    const std::vector<std::string> expected = {"GO !", "(hidden)"};
    EXPECT_EQ(run.labels, expected);
    EXPECT_NEAR(run.actionAt, 1.0f, 2.5f / 60);
}

TEST_F(StartScreenTest, CountdownRunsOnGameTime) {
    const float scales[] = {0.5f, 2.0f};
    for (float scale : scales) {
        SCOPED_TRACE(scale);
        World caseWorld;
        Build([](ScreenFixture& f) { f.start->startTimerDuration = 2; });
        caseWorld.Step();
        Time::SetTimeScale(scale);
        const float unscaledStart = Time::unscaledTime();
        const Run run = Countdown();
        EXPECT_EQ(run.actions, 1);
        // The count of 2 plus one second of "GO !" is 3 in game time at either scale. A frame
        // covers 1/60 s times the scale, so the tolerance grows with it.
        EXPECT_NEAR(run.actionAt, 3.0f, 2.5f / 60 * scale);
        // On the unscaled clock the same 3 seconds last 6 at scale 0.5 and 1.5 at scale 2.
        EXPECT_NEAR(Time::unscaledTime() - unscaledStart, 3.0f / scale, 2.5f / 60);
    }
}

TEST_F(StartScreenTest, AfterACountdownTheMessageIsActiveEvenWhenTheSettingHidesIt) {
    Build([](ScreenFixture& f) {
        f.start->gameSettings.disableTapToPlayText = true;
        f.start->startTimerDuration = 1;
    });
    world.Step();
    ASSERT_FALSE(Active(start->tapToPlayMessage));
    bool hiddenDuring = false;
    start->StartCoroutine(start->LaunchTimerCoroutine([&] {}));
    // Read in the press frame: the timer has to be up at once, with the message still off.
    hiddenDuring = !Active(start->tapToPlayMessage) && Active(start->startTimerText);
    // Longer than the 1 s count and the 1 s of "GO !" together, so the countdown is over when the
    // labels are checked.
    world.StepSeconds(2.5);
    EXPECT_TRUE(hiddenDuring);
    EXPECT_TRUE(Active(start->tapToPlayMessage));
    EXPECT_FALSE(Active(start->startTimerText));
}

TEST_F(StartScreenTest, WithATimerTheScreenSwitchesOnlyWhenGoHasBeenShown) {
    Build([](ScreenFixture& f) {
        f.start->hasTimer = true;
        f.start->startTimerDuration = 1;
    });
    world.Step();
    manager->OnClickStartGame();
    // Stops on the first frame of "GO !", when the game has yet to start and the screen must still
    // be up.
    ASSERT_TRUE(StepUntil([&] { return Timer() == "GO !"; }));
    EXPECT_TRUE(start->isShown());
    EXPECT_FALSE(Heard("start"));
    ASSERT_TRUE(StepUntil([&] { return Heard("start"); }));
    EXPECT_FALSE(start->isShown());
    EXPECT_FALSE(Active(start->startTimerText));
}

}  // namespace
