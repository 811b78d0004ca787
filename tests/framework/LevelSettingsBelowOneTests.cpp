// The level catalogue for level numbers below 1 (a record edited by hand, or older saves):
// in step progression they sit on the first step of the first world, and the simple list still
// names an entry.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/Debug.h"
#include "engine/Prefab.h"
#include "framework/LevelSettings.h"
#include "framework/SaveManager.h"

namespace {

using Brisk::LevelProgressionType;
using Brisk::LevelSettings;
using Brisk::LevelType;
using Brisk::SubLevel;
using Brisk::WorldLevel;

SubLevel Entry(const std::string& prefab, LevelType type = LevelType::Normal) {
    return SubLevel{Engine::Prefab::Find(prefab), type};
}

class LevelSettingsBelowOneTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"LowA", "LowB", "LowC", "LowD"})
            Engine::Prefab::Register(name, [](Engine::GameObject&) {});
        Brisk::SaveManager::NewContainer();
    }
    void TearDown() override { Brisk::SaveManager::NewContainer(); }
    static void SetLevel(int level) {
        Brisk::SaveManager::saveContainer().progression.level = level;
    }
};

TEST_F(LevelSettingsBelowOneTest, StepProgressionPutsLevelsBelowOneOnTheFirstStep) {
    LevelSettings s;
    s.levelProgressionTypeOnGameplay = LevelProgressionType::Step;
    // World 0 opens with a bonus step, so "the first step" is told apart from a fallback.
    s.worldLevels = {WorldLevel{{Entry("LowA", LevelType::Bonus), Entry("LowB")}},
                     WorldLevel{{Entry("LowC", LevelType::Boss), Entry("LowD")}}};
    ASSERT_TRUE(s.CheckHasLevels());
    Engine::LogCapture logs;
    for (int level : {0, -1, -2, -3, -5, -1000, INT_MIN}) {
        SCOPED_TRACE("level " + std::to_string(level));
        SetLevel(level);
        EXPECT_EQ(s.GetCurrentWorldNumber(), 1);
        EXPECT_EQ(s.GetCurrentWorldIndex(), 0);
        EXPECT_EQ(s.GetCurrentStepLevelWorldIndex(), 0);
        EXPECT_EQ(s.GetLevel().name(), "LowA");
        EXPECT_EQ(s.GetCurrentLevelType(), LevelType::Bonus);
        EXPECT_EQ(s.GetLevelTypeOnStepLevel(1), LevelType::Normal);  // steps of world 0
    }
    EXPECT_TRUE(logs.Entries().empty());
    // Level 1 is the same place, and level 3 the next world.
    SetLevel(1);
    EXPECT_EQ(s.GetLevel().name(), "LowA");
    SetLevel(3);
    EXPECT_EQ(s.GetLevel().name(), "LowC");
}

TEST_F(LevelSettingsBelowOneTest, SimpleListCountsLevelsBelowOneBackwardsFromItsEnd) {
    LevelSettings s;
    s.levelProgressionTypeOnStartScreen = LevelProgressionType::Bar;
    s.simpleLevels = {Entry("LowA"), Entry("LowB"), Entry("LowC")};
    struct Case {
        int level;
        const char* prefab;
    } cases[] = {{0, "LowC"}, {-1, "LowB"}, {-2, "LowA"}, {-3, "LowC"}, {INT_MIN, "LowA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetLevel(c.level);
        EXPECT_EQ(s.GetLevel().name(), c.prefab);
    }
}

}  // namespace
