// The level keys of looks: the level's enemy prefab (used by enemies that name none, reported
// once when missing), an enemy's scale, a platform's edge colour and planking. Bad values are
// named with their field and fall back to the defaults.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/VictimCustomization.h"
#include "gameplay/prefabs/EnemyLooks.h"
#include "tests/gameplay/LevelLoaderFixture.h"

namespace loader_test {
namespace {

// Level text goes through LevelLoader::Parse and, if that yields data, through Check. Both append
// to the same list, so a test sees one tally whichever stage reported. The tests read that list,
// the parsed data, or a level built from the data: they register a prefab whose builder calls
// LevelLoader::Build, then boot it by name. The text has to be valid JSON even when its values are
// wrong, because nlohmann::json::parse throws on a syntax error before the loader sees anything.
std::vector<LevelLoader::Problem> ParseAndCheck(
    const std::string& text, std::optional<LevelLoader::LevelData>* out = nullptr) {
    std::vector<LevelLoader::Problem> problems;
    auto data = LevelLoader::Parse(nlohmann::json::parse(text), "Looks.json", problems);
    if (data) LevelLoader::Check(*data, "Looks.json", problems);
    if (out) *out = data;
    return problems;
}

std::string Describe(const std::vector<LevelLoader::Problem>& problems) {
    std::string s;
    for (const auto& p : problems) s += "\n  " + p.ToString();
    return s;
}

class LevelLooksTest : public LoaderFixture {};

TEST_F(LevelLooksTest, BadLookValuesAreNamedAndFallBack) {
    struct Case {
        const char* name;
        const char* level;  // a one-zone level around the given keys
        std::string field, message;
    };
    // Each level holds one bad value, so the exact count of one below can hold. Each also needs a
    // zone with an enemy, since the loop reads zones[0].enemies[0] for every row.
    const Case cases[] = {
        {"prefab not a name",
         R"({"enemyPrefab": 3, "zones": [{"enemies": [{"position": [0, 0, 15]}]}]})", "enemyPrefab",
         "expected a prefab name"},
        {"prefab missing",
         R"({"enemyPrefab": "Goblin", "zones": [{"enemies": [{"position": [0, 0, 15]}, {"position": [2, 0, 15]}]}]})",
         "enemyPrefab", "missing prefab \"Goblin\""},
        {"scale too big", R"({"zones": [{"enemies": [{"position": [0, 0, 15], "scale": 5}]}]})",
         "zones[0].enemies[0].scale", "must be from 0.5 to 3"},
        {"scale too small", R"({"zones": [{"enemies": [{"position": [0, 0, 15], "scale": 0.2}]}]})",
         "zones[0].enemies[0].scale", "must be from 0.5 to 3"},
        {"scale not a number",
         R"({"zones": [{"enemies": [{"position": [0, 0, 15], "scale": "big"}]}]})",
         "zones[0].enemies[0].scale", "expected a number"},
        {"edge not a colour",
         R"({"platforms": [{"top": [0, 1, 20], "edge": "red"}], "zones": [{"enemies": [{"position": [0, 0, 15]}]}]})",
         "platforms[0].edge", ""},
        {"tiled not a bool",
         R"({"platforms": [{"top": [0, 1, 20], "tiled": 1}], "zones": [{"enemies": [{"position": [0, 0, 15]}]}]})",
         "platforms[0].tiled", "expected true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<LevelLoader::LevelData> data;
        const auto problems = ParseAndCheck(c.level, &data);
        // Exactly one problem, even with several enemies using the level's prefab.
        ASSERT_EQ(problems.size(), 1u) << Describe(problems);
        // Index 0 is valid because the assertion above ends the test on any other count.
        EXPECT_EQ(problems[0].file, "Looks.json");
        EXPECT_EQ(problems[0].field, c.field);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
        ASSERT_TRUE(data);
        const auto& e = data->zones[0].enemies[0];
        // A rejected scale is dropped, not clamped: 5 does not become 3 and 0.2 does not become
        // 0.5, as either would read as true here.
        EXPECT_FALSE(e.scale);
        // Only the last two rows have a platform. The edge row leaves out "tiled" and the tiled
        // row leaves out "edge", so each also checks the default of the other key.
        if (!data->platforms.empty()) {
            EXPECT_TRUE(data->platforms[0].tiled);
            EXPECT_FALSE(data->platforms[0].edge);
        }
    }
}

TEST_F(LevelLooksTest, TheLevelsEnemyPrefabDressesEnemiesThatNameNone) {
    std::optional<LevelLoader::LevelData> data;
    const auto problems = ParseAndCheck(R"({
      "enemyPrefab": "BossEnemy",
      "platforms": [ { "top": [6, 0.5, 30], "size": [3, 0.5, 2], "color": "#808080",
                       "edge": "#102030" },
                     { "top": [-6, 0.5, 30], "size": [3, 0.5, 2], "tiled": false } ],
      "zones": [ { "enemies": [ { "position": [-2, 0, 15] },
                                { "position": [2, 0, 15], "prefab": "Enemy" },
                                { "position": [0, 0, 18], "scale": 1.2 } ] } ] })",
                                        &data);
    ASSERT_TRUE(problems.empty()) << Describe(problems);
    // The builder captures its own copy of the level data, so it does not depend on the local
    // optional, which ends with the test.
    Prefab::Register("Looks", [d = *data](GameObject& root) { LevelLoader::Build(d, root); });
    Boot("Looks");
    const auto& enemies = level().PlatformZones[0].enemies;
    ASSERT_EQ(enemies.size(), 3u);
    // The first and third enemies name no prefab and take BossEnemy with its scale. The second
    // names "Enemy" and stays at 1. An enemy's own scale multiplies the prefab's, so the third
    // expects kBossScale * 1.2, not 1.2 alone.
    const float kBoss = EnemyLooks::kBossScale;
    EXPECT_FLOAT_EQ(enemies[0]->transform()->localScale().x, kBoss);
    EXPECT_FLOAT_EQ(enemies[1]->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(enemies[2]->transform()->localScale().x, kBoss * 1.2f);
    // The chosen skin is the one at randomID. It must be big and not randomizing, so the boss look
    // is fixed rather than drawn.
    auto bossy = [](Enemy* e) {
        auto* vc = e->GetComponent<VictimCustomization>();
        return vc->skins[static_cast<size_t>(vc->randomID)].big &&
               !vc->skins[static_cast<size_t>(vc->randomID)].randomizing;
    };
    EXPECT_TRUE(bossy(enemies[0]));
    EXPECT_TRUE(bossy(enemies[2]));

    Transform* root = level().transform();
    // Built platforms are numbered from 1 in list order: Platform1 has the edge colour, Platform2
    // turns tiling off.
    auto* planked = root->Find("Platform1")->gameObject()->GetComponent<MeshRenderer>();
    // Slot 0 takes the edge colour and slot 1 the platform's own colour; swapping the slots would
    // put the stripes on the edge.
    ASSERT_EQ(planked->sharedMaterials().size(), 2u);
    EXPECT_EQ(planked->sharedMaterials()[0]->color(), *Color::FromHex("#102030"));
    EXPECT_EQ(planked->sharedMaterials()[1]->color(), *Color::FromHex("#808080"));
    // Five stripes per unit of length: the platform is 3 long, so 3 * 5 = 15.
    EXPECT_EQ(planked->sharedMaterials()[1]->mainTextureScale(), Vector2(15, 0));
    auto* plain = root->Find("Platform2")->gameObject()->GetComponent<MeshRenderer>();
    // Without planking there is a single material and so no slot 1 to tile.
    EXPECT_EQ(plain->sharedMaterials().size(), 1u);

    // Ground tiles keep their size: the texture repeats once per kGroundTilesPerTexture tiles.
    GameObject* ground = root->Find("Ground")->gameObject();
    const Vector3 size = ground->transform()->localScale();
    const Vector2 tiling =
        ground->GetComponent<MeshRenderer>()->sharedMaterial()->mainTextureScale();
    // The length of ground that one repeat of the texture covers. Dividing the ground's size by it
    // gives the repeats, so a ground twice as long repeats twice as often.
    const float span = EnvironmentPrefabs::kGroundTile * EnvironmentPrefabs::kGroundTilesPerTexture;
    EXPECT_FLOAT_EQ(tiling.x, size.x / span);
    EXPECT_FLOAT_EQ(tiling.y, size.z / span);
}

TEST_F(LevelLooksTest, AMissingLevelEnemyPrefabFallsBackToThePlainEnemy) {
    std::optional<LevelLoader::LevelData> data;
    // The returned problems are ignored here, as the table test above checks them; this test is
    // about what gets built.
    ParseAndCheck(R"({"enemyPrefab": "Goblin",
                      "zones": [{"enemies": [{"position": [-2, 0, 15]}, {"position": [2, 0, 15]}]}]})",
                  &data);
    ASSERT_TRUE(data);
    Prefab::Register("Goblins", [d = *data](GameObject& root) { LevelLoader::Build(d, root); });
    // Cleared just before the boot, so the count below covers only what is logged from here on.
    log.Clear();
    Boot("Goblins");
    // Every enemy is there, plain, and the level says so once.
    ASSERT_EQ(level().PlatformZones[0].enemies.size(), 2u);
    EXPECT_FLOAT_EQ(level().PlatformZones[0].enemies[0]->transform()->localScale().x, 1.0f);
    // Two enemies rely on the missing prefab, so a message for each enemy would give 2 here.
    int said = 0;
    for (const auto& e : log.Entries())
        if (e.message.find("enemyPrefab: missing prefab \"Goblin\"") != std::string::npos) ++said;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace loader_test
