/*
 * Drives ragdolls through their two modes, kinematic bodies that follow the animation and free
 * bodies under physics, and checks the switch in both directions. Most tests spawn a humanoid from
 * its prefab, step the fixture's world and compare bodies, transforms and joints with the ground,
 * whose top is at y = 0. The sleep test instead assembles a small ragdoll from two balls and
 * disturbs one of them on each fixed step. Forces are applied only after the switch to ragdoll,
 * because a kinematic body does not respond to them.
 */
#include "engine/animation/Animator.h"
#include "engine/characters/Humanoid.h"
#include "engine/characters/RagdollBodies.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/render/Material.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

class RagdollTest : public PhysicsFixture {
protected:
    // The prefab is registered on each call, ahead of the lookup that needs it. The yaw is in
    // degrees about the vertical axis.
    Humanoid* Spawn(const Vector3& at, float yaw = 0.0f) {
        Humanoid::RegisterPrefab();
        GameObject* go =
            Instantiate(Prefab::Find(Humanoid::kPrefab), at, Quaternion::Euler(0, yaw, 0));
        return go->GetComponent<Humanoid>();
    }
    // Lowest point of every limb's collider.
    static float Lowest(Humanoid* h) {
        // Infinity lets the first collider win the comparison; with no colliders at all it is also
        // the result.
        float low = Mathf::Infinity;
        for (auto& ref : h->ragdoll()->bodies)
            for (Collider* c : ref->colliders()) {
                // The target lies 100 units straight below the centre, so far away that the
                // nearest point of the shape is practically its lowest one, however the limb is
                // turned.
                const Vector3 centre = c->worldCenter();
                low = Mathf::Min(low, c->ClosestPoint(centre + Vector3(0, -100, 0)).y);
            }
        return low;
    }
};

// Drives one body each step while it is awake: back and forth on the spot (a twitch fast
// enough to keep it awake) or steadily along the ground.
class Drive : public Behaviour {
public:
    Rigidbody* body = nullptr;
    bool twitch = true;
    int steps = 0;
    void FixedUpdate() override {
        // Nothing is written to a sleeping body, so this driver cannot be what ends its sleep.
        if (body->IsSleeping()) return;
        ++steps;
        if (twitch)
            body->SetAngularVelocity({0.0f, steps % 2 ? 1.0f : -1.0f, 0.0f});
        else
            body->SetVelocity({0.3f, 0.0f, 0.0f});
    }
};

TEST_F(RagdollTest, ARagdollTwitchingOnTheSpotFallsAsleepAndOneMovingOnStaysAwake) {
    Ground();
    for (bool twitch : {true, false}) {
        SCOPED_TRACE(twitch ? "twitching" : "moving on");
        GameObject* root = GameObject::Create("Ragdoll");
        auto* ragdoll = root->AddComponent<RagdollBodies>();
        // With radius 0.5 the balls start on the ground with a gap of 0.5 between them, so they
        // are not touching at first.
        for (float x : {0.0f, 1.5f}) {
            Rigidbody* rb = Ball("Limb", {x, 0.5f, 0.0f});
            // The limb keeps its world position, and as a child it goes away with the root at the
            // end of the round.
            rb->transform()->SetParent(root->transform(), true);
            ragdoll->bodies.emplace_back(rb);
        }
        auto* drive = root->AddComponent<Drive>();
        drive->body = ragdoll->bodies[0].get();
        drive->twitch = twitch;
        bool slept = false;
        // The twitching round ends at the first sleep, while the moving one has to stay awake for
        // all 150 steps of 0.02 s.
        for (int i = 0; i < 150 && !slept; ++i) {  // 3 s
            world.Step();
            slept = ragdoll->bodies[0]->IsSleeping();
        }
        // One check serves both rounds: sleep is expected exactly when the body only twitches.
        EXPECT_EQ(slept, twitch);
        if (twitch) {
            // The limb nobody drives has to be asleep as well, since rest is judged for the
            // ragdoll as a whole.
            EXPECT_TRUE(ragdoll->bodies[1]->IsSleeping());
            EXPECT_TRUE(ragdoll->IsAtRest());
        }
        DestroyImmediate(root);
    }
}

