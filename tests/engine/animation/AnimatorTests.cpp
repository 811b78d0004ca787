/*
 * Drives an Animator on a small hand-built skeleton and judges it from outside, by the name of its
 * current state and by how far the leg bone turns. The fixture builds the bones and the animator
 * before each test. A test then sets parameters and steps the fixture's world, and the effect on
 * state and pose is read after the step. Parameter values themselves can be read back at once,
 * without a step.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"

namespace {

using namespace Engine;

// A bare skeleton: the animator only needs named bones below it.
class AnimatorTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so world already exists when the objects are
    // created and the null defaults of the pointers don't overwrite what is set here.
    AnimatorTest() {
        GameObject* root = GameObject::Create("Body");
        GameObject* hips = GameObject::Create("Hips", root->transform());
        hips->transform()->SetLocalPosition({0, 1, 0});
        leg = GameObject::Create("UpperLeg.L", hips->transform())->transform();
        leg->SetLocalPosition({-0.1f, 0, 0});
        arm = GameObject::Create("UpperArm.R", hips->transform())->transform();
        animator = root->AddComponent<Animator>();
    }
    // Largest turn of the leg between consecutive frames over `frames` frames, degrees.
    float WorstJump(int frames) {
        float worst = 0.0f;
        Quaternion last = leg->localRotation();
        for (int i = 0; i < frames; ++i) {
            world.Step();
            worst = Mathf::Max(worst, Quaternion::Angle(last, leg->localRotation()));
            // Moving the reference each frame makes this a per-frame measure: turns of 3 and then
            // 4 degrees give 4, not 7.
            last = leg->localRotation();
        }
        return worst;
    }

    World world;
    Transform* leg = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepTheirTypedValuesAndUnknownOnesReadAsDefaults) {
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator->GetInteger("Lives"), 0);
    // Reading a missing parameter must not create it, so this check comes after the reads.
    EXPECT_FALSE(animator->HasParameter("Walk"));
    animator->SetBool("Walk", true);
    animator->SetFloat("Speed", 1.25f);
    animator->SetInteger("Lives", 3);
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_EQ(animator->GetFloat("Speed"), 1.25f);
    EXPECT_EQ(animator->GetInteger("Lives"), 3);
    animator->SetBool("Walk", false);
    EXPECT_FALSE(animator->GetBool("Walk"));
}

TEST_F(AnimatorTest, TriggersPlayTheirClipOnceUnlessResetFirst) {
    world.StepFrames(2);
    animator->SetTrigger("Attack");
    // Set and reset happen with no step between them, so no frame sees the trigger.
    animator->ResetTrigger("Attack");
    world.Step();
    EXPECT_STREQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("Attack");
    world.Step();
    EXPECT_STREQ(animator->currentStateName(), "Attack");
    EXPECT_FALSE(animator->GetBool("Attack"));  // consumed
    // The extra 0.1 s carries the run past the end of the clip, whatever the frame rounding.
    world.StepSeconds(animator->attackDuration + 0.1);
    EXPECT_STREQ(animator->currentStateName(), "Idle");
    // Throw as a bool repeats while it is true; Getup wins over everything.
    animator->SetBool("Throw", true);
    world.Step();
    EXPECT_STREQ(animator->currentStateName(), "Throw");
    world.StepSeconds(animator->throwDuration + 0.05);
    EXPECT_STREQ(animator->currentStateName(), "Throw");
    animator->SetBool("Throw", false);
    animator->SetTrigger("Getup");
    world.Step();
    EXPECT_STREQ(animator->currentStateName(), "Getup");
}

TEST_F(AnimatorTest, ChangingStateCrossFadesInsteadOfSnapping) {
    world.StepFrames(5);
    animator->SetBool("Walk", true);
    world.Step();
    EXPECT_STREQ(animator->currentStateName(), "Walk");
    EXPECT_TRUE(animator->IsInTransition());
    // The 30 frames serve twice: they measure the fade and also let it finish, which the next
    // check needs.
    const float blended = WorstJump(30);
    EXPECT_FALSE(animator->IsInTransition());
    // Without the fade the first walking frame jumps to a full stride at once.
    animator->SetBool("Walk", false);
    // Lets the walk fade back out before the fade time is set to zero.
    world.StepFrames(30);
    animator->crossFadeDuration = 0.0f;
    world.StepSeconds(0.3);
    animator->SetBool("Walk", true);
    animator->SetFloat("Speed", 1.0f);
    const Quaternion before = leg->localRotation();
    world.StepFrames(8);
    // This is the net turn over eight frames, while blended is the largest turn within one frame.
    const float snapped = Quaternion::Angle(before, leg->localRotation());
    EXPECT_LT(blended, 6.0f);
    EXPECT_GT(snapped, 10.0f);
}

TEST_F(AnimatorTest, SpeedPacesTheWalkAndADisabledAnimatorLeavesTheBonesAlone) {
    animator->SetBool("Walk", true);
    // Counts how often the lower end of the leg passes from front to back or the reverse. Each
    // change of sign in z adds one, so 0.1, -0.1, 0.2 counts two, and a faster walk gives more in
    // the same 8 s. The first half second is left out so the new speed can settle.
    auto crossings = [&](float speed) {
        animator->SetFloat("Speed", speed);
        world.StepSeconds(0.5);
        int n = 0;
        float last = (leg->localRotation() * Vector3::down()).z;
        for (int i = 0; i < 480; ++i) {  // 8 s
            world.Step();
            const float z = (leg->localRotation() * Vector3::down()).z;
            if ((z > 0) != (last > 0)) ++n;
            last = z;
        }
        return n;
    };
    const int slow = crossings(0.5f), fast = crossings(1.5f);
    // Speeds of 1.5 and 0.5 should give a ratio of 3; the tolerance covers swings cut off at the
    // ends of the window. If the leg never moved, the division would give no finite number and the
    // check would fail.
    EXPECT_NEAR(static_cast<float>(fast) / static_cast<float>(slow), 3.0f, 0.5f);
    animator->SetEnabled(false);
    leg->SetLocalRotation(Quaternion::Euler(70, 0, 0));
    world.StepFrames(10);
    // Exact equality works because both sides come from the same Euler call, so even a tiny write
    // to the bone would show.
    EXPECT_EQ(leg->localRotation(), Quaternion::Euler(70, 0, 0));
    // Back on, it fades from where the limb was left rather than jumping back.
    animator->SetEnabled(true);
    world.Step();
    EXPECT_LT(Quaternion::Angle(leg->localRotation(), Quaternion::Euler(70, 0, 0)), 15.0f);
}

}  // namespace
