// The level flow at the edges: enemies of the next zone killed during the pause after a zone
// is cleared (the level can still be won, on the same timings), a level with no enemy at all,
// the arrival height, a zone entered without waypoints, and the camera of an end zone.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/cameras/VirtualCamera.h"
#include "gameplay/ShootGameCam.h"
#include "tests/gameplay/ShooterGameFixture.h"

namespace ShooterTest {
namespace {

using Names = std::vector<std::string>;

struct PauseCase {
    const char* name;
    int nextZoneEnemies;    // enemies of zone 1
    int killedDuringPause;  // how many of them die in the pause after zone 0 is cleared
    bool endZoneAfter;      // an end zone follows zone 1
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class LevelPauseKillTest : public ShooterFixture,
                           public ::testing::WithParamInterface<PauseCase> {};

// Zone 0 is cleared; half a second into the 1 s pause (throwing is still on) enemies of zone
// 1 are killed. Zone 0 stays cleared, the travel starts 1 s after the clearing kill, zone 1
// waits only for its enemies still standing (none: cleared on arrival), and the level is won.
TEST_P(LevelPauseKillTest, EnemiesOfTheNextZoneKilledInThePauseCountForTheirOwnZone) {
    const PauseCase c = GetParam();
    LevelSpec spec;
    spec.zones.push_back({{{0, 0, 40}}, {}, false});
    ZoneSpec next{{}, {{0, 0.932f, 10}}, false};
    for (int i = 0; i < c.nextZoneEnemies; ++i)
        next.enemies.push_back({-3.0f + 3.0f * static_cast<float>(i), 0, 60});
    spec.zones.push_back(next);
    if (c.endZoneAfter) spec.zones.push_back({{}, {{0, 0.932f, 16}}, true});
    Boot(spec);
    StartGame();
    world.StepSeconds(0.2);
    std::vector<Enemy*> ahead;
    for (int i = 0; i < c.nextZoneEnemies; ++i) ahead.push_back(&enemy(1, i));

    const float clearedAt = Time::realtimeSinceStartup();
    enemy(0, 0).Death();
    EXPECT_EQ(level().PlatformZones[0].nbrEnemies, 0.0f);
    world.StepSeconds(0.5);
    ASSERT_TRUE(thrower().canShoot) << "throwing stays on during the pause";
    for (int i = 0; i < c.killedDuringPause; ++i) ahead[static_cast<std::size_t>(i)]->Death();
    EXPECT_EQ(level().PlatformZones[0].nbrEnemies, 0.0f) << "not driven below 0";
    EXPECT_EQ(level().currentPlatformID, 0);
    EXPECT_EQ(level().defeated, static_cast<float>(1 + c.killedDuringPause));

    // The pause keeps its 1 s of real time, slow motion or not.
    ASSERT_TRUE(StepUntil([&] { return level().currentPlatformID == 1; }, 1.0));
    EXPECT_NEAR(Time::realtimeSinceStartup() - clearedAt, 1.0f, 1.5f / 60.0f);
    EXPECT_EQ(level().PlatformZones[1].nbrEnemies,
              static_cast<float>(c.nextZoneEnemies - c.killedDuringPause));
    ASSERT_TRUE(StepUntil([&] { return thrower().canShoot; }, 10.0));
    const float arrivedAt = Time::realtimeSinceStartup();
    const float arrivedAtGameTime = Time::time();

    const int standing = c.nextZoneEnemies - c.killedDuringPause;
    if (standing > 0) {
        world.StepSeconds(0.5);
        EXPECT_EQ(recorder->Names(), Names{"start"}) << "the zone still waits for its enemies";
        for (int i = c.killedDuringPause; i < c.nextZoneEnemies; ++i)
            ahead[static_cast<std::size_t>(i)]->Death();
    }
    if (!c.endZoneAfter) {
        // Zone 1 is the last: won as its count reaches 0 (on arrival when none was left).
        EXPECT_EQ(recorder->Names(), (Names{"start", "win"}));
        if (standing == 0) {
            EXPECT_EQ(recorder->entries.back().realTime, arrivedAt);
        }
        return;
    }
    // Then the pause, the travel into the end zone and the win 0.5 s (game time) later.
    const float zoneClearedAt = Time::realtimeSinceStartup();
    ASSERT_TRUE(StepUntil([&] { return level().currentPlatformID == 2; }, 1.5));
    EXPECT_NEAR(Time::realtimeSinceStartup() - zoneClearedAt, 1.0f, 1.5f / 60.0f);
    ASSERT_TRUE(StepUntil([&] { return recorder->entries.size() == 2; }, 10.0));
    EXPECT_EQ(recorder->Names(), (Names{"start", "win"}));
    EXPECT_GT(recorder->entries.back().time, arrivedAtGameTime + 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Sequences, LevelPauseKillTest,
                         ::testing::Values(PauseCase{"one of two, last zone", 2, 1, false},
                                           PauseCase{"both of two, last zone", 2, 2, false},
                                           PauseCase{"one of two, end zone after", 2, 1, true},
                                           PauseCase{"the only one, end zone after", 1, 1, true}),
                         [](const auto& info) { return std::to_string(info.index); });

class LevelEdgeTest : public ShooterFixture {};

TEST_F(LevelEdgeTest, ALevelWithoutEnemiesShowsNoProgressRatherThanNaN) {
    LevelSpec spec;
    spec.zones.push_back({{}, {}, false});
    spec.zones.push_back({{}, {{0, 0.932f, 6}}, true});
    Boot(spec);
    world.StepFrames(2);
    EXPECT_EQ(level().enemiesCount, 0.0f);
    EXPECT_FALSE(std::isnan(level().progression));
    EXPECT_EQ(level().progression, 0.0f);
}

// After every travel the thrower stands at its arrival height, 0.932 in the level's space,
// wherever the path ended; a zone with no waypoints is entered where the thrower stands.
struct ArrivalCase {
    const char* name;
    std::vector<Vector3> path;
    Vector3 arrival;  // in the level's space
};
void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

class LevelArrivalTest : public ShooterFixture,
                         public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(LevelArrivalTest, TheThrowerArrivesAtItsHeightAndEnemiesOfTheZoneWalk) {
    const ArrivalCase& c = GetParam();
    LevelSpec spec;
    spec.zones.push_back({{{0, 0, 40}}, {}, false});
    spec.zones.push_back({{{0, 0, 60}}, c.path, false});
    Boot(spec);
    StartGame();
    Enemy* next = &enemy(1, 0);
    enemy(0, 0).Death();
    ASSERT_TRUE(StepUntil([&] { return level().currentPlatformID == 1; }, 2.0));
    if (c.path.empty()) {
        EXPECT_TRUE(thrower().canShoot) << "arrived as the travel began";
    }
    ASSERT_TRUE(StepUntil([&] { return thrower().canShoot; }, 10.0));
    Transform* t = thrower().transform();
    EXPECT_FLOAT_EQ(t->localPosition().y, c.arrival.y);
    EXPECT_NEAR(t->localPosition().x, c.arrival.x, 1e-3f);
    EXPECT_NEAR(t->localPosition().z, c.arrival.z, 1e-3f);
    world.StepSeconds(1.1);  // every walk delay is over
    EXPECT_GT(next->CurrentSpeed(), 0.0f) << "the new zone's enemies walk";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LevelArrivalTest,
    ::testing::Values(
        ArrivalCase{"path ending high", {{0, 0.932f, 5}, {2, 3.0f, 10}}, {2, 0.932f, 10}},
        ArrivalCase{"path ending on the ground", {{-1, 0.0f, 8}}, {-1, 0.932f, 8}},
        ArrivalCase{"no waypoints", {}, {0, 0.932f, 0}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(LevelEdgeTest, TheCameraLooksAtTheEndZonesPointAndFramesEveryOtherZonesGroup) {
    LevelSpec spec;
    spec.zones.push_back({{{0, 0, 40}}, {}, false});
    spec.zones.push_back({{{0, 0, 60}}, {{0, 0.932f, 6}}, false});
    spec.zones.push_back({{}, {{0, 0.932f, 12}}, true});
    Boot(spec);
    VirtualCamera* vcam = ShootGameCam::instance->playerCam.get();
    ASSERT_NE(vcam, nullptr);
    auto target = [&](int zone) {
        return level().PlatformZones[static_cast<std::size_t>(zone)].targetGroup.get();
    };
    EXPECT_EQ(vcam->lookAt.get(), target(0));
    StartGame();
    enemy(0, 0).Death();
    ASSERT_TRUE(StepUntil([&] { return level().currentPlatformID == 1; }, 2.0));
    EXPECT_EQ(vcam->lookAt.get(), target(1));
    EXPECT_EQ(ShootGameCam::instance->targetGroup->transform(), target(1));
    ASSERT_TRUE(StepUntil([&] { return thrower().canShoot; }, 5.0));
    enemy(1, 0).Death();
    ASSERT_TRUE(StepUntil([&] { return level().currentPlatformID == 2; }, 2.0));
    // The end zone's target is a point, not a group: looked at, and the last group is kept.
    EXPECT_EQ(vcam->lookAt.get(), target(2));
    EXPECT_EQ(ShootGameCam::instance->targetGroup->transform(), target(1));
}

}  // namespace
}  // namespace ShooterTest
