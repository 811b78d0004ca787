// Kinematic bodies that stay put sleep, and ones nothing reads are not placed: contacts,
// queries, kinematic velocities and joints must behave as if every body were placed each step.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

class KinematicRestTest : public PhysicsFixture {
protected:
    // A box resting on the ground at x = 0, its side at x = 0.25.
    Rigidbody* RestingBox() {
        Ground();
        GameObject* go = Box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
        return go->AddComponent<Rigidbody>();
    }
};

TEST_F(KinematicRestTest, ARestingBodyInATriggerStaysInsideAndExitsWhenItMovesOut) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    ContactLog log;
    zone->AddComponent<ContactRecorder>()->log = &log;
    Rigidbody* ball = Ball("Ball", {0.2f, 0, 0}, 0.5f);
    ball->SetIsKinematic(true);
    world.StepFrames(10);
    EXPECT_EQ(log.Count("Zone:enter:Ball"), 1);
    EXPECT_EQ(log.Count("Zone:stay:Ball"), 9);
    EXPECT_EQ(ball->bulletBody()->getActivationState(), ISLAND_SLEEPING);
    ball->transform()->SetPosition({4, 0, 0});
    world.Step();
    EXPECT_EQ(log.Count("Zone:exit:Ball"), 1);
    EXPECT_EQ(log.Count("Zone:enter:Ball"), 1);
}

TEST_F(KinematicRestTest,
       TriggersOfABodyThatDetectsNoCollisionsStayOutOfTheWorldUntilItDetectsAgain) {
    GameObject* zone = Box("Zone", {4, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    ContactLog log;
    zone->AddComponent<ContactRecorder>()->log = &log;
    Rigidbody* carrier = Ball("Carrier", {0, 0, 0});
    carrier->SetIsKinematic(true);
    carrier->SetDetectCollisions(false);
    GameObject* probe = GameObject::Create("Probe", carrier->transform());
    auto* sphere = probe->AddComponent<SphereCollider>();
    sphere->SetRadius(0.2f);
    sphere->SetIsTrigger(true);
    world.StepFrames(3);
    EXPECT_EQ(sphere->bulletObject()->getBroadphaseHandle(), nullptr);
    carrier->transform()->SetPosition({4, 0, 0});
    world.StepFrames(3);
    EXPECT_EQ(log.Count("Zone:enter:Probe"), 0);
    carrier->SetDetectCollisions(true);
    world.Step();
    EXPECT_EQ(log.Count("Zone:enter:Probe"), 1);
}

TEST_F(KinematicRestTest, ABodyMovingAgainAfterRestingHasTheVelocityOfItsMotion) {
    Rigidbody* platform = Ball("Platform", {0, 0, 0});
    platform->SetIsKinematic(true);
    world.StepFrames(5);
    EXPECT_EQ(platform->velocity(), Vector3::zero());
    platform->transform()->SetPosition({0.1f, 0, 0});  // 0.1 in one 0.02 s step: 5 m/s
    world.Step();
    EXPECT_NEAR(platform->velocity().x, 5.0f, 1e-3f);
    world.Step();
    EXPECT_EQ(platform->velocity(), Vector3::zero());
}

TEST_F(KinematicRestTest, AnUnreadBodyIsFoundWhereItWasMovedOnceItDetectsCollisions) {
    Rigidbody* ghost = Ball("Ghost", {0, 0, 0});
    ghost->SetIsKinematic(true);
    ghost->SetDetectCollisions(false);
    world.StepFrames(3);
    ghost->transform()->SetPosition({5, 0, 0});
    world.StepFrames(3);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({5, 5, 0}, Vector3::down(), hit, 10.0f));
    ghost->SetDetectCollisions(true);
    world.Step();
    ASSERT_TRUE(Physics::Raycast({5, 5, 0}, Vector3::down(), hit, 10.0f));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST_F(KinematicRestTest, AJointBetweenKinematicBodiesHoldsOnceOneSideTurnsDynamic) {
    Rigidbody* top = Ball("Top", {0, 2, 0}, 0.2f);
    top->SetIsKinematic(true);
    Rigidbody* bottom = Ball("Bottom", {0, 1.5f, 0}, 0.2f);
    bottom->SetIsKinematic(true);
    auto* joint = bottom->gameObject()->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(top);
    joint->SetAnchor({0, 0.25f, 0});
    world.StepFrames(3);
    EXPECT_EQ(joint->bulletConstraint(), nullptr);
    bottom->SetIsKinematic(false);
    world.StepFrames(50);
    EXPECT_NE(joint->bulletConstraint(), nullptr);
    // Hanging from the kinematic body rather than falling away.
    EXPECT_NEAR(Vector3::Distance(bottom->position(), top->position()), 0.5f, 0.05f);
}

TEST_F(KinematicRestTest, ABodyBesideAMovingKinematicOneSleepsUntilItIsTouched) {
    Rigidbody* crate = RestingBox();
    // A limb that sways by a millimetre every step, near enough to share a broadphase pair
    // with the crate (bounds are fattened by the contact threshold) but never touching it.
    Rigidbody* limb = Ball("Limb", {0.25f + 0.2f + 0.1f, 0.25f, 0}, 0.1f);
    limb->SetIsKinematic(true);
    for (int i = 0; i < 200; ++i) {
        limb->transform()->SetPosition({0.55f, 0.25f + (i % 2 ? 0.001f : 0.0f), 0});
        world.Step();
    }
    EXPECT_TRUE(crate->IsSleeping());
    // Swung into the crate: it wakes and is pushed away.
    for (int i = 0; i < 20; ++i) {
        limb->transform()->SetPosition({0.55f - 0.02f * static_cast<float>(i + 1), 0.25f, 0});
        world.Step();
    }
    EXPECT_FALSE(crate->IsSleeping());
    EXPECT_LT(crate->position().x, -0.05f);
}

// A swaying limb that pushes one crate must not keep awake another lying 32 cm
// from it: near enough to share a broadphase pair, too far for any contact.
TEST_F(KinematicRestTest, ALimbPushingOneBodyDoesNotWakeAnotherBesideIt) {
    Rigidbody* near = RestingBox();
    GameObject* beside =
        Box("Beside", {0.25f + 0.4f + 0.32f + 0.25f, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* far = beside->AddComponent<Rigidbody>();
    Rigidbody* limb = Ball("Limb", {0.45f, 0.25f, 0}, 0.2f);
    limb->SetIsKinematic(true);
    world.StepSeconds(3.0);
    ASSERT_TRUE(far->IsSleeping());
    // Leaning on the near crate: it stays awake, the far one sleeps on.
    for (int i = 0; i < 100; ++i) {
        limb->transform()->SetPosition({0.44f + (i % 2 ? 0.002f : 0.0f), 0.25f, 0});
        world.Step();
        ASSERT_TRUE(far->IsSleeping()) << i;
    }
    EXPECT_FALSE(near->IsSleeping());
}

TEST_F(KinematicRestTest, ABodyTouchingAStandingControllerSleepsAndWakesWhenItWalks) {
    Rigidbody* crate = RestingBox();
    GameObject* walker = GameObject::Create("Walker");
    walker->transform()->SetPosition({0.25f + 0.5f, 1.0f, 0});  // capsule touching the crate
    auto* cc = walker->AddComponent<CharacterController>();
    world.StepFrames(200);
    EXPECT_TRUE(crate->IsSleeping());
    // Walking along it wakes it.
    cc->Move({0, 0, 0.02f});
    world.Step();
    EXPECT_FALSE(crate->IsSleeping());
}

}  // namespace
}  // namespace PhysicsTest
