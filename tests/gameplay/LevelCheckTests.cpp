// The level checker's logic: the authored content is all good, and every kind of fault in the
// fixtures is reported once, with its file and field.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/ShooterScene.h"
#include "gameplay/prefabs/EnemyPrefab.h"
#include "gameplay/prefabs/EnvironmentPrefabs.h"
#include "gameplay/prefabs/ProjectilePrefabs.h"
#include "gameplay/prefabs/ThrowerPrefab.h"

namespace {

// Runs LevelLoader's checks over the game's own content, a folder of deliberately faulty fixtures,
// and small catalogues written to a temporary file. Each check returns a list of problems holding
// a file, a field and a message, and the tests compare that list with what they expect. Prefabs
// are registered before each test, and levels have to be registered before a catalogue that names
// them is checked. The authored content must give an empty list, while the fixtures pin down which
// field is blamed and part of the wording.
const std::string kContent = BRISK_SOURCE_DIR "/content/levels";
const std::string kFixtures = BRISK_SOURCE_DIR "/tests/gameplay/fixtures/levels";

// The checks look prefab names up, so the constructor registers the gameplay prefabs first;
// without them, good names in the content would be reported as missing. The log capture lasts as
// long as the fixture.
class LevelCheckTest : public ::testing::Test {
protected:
    LevelCheckTest() { RegisterGameplayPrefabs(); }
    Engine::LogCapture log;
};

// Text for failure messages: one indented line per problem, each starting with a line break so the
// list can follow other output. An empty list gives an empty string.
std::string Describe(const std::vector<LevelLoader::Problem>& problems) {
    std::string s;
    for (const auto& p : problems) s += "\n  " + p.ToString();
    return s;
}

}  // namespace

TEST_F(LevelCheckTest, AuthoredLevelsAndCataloguesAreAllGood) {
    // Must come before the catalogue checks below, which report a level name as an unknown prefab
    // when it has not been registered.
    LevelLoader::RegisterLevels(kContent);
    std::vector<LevelLoader::Problem> problems;
    const auto levels = LevelLoader::LevelFiles(kContent);
    for (const std::string& file : levels) {
        auto found = LevelLoader::CheckLevelFile(file);
        // Gathered over all files before anything is asserted, so one failing run lists every
        // problem at once.
        problems.insert(problems.end(), found.begin(), found.end());
    }
    int catalogues = 0;
    for (const std::string& file : LevelLoader::CatalogueFiles(kContent)) {
        auto found = LevelLoader::CheckCatalogueFile(file);
        problems.insert(problems.end(), found.begin(), found.end());
        ++catalogues;
    }
    EXPECT_TRUE(problems.empty()) << Describe(problems);
    // Guards against passing on an empty or misplaced folder, where no file would mean no problem.
    // More levels can be added freely, but another catalogue needs the exact count below changed.
    EXPECT_GE(levels.size(), 12u);
    EXPECT_EQ(catalogues, 2);
}

