// The fade overlay: both directions on unscaled time (also under slow motion and a paused
// game), the curve clamped to 0..1, the colour's alpha ignored, and where each fade leaves the
// overlay.
#include <gtest/gtest.h>

#include "tests/ui/ScreenFixture.h"

namespace {

using namespace ScreenTest;

// Runs the overlay's fades as coroutines and watches the image's alpha, the shown state and
// whether the routine is still running. FadeOut ends opaque and shown, FadeIn ends transparent and
// hidden. SetUp builds and starts the screens, so fadeImage is already found when a test begins.
// Alpha reads through that image and must not be called once it is destroyed.
class ScreenFadeTest : public ScreenFixture {
public:
    void SetUp() override {
        Build();
        world.Step();
    }
    float Alpha() const { return fade->fadeImage->color.a; }
    CoroutineHandle Run(Coroutine routine) { return fade->StartCoroutine(std::move(routine)); }
    bool Running(CoroutineHandle h) { return world.coroutines().IsRunning(h); }
};

TEST_F(ScreenFadeTest, FindsTheImageOnItsContentNode) {
    ASSERT_TRUE(fade->fadeImage);
    EXPECT_EQ(fade->fadeImage->gameObject(), fade->parentGO.get());
}

TEST_F(ScreenFadeTest, LinearHalfSecondFadeIsHalfWayAfterAQuarterSecondOfRealTime) {
    struct Case {
        float timeScale;
        bool toOpaque;
    };
    // Scaled time would give itself away: at 0.25 the fade would be an eighth done after a quarter
    // second instead of half, and at 0 it would not move.
    const Case cases[] = {{1.0f, true},  {0.25f, true},  {0.0f, true},
                          {1.0f, false}, {0.25f, false}, {0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << " out " << c.toOpaque);
        Time::SetTimeScale(c.timeScale);
        const Color grey(0.2f, 0.4f, 0.6f, 1.0f);
        auto h = Run(c.toOpaque ? fade->FadeOut(0.5f, grey) : fade->FadeIn(0.5f, grey));
        EXPECT_TRUE(fade->isShown());
        world.StepSeconds(0.25);
        // The tolerance is the change of alpha in one frame, (1/60) / 0.5, or about 0.033.
        EXPECT_NEAR(Alpha(), 0.5f, 1.0f / 60 / 0.5f);
        EXPECT_TRUE(Running(h));
        // 0.55 s in total, just past the duration. The end value is then compared exactly, since
        // the fade must land on it and not merely come near.
        world.StepSeconds(0.3);
        EXPECT_FALSE(Running(h));
        EXPECT_EQ(Alpha(), c.toOpaque ? 1.0f : 0.0f);
        EXPECT_EQ(fade->isShown(), c.toOpaque);
        // Alpha is set to 1 on the copy, so only the colour channels are compared.
        EXPECT_EQ(fade->fadeImage->color.WithAlpha(1), grey);
    }
}

TEST_F(ScreenFadeTest, AlphaOfTheColourArgumentIsNotUsed) {
    auto h = Run(fade->FadeOut(0.5f, Color(1, 0, 0, 0.2f)));
    world.StepSeconds(0.6);
    EXPECT_FALSE(Running(h));
    EXPECT_EQ(fade->fadeImage->color, Color(1, 0, 0, 1));
}

TEST_F(ScreenFadeTest, CurveValuesOutsideZeroToOneAreClamped) {
    // Undershoots below 0 early and overshoots past 1 late.
    fade->fadeCurve = AnimationCurve({{0.0f, -0.5f, 0, 0}, {0.9f, 1.5f, 0, 0}, {1.0f, 1.0f, 0, 0}});
    // Both start outside the possible range, so the first sample replaces them.
    float lowest = 2, highest = -1;
    auto h = Run(fade->FadeOut(0.5f, Color::black()));
    // Samples are taken while the fade runs, to catch the clamped dips and peaks between its ends.
    while (Running(h)) {
        lowest = std::min(lowest, Alpha());
        highest = std::max(highest, Alpha());
        world.Step();
    }
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(highest, 1.0f);
}

TEST_F(ScreenFadeTest, ZeroOrNegativeDurationsJumpToTheEnd) {
    const float durations[] = {0.0f, -1.0f};
    for (float d : durations) {
        SCOPED_TRACE(d);
        auto out = Run(fade->FadeOut(d, Color::black()));
        // No frame has been stepped: a fade without length must finish inside the call that starts
        // it, and a negative length counts as zero.
        EXPECT_FALSE(Running(out));
        EXPECT_EQ(Alpha(), 1.0f);
        EXPECT_TRUE(fade->isShown());
        auto in = Run(fade->FadeIn(d, Color::black()));
        EXPECT_FALSE(Running(in));
        EXPECT_EQ(Alpha(), 0.0f);
        EXPECT_FALSE(fade->isShown());
    }
}

TEST_F(ScreenFadeTest, AFadeWithoutImageStillSwitchesTheOverlay) {
    // Destroyed at once, so the fades run without an image from their first frame. Showing and
    // hiding the overlay must not depend on it.
    DestroyImmediate(fade->fadeImage.get());
    auto h = Run(fade->FadeOut(0.2f, Color::black()));
    world.StepSeconds(0.3);
    EXPECT_FALSE(Running(h));
    EXPECT_TRUE(fade->isShown());
    h = Run(fade->FadeIn(0.2f, Color::black()));
    world.StepSeconds(0.3);
    EXPECT_FALSE(fade->isShown());
}

}  // namespace
