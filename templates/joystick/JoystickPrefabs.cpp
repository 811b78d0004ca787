/*
 * Two builder functions assemble objects under a given root, and Register files them by name for a
 * scene to instantiate. The body's visible pieces are children of the root, while its collider,
 * rigidbody and controller sit on the root itself, so physics moves the whole figure. Input
 * arrives through a data slot looked up by name, not through a pointer to the stick.
 */
#include "templates/joystick/JoystickPrefabs.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "framework/GameSettings.h"
#include "templates/demo/GameCamera.h"
#include "templates/joystick/PlayerController.h"

namespace Brisk::JoystickPrefabs {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
namespace DataBank = OrvaGames::Internal::DataBank;

namespace {

void Part(Engine::PrimitiveType type, const char* name, Engine::Transform* parent,
          const Vector3& at, const Vector3& scale, const Color& color) {
    GameObject* go = Engine::CreatePrimitive(type, name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    go->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(
        Engine::Material::Create(name, color));
}

void BuildBody(GameObject& root) {
    // A capsule 1.6 units tall with its feet at the origin; eyes show where it faces (+Z).
    Part(Engine::PrimitiveType::Capsule, "Body", root.transform(), {0, 0.8f, 0}, {0.8f, 0.8f, 0.8f},
         Color(0.95f, 0.45f, 0.20f));
    for (float side : {-1.0f, 1.0f}) {
        Part(Engine::PrimitiveType::Sphere, "Eye", root.transform(), {side * 0.15f, 1.25f, 0.33f},
             Vector3::one() * 0.18f, Color(1, 1, 1));
        Part(Engine::PrimitiveType::Sphere, "Pupil", root.transform(), {side * 0.15f, 1.25f, 0.41f},
             Vector3::one() * 0.08f, Color(0.05f, 0.05f, 0.05f));
    }
    // Radius 0.4 and height 1.6 centred at 0.8 span y from 0 to 1.6, matching the visible capsule.
    // The 0.8 scale is on the Body child, so it does not affect these numbers.
    auto* capsule = root.AddComponent<Engine::CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.6f);
    capsule->SetCenter({0, 0.8f, 0});
    auto* rb = root.AddComponent<Engine::Rigidbody>();
    rb->SetMass(2.0f);
    // Halving this to 8 would raise the top speed from 8.25 to 100 x 1.16 / 8 = 14.5 units/s, so
    // tune it together with the controller's speed.
    rb->SetDrag(16.0f);
    // Keeps contacts from tipping the capsule over; PlayerController sets its facing.
    rb->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    auto* pc = root.AddComponent<PlayerController>();
    pc->joystickData = DataBank::JoystickData::Asset(kJoystickSlot);
    pc->playerPosition = DataBank::Vector3ScriptableData::Asset(kPositionSlot);
}

void BuildCamera(GameObject& root) {
    GameObject* vert = GameObject::Create("Vert", root.transform());
    vert->transform()->SetLocalRotation(Engine::Quaternion::Euler(55, 0, 0));
    GameObject* parent = GameObject::Create("Parent", vert->transform());
    // Pulled back 21 units along the 55 degree pitch, the camera sits about 17.2 above and 12
    // behind the rig's root.
    parent->transform()->SetLocalPosition({0, 0, -21});
    parent->SetTag("MainCamera");
    parent->AddComponent<Engine::Camera>()->farClipPlane = 300.0f;
    auto* follow = root.AddComponent<Demo::GameCamera>();
    follow->defaultPositionOffset = {0, 0.8f, 0};
}

}  // namespace

void Register() {
    // The check makes repeated calls harmless, and a prefab already registered under this name is
    // kept.
    if (!Engine::Prefab::Exists(kBody)) Engine::Prefab::Register(kBody, &BuildBody);
    if (!Engine::Prefab::Exists(kCamera)) Engine::Prefab::Register(kCamera, &BuildCamera);
}

}  // namespace Brisk::JoystickPrefabs
