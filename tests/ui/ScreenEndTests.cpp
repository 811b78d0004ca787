// The end screen: the reward drawn after wins and losses, the localised texts, the collect
// button, the count of the reward on screen and on the coin HUD, and the throttled coin write.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "framework/SaveContainer.h"
#include "tests/ui/ScreenFixture.h"

namespace {

using namespace ScreenTest;
using Brisk::SaveManager;

// Runs the end screen together with the hub, the save record and the coin HUD of the shared
// fixture. A result draws a reward into collectedCoins; collecting adds all of it to the record at
// once and then counts the two labels towards their final values. Coins reads the record in memory
// and CoinsOnDisk the file, so a test can tell an added reward from a written one. SetUp builds
// the frame and steps it once before every test, so the screens have started.
class ScreenEndTest : public ScreenFixture {
public:
    void SetUp() override {
        Build();
        world.Step();
    }
    static std::int64_t Coins() { return SaveManager::saveContainer().progression.coins; }
    std::int64_t CoinsOnDisk() const {
        auto record = Brisk::SaveContainer::Load(dir / "Save.s");
        // -1 stands for no readable record, which keeps it apart from a saved total of 0.
        return record ? record->progression.coins : -1;
    }
    // Moves real time on in one frame of no game time.
    void AdvanceRealTime(double seconds) {
        // The save throttle follows real time. A frame of zero game time lets that clock move on
        // while the count stands still.
        world.manualClock()->Advance(seconds);
        world.Frame(0.0);
    }
    // Labels seen frame by frame while the count runs, repeats folded.
    struct Count {
        std::vector<std::int64_t> reward, hud;
    };
    Count RunCount() {
        Count count;
        auto note = [&](std::vector<std::int64_t>& v, const std::string& text) {
            const std::int64_t n = std::stoll(text);
            if (v.empty() || v.back() != n) v.push_back(n);
        };
        // Starting the routine already runs its first tick, so the first labels noted are those
        // after one step.
        auto h = end->StartCoroutine(end->CollectCoinsCoutdownEnd());
        // The frame limit of 10 s keeps a count that does not end from hanging the test.
        for (int frame = 0; frame < 600 && world.coroutines().IsRunning(h); ++frame) {
            note(count.reward, end->collectedCoinsText->text);
            note(count.hud, hudLow->totalCoinsText->text);
            world.Step();
        }
        // The loop notes before it steps, so the labels set in the routine's last frame have to be
        // read here.
        note(count.reward, end->collectedCoinsText->text);
        note(count.hud, hudLow->totalCoinsText->text);
        return count;
    }
};

TEST_F(ScreenEndTest, PreparesTextsAndButtonForTheResult) {
    struct Case {
        bool success;
        const char* title;
        const char* caption;
    };
    const Case cases[] = {{true, "T53", "T15"}, {false, "T54", "T19"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.success);
        // Hidden beforehand, so the check below proves that the result itself brings the button
        // back.
        end->collectBtn->gameObject()->SetActive(false);
        hub->EndGame(c.success);
        EXPECT_EQ(end->isSessionSucces, c.success);
        EXPECT_TRUE(end->collectBtn->gameObject()->activeSelf());
        EXPECT_EQ(end->titleText->text, c.title);
        EXPECT_EQ(end->buttonText->text, c.caption);
        EXPECT_EQ(end->collectedCoinsText->text, std::to_string(end->collectedCoins));
    }
}

TEST_F(ScreenEndTest, RewardIsDrawnFromThirtyToNinetyEightAfterWinsAndLosses) {
    std::int64_t lowest = 1000, highest = 0;
    // 30 to 98 are 69 values. With an even draw 2000 games give each about 29 hits, so missing
    // either end is very unlikely, and wins and losses alternate.
    for (int game = 0; game < 2000; ++game) {
        end->UIEndGame(game % 2 == 0);
        lowest = std::min(lowest, end->collectedCoins);
        highest = std::max(highest, end->collectedCoins);
    }
    EXPECT_EQ(lowest, 30);
    EXPECT_EQ(highest, 98);
}

TEST_F(ScreenEndTest, CollectButtonHidesItselfAndRunsTheSequenceOnce) {
    hub->EndGame(false);
    end->collectBtn->onClick.Raise();
    EXPECT_FALSE(end->collectBtn->gameObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return Heard("reset loss"); }));
    // Leaves time for a second run of the sequence to show up in the journal or as another coin
    // flight.
    world.StepSeconds(2.0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "reset loss"), 1);
    EXPECT_EQ(hudLow->flights, 1);
}

TEST_F(ScreenEndTest, ALossStillAddsItsRewardWhenCollected) {
    const std::int64_t before = Coins();
    hub->EndGame(false);
    const std::int64_t reward = end->collectedCoins;
    // A reward of zero would let the sums below pass without anything being added.
    ASSERT_GE(reward, 30);
    CollectAndFinish();
    EXPECT_EQ(Coins(), before + reward);
    EXPECT_EQ(hudLow->totalCoinsText->text, std::to_string(before + reward));
    EXPECT_EQ(end->collectedCoinsText->text, "0");
}

