#pragma once
// The enemy prefab "Enemy": the engine's humanoid (ragdoll bodies, per-part materials) under a
// root carrying Enemy, its walking CharacterController and the animator with "Walk",
// "Attack" and "Getup"; a head trigger carrying HeadshotDetector; an HSV_Controller on every
// part renderer that greys it out on death.
//
// A child "HitVolume" of the root carries a trigger capsule, wider than the walking one, that
// counts the projectiles reaching the enemy (it hands its contacts to the root's Enemy).
//
// Looks (EnemyLooks): every enemy draws a random look when it is created (skin, body shape,
// hair or hat, accessories, a drawn face). "BonusEnemy" dresses a bonus level's crowd in gold
// with party hats; "BossEnemy" is a boss: 1.5 times the size, crowned or armoured, with an
// unnatural skin tone.
//
// Layers: the root (walking capsule) is on kControllerLayer and the ragdoll parts on kBodyLayer.
// The two hit volumes have layers of their own that meet only projectiles, so they make no
// pairs with their own limbs or with other enemies (a crowd would otherwise spend most of its
// physics step on overlaps nothing reads): the head trigger on kHeadLayer, which projectiles
// stick to, and the counting capsule on kHitVolumeLayer, which nothing sticks to, so
// projectiles go on to stick into a limb. Aim rays that should find enemies include all four.
#include <string_view>

namespace Engine {
class GameObject;
}  // namespace Engine

class EnemyPrefab {
public:
    static constexpr std::string_view kName = "Enemy";
    static constexpr std::string_view kBonusName = "BonusEnemy";
    static constexpr std::string_view kBossName = "BossEnemy";
    // Tag of the root and every limb (not the head trigger nor the hit volume).
    static constexpr std::string_view kTag = "Enemy";
    static constexpr int kBodyLayer = 8;
    static constexpr int kControllerLayer = 9;
    static constexpr int kHeadLayer = 11;
    static constexpr int kHitVolumeLayer = 12;
    // Grey-out targets of the colour controllers.
    static constexpr float kDeadSaturation = 0.0f;
    static constexpr float kDeadValue = 0.6f;

    static void Register();
    static void Build(Engine::GameObject& root);
    static void BuildBonus(Engine::GameObject& root);
    static void BuildBoss(Engine::GameObject& root);
    // Makes the hit-volume layers of the current world meet only the projectile layer (once per
    // physics world; Build calls it).
    static void ConfigureLayers();
};
