// The enemy: counted hits (each projectile once), the kill (ragdoll thrown away from the
// thrower, slow motion that ends, grey-out, the camera group and the level told), the walk
// and the attack that ends the game with failure 0.3 s later, and the knock-down.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/gameplay/EnemyFixture.h"

namespace GameplayTest {
namespace {

class EnemyTest : public EnemyFixture {
protected:
    // Throws at `aim` on the enemy from just in front of the thrower, waits until it sticks
    // and lets the contacts of the next physics steps be seen.
    SimpleProjectile* ThrowAt(const Vector3& aim) {
        SimpleProjectile* p = Throw({aim.x, aim.y, 0.5f}, aim);
        EXPECT_TRUE(StepUntil([&] { return !p->enabled(); }, 2.0));
        world.StepSeconds(0.05);
        return p;
    }
    static int Effects(const SimpleProjectile* p, std::string_view name) {
        return ChildrenNamed(p->rootProjectile, std::string(name));
    }
};

const Vector3 kEnemyAt{0, 0, 8};
const Vector3 kChest{0, 1.3f, 8};

TEST_F(EnemyTest, ThreeCountedHitsKillAndOnlyTheLastShowsTheDeathEffect) {
    Enemy* enemy = SpawnEnemy(kEnemyAt);
    world.Step();
    for (int hit = 1; hit <= 3; ++hit) {
        SimpleProjectile* p = ThrowAt(kChest);
        EXPECT_TRUE(p->used);
        EXPECT_EQ(enemy->HP, 3 - hit);
        // Stuck into a part of this enemy, not into its walking capsule.
        ASSERT_NE(p->transform()->parent(), nullptr);
        EXPECT_TRUE(p->transform()->parent()->IsChildOf(enemy->transform()));
        EXPECT_NE(p->transform()->parent()->parent(), enemy->transform());
        EXPECT_EQ(enemy->defeated, hit == 3);
        // Sticking into an object shows a hit effect; the count adds a hit effect, or on the
        // last hit the death effect.
        EXPECT_EQ(Effects(p, ProjectilePrefabs::kDeathParticle), hit == 3 ? 1 : 0);
        EXPECT_EQ(Effects(p, ProjectilePrefabs::kHitParticle), hit == 3 ? 1 : 2);
    }
    EXPECT_EQ(level->defeated, 1.0f);
}

TEST_F(EnemyTest, DeathThrowsTheRagdollAwayUnderASlowMotionThatEnds) {
    Enemy* enemy = SpawnEnemy(kEnemyAt);
    world.Step();
    Transform* hips = enemy->rb->transform();
    const Vector3 hipsBefore = hips->position();
    for (auto* r : enemy->GetComponentsInChildren<MeshRenderer>())
        ASSERT_FLOAT_EQ(r->sharedMaterial()->GetFloat("_HSV_S"), 1.0f);

    enemy->Death();
    EXPECT_TRUE(enemy->defeated);
    EXPECT_FALSE(enemy->controller->enabled());
    EXPECT_FALSE(enemy->animator->enabled());
    for (auto& b : enemy->rigidbodies) {
        EXPECT_FALSE(b->isKinematic());
        EXPECT_TRUE(b->useGravity());
    }
    // Greyed out, through the enemy's own material copies.
    for (auto* r : enemy->GetComponentsInChildren<MeshRenderer>()) {
        EXPECT_FLOAT_EQ(r->sharedMaterial()->GetFloat("_HSV_S"), EnemyPrefab::kDeadSaturation);
        EXPECT_FLOAT_EQ(r->sharedMaterial()->GetFloat("_HSV_V"), EnemyPrefab::kDeadValue);
    }
    // Dropped from the camera's framing, reported to the level (last enemy: the game is won).
    const int member = group->FindMember(enemy->transform()->parent());
    ASSERT_GE(member, 0);
    EXPECT_TRUE(group->targets()[static_cast<size_t>(member)].leaving);
    EXPECT_EQ(level->defeated, 1.0f);
    EXPECT_EQ(ends->ends, std::vector<bool>{true});

    float slowest = 1.0f;
    float highest = hipsBefore.y;
    bool stepFollowsScale = true;
    for (int i = 0; i < 30; ++i) {  // 0.5 s of real time
        world.Step();
        highest = Mathf::Max(highest, hips->position().y);
        slowest = Mathf::Min(slowest, Time::timeScale());
        stepFollowsScale &= Mathf::Abs(Time::fixedDeltaTime() - 0.02f * Time::timeScale()) < 1e-6f;
    }
    EXPECT_NEAR(slowest, 0.3f, 0.01f);
    EXPECT_TRUE(stepFollowsScale);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);

