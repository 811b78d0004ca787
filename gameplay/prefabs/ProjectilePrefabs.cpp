#include "gameplay/prefabs/ProjectilePrefabs.h"

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ParentConstraint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/SimpleProjectile.h"
#include "gameplay/TRW_Projectile.h"

using namespace Engine;

namespace {
// The model: a short chain of segments, each a body joined to the one before it, dressed as a
// throwing knife. The thrown
// model lies along local -Y, tip first: the stuck poses (local Euler (-90, 0, 0) under an
// anchor that has the projectile's rotation) and the start of the spin turn -Y onto the
// projectile's +Z, its flight direction. The hand-held model lies along +Z, as the hand shows it.
constexpr int kSegments = 3;
// Thrown model, world units; the hand-held copy is built 1 / 0.19 larger because the thrower
// shows it at a local scale of 0.19.
constexpr float kThrownSpacing = 0.09f;
constexpr float kThrownRadius = 0.045f;
constexpr float kHandScale = 1.0f / 0.19f;
// Seconds an effect lives before it removes itself (its burst is over by then).
constexpr float kEffectLifetime = 1.5f;

std::shared_ptr<Material> BladeMaterial() {
    static auto m = Material::Create("KnifeBlade", Color(0.78f, 0.8f, 0.86f));
    return m;
}
std::shared_ptr<Material> EdgeMaterial() {
    static auto m = Material::Create("KnifeEdge", Color(0.97f, 0.98f, 1.0f));
    return m;
}
std::shared_ptr<Material> GuardMaterial() {
    static auto m = Material::Create("KnifeGuard", Color(0.86f, 0.66f, 0.2f));
    return m;
}
std::shared_ptr<Material> GripMaterial() {
    static auto m = Material::Create("KnifeGrip", Color(0.55f, 0.12f, 0.16f));
    return m;
}

std::shared_ptr<Material> TrailMaterial() {
    static auto m = [] {
        auto t = Material::CreateTransparent("ProjectileTrail", Color(1, 1, 1, 0.6f));
        t->lit = false;
        return t;
    }();
    return m;
}

// An arc that rises to 3 (0.3 world units once scaled by the flight) at mid flight and is back
// to 0 at the target, flat beyond it.
AnimationCurve ArcCurve() {
    return AnimationCurve(
        {{0.0f, 0.0f, 12.0f, 12.0f}, {0.5f, 3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -12.0f, -12.0f}});
}

// The look of one segment of the model: a throwing knife, tip first. Segment 0 is the blade
// (a flat, tapering steel leaf), 1 the guard and the grip, 2 the end of the grip and a pommel
// ring. Meshes stand along the segment's axis (local Y for the thrown model, Z for the held).
void BuildSegmentLook(Transform* seg, int index, float spacing, float radius, bool alongY) {
    auto piece = [&](PrimitiveType type, const char* name, float offset, const Vector3& size,
                     const std::shared_ptr<Material>& material) {
        GameObject* mesh = GameObject::Create(name, seg);
        Transform* t = mesh->transform();
        // Offsets run towards the tip (the model's -Y, or +Z when held).
        t->SetLocalPosition(alongY ? Vector3(0, -offset, 0) : Vector3(0, 0, offset));
        // The primitives stand along Y.
        if (!alongY) t->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        t->SetLocalScale(size);
        mesh->AddComponent<MeshRenderer>(Primitives::Get(type), material);
    };
    const float w = radius * 2.0f;  // the model's thickness
    switch (index) {
        case 0:
            piece(PrimitiveType::Cube, "Blade", 0.0f, {w * 0.62f, spacing * 1.15f, w * 0.12f},
                  BladeMaterial());
            // The point: a smaller, thinner block ahead of the blade, and a bright edge.
            piece(PrimitiveType::Cube, "Point", spacing * 0.62f,
                  {w * 0.36f, spacing * 0.3f, w * 0.1f}, BladeMaterial());
            piece(PrimitiveType::Cube, "Edge", spacing * 0.05f,
                  {w * 0.7f, spacing * 1.0f, w * 0.05f}, EdgeMaterial());
            break;
        case 1:
            piece(PrimitiveType::Cylinder, "Guard", spacing * 0.42f,
                  {w * 1.05f, spacing * 0.07f, w * 0.55f}, GuardMaterial());
            piece(PrimitiveType::Capsule, "Grip", -spacing * 0.05f,
                  {w * 0.5f, spacing * 0.45f, w * 0.5f}, GripMaterial());
            break;
        default:
            piece(PrimitiveType::Capsule, "Grip", spacing * 0.15f,
                  {w * 0.5f, spacing * 0.4f, w * 0.5f}, GripMaterial());
            piece(PrimitiveType::Sphere, "Pommel", -spacing * 0.3f, Vector3::one() * (w * 0.62f),
                  GuardMaterial());
            break;
    }
}

// Builds the model under `parent`, segments laid from the tip (towards `along`, -Y or +Z) back;
// `withColliders` adds the tagged sphere colliders (whose bodies do not detect collisions: only
// the root sphere touches the world).
Transform* BuildModel(Transform* parent, float scale, bool withColliders, const Vector3& along) {
    const bool alongY = along.y != 0.0f;
    GameObject* model = GameObject::Create("Model", parent);
    model->SetLayer(ProjectilePrefabs::kProjectileLayer);
    Rigidbody* previous = nullptr;
    const float spacing = kThrownSpacing * scale;
    const float radius = kThrownRadius * scale;
    for (int i = 0; i < kSegments; ++i) {
        GameObject* seg = GameObject::Create("Segment" + std::to_string(i), model->transform());
        seg->SetTag("Projectile");
        seg->SetLayer(ProjectilePrefabs::kProjectileLayer);
        seg->transform()->SetLocalPosition(along * (spacing * static_cast<float>(1 - i)));
        auto* body = seg->AddComponent<Rigidbody>();
        body->SetMass(0.05f);
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        body->SetDetectCollisions(false);
        if (withColliders) {
            auto* sphere = seg->AddComponent<SphereCollider>();
            sphere->SetRadius(radius);
            sphere->SetIsTrigger(true);
        }
        if (previous) {
            auto* joint = seg->AddComponent<CharacterJoint>();
            joint->SetConnectedBody(previous);
            joint->SetAnchor(along * (spacing * 0.5f));  // towards the previous segment
            joint->SetAxis(along);
            joint->SetSwingAxis(alongY ? Vector3::forward() : Vector3::up());
            joint->SetSwingLimits(30.0f, 30.0f);
            joint->SetTwistLimits(-10.0f, 10.0f);
        }
        BuildSegmentLook(seg->transform(), i, spacing, radius, alongY);
        previous = body;
    }
    return model->transform();
}

// The bursts keep the particles' default material (soft round sprites); they are sized to be
// seen on a phone across a platform (an enemy 10 units away spans about a fifth of the
// screen's height): a hit throws a small puff of sparks, a kill a wide burst of larger ones
// that fall away.
void BuildEffect(GameObject& root, bool death) {
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, death ? 64 : 24}};
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = death ? 0.12f : 0.06f;
    ps->startLifetime = {death ? 0.45f : 0.25f, death ? 0.95f : 0.5f};
    ps->startSpeed = {death ? 2.5f : 1.2f, death ? 6.0f : 3.0f};
    ps->startSize = {death ? 0.12f : 0.07f, death ? 0.3f : 0.16f};
    ps->startColorMin = death ? Color(0.95f, 0.2f, 0.08f) : Color(1.0f, 0.95f, 0.6f);
    ps->startColorMax = death ? Color(1.0f, 0.75f, 0.15f) : Color::white();
    ps->gravityModifier = death ? 0.9f : 0.3f;
    ps->colorOverLifetime = Gradient::Between(Color::white(), Color::white().WithAlpha(0.0f));
    ps->sizeOverLifetime = AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -1.5f, 0.0f}});
    Destroy(&root, kEffectLifetime);
}

}  // namespace

