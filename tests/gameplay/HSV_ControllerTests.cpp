// Colour controllers: what ChangeColor writes for one or several materials with and without a
// colour change, the body-skin texture swap (last matching pair wins; no twin keeps the skin),
// and that only the controller's own renderer changes.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "gameplay/HSV_Controller.h"

namespace {

using namespace Engine;

// Builds a part whose renderer shares its materials with a second renderer, runs ChangeColor on
// the part's controller and reads both renderers back. Make fills in the controller while it is
// disabled and enables it last, because enabling is when the greyscale twin is picked. Tests that
// edit the pair list afterwards switch the controller off and on again before they look at the
// result.
const Color kTarget{0.2f, 0.4f, 0.6f};
const Color kOriginal{0.9f, 0.1f, 0.1f};

class HSVTest : public ::testing::Test {
protected:
    // A renderer with `count` materials (shared with `sharedWith`, another renderer) and a
    // controller that is enabled after the materials are in place.
    HSV_Controller* Make(int count, bool colourChange, bool skin = false) {
        for (int i = 0; i < count; ++i) {
            auto m = Material::Create("M" + std::to_string(i), kOriginal);
            // Index 3 is the slot that carries the skin texture, so a skin test needs a count of
            // at least 4.
            if (i == 3) m->SetTexture("_BaseMap", skinTex);
            shared.push_back(m);
        }
        GameObject* go = GameObject::Create("Part");
        renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials(shared);
        other = GameObject::Create("Other")->AddComponent<MeshRenderer>();
        other->SetSharedMaterials(shared);
        auto* hsv = go->AddComponent<HSV_Controller>();
        // Off while the fields are filled in, so that the enabling at the end works on the
        // finished values.
        hsv->SetEnabled(false);
        hsv->needColorChange = colourChange;
        hsv->targetColor = kTarget;
        hsv->targetS = 0.1f;
        hsv->targetV = 0.5f;
        hsv->skinMat = skin;
        // The pair that does not match comes first, so the lookup has to go past it to reach
        // skinTex.
        hsv->textureSwitchers = {{otherTex, otherGrey}, {skinTex, skinGrey}};
        hsv->SetEnabled(true);
        return hsv;
    }
    // Reads the renderer's present list, not `shared`, which still holds the unchanged originals
    // after ChangeColor. Fetch again after a change instead of keeping the reference.
    const Material& Mat(int i) const {
        return *renderer->sharedMaterials()[static_cast<size_t>(i)];
    }

    World world;
    std::shared_ptr<Texture2D> skinTex = std::make_shared<Texture2D>(2, 2);
    std::shared_ptr<Texture2D> skinGrey = std::make_shared<Texture2D>(2, 2);
    std::shared_ptr<Texture2D> otherTex = std::make_shared<Texture2D>(2, 2);
    std::shared_ptr<Texture2D> otherGrey = std::make_shared<Texture2D>(2, 2);
    // Make appends and never clears, so call it once per test.
    std::vector<std::shared_ptr<Material>> shared;
    MeshRenderer* renderer = nullptr;
    MeshRenderer* other = nullptr;
    std::vector<std::shared_ptr<Material>> scratch;
};

// Both vectors need an entry for each material, since the test indexes them up to `materials`.
struct Case {
    const char* name;
    int materials;
    bool colourChange;
    // Expected per material index: colour changed, saturation/value written.
    std::vector<bool> coloured, toned;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HSVCaseTest : public HSVTest, public ::testing::WithParamInterface<Case> {};

TEST_P(HSVCaseTest, WritesWhatTheCaseAsks) {
    const Case c = GetParam();
    HSV_Controller* hsv = Make(c.materials, c.colourChange);
    hsv->ChangeColor(scratch);
    for (int i = 0; i < c.materials; ++i) {
        EXPECT_EQ(Mat(i).color() == kTarget, c.coloured[i]) << i;
        // An unwritten material reads 1.0, so that value stands for "not written" here.
        EXPECT_FLOAT_EQ(Mat(i).GetFloat("_HSV_S"), c.toned[i] ? 0.1f : 1.0f) << i;
        EXPECT_FLOAT_EQ(Mat(i).GetFloat("_HSV_V"), c.toned[i] ? 0.5f : 1.0f) << i;
        // The other renderer sharing the materials is untouched.
        EXPECT_TRUE(other->sharedMaterials()[static_cast<size_t>(i)]->color() == kOriginal);
        EXPECT_FLOAT_EQ(other->sharedMaterials()[static_cast<size_t>(i)]->GetFloat("_HSV_S"), 1.0f);
    }
    // Several materials go through the caller's array; a single one does not.
    EXPECT_EQ(scratch.size(), c.materials > 1 ? static_cast<size_t>(c.materials) : 0u);
}

// With a colour change on three materials all take kTarget, but only index 0 gets 0.1 and 0.5;
// without one the colour stays and all three get them.
INSTANTIATE_TEST_SUITE_P(
    Cases, HSVCaseTest,
    ::testing::Values(
        Case{"SeveralWithColour", 3, true, {true, true, true}, {true, false, false}},
        Case{"SeveralWithoutColour", 3, false, {false, false, false}, {true, true, true}},
        Case{"OneWithColour", 1, true, {true}, {true}},
        Case{"OneWithoutColour", 1, false, {false}, {true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HSVTest, TheBodySkinSwapsToItsGreyscaleTwin) {
    HSV_Controller* hsv = Make(4, false, true);
    EXPECT_EQ(hsv->bodyGrayscaleTex, skinGrey);
    hsv->ChangeColor(scratch);
    EXPECT_EQ(Mat(3).GetTexture("_BaseMap"), skinGrey);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Mat(i).GetFloat("_HSV_S"), 0.1f);
    EXPECT_EQ(other->sharedMaterials()[3]->GetTexture("_BaseMap"), skinTex);
}

TEST_F(HSVTest, TheLastMatchingPairWins) {
    auto laterGrey = std::make_shared<Texture2D>(2, 2);
    HSV_Controller* hsv = Make(4, false, true);
    hsv->textureSwitchers.push_back({skinTex, laterGrey});
    // Make's enabling already chose skinGrey, so the longer list needs a second enabling; both
    // pairs match skinTex and the later one stays.
    hsv->SetEnabled(false);
    hsv->SetEnabled(true);
    EXPECT_EQ(hsv->bodyGrayscaleTex, laterGrey);
}

TEST_F(HSVTest, ASkinWithoutATwinKeepsItsTexture) {
    HSV_Controller* hsv = Make(4, false, true);
    hsv->textureSwitchers.clear();
    // Make already stored skinGrey; dropping it lets the assert below show that enabling with no
    // pairs finds no twin.
    hsv->bodyGrayscaleTex.reset();
    hsv->SetEnabled(false);
    hsv->SetEnabled(true);
    ASSERT_EQ(hsv->bodyGrayscaleTex, nullptr);
    hsv->ChangeColor(scratch);
    EXPECT_EQ(Mat(3).GetTexture("_BaseMap"), skinTex);
    EXPECT_FLOAT_EQ(Mat(3).GetFloat("_HSV_S"), 0.1f);
}

TEST_F(HSVTest, NoRendererNoChange) {
    auto* hsv = GameObject::Create("Bare")->AddComponent<HSV_Controller>();
    EXPECT_EQ(hsv->renderer.get(), nullptr);
    // Without a renderer the call has to return quietly and leave the caller's array empty.
    hsv->ChangeColor(scratch);
    EXPECT_TRUE(scratch.empty());
}

}  // namespace