    // Up and backwards: away from the thrower, who stands at the origin.
    EXPECT_GT(highest, hipsBefore.y + 0.3f);
    EXPECT_GT(hips->position().z, hipsBefore.z + 0.5f);
}

TEST_F(EnemyTest, OverlappingKillsRestartTheSlowMotionWhichStillEndsAtFullSpeed) {
    Enemy* first = SpawnEnemy({-2, 0, 8});
    Enemy* second = SpawnEnemy({2, 0, 8});
    world.Step();
    first->Death();
    world.StepSeconds(0.25);  // in the hold, at 0.3
    const float scaleAtSecondKill = Time::timeScale();
    second->Death();
    world.StepSeconds(0.1);
    // The second sequence started from the slowed scale and holds it, rather than the first
    // one speeding time up under it.
    EXPECT_LE(Time::timeScale(), scaleAtSecondKill + 1e-4f);
    world.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

enum class Other { Untagged, TaggedWithoutProjectile, UsedProjectile, FreshProjectile };

struct ContactCase {
    const char* name;
    Other other;
    bool enemyDefeated;
    int hpAfter;
    int haptics;  // LightImpact
    bool usedAfter;
};
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class EnemyContactTest : public EnemyTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(EnemyContactTest, HitRule) {
    const ContactCase c = GetParam();
    Enemy* enemy = SpawnEnemy(kEnemyAt);
    world.Step();
    Collider* other = nullptr;
    SimpleProjectile* projectile = nullptr;
    if (c.other == Other::UsedProjectile || c.other == Other::FreshProjectile) {
        projectile = InertProjectile({0, 5, 0});
        projectile->used = c.other == Other::UsedProjectile;
        other = projectile->GetComponent<SphereCollider>();
    } else {
        GameObject* go = GameObject::Create("Stone");
        if (c.other == Other::TaggedWithoutProjectile) go->SetTag("Projectile");
        other = go->AddComponent<SphereCollider>();
    }
    enemy->defeated = c.enemyDefeated;
    enemy->OnTriggerEnter(other);
    EXPECT_EQ(enemy->HP, c.hpAfter);
    EXPECT_EQ(HapticCount(HapticKind::LightImpact), c.haptics);
    if (projectile) {
        EXPECT_EQ(projectile->used, c.usedAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyContactTest,
    ::testing::Values(ContactCase{"Untagged", Other::Untagged, false, 3, 0, false},
                      ContactCase{"NoComponent", Other::TaggedWithoutProjectile, false, 3, 1,
                                  false},
                      ContactCase{"Used", Other::UsedProjectile, false, 3, 1, true},
                      ContactCase{"Fresh", Other::FreshProjectile, false, 2, 1, true},
                      ContactCase{"OnDefeated", Other::FreshProjectile, true, 3, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, AProjectileIsCountedOnceHoweverOftenItTouches) {
    Enemy* a = SpawnEnemy({-2, 0, 8});
    Enemy* b = SpawnEnemy({2, 0, 8});
    world.Step();
    SimpleProjectile* p = InertProjectile({0, 5, 0});
    world.Step();
    MoveTo(p, {-2, 1.0f, 8});  // into a's capsule
    MoveTo(p, {0, 1.0f, 4});   // out
    MoveTo(p, {-2, 1.0f, 8});  // in again
    MoveTo(p, {2, 1.0f, 8});   // into b's
    EXPECT_EQ(a->HP, 2);
    EXPECT_EQ(b->HP, 3);
    // The haptic plays on every contact all the same: three entries, each into both the
    // walking capsule and the hit volume.
    EXPECT_EQ(HapticCount(HapticKind::LightImpact), 3 * 2);
}

TEST_F(EnemyTest, AProjectileStuckInTheGroundCountsForTheEnemyItEndsUpIn) {
    Enemy* enemy = SpawnEnemy(kEnemyAt);
    world.Step();
    SimpleProjectile* p = Throw({3, 0.5f, 0.5f}, {3, 0, 4});
    ASSERT_TRUE(StepUntil([&] { return !p->enabled(); }, 2.0));
    // Stuck, its colliders meet only what counts projectiles.
    for (auto& c : p->col) EXPECT_EQ(c->gameObject()->layer(), ProjectilePrefabs::kStuckLayer);
    EXPECT_FALSE(p->used);
    Transform* anchor = p->transform()->parent();
    ASSERT_NE(anchor, nullptr);
    anchor->SetPosition({0, 1.0f, 8});  // into the enemy's capsule
    world.StepSeconds(0.04);
    EXPECT_TRUE(p->used);
    EXPECT_EQ(enemy->HP, 2);
}

// Frames of the first one after `from` at which each enemy walks.
std::vector<int> WalkStartFrames(World& world, const std::vector<Enemy*>& enemies, int frames) {
    std::vector<int> at(enemies.size(), -1);
    for (int f = 0; f < frames; ++f) {
        world.Step();
        for (size_t i = 0; i < enemies.size(); ++i)
            if (at[i] < 0 && enemies[i]->CurrentSpeed() > 0) at[i] = f;
    }
    return at;
}

TEST_F(EnemyTest, AZoneStartsWalkingAtIndependentMomentsWithinASecond) {
    std::vector<Enemy*> enemies = {SpawnEnemy({-3, 0, 30}), SpawnEnemy({0, 0, 30}),
                                   SpawnEnemy({3, 0, 30})};
    world.Step();
    hub->StartGame();
    const std::vector<int> at = WalkStartFrames(world, enemies, 70);
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_GE(at[i], 0);
        EXPECT_LE(at[i], 61);
        EXPECT_TRUE(enemies[i]->animator->GetBool("Walk"));
        EXPECT_TRUE(enemies[i]->controller->enabled());
    }
    EXPECT_FALSE(at[0] == at[1] && at[1] == at[2]);
    // Walking at the thrower.
    const float z = enemies[1]->transform()->position().z;
    world.StepSeconds(0.5);
    EXPECT_LT(enemies[1]->transform()->position().z, z - 2.0f);
}

TEST_F(EnemyTest, TurnsTowardTheThrowerByAtMostItsRotationSpeedPerFrame) {
    Enemy* enemy = SpawnEnemy(kEnemyAt);
    world.Step();
    enemy->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // side on to the thrower
    const Quaternion facing = Quaternion::LookRotation(Vector3::back());
    const float before = Quaternion::Angle(enemy->transform()->rotation(), facing);
    world.Step();
    const float after = Quaternion::Angle(enemy->transform()->rotation(), facing);
    // Degrees per frame, whatever the frame's length.
    EXPECT_NEAR(before - after, enemy->rotationSpeed, 0.1f);
    world.StepFrames(2);
    EXPECT_LT(Quaternion::Angle(enemy->transform()->rotation(), facing), 0.1f);
}

TEST_F(EnemyTest, AKillDuringTheWalkDelayDoesNotGetTheRagdollWalking) {
    Enemy* enemy = SpawnEnemy(kEnemyAt);
    world.Step();
    enemy->StartWalking();
    enemy->Death();
    world.StepSeconds(1.2);
    EXPECT_EQ(enemy->CurrentSpeed(), 0.0f);
    EXPECT_FALSE(enemy->controller->enabled());
}

class EnemyAttackTest : public EnemyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EnemyAttackTest, ReachingTheThrowerEndsTheGameWithFailureOnce) {
    const bool killedMeanwhile = GetParam();
    Enemy* attacker = SpawnEnemy({0, 0, 6});
    SpawnEnemy({8, 0, 40});  // keeps the zone from being cleared by the kill
    world.Step();
    hub->StartGame();
    ASSERT_TRUE(StepUntil([&] { return attacker->CurrentSpeed() > 0; }, 1.1));
    ASSERT_TRUE(StepUntil([&] { return !attacker->controller->enabled(); }, 3.0));
    const double reachedAt = Time::realtimeSinceStartupAsDouble();
    EXPECT_LT(
        Vector3::Distance(attacker->transform()->position(), thrower->transform()->position()),
        attacker->attackDistance);
    EXPECT_FALSE(attacker->animator->GetBool("Walk"));
    if (killedMeanwhile) attacker->Death();
    ASSERT_TRUE(StepUntil([&] { return !ends->ends.empty(); }, 1.0));
    // The delay counts from the frame that saw the enemy in reach.
    EXPECT_GE(Time::realtimeSinceStartupAsDouble() - reachedAt, 0.3 - 1.0 / 60.0 - 1e-6);
    EXPECT_LE(Time::realtimeSinceStartupAsDouble() - reachedAt, 0.3 + 2.0 / 60.0);
    EXPECT_TRUE(thrower->isDefeated);
    world.StepSeconds(1.0);
    EXPECT_EQ(ends->ends, std::vector<bool>{false});
}

INSTANTIATE_TEST_SUITE_P(KilledWithinTheDelay, EnemyAttackTest, ::testing::Bool());

TEST_F(EnemyTest, ABodyLyingWithinReachNeverKnocksTheThrowerDown) {
    Enemy* body = SpawnEnemy({0, 0, 10});
    SpawnEnemy({8, 0, 40});  // keeps the zone from being cleared by the kill
    world.Step();
    body->Death();
    world.Step();
    body->transform()->SetPosition({0, 0, 2});  // where a body flying at the thrower lands
    hub->StartGame();
    world.StepSeconds(3.0);
    EXPECT_LT(Vector3::Distance(body->transform()->position(), thrower->transform()->position()),
              body->attackDistance);
    EXPECT_FALSE(thrower->isDefeated);
    EXPECT_TRUE(ends->ends.empty());
}

TEST_F(EnemyTest, AGameWonWithinTheAttackDelayStaysWon) {
    Enemy* attacker = SpawnEnemy({0, 0, 6});
    SpawnEnemy({8, 0, 40});
    world.Step();
    hub->StartGame();
    ASSERT_TRUE(StepUntil([&] { return !attacker->controller->enabled(); }, 4.0));
    hub->EndGame(true);  // the last zone was cleared in the same moment
    world.StepSeconds(1.0);
    EXPECT_FALSE(thrower->isDefeated);
    EXPECT_EQ(ends->ends, std::vector<bool>{true});
}

TEST_F(EnemyTest, AKnockDownRecoversOnRealTime) {
    Enemy* enemy = SpawnEnemy(kEnemyAt);
    world.Step();
    enemy->SetCurrentSpeed(enemy->walkSpeed);
    enemy->takeForce();
    Time::SetTimeScale(0.5f);  // the recovery does not wait for game time
    EXPECT_FALSE(enemy->controller->enabled());
    EXPECT_FALSE(enemy->animator->enabled());
    for (size_t i = 1; i < enemy->rigidbodies.size(); ++i)
        EXPECT_FALSE(enemy->rigidbodies[i]->isKinematic());
    world.StepSeconds(3.05);
    for (auto& b : enemy->rigidbodies) EXPECT_TRUE(b->isKinematic());
    EXPECT_TRUE(enemy->controller->enabled());
    EXPECT_TRUE(enemy->animator->enabled());
    EXPECT_EQ(enemy->CurrentSpeed(), 0.0f);
    world.StepSeconds(3.0);
    EXPECT_EQ(enemy->CurrentSpeed(), enemy->walkSpeed);
    EXPECT_FALSE(enemy->defeated);
}

// A bare enemy of free bodies (no joints, no colliders) shows the launch exactly: the first
// seven bodies thrown hard up and back, the rest less hard, the head detector's body left.
TEST_F(EnemyTest, SendFlyingThrowsTheFirstSevenBodiesHardestAndSkipsTheHead) {
    GameObject* root = GameObject::Create("BareEnemy");
    root->transform()->SetPosition({0, 50, 0});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 10; ++i) {
        GameObject* part = GameObject::Create("Part" + std::to_string(i), root->transform());
        part->transform()->SetLocalPosition({static_cast<float>(i) * 3.0f, 0, 0});
        bodies.push_back(part->AddComponent<Rigidbody>());
        if (i == 2) part->AddComponent<HeadshotDetector>();
    }
    Enemy* enemy = root->AddComponent<Enemy>();
    world.Step();
    enemy->SendFlying(false);
    world.StepSeconds(0.02);
    const Vector3 hard = (Vector3::up() - 2.0f * Vector3::forward()).normalized();
    const Vector3 soft = (Vector3::up() - Vector3::forward()).normalized();
    for (int i = 0; i < 10; ++i) {
        const Vector3 v = bodies[i]->velocity();
        if (i == 2) {
            EXPECT_TRUE(bodies[i]->isKinematic());
            EXPECT_NEAR(v.magnitude(), 0.0f, 1e-4f);
            continue;
        }
        const Vector3 dir = i < 7 ? hard : soft;
        const float along = Vector3::Dot(v, dir);
        if (i < 7) {
            EXPECT_GT(along, 15.0f * 1.8f - 0.5f) << i;
            EXPECT_LT(along, 15.0f * 2.5f + 0.5f) << i;
        } else {
            EXPECT_NEAR(along, 15.0f, 0.5f) << i;
        }
        EXPECT_GT(bodies[i]->angularVelocity().x, 0.0f) << i;  // about the enemy's right
    }
}

}  // namespace
}  // namespace GameplayTest
