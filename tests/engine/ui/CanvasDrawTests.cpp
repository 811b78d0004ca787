// What the canvases put on the 2D layer each frame: hierarchy and sorting order, group alpha,
// and the hand-over to the renderer within the same frame.
#include "UiTestSupport.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"

using namespace UiTest;

namespace {

class CanvasDrawTest : public UiFixture {
protected:
    // The red channel of each quad drawn this frame, in order: widgets here are told apart by it.
    std::vector<float> QuadOrder() {
        std::vector<float> out;
        const auto& v = Canvas2D::vertices();
        for (std::size_t i = 0; i < v.size(); i += 6) out.push_back(v[i].color.r);
        return out;
    }
    static Color Id(float r, float a = 1) { return {r, 0, 0, a}; }
};

}  // namespace

TEST_F(CanvasDrawTest, ParentsDrawBeforeChildrenAndCanvasesBySortingOrder) {
    Canvas* top = Canvas::Create("Top", 5);
    Box("T", top, {0, 0, 10, 10}, Id(0.9f));
    RectTransform* a = Box("A", canvas, {0, 0, 10, 10}, Id(0.1f));
    Box("A1", a, {0, 0, 10, 10}, Id(0.2f));
    RectTransform* a2 = Box("A2", a, {0, 0, 10, 10}, Id(0.3f));
    Box("A2a", a2, {0, 0, 10, 10}, Id(0.4f));
    Box("B", canvas, {0, 0, 10, 10}, Id(0.5f));
    Canvas* bottom = Canvas::Create("Bottom", -1);
    Box("U", bottom, {0, 0, 10, 10}, Id(0.05f));
    world.Step();
    EXPECT_EQ(QuadOrder(), (std::vector<float>{0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.9f}));

    // Reordering siblings reorders drawing; inactive objects and disabled graphics draw nothing.
    a2->transform()->SetAsFirstSibling();
    a->gameObject()->GetComponent<Image>()->SetEnabled(false);
    bottom->gameObject()->SetActive(false);
    top->sortingOrder = -10;
    world.Step();
    EXPECT_EQ(QuadOrder(), (std::vector<float>{0.9f, 0.3f, 0.4f, 0.2f, 0.5f}));
}

TEST_F(CanvasDrawTest, GroupAlphaMultipliesDownTheTree) {
    RectTransform* panel = Box("Panel", canvas, {0, 0, 10, 10}, Id(0.1f, 0.8f));
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* inner = Box("Inner", panel, {0, 0, 10, 10}, Id(0.2f));
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    world.Step();
    const auto& v = Canvas2D::vertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(v[6].color.a, 0.25f);
    innerGroup->ignoreParentGroups = true;
    world.Step();
    EXPECT_FLOAT_EQ(Canvas2D::vertices()[6].color.a, 0.5f);
}

TEST_F(CanvasDrawTest, WithoutARendererTheLayerHoldsOneFrame) {
    Box("B", canvas, {0, 0, 10, 10});
    world.StepFrames(3);
    EXPECT_EQ(Canvas2D::vertices().size(), 6u);
}

TEST_F(CanvasDrawTest, TheRendererShowsTheWidgetsOfTheSameFrame) {
    // Added before the interface's systems, as the game does: its Render still comes after
    // the widgets are drawn.
    World w;
    auto* render = w.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>()));
    Canvas* c = Canvas::Create();
    Box("B", c, {0, 0, 10, 10});
    w.Step();
    auto& backend = static_cast<NullRenderer&>(render->backend());
    EXPECT_EQ(backend.canvasVertexCount(), 6);
    EXPECT_TRUE(Canvas2D::vertices().empty());  // handed over and emptied
}

TEST_F(CanvasDrawTest, ACanvasInsideACanvasDrawsInItsParentsTree) {
    RectTransform* a = Box("A", canvas, {0, 0, 10, 10}, Id(0.1f));
    RectTransform* nested = RectTransform::Create("Nested", a);
    nested->gameObject()->AddComponent<Canvas>()->sortingOrder = 100;
    Box("N", nested, {0, 0, 10, 10}, Id(0.2f));
    Box("B", canvas, {0, 0, 10, 10}, Id(0.3f));
    world.Step();
    EXPECT_EQ(QuadOrder(), (std::vector<float>{0.1f, 0.2f, 0.3f}));
}
