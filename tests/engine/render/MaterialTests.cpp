// Materials, per-renderer copies and property overrides.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"

using namespace Engine;

// Checks how a material property gets its value: a default while unset, one shared slot for
// alternative names, and per-renderer overrides on top. Renderers start out pointing at a shared
// Material, and asking one for material() swaps in its own copy, which later edits then change
// alone. Property blocks override values for a whole renderer or for one sub-mesh without touching
// the material.
TEST(Material, UnsetPropertiesReadTheShaderDefaults) {
    Material m;
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_EQ(m.GetFloat("_HSV_S"), 1.0f);
    EXPECT_EQ(m.GetFloat("_HSV_V"), 1.0f);
    EXPECT_EQ(m.GetFloat("_Anything"), 0.0f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::black());
    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_EQ(m.mainTextureScale(), Vector2::one());
    EXPECT_FALSE(m.HasProperty("_BaseColor"));
    EXPECT_FALSE(m.isTransparent());
}

TEST(Material, MainColourAndTextureAreTheBaseProperties) {
    Material m;
    m.SetColor("_Color", Color::red());
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::red());
    EXPECT_EQ(m.color(), Color::red());
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_MainTex", tex);
    EXPECT_EQ(m.mainTexture(), tex);
    EXPECT_EQ(m.GetTexture("_BaseMap"), tex);
    // Both names resolve to the same ID, which is why a value set under one is read back under the
    // other. Names must match exactly, as the next line shows.
    EXPECT_EQ(PropertyToID("_Color"), ShaderID::BaseColor);
    EXPECT_NE(PropertyToID("_Colour"), ShaderID::BaseColor);
}

TEST(Material, RendererMaterialIsAPrivateCopyMadeOnce) {
    World world;
    auto shared = Material::Create("Shared", Color::green());
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<MeshRenderer>(Primitives::Get(PrimitiveType::Cube), shared);
    auto* rb = b->AddComponent<MeshRenderer>(Primitives::Get(PrimitiveType::Cube), shared);
    // The first call copies the shared material and puts the copy in the renderer's slot. From
    // then on sharedMaterial() on ra returns the copy too, hence red below, while rb stays green.
    Material* own = ra->material();
    EXPECT_EQ(ra->material(), own) << "the copy is made once";
    own->SetColor(Color::red());
    EXPECT_EQ(shared->color(), Color::green());
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::green());
    EXPECT_EQ(ra->sharedMaterial()->color(), Color::red());
    // Changing the shared material reaches every renderer still sharing it.
    shared->SetColor(Color::blue());
    EXPECT_EQ(rb->MaterialForSubMesh(0)->color(), Color::blue());
    // Assigning a shared material again drops the private copy.
    ra->SetSharedMaterial(shared);
    EXPECT_EQ(ra->sharedMaterial(), shared);
    // The slot holds the shared material again, so this call has to make a new copy instead of
    // handing out the shared one.
    EXPECT_NE(ra->material(), shared.get());
}

TEST(Material, SubMeshesTakeTheirMaterialOrTheLast) {
    World world;
    auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
    // With no materials assigned the result is null, so callers must check for it.
    EXPECT_EQ(r->MaterialForSubMesh(0), nullptr);
    auto m0 = Material::Create("0", Color::red()), m1 = Material::Create("1", Color::blue());
    r->SetSharedMaterials({m0, m1});
    EXPECT_EQ(r->MaterialForSubMesh(0), m0.get());
    EXPECT_EQ(r->MaterialForSubMesh(1), m1.get());
    // Index 5 is past a list of two, so the last entry, m1, is used.
    EXPECT_EQ(r->MaterialForSubMesh(5), m1.get());
}

TEST(Material, IndexedPropertyBlocksOverrideTheGeneralOne) {
    World world;
    auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
    // Working storage handed to PropertyOverrides. Each result is read before the next call reuses
    // it.
    MaterialProperties scratch;
    // Null means there is nothing to override.
    EXPECT_EQ(r->PropertyOverrides(0, scratch), nullptr);
    MaterialPropertyBlock all, second;
    all.SetColor("_BaseColor", Color::red());
    all.SetFloat("_HSV_S", 0.5f);
    second.SetColor("_BaseColor", Color::blue());
    r->SetPropertyBlock(all);
    // The block for index 1 sets only the colour. Sub-mesh 1 therefore gets blue from it and still
    // takes 0.5 for _HSV_S from the general block, while sub-mesh 0 sees just the general one.
    r->SetPropertyBlock(second, 1);
    Color c;
    float s = 0;
    ASSERT_TRUE(r->PropertyOverrides(0, scratch)->TryGetColor(ShaderID::BaseColor, c));
    EXPECT_EQ(c, Color::red());
    const MaterialProperties* p1 = r->PropertyOverrides(1, scratch);
    ASSERT_TRUE(p1->TryGetColor(ShaderID::BaseColor, c));
    EXPECT_EQ(c, Color::blue());
    ASSERT_TRUE(p1->TryGetFloat(ShaderID::HSV_S, s)) << "general values still apply";
    EXPECT_EQ(s, 0.5f);
    // The renderer keeps a copy: changing the block afterwards changes nothing until set again.
    all.SetColor("_BaseColor", Color::green());
    r->PropertyOverrides(0, scratch)->TryGetColor(ShaderID::BaseColor, c);
    EXPECT_EQ(c, Color::red());
    // Setting an empty block removes the overrides. The general block and the indexed one are held
    // separately, so both must be cleared before HasPropertyBlock turns false.
    r->SetPropertyBlock(MaterialPropertyBlock());
    r->SetPropertyBlock(MaterialPropertyBlock(), 1);
    EXPECT_FALSE(r->HasPropertyBlock());
}
