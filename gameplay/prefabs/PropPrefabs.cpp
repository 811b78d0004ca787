#include "gameplay/prefabs/PropPrefabs.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/characters/Humanoid.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "framework/OrvaPool.h"
#include "gameplay/ParticleSpawner.h"
#include "engine/render/Primitives.h"
#include "engine/tween/Tweens.h"
#include "gameplay/AddForce.h"
#include "gameplay/InvisibleWall.h"
#include "gameplay/KBZ_AnimVictimEvent.h"
#include "gameplay/KBZ_DestructibleModule.h"
#include "gameplay/KBZ_ExplosiveBarrel.h"
#include "gameplay/KBZ_Victim.h"
#include "gameplay/KBZ_VictimPhysicsHandler.h"
#include "gameplay/KBZ_VictimReaction.h"
#include "gameplay/RagdollController.h"
#include "gameplay/prefabs/EnemyPrefab.h"
#include "gameplay/prefabs/ProjectilePrefabs.h"

using namespace Engine;

namespace {

constexpr float kCrateSize = 0.9f;
constexpr float kPanel = 0.08f;  // crate board thickness
constexpr float kBarrelRadius = 0.35f;
constexpr float kBarrelHeight = 1.0f;
constexpr int kStaves = 6;
// How far a prop's trigger reaches beyond its model: past the thrown projectile's probe (0.2
// ahead of its 0.03 sphere, which stays where the probe found the model, so a projectile stuck
// in the model is inside) and the contact offset of a walking enemy's capsule, which the model
// stops. Flying projectiles do not meet the trigger: they stick into the model first.
constexpr float kTriggerMargin = 0.25f;
constexpr float kPieceMass = 0.6f;
// Outward lean of a prop's upright pieces, degrees.
constexpr float kPieceLean = 12.0f;
// Knock-back volumes are this much larger than their limb, so a projectile stuck on the
// limb's surface is inside one.
constexpr float kKnockBackScale = 1.25f;
constexpr float kExplosionLifetime = 1.6f;  // s
// The fireball: diameter from start to end over the seconds, fading out over half as long again.
constexpr float kFireballStart = 0.6f;
constexpr float kFireballEnd = 3.4f;
constexpr float kFireballSeconds = 0.3f;
constexpr Color kFireballColor{1.0f, 0.55f, 0.12f, 0.85f};

std::shared_ptr<Material> SharedMaterial(const char* name, const Color& c) {
    return Material::Create(name, c);
}

const std::shared_ptr<Material>& Wood() {
    static auto m = SharedMaterial("CrateWood", Color(0.72f, 0.50f, 0.26f));
    return m;
}
const std::shared_ptr<Material>& WoodDark() {
    static auto m = SharedMaterial("CrateWoodDark", Color(0.55f, 0.36f, 0.18f));
    return m;
}
const std::shared_ptr<Material>& BarrelRed() {
    static auto m = SharedMaterial("BarrelRed", Color(0.82f, 0.16f, 0.12f));
    return m;
}
const std::shared_ptr<Material>& BarrelDark() {
    static auto m = SharedMaterial("BarrelDark", Color(0.55f, 0.10f, 0.08f));
    return m;
}
const std::shared_ptr<Material>& BarrelBand() {
    static auto m = SharedMaterial("BarrelBand", Color(0.95f, 0.78f, 0.15f));
    return m;
}
MeshRenderer* AddMesh(GameObject& go, PrimitiveType type, const std::shared_ptr<Material>& m) {
    auto* r = go.AddComponent<MeshRenderer>();
    r->SetMesh(Primitives::Get(type));
    r->SetSharedMaterial(m);
    return r;
}

// One loose piece of a broken prop: a box with its own body, kinematic until the break.
GameObject* AddPiece(Transform* parent, const std::string& name, const Vector3& at,
                     const Quaternion& rot, const Vector3& size,
                     const std::shared_ptr<Material>& m) {
    GameObject* piece = GameObject::Create(name, parent);
    piece->SetLayer(PropPrefabs::kPieceLayer);
    piece->SetTag(std::string(PropPrefabs::kPieceTag));
    piece->transform()->SetLocalPosition(at);
    piece->transform()->SetLocalRotation(rot);
    GameObject* mesh = GameObject::Create(name + ".Mesh", piece->transform());
    mesh->SetLayer(PropPrefabs::kPieceLayer);
    mesh->transform()->SetLocalScale(size);
    AddMesh(*mesh, PrimitiveType::Cube, m);
    piece->AddComponent<BoxCollider>()->SetSize(size);
    auto* rb = piece->AddComponent<Rigidbody>();
    rb->SetMass(kPieceMass);
    rb->SetDrag(0.1f);
    rb->SetAngularDrag(0.6f);
    rb->SetSleepThreshold(0.02f);
    rb->SetIsKinematic(true);
    return piece;
}

// Root with the module and the intact body; the model, trigger and pieces are added by the
// caller under the returned children.
struct PropParts {
    KBZ_DestructibleModule* module;
    GameObject* intact;
    GameObject* trigger;
    GameObject* scattered;
};

PropParts BuildProp(GameObject& root) {
    PropPrefabs::ConfigureLayers();
    auto* body = root.AddComponent<Rigidbody>();
    body->SetMass(8.0f);
    body->SetIsKinematic(true);
    GameObject* intact = GameObject::Create("Intact", root.transform());
    GameObject* trigger = GameObject::Create("Trigger", root.transform());
    trigger->SetLayer(PropPrefabs::kPropTriggerLayer);
    GameObject* scattered = GameObject::Create("Scattered", root.transform());
    scattered->SetLayer(PropPrefabs::kPieceLayer);
    auto* module = root.AddComponent<KBZ_DestructibleModule>();
    module->intactObject = intact;
    module->scatteredObject = scattered;
    module->rb = body;
    module->deactivationDelay = PropPrefabs::kPieceLifetime;
    module->enemyTag = std::string(PropPrefabs::kEnemyTag);
    module->ProjectileTag = std::string(PropPrefabs::kProjectileTag);
    module->pieceTag = std::string(PropPrefabs::kPieceTag);
    return {module, intact, trigger, scattered};
}

// A trigger on `volume` matching the limb collider `c`, kKnockBackScale larger.
void AddVolumeLike(GameObject& volume, Collider* c) {
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        auto* v = volume.AddComponent<BoxCollider>();
        v->SetSize(box->size() * kKnockBackScale);
        v->SetCenter(box->center());
        v->SetIsTrigger(true);
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
        auto* v = volume.AddComponent<CapsuleCollider>();
        v->SetRadius(cap->radius() * kKnockBackScale);
        v->SetHeight(cap->height() * kKnockBackScale);
        v->SetDirection(cap->direction());
        v->SetCenter(cap->center());
        v->SetIsTrigger(true);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
        auto* v = volume.AddComponent<SphereCollider>();
        v->SetRadius(sphere->radius() * kKnockBackScale);
        v->SetCenter(sphere->center());
        v->SetIsTrigger(true);
    }
}

}  // namespace

