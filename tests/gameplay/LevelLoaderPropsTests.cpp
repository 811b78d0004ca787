// Props, invisible walls, victims and knock-back in level files: what they build, the
// problems the checker names, and the bot breaking cover in a level with props.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "gameplay/AddForce.h"
#include "gameplay/Autoplay.h"
#include "gameplay/InvisibleWall.h"
#include "gameplay/KBZ_DestructibleModule.h"
#include "gameplay/KBZ_Victim.h"
#include "gameplay/RagdollController.h"
#include "tests/gameplay/LevelLoaderFixture.h"

namespace loader_test {
namespace {

// One zone ahead and a second one reached along a path past x = 5.
nlohmann::json Doc(const char* extra) {
    // The raw string leaves the outer object open after the zones list, so `extra` lands at the
    // top level of the document before the brace is closed. It must therefore be empty or start
    // with a comma: `Doc("")` gives the plain two-zone level, while text without the comma is no
    // valid JSON and makes the parse throw.
    std::string text = R"({
      "zones": [
        { "enemies": [ { "position": [-2, 0, 15], "knockBack": true },
                       { "position": [2, 0, 17] } ] },
        { "enemies": [ { "position": [0, 0, 45] } ],
          "path": [[5, 0.932, 10], [5, 0.932, 25], [0, 0.932, 30]] }
      ])";
    text += extra;
    text += "}";
    return nlohmann::json::parse(text);
}

// Runs the same two stages on every case and gathers both in one list. Check needs a parsed level,
// so it is skipped when Parse returns none. Because the list is shared, a test that expects
// exactly one problem also shows that the other stage added nothing.
std::vector<LevelLoader::Problem> Problems(const char* extra) {
    std::vector<LevelLoader::Problem> problems;
    auto level = LevelLoader::Parse(Doc(extra), "Props.json", problems);
    if (level) LevelLoader::Check(*level, "Props.json", problems);
    return problems;
}

class LevelLoaderPropsTest : public LoaderFixture {};

TEST_F(LevelLoaderPropsTest, BuildsPropsWallsVictimsAndKnockBack) {
    // The loose crate shares the x and z of the first crate and sits at y = 0.9, the height of
    // that crate's top, so the checker accepts it as standing on an earlier prop.
    const char* extra = R"(,
      "props": [ { "prefab": "Crate", "position": [-1.5, 0, 11], "yaw": 20 },
                 { "prefab": "LooseCrate", "position": [-1.5, 0.9, 11] },
                 { "prefab": "Barrel", "position": [1, 0, 14] } ],
      "walls": [ { "center": [0, 3, 60], "size": [30, 6, 1], "yaw": 5 } ],
      "victims": [ { "position": [3, 0, 19] } ])";
    std::vector<LevelLoader::Problem> problems;
    auto data = LevelLoader::Parse(Doc(extra), "Props.json", problems);
    ASSERT_TRUE(data);
    LevelLoader::Check(*data, "Props.json", problems);
    // The streamed `front()` is evaluated only when the assertion fails, so it is not reached with
    // an empty list.
    ASSERT_TRUE(problems.empty()) << problems.front().ToString();
    // The lambda holds its own copy of the data, because the prefab is built later, inside Boot,
    // and the registration may outlive this test's locals.
    Prefab::Register("Props", [d = *data](GameObject& root) { LevelLoader::Build(d, root); });
    Boot("Props");

    auto props = FindObjectsOfType<KBZ_DestructibleModule>();
    ASSERT_EQ(props.size(), 3u);
    int loose = 0;
    for (auto* p : props) {
        EXPECT_TRUE(p->transform()->IsChildOf(&container()));
        EXPECT_FALSE(p->destructed);
        // Adds 1 for each body that is not kinematic. The crate and the barrel are held kinematic
        // and add 0, so the sum over the three props is 1.
        loose += !p->rb->isKinematic();
    }
    EXPECT_EQ(loose, 1);  // the loose crate rests under gravity
    auto walls = FindObjectsOfType<InvisibleWall>();
    ASSERT_EQ(walls.size(), 1u);
    // The container stands at the origin, so world values equal the authored ones: the wall's
    // first size entry, 30, comes back as its x scale, unaffected by the 5 degree yaw.
    EXPECT_NEAR(walls[0]->transform()->lossyScale().x, 30.0f, 1e-3f);
    EXPECT_NEAR(walls[0]->transform()->position().z, 60.0f, 1e-3f);
    auto victims = FindObjectsOfType<KBZ_Victim>();
    ASSERT_EQ(victims.size(), 1u);
    EXPECT_NEAR(victims[0]->transform()->position().x, 3.0f, 1e-3f);

    // Knock-back only where authored.
    int switched = 0, handlers = 0;
    // Sums over both enemies of zone 0, of which only the first is authored with knockBack. The
    // expected totals are thus those of a single enemy: one RagdollController and nine AddForce
    // components.
    for (Enemy* e : level().PlatformZones[0].enemies) {
        switched += e->GetComponent<RagdollController>() != nullptr;
        handlers += static_cast<int>(e->GetComponentsInChildren<AddForce>().size());
    }
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(handlers, 9);

