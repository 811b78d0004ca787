// The level catalogue: the world walk, the repeating list, the effective progression type,
// the fallbacks with no world, and loading the authored JSON.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
using Engine::LogCapture;
using Engine::LogType;

// These tests question LevelSettings directly, with no scene: the level comes from the static save
// record, which SetLevel writes, and the catalogue is either put together by hand or read from
// JSON. The lookups read the saved level at each call, so one settings object can be asked about
// many levels in turn. They also work without a previous CheckHasLevels, whose extra effect is to
// store the effective progression type. LogCapture objects frame the calls whose warnings and
// errors matter, and their position decides which messages are counted.
void SetLevel(int level) { Brisk::SaveManager::saveContainer().progression.level = level; }

// Looks the prefab up when called, so it gives a usable entry only after SetUp has registered the
// name.
SubLevel Entry(const std::string& prefab, LevelType type = LevelType::Normal) {
    return SubLevel{Engine::Prefab::Find(prefab), type};
}

class LevelSettingsTest : public ::testing::Test {
protected:
    // The builders are empty because these tests compare prefabs by name and never instantiate
    // one. The save record is replaced both before and after a test, since it is static and would
    // otherwise carry a level such as 2000000001 into the next one.
    void SetUp() override {
        for (const char* name : {"CatA", "CatB", "CatC", "CatD", "CatE"})
            Engine::Prefab::Register(name, [](Engine::GameObject&) {});
        Brisk::SaveManager::NewContainer();
    }
    void TearDown() override { Brisk::SaveManager::NewContainer(); }

    // World 0: CatA, CatB (Bonus), CatC (Boss); world 1: CatD, CatE (Boss).
    static LevelSettings ThreeAndTwo() {
        LevelSettings s;
        // Step is set in the gameplay field alone; the start-screen field keeps its default.
        s.levelProgressionTypeOnGameplay = LevelProgressionType::Step;
        s.worldLevels = {
            WorldLevel{
                {Entry("CatA"), Entry("CatB", LevelType::Bonus), Entry("CatC", LevelType::Boss)}},
            WorldLevel{{Entry("CatD"), Entry("CatE", LevelType::Boss)}},
        };
        return s;
    }
};