TEST_F(RagdollTest, BodiesAreListedInHierarchyOrderWithTheHipsFirst) {
    Humanoid* h = Spawn({0, 0, 0});
    const auto& bodies = h->ragdoll()->bodies;
    // Stops the test on a wrong count, because the loop below indexes an array of 11 names by
    // body.
    ASSERT_EQ(bodies.size(), 11u);
    const char* order[] = {"Hips",       "Spine",      "Head",       "UpperArm.L",
                           "LowerArm.L", "UpperArm.R", "LowerArm.R", "UpperLeg.L",
                           "LowerLeg.L", "UpperLeg.R", "LowerLeg.R"};
    for (size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(bodies[i]->gameObject()->name, order[i]);
    EXPECT_EQ(h->ragdoll()->mainBody(), bodies[0].get());
    // Each part has its own material: recolouring one leaves the others.
    h->SetPartColor(HumanBone::Head, Color::green());
    Humanoid* other = Spawn({3, 0, 0});
    // These compare which material is used, not its colour, so two parts of equal colour still
    // have to differ here.
    EXPECT_NE(h->PartMaterials(HumanBone::Head)[0], other->PartMaterials(HumanBone::Head)[0]);
    EXPECT_NE(h->PartMaterials(HumanBone::Head)[0], h->PartMaterials(HumanBone::Spine)[0]);
}

TEST_F(RagdollTest, GreyingOutTurnsEachPartGreyFromItsOwnColourAndBack) {
    Humanoid* h = Spawn({0, 0, 0});
    Humanoid* other = Spawn({3, 0, 0});
    h->SetPartColor(HumanBone::Head, Color(0.1f, 0.9f, 0.2f));
    // Taken after the head is recoloured, so its grey and its restored colour must come from the
    // new colour and not from the prefab's.
    std::vector<Color> before;
    for (int b = 0; b < kHumanBoneCount; ++b)
        before.push_back(h->PartMaterials(static_cast<HumanBone>(b))[0]->color());
    h->GreyOut(1.0f);
    for (int b = 0; b < kHumanBoneCount; ++b) {
        const Color c = h->PartMaterials(static_cast<HumanBone>(b))[0]->color();
        SCOPED_TRACE(b);
        EXPECT_FLOAT_EQ(c.r, c.g);
        EXPECT_FLOAT_EQ(c.g, c.b);
        // Brighter parts stay brighter greys.
        const float lum = 0.3f * before[b].r + 0.59f * before[b].g + 0.11f * before[b].b;
        // For the head, 0.03 + 0.531 + 0.022 gives a luminance of 0.583, and 0.6 of that is a grey
        // of about 0.35.
        EXPECT_NEAR(c.r, lum * 0.6f, 1e-4f);
    }
    // The other humanoid keeps its colours.
    EXPECT_NE(other->PartMaterials(HumanBone::Spine)[0]->color(),
              h->PartMaterials(HumanBone::Spine)[0]->color());
    // The way back is compared exactly. A grey no longer holds the hue, so the original colours
    // have to survive the greying somewhere.
    h->GreyOut(0.0f);
    for (int b = 0; b < kHumanBoneCount; ++b)
        EXPECT_EQ(h->PartMaterials(static_cast<HumanBone>(b))[0]->color(), before[b]) << b;
}

TEST_F(RagdollTest, AnimatedBodiesAreKinematicAndFollowThePose) {
    Ground();
    Humanoid* h = Spawn({0, 0, 0});
    h->animator()->SetBool("Walk", true);
    world.StepSeconds(1.0);
    for (auto& ref : h->ragdoll()->bodies) {
        EXPECT_TRUE(ref->isKinematic());
        // Stepping inside the loop checks each body at a different moment of the walk.
        world.Step();
        // The body is where the animated transform was at the step.
        EXPECT_NEAR(Vector3::Distance(ref->bulletBody() ? ref->position() : Vector3(),
                                      ref->transform()->position()),
                    0.0f, 1e-4f);
    }
    // Rays hit the swinging legs where the animation put them (past the walking capsule).
    h->controller()->SetEnabled(false);
    Transform* shin = h->bone(HumanBone::LowerLegL);
    world.Step();
    RaycastHit hit;
    // A point 0.22 down the shin in its own space. The ray starts 2 m to one side and is 4 m long,
    // so the point lies halfway along it.
    const Vector3 at = shin->TransformPoint({0, -0.22f, 0});
    ASSERT_TRUE(Physics::Raycast(at + Vector3(-2, 0, 0), {1, 0, 0}, hit, 4.0f));
    // Only the first eight letters are compared, which drops the side suffix: the other shin may
    // stand in front and is just as good a hit.
    EXPECT_EQ(hit.collider->gameObject()->name.substr(0, 8), "LowerLeg");
}

TEST_F(RagdollTest, AThrownRagdollComesToRestAboveTheGroundWithoutJitter) {
    Ground();
    // Dropped from 1 m, and thrown up and back (landing at ~10 m/s, when a limb may dip a few
    // centimetres into the ground for a step or two before contacts push it out).
    struct Case {
        float yaw;
        float launch;
        // Lower bound for the height of any limb during the whole 5 s; negative values are below
        // the ground surface.
        float deepest;
    };
    for (const Case& c :
         {Case{0.0f, 0.0f, -0.05f}, Case{0.0f, 6.0f, -0.12f}, Case{90.0f, 6.0f, -0.12f}}) {
        SCOPED_TRACE(c.yaw);
        SCOPED_TRACE(c.launch);
        Humanoid* h = Spawn({0, 1.0f, 0}, c.yaw);
        world.StepFrames(3);
        // Has to come before the impulses, which would have no effect on kinematic bodies.
        h->SetRagdoll(true);
        EXPECT_FALSE(h->controller()->enabled());
        EXPECT_FALSE(h->animator()->enabled());
        // The usual launch: up and back, the first seven bodies harder, with a tumble.
        const Vector3 fwd = h->transform()->forward(), right = h->transform()->right();
        const auto& bodies = h->ragdoll()->bodies;
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Indices 0 to 6 run from the hips to the right lower arm, leaving the legs at 1. The
            // impulse is multiplied by mass, so mass cancels out: at launch 6 the upper bodies
            // gain 13.2 m/s and the legs 6 m/s.
            const float r = i <= 6 ? 2.2f : 1.0f;
            // The dropped case gets neither push nor tumble and falls under gravity alone.
            if (c.launch == 0.0f) continue;
            bodies[i]->AddForce(
                (Vector3::up() - fwd * 2.0f).normalized() * c.launch * r * bodies[i]->mass(),
                ForceMode::Impulse);
            bodies[i]->AddTorque(right * 5.0f, ForceMode::VelocityChange);
        }
        float lowest = Mathf::Infinity;
        for (int i = 0; i < 250; ++i) {  // 5 s
            world.Step();
            // Sampled after every step, since the deepest dip lasts only a moment at landing and
            // would be gone by the end.
            lowest = Mathf::Min(lowest, Lowest(h));
        }
        EXPECT_GT(lowest, c.deepest);
        EXPECT_TRUE(h->ragdoll()->IsAtRest());
        std::vector<Vector3> rest;
        for (auto& ref : bodies) rest.push_back(ref->transform()->position());
        world.StepSeconds(1.0);
        for (size_t i = 0; i < bodies.size(); ++i) {
            // One more second may shift a limb by less than 1 cm, which catches a slow creep or
            // jitter that a single rest check would miss.
            EXPECT_LT(Vector3::Distance(bodies[i]->transform()->position(), rest[i]), 0.01f)
                << bodies[i]->gameObject()->name;
            EXPECT_GT(bodies[i]->transform()->position().y, 0.0f);
        }
        // Once settled the bound is tighter than during the impact: 3 cm at most.
        EXPECT_GT(Lowest(h), -0.03f);
        // The limbs stayed together: each joint's anchor, seen from either of its bodies, is
        // still one point.
        for (size_t i = 1; i < bodies.size(); ++i) {
            // Every body after the hips must have a joint of its own that names the body it hangs
            // from.
            auto* joint = bodies[i]->GetComponent<CharacterJoint>();
            ASSERT_NE(joint, nullptr);
            ASSERT_NE(joint->connectedBody(), nullptr);
            const Vector3 own = joint->transform()->TransformPoint(joint->anchor());
            const Vector3 other =
                joint->connectedBody()->transform()->TransformPoint(joint->connectedAnchor());
            EXPECT_LT(Vector3::Distance(own, other), 0.02f) << bodies[i]->gameObject()->name;
        }
        // Removed before the next case, which spawns at the same spot and would otherwise collide
        // with this one.
        DestroyImmediate(h->gameObject());
    }
}

TEST_F(RagdollTest, SwitchingBackToAnimatedMakesTheBodiesKinematicAgain) {
    Ground();
    Humanoid* h = Spawn({0, 0, 0});
    world.StepFrames(3);
    h->SetRagdoll(true);
    world.StepSeconds(2.0);
    h->SetRagdoll(false);
    // Triggered after leaving ragdoll mode, because the animator is disabled while the ragdoll is
    // active.
    h->animator()->SetTrigger("Getup");
    world.StepSeconds(0.5);
    for (auto& ref : h->ragdoll()->bodies) {
        EXPECT_TRUE(ref->isKinematic());
        EXPECT_FALSE(ref->useGravity());
    }
    EXPECT_TRUE(h->controller()->enabled());
    EXPECT_STREQ(h->animator()->currentStateName(), "Getup");
}

}  // namespace
}  // namespace PhysicsTest
