#include "gameplay/prefabs/EnvironmentPrefabs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
#include "engine/render/Texture2D.h"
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

namespace {

// A fixed hash of a tile (and a pixel) to 0..1, so the ground looks the same on every run.
float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
    std::uint32_t h = x * 374761393u + y * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

}  // namespace

const std::shared_ptr<Texture2D>& EnvironmentPrefabs::groundTexture() {
    static const std::shared_ptr<Texture2D> texture = [] {
        constexpr int kTilePixels = 64;
        constexpr int kSize = kTilePixels * kGroundTilesPerTexture;
        constexpr float kJoint = 0.62f;       // shade of the joints between tiles
        constexpr float kJointPixels = 1.0f;  // half their width (about 6 cm of a 2 m tile)
        auto t = std::make_shared<Texture2D>(kSize, kSize);
        t->name = "GroundTiles";
        t->wrapMode = TextureWrapMode::Repeat;
        t->mipmaps = true;  // far tiles blend to their average instead of shimmering
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const int tx = x / kTilePixels, ty = y / kTilePixels;
                // Each tile has its own shade, and a faint grain.
                float shade = 0.84f + 0.14f * Hash01(tx, ty, 1);
                shade += 0.035f * (Hash01(x, y, 2) - 0.5f);
                // Distance to the nearest joint, in pixels: joints are soft-edged lines.
                const float fx = static_cast<float>(x % kTilePixels) + 0.5f;
                const float fy = static_cast<float>(y % kTilePixels) + 0.5f;
                const float toJoint = std::min({fx, fy, kTilePixels - fx, kTilePixels - fy});
                const float joint = std::clamp(kJointPixels + 0.5f - toJoint, 0.0f, 1.0f);
                // A slight bevel: tiles lighten towards their top-left edges.
                const float bevel = std::clamp(1.0f - toJoint / 6.0f, 0.0f, 1.0f) *
                                    (fx + fy < kTilePixels ? 0.04f : -0.04f);
                const float v =
                    std::clamp(shade + bevel, 0.0f, 1.0f) * (1 - joint) + kJoint * joint;
                t->SetPixel(x, y, Color(v, v, v, 1));
            }
        }
        t->Apply();
        return t;
    }();
    return texture;
}

void EnvironmentPrefabs::ApplyGroundLook(GameObject& ground, const Color& color,
                                         const Vector2& size) {
    SetColor(ground, color);
    if (auto* r = ground.GetComponent<MeshRenderer>()) {
        if (Material* m = r->material()) {
            m->SetMainTexture(groundTexture());
            // One texture spans kGroundTilesPerTexture tiles of kGroundTile units.
            const float span = kGroundTile * static_cast<float>(kGroundTilesPerTexture);
            m->SetMainTextureScale({size.x / span, size.y / span});
        }
    }

    // The kerb: four strips on the top's edges, a darker shade of the ground.
    Transform* parent = ground.transform()->parent();
    const Vector3 centre = ground.transform()->localPosition() + Vector3(0, 0.5f, 0);
    const Color kerb = Color::Lerp(color, Color(0, 0, 0, 1), 0.28f);
    auto material = Material::Create("GroundKerb", kerb);
    constexpr float kHeight = 0.06f;  // above the top, enough to catch the light
    struct Strip {
        const char* name;
        Vector3 offset, scale;
    };
    const float w = kKerbWidth;
    const Strip strips[] = {
        {"GroundKerbLeft", {-(size.x - w) / 2, 0, 0}, {w, kHeight, size.y}},
        {"GroundKerbRight", {(size.x - w) / 2, 0, 0}, {w, kHeight, size.y}},
        {"GroundKerbNear", {0, 0, -(size.y - w) / 2}, {size.x - 2 * w, kHeight, w}},
        {"GroundKerbFar", {0, 0, (size.y - w) / 2}, {size.x - 2 * w, kHeight, w}},
    };
    for (const Strip& s : strips) {
        GameObject* go = GameObject::Create(s.name, parent);
        go->transform()->SetLocalPosition(centre + s.offset + Vector3(0, kHeight / 2, 0));
        go->transform()->SetLocalScale(s.scale);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(Primitives::Get(PrimitiveType::Cube));
        r->SetSharedMaterial(material);
    }
}
