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
// Scale of the held model's holder (the model itself sits at 0.19 inside it).
constexpr float kHeldModelSize = 0.45f;
// Where the held model points at rest: ahead, toward the enemies.
const Vector3 kHeldModelAtRest{-0.05f, 0.1f, 1.0f};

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
// origin. Sizes in world units (a palm is about 9 cm long).
void BuildHandModel(Transform* model) {
    auto skin = Engine::Material::Create("ThrowerSkin", {0.93f, 0.72f, 0.58f, 1.0f});
    auto sleeve = Engine::Material::Create("ThrowerSleeve", {0.18f, 0.36f, 0.78f, 1.0f});

    Limb(PrimitiveType::Capsule, "Forearm", model, {0, 0, -0.3f}, Vector3::forward(), 0.32f, 0.075f,
         skin);
    Limb(PrimitiveType::Cylinder, "Sleeve", model, {0, 0, -0.55f}, Vector3::forward(), 0.3f, 0.1f,
         sleeve);
    Part(PrimitiveType::Cube, "Palm", model, {0, 0, 0.045f}, Quaternion::identity(),
         {0.085f, 0.03f, 0.09f}, skin);
    Limb(PrimitiveType::Capsule, "Thumb", model, {-0.04f, -0.01f, 0.02f}, {0.35f, -0.45f, 0.8f},
         0.065f, 0.024f, skin);
    // Four fingers curled over the held model, from the knuckles forward and down.
    for (int i = 0; i < 4; ++i) {
        float x = -0.03f + 0.02f * static_cast<float>(i);
        Limb(PrimitiveType::Capsule, "Finger" + std::to_string(i + 1), model, {x, 0, 0.085f},
             {0, -0.75f, 0.65f}, 0.065f, 0.019f, skin);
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
    const Vector3 grip{0, -0.03f, 0.13f};
    GameObject* pose = Empty("FakeDildoRot", model->transform(), grip);
    pose->transform()->SetLocalRotation(Quaternion::Inverse(wanted) *
                                        Quaternion::LookRotation(kHeldModelAtRest.normalized()));
    GameObject* holder = Empty("HeldModelHolder", model->transform(), grip);
    // Held this close to the eye, a projectile of the thrown size would fill a quarter of the
    // screen; the hand shows a smaller one, as a player's hand covers what it holds.
    holder->transform()->SetLocalScale(Vector3::one() * kHeldModelSize);

    GameObject* spawn = Empty("ProjectileSpawn", r, rest + Vector3{-0.03f, 0.08f, 0.2f});

    root.AddComponent<Engine::Animator>();
    auto* player = root.AddComponent<ShooterPlayer>();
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
