// The level flow zone by zone: the current zone's enemies walk at the start, deaths are
// tallied for the HUD, a cleared zone leads after 1 s of real time to the travel (throwing off)
// into the next zone, and the game is won on the last zone or 0.5 s after arriving in an end
// zone.
#include <gtest/gtest.h>

#include <vector>

#include "tests/gameplay/ShooterGameFixture.h"

namespace ShooterTest {
namespace {

// Two zones of enemies far enough away that they never reach the thrower during a test, and
// an end zone.
LevelSpec ThreeZones() {
    LevelSpec spec;
    spec.zones.push_back({{{-2, 0, 40}, {2, 0, 42}}, {}, false});
    spec.zones.push_back({{{0, 0, 80}}, {{1, 0.932f, 10}, {0, 0.932f, 20}}, false});
    spec.zones.push_back({{}, {{0, 0.932f, 30}}, true});
    return spec;
}

class LevelFlowTest : public ShooterFixture {};

TEST_F(LevelFlowTest, GameStartWalksOnlyTheCurrentZone) {
    Boot(ThreeZones());
    EXPECT_EQ(level().currentPlatformID, 0);
    EXPECT_EQ(level().PlatformZones[0].nbrEnemies, 2.0f);
    StartGame();
    world.StepSeconds(1.1);  // every walk delay (0..1 s) is over
    EXPECT_GT(enemy(0, 0).CurrentSpeed(), 0.0f);
    EXPECT_GT(enemy(0, 1).CurrentSpeed(), 0.0f);
    EXPECT_EQ(enemy(1, 0).CurrentSpeed(), 0.0f);
}

TEST_F(LevelFlowTest, DeathsFeedTheProgressionUntilTheGameEnds) {
    LevelSpec spec = ThreeZones();
    spec.strays = {{6, 0, 90}};  // counted, though no zone lists it
    Boot(spec);
    world.Step();
    EXPECT_EQ(level().enemiesCount, 4.0f);
    EXPECT_EQ(level().progression, 0.0f);  // shown before the game starts too
    StartGame();
    Enemy* second = &enemy(0, 1);
    enemy(0, 0).Death();
    world.Step();
    EXPECT_FLOAT_EQ(level().progression, 0.25f);
    EXPECT_EQ(level().PlatformZones[0].nbrEnemies, 1.0f);
    // The dead enemy has left the zone's list; the live one stays.
    ASSERT_EQ(level().PlatformZones[0].enemies.size(), 1u);
    EXPECT_EQ(level().PlatformZones[0].enemies[0].get(), second);
    second->Death();
    world.Step();
    EXPECT_FLOAT_EQ(level().progression, 0.5f);

    Brisk::GameManager::Instance->EndGame(false);
    // The stray dies after the end: the tally moves, the bar's value does not.
    Enemy* stray = level().gameObject()->GetComponentsInChildren<Enemy>().back();
    stray->Death();
    world.Step();
    EXPECT_EQ(level().defeated, 3.0f);
    EXPECT_FLOAT_EQ(level().progression, 0.5f);
}

TEST_F(LevelFlowTest, ClearedZoneTravelsAfterOneRealSecondWithThrowingOff) {
    Boot(ThreeZones());
    StartGame();
    world.StepSeconds(0.3);
    ASSERT_TRUE(thrower().canShoot);
    Enemy* second = &enemy(0, 1);
    enemy(0, 0).Death();
    second->Death();
    // The kill's slow motion slows game time, not the pause.
    world.StepSeconds(0.9);
    EXPECT_EQ(level().currentPlatformID, 0);
    EXPECT_LT(Time::time(), Time::unscaledTime());
    world.StepSeconds(0.15);
    EXPECT_EQ(level().currentPlatformID, 1);
    EXPECT_FALSE(thrower().canShoot);
    EXPECT_EQ(level().PlatformZones[1].nbrEnemies, 1.0f);
    ASSERT_EQ(level().pathPos.size(), 2u);

    // A release while travelling throws nothing.
    Tap({0.5f, 0.6f});
    world.StepSeconds(0.3);
    EXPECT_TRUE(Projectiles().empty());

    ASSERT_TRUE(StepUntil([&] { return thrower().canShoot; }, 10.0));
    Transform* t = thrower().transform();
    EXPECT_NEAR(t->position().z, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.932f);
    world.StepSeconds(1.1);
    EXPECT_GT(enemy(1, 0).CurrentSpeed(), 0.0f);
}

TEST_F(LevelFlowTest, TravelTakesThePointsWhereTheyAreWhenItStarts) {
    Boot(ThreeZones());
    StartGame();
    Transform* last = level().PlatformZones[1].pointsToCome.back().get();
    last->SetPosition({3, 0.932f, 25});  // moved during the fight
    Enemy* second = &enemy(0, 1);
    enemy(0, 0).Death();
    second->Death();
    ASSERT_TRUE(StepUntil([&] { return level().currentPlatformID == 1; }, 2.0));
    last->SetPosition({-3, 0.932f, 15});  // moved during the travel: ignored
    ASSERT_TRUE(StepUntil([&] { return thrower().canShoot; }, 10.0));
    EXPECT_NEAR(thrower().transform()->position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(thrower().transform()->position().z, 25.0f, 1e-3f);
}

TEST_F(LevelFlowTest, LastZoneWithEnemiesWinsAtOnce) {
    LevelSpec spec;
    spec.zones.push_back({{{0, 0, 40}}, {}, false});
    Boot(spec);
    StartGame();
    world.Step();
    enemy(0, 0).Death();
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"start", "win"}));
    EXPECT_TRUE(level().isCompleted);
    world.StepSeconds(2.0);
    EXPECT_EQ(level().currentPlatformID, 0);  // no travel
}