TEST_F(ScreenEndTest, RewardsCountDownInStepsOfAHundredthForOneSecondThenJumpToZero) {
    struct Case {
        std::int64_t reward, step;
    };
    // The step is the reward divided by 100 without remainder, but at least 1: 250 gives 2, 199
    // gives 1, and 30 gives 0, which becomes 1.
    const Case cases[] = {{250, 2}, {98, 1}, {30, 1}, {1000, 10}, {199, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        SaveManager::saveContainer().progression.coins = 500;
        end->UIEndGame(true);
        // Set after UIEndGame, which draws a random reward of its own and would overwrite this
        // one.
        end->collectedCoins = c.reward;
        const float began = Time::time();
        const Count count = RunCount();
        EXPECT_NEAR(Time::time() - began, 1.0f, 3.5f / 60);
        // The record holds the whole reward; the labels only show the count.
        EXPECT_EQ(Coins(), 500 + c.reward);
        EXPECT_EQ(end->collectedCoins, 0);
        // Two ticks and the final jump are the least that can be compared, and the size - 2 index
        // below needs them.
        ASSERT_GE(count.reward.size(), 3u);
        // The first tick runs at the start of the count.
        EXPECT_EQ(count.reward.front(), c.reward - c.step);
        EXPECT_EQ(count.hud.front(), 500 + c.step);
        EXPECT_EQ(count.reward.back(), 0);
        // The last entry is the jump to zero, so the one before it is where the ticks stopped.
        // Even 30 coins in steps of 1 do not run out within the second.
        const std::int64_t lastShown = count.reward[count.reward.size() - 2];
        EXPECT_GT(lastShown, 0) << "cut off after one second, not counted out";
        for (std::size_t i = 1; i + 1 < count.reward.size(); ++i)
            EXPECT_EQ(count.reward[i - 1] - count.reward[i], c.step) << "tick " << i;
        // The HUD counts up by the same steps from the old total and ends at the saved total.
        EXPECT_EQ(count.hud.back(), 500 + c.reward);
        for (std::size_t i = 1; i + 1 < count.hud.size(); ++i)
            EXPECT_EQ(count.hud[i] - count.hud[i - 1], c.step) << "tick " << i;
        // Whatever has left the reward label has reached the HUD. With 250 coins, n ticks show 250
        // - 2n beside 500 + 2n, until both jump to the end.
        EXPECT_EQ(count.hud[count.hud.size() - 2], 500 + c.reward - lastShown);
    }
}

TEST_F(ScreenEndTest, ARewardSmallerThanOneSecondOfTicksIsCountedOut) {
    SaveManager::saveContainer().progression.coins = 0;
    end->UIEndGame(true);
    end->collectedCoins = 5;
    const Count count = RunCount();
    // Five coins in steps of 1 reach zero before the second is over. The list starts at 4 because
    // the first tick has already run.
    const std::vector<std::int64_t> expected = {4, 3, 2, 1, 0};
    EXPECT_EQ(count.reward, expected);
    EXPECT_EQ(count.hud.back(), 5);
}

// A total next to the top of its range stops there, on screen, in the record and on disk,
// instead of wrapping to a negative number.
TEST_F(ScreenEndTest, RewardOntoTheHighestTotalStaysThere) {
    constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t before, reward;
    };
    const Case cases[] = {{top - 10, 50}, {top, 98}, {top - 200, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        SaveManager::saveContainer().progression.coins = c.before;
        AdvanceRealTime(SaveManager::delayBetweenSaves + 1.0);
        end->UIEndGame(true);
        end->collectedCoins = c.reward;
        const Count count = RunCount();
        EXPECT_EQ(Coins(), top);
        EXPECT_EQ(CoinsOnDisk(), top);
        for (std::size_t i = 1; i < count.hud.size(); ++i)
            EXPECT_GT(count.hud[i], count.hud[i - 1]);
        EXPECT_EQ(count.hud.back(), top);
    }
}

TEST_F(ScreenEndTest, CoinWriteIsDroppedWithinTenSecondsOfTheWinsForcedSave) {
    struct Case {
        double secondsAfterSave;
        bool onDiskAtOnce;
    };
    // Two cases lie inside the ten seconds, one of them close to the limit, and one lies just past
    // it.
    const Case cases[] = {{2.0, false}, {9.5, false}, {10.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsAfterSave);
        hub->EndGame(true);
        SaveManager::Save(true);  // the level manager's save after a win
        const std::int64_t saved = CoinsOnDisk();
        // Disk and memory must agree at the start of each case, or the comparisons below would mix
        // in coins left from the case before.
        ASSERT_EQ(saved, Coins());
        AdvanceRealTime(c.secondsAfterSave);
        const std::int64_t reward = end->collectedCoins;
        auto h = end->StartCoroutine(end->CollectCoinsCoutdownEnd());
        // Memory has the whole reward as soon as the routine starts, whether or not the write goes
        // through.
        EXPECT_EQ(Coins(), saved + reward);
        EXPECT_EQ(CoinsOnDisk(), c.onDiskAtOnce ? saved + reward : saved);
        world.StepSeconds(1.2);
        EXPECT_FALSE(world.coroutines().IsRunning(h));
        // The next write that passes the throttle carries the coins.
        AdvanceRealTime(11.0);
        SaveManager::Save(false);
        EXPECT_EQ(CoinsOnDisk(), saved + reward);
    }
}

}  // namespace
