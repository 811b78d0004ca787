#include <btBulletDynamicsCommon.h>

#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

class JointTest : public PhysicsFixture {
protected:
    void SetUp() override { Physics::SetGravity({0, 0, 0}); }
};

TEST_F(JointTest, MassScalesShareTheJointsCorrectionBetweenTheBodies) {
    // Two equal balls joined midway; the connected one is shot away along the line between
    // them. With scales sA, sB the joint leaves both at sA / (sA + sB) of its speed.
    struct Case {
        float massScale, connectedMassScale;
    };
    for (const Case& c : {Case{1, 1}, Case{4, 1}, Case{1, 4}, Case{5, 5}}) {
        SCOPED_TRACE(c.massScale);
        SCOPED_TRACE(c.connectedMassScale);
        Rigidbody* a = Ball("A", {0, 0, 0}, 0.4f, 2.0f);
        Rigidbody* b = Ball("B", {1, 0, 0}, 0.4f, 2.0f);
        auto* joint = a->gameObject()->AddComponent<CharacterJoint>();
        joint->SetConnectedBody(b);
        joint->SetAnchor({0.5f, 0, 0});
        world.Step();
        joint->SetMassScale(c.massScale);
        joint->SetConnectedMassScale(c.connectedMassScale);
        b->SetVelocity({1, 0, 0});
        world.Step();
        const float share = c.massScale / (c.massScale + c.connectedMassScale);
        EXPECT_NEAR(a->velocity().x, share, 0.02f);
        EXPECT_NEAR(b->velocity().x, share, 0.02f);
        DestroyImmediate(a->gameObject());
        DestroyImmediate(b->gameObject());
    }
}

TEST_F(JointTest, SwingLimitHoldsAHangingBodyAndTheJointSurvivesKinematicSwitches) {
    Physics::SetGravity({0, -9.81f, 0});
    GameObject* anchor = Box("Anchor", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
    auto* top = anchor->AddComponent<Rigidbody>();
    top->SetIsKinematic(true);
    GameObject* bob = GameObject::Create("Bob");
    bob->transform()->SetPosition({0, 4, 0});
    auto* cap = bob->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.1f);
    cap->SetHeight(1.0f);
    auto* body = bob->AddComponent<Rigidbody>();
    auto* joint = bob->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(top);
    joint->SetAnchor({0, 1.0f, 0});
    joint->SetAxis({0, 1, 0});
    joint->SetSwingAxis({0, 0, 1});
    joint->SetSwingLimits(30.0f, 30.0f);
    world.Step();
    body->AddForce({8, 0, 0}, ForceMode::VelocityChange);
    float widest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        world.Step();
        const Vector3 hang = bob->transform()->up();
        widest = Mathf::Max(widest, Vector3::Angle(hang, Vector3::up()));
        // The anchor point stays put.
        EXPECT_NEAR(Vector3::Distance(bob->transform()->TransformPoint({0, 1.0f, 0}), {0, 5, 0}),
                    0.0f, 0.1f);
    }
    EXPECT_GT(widest, 20.0f);
    EXPECT_LT(widest, 36.0f);
    // Kinematic and back: the joint is rebuilt around the same frames.
    body->SetIsKinematic(true);
    world.Step();
    body->SetIsKinematic(false);
    world.StepFrames(100);
    EXPECT_NE(joint->bulletConstraint(), nullptr);
    EXPECT_NEAR(Vector3::Distance(bob->transform()->TransformPoint({0, 1.0f, 0}), {0, 5, 0}), 0.0f,
                0.05f);
    // Losing the connected body removes the joint without touching freed memory.
    DestroyImmediate(anchor);
    world.StepFrames(5);
    EXPECT_EQ(joint->bulletConstraint(), nullptr);
}

}  // namespace
}  // namespace PhysicsTest
