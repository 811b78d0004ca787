// The 2D layer: batching, clipping, text layout and measuring, UTF-8.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

using namespace Engine;

namespace {

// Canvas2D is used through static calls, so the vertices, batches and canvas size left by one test
// would still be there in the next. Ending the frame on both sides lets each test count from an
// empty layer.
class Canvas2DTest : public ::testing::Test {
protected:
    void SetUp() override { Canvas2D::EndFrame(); }
    void TearDown() override {
        Canvas2D::EndFrame();
        Canvas2D::SetCanvasSize({0, 0});
    }
    static const std::shared_ptr<Font>& font() {
        const auto& f = Font::Default();
        return f;
    }
    // Bounding box of the vertices drawn so far.
    static Rect DrawnBox() {
        // at(0) throws when nothing has been drawn, so a missing draw fails the test instead of
        // giving a box of zeros.
        const auto& v = Canvas2D::vertices();
        Vector2 mn = v.at(0).position, mx = mn;
        for (const auto& p : v) {
            mn = Vector2::Min(mn, p.position);
            mx = Vector2::Max(mx, p.position);
        }
        return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
    }
};

// A macro rather than a helper function, because GTEST_SKIP returns from the function it is
// written in. It has to expand in the test body, ahead of anything that uses the font.
#define REQUIRE_FONT() \
    if (!font()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)"

}  // namespace

TEST_F(Canvas2DTest, QuadsSharingATextureAndClipShareABatch) {
    auto tex = std::make_shared<Texture2D>(4, 4);
    Canvas2D::DrawQuad({0, 0, 10, 10}, nullptr, Color::red());
    Canvas2D::DrawQuad({10, 0, 10, 10}, nullptr, Color::green());
    Canvas2D::DrawQuad({20, 0, 10, 10}, tex, Color::white());
    Canvas2D::PushClipRect({0, 0, 15, 15});
    // This quad lies wholly outside the clip (x from 30, clip ends at 15) and still adds its six
    // vertices. A clip is stored with the batch and does not cut the geometry.
    Canvas2D::DrawQuad({30, 0, 10, 10}, tex, Color::white());
    Canvas2D::PopClipRect();
    Canvas2D::DrawQuad({40, 0, 10, 10}, tex, Color::white());
    Canvas2D::DrawQuad({50, 0, 10, 10}, nullptr, Color::clear());  // invisible: skipped
    const auto& b = Canvas2D::batches();
    // Red and green merge, then come textured, textured with a clip, and textured again. The last
    // does not rejoin batch 1 although their state matches, since that would change the drawing
    // order. Five visible quads of 6 vertices make the 30 below.
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].vertexCount, 12);
    EXPECT_EQ(b[1].texture, tex.get());
    EXPECT_TRUE(b[2].clipped);
    EXPECT_FALSE(b[3].clipped);
    EXPECT_EQ(Canvas2D::vertices().size(), 30u);
}

TEST_F(Canvas2DTest, NestedClipsIntersectAndEmptyOnesDrawNothing) {
    Canvas2D::PushClipRect({0, 0, 100, 100});
    Canvas2D::PushClipRect({50, 50, 100, 100});
    Canvas2D::DrawQuad({0, 0, 10, 10}, nullptr, Color::white());
    // The second clip spans 50 to 150 and the first ends at 100, so 50 units remain on each axis.
    EXPECT_EQ(Canvas2D::batches().back().clip, Rect(50, 50, 50, 50));
    Canvas2D::PushClipRect({0, 0, 10, 10});  // outside the enclosing clip
    Canvas2D::DrawQuad({0, 0, 10, 10}, nullptr, Color::white());
    // Only the first quad is counted. It misses its clip too, but that clip has an area; the
    // second is dropped because its clip, 0 to 10 against 50 to 100, is empty.
    EXPECT_EQ(Canvas2D::vertices().size(), 6u);
}

TEST_F(Canvas2DTest, CanvasSizeDefaultsToTheScreen) {
    Screen::SetResolution(300, 600);
    EXPECT_EQ(Canvas2D::canvasSize(), Vector2(300, 600));
    Canvas2D::SetCanvasSize({1080, 1920});
    EXPECT_EQ(Canvas2D::canvasSize(), Vector2(1080, 1920));
    // The fixture restores only the canvas size, so the screen has to be put back here.
    Screen::Reset();
}

TEST_F(Canvas2DTest, TextIsPlacedByItsAlignment) {
    REQUIRE_FONT();
    const float size = 40;
    Vector2 m = Canvas2D::MeasureText("Brisk", size);
    EXPECT_GT(m.x, size * 1.5f);
    // One line measures exactly the font size in height; the font's line height only comes in from
    // the second line on.
    EXPECT_NEAR(m.y, size, 1e-3f);
    struct Case {
        TextAlignment a;
        float dx, dy;  // where the block's centre lies from the position, in block sizes
    };
    // The alignment names the point of the block that is pinned to the position, with y growing
    // upwards. LowerLeft therefore puts the centre half a block right and up, UpperRight half a
    // block left and down.
    const Case cases[] = {
        {TextAlignment::LowerLeft, 0.5f, 0.5f},    {TextAlignment::MiddleCenter, 0, 0},
        {TextAlignment::UpperRight, -0.5f, -0.5f}, {TextAlignment::UpperCenter, 0, -0.5f},
        {TextAlignment::MiddleLeft, 0.5f, 0},
    };
    for (const Case& c : cases) {
        // DrawnBox covers everything since the last EndFrame, so without this the boxes of earlier
        // cases would be included.
        Canvas2D::EndFrame();
        Canvas2D::DrawText("HHHH", {500, 500}, size, Color::white(), c.a);
        Vector2 block = Canvas2D::MeasureText("HHHH", size);
        Rect box = DrawnBox();
        // Capitals sit on the baseline and stop below the ascender, so allow a fraction of a line.
        EXPECT_NEAR(box.center().x, 500 + c.dx * block.x, size * 0.1f) << static_cast<int>(c.a);
        EXPECT_NEAR(box.center().y, 500 + c.dy * block.y, size * 0.25f) << static_cast<int>(c.a);
    }
}

