// The enemy at the edges: its speed never goes below 0, it attacks only when strictly closer
// than attackDistance, it leaves a thrower already knocked down alone, and a launch without
// slow motion leaves time alone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "tests/gameplay/EnemyFixture.h"

namespace GameplayTest {
namespace {

class EnemyEdgeTest : public EnemyFixture {
protected:
    // An enemy of zone 0 that stands exactly where it is put: its walking capsule is off, so
    // only the attack rule can act on it.
    Enemy* StandingEnemy(const Vector3& at) {
        Enemy* e = SpawnEnemy(at);
        world.Step();
        e->controller->SetEnabled(false);
        return e;
    }
    bool Attacked(const Enemy* e) const {
        return e->animator->currentState() == AnimatorState::Attack;
    }
};

TEST_F(EnemyEdgeTest, SpeedNeverGoesBelowZeroAndWalkFollowsIt) {
    Enemy* enemy = SpawnEnemy({0, 0, 8});
    world.Step();
    struct Case {
        float set, speed;
        bool walk;
    } cases[] = {{2.5f, 2.5f, true},
                 {-3.0f, 0.0f, false},
                 {0.0f, 0.0f, false},
                 {0.25f, 0.25f, true},
                 {-0.001f, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        enemy->SetCurrentSpeed(c.set);
        EXPECT_EQ(enemy->CurrentSpeed(), c.speed);
        EXPECT_EQ(enemy->animator->GetBool("Walk"), c.walk);
    }
}

struct ReachCase {
    float distance;
    bool attacks;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.distance << " away"; }

class EnemyReachTest : public EnemyEdgeTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(EnemyReachTest, AttacksOnlyWhenStrictlyCloserThanTheAttackDistance) {
    const ReachCase c = GetParam();
    Enemy* enemy = StandingEnemy({0, 0, c.distance});
    ASSERT_EQ(enemy->attackDistance, 3.0f);
    ASSERT_EQ(Vector3::Distance(enemy->transform()->position(), thrower->transform()->position()),
              c.distance);
    world.StepSeconds(1.0);
    EXPECT_EQ(Vector3::Distance(enemy->transform()->position(), thrower->transform()->position()),
              c.distance)
        << "stood still";
    EXPECT_EQ(Attacked(enemy), c.attacks);
    EXPECT_EQ(thrower->isDefeated, c.attacks);
    EXPECT_EQ(ends->ends, c.attacks ? std::vector<bool>{false} : std::vector<bool>{});
}

INSTANTIATE_TEST_SUITE_P(Distances, EnemyReachTest,
                         ::testing::Values(ReachCase{3.5f, false}, ReachCase{3.0f, false},
                                           ReachCase{2.99f, true}, ReachCase{1.0f, true}));

TEST_F(EnemyEdgeTest, AThrowerAlreadyDefeatedIsLeftAlone) {
    Enemy* enemy = StandingEnemy({0, 0, 2});
    enemy->controller->SetEnabled(true);
    enemy->SetCurrentSpeed(enemy->walkSpeed);
    thrower->isDefeated = true;
    world.StepSeconds(1.0);
    EXPECT_FALSE(Attacked(enemy));
    EXPECT_EQ(enemy->CurrentSpeed(), enemy->walkSpeed) << "not stopped to attack";
    EXPECT_TRUE(enemy->controller->enabled());
    EXPECT_TRUE(enemy->animator->GetBool("Walk"));
    EXPECT_TRUE(ends->ends.empty());
}

TEST_F(EnemyEdgeTest, ALaunchWithoutSlowMotionLeavesTimeAlone) {
    for (bool slomo : {false, true}) {
        SCOPED_TRACE(slomo ? "with slow motion" : "without");
        Enemy* enemy = SpawnEnemy({slomo ? 3.0f : -3.0f, 0, 8});
        SpawnEnemy({8, 0, 40});  // keeps the zone from being cleared
        world.Step();
        enemy->SendFlying(slomo);
        EXPECT_TRUE(enemy->defeated);
        EXPECT_FALSE(enemy->animator->enabled());
        float slowest = 1.0f;
        for (int i = 0; i < 30; ++i) {
            world.Step();
            slowest = Mathf::Min(slowest, Time::timeScale());
        }
        if (slomo) {
            EXPECT_NEAR(slowest, 0.3f, 0.01f);
        } else {
            EXPECT_EQ(slowest, 1.0f);
        }
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
        // Sent flying is not a death: the level is not told.
        EXPECT_EQ(level->defeated, 0.0f);
    }
}

}  // namespace
}  // namespace GameplayTest
