#include "gameplay/prefabs/EnemyPrefab.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/characters/Humanoid.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/Enemy.h"
#include "gameplay/EnemyHitVolume.h"
#include "gameplay/HSV_Controller.h"
#include "gameplay/HeadshotDetector.h"
#include "gameplay/prefabs/EnemyLooks.h"
#include "gameplay/prefabs/ProjectilePrefabs.h"

using namespace Engine;

namespace {
// The head's trigger: a little larger than the head's own sphere (radius 0.13 around the
// same centre), so a projectile's probe finds it first.
constexpr float kHeadTriggerRadius = 0.17f;
const Vector3 kHeadTriggerCenter{0.0f, 0.12f, 0.0f};
// The hit volume that counts projectiles: wide enough that a projectile whose probe finds a
// limb (0.2 ahead, plus its own 0.03 radius) already touches it, arms included.
constexpr float kHitVolumeRadius = 0.45f;
constexpr float kHitVolumeHeight = 1.9f;
const Vector3 kHitVolumeCenter{0.0f, 0.95f, 0.0f};
// Which looks the next Build dresses the enemy in (the bonus and boss builders set it).
EnemyLooks::Set g_lookSet = EnemyLooks::Set::Plain;

struct LookSetScope {
    explicit LookSetScope(EnemyLooks::Set set) { g_lookSet = set; }
    ~LookSetScope() { g_lookSet = EnemyLooks::Set::Plain; }
};
}  // namespace

void EnemyPrefab::Register() {
    Humanoid::RegisterPrefab();
    Prefab::Register(std::string(kName), Build);
    Prefab::Register(std::string(kBonusName), BuildBonus);
    Prefab::Register(std::string(kBossName), BuildBoss);
}

void EnemyPrefab::BuildBonus(GameObject& root) {
    LookSetScope scope(EnemyLooks::Set::Bonus);
    Build(root);
}

void EnemyPrefab::BuildBoss(GameObject& root) {
    LookSetScope scope(EnemyLooks::Set::Boss);
    Build(root);
}

void EnemyPrefab::ConfigureLayers() {
    PhysicsWorld& physics = PhysicsWorld::Of(World::current());
    // Changing the matrix rebuilds every object's pairs: only the first enemy of a world does.
    if (physics.GetIgnoreLayerCollision(kHeadLayer, 0)) return;
    for (int hitLayer : {kHeadLayer, kHitVolumeLayer})
        for (int layer = 0; layer < 32; ++layer)
            physics.IgnoreLayerCollision(hitLayer, layer,
                                         layer != ProjectilePrefabs::kProjectileLayer &&
                                             layer != ProjectilePrefabs::kStuckLayer);
    // Stuck projectiles count in the hit volume only (see ProjectilePrefabs::ConfigureLayers).
    physics.IgnoreLayerCollision(kHeadLayer, ProjectilePrefabs::kStuckLayer, true);
}

void EnemyPrefab::Build(GameObject& root) {
    ConfigureLayers();
    Humanoid::Build(root);
    root.SetLayer(kControllerLayer);
    for (Transform* t : root.GetComponentsInChildren<Transform>(true))
        if (t != root.transform()) t->gameObject()->SetLayer(kBodyLayer);
    // Breakable props know the walking capsule and the limbs by this tag.
    for (Transform* t : root.GetComponentsInChildren<Transform>(true))
        t->gameObject()->SetTag(std::string(kTag));

    // Before the colour controllers, so they start from the look's materials.
    EnemyLooks::Build(root, g_lookSet);

    // Every part greys out on death.
    for (auto* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
        auto* hsv = r->gameObject()->AddComponent<HSV_Controller>();
        hsv->targetS = kDeadSaturation;
        hsv->targetV = kDeadValue;
    }
    EnemyLooks::ListControllers(root);

    // The head trigger rides on the head's body: no body of its own, so the ragdoll's body
    // order stays hips, spine, head, arms (thrown hardest), then legs.
    if (Transform* head = root.GetComponent<Humanoid>()->bone(HumanBone::Head)) {
        GameObject* trigger = GameObject::Create("HeadTrigger", head);
        trigger->SetLayer(kHeadLayer);
        auto* sphere = trigger->AddComponent<SphereCollider>();
        sphere->SetRadius(kHeadTriggerRadius);
        sphere->SetCenter(kHeadTriggerCenter);
        sphere->SetIsTrigger(true);
        trigger->AddComponent<HeadshotDetector>();
    }

    GameObject* volume = GameObject::Create("HitVolume", root.transform());
    volume->SetLayer(kHitVolumeLayer);
    auto* hitVolume = volume->AddComponent<CapsuleCollider>();
    hitVolume->SetRadius(kHitVolumeRadius);
    hitVolume->SetHeight(kHitVolumeHeight);
    hitVolume->SetCenter(kHitVolumeCenter);
    hitVolume->SetIsTrigger(true);

    if (auto* animator = root.GetComponent<Animator>()) animator->SetBool("Walk", false);
    root.AddComponent<Enemy>();
    volume->AddComponent<EnemyHitVolume>();
}
