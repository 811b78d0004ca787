/*
 * Checks that a constrained object follows its sources as a child would, blends several of them by
 * weight, and is already in place when Update runs. Each test places the objects first and
 * activates the constraint afterwards, because activation fixes the offsets that are kept from
 * then on. Sources are then moved by hand or by physics, and the follower is read after a world
 * step.
 */
#include "engine/physics/ParentConstraint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

class ParentConstraintTest : public PhysicsFixture {};

TEST_F(ParentConstraintTest, FollowsItsSourceAsIfParentedWithTheOffsetAtActivation) {
    GameObject* source = GameObject::Create("Source");
    source->transform()->SetPosition({1, 0, 0});
    GameObject* follower = GameObject::Create("Follower");
    follower->transform()->SetPosition({1, 0, 2});
    follower->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    auto* pc = follower->AddComponent<ParentConstraint>();
    pc->AddSource({source->transform(), 1.0f});
    pc->SetConstraintActive(true);
    // A real child with the same placement shows where "as if parented" is.
    GameObject* twin = GameObject::Create("Twin", source->transform());
    twin->transform()->SetPosition({1, 0, 2});
    twin->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    for (int i = 0; i < 10; ++i) {
        // Moving and turning together makes the offset swing round the source, so copying the
        // source's position alone would fail.
        source->transform()->Translate({0.3f, 0.1f, 0}, Space::World);
        source->transform()->Rotate({0, 17, 5});
        world.Step();
        EXPECT_NEAR(
            Vector3::Distance(follower->transform()->position(), twin->transform()->position()),
            0.0f, 1e-4f);
        EXPECT_LT(
            Quaternion::Angle(follower->transform()->rotation(), twin->transform()->rotation()),
            0.05f);
    }
    const Vector3 stopped = follower->transform()->position();
    pc->SetConstraintActive(false);
    source->transform()->Translate({5, 0, 0}, Space::World);
    world.Step();
    EXPECT_EQ(follower->transform()->position(), stopped);
    // Activating again with the only source gone must leave the follower where it stopped.
    DestroyImmediate(source);
    pc->SetConstraintActive(true);
    world.Step();
    EXPECT_EQ(follower->transform()->position(), stopped);
}

TEST_F(ParentConstraintTest, SourcesBlendByWeightAndFollowSimulatedBodiesAfterEachStep) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({4, 0, 0});
    GameObject* follower = GameObject::Create("Follower");
    follower->transform()->SetPosition({2, 1, 0});
    auto* pc = follower->AddComponent<ParentConstraint>();
    pc->AddSource({a->transform(), 3.0f});
    pc->AddSource({b->transform(), 1.0f});
    pc->SetConstraintActive(true);
    a->transform()->Translate({0, 4, 0}, Space::World);
    world.Step();
    // Weights 3 and 1 are normalised to 0.75 and 0.25. Only the first source rose, by 4, so the
    // follower rises by 3, from 1 to 4.
    EXPECT_NEAR(follower->transform()->position().y, 1.0f + 4.0f * 0.75f, 1e-4f);
    pc->SetWeight(0.5f);
    world.Step();
    // The constraint's own weight blends from the pose at activation, not from the current one:
    // halfway between 1 and 4 is 2.5, while blending from the current 4 would stay at 4.
    EXPECT_NEAR(follower->transform()->position().y, 1.0f + 3.0f * 0.5f, 1e-4f);

    // Stuck to a falling body: right after the step, before any LateUpdate.
    Rigidbody* falling = Ball("Falling", {10, 10, 0});
    GameObject* stuck = GameObject::Create("Stuck");
    stuck->transform()->SetPosition({10, 10.5f, 0});
    auto* spc = stuck->AddComponent<ParentConstraint>();
    spc->AddSource({falling->transform(), 1.0f});
    spc->SetConstraintActive(true);
    // Update runs after the frame's physics step but before LateUpdate, so a follower that was
    // only placed in LateUpdate would show up here as a gap of one step's fall. The worst gap is
    // kept because a single late frame is enough to fail.
    struct Probe : Behaviour {
        Transform* body = nullptr;
        Transform* stuck = nullptr;
        float worst = 0.0f;
        void Update() override {
            worst = Mathf::Max(worst, std::fabs(stuck->position().y - body->position().y - 0.5f));
        }
    };
    auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    probe->body = falling->transform();
    probe->stuck = stuck->transform();
    world.StepFrames(30);
    // Makes sure the ball really fell, about 1.8 m in 0.6 s; with a ball at rest the gap check
    // would prove nothing.
    EXPECT_LT(falling->transform()->position().y, 9.0f);
    EXPECT_LT(probe->worst, 1e-4f);
}

}  // namespace
}  // namespace PhysicsTest
