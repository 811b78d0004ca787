#pragma once
// Prefabs of the projectiles, registered by name:
//   "ThrownProjectile"   SimpleProjectile: root (baseRb, trigger sphere tagged "Projectile")
//                        -> "ToRotate" (spins) -> "Model" (three bodies joined by character
//                        joints, sphere colliders tagged "Projectile", a trail)
//   "HandProjectile"     TRW_Projectile with the same model, for the thrower's hand
//   "ProjectileAnchor"   the empty anchor a stuck projectile hangs on
//   "ProjectileHitParticle", "ProjectileDeathParticle", "ProjectileHeadPop"   one-shot bursts
//
// Only the root sphere of a thrown projectile touches anything; the model's bodies do not
// detect collisions, so each projectile reaches an enemy or a head once, through the collider
// that carries its SimpleProjectile.
#include <cstdint>
#include <string_view>

#include "gameplay/prefabs/EnemyPrefab.h"

namespace Engine {
class GameObject;
}  // namespace Engine

class ProjectilePrefabs {
public:
    static constexpr std::string_view kThrown = "ThrownProjectile";
    static constexpr std::string_view kHandHeld = "HandProjectile";
    static constexpr std::string_view kAnchor = "ProjectileAnchor";
    static constexpr std::string_view kHitParticle = "ProjectileHitParticle";
    static constexpr std::string_view kDeathParticle = "ProjectileDeathParticle";
    // The pop of a head hit: sparks and a quick bright flash, in world space.
    static constexpr std::string_view kHeadPop = "ProjectileHeadPop";
    // Layer of every projectile collider; not in any projectile's mask, so projectiles never
    // stick into one another.
    static constexpr int kProjectileLayer = 10;
    // Layer a thrown projectile's colliders move to once it has stuck: it meets only the enemy
    // layers whose colliders count projectiles (walking capsule, hit volume), so a
    // projectile stuck in a limb makes no pairs with the limbs, ragdolls, ground and other
    // projectiles around it, which nothing reads.
    static constexpr int kStuckLayer = 13;
    // What thrown projectiles stick to: the default layer (ground, props), enemy bodies and heads.
    static constexpr std::uint32_t kStickMask =
        (1u << 0) | (1u << EnemyPrefab::kBodyLayer) | (1u << EnemyPrefab::kHeadLayer);

    // Registers the five prefabs (again: the latest builders win).
    static void Register();

    static void BuildThrown(Engine::GameObject& root);
    // Makes the current world's projectile layers meet what they react to: projectiles never
    // meet one another, stuck ones only the counting enemy layers (once per physics world;
    // BuildThrown calls it).
    static void ConfigureLayers();
    static void BuildHandHeld(Engine::GameObject& root);
    static void BuildAnchor(Engine::GameObject& root);
    static void BuildHitParticle(Engine::GameObject& root);
    static void BuildDeathParticle(Engine::GameObject& root);
    static void BuildHeadPop(Engine::GameObject& root);
};
