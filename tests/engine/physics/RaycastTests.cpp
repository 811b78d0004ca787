/*
 * Casts rays and overlap spheres into small static scenes and checks which collider is reported,
 * and with what distance, normal and owner. Most tests share three unit boxes in a row along +z,
 * each on its own layer, the farthest being a trigger, so that a mask, a length limit or a trigger
 * setting alone decides the answer. Queries are made without stepping the world first, so they
 * must reflect the scene as it stands at the moment of the call.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

class RaycastTest : public PhysicsFixture {
protected:
    // The front faces lie half a unit before the centres, at z = 4.5, 9.5 and 14.5, which is where
    // the expected distances come from. Layers 1, 2 and 3 run from near to far.
    void SetUp() override {
        // Made far to near so that sorting by distance is not an accident of creation order.
        Box("Far", {0, 0, 15}, {1, 1, 1}, 3)->GetComponent<BoxCollider>()->SetIsTrigger(true);
        Box("Middle", {0, 0, 10}, {1, 1, 1}, 2);
        Box("Near", {0, 0, 5}, {1, 1, 1}, 1);
    }
};

struct RayCase {
    const char* label;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    // Not looked at when no hit is expected.
    float distance;
};

TEST_F(RaycastTest, MasksTriggersAndMaxDistanceChooseTheHit) {
    const RayCase cases[] = {
        {"everything", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, Mathf::Infinity,
         "Near", 4.5f},
        {"near layer masked out", (1u << 2) | (1u << 3), QueryTriggerInteraction::UseGlobal,
         Mathf::Infinity, "Middle", 9.5f},
        {"only the trigger's layer, triggers ignored", 1u << 3, QueryTriggerInteraction::Ignore,
         Mathf::Infinity, nullptr, 0},
        {"only the trigger's layer, triggers hit", 1u << 3, QueryTriggerInteraction::Collide,
         Mathf::Infinity, "Far", 14.5f},
        {"stops short of the face", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, 4.4f,
         nullptr, 0},
        {"just reaches the face", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, 4.6f,
         "Near", 4.5f},
        {"empty mask", 0u, QueryTriggerInteraction::Collide, Mathf::Infinity, nullptr, 0},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.label);
        RaycastHit hit;
        const bool any =
            Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask, c.triggers);
        // A miss ends the case here, because the hit's fields are only meaningful after a
        // successful cast.
        ASSERT_EQ(any, c.expected != nullptr);
        if (!c.expected) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along +z, so the z of the hit point equals the
        // distance and the face looks back along -z.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        // These boxes have no rigid body, so the hit's transform falls back to that of the
        // collider itself.
        EXPECT_EQ(hit.rigidbody, nullptr);
        EXPECT_EQ(hit.transform, hit.collider->transform());
    }
}

TEST_F(RaycastTest, RaycastAllIsSortedByDistanceAndTheGlobalTriggerSettingApplies) {
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::string s;
        // Each name is followed by a space, hence the space at the end of the expected strings.
        for (auto& h : hits) s += h.collider->gameObject()->name + " ";
        return s;
    };
    // Far is missing because the global setting starts out ignoring triggers.
    EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})), "Near Middle ");
    Physics::SetQueriesHitTriggers(true);
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(names(hits), "Near Middle Far ");
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    // Triggers still count here; it is the limit of 12 that leaves out Far, whose face is at 14.5.
    EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 12.0f)), "Near Middle ");
}

TEST_F(RaycastTest, HitsAPartOfACompoundBodyAndReportsTheBody) {
    // A body whose shape is two child boxes: the ray must name the child it actually hit.
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({5, 0, 0});
    // The boxes cover y from -1.5 to -0.5 and from 0.5 to 1.5, so a horizontal ray at y = 1 or y =
    // -1 can meet only one of them.
    for (float y : {-1.0f, 1.0f}) {
        GameObject* part = GameObject::Create(y < 0 ? "Low" : "High", body->transform());
        part->transform()->SetLocalPosition({0, y, 0});
        part->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    }
    auto* rb = body->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "High");
    EXPECT_EQ(hit.rigidbody, rb);
    // With a body present the transform is the body's, although the collider is the child's.
    EXPECT_EQ(hit.transform, body->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, -1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Low");
}

TEST_F(RaycastTest, DisabledAndDestroyedCollidersAreNotHit) {
    GameObject* near = GameObject::Find("Near");
    near->GetComponent<BoxCollider>()->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Middle");
    DestroyImmediate(GameObject::Find("Middle"));
    // Near is disabled and Middle is gone. Only the trigger Far remains on the line, and the
    // default query passes through it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    near->GetComponent<BoxCollider>()->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Near");
}

TEST_F(RaycastTest, OverlapSphereFindsTouchingCollidersOnly) {
    // Near ends at z = 5.5 and Middle begins at 9.5, both 2 away from the centre, so a radius of
    // 2.1 reaches both and 1.9 reaches neither.
    auto found = Physics::OverlapSphere({0, 0, 7.5f}, 2.1f);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject()->name);
    // Sorted so that the check does not depend on the order in which the overlap reports them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Middle", "Near"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 7.5f}, 1.9f).empty());
}

}  // namespace
}  // namespace PhysicsTest
