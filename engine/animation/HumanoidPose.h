#pragma once
// The procedural clips of our primitive-built humanoid. A pose is one local rotation per bone,
// relative to the bone's bind (builder) rotation, plus an offset of the hips from their bind
// position. Limbs hang along -Y, the spine points up, the character faces +Z.
#include <array>
#include <string_view>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Engine {

enum class HumanBone {
    Hips,
    Spine,
    Head,
    UpperArmL,
    LowerArmL,
    UpperArmR,
    LowerArmR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR,
};
inline constexpr int kHumanBoneCount = 11;

// Object names the animator binds to ("Hips", "Spine", "Head", "UpperArm.L" ...).
std::string_view HumanBoneName(HumanBone bone);

struct HumanoidPose {
    std::array<Quaternion, kHumanBoneCount> rotations{};
    Vector3 hipsOffset;

    Quaternion& operator[](HumanBone b) { return rotations[static_cast<size_t>(b)]; }
    const Quaternion& operator[](HumanBone b) const { return rotations[static_cast<size_t>(b)]; }

    // Per-bone slerp and offset lerp; t in 0..1.
    static HumanoidPose Blend(const HumanoidPose& a, const HumanoidPose& b, float t);

    // The clips. Times in seconds, `u` the normalised time of a one-shot clip (0..1).
    static HumanoidPose Idle(float time);
    // `phase` in radians advances one stride per 2 pi; `speed` (about 1 for a walk) widens it.
    static HumanoidPose Walk(float phase, float speed);
    static HumanoidPose Attack(float u);
    static HumanoidPose Throw(float u);
    static HumanoidPose Getup(float u);
};

}  // namespace Engine
