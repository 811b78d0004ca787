// Rectangle layout against hand-computed rects on two phone screens, canvas scaling and the
// safe area.
#include <optional>

#include "UiTestSupport.h"

using namespace UiTest;

namespace {

// Checks where rectangles land on the canvas by comparing them with rects worked out by hand. Each
// table row describes a rectangle, optionally with a child; Apply turns that description into a
// live RectTransform, and ExpectRect compares its world rect with the one expected at two screen
// heights. The remaining tests cover corner offsets against size, the conversion between pixels
// and canvas units for drawing and touch, and a rect that tracks the safe area. Screen state is
// global, so tests set the resolution they depend on, and the safe area is read from a rect only
// after a world step.
struct Setup {
    Setup(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 a, Vector2 b,
          bool corners = false, float scale = 1, Vector2 moved = {})
        : anchorMin(anchorMin),
          anchorMax(anchorMax),
          pivot(pivot),
          a(a),
          b(b),
          corners(corners),
          scale(scale),
          moved(moved) {}
    Vector2 anchorMin, anchorMax, pivot;
    // anchoredPosition and sizeDelta, or with `corners` offsetMin and offsetMax.
    Vector2 a, b;
    bool corners;
    // Uniform in x and y. It shrinks what lies inside as well: at 0.5 a child's offset of 10
    // counts as 5 canvas units.
    float scale;
    Vector2 moved;  // Transform localPosition
};

struct LayoutCase {
    const char* name;
    Setup outer;
    // When empty, `outer` itself is the rect under test.
    std::optional<Setup> inner;  // a child of `outer`, whose rect is checked
    Rect tall, taller;           // expected on 1080 x 1920 and on 1080 x 2340
};

// The canvas stays 1920 units high, so a taller screen makes it narrower. Expected values tied to
// the right edge or the centre are written in terms of this width; those tied to the left edge are
// the same on both screens.
constexpr float W2 = 1080.0f * 1920.0f / 2340.0f;  // canvas width on 1080 x 2340: 886.15

// Worked example, the half-scaled panel: 600 x 800 becomes 300 x 400 around (540, 960), so its
// corner is at (390, 760). The child's offsets 10 and 20 halve to 5 and 10, giving (395, 770), and
// its size (600 - 10 - 30) x (800 - 20 - 40) = 560 x 740 halves to 280 x 370.
const LayoutCase kLayoutCases[] = {
    {"StretchedFillsTheCanvas",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
     std::nullopt,
     {0, 0, 1080, 1920},
     {0, 0, W2, 1920}},
    {"StretchedWithCornerOffsets",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 60}, {-40, -100}, true},
     std::nullopt,
     {40, 60, 1000, 1760},
     {40, 60, W2 - 80, 1760}},
    {"PointAnchorTopRightWithTopRightPivot",
     {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}},
     std::nullopt,
     {860, 1790, 200, 100},
     {W2 - 220, 1790, 200, 100}},
    {"PointAnchorCentreWithLowerLeftPivot",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {300, 200}},
     std::nullopt,
     {550, 980, 300, 200},
     {W2 / 2 + 10, 980, 300, 200}},
    {"BottomBarStretchedAcross",
     {{0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 240}},
     std::nullopt,
     {50, 50, 980, 240},
     {50, 50, W2 - 100, 240}},
    {"TransformPositionMovesTheRect",
     {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50}, false, 1, {10, -5}},
     std::nullopt,
     {110, 95, 50, 50},
     {110, 95, 50, 50}},
    {"NestedStretchInsideACentredPanel",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 800}},
     Setup{{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-30, -40}, true},
     {250, 580, 560, 740},
     {W2 / 2 - 290, 580, 560, 740}},
    {"NestedPointInsideTheTopHalf",
     {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
     Setup{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {400, 100}},
     {340, 1060, 400, 100},
     {W2 / 2 - 200, 1060, 400, 100}},
    {"NestedInsideAHalfScaledPanel",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 800}, false, 0.5f},
     Setup{{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-30, -40}, true},
     {395, 770, 280, 370},
     {W2 / 2 - 145, 770, 280, 370}},
};

RectTransform* Apply(RectTransform* rt, const Setup& s) {
    rt->SetAnchors(s.anchorMin, s.anchorMax);
    rt->pivot = s.pivot;
    // The pair is read in one of two ways. Anchors and pivot are already in place, because
    // position and size are relative to them.
    if (s.corners) {
        rt->SetOffsetMin(s.a);
        rt->SetOffsetMax(s.b);
    } else {
        rt->anchoredPosition = s.a;
        rt->sizeDelta = s.b;
    }
    rt->transform()->SetLocalScale({s.scale, s.scale, 1});
    // Added on top of the anchored placement, not instead of it: anchored at (100, 100) and moved
    // by (10, -5), the rect starts at (110, 95).
    rt->transform()->SetLocalPosition(s.moved);
    return rt;
}

void ExpectRect(const Rect& got, const Rect& want, const char* name) {
    EXPECT_NEAR(got.x, want.x, 1e-2f) << name;
    EXPECT_NEAR(got.y, want.y, 1e-2f) << name;
    EXPECT_NEAR(got.width, want.width, 1e-2f) << name;
    EXPECT_NEAR(got.height, want.height, 1e-2f) << name;
}

class RectTransformTest : public UiFixture {};

}  // namespace

TEST_F(RectTransformTest, LayoutMatchesHandComputedRectsOnBothScreens) {
    for (const LayoutCase& c : kLayoutCases) {
        RectTransform* outer = Apply(RectTransform::Create(c.name, canvas), c.outer);
        RectTransform* checked =
            c.inner ? Apply(RectTransform::Create("inner", outer), *c.inner) : outer;
        // The same objects are measured on both screens with no step in between, so the rect has
        // to follow the resolution as soon as it is read.
        Screen::SetResolution(1080, 1920);
        ExpectRect(checked->worldRect(), c.tall, c.name);
        Screen::SetResolution(1080, 2340);
        ExpectRect(checked->worldRect(), c.taller, c.name);
        // Removed before the next row so that cases do not pile up on the shared canvas.
        DestroyImmediate(outer->gameObject());
    }
}