TEST_F(LevelSettingsTest, WorldsOfThreeAndTwoSteps) {
    struct Case {
        int level, number, index, step;
        const char* prefab;
        LevelType type;
    };
    // One round is five levels and two worlds. Level 11 is two full rounds plus one level, so its
    // world number is 2 * 2 + 1 = 5. For level 2000000001 there are 400000000 full rounds before
    // it, giving 800000000 + 1. Level 2000000000 is the last level of its round, hence world index
    // 1, step 1 and an even number.
    const Case cases[] = {
        {1, 1, 0, 0, "CatA", LevelType::Normal},
        {2, 1, 0, 1, "CatB", LevelType::Bonus},
        {3, 1, 0, 2, "CatC", LevelType::Boss},
        {4, 2, 1, 0, "CatD", LevelType::Normal},
        {5, 2, 1, 1, "CatE", LevelType::Boss},
        {6, 3, 0, 0, "CatA", LevelType::Normal},
        {11, 5, 0, 0, "CatA", LevelType::Normal},
        // Far along: the world number keeps counting, two per cycle of five levels.
        {2000000001, 800000001, 0, 0, "CatA", LevelType::Normal},
        {2000000000, 800000000, 1, 1, "CatE", LevelType::Boss},
    };
    LevelSettings s = ThreeAndTwo();
    // Asserted, not just expected: without a level to find, every row below would fail for the
    // same reason.
    ASSERT_TRUE(s.CheckHasLevels());
    LogCapture logs;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetLevel(c.level);
        EXPECT_EQ(s.GetCurrentWorldNumber(), c.number);
        EXPECT_EQ(s.GetCurrentWorldIndex(), c.index);
        EXPECT_EQ(s.GetCurrentStepLevelWorldIndex(), c.step);
        EXPECT_EQ(s.GetLevel().name(), c.prefab);
        EXPECT_EQ(s.GetCurrentLevelType(), c.type);
    }
    // Ordinary lookups are silent, even far along.
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(LevelSettingsTest, EmptyWorldInTheMiddleIsCountedButHoldsNoLevel) {
    LevelSettings s;
    // Here Step comes from the start-screen field, while ThreeAndTwo uses the gameplay one; either
    // is enough.
    s.levelProgressionTypeOnStartScreen = LevelProgressionType::Step;
    s.worldLevels = {WorldLevel{{Entry("CatA"), Entry("CatB")}}, WorldLevel{},
                     WorldLevel{{Entry("CatC")}}};
    struct Case {
        int level, number, index, step;
        const char* prefab;
    };
    // The worlds hold 2, 0 and 1 levels, so a round is three levels but three worlds. Level 3
    // passes over the empty world and lands on index 2 with number 3, not 2. Level 6 has one full
    // round behind it, so its number is 3 + 3 = 6.
    const Case cases[] = {
        {2, 1, 0, 1, "CatB"}, {3, 3, 2, 0, "CatC"}, {4, 4, 0, 0, "CatA"}, {6, 6, 2, 0, "CatC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetLevel(c.level);
        EXPECT_EQ(s.GetCurrentWorldNumber(), c.number);
        EXPECT_EQ(s.GetCurrentWorldIndex(), c.index);
        EXPECT_EQ(s.GetCurrentStepLevelWorldIndex(), c.step);
        EXPECT_EQ(s.GetLevel().name(), c.prefab);
    }
}

TEST_F(LevelSettingsTest, SimpleListRepeatsFromItsFirstEntry) {
    LevelSettings s;
    s.levelProgressionTypeOnStartScreen = LevelProgressionType::Bar;
    s.simpleLevels = {Entry("CatA"), Entry("CatB", LevelType::Bonus), Entry("CatC"),
                      Entry("CatD", LevelType::Boss)};
    struct Case {
        int level;
        const char* prefab;
        LevelType type;
    };
    // The index is level - 1 taken modulo 4. INT_MAX - 1 is 2147483646, which leaves 2, so CatC.
    // Level 0 gives -1, for which the C++ remainder is also -1; it has to be wrapped to 3, the
    // last entry, before it can be used as an index.
    const Case cases[] = {{1, "CatA", LevelType::Normal},
                          {4, "CatD", LevelType::Boss},
                          {5, "CatA", LevelType::Normal},
                          {6, "CatB", LevelType::Bonus},
                          {8, "CatD", LevelType::Boss},
                          {INT_MAX, "CatC", LevelType::Normal},
                          // Not reached by play; must still name an entry.
                          {0, "CatD", LevelType::Boss}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetLevel(c.level);
        EXPECT_EQ(s.GetLevel().name(), c.prefab);
        EXPECT_EQ(s.GetCurrentLevelType(), c.type);
        EXPECT_EQ(s.GetLevelTypeOnStepLevel(2), c.type);  // the step is ignored outside Step
    }
}

TEST_F(LevelSettingsTest, StepTypesAreThoseOfTheCurrentWorld) {
    LevelSettings s = ThreeAndTwo();
    // Any level of a world opens all of its steps: level 2 sits on step 1, yet steps 0 and 2 can
    // be asked for as well.
    SetLevel(2);
    EXPECT_EQ(s.GetLevelTypeOnStepLevel(0), LevelType::Normal);
    EXPECT_EQ(s.GetLevelTypeOnStepLevel(1), LevelType::Bonus);
    EXPECT_EQ(s.GetLevelTypeOnStepLevel(2), LevelType::Boss);
    // Level 4 moves to world 1, where step 1 is a Boss; in world 0 the same step was a Bonus.
    SetLevel(4);
    EXPECT_EQ(s.GetLevelTypeOnStepLevel(1), LevelType::Boss);

    // Started only now, so the count of 2 below covers just the two bad steps.
    LogCapture logs;
    // A step past either end gives Normal and one warning, and does not wrap to another world.
    EXPECT_EQ(s.GetLevelTypeOnStepLevel(2), LevelType::Normal);  // world 1 has two steps
    EXPECT_EQ(s.GetLevelTypeOnStepLevel(-1), LevelType::Normal);
    EXPECT_EQ(logs.Count(LogType::Warning), 2);
}

TEST_F(LevelSettingsTest, EffectiveTypeComesFromTheTwoConfiguredTypes) {
    using P = LevelProgressionType;
    // A number that matches none of the known types, as a badly authored asset could hold.
    const auto unsupported = static_cast<P>(5);
    struct Case {
        P onStart, onGameplay, effective;
        bool hasLevels;
    };
    // Step in either field wins, even next to an unsupported value. Without Step, a field set to
    // something other than None decides, and two None values count as Bar.
    const Case cases[] = {
        {P::None, P::None, P::Bar, true},
        {P::Bar, P::None, P::Bar, true},
        {P::None, P::Bar, P::Bar, true},
        {P::Bar, P::Step, P::Step, true},
        {P::Step, P::Bar, P::Step, true},
        {P::None, P::Step, P::Step, true},
        {unsupported, P::None, unsupported, false},
        {P::None, unsupported, unsupported, false},
        {unsupported, P::Step, P::Step, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "start " << static_cast<int>(c.onStart)
                                          << ", gameplay " << static_cast<int>(c.onGameplay));
        LevelSettings s = ThreeAndTwo();
        // With this entry both the list and the worlds hold a level, so a false result can only
        // come from the type itself.
        s.simpleLevels = {Entry("CatE", LevelType::Bonus)};
        s.levelProgressionTypeOnStartScreen = c.onStart;
        s.levelProgressionTypeOnGameplay = c.onGameplay;
        LogCapture logs;
        EXPECT_EQ(s.CheckHasLevels(), c.hasLevels);
        // CheckHasLevels writes this field as a side effect, and does so even when it returns
        // false for an unsupported type.
        EXPECT_EQ(s.levelProgressionType, c.effective);
        // Compared with the negated result, so the warning must appear in the refused rows and be
        // absent in the others, including the one where Step overrides the unsupported value.
        EXPECT_EQ(logs.Contains(LogType::Warning, "ProgressionTypeNotSupported"), !c.hasLevels);
    }
}

TEST_F(LevelSettingsTest, CheckFindsNoLevelWhereTheEffectiveTypeLooks) {
    struct Case {
        const char* what;
        LevelSettings settings;
    };
    // Levels exist in each of these three catalogues, but not where the effective type looks for
    // them.
    LevelSettings barButOnlyWorlds = ThreeAndTwo();
    barButOnlyWorlds.levelProgressionTypeOnGameplay = LevelProgressionType::Bar;
    LevelSettings stepButOnlyList;
    stepButOnlyList.levelProgressionTypeOnGameplay = LevelProgressionType::Step;
    stepButOnlyList.simpleLevels = {Entry("CatA")};
    LevelSettings firstWorldEmpty = ThreeAndTwo();
    // The second world still has two levels. The check looks at the first world alone and reports
    // none, although the walk itself can pass over an empty world.
    firstWorldEmpty.worldLevels.front().subLevels.clear();
    const Case cases[] = {{"Bar with worlds only", barButOnlyWorlds},
                          {"Step with a list only", stepButOnlyList},
                          {"Step with an empty first world", firstWorldEmpty}};
    // Taken by value, since CheckHasLevels writes the effective type into the settings and the
    // table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture logs;
        EXPECT_FALSE(c.settings.CheckHasLevels());
        // The false result is the whole answer here: the check adds no message of its own for an
        // empty source.
        EXPECT_TRUE(logs.Entries().empty());
    }
}

