// The mesh stage of interface graphics: what a graphic draws goes through the enabled mesh
// effects on its object before it reaches the 2D layer, with each copy keeping the texture of
// the vertex it copies, and nothing else drawn that frame touched.
#include "UiTestSupport.h"

using namespace UiTest;

namespace {

class MeshEffectTest : public UiFixture {
protected:
    // What is on the 2D layer after a frame, with each vertex's texture.
    struct Drawn {
        std::vector<CanvasVertex> v;
        std::vector<const Texture2D*> tex;
    };
    Drawn Frame() {
        world.Step();
        Drawn d;
        d.v = Canvas2D::vertices();
        for (const CanvasBatch& b : Canvas2D::batches())
            for (int i = 0; i < b.vertexCount; ++i) d.tex.push_back(b.texture);
        return d;
    }
    static bool Same(const CanvasVertex& a, const CanvasVertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x &&
               a.uv.y == b.uv.y && a.color == b.color;
    }
    Text* Label(const std::string& text, bool caret) {
        RectTransform* rt = Place(RectTransform::Create("Label", canvas), {100, 100, 600, 120});
        Text* t = rt->gameObject()->AddComponent<Text>();
        t->text = text;
        t->fontSize = 60;
        t->showCaret = caret;
        t->color = Color(1, 1, 1, 1);
        return t;
    }
};

}  // namespace

TEST_F(MeshEffectTest, AShadowDrawsACopyBehindEachVertexWithItsTexture) {
    if (!Font::Default()) GTEST_SKIP() << "no font";
    // Text and caret use two textures (the glyph atlas, then plain white).
    Text* label = Label("Score", true);
    const Drawn plain = Frame();
    ASSERT_GT(plain.v.size(), 6u);
    ASSERT_NE(plain.tex.front(), plain.tex.back());

    Shadow* shadow = label->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = Color(0, 0, 0, 1);
    shadow->effectDistance = Vector2(4, -6);
    shadow->useGraphicAlpha = true;
    const Drawn shaded = Frame();
    const std::size_t n = plain.v.size();
    ASSERT_EQ(shaded.v.size(), 2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const CanvasVertex &copy = shaded.v[i], &top = shaded.v[n + i], &src = plain.v[i];
        EXPECT_NEAR(copy.position.x, src.position.x + 4, 1e-4f) << i;
        EXPECT_NEAR(copy.position.y, src.position.y - 6, 1e-4f) << i;
        EXPECT_EQ(copy.uv.x, src.uv.x) << i;
        EXPECT_EQ(copy.color, Color(0, 0, 0, 1)) << i;
        EXPECT_EQ(shaded.tex[i], plain.tex[i]) << i;
        EXPECT_EQ(top.position.x, src.position.x) << i;
        EXPECT_EQ(top.position.y, src.position.y) << i;
        EXPECT_EQ(shaded.tex[n + i], plain.tex[i]) << i;
    }
    // Fading the label fades its shadow with it.
    label->color.a = 0.5f;
    const Drawn faded = Frame();
    ASSERT_EQ(faded.v.size(), 2 * n);
    EXPECT_NEAR(faded.v[0].color.a, 128.0f / 255.0f, 1e-6f);  // 0.5 rounds to 128
}

TEST_F(MeshEffectTest, WithTheEffectOffTheGraphicAndItsNeighboursAreDrawnExactly) {
    // Same texture and clip before it: the layer merges A and B into one batch, and the stage
    // must take back only B's part of it.
    Box("A", canvas, {0, 0, 50, 50}, Color(0.3f, 0.2f, 0.1f, 1));
    RectTransform* b = Box("B", canvas, {60, 0, 50, 50}, Color(0.7f, 0.6f, 0.5f, 0.9f));
    Box("C", canvas, {120, 0, 50, 50}, Color(0.1f, 0.1f, 0.1f, 1));
    const Drawn plain = Frame();
    ASSERT_EQ(plain.v.size(), 18u);

    Shadow* shadow = b->gameObject()->AddComponent<Shadow>();
    shadow->SetEnabled(false);
    Drawn off = Frame();
    ASSERT_EQ(off.v.size(), 18u);
    for (std::size_t i = 0; i < 18; ++i) EXPECT_TRUE(Same(off.v[i], plain.v[i])) << i;

    shadow->SetEnabled(true);
    Drawn on = Frame();
    ASSERT_EQ(on.v.size(), 24u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(Same(on.v[i], plain.v[i])) << "A " << i;
        EXPECT_TRUE(Same(on.v[18 + i], plain.v[12 + i])) << "C " << i;
        EXPECT_EQ(on.v[6 + i].position.x, plain.v[6 + i].position.x + 1) << "shadow " << i;
        // B's own colour goes through 8 bits once an effect works on it.
        EXPECT_NEAR(on.v[12 + i].color.g, 0.6f, 0.5f / 255.0f) << "B " << i;
    }
    EXPECT_EQ(Canvas2D::batches().size(), 1u) << "one texture, one draw";

    b->gameObject()->SetActive(false);
    EXPECT_EQ(Frame().v.size(), 12u);
}

TEST_F(MeshEffectTest, EffectsRunInComponentOrderAndEachSeesTheLastOnesMesh) {
    RectTransform* b = Box("B", canvas, {0, 0, 10, 10});
    auto* first = b->gameObject()->AddComponent<Shadow>();
    first->effectDistance = Vector2(100, 0);
    auto* second = b->gameObject()->AddComponent<Shadow>();
    second->effectDistance = Vector2(0, 100);
    const Drawn d = Frame();
    // The second shadow copies the first one's shadow and the quad: four quads in all.
    ASSERT_EQ(d.v.size(), 24u);
    EXPECT_EQ(d.v[0].position.x, 100);
    EXPECT_EQ(d.v[0].position.y, 100);
    EXPECT_EQ(d.v[6].position.x, 0);
    EXPECT_EQ(d.v[6].position.y, 100);
    EXPECT_EQ(d.v[12].position.x, 100);
    EXPECT_EQ(d.v[12].position.y, 0);
    EXPECT_EQ(d.v[18].position.x, 0);
    EXPECT_EQ(d.v[18].position.y, 0);
}
