#pragma once
// The thrower prefab "Thrower": ShooterPlayer and an Animator (bool "Throw") on the root, a
// torso out of the camera's view, and the right hand and forearm that show at the bottom right
// of a portrait screen, holding the projectile model.
//
//   Thrower (ShooterPlayer, Animator)
//   +- Body              torso capsule, behind the eye
//   +- RestHandPoint     where the hand rests
//   +- Hand              tweened by GoToRest
//   |  +- HandMesh       rotated through the throwing poses
//   |     +- HandModel   forearm, sleeve, palm, thumb and fingers
//   |        +- FakeDildoRot      pose of the held model
//   |        +- HeldModelHolder   parent of the held model; its scale pops it in and out
//   +- ProjectileSpawn   where thrown projectiles start, just in front of the hand
//
// The root stands where a level places it (0.932 above the ground); the eye, the shooter
// camera's follow offset, is EnvironmentPrefabs::kEyeHeight above it. Nothing carries a
// collider, so the aiming ray never meets the thrower's own body.
#include <cstdint>
#include <string_view>

#include "engine/Vector3.h"

namespace Engine {
class GameObject;
}  // namespace Engine

class ThrowerPrefab {
public:
    static constexpr std::string_view kName = "Thrower";
    // What the aiming ray finds: the default layer (ground, props) and both enemy layers.
    static std::uint32_t AimMask();
    // Local position of the hand at rest, relative to the root (right, below and ahead of
    // the eye).
    static Engine::Vector3 HandRestPosition();

    // Registers "Thrower" (again: the latest builder wins).
    static void Register();
    static void Build(Engine::GameObject& root);
};
