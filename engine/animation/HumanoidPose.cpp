/*
 * Computes the humanoid's poses from sines and eased segments, with no stored keyframes and no
 * state kept between calls. Idle and Walk are periodic in their time or phase, so they can run
 * without end. The one-shot clips turn a normalised u into joint angles through Segment, and
 * neighbouring pieces of a movement meet at a shared value. Blend then mixes two finished poses
 * bone by bone. Bones that a clip does not set keep the default rotation of a new pose.
 */
#include "engine/animation/HumanoidPose.h"

#include <cmath>

#include "engine/Mathf.h"

namespace Engine {

namespace {
// Swing of a hanging limb towards +Z (forward), degrees.
Quaternion Forward(float deg) { return Quaternion::AngleAxis(-deg, Vector3::right()); }
// Lean of an upright part towards +Z, degrees.
Quaternion Lean(float deg) { return Quaternion::AngleAxis(deg, Vector3::right()); }
// Spread of a hanging limb away from the body, degrees (the sign depends on the side).
Quaternion Spread(float deg, bool left) {
    // The two sides need opposite signs about the same forward axis, or both limbs would tilt the
    // same way.
    return Quaternion::AngleAxis(left ? -deg : deg, Vector3::forward());
}
Quaternion Turn(float deg) { return Quaternion::AngleAxis(deg, Vector3::up()); }
float Ease(float a, float b, float t) { return Mathf::Lerp(a, b, Mathf::SmoothStep(0, 1, t)); }
// Piecewise value over u: from a to b while u in [u0, u1].
float Segment(float u, float u0, float u1, float a, float b) {
    // Smoothstep makes the speed zero at both ends, so chained segments meet without a jerk. In
    // Attack's wind-up, u = 0.2 is halfway through 0..0.4 and gives 75 of 150 degrees.
    return Ease(a, b, Mathf::InverseLerp(u0, u1, u));
}
}  // namespace

std::string_view HumanBoneName(HumanBone bone) {
    // The order must match HumanBone, whose value is used as an unchecked index.
    static constexpr std::string_view names[kHumanBoneCount] = {
        "Hips",       "Spine",      "Head",       "UpperArm.L", "LowerArm.L", "UpperArm.R",
        "LowerArm.R", "UpperLeg.L", "LowerLeg.L", "UpperLeg.R", "LowerLeg.R"};
    return names[static_cast<size_t>(bone)];
}

HumanoidPose HumanoidPose::Blend(const HumanoidPose& a, const HumanoidPose& b, float t) {
    HumanoidPose out;
    for (size_t i = 0; i < out.rotations.size(); ++i)
        out.rotations[i] = Quaternion::Slerp(a.rotations[i], b.rotations[i], t);
    out.hipsOffset = Vector3::Lerp(a.hipsOffset, b.hipsOffset, t);
    return out;
}

HumanoidPose HumanoidPose::Idle(float time) {
    // At time 1 the breath is 1, so the spine leans 3.5 degrees and the head tips back 1.5; at
    // time 3 the spine is at 0.5 and the head at +1.5. The head's term is the opposite of the
    // spine's varying part.
    const float breath = std::sin(2.0f * Mathf::PI * 0.25f * time);  // one breath per 4 s
    HumanoidPose p;
    p[HumanBone::Spine] = Lean(2.0f + 1.5f * breath);
    p[HumanBone::Head] = Lean(-1.5f * breath);
    p[HumanBone::UpperArmL] = Spread(6.0f, true) * Forward(4.0f);
    p[HumanBone::UpperArmR] = Spread(6.0f, false) * Forward(4.0f);
    p[HumanBone::LowerArmL] = Forward(12.0f);
    p[HumanBone::LowerArmR] = Forward(12.0f);
    p[HumanBone::LowerLegL] = Forward(-2.0f);
    p[HumanBone::LowerLegR] = Forward(-2.0f);
    // Adding 1 to the breath keeps the hips between 0 and 0.01 below the bind position, not above
    // it.
    p.hipsOffset = {0.0f, -0.005f * (1.0f + breath), 0.0f};
    return p;
}

HumanoidPose HumanoidPose::Walk(float phase, float speed) {
    // The lower limit keeps a visible step even at speed 0. Thigh swing is 26 degrees at speed 1,
    // about 11.6 at the lower limit and 36.8 at the upper.
    const float s = Mathf::Clamp(speed, 0.2f, 2.0f);
    const float swing = 26.0f * std::sqrt(s);  // degrees of thigh swing
    const float sn = std::sin(phase), cs = std::cos(phase);
    HumanoidPose p;
    p[HumanBone::UpperLegL] = Forward(swing * sn);
    p[HumanBone::UpperLegR] = Forward(-swing * sn);
    // The knee folds while its leg swings through.
    p[HumanBone::LowerLegL] = Forward(-50.0f * Mathf::Max(0.0f, cs) * std::sqrt(s));
    // The left thigh follows sin(phase), so it moves forward while the cosine is positive; the
    // right leg is half a stride behind and uses the negated cosine. At phase 0 and speed 1 the
    // left knee is folded by 50 degrees and the right is straight.
    p[HumanBone::LowerLegR] = Forward(-50.0f * Mathf::Max(0.0f, -cs) * std::sqrt(s));
    // Arms swing against the leg on their own side, at 0.8 of its angle.
    p[HumanBone::UpperArmL] = Spread(6.0f, true) * Forward(-0.8f * swing * sn);
    p[HumanBone::UpperArmR] = Spread(6.0f, false) * Forward(0.8f * swing * sn);
    p[HumanBone::LowerArmL] = Forward(20.0f);
    p[HumanBone::LowerArmR] = Forward(20.0f);
    p[HumanBone::Spine] = Lean(4.0f * s) * Turn(5.0f * sn);
    p[HumanBone::Head] = Turn(-4.0f * sn);
    // The absolute cosine lifts the hips twice per stride, when the thighs pass each other. At s =
    // 1 the offset runs from -0.005 there to -0.035 at full spread.
    p.hipsOffset = {0.0f, -0.035f * s + 0.03f * std::fabs(cs), 0.0f};
    return p;
}

HumanoidPose HumanoidPose::Attack(float u) {
    // Both arms swing up over the head, then smash down; the body leans into the blow.
    const float arms =
        u < 0.4f ? Segment(u, 0.0f, 0.4f, 0.0f, 150.0f) : Segment(u, 0.4f, 0.75f, 150.0f, 45.0f);
    const float lean =
        u < 0.4f ? Segment(u, 0.0f, 0.4f, 0.0f, -10.0f) : Segment(u, 0.4f, 0.75f, -10.0f, 25.0f);
    // Fades the blow back to rest. It is 1 at u = 0.75, so switching to it below causes no jump;
    // at u = 0.875 it is 0.5, leaving 22.5 degrees of arm lift and 12.5 of lean.
    const float back = Segment(u, 0.75f, 1.0f, 1.0f, 0.0f);
    HumanoidPose p;
    for (bool left : {true, false}) {
        p[left ? HumanBone::UpperArmL : HumanBone::UpperArmR] =
            Spread(10.0f, left) * Forward(arms * (u < 0.75f ? 1.0f : back));
        p[left ? HumanBone::LowerArmL : HumanBone::LowerArmR] = Forward(25.0f);
    }
    p[HumanBone::Spine] = Lean(lean * (u < 0.75f ? 1.0f : back));
    p[HumanBone::UpperLegL] = Forward(10.0f);
    p[HumanBone::LowerLegL] = Forward(-15.0f);
    p.hipsOffset = {0.0f, -0.03f, 0.0f};
    return p;
}

HumanoidPose HumanoidPose::Throw(float u) {
    // Right arm winds up behind the head, whips forward and follows through.
    const float shoulder =
        u < 0.35f ? Segment(u, 0.0f, 0.35f, 0.0f, 160.0f) : Segment(u, 0.35f, 0.6f, 160.0f, 60.0f);
    // The elbow is nearly straight by 0.55, before the shoulder ends its swing at 0.6, which gives
    // the whip.
    const float elbow =
        u < 0.35f ? Segment(u, 0.0f, 0.35f, 0.0f, 100.0f) : Segment(u, 0.35f, 0.55f, 100.0f, 5.0f);
    // Multiplied in from the start of the clip, so it relies on Segment holding 1 before u = 0.6.
    // At u = 0.8 it is 0.5 and the shoulder is down to 30 degrees.
    const float settle = Segment(u, 0.6f, 1.0f, 1.0f, 0.0f);
    HumanoidPose p;
    p[HumanBone::UpperArmR] = Spread(15.0f, false) * Forward(shoulder * settle);
    p[HumanBone::LowerArmR] = Forward(elbow * settle);
    p[HumanBone::UpperArmL] = Spread(12.0f, true) * Forward(30.0f * settle);
    p[HumanBone::LowerArmL] = Forward(20.0f);
    const float twist =
        u < 0.35f ? Segment(u, 0.0f, 0.35f, 0.0f, 20.0f) : Segment(u, 0.35f, 0.6f, 20.0f, -15.0f);
    p[HumanBone::Spine] = Turn(twist * settle) * Lean(u < 0.35f ? 0.0f : 10.0f * settle);
    return p;
}

HumanoidPose HumanoidPose::Getup(float u) {
    // From a crouch with the hands on the knees, the body straightens to standing.
    const float crouch = Segment(u, 0.35f, 1.0f, 1.0f, 0.0f);
    HumanoidPose p;
    p[HumanBone::UpperLegL] = Forward(80.0f * crouch);
    p[HumanBone::UpperLegR] = Forward(80.0f * crouch);
    p[HumanBone::LowerLegL] = Forward(-110.0f * crouch);
    p[HumanBone::LowerLegR] = Forward(-110.0f * crouch);
    p[HumanBone::Spine] = Lean(45.0f * crouch);
    p[HumanBone::Head] = Lean(-25.0f * crouch);
    p[HumanBone::UpperArmL] = Spread(8.0f, true) * Forward(35.0f * crouch);
    p[HumanBone::UpperArmR] = Spread(8.0f, false) * Forward(35.0f * crouch);
    p[HumanBone::LowerArmL] = Forward(20.0f * crouch + 10.0f);
    p[HumanBone::LowerArmR] = Forward(20.0f * crouch + 10.0f);
    p.hipsOffset = {0.0f, -0.42f * crouch, -0.1f * crouch};
    return p;
}

}  // namespace Engine
