// Holding the target frame rate on the browser's animation frames: which frames step, from
// synthetic animation-frame timestamps (no browser, no clock).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/platform/web/portable/WebFrameSkipper.h"

using namespace Engine;

namespace {

// Drives a skipper with `frames` animation frames of a `hz` display, each up to `jitterMs`
// early or late (fixed seed); returns how many stepped.
int Steps(WebFrameSkipper& s, double& now, double hz, int frames, int target, double jitterMs = 0,
          std::string* pattern = nullptr) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-jitterMs, jitterMs);
    int steps = 0;
    for (int i = 0; i < frames; ++i) {
        now += 1000.0 / hz;
        const bool step = s.ShouldStep(now + (jitterMs > 0 ? jitter(rng) : 0), target);
        steps += step;
        if (pattern) *pattern += step ? 'x' : '.';
    }
    return steps;
}

TEST(WebFrameSkipper, StepsAtTheTargetRateOnAnyDisplay) {
    struct Case {
        double hz;
        int target;
        double jitterMs;
        int stepsPer10s;
    };
    const Case cases[] = {
        {60, -1, 0, 600},    {120, -1, 0, 1200},  // no target: the display's rate
        {60, 60, 0, 600},    {60, 60, 3, 600},    // the display's own rate
        {60, 144, 2, 600},                        // more than the display can give
        {59.94, 60, 1, 599},                      // a display a hair slower than the target
        {60, 30, 0, 300},    {60, 30, 3, 300},    // every other frame, even with jitter
        {60, 20, 2, 200},    {60, 45, 0, 450},    // one in three; three in four
        {120, 60, 1.5, 600}, {120, 30, 0, 300},   // a fast phone held to the game's rate
        {90, 60, 1, 600},
    };
    for (const Case& c : cases) {
        WebFrameSkipper s;
        double now = 1000;
        const int frames = static_cast<int>(c.hz * 10 + 0.5);
        const int steps = Steps(s, now, c.hz, frames, c.target, c.jitterMs);
        EXPECT_NEAR(steps, c.stepsPer10s, 1)
            << c.hz << " Hz, target " << c.target << ", jitter " << c.jitterMs << " ms";
    }
}

TEST(WebFrameSkipper, SkippedFramesAreSpreadEvenly) {
    // Frames shown in a steady rhythm, not bursts then gaps.
    WebFrameSkipper s;
    double now = 0;
    std::string pattern;
    Steps(s, now, 60, 12, 30, 3, &pattern);
    EXPECT_EQ(pattern, "x.x.x.x.x.x.");
    WebFrameSkipper t;
    pattern.clear();
    Steps(t, now, 60, 16, 45, 0, &pattern);
    EXPECT_EQ(pattern, "xx.xxx.xxx.xxx.x");
}

TEST(WebFrameSkipper, APauseOrASlowGameDoesNotRaceToCatchUp) {
    WebFrameSkipper s;
    double now = 0;
    Steps(s, now, 60, 120, 30);
    EXPECT_NEAR(s.displayIntervalMs(), 1000.0 / 60, 1e-6);
    // The tab was hidden for five seconds: the first frame back steps, then the cadence goes
    // on as before instead of stepping every frame to make up the lost time.
    now += 5000;
    std::string pattern;
    Steps(s, now, 60, 8, 30, 0, &pattern);
    EXPECT_EQ(pattern, "x.x.x.x.");
    EXPECT_NEAR(s.displayIntervalMs(), 1000.0 / 60, 1e-6) << "a pause is not the display's rate";

    // The browser drops to 20 frames a second (a game too slow for its target of 30): every
    // frame steps. Back at 60 Hz the step that was already due comes at once, then the
    // target's cadence.
    EXPECT_EQ(Steps(s, now, 20, 40, 30), 40);
    pattern.clear();
    Steps(s, now, 60, 12, 30, 0, &pattern);
    EXPECT_EQ(pattern, "xx.x.x.x.x.x");
}

TEST(WebFrameSkipper, TheTargetIsReadAtEachFrame) {
    WebFrameSkipper s;
    double now = 0;
    EXPECT_EQ(Steps(s, now, 60, 60, 30), 30);
    EXPECT_EQ(Steps(s, now, 60, 60, -1), 60) << "target removed";
    EXPECT_EQ(Steps(s, now, 60, 60, 20), 20) << "a new target";
}

}  // namespace
