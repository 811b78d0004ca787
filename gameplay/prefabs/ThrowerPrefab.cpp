#include "gameplay/prefabs/ThrowerPrefab.h"

#include <memory>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Quaternion.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "gameplay/AimMarker.h"
#include "gameplay/ShooterPlayer.h"
#include "gameplay/prefabs/EnemyPrefab.h"
#include "gameplay/prefabs/EnvironmentPrefabs.h"

using Engine::GameObject;
using Engine::PrimitiveType;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {

// The hand's rest pose; the last of the three throwing poses returns to it.
const Vector3 kHandMeshRest{-26.0f, -78.0f, 30.0f};

// Direction the fingers point at rest, in the thrower's frame: ahead and a little up and
// toward the middle of the screen, so the forearm runs back to the bottom-right corner.
const Vector3 kFingersAtRest{-0.15f, 0.2f, 0.97f};
// Where the back of the hand faces at rest: up and a little to the right.
const Vector3 kBackOfHandAtRest{0.35f, 0.94f, 0.0f};
// Scale of the held model's holder (the model itself sits at 0.19 inside it): the held copy is
// under a third of a thrown one, about 8 cm, its grip in the fist and its blade up; in the corner
// of the view it stays about a tenth of a portrait screen's width and never hides the target.
constexpr float kHeldModelSize = 0.3f;
// Where the held model points at rest: up and a little ahead, the blade standing out of the fist.
const Vector3 kHeldModelAtRest{-0.05f, 0.8f, 0.6f};

GameObject* Part(PrimitiveType type, const std::string& name, Transform* parent,
                 const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                 const std::shared_ptr<Engine::Material>& material) {
    GameObject* go = Engine::CreatePrimitive(type, name, parent);
    Transform* t = go->transform();
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
    t->SetLocalScale(scale);
    auto* renderer = go->GetComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    // A hand held in front of the eye would throw a shadow far bigger than itself.
    renderer->castShadows = false;
    return go;
}

// A capsule or cylinder (which run along their Y axis) from `from` along `direction` for
// `length`, `width` thick.
GameObject* Limb(PrimitiveType type, const std::string& name, Transform* parent,
                 const Vector3& from, const Vector3& direction, float length, float width,
                 const std::shared_ptr<Engine::Material>& material) {
    Vector3 d = direction.normalized();
    return Part(type, name, parent, from + d * (length * 0.5f),
                Quaternion::FromToRotation(Vector3::up(), d), {width, length * 0.5f, width},
                material);
}

GameObject* Empty(const std::string& name, Transform* parent, const Vector3& position) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    return go;
}

// A right hand gripping the held model, and its forearm. Model axes: +Z from the wrist to the
// knuckles, +Y out of the back of the hand, the thumb on the -X side; the wrist is at the
// origin. Sizes in world units (a palm is about 8 cm long). Each finger is three segments
// curling down and back round the grip, so the hand reads as one holding something; the
// forearm is short, so the throwing poses swing a hand, not an arm, across the view.
void BuildHandModel(Transform* model) {
    auto skin = Engine::Material::Create("ThrowerSkin", {0.93f, 0.72f, 0.58f, 1.0f});
    auto knuckle = Engine::Material::Create("ThrowerKnuckle", {0.88f, 0.64f, 0.52f, 1.0f});
    auto sleeve = Engine::Material::Create("ThrowerSleeve", {0.18f, 0.36f, 0.78f, 1.0f});
    auto cuff = Engine::Material::Create("ThrowerCuff", {0.95f, 0.95f, 0.97f, 1.0f});

    Limb(PrimitiveType::Capsule, "Forearm", model, {0, -0.005f, -0.13f}, Vector3::forward(), 0.15f,
         0.056f, skin);
    Limb(PrimitiveType::Cylinder, "Sleeve", model, {0, -0.005f, -0.24f}, Vector3::forward(), 0.12f,
         0.08f, sleeve);
    Limb(PrimitiveType::Cylinder, "Cuff", model, {0, -0.005f, -0.13f}, Vector3::forward(), 0.018f,
         0.084f, cuff);
    // The palm and the back of the hand: a flattened ball, rounder than a box.
    Part(PrimitiveType::Sphere, "Palm", model, {0, -0.004f, 0.042f}, Quaternion::identity(),
         {0.082f, 0.036f, 0.095f}, skin);
    // Four fingers from the knuckles, curled over the held model.
    const Vector3 bends[3] = {{0, -0.3f, 0.95f}, {0, -0.95f, 0.3f}, {0, -0.75f, -0.66f}};
    const float lengths[3] = {0.034f, 0.026f, 0.02f};
    for (int f = 0; f < 4; ++f) {
        const float x = -0.027f + 0.018f * static_cast<float>(f);
        // The middle fingers longest, the little finger shortest.
        const float k = f == 1 || f == 2 ? 1.0f : f == 0 ? 0.95f : 0.82f;
        const float width = f == 3 ? 0.015f : 0.017f;
        Vector3 at{x, 0.002f, 0.083f};
        Part(PrimitiveType::Sphere, "Knuckle" + std::to_string(f + 1), model, at,
             Quaternion::identity(), Vector3::one() * (width * 1.15f), knuckle);
        for (int s = 0; s < 3; ++s) {
            const float length = lengths[s] * k;
            Limb(PrimitiveType::Capsule, "Finger" + std::to_string(f + 1) + "." + std::to_string(s),
                 model, at, bends[s], length, width, skin);
            at += bends[s].normalized() * length;
        }
    }
    // The thumb from the heel of the palm, round the other side of the grip.
    Vector3 thumb{-0.036f, -0.012f, 0.018f};
    const Vector3 thumbBends[2] = {{-0.25f, -0.45f, 0.86f}, {0.45f, -0.35f, 0.82f}};
    for (int s = 0; s < 2; ++s) {
        const float length = s == 0 ? 0.036f : 0.03f;
        Limb(PrimitiveType::Capsule, "Thumb." + std::to_string(s), model, thumb, thumbBends[s],
             length, 0.02f, skin);
        thumb += thumbBends[s].normalized() * length;
    }
}

}  // namespace

