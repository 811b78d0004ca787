#pragma once
// The demo's prefabs: "DemoPlayer", the humanoid with its four skin types (each a primitive
// humanoid model under its own parent, with its animator; two dressed by separate outfit
// objects, two by looks of a single part), "DemoEnemy", a patrolling humanoid whose name marks
// it as an enemy, and "DemoCamera", the follow rig (GameCamera on hor, then vert, then the
// camera on parent).
namespace Brisk::Demo::DemoPrefabs {

inline constexpr const char* kPlayer = "DemoPlayer";
inline constexpr const char* kEnemy = "DemoEnemy";
inline constexpr const char* kCamera = "DemoCamera";
inline constexpr int kSkinTypes = 4;

void Register();

}  // namespace Brisk::Demo::DemoPrefabs
