// The hand-held projectile and its scripted flight: freezing in the hand, the curved flight
// that ends only near its target, the physics-step flight along the object's own axes,
// sticking through the parent constraint (with a model swap), and the final close-up's slow
// motion that always hands the camera and the clock back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/ParentConstraint.h"
#include "engine/render/Camera.h"
#include "gameplay/ShooterPlayer.h"
#include "tests/gameplay/ProjectileFixture.h"

namespace GameplayTest {
namespace {

// Spawn does not step the world, so a test can still set fields before the projectile's first
// frame. Tests that need its joints step once themselves.
class ScriptedProjectileTest : public ProjectileFixture {
protected:
    TRW_Projectile* Spawn(const Vector3& at) {
        GameObject* go = Instantiate(Prefab::Find(std::string(ProjectilePrefabs::kHandHeld)), at,
                                     Quaternion::identity());
        return go->GetComponent<TRW_Projectile>();
    }
};

TEST_F(ScriptedProjectileTest, OnThePlayersHandItIsFrozenAndNeverStarts) {
    TRW_Projectile* p = Spawn({1, 2, 3});
    // Released first, so that finding the bodies kinematic afterwards proves SetOnPlayerHand froze
    // them.
    for (auto* b : p->GetComponentsInChildren<Rigidbody>()) b->SetIsKinematic(false);
    // Together with the target this would start the physics-step flight; the hand must win over it
    // by disabling the component.
    p->goProj = true;
    p->target = {1, 2, 10};
    p->SetOnPlayerHand();
    world.StepSeconds(0.5);
    for (auto* b : p->GetComponentsInChildren<Rigidbody>()) EXPECT_TRUE(b->isKinematic());
    EXPECT_FALSE(p->enabled());
    EXPECT_TRUE(p->joints.empty());  // no first-activation step
    EXPECT_NEAR(Vector3::Distance(p->transform()->position(), {1, 2, 3}), 0.0f, 1e-5f);
}

// The curve adds height along the way, and its end value decides whether the flight can come close
// enough to its target to finish.
struct FlightCase {
    const char* name;
    Vector3 target;
    AnimationCurve curve;
    bool arrives;
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class ScriptedFlightTest : public ScriptedProjectileTest,
                           public ::testing::WithParamInterface<FlightCase> {};

TEST_P(ScriptedFlightTest, EndsOnlyWithinATenthOfItsTarget) {
    const FlightCase c = GetParam();
    TRW_Projectile* p = Spawn({0, 1, 0});
    p->moveOffsetCurve = c.curve;
    // Lets the first-activation step run before the flight begins.
    world.Step();
    p->StartMovementToTarget(c.target);
    // The target is handed over first and the coroutine then flies to it. isFixed is the sign of
    // arrival, and a flight that misses leaves it false however long the world runs.
    p->StartCoroutine(p->MoveToTarget());
    world.StepSeconds(3.0);
    EXPECT_EQ(p->isFixed, c.arrives);
    if (c.arrives) {
        EXPECT_LE(Vector3::Distance(p->transform()->position(), c.target), 0.1f + 1e-4f);
    }
}

// The last two cases share a constant curve and differ only in distance. With the target 8 away
// the raised end point stays out of reach, while a target on the start is within 0.1 before the
// curve has lifted anything.
INSTANTIATE_TEST_SUITE_P(
    Flights, ScriptedFlightTest,
    ::testing::Values(
        FlightCase{"CurveBackToZero", {0, 1, 8}, AnimationCurve::EaseInOut(0, 0, 1, 0), true},
        FlightCase{"ArcingCurve",
                   {0, 1, 8},
                   AnimationCurve({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}}),
                   true},
        // 0.7 above the target at the end: it hovers there for ever.
        FlightCase{"CurveEndingHigh", {0, 1, 8}, AnimationCurve::Constant(0, 1, 1), false},
        FlightCase{"TargetOnTheStart", {0, 1, 0}, AnimationCurve::Constant(0, 1, 1), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptedProjectileTest, TheScriptedFlightSpinsTheInnerChild) {
    TRW_Projectile* p = Spawn({0, 1, 0});
    p->moveOffsetCurve = AnimationCurve::EaseInOut(0, 0, 1, 0);
    world.Step();
    p->StartMovementToTarget({0, 1, 20});
    p->StartCoroutine(p->MoveToTarget());
    // The spin is already running before any frame has been stepped, and it turns the inner child
    // rather than the object that flies.
    EXPECT_EQ(Tweens::Count(p->toRotateParent.get()), 1);
    world.StepSeconds(0.1);
    // Turned away from where it started, (180, 0, 0).
    EXPECT_GT(Quaternion::Angle(p->toRotateParent->localRotation(), Quaternion::Euler(180, 0, 0)),
              45.0f);
}

// The target and the object's forward are set at right angles, so the axis of travel shows which
// of the two steers the flight.
TEST_F(ScriptedProjectileTest, ThePhysicsStepFlightFollowsTheObjectsOwnAxes) {
    TRW_Projectile* p = Spawn({0, 1, 0});
    p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // its forward is world +X
    p->target = {0, 1, 10};                                    // straight ahead in world +Z
    world.Step();
    p->goProj = true;
    world.StepSeconds(0.5);
    const Vector3 pos = p->transform()->position();
    // Five units in 0.5 s is a speed of 10 per second. A physics step of 0.02 s covers 0.2, so the
    // tolerance of 0.25 allows for one step more or less.
    EXPECT_NEAR(pos.x, 5.0f, 0.25f);
    EXPECT_NEAR(pos.z, 0.0f, 1e-4f);
    // goProj stays true, so isFixed alone has to stop the movement.
    p->isFixed = true;
    world.StepSeconds(0.5);
    EXPECT_NEAR(p->transform()->position().x, pos.x, 1e-4f);
}

struct StickCase {
    const char* name;
    bool finalProjectile;
    bool swap;
};
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

class ScriptedStickTest : public ScriptedProjectileTest,
                          public ::testing::WithParamInterface<StickCase> {};

TEST_P(ScriptedStickTest, FollowsItsTargetThroughTheParentConstraint) {
    const StickCase c = GetParam();
    // The replacement model has two bodies and exactly one joint, which makes the joint list after
    // a swap easy to tell from the old one.
    Prefab::Register("SwapModel", [](GameObject& root) {
        GameObject* a = GameObject::Create("A", root.transform());
        a->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* b = GameObject::Create("B", a->transform());
        b->AddComponent<Rigidbody>()->SetIsKinematic(true);
        b->AddComponent<CharacterJoint>()->SetConnectedBody(a->GetComponent<Rigidbody>());
    });
    TRW_Projectile* p = Spawn({0, 1, 0});
    p->isFinalProjectile = c.finalProjectile;
    if (c.swap) p->gameObjectSwappedOnTargetHit = Prefab::Find("SwapModel");
    GameObject* target = GameObject::Create("Opponent");
    target->transform()->SetPosition({0, 1, 5});
    world.Step();
    // Held as a Ref because it reads null once its object is destroyed; a raw pointer would dangle
    // after the swap.
    Ref<Transform> oldModel = p->rootProjectile;
    const size_t oldJoints = p->joints.size();
    // A marker value: joints left alone still read 2 at the end, relaxed ones do not.
    for (auto& j : p->joints) j->SetMassScale(2.0f);

    // Only the model becomes a child of the target. The projectile's own object keeps its place in
    // the hierarchy and follows through the constraint, so both links are checked.
    p->SetOnTarget(target->transform());
    EXPECT_TRUE(p->GetComponent<ParentConstraint>()->constraintActive());
    EXPECT_EQ(p->rootProjectile->parent(), target->transform());
    EXPECT_TRUE(Quaternion::Angle(p->rootProjectile->localRotation(), Quaternion::Euler(90, 0, 0)) <
                0.01f);
    // Both sides are booleans: the old model must be gone with a swap and must survive without
    // one.
    EXPECT_EQ(oldModel.get() == nullptr, c.swap);  // the old model is gone at once
    if (c.swap) {
        EXPECT_EQ(p->rootProjectile->gameObject()->name, "SwapModel");
        // The list has to be rebuilt from the new model, otherwise relaxing would act on joints
        // that no longer exist.
        EXPECT_EQ(p->joints.size(), 1u);
    } else {
        EXPECT_EQ(p->joints.size(), oldJoints);
    }
    const std::string effect(c.finalProjectile ? ProjectilePrefabs::kDeathParticle
                                               : ProjectilePrefabs::kHitParticle);
    // Looked up under the current model, so after a swap the effect must hang on the new one and
    // not vanish with the old.
    EXPECT_EQ(ChildrenNamed(p->rootProjectile, effect), 1);
    EXPECT_EQ(HapticCount(c.finalProjectile ? HapticKind::LightImpact : HapticKind::Selection), 1);
    // Only an ordinary projectile relaxes its joints (1 at once, 5 after 0.1 s of real time).
    world.StepSeconds(0.15);
    for (auto& j : p->joints) EXPECT_FLOAT_EQ(j->massScale(), c.finalProjectile ? 2.0f : 5.0f);

    // The object follows the target as if parented.
    const Vector3 offset = p->transform()->position() - target->transform()->position();
    // A move of (3, 1, 1) from (0, 1, 5). One step is enough for the offset between the two
    // objects to be restored.
    target->transform()->SetPosition({3, 2, 6});
    world.Step();
    EXPECT_NEAR(
        Vector3::Distance(p->transform()->position() - target->transform()->position(), offset),
        0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, ScriptedStickTest,
                         ::testing::Values(StickCase{"Ordinary", false, false},
                                           StickCase{"OrdinarySwapped", false, true},
                                           StickCase{"Final", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptedProjectileTest, StickingWithoutAParentConstraintSaysSoAndStillParentsTheModel) {
    TRW_Projectile* p = Spawn({0, 1, 0});
    // Removed before the first step, so the projectile never runs with a constraint. The missing
    // component is reported, but it must not keep the model from being parented.
    DestroyImmediate(p->GetComponent<ParentConstraint>());
    GameObject* target = GameObject::Create("Target");
    world.Step();
    p->SetOnTarget(target->transform());
    EXPECT_TRUE(log.Contains(LogType::Error, "no ParentConstraint"));
    EXPECT_EQ(p->rootProjectile->parent(), target->transform());
}

// The parameter tells whether the thrower is already defeated when the close-up starts.
class CloseUpTest : public ScriptedProjectileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CloseUpTest, SlowsTimeAndAlwaysHandsCameraAndClockBack) {
    const bool throwerDefeated = GetParam();
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Engine::Camera>();
    camObject->transform()->SetPosition({0, 1.6f, -1});
    const Quaternion homeRot = Quaternion::Euler(5, 0, 0);
    camObject->transform()->SetRotation(homeRot);
    auto* thrower = GameObject::Create("Thrower")->AddComponent<ShooterPlayer>();
    // Set before the coroutine starts, since its first stretch already depends on it.
    thrower->isDefeated = throwerDefeated;
    TRW_Projectile* p = Spawn({0, 1, 10});
    world.Step();

    p->StartCoroutine(p->FinalProjectileBehaviour());
    // Slowed to 0.2 at once (a defeated thrower goes straight to the return, whose first step
    // has already begun easing it back).
    EXPECT_LT(Time::timeScale(), 0.25f);
    // The physics step shrinks with the time scale: at 0.2 it is 0.02 * 0.2 = 0.004.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f * Time::timeScale());
    float closest = 1e9f;
    bool stepFollowsScale = true;
    int frames = 0;
    // Full speed marks the end of the close-up. The cap of 600 frames, 10 s at 1/60 s each, turns
    // a clock that never recovers into a failure instead of a hang.
    while (Time::timeScale() < 1.0f && frames < 600) {
        world.Step();
        ++frames;
        // With the projectile at (0, 1, 10) this is (0.7, 0.7, 7), the point the camera should
        // approach.
        const Vector3 closeUp = p->transform()->position() + Vector3(0.7f, -0.3f, -3.0f);
        closest =
            Mathf::Min(closest, Vector3::Distance(camObject->transform()->position(), closeUp));
        // Accumulated over the frames, so a single one where the step and the scale disagree fails
        // the test.
        stepFollowsScale &= Mathf::Abs(Time::fixedDeltaTime() - 0.02f * Time::timeScale()) < 1e-6f;
    }
    EXPECT_TRUE(stepFollowsScale);
    // A defeated thrower gets no approach: the camera stays home.
    EXPECT_EQ(closest > 8.0f, throwerDefeated);
    EXPECT_EQ(closest < 0.5f, !throwerDefeated);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    // The camera must be back at its own starting pose by the time the clock reaches full speed,
    // with or without an approach.
    EXPECT_NEAR(Vector3::Distance(camObject->transform()->position(), {0, 1.6f, -1}), 0.0f, 1e-5f);
    EXPECT_LT(Quaternion::Angle(camObject->transform()->rotation(), homeRot), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(ThrowerDefeated, CloseUpTest, ::testing::Bool());

}  // namespace
}  // namespace GameplayTest
