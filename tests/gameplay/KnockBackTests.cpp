// Knock-back on enemy limbs: which hits knock an enemy limp, the push, the recovery 3 s later
// (blended back through the ragdoll switch), and kills while limp or easing back.
#include "engine/animation/Animator.h"
#include "engine/characters/Humanoid.h"
#include "gameplay/AddForce.h"
#include "gameplay/RagdollController.h"
#include "tests/gameplay/PropsFixture.h"

namespace GameplayTest {
namespace {

// Puts enemies into a stepped world and reads their physics and animation state from outside.
// KnockBackEnemy spawns an enemy, adds the limb handlers and the switch, and steps once before
// first use; Limb then fetches one bone's handler, so a test can call it directly or let a thrown
// projectile reach it. Limp and Animated are not opposites: while an enemy eases back its bodies
// are kinematic again but its animator and controller are still off, so both return false. Tests
// that run several cases in one world destroy the enemy and empty zone 0's list between them.
class KnockBackTest : public PropsFixture {
protected:
    Enemy* KnockBackEnemy(const Vector3& at) {
        Enemy* e = SpawnEnemy(at);
        PropPrefabs::AddKnockBack(*e->gameObject());
        world.Step();
        return e;
    }
    static AddForce* Limb(Enemy* e, HumanBone bone) {
        return e->GetComponent<Humanoid>()->bone(bone)->GetComponent<AddForce>();
    }
    // A stuck projectile's root collider, for handing to a contact rule directly.
    Collider* ProjectileCollider() {
        // Parked at z = -5, far from the enemies at z = 10, so the hit under test is the direct
        // call and not a collision.
        SimpleProjectile* p = InertProjectile({0, 1, -5});
        return p->GetComponent<Collider>();
    }
    static bool Limp(const Enemy* e) {
        // A single kinematic body is enough to fail, so a partly switched enemy counts as neither
        // limp nor animated.
        for (auto& b : e->rigidbodies)
            if (b->isKinematic()) return false;
        return !e->controller->enabled() && !e->animator->enabled();
    }
    static bool Animated(const Enemy* e) {
        for (auto& b : e->rigidbodies)
            if (!b->isKinematic()) return false;
        return e->controller->enabled() && e->animator->enabled();
    }
};

TEST_F(KnockBackTest, EveryLimbButHipsAndHeadCarriesAHandlerAndTheRootTheSwitch) {
    Enemy* e = KnockBackEnemy({0, 0, 10});
    auto* humanoid = e->GetComponent<Humanoid>();
    // Checks both directions: a handler on the hips or head fails just as a missing one on another
    // bone does.
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        const bool expected = bone != HumanBone::Hips && bone != HumanBone::Head;
        EXPECT_EQ(humanoid->bone(bone)->GetComponent<AddForce>() != nullptr, expected)
            << HumanBoneName(bone);
    }
    auto* rc = e->GetComponent<RagdollController>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->hips.get(), humanoid->bone(HumanBone::Hips));
    EXPECT_EQ(rc->bones.size(), e->rigidbodies.size());
    // Once per enemy.
    PropPrefabs::AddKnockBack(*e->gameObject());
    // KnockBackEnemy already made the first call, so this repeat must leave the existing switch as
    // the only one.
    EXPECT_EQ(e->GetComponents<RagdollController>().size(), 1u);
}

TEST_F(KnockBackTest, NeedsTwoHitPointsLeftAndALivingEnemy) {
    struct Case {
        int hp;
        bool defeated;
        bool knocked;
    };
    // The limit lies between 2 and 1 hit points; the last case has enough points and is refused
    // for being defeated alone.
    for (const Case c : {Case{3, false, true}, Case{2, false, true}, Case{1, false, false},
                         Case{3, true, false}}) {
        Enemy* e = KnockBackEnemy({0, 0, 10});
        e->HP = c.hp;
        if (c.defeated) e->defeated = true;
        Collider* projectile = ProjectileCollider();
        // Calls the handler without a collision, so HP keeps the value set above while the handler
        // reads it.
        Limb(e, HumanBone::Spine)->OnTriggerEnter(projectile);
        EXPECT_EQ(Limp(e), c.knocked) << "hp " << c.hp << (c.defeated ? " defeated" : "");
        EXPECT_EQ(e->HP, c.hp);  // the handler counts nothing
        // Anything else than a projectile does nothing.
        Enemy* other = KnockBackEnemy({4, 0, 10});
        Limb(other, HumanBone::Spine)->OnTriggerEnter(e->controller.get());
        EXPECT_FALSE(Limp(other));
        // The next case spawns at the same two places, so both enemies go at once, from their
        // parent object down, and the zone's list is cleared of them below.
        DestroyImmediate(e->transform()->parent()->gameObject());
        DestroyImmediate(other->transform()->parent()->gameObject());
        DestroyImmediate(projectile->gameObject());
        level->PlatformZones[0].enemies.clear();
    }
}

