// Platform planks: 5 stripes per unit of the platform's local x scale on material slot 1, a
// vertical scale of 0 (each stripe stretched from one row), on the platform's own copy; the
// planked platform of a level tiles with its length.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "gameplay/PlatformTiling.h"
#include "gameplay/prefabs/EnvironmentPrefabs.h"

namespace {

using namespace Engine;

TEST(PlatformTiling, ScalesSlotOneWithTheLengthAndFlattensItVertically) {
    World world;
    auto shared = Material::Create("Stripes", Color::white());
    struct Case {
        float scaleX;
        float expected;
    };
    for (const Case c : {Case{4, 20}, Case{1, 5}, Case{0.5f, 2.5f}, Case{13, 65}}) {
        SCOPED_TRACE(c.scaleX);
        GameObject* go = GameObject::Create("Platform");
        go->transform()->SetLocalScale({c.scaleX, 0.5f, 3});
        auto* r = go->AddComponent<MeshRenderer>();
        auto edge = Material::Create("Edge", Color::white());
        r->SetSharedMaterials({edge, shared});
        go->AddComponent<PlatformTiling>();
        world.Step();
        EXPECT_EQ(r->sharedMaterials()[1]->mainTextureScale(), Vector2(c.expected, 0));
        // Slot 0 is not tiled, and platforms of other lengths keep their own tiling.
        EXPECT_EQ(r->sharedMaterials()[0]->mainTextureScale(), Vector2(1, 1));
        EXPECT_EQ(shared->mainTextureScale(), Vector2(1, 1));
    }
}

TEST(PlatformTiling, ARendererWithOneMaterialOrNoneIsLeftAsItIs) {
    World world;
    GameObject* one = GameObject::Create("One");
    one->transform()->SetLocalScale({4, 1, 1});
    auto* r = one->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(Material::Create("Only", Color::white()));
    one->AddComponent<PlatformTiling>();
    GameObject::Create("None")->AddComponent<PlatformTiling>();
    world.Step();
    EXPECT_EQ(r->sharedMaterials().size(), 1u);
    EXPECT_EQ(r->sharedMaterial()->mainTextureScale(), Vector2(1, 1));
}

TEST(PlatformTiling, ThePlankedPlatformTilesItsTopFromOneRow) {
    World world;
    EnvironmentPrefabs::Register();
    GameObject* p = Instantiate(Prefab::Find(std::string(EnvironmentPrefabs::kPlatform)));
    // The level sizes it after building; the planks count at the first frame.
    p->transform()->SetLocalScale({6, 0.4f, 2});
    world.Step();
    auto* r = p->GetComponent<MeshRenderer>();
    ASSERT_EQ(r->sharedMaterials().size(), 2u);
    ASSERT_EQ(r->mesh()->subMeshCount(), 2);
    EXPECT_EQ(r->sharedMaterials()[1]->mainTextureScale(), Vector2(30, 0));
    EXPECT_EQ(r->sharedMaterials()[1]->mainTexture(), EnvironmentPrefabs::PlankTexture());
    EXPECT_EQ(EnvironmentPrefabs::PlankTexture()->height(), 1);
    // The top is sub-mesh 1: its two triangles face up, and their u runs along x.
    const Mesh& m = *r->mesh();
    for (std::uint32_t i : m.GetTriangles(1)) {
        EXPECT_FLOAT_EQ(m.normals()[i].y, 1.0f);
        EXPECT_FLOAT_EQ(m.uv()[i].x, m.vertices()[i].x + 0.5f);
    }
    EXPECT_EQ(m.GetTriangles(0).size(), 5u * 6u);
}

}  // namespace
