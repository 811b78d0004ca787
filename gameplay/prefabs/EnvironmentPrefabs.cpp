#include "gameplay/prefabs/EnvironmentPrefabs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraTargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"
#include "gameplay/PlatformTiling.h"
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

constexpr Color kPlatformColor{0.85f, 0.79f, 0.64f};

Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

}  // namespace

const std::shared_ptr<Mesh>& EnvironmentPrefabs::PlatformMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        // A unit box, centred, one quad per face; the top's u runs along +x over the whole
        // face so the planks count with the platform's length.
        std::vector<Vector3> v, n;
        std::vector<Vector2> uv;
        std::vector<std::uint32_t> sides, top;
        struct Face {
            Vector3 normal, a, b;  // a: u axis, b: v axis
        };
        const Face faces[] = {
            {Vector3::up(), Vector3::right(), Vector3::forward()},
            {Vector3::back(), Vector3::right(), Vector3::up()},
            {Vector3::forward(), Vector3::left(), Vector3::up()},
            {Vector3::right(), Vector3::forward(), Vector3::up()},
            {Vector3::left(), Vector3::back(), Vector3::up()},
            {Vector3::down(), Vector3::right(), Vector3::back()},
        };
        for (const Face& f : faces) {
            const auto base = static_cast<std::uint32_t>(v.size());
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    v.push_back((f.normal + f.a * (2.0f * i - 1) + f.b * (2.0f * j - 1)) * 0.5f);
                    n.push_back(f.normal);
                    uv.push_back({static_cast<float>(i), static_cast<float>(j)});
                }
            // Clockwise seen from outside (left-handed): a, then up b, then across.
            auto& list = &f == &faces[0] ? top : sides;
            list.insert(list.end(), {base, base + 2, base + 3, base, base + 3, base + 1});
        }
        auto m = std::make_shared<Mesh>();
        m->name = "PlankedBox";
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(sides), 0);
        m->SetTriangles(std::move(top), 1);
        m->RecalculateBounds();
        m->convex = true;
        return m;
    }();
    return mesh;
}

const std::shared_ptr<Texture2D>& EnvironmentPrefabs::PlankTexture() {
    static const std::shared_ptr<Texture2D> tex = [] {
        // One plank per repeat: light boards with a dark seam, sampled from row 0 only.
        constexpr int kW = 32;
        auto t = std::make_shared<Texture2D>(kW, 1);
        t->name = "Planks";
        t->mipmaps = true;  // far platforms: an even tone rather than shimmering seams
        for (int x = 0; x < kW; ++x) {
            float shade = 1.0f - 0.06f * static_cast<float>(x) / kW;  // a little wear along it
            if (x >= kW - 3)
                shade = 0.45f;  // the seam
            else if (x == 0)
                shade = 0.82f;  // the seam's lit edge
            t->SetPixel(x, 0, Color(shade, shade, shade));
        }
        return t;
    }();
    return tex;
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

const std::shared_ptr<Texture2D>& EnvironmentPrefabs::GroundTexture() {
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

void EnvironmentPrefabs::Register() {
    Prefab::Register(std::string(kGround), &BuildGround);
    Prefab::Register(std::string(kPlatform), &BuildPlatform);
    Prefab::Register(std::string(kPlainPlatform), &BuildPlainPlatform);
    Prefab::Register(std::string(kZoneTargetGroup), &BuildZoneTargetGroup);
    Prefab::Register(std::string(kMainCamera), &BuildMainCamera);
    Prefab::Register(std::string(kShooterCamera), &BuildShooterCamera);
}

void EnvironmentPrefabs::BuildGround(GameObject& root) {
    BuildBox(root, Color(0.47f, 0.71f, 0.40f));
    root.GetComponent<MeshRenderer>()->sharedMaterial()->SetMainTexture(GroundTexture());
    // 40 x 120 with its top at y = 0 until the level sizes it.
    root.transform()->SetLocalScale({40, 1, 120});
    root.transform()->SetLocalPosition({0, -0.5f, 0});
    SetGroundSize(root, 40, 120);
}

void EnvironmentPrefabs::BuildPlatform(GameObject& root) {
    root.SetTag(std::string(kGroundTag));
    auto* r = root.AddComponent<MeshRenderer>();
    r->SetMesh(PlatformMesh());
    auto planks = Material::Create(root.name + ".Top", kPlatformColor);
    planks->SetMainTexture(PlankTexture());
    r->SetSharedMaterials({Material::Create(root.name + ".Edge", Shade(kPlatformColor, kEdgeShade)),
                           std::move(planks)});
    root.AddComponent<BoxCollider>();
    root.AddComponent<PlatformTiling>();
    root.transform()->SetLocalScale({4, 0.5f, 4});
    root.transform()->SetLocalPosition({0, 0.25f, 0});
}

void EnvironmentPrefabs::BuildPlainPlatform(GameObject& root) {
    BuildBox(root, kPlatformColor);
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

Color EnvironmentPrefabs::EdgeColor(const Color& top) { return Shade(top, kEdgeShade); }

void EnvironmentPrefabs::SetColor(GameObject& go, const Color& color) {
    SetColors(go, color, EdgeColor(color));
}

void EnvironmentPrefabs::SetColors(GameObject& go, const Color& top, const Color& edge) {
    auto* r = go.GetComponent<MeshRenderer>();
    if (!r) return;
    if (r->sharedMaterials().size() < 2) {
        if (Material* m = r->material()) m->SetColor("_BaseColor", top);
        return;
    }
    std::vector<Material*> own = r->materials();
    if (own[0]) own[0]->SetColor("_BaseColor", edge);
    if (own[1]) own[1]->SetColor("_BaseColor", top);
}

void EnvironmentPrefabs::SetGroundSize(GameObject& ground, float sizeX, float sizeZ) {
    if (auto* r = ground.GetComponent<MeshRenderer>())
        if (Material* m = r->material())
            m->SetMainTextureScale(
                {sizeX / (kGroundTile * static_cast<float>(kGroundTilesPerTexture)),
                 sizeZ / (kGroundTile * static_cast<float>(kGroundTilesPerTexture))});
}

void EnvironmentPrefabs::ApplyGroundLook(GameObject& ground, const Color& color,
                                         const Vector2& size) {
    SetColor(ground, color);
    SetGroundSize(ground, size.x, size.y);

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