float PropPrefabs::HeightOf(std::string_view prefab) {
    if (prefab == kCrate || prefab == kLooseCrate) return kCrateSize;
    if (prefab == kBarrel) return kBarrelHeight;
    return 0.0f;
}

float PropPrefabs::FootprintOf(std::string_view prefab) {
    if (prefab == kBarrel) return kBarrelRadius;
    return kCrateSize * 0.7072f;  // half the crate's diagonal; a fair guess for others
}

void PropPrefabs::Register() {
    Prefab::Register(std::string(kCrate), BuildCrate);
    Prefab::Register(std::string(kLooseCrate), BuildLooseCrate);
    Prefab::Register(std::string(kBarrel), BuildBarrel);
    Prefab::Register(std::string(kInvisibleWall), BuildInvisibleWall);
    Prefab::Register(std::string(kVictim), BuildVictim);
}

void PropPrefabs::ConfigureLayers() {
    // The enemy and projectile matrices first: they set their layers against every other.
    EnemyPrefab::ConfigureLayers();
    ProjectilePrefabs::ConfigureLayers();
    PhysicsWorld& physics = PhysicsWorld::Of(World::current());
    if (physics.GetIgnoreLayerCollision(kPieceLayer, EnemyPrefab::kBodyLayer)) return;
    for (int layer = 0; layer < 32; ++layer) {
        const bool reactsToProp = layer == EnemyPrefab::kBodyLayer ||
                                  layer == EnemyPrefab::kControllerLayer ||
                                  layer == ProjectilePrefabs::kStuckLayer;
        physics.IgnoreLayerCollision(kPropTriggerLayer, layer, !reactsToProp);
        // Not one another: a burst of pieces would pair up by the hundred for contacts nobody
        // sees while they fly.
        physics.IgnoreLayerCollision(kPieceLayer, layer, layer != 0);
        physics.IgnoreLayerCollision(kWallLayer, layer,
                                     layer != ProjectilePrefabs::kProjectileLayer);
    }
}