std::uint32_t ThrowerPrefab::AimMask() {
    return (1u << 0) | (1u << EnemyPrefab::kBodyLayer) | (1u << EnemyPrefab::kControllerLayer) |
           (1u << EnemyPrefab::kHeadLayer) | (1u << EnemyPrefab::kHitVolumeLayer);
}

Vector3 ThrowerPrefab::HandRestPosition() {
    return {0.1f, EnvironmentPrefabs::kEyeHeight - 0.22f, 0.55f};
}

void ThrowerPrefab::Register() { Engine::Prefab::Register(std::string(kName), Build); }

void ThrowerPrefab::Build(GameObject& root) {
    Transform* r = root.transform();

    auto shirt = Engine::Material::Create("ThrowerShirt", {0.18f, 0.36f, 0.78f, 1.0f});
    GameObject* body = Part(PrimitiveType::Capsule, "Body", r, {0, 0.05f, -0.2f},
                            Quaternion::identity(), {0.42f, 0.42f, 0.28f}, shirt);
    body->GetComponent<Engine::MeshRenderer>()->castShadows = true;

    const Vector3 rest = HandRestPosition();
    GameObject* restPoint = Empty("RestHandPoint", r, rest);
    GameObject* hand = Empty("Hand", r, rest);
    GameObject* handMesh = Empty("HandMesh", hand->transform(), {});
    handMesh->transform()->SetLocalEulerAngles(kHandMeshRest);

    // The model is turned so that, with the hand mesh at its rest pose, the fingers point along
    // kFingersAtRest: the throwing poses then swing it about the wrist from there.
    GameObject* model = Empty("HandModel", handMesh->transform(), {});
    Quaternion wanted = Quaternion::LookRotation(kFingersAtRest.normalized(), kBackOfHandAtRest);
    model->transform()->SetLocalRotation(Quaternion::Inverse(Quaternion::Euler(kHandMeshRest)) *
                                         wanted);
    BuildHandModel(model->transform());

    // The held model lies in the grip, under the curled fingers, pointing at the enemies.
    const Vector3 grip{0, 0.0f, 0.1f};
    GameObject* pose = Empty("FakeDildoRot", model->transform(), grip);
    pose->transform()->SetLocalRotation(Quaternion::Inverse(wanted) *
                                        Quaternion::LookRotation(kHeldModelAtRest.normalized()));
    GameObject* holder = Empty("HeldModelHolder", model->transform(), grip);
    // Held this close to the eye, a projectile of the thrown size would fill a quarter of the
    // screen; the hand shows a smaller one.
    holder->transform()->SetLocalScale(Vector3::one() * kHeldModelSize);

    GameObject* spawn = Empty("ProjectileSpawn", r, rest + Vector3{-0.03f, 0.08f, 0.2f});

    root.AddComponent<Engine::Animator>();
    auto* player = root.AddComponent<ShooterPlayer>();
    root.AddComponent<AimMarker>();
    player->projectileInstantiationTarget = spawn->transform();
    player->fakeProjectileOnHand = holder->transform();
    player->fakeDildoRot = pose->transform();
    player->hand = hand->transform();
    player->handMesh = handMesh->transform();
    player->restHandPoint = restPoint->transform();
    // Slow start, then the roll settles as the camera hits the ground.
    player->deathRotationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    player->rayLayermask = AimMask();
}
