#pragma once
// The enemy prefab "Enemy": the engine's humanoid (ragdoll bodies, per-part materials) under a
// root carrying Enemy, its walking CharacterController and the animator with "Walk",
// "Attack" and "Getup"; a head trigger carrying HeadshotDetector; an HSV_Controller on every
// part renderer that greys it out on death.
//
// The root also carries a trigger capsule, wider than the walking one, that counts the
// projectiles reaching the enemy.
//
// Layers: the root (walking capsule, hit volume) is on kControllerLayer: it counts hits but
// nothing sticks to it, so projectiles go on to stick into a limb. Ragdoll parts and the head
// are on kBodyLayer. Aim rays that should find enemies include both.
#include <string_view>

namespace Engine {
class GameObject;
}  // namespace Engine

class EnemyPrefab {
public:
    static constexpr std::string_view kName = "Enemy";
    static constexpr int kBodyLayer = 8;
    static constexpr int kControllerLayer = 9;
    // Grey-out targets of the colour controllers.
    static constexpr float kDeadSaturation = 0.0f;
    static constexpr float kDeadValue = 0.6f;

    static void Register();
    static void Build(Engine::GameObject& root);
};
