// See-through 2D layers stacked over the same pixels are blended once in their composed colour
// where nothing else lies between them, and a black fade over a backdrop is folded into it: the
// frame must look the same, a step or two of rounding at most, and the pixels filled must drop
// by what is no longer blended twice.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "GlTestFixture.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Texture2D.h"

namespace BriskTest {
namespace {

using namespace Engine;

// A rounded panel's picture with an opaque white inside (drawn as rim and plain inside).
std::shared_ptr<Texture2D> RoundedPanel() {
    return BriskTest::RoundedPanelPicture(24, 24, 7, 7, 4);
}

// A quad as two triangles in an order the renderer never takes for a plain quad: drawn as is.
void DrawUnmerged(const Rect& r, const Color& c) {
    const CanvasVertex a{{r.xMin(), r.yMin()}, {0, 0}, c}, b{{r.xMax(), r.yMin()}, {1, 0}, c},
        cc{{r.xMax(), r.yMax()}, {1, 1}, c}, d{{r.xMin(), r.yMax()}, {0, 1}, c};
    const CanvasVertex v[6] = {b, cc, d, b, d, a};
    Canvas2D::DrawTriangles(v, 6, nullptr);
}

// Every grey from black to white across the screen, so the layers blend over all backgrounds.
void DrawGreyRamp(float w, float h) {
    const Color k = Color::black(), wh = Color::white();
    const CanvasVertex a{{0, 0}, {0, 0}, k}, b{{w, 0}, {1, 0}, wh}, c{{w, h}, {1, 1}, wh},
        d{{0, h}, {0, 1}, k};
    const CanvasVertex v[6] = {a, b, c, a, c, d};
    Canvas2D::DrawTriangles(v, 6, nullptr);
}

TEST_F(GlTest, StackedSeeThroughLayersBlendOnceAndLookTheSame) {
    MakeCamera(Color(0.3f, 0.5f, 0.7f));
    const float w = kWidth, h = kHeight;
    const Rect screen(0, 0, w, h), card(6, 10, 52, 76), inner(10, 20, 40, 50);
    const Color backdrop(0.02f, 0.03f, 0.08f, 0.55f), glass(0.08f, 0.09f, 0.16f, 0.94f);
    auto panel = RoundedPanel();
    auto icon = std::make_shared<Texture2D>(2, 2);
    for (int i = 0; i < 4; ++i) icon->SetPixel(i % 2, i / 2, Color(1, 0.5f, 0.2f, 0.8f));
    struct Case {
        const char* name;
        bool panel;    // the inner layer is a rounded panel (else a plain quad)
        Rect between;  // something drawn between the two layers (width 0: nothing)
        bool clipped;  // the inner layer is cut to a clip rect
        Rect innerRect;
        Color under, over;
        bool composed;
    };
    const Rect none(0, 0, 0, 0);
    const Case cases[] = {
        {"an end card over its backdrop", true, none, false, card, backdrop, glass, true},
        {"a plain quad over a backdrop", false, none, false, inner, backdrop, glass, true},
        {"light colours", false, none, false, inner, Color(0.9f, 0.8f, 0.1f, 0.3f),
         Color(0.2f, 0.9f, 1, 0.6f), true},
        {"opaque on top", false, none, false, inner, backdrop, Color::green(), true},
        {"an icon between, beside it", false, {52, 2, 8, 8}, false, inner, backdrop, glass, true},
        {"an icon between, over it", false, {30, 30, 8, 8}, false, inner, backdrop, glass, false},
        {"not inside the lower layer",
         false,
         none,
         false,
         {-4, 20, 40, 50},
         backdrop,
         glass,
         false},
        {"clipped", false, none, true, inner, backdrop, glass, false},
    };
    for (const Case& c : cases) {
        // `composable`: the lower layer drawn as a plain quad (else as triangles it is not
        // taken for one, and everything is blended layer by layer).
        auto draw = [&](bool composable) {
            DrawGreyRamp(w, h);
            if (composable)
                Canvas2D::DrawQuad(screen, nullptr, c.under);
            else
                DrawUnmerged(screen, c.under);
            if (c.between.width > 0) Canvas2D::DrawQuad(c.between, icon, Color::white());
            if (c.clipped) Canvas2D::PushClipRect({0, 0, w, h - 8});
            Canvas2D::DrawQuad(c.innerRect, c.panel ? panel : nullptr, c.over);
            if (c.clipped) Canvas2D::PopClipRect();
            Frame();
            return gl->ReadPixels(0, 0, kWidth, kHeight);
        };
        const std::vector<std::uint8_t> want = draw(false);
        const double layered = gl->lastCanvasPixels();
        const std::vector<std::uint8_t> got = draw(true);
        EXPECT_LE(LargestColourDifference(got, want), 1) << c.name;
        // Composed, the inner layer's plain part is filled once instead of twice.
        const Rect& r = c.innerRect;
        const double onScreen = r.Intersection(screen).width * r.Intersection(screen).height;
        if (c.composed) {
            EXPECT_LT(gl->lastCanvasPixels(), layered - (c.panel ? 0.4 : 0.999) * onScreen)
                << c.name;
        } else {
            EXPECT_DOUBLE_EQ(gl->lastCanvasPixels(), layered) << c.name;
        }
    }
}

TEST_F(GlTest, AFadeOverABackdropIsFoldedIntoItAndLooksTheSame) {
    MakeCamera(Color(0.3f, 0.5f, 0.7f));
    const float w = kWidth, h = kHeight;
    const Rect screen(0, 0, w, h);
    auto panel = RoundedPanel();
    auto icon = std::make_shared<Texture2D>(2, 2);
    for (int i = 0; i < 4; ++i) icon->SetPixel(i % 2, i / 2, Color(1, 0.5f, 0.2f, 0.8f));
    struct Case {
        const char* name;
        bool backdrop;  // a plain see-through quad over the screen under the layers
        bool backdropClipped;
        Color fade;
        bool folded;
    };
    const Color dim(0.02f, 0.03f, 0.08f, 0.55f);
    const Case cases[] = {
        {"fading out over an end card", true, false, Color(0, 0, 0, 0.4f), true},
        {"nearly black", true, false, Color(0, 0, 0, 0.97f), true},
        {"a white fade", true, false, Color(1, 1, 1, 0.4f), false},
        {"no backdrop", false, false, Color(0, 0, 0, 0.4f), false},
        {"a clipped backdrop", true, true, Color(0, 0, 0, 0.4f), false},
    };
    for (const Case& c : cases) {
        // `foldable`: the fade drawn as a plain quad (else as triangles it is not taken for
        // one, and it is blended over everything as drawn).
        auto draw = [&](bool foldable) {
            DrawGreyRamp(w, h);
            if (c.backdrop) {
                if (c.backdropClipped) Canvas2D::PushClipRect({0, 0, w, h - 1});
                Canvas2D::DrawQuad(screen, nullptr, dim);
                if (c.backdropClipped) Canvas2D::PopClipRect();
            }
            Canvas2D::DrawQuad({6, 10, 52, 76}, panel, Color(0.08f, 0.09f, 0.16f, 0.94f));
            Canvas2D::DrawQuad({20, 30, 9, 9}, icon, Color(1, 1, 1, 0.9f));
            Canvas2D::PushClipRect({0, 0, 30, 30});
            Canvas2D::DrawQuad({25, 25, 20, 20}, nullptr, Color(0.9f, 0.7f, 0.1f, 0.7f));
            Canvas2D::PopClipRect();
            if (foldable)
                Canvas2D::DrawQuad(screen, nullptr, c.fade);
            else
                DrawUnmerged(screen, c.fade);
            Canvas2D::DrawQuad({40, 2, 10, 10}, nullptr, Color(0.1f, 1, 0.2f, 0.8f));  // over it
            Frame();
            return gl->ReadPixels(0, 0, kWidth, kHeight);
        };
        const std::vector<std::uint8_t> want = draw(false);
        const double layered = gl->lastCanvasPixels();
        const std::vector<std::uint8_t> got = draw(true);
        EXPECT_LE(LargestColourDifference(got, want), 2) << c.name;
        // Folded, the fade's pass over the whole screen is gone.
        if (c.folded) {
            EXPECT_LE(gl->lastCanvasPixels(), layered - w * h) << c.name;
        } else {
            EXPECT_DOUBLE_EQ(gl->lastCanvasPixels(), layered) << c.name;
        }
    }
}

TEST_F(GlTest, AMipmappedPictureDrawnLargeLooksAsWithoutItsLevels) {
    MakeCamera(Color(0.3f, 0.5f, 0.7f));
    struct Case {
        const char* name;
        FilterMode filter;
        TextureWrapMode wrap;
    };
    const Case cases[] = {
        {"bilinear, clamped", FilterMode::Bilinear, TextureWrapMode::Clamp},
        {"bilinear, repeated", FilterMode::Bilinear, TextureWrapMode::Repeat},
        {"nearest, clamped", FilterMode::Point, TextureWrapMode::Clamp},
        {"nearest, repeated", FilterMode::Point, TextureWrapMode::Repeat},
    };
    for (const Case& c : cases) {
        // A see-through checker: its smaller levels are a flat grey, unlike any of its texels.
        auto make = [&](bool mipmaps) {
            auto t = std::make_shared<Texture2D>(8, 8);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    t->SetPixel(x, y, (x + y) % 2 ? Color(1, 1, 1, 0.9f) : Color(0, 0, 0, 0.6f));
            t->mipmaps = mipmaps;
            t->filterMode = c.filter;
            t->wrapMode = c.wrap;
            return t;
        };
        auto draw = [&](const std::shared_ptr<Texture2D>& t) {
            // Two and a half pixels a texel, the picture twice across (wrapped or clamped).
            Canvas2D::DrawQuad({2, 2, 40, 40}, t, Color::white(), {-0.5f, -0.5f, 2, 2});
            Canvas2D::DrawQuad({44, 2, 17, 17}, t, Color(1, 0.5f, 0.5f), {0, 0, 1, 1});
            Frame();
            return gl->ReadPixels(0, 0, kWidth, kHeight);
        };
        const std::vector<std::uint8_t> want = draw(make(false));
        const std::vector<std::uint8_t> got = draw(make(true));
        EXPECT_EQ(got, want) << c.name;
    }
}

TEST_F(GlTest, ColoursBlendAsDrawnWhetherOneOrManyPerTriangle) {
    MakeCamera(Color::black());
    const float w = kWidth, h = kHeight;
    DrawGreyRamp(w, h);                                                    // colour per vertex
    Canvas2D::DrawQuad({0, 0, w, 8}, nullptr, Color(1, 0, 0, 0.5f));       // one colour
    Canvas2D::DrawQuad({0, h - 8, w, 8}, nullptr, Color(0, 0, 1, 0.25f));  // another, same batch
    Frame();
    const float mid = (kWidth / 2 + 0.5f) / kWidth;
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color(mid, mid, mid)));
    EXPECT_TRUE(Near(Pixel(0, 0), Color(0.5f, 0, 0)));
    EXPECT_TRUE(Near(Pixel(kWidth - 1, kHeight - 1), Color(0.75f, 0.75f, 1)));
}

}  // namespace
}  // namespace BriskTest