TEST_F(RectTransformTest, CornerOffsetsAndSizeDescribeTheSameRect) {
    RectTransform* rt = RectTransform::Create("r", canvas);
    rt->SetAnchors({0.2f, 0.1f}, {0.6f, 0.3f});
    rt->pivot = {0.25f, 0.75f};
    rt->SetOffsetMin({15, -5});
    rt->SetOffsetMax({-25, 35});
    // Setting one corner leaves the other where it was.
    EXPECT_EQ(rt->offsetMin(), Vector2(15, -5));
    EXPECT_EQ(rt->offsetMax(), Vector2(-25, 35));
    // The size is the difference of the offsets: -25 - 15 = -40 and 35 - (-5) = 40. It is relative
    // to the anchored span, so a negative width only means narrower than the anchors.
    EXPECT_EQ(rt->sizeDelta, Vector2(-40, 40));
    Rect r = rt->worldRect();
    ExpectRect(
        r, Rect::MinMaxRect(0.2f * 1080 + 15, 0.1f * 1920 - 5, 0.6f * 1080 - 25, 0.3f * 1920 + 35),
        "corners");
}

TEST_F(RectTransformTest, CanvasUnitsAreScreenPixelsTimes1920OverHeight) {
    Screen::SetResolution(1080, 2340);
    EXPECT_NEAR(Canvas::size().x, W2, 1e-3f);
    EXPECT_FLOAT_EQ(Canvas::size().y, 1920.0f);
    // Pixels per canvas unit, 1.21875 here; the screen's middle (540, 1170) divided by it is about
    // (443.08, 960).
    EXPECT_FLOAT_EQ(Canvas::scaleFactor(), 2340.0f / 1920.0f);
    Vector2 mid = Canvas::ScreenToCanvasPoint({540, 1170});
    EXPECT_NEAR(mid.x, W2 / 2, 1e-3f);
    EXPECT_NEAR(mid.y, 960.0f, 1e-3f);

    // The 2D layer is switched to canvas units while a canvas draws.
    Box("b", canvas, {0, 0, 100, 100});
    world.Step();
    EXPECT_NEAR(Canvas2D::canvasSize().x, W2, 1e-3f);
    EXPECT_FLOAT_EQ(Canvas2D::canvasSize().y, 1920.0f);
}

TEST_F(RectTransformTest, TouchesAreReadInCanvasUnits) {
    // A 200-unit button in the corner of a 1080 x 2340 screen spans 243.75 pixels.
    Screen::SetResolution(1080, 2340);
    ClickCounter counter;
    RectTransform* b = Box("b", canvas, {0, 0, 200, 200});
    b->gameObject()->AddComponent<Button>()->onClick.Add(&counter, &ClickCounter::On);
    world.Step();
    const struct {
        float pixels;
        int clicks;
    } taps[] = {{240, 1}, {247, 0}};
    // Divided by 1.21875, 240 pixels is about 196.9 units, inside the button, and 247 is about
    // 202.7, just past it. Read as raw pixels, both would miss.
    for (const auto& t : taps) {
        counter.clicks = 0;
        // Press and release each get a step of their own, so the button sees them in separate
        // frames.
        touches->Down(0, {t.pixels, t.pixels});
        world.Step();
        touches->Up(0, {t.pixels, t.pixels});
        world.Step();
        EXPECT_EQ(counter.clicks, t.clicks) << t.pixels;
    }
}

TEST_F(RectTransformTest, SafeAreaKeepsItsRectOutOfTheNotchAndFollowsChanges) {
    Screen::SetResolution(1080, 2340);
    Screen::SetSafeArea(Rect(0, 102, 1080, 2340 - 102 - 132));  // home bar below, notch above
    RectTransform* safe = RectTransform::Create("Safe", canvas);
    safe->gameObject()->AddComponent<SafeArea>();
    RectTransform* corner = RectTransform::Create("Pause", safe);
    corner->PlaceAt({1, 1}, {-20, -20}, {120, 120});
    world.Step();

    // Canvas units per pixel, the inverse of the scale factor: safe areas are given in pixels,
    // rects in canvas units.
    float k = 1920.0f / 2340.0f;
    ExpectRect(safe->worldRect(), {0, 102 * k, W2, (2340 - 234) * k}, "safe");
    // The child's -20 is already in canvas units, so only the notch's edge is scaled: 2208 * k is
    // about 1811.7, less 20.
    EXPECT_NEAR(corner->worldRect().yMax(), (2340 - 132) * k - 20, 1e-2f);

    Screen::SetSafeArea(Rect(60, 0, 960, 2340));  // turned: insets at the sides
    world.Step();
    ExpectRect(safe->worldRect(), {60 * k, 0, 960 * k, 1920}, "turned");

    // Simulated insets outlive a resize (a desktop window standing in for a phone); insets
    // that leave nothing give the whole screen back.
    Screen::SetSimulatedInsets({0, 102, 0, 132});
    Screen::SetResolution(1080, 2340);
    world.Step();
    ExpectRect(safe->worldRect(), {0, 102 * k, W2, (2340 - 234) * k}, "simulated");
    // 2000 from the bottom and 2000 from the top exceed the 2340 available.
    Screen::SetSimulatedInsets({0, 2000, 0, 2000});
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2340));
    Screen::Reset();
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, Screen::kDefaultWidth, Screen::kDefaultHeight));
}