TEST_F(Canvas2DTest, LinesStackDownwardsAndMeasureTheWidest) {
    REQUIRE_FONT();
    Vector2 one = Canvas2D::MeasureText("wide line", 30);
    Vector2 two = Canvas2D::MeasureText("wide line\nx", 30);
    EXPECT_FLOAT_EQ(two.x, one.x);
    // Height is size + (lines - 1) * lineHeight * size, so a second line at size 30 adds
    // lineHeight * 30.
    EXPECT_NEAR(two.y - one.y, font()->lineHeight() * 30, 1e-3f);
    Canvas2D::DrawText("A\nA", {0, 200}, 30, Color::white(), TextAlignment::UpperLeft);
    const auto& v = Canvas2D::vertices();
    ASSERT_EQ(v.size(), 12u);
    // Vertex 6 starts the second "A". Both glyphs have the same offset from their baselines, so it
    // cancels out and the line step is left, positive because the first line is higher.
    EXPECT_NEAR(v[0].position.y - v[6].position.y, font()->lineHeight() * 30, 1e-3f);
    EXPECT_EQ(Canvas2D::MeasureText("", 30), Vector2(0, 0));
}

TEST_F(Canvas2DTest, UnknownCharactersDrawAsAQuestionMark) {
    REQUIRE_FONT();
    // The three bytes form one character, so the width is that of one question mark, not three.
    EXPECT_FLOAT_EQ(Canvas2D::MeasureText("\xE4\xB8\xAD", 20).x, Canvas2D::MeasureText("?", 20).x);
    // Cyrillic and accented Latin are in the atlas.
    EXPECT_NE(font()->GetGlyph(0x0416).uv, font()->GetGlyph('?').uv);
    EXPECT_NE(font()->GetGlyph(0x00E9).uv, font()->GetGlyph('?').uv);
}

TEST(Font, DecodesUtf8) {
    struct Case {
        const char* text;
        std::vector<std::uint32_t> cps;
    };
    // For two bytes, the low 5 bits of the first and low 6 of the second are joined: C3 A9 gives 3
    // * 64 + 0x29 = 0xE9. In the last case E2 lacks its continuation byte, so it alone is
    // replaced, 0x28 is read normally and A1 is a stray. The "a" after FF is a separate literal
    // because the hex escape would otherwise swallow it.
    const Case cases[] = {
        {"Az", {'A', 'z'}},
        {"\xC3\xA9", {0xE9}},
        {"\xD0\x96x", {0x416, 'x'}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3", {0xFFFD}},  // cut short
        {"\xFF"
         "a",
         {0xFFFD, 'a'}},  // not a lead byte
        {"\xE2\x28\xA1", {0xFFFD, 0x28, 0xFFFD}},
    };
    for (const Case& c : cases) {
        std::string_view s(c.text);
        std::vector<std::uint32_t> got;
        // The loop has no step of its own: NextCodepoint moves i, and must do so on malformed
        // bytes too or this would never end.
        for (std::size_t i = 0; i < s.size();) got.push_back(Font::NextCodepoint(s, i));
        EXPECT_EQ(got, c.cps) << c.text;
    }
}

TEST(Font, AMissingFileIsOneError) {
    LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "/nonexistent/font.ttf"));
}

// The atlas is only as tall as its glyphs need, in whole blocks of 128 rows, with empty rows
// under the lowest glyph so sampling at its edge reads nothing of the atlas's border.
TEST_F(Canvas2DTest, TheFontAtlasKeepsEveryGlyphWithinItsRows) {
    REQUIRE_FONT();
    for (const auto& f : {Font::Default(), Font::Bold()}) {
        const Texture2D& atlas = *f->atlas();
        EXPECT_EQ(atlas.height() % 128, 0);
        EXPECT_LT(atlas.height(), 1024) << "the doubled height is mostly empty";
        int lowest = atlas.height();  // the bottom row of the lowest glyph
        for (std::uint32_t cp = 0x20; cp < 0x500; ++cp) {
            const Rect& uv = f->GetGlyph(cp).uv;
            EXPECT_GE(uv.xMin(), 0.0f);
            EXPECT_LE(uv.xMax(), 1.0f);
            EXPECT_LE(uv.yMax(), 1.0f);
            // Rounded, not truncated, as uv times height can land just under the whole row. Row 0
            // is the bottom one.
            lowest = std::min(lowest, static_cast<int>(std::lround(uv.yMin() * atlas.height())));
        }
        // With 0 the loop below would look at no pixels and pass.
        ASSERT_GE(lowest, 1);
        const auto& px = atlas.pixels();
        bool empty = true;
        for (std::size_t i = 0; i < static_cast<std::size_t>(lowest) * atlas.width(); ++i)
            empty = empty && px[i] == 0;
        EXPECT_TRUE(empty) << "rows under the lowest glyph hold nothing";
        // A blank atlas would pass the check above, so some ink must be found in the remaining
        // rows.
        bool inked = false;
        for (std::size_t i = static_cast<std::size_t>(lowest) * atlas.width(); i < px.size(); ++i)
            inked = inked || px[i] != 0;
        EXPECT_TRUE(inked);
    }
}