TEST_F(KnockBackTest, PushedLimpThenEasedBackAndAnimatedThreeSecondsLater) {
    Enemy* e = KnockBackEnemy({0, 0, 10});
    auto* rc = e->GetComponent<RagdollController>();
    Transform* hips = e->GetComponent<Humanoid>()->bone(HumanBone::Hips);
    // Taken before the push, as the standing height that both the fall and the return are measured
    // against.
    const float standingHips = hips->position().y;
    AddForce* arm = Limb(e, HumanBone::UpperArmR);
    arm->ImpulsionForce();
    EXPECT_TRUE(Limp(e));
    EXPECT_TRUE(rc->isRagdollActive());
    world.StepSeconds(0.04);
    EXPECT_GT(arm->rb->velocity().z, 0.0f);  // along the world's forward axis
    world.StepSeconds(1.3);
    EXPECT_LT(hips->position().y, standingHips - 0.3f);  // fallen
    // 0.04 + 1.3 + 0.3 = 1.64 s since the push.
    world.StepSeconds(0.3);                              // past 1.5 s: easing back
    EXPECT_FALSE(rc->isRagdollActive());
    for (auto& b : e->rigidbodies) EXPECT_TRUE(b->isKinematic());
    EXPECT_FALSE(e->animator->enabled());
    world.StepSeconds(1.2);  // 2.84 s
    // The animator is still off here, so the hips were brought back up by the blend and not by an
    // animation.
    EXPECT_NEAR(hips->position().y, standingHips, 0.05f);
    EXPECT_FALSE(e->controller->enabled());
    world.StepSeconds(0.2);  // 3.04 s
    EXPECT_TRUE(Animated(e));
}

TEST_F(KnockBackTest, WithoutTheSwitchTheEnemyIsLimpForThreeSeconds) {
    Enemy* e = SpawnEnemy({0, 0, 10});
    Transform* limb = e->GetComponent<Humanoid>()->bone(HumanBone::UpperLegL);
    auto* handler = limb->gameObject()->AddComponent<AddForce>();
    world.Step();
    handler->ImpulsionForce();
    world.StepSeconds(2.95);
    EXPECT_TRUE(Limp(e));
    world.StepSeconds(0.1);
    EXPECT_TRUE(Animated(e));
}

TEST_F(KnockBackTest, TwoKnockBacksEachRecoverThreeSecondsAfterThemselves) {
    Enemy* e = KnockBackEnemy({0, 0, 10});
    Limb(e, HumanBone::Spine)->ImpulsionForce();
    world.StepSeconds(1.0);
    Limb(e, HumanBone::UpperLegR)->ImpulsionForce();
    EXPECT_TRUE(Limp(e));
    world.StepSeconds(2.05);  // 3.05 s after the first
    // The second push came at 1.0 s and is only 2.05 s old, so it does not put off the recovery
    // due from the first.
    EXPECT_TRUE(Animated(e));
    EXPECT_FALSE(e->GetComponent<RagdollController>()->isRagdollActive());
    // Now 4.55 s, past the second push's own recovery at 4.0 s, which must leave an enemy that is
    // already animated as it is.
    world.StepSeconds(1.5);
    EXPECT_TRUE(Animated(e));
}

TEST_F(KnockBackTest, AKillWhileLimpOrEasingBackLeavesARagdoll) {
    // 0.5 s falls in the limp phase, 2.0 s in the easing phase, where the bodies are kinematic and
    // the kill has to loosen them again.
    for (float killAt : {0.5f, 2.0f}) {
        Enemy* e = KnockBackEnemy({0, 0, 10});
        Limb(e, HumanBone::Spine)->ImpulsionForce();
        world.StepSeconds(killAt);
        e->Death();
        world.StepSeconds(0.1);
        for (auto& b : e->rigidbodies) EXPECT_FALSE(b->isKinematic()) << "killed at " << killAt;
        // 4.1 s or 5.6 s after the push, so the recovery due at 3 s has passed in both cases and
        // must not have revived the dead enemy.
        world.StepSeconds(3.5);
        EXPECT_TRUE(e->defeated);
        EXPECT_FALSE(e->controller->enabled()) << "killed at " << killAt;
        EXPECT_FALSE(e->animator->enabled()) << "killed at " << killAt;
        for (auto& b : e->rigidbodies) EXPECT_FALSE(b->isKinematic()) << "killed at " << killAt;
        DestroyImmediate(e->transform()->parent()->gameObject());
        level->PlatformZones[0].enemies.clear();
        world.StepSeconds(1.0);
    }
}

TEST_F(KnockBackTest, AThrownProjectileKnocksBackOnceAndKillsOnTheThird) {
    Enemy* e = KnockBackEnemy({0, 0, 8});
    // Standing still keeps the chest point, computed once below, valid for all three throws.
    e->walkSpeed = 0;
    const Vector3 chest =
        e->GetComponent<Humanoid>()->bone(HumanBone::Spine)->position() + Vector3(0, 0.2f, 0);
    Throw({0, 1.2f, 2}, chest);
    EXPECT_TRUE(StepUntil([&] { return e->HP == 2; }, 2.0));
    world.StepSeconds(0.1);
    EXPECT_TRUE(Limp(e));
    world.StepSeconds(3.2);
    // Stops the test here if the enemy is not upright, as the next throw aims at the standing
    // chest.
    ASSERT_TRUE(Animated(e));
    Throw({0, 1.2f, 2}, chest);
    EXPECT_TRUE(StepUntil([&] { return e->HP == 1; }, 2.0));
    world.StepSeconds(0.1);
    // A direct hit at HP 2 does knock back, so a throw taking HP from 2 to 1 leaves the enemy up
    // only if the limb's handler judges the count after the hit.
    EXPECT_FALSE(Limp(e));  // one hit point left: no knock-back
    Throw({0, 1.2f, 2}, chest);
    EXPECT_TRUE(StepUntil([&] { return e->defeated; }, 2.0));
}

}  // namespace
}  // namespace GameplayTest