void ProjectilePrefabs::Register() {
    Prefab::Register(std::string(kThrown), BuildThrown);
    Prefab::Register(std::string(kHandHeld), BuildHandHeld);
    Prefab::Register(std::string(kAnchor), BuildAnchor);
    Prefab::Register(std::string(kHitParticle), BuildHitParticle);
    Prefab::Register(std::string(kDeathParticle), BuildDeathParticle);
    Prefab::Register(std::string(kHeadPop), BuildHeadPop);
}

void ProjectilePrefabs::ConfigureLayers() {
    PhysicsWorld& physics = PhysicsWorld::Of(World::current());
    // Changing the matrix rebuilds every object's pairs: only the first projectile of a world
    // does.
    if (physics.GetIgnoreLayerCollision(kProjectileLayer, kProjectileLayer)) return;
    physics.IgnoreLayerCollision(kProjectileLayer, kProjectileLayer, true);
    for (int layer = 0; layer < 32; ++layer) {
        // Not the head: a projectile that has stuck in a head by its probe is already the
        // head's hit (the head detector sees it hang there); touching the head's volume as
        // well would handle it a second time as a head contact, whose death waits for the
        // next counted projectile.
        const bool counts =
            layer == EnemyPrefab::kControllerLayer || layer == EnemyPrefab::kHitVolumeLayer;
        physics.IgnoreLayerCollision(kStuckLayer, layer, !counts);
    }
}