TEST_F(LevelCheckTest, EachFaultIsNamedWithItsFileAndField) {
    // file -> every (field, part of the message) it must report, and nothing else.
    struct Case {
        const char* file;
        // The field must match exactly, the text only has to occur somewhere in the message. An
        // empty field stands for a fault of the whole file, as for not-json.json.
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // Indices count from 0, so zones[1] is a fixture's second zone. When a checker message is
    // reworded, the fragments here must still occur in it.
    const Case cases[] = {
        {"missing-prefab.json", {{"zones[0].enemies[1].prefab", "missing prefab \"Goblin\""}}},
        {"empty-zone.json", {{"zones[1].enemies", "empty zone"}}},
        {"no-path.json", {{"zones[1].path", "no path into this zone"}}},
        {"unknown-key.json",
         {{"sped", "unknown key"},
          {"zones[0].enemys", "unknown key"},
          {"zones[0].enemies[0].wlakSpeed", "unknown key"}}},
        {"not-json.json", {{"", "not valid JSON"}}},
        {"no-zones.json", {{"zones", "missing"}}},
        {"end-zone.json",
         {{"zones[1].endZone", "only the last zone"},
          {"zones[1].enemies", "enemy-free"},
          {"zones[1].lookAt", "missing"}}},
        {"end-zone-look.json",
         {{"zones[0].lookAt", "only an end zone"}, {"zones[1].lookAt", "missing"}}},
        {"bezier-triples.json", {{"zones[1].path", "whole (control, control, end) triples"}}},
        {"path-clearance.json",
         {{"zones[1].enemies[1].position", "within 3 of where the thrower stands"},
          {"zones[1].path", "of zones[1].enemies[1], which knocks"}}},
        {"placement.json",
         {{"thrower.position", "stands at height 1.5"},
          {"zones[0].enemies[1].position", "nothing to stand on"},
          {"zones[0].enemies[2].position", "within 3 of where the thrower stands"},
          {"zones[1].path[3]", "ends at height 2"}}},
        {"bad-values.json",
         {{"speed", "must be above 0"},
          {"path", "unknown path kind \"Spiral\""},
          {"colors.ground", "expected a colour"},
          {"zones[0].enemies[0].hp", "expected a whole number"},
          {"zones[0].enemies[1].position", "missing"},
          {"zones[0].enemies[2].position", "expected [x, y, z]"},
          {"zones[0].camera.radius", "must be at least 0"}}},
        {"bad-looks.json",
         {{"enemyPrefab", "missing prefab \"Ogre\""},
          {"platforms[0].edge", "expected a colour"},
          {"platforms[0].tiled", "expected true or false"},
          {"zones[0].enemies[1].scale", "must be from 0.5 to 3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto problems = LevelLoader::CheckLevelFile(kFixtures + "/" + c.file);
        // Together with the search below this rules out extras: the fields within a case are all
        // different, so each expected pair matches its own problem. If unknown-key.json gave a
        // fourth problem, its three pairs would be found but 4 != 3 would fail.
        EXPECT_EQ(problems.size(), c.expected.size()) << Describe(problems);
        for (const auto& [field, text] : c.expected) {
            // Named copies: clang 14 cannot capture structured bindings.
            const std::string& f = field;
            const std::string& t = text;
            const bool found = std::any_of(problems.begin(), problems.end(), [&](const auto& p) {
                // The check is given a full path but has to report the bare file name.
                return p.file == c.file && p.field == f && p.message.find(t) != std::string::npos;
            });
            EXPECT_TRUE(found) << field << ": " << text << Describe(problems);
        }
    }
}

TEST_F(LevelCheckTest, FolderCheckCoversCataloguesNamingTheLevelsBesideThem) {
    const auto problems = LevelLoader::CheckFolder(kFixtures);
    std::set<std::string> files;
    // A set, because one file can report several problems and the comparison below counts files.
    for (const auto& p : problems) files.insert(p.file);
    // Every fixture has a fault; the catalogue's come last, after its levels were registered.
    EXPECT_EQ(files.size(), LevelLoader::LevelFiles(kFixtures).size() +
                                LevelLoader::CatalogueFiles(kFixtures).size());
    std::vector<std::string> catalogue;
    for (const auto& p : problems)
        if (p.file == "bad-catalogue.json") catalogue.push_back(p.field + ": " + p.message);
    // "missing-prefab" is a level of this folder (with a fault of its own), "Level99" is none.
    EXPECT_EQ(catalogue,
              (std::vector<std::string>{"levelTypes: unknown key",
                                        "worldLevels[0].subLevels[1].level: unknown prefab "
                                        "\"Level99\"",
                                        "worldLevels[1].subLevels: empty world"}));
    EXPECT_EQ(problems.back().file, "bad-catalogue.json");
}

// The progression type decides which list must hold a level: "Bar" needs simpleLevels, "Step"
// needs worldLevels. In the second case a world exists but has no sub-levels, so the list is not
// empty and still offers no level; the fault is expected on worldLevels as a whole.
TEST_F(LevelCheckTest, ACatalogueWithoutALevelForItsTypeIsAProblem) {
    struct Case {
        const char* document;
        const char* field;
    };
    const Case cases[] = {
        {R"({ "levelProgressionTypeOnGameplay": "Bar", "simpleLevels": [] })", "simpleLevels"},
        {R"({ "levelProgressionTypeOnGameplay": "Step", "worldLevels": [ { "subLevels": [] } ] })",
         "worldLevels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const std::string path = testing::TempDir() + "/empty-catalogue.json";
        {
            // Both cases share one path; opening with "w" drops the previous document.
            std::FILE* f = std::fopen(path.c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fputs(c.document, f);
            // Closed before the check so that the buffered text is in the file when the loader
            // reads it.
            std::fclose(f);
        }
        const auto problems = LevelLoader::CheckCatalogueFile(path);
        // Only asks that the expected problem is among those found; the checker may report others
        // for the same document, such as the empty world itself.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const auto& p) {
            return p.file == "empty-catalogue.json" && p.field == c.field;
        });
        EXPECT_TRUE(found) << Describe(problems);
    }
}
