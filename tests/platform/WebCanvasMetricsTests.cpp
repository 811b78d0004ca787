// The canvas's sizing arithmetic: CSS size, device pixel ratio and safe-area insets to the
// drawing buffer, the density and the safe area Screen gets, and event positions to pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/web/portable/WebCanvasMetrics.h"

using namespace Engine;

namespace {

// WebCanvasMetrics::Compute turns the page's numbers into a buffer size, a density and a safe
// area, and these tests check it as plain arithmetic without a page. One table covers real screens
// and unusable input, for which the not-a-number and infinite constants serve. The other tests
// check that ToPixels agrees with the computed buffer size and that equality notices each input
// that matters.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Density is 96 times the ratio, so 3 gives 288 and 2.625 gives 252. Insets are scaled by the
// ratio and measured from the bottom left: in the portrait phone the bottom inset 34 * 3 = 102
// becomes the safe area's y, and the top inset 47 * 3 = 141 comes off its height.
TEST(WebCanvasMetrics, BufferDensityAndSafeAreaFollowThePage) {
    struct Case {
        const char* name;
        double cssW, cssH, ratio;
        WebInsets insets;  // left, top, right, bottom
        int w, h;
        float dpi;
        Rect safe;  // origin bottom-left
    };
    // A ratio that is zero, negative or not a number counts as 1. Sizes that are zero, negative,
    // not a number or infinite give a side of 1 pixel, and a huge finite one stops at 16384.
    // Insets that are negative or not finite count as none, and insets that leave no room (500 +
    // 400 of 844) give the whole buffer.
    const Case cases[] = {
        {"desktop window", 540, 960, 1, {}, 540, 960, 96, {0, 0, 540, 960}},
        {"notched phone, portrait",
         390,
         844,
         3,
         {0, 47, 0, 34},
         1170,
         2532,
         288,
         {0, 102, 1170, 2532 - 102 - 141}},
        {"notched phone, landscape",
         844,
         390,
         3,
         {47, 0, 47, 21},
         2532,
         1170,
         288,
         {141, 63, 2532 - 282, 1170 - 63}},
        // 411.43 x 866.29 CSS pixels at 2.625 is a 1080 x 2274 screen.
        {"fractional ratio",
         1080 / 2.625,
         2274 / 2.625,
         2.625,
         {0, 24, 0, 0},
         1080,
         2274,
         252,
         {0, 0, 1080, 2274 - 63}},
        {"page gives no ratio", 300, 500, 0, {}, 300, 500, 96, {0, 0, 300, 500}},
        {"ratio not a number", 300, 500, kNaN, {}, 300, 500, 96, {0, 0, 300, 500}},
        {"negative ratio", 300, 500, -2, {}, 300, 500, 96, {0, 0, 300, 500}},
        {"hidden canvas", 0, 0, 2, {}, 1, 1, 192, {0, 0, 1, 1}},
        {"bogus sizes", -5, kNaN, 2, {}, 1, 1, 192, {0, 0, 1, 1}},
        {"absurd size", 1e9, kInf, 2, {}, 16384, 1, 192, {0, 0, 16384, 1}},
        {"insets cover everything",
         390,
         844,
         2,
         {0, 500, 0, 400},
         780,
         1688,
         192,
         {0, 0, 780, 1688}},
        {"bogus insets", 390, 844, 2, {-10, kNaN, kInf, -1}, 780, 1688, 192, {0, 0, 780, 1688}},
    };
    for (const Case& c : cases) {
        const WebCanvasMetrics m = WebCanvasMetrics::Compute(c.cssW, c.cssH, c.ratio, c.insets);
        EXPECT_EQ(m.drawableWidth(), c.w) << c.name;
        EXPECT_EQ(m.drawableHeight(), c.h) << c.name;
        EXPECT_FLOAT_EQ(m.dpi(), c.dpi) << c.name;
        EXPECT_EQ(m.safeArea(), c.safe) << c.name << ": " << m.safeArea().x << ',' << m.safeArea().y
                                        << ' ' << m.safeArea().width << 'x' << m.safeArea().height;
    }
}

// Positions must scale by buffer size over CSS size, not by the ratio. For 333.3 at 1.5 the
// product is 499.95, which no whole buffer width equals, so multiplying by the ratio would miss
// the edge by far more than the 1e-3 allowed here.
TEST(WebCanvasMetrics, EventPositionsReachTheBufferEdgesWithYFlipped) {
    struct Case {
        double cssW, cssH, ratio;
    };
    // Whole and fractional ratios, and a CSS size whose buffer rounds a fraction away.
    for (const Case c :
         {Case{400, 800, 2}, Case{1080 / 2.625, 2274 / 2.625, 2.625}, Case{333.3, 600.7, 1.5}}) {
        const WebCanvasMetrics m = WebCanvasMetrics::Compute(c.cssW, c.cssH, c.ratio);
        const float w = static_cast<float>(m.drawableWidth());
        const float h = static_cast<float>(m.drawableHeight());
        const Vector2 topLeft = m.ToPixels(0, 0);
        // The CSS size itself is used as the far corner, so it must land on the buffer's full
        // width and on y = 0.
        const Vector2 bottomRight = m.ToPixels(c.cssW, c.cssH);
        const Vector2 centre = m.ToPixels(c.cssW / 2, c.cssH / 2);
        EXPECT_FLOAT_EQ(topLeft.x, 0) << c.ratio;
        EXPECT_FLOAT_EQ(topLeft.y, h) << c.ratio;
        EXPECT_NEAR(bottomRight.x, w, 1e-3) << c.ratio;
        EXPECT_NEAR(bottomRight.y, 0, 1e-3) << c.ratio;
        EXPECT_NEAR(centre.x, w / 2, 1e-3) << c.ratio;
        EXPECT_NEAR(centre.y, h / 2, 1e-3) << c.ratio;
    }
}

TEST(WebCanvasMetrics, EqualPagesGiveEqualMetrics) {
    // The canvas compares metrics to decide whether Screen changes: the insets count too.
    const WebCanvasMetrics a = WebCanvasMetrics::Compute(390, 844, 3);
    EXPECT_EQ(a, WebCanvasMetrics::Compute(390, 844, 3));
    // Buffer size and density are the same here and only the safe area differs, so comparing sizes
    // alone would miss the change.
    EXPECT_NE(a, WebCanvasMetrics::Compute(390, 844, 3, {0, 47, 0, 34}));
    EXPECT_NE(a, WebCanvasMetrics::Compute(390, 844, 2));
}

}  // namespace
