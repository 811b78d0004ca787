/*
 * Makes the runner and the camera rig in code, with no asset files: each builder fills the root
 * object it is given with children and components. Register puts both builders in the prefab
 * registry under the names from the header. It has to run before either prefab is looked up:
 * BuildRunnerScene calls it first, then finds the camera rig by name, and RunnerTrack::Build finds
 * the runner the same way.
 */
#include "templates/runner/RunnerPrefabs.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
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
#include "templates/cameras/GameCameraController.h"
#include "templates/runner/CharacterPlayer.h"

namespace Brisk::RunnerPrefabs {

using Engine::Color;
using Engine::GameObject;
using Engine::HumanBone;

namespace {

// Humanoid::Build must come first: the lines below fetch the Humanoid, Animator and
// CharacterController from the same root and use the first two without a null check.
void BuildRunner(GameObject& root) {
    Engine::Humanoid::Build(root);
    auto* humanoid = root.GetComponent<Engine::Humanoid>();
    const Color shirt(0.20f, 0.45f, 0.90f), shorts(0.15f, 0.15f, 0.25f);
    for (HumanBone b : {HumanBone::Spine, HumanBone::UpperArmL, HumanBone::UpperArmR})
        humanoid->SetPartColor(b, shirt);
    for (HumanBone b : {HumanBone::Hips, HumanBone::UpperLegL, HumanBone::UpperLegR})
        humanoid->SetPartColor(b, shorts);

    auto* animator = root.GetComponent<Engine::Animator>();
    animator->walkParameter = "isWalking";
    animator->speedParameter = "walkingSpeed";

    GameObject* mark =
        Engine::CreatePrimitive(Engine::PrimitiveType::Cylinder, "GroundMark", root.transform());
    // Raised by 0.02 so that the flattened disc does not share a plane with ground at the root's
    // height, y = 0 on a track.
    mark->transform()->SetLocalPosition({0, 0.02f, 0});
    mark->transform()->SetLocalScale({0.9f, 0.01f, 0.9f});
    mark->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(
        Engine::Material::Create("GroundMark", Color(0.1f, 0.1f, 0.1f, 1.0f)));

    auto* player = root.AddComponent<CharacterPlayer>();
    player->controller = root.GetComponent<Engine::CharacterController>();
    player->animator = animator;
    player->groundMark = mark;
    // Each limb lost slows the runner down.
    player->bodyStateValues = {{eBodyState::normal, 5.0f},
                               {eBodyState::leftLeg, 3.5f},
                               {eBodyState::rightLeg, 3.5f},
                               {eBodyState::noLegs, 2.0f},
                               {eBodyState::noMembers, 1.5f}};
    // The ragdoll is optional, and empty entries in its list are passed over; each body is paired
    // with the collider on its own object.
    if (auto* ragdoll = root.GetComponent<Engine::RagdollBodies>())
        for (const Engine::Ref<Engine::Rigidbody>& rb : ragdoll->bodies)
            if (rb)
                player->ragdollParts.push_back(
                    {rb, rb->gameObject()->GetComponent<Engine::Collider>()});
}

void BuildCamera(GameObject& root) {
    GameObject* vert = GameObject::Create("Vert", root.transform());
    GameObject* parent = GameObject::Create("Parent", vert->transform());
    parent->SetTag("MainCamera");
    auto* cam = parent->AddComponent<Engine::Camera>();
    cam->fieldOfView = 60.0f;
    // Reaches past the end of a default track, whose ground stops at 240 + 40 = 280.
    cam->farClipPlane = 600.0f;
    auto* follow = root.AddComponent<GameCameraController>();
    follow->gameSettings = GameSettings::FromContent();
    // Above and behind the target, since the track runs along +Z.
    follow->positionOffset = {0, 6, -9};
    follow->eulerAnglesOffset = {22, 0, 0};
}

}  // namespace

// A name that is already registered keeps its prefab, so one registered earlier under "Runner" or
// "RunnerCamera" wins over the builder here.
void Register() {
    Engine::Humanoid::RegisterPrefab();
    if (!Engine::Prefab::Exists(kRunner)) Engine::Prefab::Register(kRunner, &BuildRunner);
    if (!Engine::Prefab::Exists(kCamera)) Engine::Prefab::Register(kCamera, &BuildCamera);
}

}  // namespace Brisk::RunnerPrefabs