TEST_F(LevelSettingsTest, NoWorldToWalkLogsAndFallsBack) {
    LevelSettings noWorlds;
    noWorlds.levelProgressionTypeOnGameplay = LevelProgressionType::Step;
    LevelSettings onlyEmptyWorlds = noWorlds;  // would walk for ever
    onlyEmptyWorlds.worldLevels = {WorldLevel{}, WorldLevel{}};
    for (const LevelSettings& s : {noWorlds, onlyEmptyWorlds}) {
        SCOPED_TRACE(::testing::Message() << s.worldLevels.size() << " worlds");
        // A level other than 1, so the fallback of number 1, index 0 and step 0 cannot be mistaken
        // for an ordinary answer.
        SetLevel(4);
        LogCapture logs;
        EXPECT_EQ(s.GetCurrentWorldNumber(), 1);
        EXPECT_EQ(s.GetCurrentWorldIndex(), 0);
        EXPECT_EQ(s.GetCurrentStepLevelWorldIndex(), 0);
        // One entry for each of the three calls above, in the order they were made. Asserted
        // because the next lines index into the list.
        ASSERT_EQ(logs.Entries().size(), 3u);
        EXPECT_EQ(logs.Entries()[0].type, LogType::Error);
        EXPECT_EQ(logs.Entries()[0].message, "No found the current World.");
        EXPECT_EQ(logs.Entries()[1].message, "No found the current World index.");
        EXPECT_EQ(logs.Entries()[2].message, "No found the current Step Level World index.");
        // The other queries give neutral answers as well: an invalid prefab, which the caller has
        // to test for, and the Normal type.
        EXPECT_FALSE(s.GetLevel().valid());
        EXPECT_EQ(s.GetCurrentLevelType(), LevelType::Normal);
        EXPECT_EQ(s.GetLevelTypeOnStepLevel(0), LevelType::Normal);
    }
}

