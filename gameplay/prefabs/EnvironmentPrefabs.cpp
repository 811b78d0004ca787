#include "gameplay/prefabs/EnvironmentPrefabs.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraTargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "gameplay/ShootGameCam.h"

using namespace Engine;

namespace {

// A unit box with a collider; the level scales it to the size it wants.
void BuildBox(GameObject& root, const Color& color) {
    root.SetTag(std::string(EnvironmentPrefabs::kGroundTag));
    auto* r = root.AddComponent<MeshRenderer>();
    r->SetMesh(Primitives::Get(PrimitiveType::Cube));
    r->SetSharedMaterial(Material::Create(root.name, color));
    root.AddComponent<BoxCollider>();
}

}  // namespace

void EnvironmentPrefabs::Register() {
    Prefab::Register(std::string(kGround), &BuildGround);
    Prefab::Register(std::string(kPlatform), &BuildPlatform);
    Prefab::Register(std::string(kZoneTargetGroup), &BuildZoneTargetGroup);
    Prefab::Register(std::string(kMainCamera), &BuildMainCamera);
    Prefab::Register(std::string(kShooterCamera), &BuildShooterCamera);
}

void EnvironmentPrefabs::BuildGround(GameObject& root) {
    BuildBox(root, Color(0.47f, 0.71f, 0.40f));
    // 40 x 120 with its top at y = 0 until the level sizes it.
    root.transform()->SetLocalScale({40, 1, 120});
    root.transform()->SetLocalPosition({0, -0.5f, 0});
}

void EnvironmentPrefabs::BuildPlatform(GameObject& root) {
    BuildBox(root, Color(0.85f, 0.79f, 0.64f));
    root.transform()->SetLocalScale({4, 0.5f, 4});
    root.transform()->SetLocalPosition({0, 0.25f, 0});
}

void EnvironmentPrefabs::BuildZoneTargetGroup(GameObject& root) {
    auto* group = root.AddComponent<CameraTargetGroup>();
    group->positionMode = CameraTargetGroup::PositionMode::GroupCenter;
    // Long enough that the view eases onto the enemies left, short enough to follow a kill.
    group->removalBlendTime = 0.6f;
}

void EnvironmentPrefabs::BuildMainCamera(GameObject& root) {
    root.SetTag("MainCamera");
    auto* cam = root.AddComponent<Camera>();
    cam->fieldOfView = 60.0f;
    cam->nearClipPlane = 0.05f;  // the hand is a few centimetres from the eye
    cam->farClipPlane = 500.0f;
    root.AddComponent<CameraBrain>();
}

void EnvironmentPrefabs::BuildShooterCamera(GameObject& root) {
    auto* vcam = root.AddComponent<VirtualCamera>();
    vcam->followOffset = {0, kEyeHeight, 0};
    vcam->bindingMode = FollowBinding::WorldSpace;
    // Light follow damping keeps the travel smooth without the eye trailing the body.
    vcam->followDamping = {0.15f, 0.15f, 0.15f};
    // Zone groups list the enemies by their feet: aim at their chests.
    vcam->lookAtOffset = {0, 0.9f, 0};
    vcam->aimDamping = 0.6f;
    vcam->fieldOfView = 60.0f;
    vcam->adjustFieldOfView = true;
    vcam->groupFramingSize = 0.6f;
    vcam->minimumFOV = 40.0f;
    vcam->maximumFOV = 70.0f;
    vcam->zoomDamping = 0.8f;
    root.AddComponent<ShootGameCam>();
}

void EnvironmentPrefabs::SetColor(GameObject& go, const Color& color) {
    if (auto* r = go.GetComponent<MeshRenderer>())
        if (Material* m = r->material()) m->SetColor("_BaseColor", color);
}
