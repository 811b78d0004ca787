// The analytics tap: every event reaches the game's client, and the list flags a Start with
// no outcome, a second outcome, an outcome with no Start and a level id that skips one.
#include <gtest/gtest.h>

#include "console/AnalyticsTap.h"
#include "framework/AnalyticsManager.h"
#include "framework/RecordingAnalyticsClient.h"

using namespace OrvaGames::OrvaConsole;
using Brisk::Analytics::AnalyticsManager;
using Brisk::Analytics::ProgressionStatus;

namespace {

TEST(AnalyticsTapTest, PassesEventsOnAndFlagsABrokenFunnel) {
    AnalyticsManager::SetClient(nullptr);
    EXPECT_FALSE(AnalyticsTap::Install());  // waits for the game's own client
    auto recorder = std::make_shared<Brisk::Analytics::RecordingAnalyticsClient>();
    AnalyticsManager::SetClient(recorder);
    ASSERT_TRUE(AnalyticsTap::Install());
    ASSERT_TRUE(AnalyticsTap::Install());  // once only
    AnalyticsTap& tap = *AnalyticsTap::Instance();
    tap.Clear();

    const ProgressionStatus S = ProgressionStatus::Start, C = ProgressionStatus::Complete,
                            F = ProgressionStatus::Fail;
    struct Step {
        ProgressionStatus status;
        const char* id;
        const char* flag;  // expected on this event once all are sent
    };
    const Step steps[] = {
        {S, "Level1", ""},
        {F, "Level1", ""},
        {S, "Level1", ""},
        {C, "Level1", ""},
        {C, "Level1", "second outcome for one Start"},
        {S, "Level2", "Start without an outcome"},  // Level4 started before its outcome
        {S, "Level4", "skips Level3"},
        {C, "Level4", ""},
        {F, "Level5", "outcome without a Start"},
    };
    for (const Step& s : steps) AnalyticsManager::client()->NewProgressionEvent(s.status, s.id, 3);
    AnalyticsManager::client()->NewDesignEvent("Shop:Open");
    ASSERT_EQ(tap.events().size(), std::size(steps) + 1);
    for (std::size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(tap.events()[i].flag, steps[i].flag) << i << " " << steps[i].id;
    EXPECT_TRUE(tap.events().back().design);
    EXPECT_EQ(tap.suspiciousCount(), 4);
    EXPECT_EQ(recorder->events().size(), std::size(steps) + 1);
    EXPECT_EQ(AnalyticsTap::LevelNumber("Level12"), 12);
    EXPECT_EQ(AnalyticsTap::LevelNumber("Level"), -1);
    EXPECT_EQ(AnalyticsTap::LevelNumber("Level1x"), -1);
    tap.Clear();
    AnalyticsManager::SetClient(nullptr);
}

}  // namespace
