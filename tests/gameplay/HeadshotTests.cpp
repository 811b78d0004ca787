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

// The model's length (tip first) in world space, and the distance from its tip segment to its
// last, which only a change of scale alters.
Vector3 ModelAxis(const SimpleProjectile* p) {
    const Transform* model = p->rootProjectile.get();
    return (model->GetChild(0)->position() - model->GetChild(2)->position()).normalized();
}
float ModelLength(const SimpleProjectile* p) {
    const Transform* model = p->rootProjectile.get();
    return Vector3::Distance(model->GetChild(0)->position(), model->GetChild(2)->position());
}

// However the projectile ends up in the head, its model sits inside the head's volume near
// where it came in, points along its flight and keeps its size.
enum class HeadEntry { Probe, Contact, Direct };
class HeadStuckPoseTest : public HeadshotTest, public ::testing::WithParamInterface<HeadEntry> {};

TEST_P(HeadStuckPoseTest, TheModelSitsInTheHeadAlongTheFlightAtItsOwnSize) {
    Enemy* enemy = SpawnEnemy(kEnemyAt);
    world.Step();
    HeadshotDetector* head = Head(enemy);
    Vector3 headCentre = InHead(head);
    SimpleProjectile* p = nullptr;
    Vector3 flight, entry;
    float length = 0;
    if (GetParam() == HeadEntry::Probe) {
        p = ThrowAt(kHead);
        flight = Vector3::forward();
        entry = p->rootProjectile->parent()->position();  // the anchor at the probe's hit point
        length = ModelLength(p);
    } else {
        p = InertProjectile({0, 5, 0});
        world.Step();
        length = ModelLength(p);
        // Comes in from the thrower's side, slightly down.
        flight = Vector3(0, -0.3f, 1).normalized();
        p->transform()->SetRotation(Quaternion::LookRotation(flight));
        entry = headCentre - flight * 0.12f;
        if (GetParam() == HeadEntry::Contact) {
            MoveTo(p, entry);
            ASSERT_TRUE(head->dead);
        } else {
            p->transform()->SetPosition(entry);
            head->DamageHead(p);
        }
    }
    headCentre = InHead(head);  // a head hit by probe kills, so the head has moved since
    EXPECT_GT(Vector3::Dot(ModelAxis(p), flight), 0.99f);
    const Vector3 at = p->rootProjectile->position();
    EXPECT_LT(Vector3::Distance(at, entry), 0.11f);
    EXPECT_LT(Vector3::Distance(at, headCentre), 0.171f);  // within the head's volume
    EXPECT_NEAR(ModelLength(p), length, 1e-4f);
    EXPECT_NEAR(ModelLength(p), 0.18f, 1e-4f);
    const Vector3 scale = p->rootProjectile->lossyScale();
    EXPECT_NEAR(Vector3::Distance(scale, Vector3::one()), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Entries, HeadStuckPoseTest,
                         ::testing::Values(HeadEntry::Probe, HeadEntry::Contact, HeadEntry::Direct),
                         [](const auto& info) {
                             switch (info.param) {
                                 case HeadEntry::Probe:
                                     return std::string("ByProbe");
                                 case HeadEntry::Contact:
                                     return std::string("ByContact");
                                 default:
                                     return std::string("Direct");
                             }
                         });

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

// A projectile whose probe finds the head from anywhere within its reach kills, also when it
// already grazes the head's volume as it sticks (the enemy walks at it, so the gap closes
// faster than the flight's step): stuck, it must not come back as a head contact that only
// takes the hit points.
class HeadProbeGapTest : public HeadshotTest, public ::testing::WithParamInterface<float> {};

TEST_P(HeadProbeGapTest, AHeadHitByProbeKillsWhateverTheGapLeft) {
    Enemy* enemy = SpawnEnemy(kEnemyAt);
    world.Step();
    HeadshotDetector* head = Head(enemy);
    const Vector3 centre = InHead(head);
    // In front of the head's volume (radius 0.17) by the gap, reached in one frame from a metre
    // away: the probe (0.2 ahead) first sees the head from there.
    const Vector3 at = centre - Vector3(0, 0, 0.17f + GetParam());
    SimpleProjectile* p = Throw(at - Vector3(0, 0, 1), at);
    p->forwardSpeed = 100;
    ASSERT_TRUE(StepUntil([&] { return enemy->defeated; }, 0.5));
    EXPECT_TRUE(p->transform()->IsChildOf(head->transform()));
    world.StepFrames(10);
    EXPECT_EQ(level->defeated, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Gaps, HeadProbeGapTest, ::testing::Values(0.005f, 0.02f, 0.1f, 0.19f));

TEST_F(HeadshotTest, AProjectileStuckInALimbThatTouchesTheHeadStaysWhereItStuck) {
    Enemy* enemy = SpawnEnemy(kEnemyAt);
    world.Step();
    HeadshotDetector* head = Head(enemy);
    SimpleProjectile* p = InertProjectile({0, 5, 0});
    world.Step();
    // Stuck in the chest, as the projectile's own contact rule leaves it, then seen by the head.
    p->isFixed = true;
    p->rootProjectile->SetParent(enemy->transform(), true);
    p->rootProjectile->SetPosition({0, 1.3f, 7.8f});
    const Vector3 stuck = p->rootProjectile->position();
    MoveTo(p, InHead(head) - Vector3(0, 0, 0.15f));
    EXPECT_TRUE(head->dead);
    EXPECT_EQ(enemy->HP, 0);
    EXPECT_FALSE(enemy->defeated);
    EXPECT_LT(Vector3::Distance(p->rootProjectile->position(), stuck), 0.05f);
    EXPECT_GT(Vector3::Distance(p->rootProjectile->position(), InHead(head)), 0.17f);
}

}  // namespace
}  // namespace GameplayTest
