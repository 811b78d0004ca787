#pragma once
// The runner template's prefabs: "Runner", the player's runner (the primitive-built humanoid
// with a CharacterPlayer, a ground mark and its ragdoll limbs), and the camera rig
// "RunnerCamera" (GameCameraController on hor, then vert, then the camera on parent).
namespace Brisk::RunnerPrefabs {

inline constexpr const char* kRunner = "Runner";
inline constexpr const char* kCamera = "RunnerCamera";

// Registers both (safe to call more than once).
void Register();

}  // namespace Brisk::RunnerPrefabs
