/*
 * Checks how a rigid body turns forces, transform writes and mode switches into motion, mostly
 * against values worked out by hand. Each test builds bodies through the fixture, acts on them,
 * and reads the result either at once or after a known number of 0.02 s steps. Data flows both
 * ways: simulated poses are written to transforms, and transform changes reach the body on a
 * following step. Gravity is turned off where it would blur the expected numbers.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirOwnRules) {
    // dt = 0.02. Impulse J on mass m: J / m at once; the others as their names say.
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 value;
        Vector3 expected;
        // Set for the modes that act over the next step instead of at the call.
        bool needsStep;
    };
    // Force gives 10 / 2 * 0.02 = 0.1. Acceleration ignores the mass of 7 and gives 50 * 0.02 = 1.
    const Case cases[] = {
        {ForceMode::Impulse, 2.0f, {3, 0, -1}, {1.5f, 0, -0.5f}, false},
        {ForceMode::Impulse, 0.25f, {0, 1, 0}, {0, 4, 0}, false},
        {ForceMode::VelocityChange, 5.0f, {1, 2, 3}, {1, 2, 3}, false},
        {ForceMode::Force, 2.0f, {10, 0, 0}, {0.1f, 0, 0}, true},
        {ForceMode::Acceleration, 7.0f, {0, 0, 50}, {0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = Ball("Ball", {0, 10, 0}, 0.5f, c.mass);
        // One step of gravity would add about 0.2 m/s downwards and spoil the comparison.
        rb->SetUseGravity(false);
        rb->AddForce(c.value, c.mode);
        if (c.needsStep) {
            // A continuous force is only stored by the call, so the velocity has to be exactly
            // zero until the step.
            EXPECT_EQ(rb->velocity(), Vector3::zero());
            world.Step();
        }
        EXPECT_NEAR(Vector3::Distance(rb->velocity(), c.expected), 0.0f, 1e-4f)
            << static_cast<int>(c.mode) << " " << rb->velocity().ToString();
        DestroyImmediate(rb->gameObject());
    }
}

TEST_F(RigidbodyTest, AnOffCentreImpulseSpinsTheBodyThroughItsInertia) {
    Rigidbody* rb = Ball("Ball", {0, 0, 0}, 0.5f, 2.0f);
    rb->SetUseGravity(false);
    // The push acts half a unit to the side of the centre. It moves the ball at 1 / 2 = 0.5 and
    // turns it at 0.5 / 0.2 = 2.5 rad/s.
    rb->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    // Solid sphere: I = 0.4 m r^2 = 0.2; r x J = (0, -0.5, 0).
    EXPECT_NEAR(Vector3::Distance(rb->velocity(), {0, 0, 0.5f}), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(rb->angularVelocity(), {0, -2.5f, 0}), 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, DynamicBodiesFallAndWriteTheirPoseBack) {
    Rigidbody* rb = Ball("Ball", {0, 100, 0});
    world.StepFrames(50);  // 1 s
    // The tolerance covers the stepping: updating speed before position gives a fall of 9.81 *
    // 0.0004 * 1275 = 5.0 m in 50 steps, against 4.905 m by the formula.
    EXPECT_NEAR(rb->transform()->position().y, 100.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    Physics::SetGravity({0, 0, 0});
    // Replaces the whole velocity, so the speed gained in the fall is gone and the motion is
    // purely along x.
    rb->SetVelocity({1, 0, 0});
    const float x = rb->transform()->position().x;
    world.StepFrames(50);
    EXPECT_NEAR(rb->transform()->position().x - x, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformsAndPushDynamicOnes) {
    Ground();
    // A kinematic lift under a parent: moving the parent moves the body.
    GameObject* rig = GameObject::Create("Rig");
    GameObject* lift = Box("Lift", {0, 0.25f, 0}, {3, 0.5f, 3});
    lift->transform()->SetParent(rig->transform());
    auto* liftBody = lift->AddComponent<Rigidbody>();
    liftBody->SetIsKinematic(true);
    // The lift's top is at 0.5 and the ball's radius is 0.5, so the rider starts out just resting
    // on it.
    Rigidbody* rider = Ball("Rider", {0, 1.0f, 0});
    world.StepFrames(25);
    for (int i = 0; i < 50; ++i) {
        rig->transform()->Translate({0, 0.02f, 0});  // 1 m/s up
        world.Step();
    }
    EXPECT_NEAR(lift->transform()->position().y, 1.25f, 1e-4f);
    EXPECT_NEAR(liftBody->position().y, 1.25f, 1e-4f);
    // After 50 moves of 0.02 the lift's centre has gone from 0.25 to 1.25. Its top is then at 1.5,
    // and the rider's centre one radius above that.
    EXPECT_NEAR(rider->transform()->position().y, 1.5f + 0.5f, 0.06f);
    // Nobody sets this velocity: it follows from the transform's movement, 0.02 m in a 0.02 s
    // step.
    EXPECT_NEAR(liftBody->velocity().y, 1.0f, 1e-3f);
    // Rays see the lift where its transform now is.
    RaycastHit hit;
    // At this height the ray would pass over the lift's old place, which reached up only to 0.5.
    ASSERT_TRUE(Physics::Raycast({5, 1.25f, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), lift);
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsIt) {
    Rigidbody* rb = Ball("Ball", {0, 0, 0});
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 1});
    world.Step();
    rb->transform()->SetPosition({10, 0, 0});
    world.Step();
    EXPECT_NEAR(rb->transform()->position().x, 10.0f, 1e-4f);
    // The jump must not count as motion: 10 m in one step would be 500 m/s along x, and the old
    // velocity has to survive.
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
}

// Under a turned parent, reading the pose back through the chain costs a few ulps: setting a
// sleeping body's transform to the pose it reads is no move and must not wake it, while a
// real turn, however small, must reach the body.
TEST_F(RigidbodyTest, ASleepingBodyIgnoresRoundingButNotASmallTurnOfItsTransform) {
    Ground();
    // Zero is the plain case; the other angles make the pose pass through rotations that floats
    // can only approximate.
    for (float yaw : {0.0f, 17.3f, 37.9f, 61.1f, 133.7f, 211.9f, 299.3f}) {
        SCOPED_TRACE(yaw);
        GameObject* holder = GameObject::Create("Holder");
        holder->transform()->SetPosition({0.3f, 0.0f, -0.2f});
        holder->transform()->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        GameObject* slab = Box("Slab", {0, 0.1f, 0}, {1.0f, 0.2f, 0.6f});
        slab->transform()->SetParent(holder->transform(), true);
        slab->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 23.0f, 0.0f));
        Rigidbody* rb = slab->AddComponent<Rigidbody>();
        world.StepSeconds(4.0);
        // Everything below is about a sleeping body, so the round is pointless if it has not
        // fallen asleep in 4 s.
        ASSERT_TRUE(rb->IsSleeping());
        Transform* t = slab->transform();
        for (int i = 0; i < 20; ++i) {
            // Each round writes back what it has just read, so an error that grows by repetition
            // gets 20 chances to show.
            t->SetPositionAndRotation(t->position(), t->rotation());
            world.Step();
        }
        EXPECT_TRUE(rb->IsSleeping());
        const Quaternion before = rb->rotation();
        t->Rotate({0.0f, 0.05f, 0.0f}, Space::World);
        world.Step();
        // The angle is in degrees. The tolerance is far smaller than the turn, so a body that
        // ignored it would fail.
        EXPECT_NEAR(Quaternion::Angle(before, rb->rotation()), 0.05f, 0.01f);
        // Takes the slab along, which clears the ground for the next angle.
        DestroyImmediate(holder);
    }
}

TEST_F(RigidbodyTest, SwitchingKinematicKeepsThePoseAndStartsAtRest) {
    Rigidbody* rb = Ball("Ball", {0, 5, 0});
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    world.StepFrames(10);
    EXPECT_NEAR(rb->transform()->position().y, 5.0f, 1e-5f);
    // Moved while kinematic and switched without a step in between, so the dynamic body has to
    // start from this new pose.
    rb->transform()->SetPosition({1, 4, 0});
    rb->SetUseGravity(true);
    rb->SetIsKinematic(false);
    // The move from y = 5 to y = 4 must not be left behind as speed.
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    world.StepFrames(10);
    EXPECT_NEAR(rb->transform()->position().x, 1.0f, 1e-4f);
    // Ten steps of free fall cover about 0.2 m, so a body that really became dynamic is near 3.8
    // by now.
    EXPECT_LT(rb->transform()->position().y, 3.95f);
}

TEST_F(RigidbodyTest, ExplosionFallsOffLinearlyWithDistanceAndIsLiftedByTheModifier) {
    Physics::SetGravity({0, 0, 0});
    const float radius = 5.0f, force = 10.0f;
    // Centre distances; the falloff is measured to the nearest surface point (0.5 closer).
    const float centres[] = {1.0f, 2.0f, 3.5f, 5.0f, 5.6f};
    for (float d : centres) {
        Rigidbody* rb = Ball("Ball", {d, 0, 0});
        // The mass is 1, so the impulse equals the speed gained. A centre at 3.5 has its surface
        // at 3 and gets 10 * (1 - 3 / 5) = 4; at 5.6 the surface is at 5.1, out of reach, and gets
        // nothing.
        rb->AddExplosionForce(force, {0, 0, 0}, radius, 0.0f, ForceMode::Impulse);
        const float surface = d - 0.5f;
        const float expected = surface > radius ? 0.0f : force * (1.0f - surface / radius);
        EXPECT_NEAR(rb->velocity().magnitude(), expected, 1e-3f) << d;
        EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-5f);
        DestroyImmediate(rb->gameObject());
    }
    Rigidbody* lifted = Ball("Ball", {3, 0, 0});
    // The modifier lowers the apparent origin by 1 for the direction only. The strength still
    // comes from the true distance of 2.5, giving 10 * 0.5 = 5.
    lifted->AddExplosionForce(force, {0, 0, 0}, radius, 1.0f, ForceMode::Impulse);
    const Vector3 v = lifted->velocity();
    EXPECT_NEAR(v.magnitude(), force * (1.0f - 2.5f / radius), 1e-3f);
    EXPECT_NEAR(v.y / v.x, 1.0f / 2.5f, 1e-3f);  // direction from (0, -1, 0) to (2.5, 0, 0)
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
    Ground();
    Rigidbody* rb = Ball("Ball", {0, 0.5f, 0});
    world.StepSeconds(4.0);
    EXPECT_TRUE(rb->IsSleeping());
    const Vector3 rest = rb->transform()->position();
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    world.StepFrames(5);
    // At 5 m/s the ball rises about 0.44 m in five steps after gravity's share.
    EXPECT_GT(rb->transform()->position().y, rest.y + 0.3f);
    // Called in mid-flight, so it has to stop a moving body at once and not wait for it to settle.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->velocity(), Vector3::zero());
}

TEST_F(RigidbodyTest, FrozenAxesAndCollisionsOff) {
    Ground();
    Rigidbody* frozen = Ball("Frozen", {0, 3, 0});
    // Only x and z stay free: the push along x goes through, while gravity and the torque have
    // nothing to act on.
    frozen->SetConstraints(RigidbodyConstraints::FreezePositionY |
                           RigidbodyConstraints::FreezeRotation);
    frozen->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    frozen->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    Rigidbody* ghost = Ball("Ghost", {5, 1, 0});
    ghost->SetDetectCollisions(false);
    world.StepFrames(50);
    EXPECT_NEAR(frozen->transform()->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(frozen->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_EQ(frozen->transform()->rotation(), Quaternion::identity());
    // A second of falling takes it about 5 m down from y = 1, well past the ground's underside at
    // -1.
    EXPECT_LT(ghost->transform()->position().y, -1.0f);  // fell through the ground
    // Rays pass through it too.
    ghost->transform()->SetPosition({5, 1, 0});
    // Without gravity and speed it hangs above the ground, right in the path of the ray, while the
    // step carries the new position to the body.
    ghost->SetUseGravity(false);
    ghost->SetVelocity(Vector3::zero());
    world.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
}

TEST_F(RigidbodyTest, CollidersAddedToALiveBodyJoinItsShape) {
    Ground();
    Rigidbody* rb = Ball("Ball", {0, 3, 0});
    // The body is already being simulated when its shape changes below.
    world.StepFrames(5);
    // A child box below the ball becomes part of the same body and lands first.
    GameObject* foot = GameObject::Create("Foot", rb->transform());
    foot->transform()->SetLocalPosition({0, -1.0f, 0});
    auto* box = foot->AddComponent<BoxCollider>();
    box->SetSize({0.4f, 0.4f, 0.4f});
    world.StepSeconds(3.0);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    // The box reaches 1.2 below the ball's centre and the ball itself only 0.5, so the box carries
    // the body and its centre rests at half its height of 0.4.
    EXPECT_NEAR(foot->transform()->position().y, 0.2f, 0.05f);
    // Removes the component, not the object. The box has to stay in the scene as a collider
    // without a body, and the ray below must still find it.
    DestroyImmediate(rb);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 0.2f, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, static_cast<Collider*>(box));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

}  // namespace
}  // namespace PhysicsTest