// ---------------------------------------------------------------- authored catalogue

TEST_F(LevelSettingsTest, ReadsAGoodCatalogue) {
    // Enum values are written both ways on purpose: "Bar" and "Boss" by name, Step as 2 and Bonus
    // as 1. CatA and CatD leave the type out and should come back as Normal.
    const auto doc = nlohmann::json::parse(R"({
        "forceLevel": 7,
        "levelProgressionTypeOnStartScreen": "Bar",
        "levelProgressionTypeOnGameplay": 2,
        "hasChangingBackgrounds": true,
        "simpleLevels": [ {"level": "CatA"}, {"level": "CatB", "levelType": "Boss"} ],
        "worldLevels": [
            {"subLevels": [ {"level": "CatC", "levelType": 1}, {"level": "CatD"} ]},
            {"subLevels": []}
        ],
        "worldEnvironmentSprites": ["sprites/sea.png", "sprites/desert.png"]
    })");
    LogCapture logs;
    // The second argument is only the name used in messages; the JSON has already been parsed and
    // no file is opened.
    const auto s = LevelSettings::FromJson(doc, "levels.json");
    ASSERT_TRUE(s.has_value());
    EXPECT_TRUE(logs.Entries().empty());
    EXPECT_EQ(s->forceLevel, 7);
    EXPECT_EQ(s->levelProgressionTypeOnStartScreen, LevelProgressionType::Bar);
    EXPECT_EQ(s->levelProgressionTypeOnGameplay, LevelProgressionType::Step);
    // Loading does not work out the effective type; it stays None until CheckHasLevels is called.
    EXPECT_EQ(s->levelProgressionType, LevelProgressionType::None);
    EXPECT_TRUE(s->hasChangingBackgrounds);
    // Sizes are asserted because the lines after them index into the lists.
    ASSERT_EQ(s->simpleLevels.size(), 2u);
    EXPECT_EQ(s->simpleLevels[0].level.name(), "CatA");
    EXPECT_EQ(s->simpleLevels[0].levelType, LevelType::Normal);
    EXPECT_EQ(s->simpleLevels[1].level.name(), "CatB");
    EXPECT_EQ(s->simpleLevels[1].levelType, LevelType::Boss);
    ASSERT_EQ(s->worldLevels.size(), 2u);
    ASSERT_EQ(s->worldLevels[0].subLevels.size(), 2u);
    EXPECT_EQ(s->worldLevels[0].subLevels[0].level.name(), "CatC");
    EXPECT_EQ(s->worldLevels[0].subLevels[0].levelType, LevelType::Bonus);
    EXPECT_EQ(s->worldLevels[0].subLevels[1].level.name(), "CatD");
    // An authored empty world is kept as a world, without a warning.
    EXPECT_TRUE(s->worldLevels[1].subLevels.empty());
    EXPECT_EQ(s->worldEnvironmentSprites,
              (std::vector<std::string>{"sprites/sea.png", "sprites/desert.png"}));
    // The prefabs are the registered builders, ready to instantiate.
    EXPECT_TRUE(s->worldLevels[0].subLevels[1].level.valid());

    // No key is required: an empty object loads quietly and leaves every field at its default,
    // with forceLevel at -1.
    const auto empty = LevelSettings::FromJson(nlohmann::json::object(), "levels.json");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->forceLevel, -1);
    EXPECT_EQ(empty->levelProgressionTypeOnStartScreen, LevelProgressionType::None);
    EXPECT_FALSE(empty->hasChangingBackgrounds);
    EXPECT_TRUE(empty->simpleLevels.empty());
}

