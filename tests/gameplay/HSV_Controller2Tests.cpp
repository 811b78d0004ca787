// The plain-colour controller: with a colour change only the main colour is written (no
// saturation or value, on one material or several); without one saturation and value go into
// every material, and a body-skin renderer swaps its skin for the greyscale twin. Renderers
// sharing the materials keep theirs.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "gameplay/HSV_Controller2.h"

namespace {

using namespace Engine;

// The two colours differ in every channel, so a material reads as either written or untouched.
const Color kTarget{0.2f, 0.4f, 0.6f};
const Color kOriginal{0.9f, 0.1f, 0.1f};

class HSV2Test : public ::testing::Test {
protected:
    // Puts the same materials on two renderers and a configured controller on the first. It
    // appends to shared, so call it once per test.
    HSV_Controller2* Make(int count, bool colourChange, bool skin) {
        for (int i = 0; i < count; ++i) {
            auto m = Material::Create("M" + std::to_string(i), kOriginal);
            // Only the fourth material carries the skin, so with fewer than four there is nothing
            // to swap.
            if (i == 3) m->SetTexture("_BaseMap", skinTex);
            shared.push_back(m);
        }
        GameObject* go = GameObject::Create("Part");
        renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials(shared);
        other = GameObject::Create("Other")->AddComponent<MeshRenderer>();
        other->SetSharedMaterials(shared);
        auto* hsv = go->AddComponent<HSV_Controller2>();
        // The greyscale twin is looked up on enabling, so the controller is held disabled until
        // its pairs are filled in.
        hsv->SetEnabled(false);
        hsv->needColorChange = colourChange;
        hsv->targetColor = kTarget;
        hsv->targetS = 0.1f;
        hsv->targetV = 0.5f;
        hsv->skinMat = skin;
        hsv->textureSwitchers = {{skinTex, skinGrey}, {otherTex, otherGrey}};
        hsv->SetEnabled(true);
        return hsv;
    }
    // Looks the material up through the renderer on each call, because ChangeColor leaves the
    // renderer with materials of its own while shared keeps the originals. The index must be below
    // the count given to Make.
    const Material& Mat(int i) const {
        return *renderer->sharedMaterials()[static_cast<size_t>(i)];
    }

    World world;
    // The textures are all 2 by 2 but are compared by pointer, so each still counts as a different
    // one.
    std::shared_ptr<Texture2D> skinTex = std::make_shared<Texture2D>(2, 2);
    std::shared_ptr<Texture2D> skinGrey = std::make_shared<Texture2D>(2, 2);
    std::shared_ptr<Texture2D> otherTex = std::make_shared<Texture2D>(2, 2);
    std::shared_ptr<Texture2D> otherGrey = std::make_shared<Texture2D>(2, 2);
    std::vector<std::shared_ptr<Material>> shared;
    MeshRenderer* renderer = nullptr;
    MeshRenderer* other = nullptr;
    std::vector<std::shared_ptr<Material>> scratch;
};

struct Case {
    const char* name;
    int materials;
    bool colourChange;
    bool skin;
    // For every material: colour changed; saturation and value written; skin texture swapped
    // (slot 3 only).
    bool coloured, toned, swapped;
};
// Lets a failing case print its name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HSV2CaseTest : public HSV2Test, public ::testing::WithParamInterface<Case> {};

TEST_P(HSV2CaseTest, WritesWhatTheCaseAsks) {
    const Case c = GetParam();
    HSV_Controller2* hsv = Make(c.materials, c.colourChange, c.skin);
    hsv->ChangeColor(scratch);
    for (int i = 0; i < c.materials; ++i) {
        SCOPED_TRACE(i);
        // Comparing two booleans checks both ways: where no colour is expected, finding the target
        // colour fails too.
        EXPECT_EQ(Mat(i).color() == kTarget, c.coloured);
        // An unwritten property reads 1. The targets 0.1 and 0.5 differ from that and from each
        // other, so a missed write or swapped values would show.
        EXPECT_FLOAT_EQ(Mat(i).GetFloat("_HSV_S"), c.toned ? 0.1f : 1.0f);
        EXPECT_FLOAT_EQ(Mat(i).GetFloat("_HSV_V"), c.toned ? 0.5f : 1.0f);
        EXPECT_TRUE(other->sharedMaterials()[static_cast<size_t>(i)]->color() == kOriginal);
        EXPECT_FLOAT_EQ(other->sharedMaterials()[static_cast<size_t>(i)]->GetFloat("_HSV_S"), 1.0f);
    }
    if (c.materials > 3) {
        EXPECT_EQ(Mat(3).GetTexture("_BaseMap"), c.swapped ? skinGrey : skinTex);
        EXPECT_EQ(other->sharedMaterials()[3]->GetTexture("_BaseMap"), skinTex);
    }
    // The list is filled only on the path for several materials: four leave four entries, one
    // leaves it empty.
    EXPECT_EQ(scratch.size(), c.materials > 1 ? static_cast<size_t>(c.materials) : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HSV2CaseTest,
    ::testing::Values(Case{"SeveralWithColour", 4, true, false, true, false, false},
                      Case{"SeveralWithColourSkin", 4, true, true, true, false, true},
                      Case{"SeveralWithoutColour", 4, false, false, false, true, false},
                      Case{"SeveralWithoutColourSkin", 4, false, true, false, true, true},
                      Case{"OneWithColour", 1, true, false, true, false, false},
                      Case{"OneWithoutColour", 1, false, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HSV2Test, TheLastMatchingPairWinsAndNoTwinKeepsTheSkin) {
    auto laterGrey = std::make_shared<Texture2D>(2, 2);
    HSV_Controller2* hsv = Make(4, false, true);
    EXPECT_EQ(hsv->bodyGrayscaleTex, skinGrey);
    // The skin now heads two pairs, first and third, so the result shows whether the search runs
    // on past its first match.
    hsv->textureSwitchers.push_back({skinTex, laterGrey});
    hsv->SetEnabled(false);
    hsv->SetEnabled(true);
    EXPECT_EQ(hsv->bodyGrayscaleTex, laterGrey);

    // The remembered twin is cleared along with the pairs; otherwise the one found earlier could
    // still be swapped in. With no twin the skin must stay, not become null.
    hsv->textureSwitchers.clear();
    hsv->bodyGrayscaleTex.reset();
    hsv->SetEnabled(false);
    hsv->SetEnabled(true);
    hsv->ChangeColor(scratch);
    EXPECT_EQ(Mat(3).GetTexture("_BaseMap"), skinTex);
}

TEST_F(HSV2Test, NoRendererNoChange) {
    auto* hsv = GameObject::Create("Bare")->AddComponent<HSV_Controller2>();
    EXPECT_EQ(hsv->renderer.get(), nullptr);
    // Must return without touching a renderer or filling the list.
    hsv->ChangeColor(scratch);
    EXPECT_TRUE(scratch.empty());
}

}  // namespace
