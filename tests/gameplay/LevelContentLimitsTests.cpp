// The level checker at the edges of what a file can hold: files that are no document (a
// folder, a value nested thousands deep, a number beyond a double), coordinates that only a
// double can hold, and paths so long that sampling them point by point would never end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/ShooterScene.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LevelContentLimitsTest : public ::testing::Test {
protected:
    LevelContentLimitsTest() {
        RegisterGameplayPrefabs();
        dir_ = fs::temp_directory_path() /
               ("brisk-level-limits-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~LevelContentLimitsTest() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Write(const std::string& leaf, const std::string& text) const {
        std::ofstream((dir_ / leaf).string(), std::ios::binary) << text;
        return (dir_ / leaf).string();
    }
    std::string Folder(const std::string& leaf) const {
        fs::create_directories(dir_ / leaf);
        return (dir_ / leaf).string();
    }

    Engine::LogCapture log;
    fs::path dir_;
};

std::string Deep(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Two zones: the thrower starts in the first and walks along `path` into the second.
json Level(const json& path, const json& enemy = json::array({0, 0, 45})) {
    const json first = {{"enemies", json::array({json{{"position", json::array({0, 0, 15})}}})}};
    const json second = {{"enemies", json::array({json{{"position", enemy}}})}, {"path", path}};
    return json{{"zones", json::array({first, second})}};
}

std::string Describe(const std::vector<LevelLoader::Problem>& problems) {
    std::string s;
    for (const auto& p : problems) s += "\n  " + p.ToString();
    return s;
}

TEST_F(LevelContentLimitsTest, AFileThatIsNoDocumentIsOneProblemNamingIt) {
    struct Case {
        std::string path;
        const char* message;
    };
    const std::string deep = "{\"zones\": " + Deep(20000) + "}";
    const Case cases[] = {
        {Folder("folder.json"), "is a folder, not a file"},
        {Folder("folder-catalogue.json"), "is a folder, not a file"},
        {Write("deep.json", deep), "nested deeper than"},
        {Write("deep-catalogue.json", "{\"simpleLevels\": " + Deep(20000) + "}"),
         "nested deeper than"},
        {Write("huge.json", R"({"speed": 1e400, "zones": []})"), "not valid JSON"},
        {Write("huge-catalogue.json", R"({"forceLevel": -1e400})"), "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto problems = LevelLoader::IsCatalogueFile(c.path)
                                  ? LevelLoader::CheckCatalogueFile(c.path)
                                  : LevelLoader::CheckLevelFile(c.path);
        ASSERT_EQ(problems.size(), 1u) << Describe(problems);
        EXPECT_EQ(problems[0].file, fs::path(c.path).filename().string());
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    }
    // A folder check reports each of them the same way.
    const auto problems = LevelLoader::CheckFolder(dir_.string());
    EXPECT_EQ(problems.size(), std::size(cases)) << Describe(problems);

    // The game registers the good levels beside them and goes on.
    Write("good.json", Level(json::array({json::array({0, 0.932, 30})})).dump());
    EXPECT_EQ(LevelLoader::RegisterLevels(dir_.string()), std::vector<std::string>{"good"});
}

TEST_F(LevelContentLimitsTest, AWrongValueIsShownShortWhateverItHolds) {
    json big = json::array();
    for (int i = 0; i < 50000; ++i) big.push_back(json::array({i, i, i}));
    json nested = json::parse(Deep(50));
    for (const json& value : {big, nested, json(std::string(100000, 'x'))}) {
        json level = Level(json::array({json::array({0, 0.932, 30})}));
        level["speed"] = value;
        level["thrower"] = {{"position", value}};
        level["zones"][1]["enemies"][0]["hp"] = value;
        std::vector<LevelLoader::Problem> problems;
        ASSERT_TRUE(LevelLoader::Parse(level, "wide.json", problems));
        ASSERT_EQ(problems.size(), 3u) << Describe(problems);
        for (const auto& p : problems) EXPECT_LT(p.message.size(), 160u) << p.message;
    }
}

TEST_F(LevelContentLimitsTest, CoordinatesMustBeFiniteAsFloats) {
    // 1e39 is a finite double but an infinite float.
    struct Case {
        const char* field;
        json level;
    };
    json thrower = Level(json::array({json::array({0, 0.932, 30})}));
    thrower["thrower"] = {{"position", {0, 1e39, 0}}};
    json platform = Level(json::array({json::array({0, 0.932, 30})}));
    platform["platforms"] = {{{"top", {-1e39, 1, 40}}}};
    json ground = Level(json::array({json::array({0, 0.932, 30})}));
    ground["ground"] = {{"size", {3.5e38, 100}}};
    json yaw = Level(json::array({json::array({0, 0.932, 30})}));
    yaw["thrower"] = {{"yaw", -1e300}};
    const Case cases[] = {
        {"thrower.position", thrower},
        {"platforms[0].top", platform},
        {"ground.size", ground},
        {"thrower.yaw", yaw},
        {"zones[1].path[0]", Level(json::array({json::array({0, 0.932, 3.5e38})}))},
        {"zones[1].enemies[0].position",
         Level(json::array({json::array({0, 0.932, 30})}), json::array({1e39, 0, 45}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::vector<LevelLoader::Problem> problems;
        const auto level = LevelLoader::Parse(c.level, "far.json", problems);
        ASSERT_TRUE(level);
        const bool named = std::any_of(problems.begin(), problems.end(),
                                       [&](const auto& p) { return p.field == c.field; });
        EXPECT_TRUE(named) << Describe(problems);
        // Nothing infinite got through to the record.
        LevelLoader::Check(*level, "far.json", problems);
        for (const Engine::Vector3& p :
             {level->throwerPosition,
              level->zones[1].path.empty() ? Engine::Vector3::zero() : level->zones[1].path[0]})
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

// Zone i stands at z = 30 i with one enemy 15 ahead; `beside` adds an enemy by the middle of
// the walk into zone `besideZone`.
json ManyZones(int zones, int besideZone) {
    json list = json::array();
    for (int i = 0; i < zones; ++i) {
        json zone = {{"enemies", json::array({json{{"position", {0, 0, 30 * i + 15}}}})}};
        if (i > 0) zone["path"] = json::array({json::array({0, 0.932, 30 * i})});
        if (i == besideZone) zone["enemies"].push_back({{"position", {1, 0, 30 * i - 15}}});
        list.push_back(zone);
    }
    return json{{"zones", list}};
}

json WithProp(json level, const json& position) {
    level["props"] = json::array({json{{"prefab", "Crate"}, {"position", position}}});
    return level;
}

TEST_F(LevelContentLimitsTest, LongPathsAreCheckedInAMomentAndStillCaught) {
    struct Case {
        const char* what;
        json level;
        const char* field;  // the one problem expected, or none when empty
        const char* message;
    };
    const Case cases[] = {
        // Finite points whose distance overflows a float: the length is infinite.
        {"infinite length",
         Level(json::array({json::array({-3e38, 0.932, 0}), json::array({3e38, 0.932, 0}),
                            json::array({0, 0.932, 30})})),
         "zones[1].path", "length is not a finite number"},
        // Too long for one sample per 0.1 units (that count overflows an int), yet finite.
        {"far", Level(json::array({json::array({0, 0.932, 1e16})}), json::array({0, 0, 2e16})), "",
         ""},
        {"long", Level(json::array({json::array({0, 0.932, 5e7})}), json::array({0, 0, 6e7})), "",
         ""},
        // Sampled more coarsely, an enemy beside a 5 km walk is still seen.
        {"beside a long walk",
         Level(json::array({json::array({0, 0.932, 5000})}), json::array({1, 0, 2500})),
         "zones[1].path", "comes within 1.367 of zones[1].enemies[0]"},
        // A prop beside a walk 50,000 km long (5e8 points at one per 0.1 units) is seen.
        {"prop beside a long walk",
         WithProp(Level(json::array({json::array({0, 0.932, 5e7})}), json::array({0, 0, 6e7})),
                  {1, 0, 2.5e7}),
         "props[0].position", "stands in the way of the travel into zones[1]"},
        // Hundreds of zones, each walk checked against every enemy still ahead.
        {"many zones", ManyZones(400, 250), "zones[250].path",
         "comes within 1.367 of zones[250].enemies[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LevelLoader::Problem> problems;
        const auto level = LevelLoader::Parse(c.level, "long.json", problems);
        ASSERT_TRUE(level) << Describe(problems);
        ASSERT_TRUE(problems.empty()) << Describe(problems);
        LevelLoader::Check(*level, "long.json", problems);
        if (std::string(c.field).empty()) {
            EXPECT_TRUE(problems.empty()) << Describe(problems);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << Describe(problems);
        EXPECT_EQ(problems[0].field, c.field);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << Describe(problems);
    }
}

}  // namespace