void ProjectilePrefabs::BuildThrown(GameObject& root) {
    ConfigureLayers();
    root.SetTag("Projectile");
    root.SetLayer(kProjectileLayer);
    // The main body, and the one collider that touches the world: enemies and heads find the
    // SimpleProjectile through it.
    auto* body = root.AddComponent<Rigidbody>();
    body->SetMass(0.15f);
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    // Smaller than the flight's step per frame short of the probe's reach, so a projectile
    // that probes its way into an enemy's head does not also touch the head's volume.
    auto* sphere = root.AddComponent<SphereCollider>();
    sphere->SetRadius(0.03f);
    sphere->SetIsTrigger(true);

    GameObject* spin = GameObject::Create("ToRotate", root.transform());
    spin->SetLayer(kProjectileLayer);
    Transform* model = BuildModel(spin->transform(), 1.0f, true, Vector3::down());

    GameObject* trailObject = GameObject::Create("Trail", root.transform());
    trailObject->SetLayer(kProjectileLayer);
    auto* trail = trailObject->AddComponent<TrailRenderer>();
    trail->time = 0.15f;
    trail->startWidth = 0.05f;
    trail->endWidth = 0.0f;
    trail->minVertexDistance = 0.05f;
    trail->colorGradient =
        Gradient::Between(Color(1.0f, 0.8f, 0.95f, 0.7f), Color(1.0f, 0.8f, 0.95f, 0.0f));
    trail->SetSharedMaterial(TrailMaterial());

    auto* projectile = root.AddComponent<SimpleProjectile>();
    projectile->toRotateParent = spin->transform();
    projectile->rootProjectile = model;
    projectile->baseRb = body;
    projectile->moveOffsetCurve = ArcCurve();
    projectile->targetParent = Prefab::Find(std::string(kAnchor));
    projectile->particleHitPrefab = Prefab::Find(std::string(kHitParticle));
    projectile->particleDeathPrefab = Prefab::Find(std::string(kDeathParticle));
    projectile->LayerMask = kStickMask;
    projectile->stuckLayer = kStuckLayer;
}

void ProjectilePrefabs::BuildHandHeld(GameObject& root) {
    root.SetLayer(kProjectileLayer);
    root.AddComponent<ParentConstraint>();
    GameObject* spin = GameObject::Create("ToRotate", root.transform());
    spin->SetLayer(kProjectileLayer);
    // No colliders: the held model must not catch the thrower's aiming ray.
    Transform* model = BuildModel(spin->transform(), kHandScale, false, Vector3::forward());
    auto* projectile = root.AddComponent<TRW_Projectile>();
    projectile->toRotateParent = spin->transform();
    projectile->rootProjectile = model;
    projectile->moveOffsetCurve = AnimationCurve(
        {{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, -4.0f}});
    projectile->particleHitPrefab = Prefab::Find(std::string(kHitParticle));
    projectile->particleFinalHitPrefab = Prefab::Find(std::string(kDeathParticle));
}

void ProjectilePrefabs::BuildAnchor(GameObject& /*root*/) {}

void ProjectilePrefabs::BuildHitParticle(GameObject& root) { BuildEffect(root, false); }

void ProjectilePrefabs::BuildDeathParticle(GameObject& root) { BuildEffect(root, true); }

void ProjectilePrefabs::BuildHeadPop(GameObject& root) {
    // Fixed seeds: a cosmetic burst leaves the game's seeded random sequence alone.
    // Fast bright sparks all round ...
    auto* sparks = root.AddComponent<ParticleSystem>();
    sparks->looping = false;
    sparks->useAutoRandomSeed = false;
    sparks->duration = 0.3f;
    sparks->rateOverTime = 0.0f;
    sparks->bursts = {{0.0f, 40}};
    sparks->shape = ParticleShape::Sphere;
    sparks->shapeRadius = 0.05f;
    sparks->startLifetime = {0.18f, 0.42f};
    sparks->startSpeed = {3.5f, 7.0f};
    sparks->startSize = {0.06f, 0.14f};
    sparks->startColorMin = Color(1.0f, 0.9f, 0.3f);
    sparks->startColorMax = Color(1.0f, 1.0f, 0.85f);
    sparks->sizeOverLifetime =
        AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -1.5f, 0.0f}});
    // ... over one quick white flash that swells and fades.
    GameObject* flashObject = GameObject::Create("Flash", root.transform());
    auto* flash = flashObject->AddComponent<ParticleSystem>();
    flash->looping = false;
    flash->useAutoRandomSeed = false;
    flash->duration = 0.2f;
    flash->rateOverTime = 0.0f;
    flash->bursts = {{0.0f, 1}};
    flash->shape = ParticleShape::Sphere;
    flash->shapeRadius = 0.0f;
    flash->startLifetime = 0.14f;
    flash->startSpeed = 0.0f;
    flash->startSize = 0.8f;
    // Swells, then shrinks away.
    flash->sizeOverLifetime = AnimationCurve(
        {{0.0f, 0.4f, 5.0f, 5.0f}, {0.45f, 1.2f, 0.0f, 0.0f}, {1.0f, 0.0f, -3.0f, 0.0f}});
    Destroy(&root, kEffectLifetime);
}
