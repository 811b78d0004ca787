/*
 * Builds the player, enemy and camera prefabs, using primitives for the added parts, and registers
 * a builder for each under the name that the level and scene code look up. BuildPlayer hangs four
 * complete humanoid models under one root that owns the moving CharacterController, the skin
 * choice and the player logic. BuildEnemy instead makes the root itself the humanoid. BuildCamera
 * nests its transforms in the order in which GameCamera::Init walks them.
 */
#include "templates/demo/DemoPrefabs.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/characters/Humanoid.h"
#include "engine/characters/RagdollBodies.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "framework/GameSettings.h"
#include "templates/demo/CharacterSkinsSelection.h"
#include "templates/demo/DemoEnemy.h"
#include "templates/demo/GameCamera.h"
#include "templates/demo/HasSkin.h"
#include "templates/demo/HumanoidePlayer.h"
#include "templates/demo/SkinnedMesh.h"

namespace Brisk::Demo::DemoPrefabs {

using Engine::Color;
using Engine::GameObject;
using Engine::HumanBone;
using Engine::PrimitiveType;
using Engine::Vector3;

namespace {

// A humanoid model under `root` that only shows and animates: its own controller and limb
// colliders are off, since the character it dresses moves with its own controller.
Engine::Humanoid* Model(GameObject& root, const Color& top, const Color& bottom,
                        const Color& skin) {
    Engine::Humanoid::Build(root);
    auto* h = root.GetComponent<Engine::Humanoid>();
    for (HumanBone b : {HumanBone::Spine, HumanBone::UpperArmL, HumanBone::UpperArmR})
        h->SetPartColor(b, top);
    for (HumanBone b : {HumanBone::Hips, HumanBone::UpperLegL, HumanBone::UpperLegR,
                        HumanBone::LowerLegL, HumanBone::LowerLegR})
        h->SetPartColor(b, bottom);
    for (HumanBone b : {HumanBone::Head, HumanBone::LowerArmL, HumanBone::LowerArmR})
        h->SetPartColor(b, skin);
    auto* animator = root.GetComponent<Engine::Animator>();
    // The same two parameter names are set on each model's animator, so whichever skin type is
    // shown answers to the same names.
    animator->walkParameter = "isWalking";
    animator->speedParameter = "walkingSpeed";
    if (auto* cc = root.GetComponent<Engine::CharacterController>()) cc->SetEnabled(false);
    // The ragdoll bodies stay, but their colliders are turned off so that they cannot get in the
    // way of the root's CharacterController; empty refs are passed over.
    if (auto* ragdoll = root.GetComponent<Engine::RagdollBodies>())
        for (const Engine::Ref<Engine::Rigidbody>& rb : ragdoll->bodies)
            if (rb)
                if (auto* c = rb->gameObject()->GetComponent<Engine::Collider>())
                    c->SetEnabled(false);
    return h;
}

// Position and scale are local to the parent, so a piece put on a bone follows that bone's
// animation. The object is returned so that Outfit can mark it as a skin.
GameObject* Piece(const char* name, Engine::Transform* parent, PrimitiveType type,
                  const Vector3& at, const Vector3& scale, const Color& color) {
    GameObject* go = Engine::CreatePrimitive(type, name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    go->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(
        Engine::Material::Create(name, color));
    return go;
}

// An outfit part: a separate skin-mesh object on one of the model's bones.
void Outfit(Engine::Humanoid& h, HumanBone bone, const char* name, PrimitiveType type,
            const Vector3& at, const Vector3& scale, const Color& color) {
    // A model without that bone goes without the part. The SkinnedMesh added below is what makes
    // the piece count among the type's skins.
    Engine::Transform* b = h.bone(bone);
    if (!b) return;
    Piece(name, b, type, at, scale, color)->AddComponent<SkinnedMesh>();
}

// The head's own mesh made the type's single skin mesh.
void HeadSkin(Engine::Humanoid& h) {
    Engine::Transform* head = h.bone(HumanBone::Head);
    if (!head) return;
    // Hidden renderers are searched too, but only the first one found is marked and the loop ends
    // there, because the type's looks are swapped on a single mesh.
    for (Engine::MeshRenderer* r :
         head->gameObject()->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        r->gameObject()->AddComponent<SkinnedMesh>();
        return;
    }
}

SkinMeshAsset Look(const char* name, PrimitiveType type, const Color& color) {
    return {name, Engine::Primitives::Get(type), Engine::Material::Create(name, color)};
}

// The name matters beyond the hierarchy, since SetUpSkinTypesList takes the type labels from these
// parents.
GameObject* SkinType(GameObject& player, const char* name) {
    return GameObject::Create(name, player.transform());
}

void BuildPlayer(GameObject& root) {
    auto* cc = root.AddComponent<Engine::CharacterController>();
    cc->SetHeight(1.8f);
    cc->SetRadius(0.3f);
    // A centre at half the height puts the bottom of the capsule at y 0, level with the root.
    cc->SetCenter({0, 0.9f, 0});
    cc->SetStepOffset(0.3f);

    auto* selection = root.AddComponent<CharacterSkinsSelection>();
    auto* hasSkin = root.AddComponent<HasSkin>();
    selection->player = hasSkin;

    // 0 Casual: outfits worn over the chest, one at a time.
    {
        // The order of these blocks gives the type indices 0..3, and their number must equal
        // kSkinTypes, from which DemoLevelData derives the largest skin.type it accepts.
        GameObject* type = SkinType(root, "Casual");
        Engine::Humanoid* h = Model(*type, Color(0.25f, 0.55f, 0.95f), Color(0.20f, 0.22f, 0.35f),
                                    Color(0.96f, 0.78f, 0.62f));
        Outfit(*h, HumanBone::Spine, "Hoodie", PrimitiveType::Cube, {0, 0.22f, 0},
               {0.46f, 0.5f, 0.3f}, Color(0.95f, 0.40f, 0.35f));
        Outfit(*h, HumanBone::Spine, "Vest", PrimitiveType::Cube, {0, 0.22f, 0},
               {0.44f, 0.42f, 0.28f}, Color(0.98f, 0.80f, 0.20f));
        Outfit(*h, HumanBone::Spine, "Backpack", PrimitiveType::Cube, {0, 0.25f, -0.2f},
               {0.32f, 0.38f, 0.16f}, Color(0.30f, 0.65f, 0.35f));
        // No looks are listed because the three marked objects are themselves the skins; the true
        // flag selects that mode.
        selection->skins.push_back({type->transform(), {}, true});
    }
    // 1 Robot: one head mesh in four looks.
    {
        GameObject* type = SkinType(root, "Robot");
        Engine::Humanoid* h = Model(*type, Color(0.62f, 0.65f, 0.70f), Color(0.40f, 0.42f, 0.46f),
                                    Color(0.75f, 0.78f, 0.82f));
        HeadSkin(*h);
        // The reverse of Casual: one marked mesh, with its four looks listed and the flag false.
        selection->skins.push_back(
            {type->transform(),
             {Look("Dome", PrimitiveType::Sphere, Color(0.80f, 0.82f, 0.86f)),
              Look("Block", PrimitiveType::Cube, Color(0.55f, 0.58f, 0.62f)),
              Look("Can", PrimitiveType::Cylinder, Color(0.85f, 0.55f, 0.30f)),
              Look("Pill", PrimitiveType::Capsule, Color(0.35f, 0.60f, 0.95f))},
             false});
    }
    // 2 Knight: helmets, one at a time.
    {
        GameObject* type = SkinType(root, "Knight");
        Engine::Humanoid* h = Model(*type, Color(0.55f, 0.58f, 0.62f), Color(0.35f, 0.25f, 0.20f),
                                    Color(0.90f, 0.72f, 0.58f));
        Outfit(*h, HumanBone::Head, "Helmet", PrimitiveType::Cylinder, {0, 0.12f, 0},
               {0.3f, 0.12f, 0.3f}, Color(0.70f, 0.72f, 0.76f));
        Outfit(*h, HumanBone::Head, "Crown", PrimitiveType::Cylinder, {0, 0.2f, 0},
               {0.24f, 0.05f, 0.24f}, Color(0.98f, 0.82f, 0.20f));
        selection->skins.push_back({type->transform(), {}, true});
    }
    // 3 Sporty: one head mesh (a cap or a hairstyle) in three looks.
    {
        GameObject* type = SkinType(root, "Sporty");
        Engine::Humanoid* h = Model(*type, Color(0.95f, 0.95f, 0.95f), Color(0.10f, 0.45f, 0.30f),
                                    Color(0.55f, 0.38f, 0.26f));
        HeadSkin(*h);
        // All three looks use the same colour as the model's bare skin, so only the shape of the
        // head changes.
        selection->skins.push_back(
            {type->transform(),
             {Look("Round", PrimitiveType::Sphere, Color(0.55f, 0.38f, 0.26f)),
              Look("Tall", PrimitiveType::Capsule, Color(0.55f, 0.38f, 0.26f)),
              Look("Square", PrimitiveType::Cube, Color(0.55f, 0.38f, 0.26f))},
             false});
    }
    // Runs after the last push, since it labels the types from the list as it stands: Casual,
    // Robot, Knight, Sporty.
    selection->SetUpSkinTypesList();

    // First-person hands, shown only in first-person mode.
    GameObject* hands = GameObject::Create("FpsHands", root.transform());
    // Each hand's own offset adds to this one, so the hands end up at y 1.45, 0.22 to either side
    // and 0.45 ahead of the root.
    hands->transform()->SetLocalPosition({0, 1.6f, 0.35f});
    for (float side : {-1.0f, 1.0f})
        Piece("Hand", hands->transform(), PrimitiveType::Sphere, {side * 0.22f, -0.15f, 0.1f},
              Vector3::one() * 0.12f, Color(0.96f, 0.78f, 0.62f));
    hands->SetActive(false);

    auto* player = root.AddComponent<HumanoidePlayer>();
    player->skin = hasSkin;
    player->fpsHands = hands;
    player->gameSettings = GameSettings::FromContent();
}

void BuildEnemy(GameObject& root) {
    // Any CharacterController on the root is left as it is, unlike in Model, because
    // DemoEnemy::Update walks by it and moves nowhere when it is absent or disabled.
    Engine::Humanoid::Build(root);
    auto* h = root.GetComponent<Engine::Humanoid>();
    // Every bone is painted first and the head after that; in the other order the head would turn
    // red too.
    for (int b = 0; b < Engine::kHumanBoneCount; ++b)
        h->SetPartColor(static_cast<HumanBone>(b), Color(0.85f, 0.18f, 0.20f));
    h->SetPartColor(HumanBone::Head, Color(0.95f, 0.75f, 0.60f));
    if (auto* ragdoll = root.GetComponent<Engine::RagdollBodies>())
        for (const Engine::Ref<Engine::Rigidbody>& rb : ragdoll->bodies)
            if (rb)
                if (auto* c = rb->gameObject()->GetComponent<Engine::Collider>())
                    c->SetEnabled(false);
    root.AddComponent<DemoEnemy>();
}

void BuildCamera(GameObject& root) {
    // GameCamera::Init finds these by position, not by name: vert must be the root's first child,
    // and parent the first child of vert.
    GameObject* vert = GameObject::Create("Vert", root.transform());
    vert->transform()->SetLocalRotation(Engine::Quaternion::Euler(40, 0, 0));
    GameObject* parent = GameObject::Create("Parent", vert->transform());
    // With the 40 degree pitch, 11 units back becomes about 7.1 up and 8.4 behind the root,
    // looking down at it.
    parent->transform()->SetLocalPosition({0, 0, -11});
    parent->SetTag("MainCamera");
    parent->AddComponent<Engine::Camera>()->farClipPlane = 300.0f;
    auto* cam = root.AddComponent<GameCamera>();
    cam->gameSettings = GameSettings::FromContent();
    cam->defaultPositionOffset = {0, 1.0f, 0};
}

}  // namespace

void Register() {
    Engine::Humanoid::RegisterPrefab();
    // The Exists checks let Register be called more than once without registering these names
    // twice.
    if (!Engine::Prefab::Exists(kPlayer)) Engine::Prefab::Register(kPlayer, &BuildPlayer);
    if (!Engine::Prefab::Exists(kEnemy)) Engine::Prefab::Register(kEnemy, &BuildEnemy);
    if (!Engine::Prefab::Exists(kCamera)) Engine::Prefab::Register(kCamera, &BuildCamera);
}

}  // namespace Brisk::Demo::DemoPrefabs