void PropPrefabs::BuildCrate(GameObject& root) {
    PropParts p = BuildProp(root);
    const float h = kCrateSize * 0.5f;
    p.intact->transform()->SetLocalPosition({0, h, 0});
    GameObject* mesh = GameObject::Create("Intact.Mesh", p.intact->transform());
    mesh->transform()->SetLocalScale(Vector3::one() * kCrateSize);
    AddMesh(*mesh, PrimitiveType::Cube, Wood());
    // Dark boards across two faces, so the crate reads as one from any side.
    for (int side = -1; side <= 1; side += 2) {
        GameObject* board = GameObject::Create("Intact.Board", p.intact->transform());
        board->transform()->SetLocalPosition({0, 0, side * (h + 0.005f)});
        board->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
        board->transform()->SetLocalScale({kCrateSize * 1.2f, 0.12f, 0.01f});
        AddMesh(*board, PrimitiveType::Cube, WoodDark());
    }
    p.intact->AddComponent<BoxCollider>()->SetSize(Vector3::one() * kCrateSize);

    auto* trigger = p.trigger->AddComponent<BoxCollider>();
    trigger->SetSize(Vector3::one() * (kCrateSize + 2 * kTriggerMargin));
    trigger->SetCenter({0, h, 0});
    trigger->SetIsTrigger(true);

    // Six boards: floor, lid and four walls.
    const float in = h - kPanel * 0.5f;
    const Vector3 flat{kCrateSize, kPanel, kCrateSize};
    const Vector3 wallX{kPanel, kCrateSize - 2 * kPanel, kCrateSize};
    const Vector3 wallZ{kCrateSize - 2 * kPanel, kCrateSize - 2 * kPanel, kPanel};
    Transform* s = p.scattered->transform();
    const Quaternion none = Quaternion::identity();
    AddPiece(s, "Floor", {0, h - in, 0}, none, flat, WoodDark());
    AddPiece(s, "Lid", {0, h + in, 0}, none, flat, Wood());
    // The walls lean out a little, so once loose they fall open instead of standing as a box.
    const float lean = kPieceLean;
    AddPiece(s, "Left", {-in, h, 0}, Quaternion::Euler(0, 0, lean), wallX, Wood());
    AddPiece(s, "Right", {in, h, 0}, Quaternion::Euler(0, 0, -lean), wallX, WoodDark());
    AddPiece(s, "Back", {0, h, in}, Quaternion::Euler(lean, 0, 0), wallZ, Wood());
    AddPiece(s, "Front", {0, h, -in}, Quaternion::Euler(-lean, 0, 0), wallZ, WoodDark());
}

void PropPrefabs::BuildLooseCrate(GameObject& root) {
    BuildCrate(root);
    if (auto* body = root.GetComponent<Rigidbody>()) {
        body->SetIsKinematic(false);
        body->SetAngularDrag(0.5f);
    }
    root.GetComponent<KBZ_DestructibleModule>()->activatePhysicsOnStart = true;
}

void PropPrefabs::BuildBarrel(GameObject& root) {
    PropParts p = BuildProp(root);
    const float h = kBarrelHeight * 0.5f;
    p.intact->transform()->SetLocalPosition({0, h, 0});
    GameObject* mesh = GameObject::Create("Intact.Mesh", p.intact->transform());
    // The cylinder primitive is 2 tall and 1 wide.
    mesh->transform()->SetLocalScale({2 * kBarrelRadius, h, 2 * kBarrelRadius});
    AddMesh(*mesh, PrimitiveType::Cylinder, BarrelRed());
    for (float y : {-0.25f, 0.25f}) {
        GameObject* band = GameObject::Create("Intact.Band", p.intact->transform());
        band->transform()->SetLocalPosition({0, y, 0});
        band->transform()->SetLocalScale(
            {2 * kBarrelRadius + 0.02f, 0.04f, 2 * kBarrelRadius + 0.02f});
        AddMesh(*band, PrimitiveType::Cylinder, BarrelBand());
    }
    auto* solid = p.intact->AddComponent<CapsuleCollider>();
    solid->SetRadius(kBarrelRadius);
    solid->SetHeight(kBarrelHeight);

    auto* trigger = p.trigger->AddComponent<CapsuleCollider>();
    trigger->SetRadius(kBarrelRadius + kTriggerMargin);
    trigger->SetHeight(kBarrelHeight + 2 * kTriggerMargin);
    trigger->SetCenter({0, h, 0});
    trigger->SetIsTrigger(true);

    // Staves round the side, and the two lids.
    Transform* s = p.scattered->transform();
    const float stave = 2.0f * kBarrelRadius * std::tan(3.14159265f / kStaves);
    for (int k = 0; k < kStaves; ++k) {
        const float yaw = 360.0f / kStaves * static_cast<float>(k);
        const Quaternion rot = Quaternion::Euler(0, yaw, 0);
        const Vector3 at = rot * Vector3(0, 0, kBarrelRadius - 0.03f) + Vector3(0, h, 0);
        AddPiece(s, "Stave" + std::to_string(k + 1), at, rot * Quaternion::Euler(kPieceLean, 0, 0),
                 {stave, kBarrelHeight - 0.1f, 0.06f}, k % 2 ? BarrelDark() : BarrelRed());
    }
    const Vector3 lid{1.6f * kBarrelRadius, 0.05f, 1.6f * kBarrelRadius};
    AddPiece(s, "LidBottom", {0, 0.03f, 0}, Quaternion::identity(), lid, BarrelDark());
    AddPiece(s, "LidTop", {0, kBarrelHeight - 0.03f, 0}, Quaternion::identity(), lid, BarrelBand());

    root.AddComponent<KBZ_ExplosiveBarrel>();
}

