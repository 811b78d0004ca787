// The ragdoll switch: which bodies it drives, when the animator goes off and on, and the blend
// back to the stored pose with the hips climbing to their stored height.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/RagdollController.h"

namespace GameplayTest {
namespace {

using namespace Engine;

class RagdollControllerTest : public ::testing::Test {
protected:
    // A root body (index 0) carrying the switch, and a chain of `count - 1` bodies under it, the
    // first of which is the hips, one unit above the root. All kinematic, no colliders.
    RagdollController* Character(int count, bool withAnimator) {
        GameObject* root = GameObject::Create("Character");
        AddBody(*root);
        Transform* parent = root->transform();
        for (int i = 1; i < count; ++i) {
            GameObject* bone = GameObject::Create("Bone" + std::to_string(i), parent);
            bone->transform()->SetLocalPosition({0, i == 1 ? 1.0f : 0.2f, 0});
            AddBody(*bone);
            parent = bone->transform();
        }
        if (withAnimator) root->AddComponent<Animator>();
        auto* rc = root->AddComponent<RagdollController>();
        if (count > 1) rc->hips = root->transform()->Find("Bone1");
        world.Step();  // first active: collects the bones
        return rc;
    }
    static void AddBody(GameObject& go) {
        auto* rb = go.AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
    }
    static int Dynamic(const RagdollController& rc) {
        int n = 0;
        for (auto& b : rc.bones) n += !b->isKinematic() && b->useGravity();
        return n;
    }
    int Warnings() {
        int n = 0;
        for (auto& e : log.Entries()) n += e.message == "There's no Animator component assigned.";
        return n;
    }

    World world;
    LogCapture log;
};

TEST_F(RagdollControllerTest, DrivesEveryBodyButTheFirst) {
    struct Case {
        int bodies;
        int dynamicWhenOn;
    };
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{6, 5}}) {
        RagdollController* rc = Character(c.bodies, true);
        ASSERT_EQ(rc->bones.size(), static_cast<size_t>(c.bodies));
        rc->EnableRagdoll();
        EXPECT_TRUE(rc->isRagdollActive());
        world.StepSeconds(0.1);
        EXPECT_EQ(Dynamic(*rc), c.dynamicWhenOn) << c.bodies << " bodies";
        EXPECT_TRUE(rc->bones[0]->isKinematic());
        rc->DisableRagdoll();
        world.StepSeconds(0.1);
        EXPECT_EQ(Dynamic(*rc), 0) << c.bodies << " bodies";
        for (auto& b : rc->bones) EXPECT_EQ(b->velocity().magnitude(), 0.0f);
        Destroy(rc->gameObject());
        world.Step();
    }
}

TEST_F(RagdollControllerTest, AnimatorGoesOffNextFrameAndBackOnOneAndAHalfSecondsAfterDisable) {
    RagdollController* rc = Character(4, true);
    Animator* animator = rc->animator.get();
    ASSERT_NE(animator, nullptr);
    rc->EnableRagdoll();
    rc->DisableRagdoll();  // right after: both routines run
    EXPECT_TRUE(animator->enabled());
    world.Step();
    EXPECT_FALSE(animator->enabled());
    world.StepSeconds(1.4);
    EXPECT_FALSE(animator->enabled());
    world.StepSeconds(0.15);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(RagdollControllerTest, WithoutAnAnimatorTheBodiesSwitchAndEachCallWarnsOnce) {
    RagdollController* rc = Character(3, false);
    rc->EnableRagdoll();
    EXPECT_EQ(Warnings(), 1);
    world.StepSeconds(0.1);
    EXPECT_EQ(Dynamic(*rc), 2);
    rc->DisableRagdoll();
    EXPECT_EQ(Warnings(), 2);
    world.StepSeconds(0.1);
    EXPECT_EQ(Dynamic(*rc), 0);
}

TEST_F(RagdollControllerTest, BlendBackTurnsBonesToTheStoredPose) {
    RagdollController* rc = Character(4, false);
    Transform* bone = rc->bones[2]->transform();
    const Quaternion stored = Quaternion::Euler(0, 0, 0);
    rc->UpdateRagdollBones();
    EXPECT_TRUE(Quaternion::Identical(rc->rotations[2], stored) ||
                Quaternion::Angle(rc->rotations[2], stored) < 1e-3f);
    bone->SetRotation(Quaternion::Euler(80, 0, 0));
    const float before = Quaternion::Angle(bone->rotation(), stored);
    world.StepSeconds(0.2);  // ten steps of 0.02 x 3
    const float after = Quaternion::Angle(bone->rotation(), stored);
    EXPECT_LT(after, before * 0.7f);
    EXPECT_GT(after, 1.0f);  // a blend, not a snap
    world.StepSeconds(3.0);
    EXPECT_LT(Quaternion::Angle(bone->rotation(), stored), 1.0f);
}

TEST_F(RagdollControllerTest, NothingStoredYetKeepsRotationsAndDrawsTheHipsToHeightZero) {
    // With 20 bones the hips may climb (or sink) 19 x 0.02 x 0.33 = 0.1254 per step.
    RagdollController* rc = Character(20, false);
    for (size_t j = 1; j < rc->rotations.size(); ++j) {
        const Quaternion& q = rc->rotations[j];
        EXPECT_EQ(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 0.0f);
    }
    Transform* hips = rc->hips.get();
    Transform* tip = rc->bones.back()->transform();
    hips->SetPosition({0, 5, 0});
    tip->SetRotation(Quaternion::Euler(0, 40, 0));
    const Quaternion tipBefore = tip->rotation();
    const int steps = 10;
    world.StepSeconds(steps * 0.02 - 0.001);
    const float perStep = 19 * 0.02f * 0.33f;
    EXPECT_NEAR(hips->position().y, 5.0f - steps * perStep, 0.15f);
    EXPECT_LT(Quaternion::Angle(tip->rotation(), tipBefore), 1e-2f);
    world.StepSeconds(2.0);
    EXPECT_NEAR(hips->position().y, 0.0f, 1e-4f);
}

TEST_F(RagdollControllerTest, WhileTheAnimatorRunsTheBlendLeavesThePoseToIt) {
    RagdollController* rc = Character(3, true);
    Transform* hips = rc->hips.get();
    hips->SetPosition({0, 4, 0});
    world.StepSeconds(0.5);
    // The animator finds no humanoid bones here, so whatever the blend did would last.
    EXPECT_NEAR(hips->position().y, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace GameplayTest
