// What an Image puts on the 2D layer: fills of each method, the radial wedge's shape, aspect.
#include <algorithm>
#include <cmath>

#include "UiTestSupport.h"
#include "engine/render/Texture2D.h"

using namespace UiTest;

namespace {

class ImageTest : public UiFixture {
protected:
    // A 400 x 200 image at (100, 100) on the canvas.
    Image* MakeImage() {
        RectTransform* rt = Place(RectTransform::Create("img", canvas), {100, 100, 400, 200});
        return rt->gameObject()->AddComponent<Image>();
    }
    // Runs the frame's drawing and returns what it drew.
    const std::vector<CanvasVertex>& Drawn() {
        world.Step();
        return Canvas2D::vertices();
    }
    static Rect Bounds(const std::vector<CanvasVertex>& v) {
        Vector2 lo = v.at(0).position, hi = lo;
        for (const auto& p : v) {
            lo = Vector2::Min(lo, p.position);
            hi = Vector2::Max(hi, p.position);
        }
        return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
    static Rect UvBounds(const std::vector<CanvasVertex>& v) {
        Vector2 lo = v.at(0).uv, hi = lo;
        for (const auto& p : v) {
            lo = Vector2::Min(lo, p.uv);
            hi = Vector2::Max(hi, p.uv);
        }
        return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
    static float SignedArea(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c) {
        Vector2 u = b.position - a.position, w = c.position - a.position;
        return 0.5f * (u.x * w.y - u.y * w.x);
    }
};

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

struct LinearFill {
    FillMethod method;
    FillOrigin origin;
    float amount;
    Rect rect, uv;  // expected: on the canvas, and of the texture
};

const LinearFill kLinearFills[] = {
    {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {100, 100, 100, 200}, {0, 0, 0.25f, 1}},
    {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {400, 100, 100, 200}, {0.75f, 0, 0.25f, 1}},
    {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {100, 100, 400, 100}, {0, 0, 1, 0.5f}},
    {FillMethod::Vertical, FillOrigin::Top, 0.3f, {100, 240, 400, 60}, {0, 0.7f, 1, 0.3f}},
    {FillMethod::Horizontal, FillOrigin::Left, 1.7f, {100, 100, 400, 200}, {0, 0, 1, 1}},
};

struct RadialFill {
    FillOrigin origin;
    bool clockwise;
    float amount;
    // The quadrant or half the wedge lies in: signs of (x - centre) and (y - centre) that every
    // vertex must respect (0: either side).
    int sx, sy;
};

const RadialFill kRadialFills[] = {
    {FillOrigin::Top, true, 0.25f, 1, 1},    {FillOrigin::Top, false, 0.25f, -1, 1},
    {FillOrigin::Top, true, 0.125f, 1, 1},   {FillOrigin::Bottom, true, 0.5f, -1, 0},
    {FillOrigin::Right, false, 0.25f, 1, 1}, {FillOrigin::Left, true, 0.25f, -1, 1},
    {FillOrigin::Right, true, 0.75f, 0, 0},  {FillOrigin::Bottom, false, 0.625f, 0, 0},
};

}  // namespace

TEST_F(ImageTest, LinearFillsCutTheQuadAndItsTextureAlike) {
    Image* img = MakeImage();
    img->sprite = Sprite(std::make_shared<Texture2D>(8, 8));
    img->type = ImageType::Filled;
    for (const LinearFill& f : kLinearFills) {
        img->fillMethod = f.method;
        img->fillOrigin = f.origin;
        img->fillAmount = f.amount;
        const auto& v = Drawn();
        ASSERT_EQ(v.size(), 6u);
        std::string what = std::to_string(static_cast<int>(f.method)) + "/" +
                           std::to_string(static_cast<int>(f.origin)) + " " +
                           std::to_string(f.amount);
        ExpectRect(Bounds(v), f.rect, what);
        ExpectRect(UvBounds(v), f.uv, what);
    }
}

TEST_F(ImageTest, NothingIsDrawnAtZeroFillAndAFullWheelIsOneQuad) {
    Image* img = MakeImage();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillAmount = 0;
    EXPECT_TRUE(Drawn().empty());
    img->fillAmount = 1;
    EXPECT_EQ(Drawn().size(), 6u);
}

TEST_F(ImageTest, RadialWedgeCoversItsShareInTheRightQuadrants) {
    Image* img = MakeImage();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    const Vector2 centre(300, 200);
    for (const RadialFill& f : kRadialFills) {
        img->fillOrigin = f.origin;
        img->fillClockwise = f.clockwise;
        img->fillAmount = f.amount;
        const auto& v = Drawn();
        std::string what = std::to_string(static_cast<int>(f.origin)) +
                           (f.clockwise ? " cw " : " ccw ") + std::to_string(f.amount);
        ASSERT_EQ(v.size() % 3, 0u) << what;
        ASSERT_FALSE(v.empty()) << what;
        float area = 0;
        for (std::size_t i = 0; i < v.size(); i += 3) {
            float a = SignedArea(v[i], v[i + 1], v[i + 2]);
            EXPECT_GE(a, 0.0f) << what << ": triangles wind counter-clockwise";
            area += a;
        }
        // Multiples of 1/8 turn end on a corner or an edge's middle: exact shares of the rect.
        EXPECT_NEAR(area / (400 * 200), f.amount, 1e-4f) << what;
        for (const auto& p : v) {
            // Zero signs multiply to zero and always pass.
            EXPECT_GE((p.position.x - centre.x) * static_cast<float>(f.sx), -1e-3f) << what;
            EXPECT_GE((p.position.y - centre.y) * static_cast<float>(f.sy), -1e-3f) << what;
            // Texture coordinates follow the position across the rect.
            EXPECT_NEAR(p.uv.x, (p.position.x - 100) / 400, 1e-4f) << what;
            EXPECT_NEAR(p.uv.y, (p.position.y - 100) / 200, 1e-4f) << what;
        }
    }
}

TEST_F(ImageTest, RadialAngleIsMeasuredInTheRectsOwnSquare) {
    // A tenth of a turn clockwise from the top ends on the top edge at tan(36 deg) of the half
    // width from the middle, however wide the rect.
    Image* img = MakeImage();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = FillOrigin::Top;
    img->fillAmount = 0.1f;
    const auto& v = Drawn();
    float farthest = 0;
    for (const auto& p : v) {
        EXPECT_GE(p.position.y, 200.0f - 1e-3f);
        farthest = std::max(farthest, p.position.x);
    }
    EXPECT_NEAR(farthest, 300 + 200 * std::tan(36 * Mathf::Deg2Rad), 1e-2f);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteAtThePivot) {
    Image* img = MakeImage();
    img->sprite = Sprite::FromPixels(std::make_shared<Texture2D>(64, 64), {0, 0, 64, 16});
    img->preserveAspect = true;
    // The same 400 x 200 rect at (100, 100) with three pivots; the 4:1 picture is 100 high.
    const struct {
        Vector2 pivot;
        float pictureY;
    } cases[] = {{{0, 0}, 100}, {{0.5f, 0.5f}, 150}, {{0, 1}, 200}};
    for (const auto& c : cases) {
        RectTransform* rt = img->rectTransform();
        rt->pivot = c.pivot;
        rt->anchoredPosition = Vector2(100, 100) + Vector2(400, 200) * c.pivot;
        ExpectRect(Bounds(Drawn()), {100, c.pictureY, 400, 100},
                   "pivot y " + std::to_string(c.pivot.y));
    }
    ExpectRect(UvBounds(Drawn()), {0, 0, 1, 0.25f}, "uv");
}