    // Nothing broke on its own while the level stood.
    world.StepSeconds(2.0);
    // The scene is searched again after the wait, so the pointers gathered before it are not
    // relied on. The game has not been started here, so the two seconds test the stacked props at
    // rest under physics alone.
    for (auto* p : FindObjectsOfType<KBZ_DestructibleModule>()) EXPECT_FALSE(p->destructed);
}

TEST_F(LevelLoaderPropsTest, ProblemsNameTheFileAndField) {
    struct Case {
        const char* extra;
        // The path to the value as the checker writes it, with list positions counted from 0:
        // "props[0].yaw" is the yaw of the first prop.
        const char* field;
        const char* message;  // a part of it
    };
    // Each entry holds a single mistake, since the loop demands exactly one problem. The positions
    // matter: z = 0.5 is half a unit from the thrower's start at the origin, and the barrel at x =
    // 5, z = 18 lies on the path leg that runs along x = 5 from z = 10 to z = 25. A prop or victim
    // above y = 0 needs something under it.
    const Case cases[] = {
        {R"(, "props": [ { "prefab": "Crate", "position": [0, 0, 12], "size": 2 } ])",
         "props[0].size", "unknown key"},
        {R"(, "props": [ { "position": [0, 0, 12] } ])", "props[0].prefab", "missing"},
        {R"(, "props": [ { "prefab": "Crate" } ])", "props[0].position", "missing"},
        {R"(, "props": [ { "prefab": "Sofa", "position": [0, 0, 12] } ])", "props[0].prefab",
         "missing prefab \"Sofa\""},
        {R"(, "props": [ { "prefab": "Crate", "position": [0, 0.5, 12] } ])", "props[0].position",
         "nothing to stand on"},
        {R"(, "props": [ { "prefab": "Crate", "position": [0, 0, 0.5] } ])", "props[0].position",
         "where the thrower stands in zones[0]"},
        {R"(, "props": [ { "prefab": "Barrel", "position": [5, 0, 18] } ])", "props[0].position",
         "in the way of the travel into zones[1]"},
        {R"(, "props": [ { "prefab": "Crate", "position": [0, 0, 12], "yaw": "left" } ])",
         "props[0].yaw", "expected a number"},
        {R"(, "props": { "prefab": "Crate" })", "props", "expected a list"},
        {R"(, "walls": [ { "center": [0, 2, 60], "size": [10, 0, 1] } ])", "walls[0].size",
         "every edge must be above 0"},
        {R"(, "walls": [ { "size": [10, 2, 1] } ])", "walls[0].center", "missing"},
        {R"(, "victims": [ { "position": [0, 3, 20] } ])", "victims[0].position",
         "nothing to stand on"},
        {R"(, "victims": [ { "position": [2, 0, 20], "prefab": "Nobody" } ])", "victims[0].prefab",
         "missing prefab"},
        {R"(, "victims": [ { "position": [2, 0, 20], "mood": "calm" } ])", "victims[0].mood",
         "unknown key"},
    };
    for (const Case& c : cases) {
        auto problems = Problems(c.extra);
        // The count is asserted before `problems[0]` is read below. A wrong count ends the whole
        // test, so later cases are not run; the message guards the empty list itself.
        ASSERT_EQ(problems.size(), 1u) << c.extra << "\n"
                                       << (problems.empty() ? "" : problems[0].ToString());
        EXPECT_EQ(problems[0].file, "Props.json");
        EXPECT_EQ(problems[0].field, c.field) << c.extra;
        // Only a part of the message is looked for, so the wording around it can change without
        // touching the table.
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].ToString();
    }
    // An enemy's knock-back must be true or false.
    std::vector<LevelLoader::Problem> problems;
    // `extra` can only add top-level keys, so a value inside the fixed zones text is changed on
    // the parsed document instead. The number 1 must be refused and not be read as true. Check is
    // not run, so the problem has to come from Parse.
    auto doc = Doc("");
    doc["zones"][0]["enemies"][1]["knockBack"] = 1;
    LevelLoader::Parse(doc, "Props.json", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, "zones[0].enemies[1].knockBack");
}

TEST_F(LevelLoaderPropsTest, StacksStandOnTheTopOfAnEarlierProp) {
    struct Case {
        const char* extra;
        // True demands an empty problem list; false is satisfied by one problem or several.
        bool clean;
    };
    // A crate's top is 0.9 above its base. The good stack climbs 0, 0.9, 1.8, and a sideways shift
    // of 0.1 is still supported. A base at 1.2 leaves a gap of 0.3, and a shift of 1.5 puts the
    // upper crate off the lower one.
    const Case cases[] = {
        {R"(, "props": [ { "prefab": "Crate", "position": [0, 0, 12] },
                         { "prefab": "LooseCrate", "position": [0.1, 0.9, 12] },
                         { "prefab": "Barrel", "position": [0, 1.8, 12] } ])",
         true},
        // Above the crate's top, and beside it.
        {R"(, "props": [ { "prefab": "Crate", "position": [0, 0, 12] },
                         { "prefab": "Crate", "position": [0, 1.2, 12] } ])",
         false},
        {R"(, "props": [ { "prefab": "Crate", "position": [0, 0, 12] },
                         { "prefab": "Crate", "position": [1.5, 0.9, 12] } ])",
         false},
        // The prop below must come first.
        {R"(, "props": [ { "prefab": "Crate", "position": [0, 0.9, 12] },
                         { "prefab": "Crate", "position": [0, 0, 12] } ])",
         false},
    };
    for (const Case& c : cases) {
        auto problems = Problems(c.extra);
        EXPECT_EQ(problems.empty(), c.clean) << c.extra << "\n"
                                             << (problems.empty() ? "" : problems[0].ToString());
    }
}

}  // namespace
}  // namespace loader_test