TEST_F(LevelFlowTest, EndZoneWinsHalfAGameSecondAfterArrival) {
    LevelSpec spec;
    spec.zones.push_back({{{0, 0, 40}}, {}, false});
    spec.zones.push_back({{}, {{0, 0.932f, 6}}, true});
    Boot(spec);
    StartGame();
    enemy(0, 0).Death();
    ASSERT_TRUE(StepUntil([&] { return level().currentPlatformID == 1; }, 2.0));
    ASSERT_TRUE(StepUntil([&] { return thrower().canShoot; }, 5.0));
    float arrived = Time::time();
    ASSERT_TRUE(StepUntil([&] { return recorder->entries.size() == 2; }, 2.0));
    EXPECT_EQ(recorder->entries.back().what, "win");
    EXPECT_NEAR(recorder->entries.back().time - arrived, 0.5f, 0.02f);
}

TEST_F(LevelFlowTest, EmptyOrdinaryZoneNeverClears) {
    LevelSpec spec;
    spec.zones.push_back({{{0, 0, 40}}, {}, false});
    spec.zones.push_back({{}, {{0, 0.932f, 6}}, false});
    spec.zones.push_back({{{0, 0, 60}}, {{0, 0.932f, 12}}, false});
    Boot(spec);
    StartGame();
    enemy(0, 0).Death();
    ASSERT_TRUE(
        StepUntil([&] { return thrower().canShoot && level().currentPlatformID == 1; }, 5.0));
    world.StepSeconds(3.0);
    EXPECT_EQ(level().currentPlatformID, 1);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"start"}));
}

TEST_F(LevelFlowTest, DeathsCountOnceAgainstTheZoneTheEnemyBelongsTo) {
    LevelSpec spec = ThreeZones();
    spec.strays = {{6, 0, 90}};
    Boot(spec);
    StartGame();
    Enemy* first = &enemy(0, 0);
    Enemy* second = &enemy(0, 1);
    Enemy* ahead = &enemy(1, 0);
    Enemy* stray = level().gameObject()->GetComponentsInChildren<Enemy>().back();
    // A zone-1 enemy dies while zone 0 is current: zone 0 still waits for its own two.
    ahead->Death();
    EXPECT_EQ(level().PlatformZones[0].nbrEnemies, 2.0f);
    // An enemy that no zone lists counts against the current zone.
    stray->Death();
    EXPECT_EQ(level().PlatformZones[0].nbrEnemies, 1.0f);
    first->Death();
    EXPECT_EQ(level().PlatformZones[0].nbrEnemies, 0.0f);
    // A later death leaves the cleared zone at 0, and a death reported twice counts once.
    second->Death();
    second->Death();
    EXPECT_EQ(level().PlatformZones[0].nbrEnemies, 0.0f);
    EXPECT_EQ(level().defeated, 4.0f);
    // Zone 1 lost its only enemy ahead of time: it is cleared on arrival, and the end zone
    // follows.
    ASSERT_TRUE(StepUntil([&] { return level().currentPlatformID == 1; }, 2.0));
    EXPECT_EQ(level().PlatformZones[1].nbrEnemies, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return recorder->entries.size() == 2; }, 20.0));
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"start", "win"}));
    EXPECT_EQ(level().currentPlatformID, 2);
}

TEST_F(LevelFlowTest, ALostGameIsNotTurnedIntoAWin) {
    LevelSpec spec;
    spec.zones.push_back({{{0, 0, 40}}, {}, false});
    Boot(spec);
    StartGame();
    Brisk::GameManager::Instance->EndGame(false);
    enemy(0, 0).Death();  // a last projectile still in flight after the fall
    world.StepSeconds(1.0);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"start", "loss"}));
}

// The list pruning on a death: a defeated entry goes with every missing one, and the entry
// that slides into its place waits for a later pass.
TEST_F(LevelFlowTest, PruningSkipsTheEntryThatSlidesIn) {
    LevelSpec spec;
    spec.zones.push_back(
        {{{-4, 0, 40}, {-2, 0, 40}, {0, 0, 40}, {2, 0, 40}, {4, 0, 40}}, {}, false});
    Boot(spec);
    struct Case {
        const char* name;
        std::vector<char> entries;  // D defeated, L live, M missing
        std::vector<char> expected;
    };
    const std::vector<Case> cases = {
        {"two defeated in a row", {'D', 'D', 'L'}, {'D', 'L'}},
        {"missing before a defeated one", {'L', 'M', 'D'}, {'L'}},
        {"missing after a defeated one", {'D', 'M', 'L', 'D'}, {'L'}},
        {"nothing to prune", {'L', 'M', 'L'}, {'L', 'M', 'L'}},
    };
    std::vector<Enemy*> pool;
    for (int i = 0; i < 5; ++i) pool.push_back(&enemy(0, i));
    for (const Case& c : cases) {
        PlatformZone zone;
        std::vector<char> kinds;
        std::size_t next = 0;
        for (char k : c.entries) {
            if (k == 'M') {
                zone.enemies.emplace_back();  // a destroyed entry reads null
                continue;
            }
            Enemy* e = pool[next++];
            e->defeated = (k == 'D');
            zone.enemies.emplace_back(e);
        }
        zone.PruneDefeated();
        std::vector<char> got;
        for (auto& ref : zone.enemies) got.push_back(!ref ? 'M' : (ref->defeated ? 'D' : 'L'));
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace ShooterTest