TEST_F(LevelSettingsTest, BadEntriesAreReportedWithFileAndFieldAndSkipped) {
    struct Case {
        const char* document;
        const char* warning;
        std::vector<std::string> simple;  // prefabs of simpleLevels kept
        std::vector<size_t> worldSizes;   // steps of each world kept
    };
    // A bad entry is dropped whole, even when only its levelType is wrong, and is not turned into
    // a Normal level. The index in a message is the position in the document, so it matches what
    // the author sees and not the shortened list. Worlds differ: one whose steps are all bad stays
    // with size 0, while one that has no usable subLevels list at all is removed, so in the
    // "steps" row the second world becomes the first.
    const Case cases[] = {
        {R"({"simpleLevels": [{"level": "CatA"}, {"level": "CatB"}, {"level": "Foo"}]})",
         R"(levels.json: simpleLevels[2].level: unknown prefab "Foo")",
         {"CatA", "CatB"},
         {}},
        {R"({"simpleLevels": [{"levelType": "Boss"}, {"level": "CatA"}]})",
         "levels.json: simpleLevels[0].level: missing",
         {"CatA"},
         {}},
        {R"({"simpleLevels": [{"level": 3}]})",
         "levels.json: simpleLevels[0].level: expected a prefab name, got 3",
         {},
         {}},
        {R"({"simpleLevels": [{"level": "CatA", "levelType": "Mini"}, {"level": "CatB"}]})",
         R"(levels.json: simpleLevels[0].levelType: unknown level type "Mini")",
         {"CatB"},
         {}},
        {R"({"simpleLevels": [{"level": "CatA", "levelType": 3}]})",
         "levels.json: simpleLevels[0].levelType: unknown level type 3",
         {},
         {}},
        {R"({"simpleLevels": [{"level": "CatA", "levelType": 1.5}]})",
         "levels.json: simpleLevels[0].levelType: expected a level type name or number",
         {},
         {}},
        {R"({"simpleLevels": ["CatA", {"level": "CatB"}]})",
         "levels.json: simpleLevels[0]: expected an object",
         {"CatB"},
         {}},
        {R"({"simpleLevels": {"level": "CatA"}})",
         "levels.json: simpleLevels: expected a list of levels",
         {},
         {}},
        // An unknown key is reported; the entry's known values still stand.
        {R"({"simpleLevels": [{"level": "CatA", "levelTyp": "Boss"}]})",
         "levels.json: simpleLevels[0].levelTyp: unknown key",
         {"CatA"},
         {}},
        {R"({"simpleLevel": [{"level": "CatA"}]})",
         "levels.json: simpleLevel: unknown key",
         {},
         {}},
        {R"({"worldLevels": [{"subLevels": [{"level": "CatA"}]},
                             {"subLevels": [{"level": "CatB"}, {"level": "Nope"}]}]})",
         R"(levels.json: worldLevels[1].subLevels[1].level: unknown prefab "Nope")",
         {},
         {1, 1}},
        // A world left without steps keeps its place, so later worlds keep their numbers.
        {R"({"worldLevels": [{"subLevels": [{"level": "Nope"}]},
                             {"subLevels": [{"level": "CatB"}]}]})",
         R"(levels.json: worldLevels[0].subLevels[0].level: unknown prefab "Nope")",
         {},
         {0, 1}},
        {R"({"worldLevels": [{"steps": []}, {"subLevels": [{"level": "CatB"}]}]})",
         "levels.json: worldLevels[0].subLevels: missing",
         {},
         {1}},
        {R"({"worldLevels": [{"subLevels": "CatA"}]})",
         "levels.json: worldLevels[0].subLevels: expected a list of levels",
         {},
         {}},
        {R"({"worldLevels": [7]})", "levels.json: worldLevels[0]: expected an object", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        LogCapture logs;
        const auto s = LevelSettings::FromJson(nlohmann::json::parse(c.document), "levels.json");
        // Bad entries do not fail the document; the caller still gets the rest.
        ASSERT_TRUE(s.has_value());
        // Looks for the expected warning among those logged and does not count them, since one
        // document can hold several problems, such as an unknown key together with a missing one.
        EXPECT_TRUE(logs.Contains(LogType::Warning, c.warning));
        // Reduced to names and step counts, so a failure prints what was kept in a readable form.
        std::vector<std::string> simple;
        for (const SubLevel& e : s->simpleLevels) simple.push_back(e.level.name());
        EXPECT_EQ(simple, c.simple);
        std::vector<size_t> worldSizes;
        for (const WorldLevel& w : s->worldLevels) worldSizes.push_back(w.subLevels.size());
        EXPECT_EQ(worldSizes, c.worldSizes);
    }
}