namespace loader_test {
namespace {

// The bot against cover: two enemies standing still, the right-hand one hidden behind two
// stacked crates.
class AutoplayCoverTest : public LoaderFixture {
protected:
    void SetUp() override {
        // At walkSpeed 0.01 an enemy covers only 0.2 units in 20 seconds, so the layout holds for
        // the whole test. The straight line from the thrower at the origin to the enemy at (3, 20)
        // crosses z = 14 at x = 3 * 14 / 20 = 2.1, which the crates at x = 2.3 cover.
        const char* text = R"({
          "zones": [ { "enemies": [ { "position": [-3, 0, 20], "walkSpeed": 0.01 },
                                    { "position": [3, 0, 20], "walkSpeed": 0.01 } ] } ],
          "props": [ { "prefab": "Crate", "position": [2.3, 0, 14] },
                     { "prefab": "Crate", "position": [2.3, 0.9, 14] } ] })";
        std::vector<LevelLoader::Problem> problems;
        auto data = LevelLoader::Parse(nlohmann::json::parse(text), "Cover.json", problems);
        ASSERT_TRUE(data && problems.empty());
        Prefab::Register("Cover", [d = *data](GameObject& root) { LevelLoader::Build(d, root); });
        Boot("Cover");
        world.StepSeconds(1.0);
        Brisk::GameManager::Instance->StartGame();
        world.StepSeconds(0.5);
        // The conditional picks which pointer is assigned. With the container at the origin, world
        // x has the authored sign: -3 is the enemy in the open, 3 the one behind the crates.
        for (Enemy* e : level().PlatformZones[0].enemies)
            (e->transform()->position().x < 0 ? visible : hidden) = e;
        for (auto* p : FindObjectsOfType<KBZ_DestructibleModule>()) cover.push_back(p);
        // Added last, so the bot has no part in the settling time or the first half second of the
        // started game, and a test can still set its options before it acts.
        bot = GameObject::Create("Bot")->AddComponent<Autoplay>();
    }
    bool CoverBroken() const {
        for (auto* p : cover)
            if (p->destructed) return true;
        return false;
    }

    // Plain pointers to objects of the world, filled by SetUp and not owned here. The tests read
    // `defeated` and `destructed` through them after the hit.
    Enemy* visible = nullptr;
    Enemy* hidden = nullptr;
    std::vector<KBZ_DestructibleModule*> cover;
    Autoplay* bot = nullptr;
};

TEST_F(AutoplayCoverTest, BreaksTheCoverOfAHiddenEnemyOnceNoneIsInView) {
    ASSERT_TRUE(visible && hidden);
    Vector2 pixel;
    // No frame is played between these two calls, so the added fourth argument alone turns the
    // answer for the same hidden enemy from no aim point to one.
    EXPECT_FALSE(bot->FindAimPoint(*hidden, true, pixel));
    EXPECT_TRUE(bot->FindAimPoint(*hidden, true, pixel, true));
    // The wait ends on the first check that finds the enemy in the open defeated, so the cover is
    // inspected before the bot has had further frames to turn to it. The second wait then runs to
    // the end of the game, which needs the hidden enemy down too.
    ASSERT_TRUE(StepUntil([&] { return visible->defeated; }, 10.0));
    EXPECT_FALSE(CoverBroken());  // not while a target was in view
    ASSERT_TRUE(StepUntil([&] { return !Outcomes::ends.empty(); }, 20.0));
    EXPECT_TRUE(Outcomes::ends[0]);
    EXPECT_TRUE(hidden->defeated);
    EXPECT_TRUE(CoverBroken());
}

TEST_F(AutoplayCoverTest, WithoutBreakingCoverTheHiddenEnemyIsLeftAlone) {
    // Set before the bot has played a frame, so the option holds from its first decision.
    bot->breakCover = false;
    ASSERT_TRUE(StepUntil([&] { return visible->defeated; }, 10.0));
    // The count is taken once the visible enemy is down. Three more seconds must leave it
    // unchanged, which shows that the bot holds its throws and not merely that they miss.
    const int afterKill = bot->throws;
    world.StepSeconds(3.0);
    EXPECT_EQ(bot->throws, afterKill);
    EXPECT_FALSE(hidden->defeated);
    EXPECT_FALSE(CoverBroken());
}

}  // namespace
}  // namespace loader_test
