#pragma once
// Props of the shooter's levels, registered by name, and the knock-back kit for enemies:
//   "Crate"          breakable wooden crate (0.9 cube, origin at its base): breaks into six
//                    panels when a projectile or an enemy touches it or it lands hard
//   "LooseCrate"     the same crate with a body authored dynamic, activated when it starts: it
//                    rests under gravity, falls when what holds it breaks and breaks on landing
//   "Barrel"         explosive barrel (0.7 wide, 1 tall): breaks into staves and lids and goes
//                    off (KBZ_ExplosiveBarrel), breaking the props and knocking down the enemies
//                    around it
//   "InvisibleWall"  a 1 x 1 x 1 trigger (scaled by the level) deleting stray hand-held-style
//                    projectiles; nothing drawn
//   "Victim"         a bystander humanoid in yellow and white with a ragdoll switch: a projectile
//                    knocks it over and it gets up again; not an enemy
//
// Layers: the intact model is on the default layer (the thrower aims at it, projectiles stick
// into it); the prop's trigger on kPropTriggerLayer meets only enemies and stuck projectiles
// (a projectile breaks the prop it sticks into); the
// pieces on kPieceLayer meet only the default layer: the ground, platforms and intact props
// (projectiles, aim rays, walking enemies and other pieces pass through the debris); walls on
// kWallLayer meet only projectiles.
#include <string_view>

#include "engine/Vector3.h"
#include "gameplay/prefabs/EnemyPrefab.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class PropPrefabs {
public:
    static constexpr std::string_view kCrate = "Crate";
    static constexpr std::string_view kLooseCrate = "LooseCrate";
    static constexpr std::string_view kBarrel = "Barrel";
    static constexpr std::string_view kInvisibleWall = "InvisibleWall";
    static constexpr std::string_view kVictim = "Victim";
    static constexpr int kPropTriggerLayer = 14;
    static constexpr int kPieceLayer = 15;
    static constexpr int kWallLayer = 16;
    // Tag of every enemy collider (root and limbs) that breaks a prop it walks or flies into.
    static constexpr std::string_view kEnemyTag = EnemyPrefab::kTag;
    static constexpr std::string_view kProjectileTag = "Projectile";
    static constexpr std::string_view kPieceTag = "PropPiece";
    // Seconds of scaled time broken pieces lie before they are hidden.
    static constexpr float kPieceLifetime = 4.0f;

    // Height of a registered prop's top above its base, world units (0 for other names), and
    // the radius of the circle its base fits in.
    static float HeightOf(std::string_view prefab);
    static float FootprintOf(std::string_view prefab);

    // Registers the five prefabs (again: the latest builders win).
    static void Register();
    // Sets the prop, piece and wall layers of the current physics world (once per world; the
    // builders call it).
    static void ConfigureLayers();

    static void BuildCrate(Engine::GameObject& root);
    static void BuildLooseCrate(Engine::GameObject& root);
    static void BuildBarrel(Engine::GameObject& root);
    static void BuildInvisibleWall(Engine::GameObject& root);
    static void BuildVictim(Engine::GameObject& root);

    // Knock-back on an enemy built from the "Enemy" prefab: an AddForce handler on every limb
    // but the hips and head (each with a trigger a little larger than the limb, on the enemy
    // hit-volume layer that meets only projectiles) and a RagdollController on the root for the
    // blend back. Safe to call once per enemy.
    static void AddKnockBack(Engine::GameObject& enemy);

    // The fire burst of an explosion at `at`, under `parent`; it removes itself when done.
    static Engine::GameObject* SpawnExplosionBurst(const Engine::Vector3& at,
                                                   Engine::Transform* parent);
};
