// Head hits: a projectile that probes its way into the head kills on the next frame; one that
// touches the head's volume takes all hit points and leaves the death to the next counted hit;
// a direct head hit kills at once; a defeated enemy's head ignores everything.
#include <gtest/gtest.h>

#include <string>

#include "tests/gameplay/EnemyFixture.h"

namespace GameplayTest {
namespace {

class HeadshotTest : public EnemyFixture {
protected:
    SimpleProjectile* ThrowAt(const Vector3& aim) {
        SimpleProjectile* p = Throw({aim.x, aim.y, 0.5f}, aim);
        EXPECT_TRUE(StepUntil([&] { return !p->enabled(); }, 2.0));
        return p;
    }
    // A point inside the head's volume.
    static Vector3 InHead(HeadshotDetector* head) {
        return head->transform()->TransformPoint({0, 0.12f, 0});
    }
};

const Vector3 kEnemyAt{0, 0, 8};
const Vector3 kHead{0, 1.72f, 8};

TEST_F(HeadshotTest, AHeadHitByProbeKillsOnTheNextFrame) {
    Enemy* enemy = SpawnEnemy(kEnemyAt);
    world.Step();
    SimpleProjectile* p = ThrowAt(kHead);
    HeadshotDetector* head = Head(enemy);
    EXPECT_TRUE(p->transform()->IsChildOf(head->transform()));
    world.Step();
    EXPECT_TRUE(enemy->defeated);
    EXPECT_TRUE(head->dead);
    world.StepFrames(10);
    EXPECT_EQ(level->defeated, 1.0f);  // reported once
}

TEST_F(HeadshotTest, AHeadContactTakesAllHitPointsAndTheNextCountedHitKills) {
    Enemy* enemy = SpawnEnemy(kEnemyAt);
    world.Step();
    HeadshotDetector* head = Head(enemy);
    SimpleProjectile* p = InertProjectile({0, 5, 0});
    world.Step();
    MoveTo(p, InHead(head));
    EXPECT_TRUE(head->dead);
    EXPECT_EQ(enemy->HP, 0);
    EXPECT_FALSE(enemy->defeated);  // the contact rule does not start the death itself
    // Stuck in the head: the projectile and its model hang under the detector.
    ASSERT_EQ(head->transform()->childCount(), 2);
    EXPECT_EQ(head->transform()->GetChild(0), p->transform());
    EXPECT_EQ(head->transform()->GetChild(1), p->rootProjectile.get());
    EXPECT_TRUE(Quaternion::Angle(p->rootProjectile->localRotation(), Quaternion::Euler(90, 0, 0)) <
                0.01f);
    EXPECT_NEAR(Vector3::Distance(p->transform()->GetChild(1)->localPosition(), {0, 0, 0.1f}), 0.0f,
                1e-5f);
    EXPECT_EQ(ChildrenNamed(p->rootProjectile, std::string(ProjectilePrefabs::kDeathParticle)), 1);
    world.StepFrames(5);
    EXPECT_FALSE(enemy->defeated);

    SimpleProjectile* next = InertProjectile({0, 5, 0});
    world.Step();
    MoveTo(next, {0, 1.0f, 8});
    EXPECT_TRUE(enemy->defeated);
    EXPECT_EQ(level->defeated, 1.0f);
}

TEST_F(HeadshotTest, TheHeadOfADefeatedEnemyIgnoresProjectiles) {
    Enemy* enemy = SpawnEnemy(kEnemyAt);
    world.Step();
    enemy->Death();
    world.StepSeconds(0.5);
    HeadshotDetector* head = Head(enemy);
    SimpleProjectile* p = InertProjectile({0, 5, 0});
    world.Step();
    MoveTo(p, InHead(head));
    EXPECT_EQ(head->transform()->childCount(), 0);
    EXPECT_FALSE(head->dead);
    EXPECT_EQ(level->defeated, 1.0f);
}

TEST_F(HeadshotTest, ADirectHeadHitKillsAtOnce) {
    Enemy* enemy = SpawnEnemy(kEnemyAt);
    world.Step();
    HeadshotDetector* head = Head(enemy);
    SimpleProjectile* p = InertProjectile({0, 5, 0});
    world.Step();
    head->DamageHead(p);
    EXPECT_TRUE(enemy->defeated);
    EXPECT_EQ(enemy->HP, 0);
    EXPECT_EQ(level->defeated, 1.0f);
    EXPECT_EQ(p->rootProjectile->parent(), head->transform());
    EXPECT_EQ(ChildrenNamed(p->rootProjectile, std::string(ProjectilePrefabs::kDeathParticle)), 1);
    EXPECT_EQ(HapticCount(HapticKind::LightImpact), 1);
}

}  // namespace
}  // namespace GameplayTest