TEST_F(LevelSettingsTest, BadTopLevelValuesKeepTheirDefaults) {
    struct Case {
        const char* document;
        const char* warning;
    };
    // Each row spoils one field. 1e12 is a number but is written as a floating-point one and is
    // too large for a 32-bit int. The progression number 3 is the first past Step, and 1 does not
    // pass for true.
    const Case cases[] = {
        {R"({"forceLevel": "3"})", R"(levels.json: forceLevel: expected a whole number, got "3")"},
        {R"({"forceLevel": 1e12})", "levels.json: forceLevel: expected a whole number"},
        {R"({"levelProgressionTypeOnStartScreen": "Stair"})",
         R"(levels.json: levelProgressionTypeOnStartScreen: unknown progression type "Stair")"},
        {R"({"levelProgressionTypeOnGameplay": 3})",
         "levels.json: levelProgressionTypeOnGameplay: unknown progression type 3"},
        {R"({"levelProgressionTypeOnGameplay": "bar"})",  // names are case-sensitive
         R"(levels.json: levelProgressionTypeOnGameplay: unknown progression type "bar")"},
        {R"({"hasChangingBackgrounds": 1})",
         "levels.json: hasChangingBackgrounds: expected true or false, got 1"},
        {R"({"worldEnvironmentSprites": "sea.png"})",
         "levels.json: worldEnvironmentSprites: expected a list of picture paths"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        LogCapture logs;
        const auto s = LevelSettings::FromJson(nlohmann::json::parse(c.document), "levels.json");
        ASSERT_TRUE(s.has_value());
        EXPECT_TRUE(logs.Contains(LogType::Warning, c.warning));
        // Exactly one message: a known key with a bad value is not reported a second time as an
        // unknown key.
        EXPECT_EQ(logs.Entries().size(), 1u);
        // All five fields are compared in every row, so the spoiled field must keep its default
        // and the others must not be disturbed.
        EXPECT_EQ(s->forceLevel, -1);
        EXPECT_EQ(s->levelProgressionTypeOnStartScreen, LevelProgressionType::None);
        EXPECT_EQ(s->levelProgressionTypeOnGameplay, LevelProgressionType::None);
        EXPECT_FALSE(s->hasChangingBackgrounds);
        EXPECT_TRUE(s->worldEnvironmentSprites.empty());
    }

    LogCapture logs;
    // Inside a list only the bad element is lost: the paths on both sides of the 4 are kept and
    // close up. A value that is no list at all, as in the last row above, leaves the field empty.
    const auto s = LevelSettings::FromJson(
        nlohmann::json::parse(R"({"worldEnvironmentSprites": ["a.png", 4, "b.png"]})"),
        "levels.json");
    EXPECT_EQ(s->worldEnvironmentSprites, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_TRUE(logs.Contains(LogType::Warning,
                              "levels.json: worldEnvironmentSprites[1]: expected a picture path"));
}

TEST_F(LevelSettingsTest, DocumentThatIsNotAnObjectIsRefused) {
    LogCapture logs;
    // Unlike a bad entry, a document of the wrong shape gives no settings at all, so callers have
    // to tell an empty optional from an empty catalogue.
    EXPECT_FALSE(LevelSettings::FromJson(nlohmann::json::array(), "levels.json").has_value());
    EXPECT_TRUE(logs.Contains(LogType::Warning, "levels.json: expected an object"));
}

TEST_F(LevelSettingsTest, FromFileReadsCommentedJsonAndNamesTheFileOnFailure) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("brisk-levelsettings-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto write = [&](const std::string& leaf, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the path is handed to FromFile. Opening it also truncates, which lets
        // the same leaf be written again further down.
        std::ofstream(dir / leaf) << text;
        return (dir / leaf).string();
    };
    // Standard JSON has no comments and the library refuses them by default, so this passes only
    // while FromFile asks for them to be skipped.
    const std::string good = write("levels.json", R"({
        // the tutorial world
        "simpleLevels": [{"level": "CatB"}]
    })");
    // Cut off inside the list, so the text cannot be parsed at all.
    const std::string broken = write("broken.json", R"({"simpleLevels": [)");
    // A path only; the file is never created.
    const std::string missing = (dir / "missing.json").string();

    LogCapture logs;
    const auto s = LevelSettings::FromFile(good);
    ASSERT_TRUE(s.has_value());
    ASSERT_EQ(s->simpleLevels.size(), 1u);
    EXPECT_EQ(s->simpleLevels[0].level.name(), "CatB");
    // Checked before the failing loads below, which write into the same capture.
    EXPECT_TRUE(logs.Entries().empty());

    // An unparsable file and an unreadable one both give an empty optional; only the message tells
    // them apart, and it starts with the full path.
    EXPECT_FALSE(LevelSettings::FromFile(broken).has_value());
    EXPECT_TRUE(logs.Contains(LogType::Warning, broken + ": not valid JSON"));
    EXPECT_FALSE(LevelSettings::FromFile(missing).has_value());
    EXPECT_TRUE(logs.Contains(LogType::Warning, missing + ": cannot read the file"));

    // Problems inside the file are named after its path.
    write("levels.json", R"({"simpleLevels": [{"level": "Foo"}]})");
    // Dropped so that the warning found below must come from the load that follows.
    logs.Clear();
    // `good` is the same path with new content, so the file is read afresh. The unknown prefab
    // costs only its entry and the load still succeeds.
    EXPECT_TRUE(LevelSettings::FromFile(good).has_value());
    EXPECT_TRUE(
        logs.Contains(LogType::Warning, good + R"(: simpleLevels[0].level: unknown prefab "Foo")"));
    fs::remove_all(dir);
}

}  // namespace