void PropPrefabs::BuildInvisibleWall(GameObject& root) {
    ConfigureLayers();
    root.SetLayer(kWallLayer);
    root.AddComponent<BoxCollider>()->SetIsTrigger(true);
    root.AddComponent<InvisibleWall>();
}

void PropPrefabs::BuildVictim(GameObject& root) {
    ConfigureLayers();
    Humanoid::Build(root);
    root.SetLayer(EnemyPrefab::kControllerLayer);
    for (Transform* t : root.GetComponentsInChildren<Transform>(true))
        if (t != root.transform()) t->gameObject()->SetLayer(EnemyPrefab::kBodyLayer);
    auto* humanoid = root.GetComponent<Humanoid>();
    // A bright yellow shirt over white trousers, unlike any enemy's look.
    const Color shirt(1.0f, 0.84f, 0.10f), trousers(0.96f, 0.96f, 0.94f);
    for (HumanBone b : {HumanBone::Spine, HumanBone::UpperArmL, HumanBone::UpperArmR})
        humanoid->SetPartColor(b, shirt);
    for (HumanBone b : {HumanBone::Hips, HumanBone::UpperLegL, HumanBone::UpperLegR,
                        HumanBone::LowerLegL, HumanBone::LowerLegR})
        humanoid->SetPartColor(b, trousers);
    // Nobody walks it: its capsule would only stand in the way.
    if (auto* cc = root.GetComponent<CharacterController>()) cc->SetEnabled(false);

    Transform* hips = humanoid->bone(HumanBone::Hips);
    auto* ragdoll = root.AddComponent<RagdollController>();
    ragdoll->hips = hips;
    root.AddComponent<KBZ_Victim>();
    root.AddComponent<KBZ_AnimVictimEvent>();
    if (hips) {
        hips->gameObject()->AddComponent<KBZ_VictimPhysicsHandler>();
        // One volume round the whole body, riding on the hips, on a layer that meets only
        // projectiles.
        GameObject* volume = GameObject::Create("VictimVolume", hips);
        volume->SetLayer(EnemyPrefab::kHitVolumeLayer);
        auto* capsule = volume->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, -0.05f, 0});
        capsule->SetIsTrigger(true);
    }
    root.AddComponent<KBZ_VictimReaction>();
}

void PropPrefabs::AddKnockBack(GameObject& enemy) {
    if (enemy.GetComponent<RagdollController>()) return;
    auto* humanoid = enemy.GetComponent<Humanoid>();
    if (!humanoid) return;
    // Handlers before the switch: a handler's fixed step then runs before the switch's.
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        if (bone == HumanBone::Hips || bone == HumanBone::Head) continue;
        Transform* limb = humanoid->bone(bone);
        if (!limb) continue;
        GameObject* volume = GameObject::Create("KnockBackVolume", limb);
        volume->SetLayer(EnemyPrefab::kHitVolumeLayer);
        AddVolumeLike(*volume, limb->gameObject()->GetComponent<Collider>());
        limb->gameObject()->AddComponent<AddForce>();
    }
    auto* ragdoll = enemy.AddComponent<RagdollController>();
    ragdoll->hips = humanoid->bone(HumanBone::Hips);
}

GameObject* PropPrefabs::SpawnExplosionBurst(const Vector3& at, Transform* parent) {
    GameObject* go = GameObject::Create("ExplosionBurst", parent);
    go->transform()->SetPosition(at);
    // The fire, smoke and embers come from the explosion effect's pool: a chain of barrels
    // going off together reuses the same few effects.
    OrvaGames::OrvaPool::Spawn(Prefab::Find(std::string(ParticleSpawner::kExplosion)), at,
                               Quaternion::identity());

    // A fireball swelling and fading under the sparks, so the blast reads at any distance.
    GameObject* ball = GameObject::Create("Fireball", go->transform());
    ball->transform()->SetLocalScale(Vector3::one() * kFireballStart);
    auto glow = Material::CreateTransparent("Fireball", kFireballColor);
    glow->lit = false;
    AddMesh(*ball, PrimitiveType::Sphere, glow);
    Tweens::Scale(ball->transform(), kFireballEnd, kFireballSeconds);
    Tweens::Value(1.0f, 0.0f, kFireballSeconds * 1.5f, [glow](float a) {
        glow->SetColor(kFireballColor.WithAlpha(kFireballColor.a * a));
    });
    Destroy(go, kExplosionLifetime);
    return go;
}
