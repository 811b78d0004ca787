// The brain on the main camera: it follows the live virtual camera (by priority), blends when
// the live one changes, leaves the camera alone when switched off and cuts back when switched
// on; and the follow bindings of the virtual camera.
#include <gtest/gtest.h>

#include "tests/engine/cameras/RigFixture.h"

using namespace Engine;

TEST(CameraBrainTest, SwitchedOffLeavesTheCameraAloneAndCutsBackWhenOn) {
    rig::Rig r;
    r.vcam->followOffset = {0, 0.7f, 0};
    r.vcam->followDamping = {0.5f, 0.5f, 0.5f};
    Transform* thrower = r.MakeTarget("Thrower", {0, 0.932f, 0});
    r.vcam->follow = thrower;
    r.Run(0.5);
    rig::ExpectNear(r.cam()->position(), {0, 1.632f, 0}, 1e-4f);

    // Off: the target moves and someone else moves the camera (the fall); nothing fights it.
    r.brain->SetEnabled(false);
    thrower->SetPosition({0, 0.932f, 8});
    r.cam()->SetPosition({-1, 0.2f, 0});
    r.cam()->SetEulerAngles({-10, 15, 75});
    r.Run(0.5);
    rig::ExpectNear(r.cam()->position(), {-1, 0.2f, 0}, 1e-5f);
    EXPECT_TRUE(r.cam()->rotation() == Quaternion::Euler(-10, 15, 75));

    // On again: straight to the virtual camera on the first frame, no blend, no damping.
    r.brain->SetEnabled(true);
    r.world.Step();
    rig::ExpectNear(r.cam()->position(), {0, 1.632f, 8}, 1e-4f);
    EXPECT_FALSE(r.brain->IsBlending());
}

TEST(CameraBrainTest, VirtualCameraSwitchedOffIsNotFollowed) {
    rig::Rig r;
    r.vcam->transform()->SetPosition({0, 2, 0});
    r.world.Step();
    EXPECT_EQ(r.brain->ActiveVirtualCamera(), r.vcam);
    r.vcam->SetEnabled(false);
    r.cam()->SetPosition({5, 5, 5});
    r.world.Step();
    EXPECT_EQ(r.brain->ActiveVirtualCamera(), nullptr);
    rig::ExpectNear(r.cam()->position(), {5, 5, 5}, 1e-5f);
    // Back on, it snaps to its goal rather than damping from a stale state.
    r.vcam->followDamping = {1, 1, 1};
    r.vcam->SetEnabled(true);
    r.world.Step();
    rig::ExpectNear(r.cam()->position(), {0, 2, 0}, 1e-5f);
}

TEST(CameraBrainTest, HigherPriorityGoesLiveWithABlend) {
    rig::Rig r;
    r.brain->defaultBlend = 0.5f;
    r.vcam->transform()->SetPosition({0, 2, 0});
    auto* other = GameObject::Create("Other")->AddComponent<VirtualCamera>();
    other->priority = r.vcam->priority - 1;
    other->transform()->SetPosition({10, 2, 0});
    r.world.Step();
    EXPECT_EQ(r.brain->ActiveVirtualCamera(), r.vcam);

    other->priority = r.vcam->priority + 1;
    r.world.Step();
    EXPECT_EQ(r.brain->ActiveVirtualCamera(), other);
    EXPECT_TRUE(r.brain->IsBlending());
    EXPECT_LT(r.cam()->position().x, 0.5f);  // eased in: barely moved on the first frame
    r.Run(0.25 - r.world.frameSeconds);
    EXPECT_NEAR(r.cam()->position().x, 5.0f, 0.01f);  // halfway through, halfway there
    r.Run(0.3);
    EXPECT_FALSE(r.brain->IsBlending());
    rig::ExpectNear(r.cam()->position(), {10, 2, 0}, 1e-5f);

    // Equal priorities: the one enabled last is live.
    r.vcam->priority = other->priority;
    r.vcam->SetEnabled(false);
    r.vcam->SetEnabled(true);
    r.world.Step();
    EXPECT_EQ(r.brain->ActiveVirtualCamera(), r.vcam);
}

TEST(CameraBrainTest, FollowOffsetBindings) {
    // Target at (1, 0, 1) turned 90 degrees of yaw and 30 of roll; offset 2 back, 1 up.
    struct Case {
        FollowBinding binding;
        Vector3 expected;
    };
    const Case cases[] = {
        {FollowBinding::WorldSpace, {1, 1, -1}},
        {FollowBinding::LockToTargetWithWorldUp, {-1, 1, 1}},  // behind a target facing +X
        {FollowBinding::LockToTarget,
         Vector3(1, 0, 1) + Quaternion::Euler(0, 90, 30) * Vector3(0, 1, -2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.binding));
        rig::Rig r;
        Transform* t = r.MakeTarget("t", {1, 0, 1});
        t->SetEulerAngles({0, 90, 30});
        r.vcam->follow = t;
        r.vcam->followOffset = {0, 1, -2};
        r.vcam->bindingMode = c.binding;
        r.world.Step();
        rig::ExpectNear(r.cam()->position(), c.expected, 1e-4f);
    }
}

TEST(CameraBrainTest, WithoutLookAtTheCameraKeepsItsAuthoredRotation) {
    rig::Rig r;
    r.vcam->transform()->SetEulerAngles({10, 20, 0});
    Transform* t = r.MakeTarget("t", {0, 0, 0});
    r.vcam->follow = t;
    r.Run(0.2);
    EXPECT_TRUE(r.cam()->rotation() == Quaternion::Euler(10, 20, 0));
    // Aiming at something, then at nothing again: it stays where it was looking.
    Transform* aim = r.MakeTarget("aim", {10, 0, 0});
    r.vcam->lookAt = aim;
    r.Run(0.2);
    const Quaternion aimed = r.cam()->rotation();
    EXPECT_NEAR(r.cam()->forward().x, 1.0f, 1e-4f);
    r.vcam->lookAt = nullptr;
    r.Run(0.2);
    EXPECT_TRUE(r.cam()->rotation() == aimed);
}
