// Typed access to one renderer's material properties through its per-renderer overrides: what
// reads give where there is nothing to read, that writes keep the renderer's other overrides
// and never touch the shared material.
#include <gtest/gtest.h>

#include <memory>

#include "console/shaders/ColorShaderProperty.h"
#include "console/shaders/FloatShaderProperty.h"
#include "console/shaders/TextureShaderProperty.h"
#include "console/shaders/Vector4ShaderProperty.h"
#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

using namespace OrvaGames::Internal::Shaders;
using Engine::Color;
using Engine::MaterialPropertyBlock;
using Engine::Vector4;

namespace {

class ShaderPropertyTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = Engine::GameObject::Create("Crate");
        renderer = go->AddComponent<Engine::MeshRenderer>();
        material = Engine::Material::Create("Crate", Color(0.2f, 0.4f, 0.6f, 1));
        material->SetFloat("_Glow", 0.75f);
        renderer->SetSharedMaterial(material);
    }
    MaterialPropertyBlock Overrides() const {
        MaterialPropertyBlock b;
        renderer->GetPropertyBlock(b);
        return b;
    }
    Engine::World world;
    Engine::GameObject* go = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<Engine::Material> material;
};

TEST_F(ShaderPropertyTest, NothingToAddressReadsZeroAndIgnoresWrites) {
    struct Case {
        const char* name;
        bool withRenderer;
        const char* property;
    };
    const Case cases[] = {{"EmptyName", true, ""}, {"NoRenderer", false, "_Glow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloatShaderProperty f;
        ColorShaderProperty col;
        Vector4ShaderProperty vec;
        TextureShaderProperty tex;
        for (ShaderProperty* p : std::initializer_list<ShaderProperty*>{&f, &col, &vec, &tex}) {
            p->renderer = c.withRenderer ? renderer : nullptr;
            p->propertyName = c.property;
        }
        f.SetValue(3);
        col.SetValue(Color::white());
        vec.SetValue(Vector4{1, 2, 3, 4});
        tex.SetValue(std::make_shared<Engine::Texture2D>(2, 2));
        EXPECT_EQ(f.Value(), 0);
        EXPECT_EQ(col.Value(), Color(0, 0, 0, 0));
        EXPECT_EQ(vec.Value().w, 0);
        EXPECT_EQ(tex.Value(), nullptr);
        EXPECT_TRUE(Overrides().isEmpty());
        EXPECT_FALSE(f.hasPropertyBlock());
    }
}

TEST_F(ShaderPropertyTest, ADestroyedRendererIsNoRenderer) {
    FloatShaderProperty f;
    f.renderer = renderer;
    f.propertyName = "_Glow";
    f.SetValue(2);
    EXPECT_EQ(f.Value(), 2);
    Engine::DestroyImmediate(renderer);
    EXPECT_EQ(f.Value(), 0);
    f.SetValue(5);  // no crash, nothing to write to
}

TEST_F(ShaderPropertyTest, OnlyOverridesAreReadNeverTheMaterial) {
    FloatShaderProperty glow;
    glow.renderer = renderer;
    glow.propertyName = "_Glow";
    ColorShaderProperty base;
    base.renderer = renderer;
    base.propertyName = "_BaseColor";
    // The material has both, the renderer overrides neither.
    EXPECT_EQ(glow.Value(), 0);
    EXPECT_EQ(base.Value(), Color(0, 0, 0, 0));
    EXPECT_TRUE(glow.hasPropertyBlock());  // made on first use
}

TEST_F(ShaderPropertyTest, WritesLandOnTheRendererAndKeepItsOtherOverrides) {
    // Someone else overrides a tint after the property's block was made.
    Vector4ShaderProperty wind;
    wind.renderer = renderer;
    wind.propertyName = "_Wind";
    wind.SetValue(Vector4{1, 2, 3, 4});
    MaterialPropertyBlock other = Overrides();
    other.SetColor("_Tint", Color(1, 0, 0, 1));
    renderer->SetPropertyBlock(other);

    FloatShaderProperty glow;
    glow.renderer = renderer;
    glow.propertyName = "_Glow";
    glow.SetValue(0.5f);
    wind.SetValue(Vector4{5, 6, 7, 8});

    MaterialPropertyBlock now = Overrides();
    EXPECT_EQ(now.GetColor("_Tint"), Color(1, 0, 0, 1));
    EXPECT_EQ(now.GetFloat("_Glow"), 0.5f);
    EXPECT_EQ(now.GetVector("_Wind").z, 7);
    EXPECT_EQ(glow.Value(), 0.5f);
    EXPECT_EQ(wind.Value().x, 5);
    // The shared material is left as it was, and not copied for this renderer.
    EXPECT_EQ(material->GetFloat("_Glow"), 0.75f);
    EXPECT_EQ(renderer->sharedMaterial(), material);

    TextureShaderProperty map;
    map.renderer = renderer;
    map.propertyName = "_Detail";
    auto t = std::make_shared<Engine::Texture2D>(2, 2);
    map.SetValue(t);
    map.SetValue(nullptr);  // a missing texture never clears the set one
    EXPECT_EQ(map.Value(), t);
}

}  // namespace
