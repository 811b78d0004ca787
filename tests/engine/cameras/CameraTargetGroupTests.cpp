// Group framing: the camera aims at a target group and zooms so the group's bounds fill the
// framing size; member weights; and removing members (or losing them) without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/engine/cameras/RigFixture.h"

using namespace Engine;

namespace {

struct Member {
    Vector3 at;
    float radius;
};

// Largest distance of a bounds corner from the screen centre, in half-screens (1 = edge).
float FramedExtent(const Camera& cam, const Bounds& b) {
    float extent = 0;
    for (int i = 0; i < 8; ++i) {
        Vector3 c(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                  i & 4 ? b.max().z : b.min().z);
        Vector3 v = cam.WorldToViewportPoint(c);
        extent = std::max({extent, std::fabs(v.x * 2 - 1), std::fabs(v.y * 2 - 1)});
    }
    return extent;
}

}  // namespace

TEST(CameraTargetGroupTest, CameraFramesTheGroupBoundsAtTheFramingSize) {
    struct Case {
        const char* name;
        std::vector<Member> members;
        float expectedExtent;  // framing size, unless the zoom is clamped
    };
    const Case cases[] = {
        {"wide row", {{{-4, 1, 12}, 1}, {{0, 1, 12}, 1}, {{4, 1, 12}, 1}}, 0.8f},
        {"tall stack", {{{0, 0, 10}, 0.5f}, {{0, 6, 11}, 0.5f}}, 0.8f},
        {"deep line", {{{1, 1, 8}, 1}, {{-1, 1, 20}, 1}}, 0.8f},
        {"single member", {{{3, 1, 10}, 1.2f}}, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig::Rig r;
        r.vcam->transform()->SetPosition({0, 1.6f, 0});
        r.vcam->groupFramingSize = 0.8f;
        r.vcam->minimumFOV = 1;
        r.vcam->maximumFOV = 170;
        auto* group = r.MakeGroup();
        for (const Member& m : c.members) group->AddMember(r.MakeTarget("m", m.at), 1, m.radius);
        r.vcam->lookAt = group->transform();
        r.world.Step();
        const Bounds b = group->BoundingBox();
        // Aimed at the centre of the bounds...
        Vector3 centre = r.camera->WorldToViewportPoint(b.center);
        EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
        EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
        // ...with the tighter screen axis filled to the framing size, every member in view.
        EXPECT_NEAR(FramedExtent(*r.camera, b), c.expectedExtent, 1e-3f);
        for (const Member& m : c.members) {
            Vector3 v = r.camera->WorldToViewportPoint(m.at);
            EXPECT_GT(v.z, 0);
            EXPECT_TRUE(v.x > 0.1f && v.x < 0.9f && v.y > 0.1f && v.y < 0.9f) << v.ToString();
        }
    }
}

TEST(CameraTargetGroupTest, ZoomStaysWithinTheFieldOfViewLimits) {
    struct Case {
        const char* name;
        Member member;
        float expectedFov;
    };
    const Case cases[] = {
        {"tiny and far: narrowest", {{0, 1.6f, 80}, 0.05f}, 20},
        {"big and near: widest", {{0, 1.6f, 5}, 2}, 75},
        {"around the camera: widest", {{0, 1.6f, 0.5f}, 1}, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig::Rig r;
        r.vcam->transform()->SetPosition({0, 1.6f, 0});
        r.vcam->minimumFOV = 20;
        r.vcam->maximumFOV = 75;
        auto* group = r.MakeGroup();
        group->AddMember(r.MakeTarget("m", c.member.at), 1, c.member.radius);
        r.vcam->lookAt = group->transform();
        r.world.Step();
        EXPECT_FLOAT_EQ(r.camera->fieldOfView, c.expectedFov);
    }
}

TEST(CameraTargetGroupTest, LighterMembersPullTheBoundsLess) {
    // A at the origin (weight 1), B ten units to the right with the weight of the case.
    struct Case {
        float weightB;
    };
    float previousMaxX = 1e9f;
    for (const Case& c : {Case{1.0f}, Case{0.5f}, Case{0.1f}, Case{0.0f}}) {
        SCOPED_TRACE(c.weightB);
        World world;
        auto* group = GameObject::Create("g")->AddComponent<CameraTargetGroup>();
        Transform* a = GameObject::Create("a")->transform();
        Transform* b = GameObject::Create("b")->transform();
        b->SetPosition({10, 0, 0});
        group->AddMember(a, 1, 1);
        group->AddMember(b, c.weightB, 1);
        const Bounds bounds = group->BoundingBox();
        EXPECT_LT(bounds.max().x, previousMaxX);
        EXPECT_FLOAT_EQ(bounds.min().x, -1.0f);
        previousMaxX = bounds.max().x;
        if (c.weightB == 1.0f) {
            EXPECT_FLOAT_EQ(bounds.max().x, 11.0f);
        }
        if (c.weightB == 0.0f) {  // B adds nothing: the bounds are A's alone
            EXPECT_FLOAT_EQ(bounds.max().x, 1.0f);
        }
    }
}

TEST(CameraTargetGroupTest, LosingAMemberDoesNotMakeTheViewJump) {
    // Three enemies; the right-hand one is removed (or simply destroyed). The camera has no
    // damping of its own, so only the group's blend can keep the view from jumping.
    enum class Loss { Removed, Destroyed };
    for (Loss loss : {Loss::Removed, Loss::Destroyed}) {
        SCOPED_TRACE(loss == Loss::Removed ? "removed" : "destroyed");
        rig::Rig r;
        r.vcam->transform()->SetPosition({0, 1.6f, 0});
        r.vcam->aimDamping = 0;
        r.vcam->zoomDamping = 0;
        auto* group = r.MakeGroup();
        group->removalBlendTime = 0.5f;
        Transform* left = r.MakeTarget("left", {-3, 1, 20});
        Transform* mid = r.MakeTarget("mid", {0, 1, 20});
        Transform* right = r.MakeTarget("right", {6, 1, 20});
        for (Transform* t : {left, mid, right}) group->AddMember(t, 1, 1);
        r.vcam->lookAt = group->transform();
        r.Run(0.5);
        const Quaternion before = r.cam()->rotation();
        const float fovBefore = r.camera->fieldOfView;

        if (loss == Loss::Removed)
            group->RemoveMember(right);
        else
            DestroyImmediate(right->gameObject());
        float largestTurn = 0, largestZoom = 0;
        Quaternion last = before;
        float lastFov = fovBefore;
        for (int frame = 0; frame < 60; ++frame) {
            r.world.Step();
            largestTurn = std::max(largestTurn, Quaternion::Angle(last, r.cam()->rotation()));
            largestZoom = std::max(largestZoom, std::fabs(r.camera->fieldOfView - lastFov));
            last = r.cam()->rotation();
            lastFov = r.camera->fieldOfView;
        }
        const float totalTurn = Quaternion::Angle(before, r.cam()->rotation());
        const float totalZoom = std::fabs(r.camera->fieldOfView - fovBefore);
        // The view did move to the two left...
        EXPECT_GT(totalTurn, 5.0f);
        EXPECT_GT(totalZoom, 5.0f);
        EXPECT_EQ(group->FindMember(right), -1);
        EXPECT_EQ(group->targets().size(), 2u);
        // ...but spread over the blend, never in one go.
        EXPECT_LT(largestTurn, totalTurn * 0.1f);
        EXPECT_LT(largestZoom, totalZoom * 0.1f);
    }
}

TEST(CameraTargetGroupTest, EmptiedGroupKeepsItsLastFraming) {
    rig::Rig r;
    r.vcam->transform()->SetPosition({0, 1.6f, 0});
    auto* group = r.MakeGroup();
    group->transform()->SetPosition({50, 0, 0});  // far from the members: must not be aimed at
    Transform* a = r.MakeTarget("a", {-2, 1, 10});
    Transform* b = r.MakeTarget("b", {2, 1, 12});
    group->AddMember(a, 1, 1);
    group->AddMember(b, 1, 1);
    r.vcam->lookAt = group->transform();
    r.Run(1.0);
    group->RemoveMember(a);
    r.Run(1.0);
    const Quaternion withOne = r.cam()->rotation();
    const Bounds boundsWithOne = group->BoundingBox();
    group->RemoveMember(b);
    DestroyImmediate(b->gameObject());
    r.Run(1.0);
    EXPECT_TRUE(group->IsEmpty());
    EXPECT_TRUE(group->targets().empty());
    EXPECT_LT(Quaternion::Angle(withOne, r.cam()->rotation()), 0.01f);
    rig::ExpectNear(group->BoundingBox().center, boundsWithOne.center, 1e-4f);
    rig::ExpectNear(group->BoundingBox().extents, boundsWithOne.extents, 1e-4f);
}

TEST(CameraTargetGroupTest, AddingALeavingMemberAgainKeepsIt) {
    World world;
    auto* group = GameObject::Create("g")->AddComponent<CameraTargetGroup>();
    Transform* a = GameObject::Create("a")->transform();
    group->AddMember(a, 1, 1);
    group->RemoveMember(a);
    world.StepSeconds(0.25);
    group->AddMember(a, 1, 2);
    world.StepSeconds(1.0);
    ASSERT_EQ(group->FindMember(a), 0);
    EXPECT_FLOAT_EQ(group->targets()[0].weight, 1.0f);
    EXPECT_FLOAT_EQ(group->BoundingBox().extents.x, 2.0f);
}
