// Named eases: exact ends for every curve, values in the middle worked out by hand from
// Penner's equations, the shape of each family (monotone, overshooting, symmetric), custom
// Back / Elastic parameters, and parsing names from content files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

namespace {

using Engine::Ease;
using Engine::EaseEvaluate;
using Engine::EaseName;
using Engine::EaseParams;

// The cast is unchecked, so callers keep i below kEaseCount. The loops over that count reach each
// ease only while the enumerators run without gaps from 0.
Ease At(int i) { return static_cast<Ease>(i); }

// The comparisons are exact on purpose: a curve that stops a rounding error short would leave a
// finished tween beside its target.
TEST(EaseTest, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (int i = 0; i < Engine::kEaseCount; ++i) {
        Ease e = At(i);
        EXPECT_EQ(EaseEvaluate(e, 0.0f), 0.0f) << EaseName(e);
        // Some formulas miss this end by themselves. 1 - 2^(-10t) gives about 0.99902 at t = 1,
        // and the OutElastic equation in the table below gives about 1.0005, so the end has to be
        // pinned apart from the curve.
        EXPECT_EQ(EaseEvaluate(e, 1.0f), 1.0f) << EaseName(e);
        // Times outside 0..1 are clamped, so tweens never run past their ends.
        EXPECT_EQ(EaseEvaluate(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseEvaluate(e, 1.5f), 1.0f) << EaseName(e);
        // NaN compares false with every number, so a clamp made of plain comparisons can let it
        // through. It has to land on the start value.
        EXPECT_EQ(EaseEvaluate(e, NAN), 0.0f) << EaseName(e);
    }
}

// Out rows mirror In rows as 1 - In(1 - t). InOut rows squeeze the In curve into the first half:
// InOutQuad at 0.25 is half of InQuad at 0.5, 0.5 * 0.25 = 0.125, and at 0.75 it is 1 - 0.125 =
// 0.875.
TEST(EaseTest, MiddleValuesMatchTheEquations) {
    const double pi = 3.14159265358979323846;
    struct Case {
        Ease ease;
        float t;
        // Held in double so that rounding in the table itself stays far below the 2e-6 tolerance,
        // which is left for the float evaluation.
        double expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3},
        {Ease::InQuad, 0.5f, 0.25},
        {Ease::OutQuad, 0.5f, 0.75},
        {Ease::Unset, 0.5f, 0.75},  // the default ease
        {Ease::InOutQuad, 0.25f, 0.125},
        {Ease::InOutQuad, 0.75f, 0.875},
        {Ease::InCubic, 0.5f, 0.125},
        {Ease::OutCubic, 0.5f, 0.875},
        {Ease::InOutCubic, 0.75f, 0.9375},
        {Ease::InQuart, 0.5f, 0.0625},
        {Ease::OutQuart, 0.5f, 0.9375},
        {Ease::InQuint, 0.5f, 0.03125},
        {Ease::OutQuint, 0.5f, 0.96875},
        {Ease::InOutQuint, 0.25f, 0.015625},
        {Ease::InSine, 0.5f, 1.0 - std::cos(pi / 4)},
        {Ease::OutSine, 0.5f, std::sin(pi / 4)},
        {Ease::InOutSine, 0.25f, 0.5 * (1.0 - std::cos(pi / 4))},
        {Ease::InExpo, 0.5f, 1.0 / 32},
        {Ease::OutExpo, 0.5f, 1.0 - 1.0 / 32},
        {Ease::InOutExpo, 0.25f, 0.5 / 32},
        {Ease::InCirc, 0.5f, 1.0 - std::sqrt(0.75)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75)},
        {Ease::InOutCirc, 0.25f, 0.5 * (1.0 - std::sqrt(0.75))},
        // Back with overshoot s = 1.70158: t^2 ((s + 1) t - s).
        {Ease::InBack, 0.5f, 0.25 * (2.70158 * 0.5 - 1.70158)},
        {Ease::OutBack, 0.5f, 1.0 - 0.25 * (2.70158 * 0.5 - 1.70158)},
        // Bounce: the parabola pieces 7.5625 t^2 (+ offsets) of each bounce.
        {Ease::OutBounce, 0.2f, 7.5625 * 0.04},
        {Ease::OutBounce, 0.5f, 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75},
        {Ease::OutBounce, 0.8f, 7.5625 * std::pow(0.8 - 2.25 / 2.75, 2) + 0.9375},
        {Ease::OutBounce, 0.95f, 7.5625 * std::pow(0.95 - 2.625 / 2.75, 2) + 0.984375},
        {Ease::InBounce, 0.5f, 1.0 - (7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75)},
        // Elastic, amplitude 1 and period 0.3 (phase shift 0.075).
        {Ease::OutElastic, 0.5f, std::pow(2.0, -5.0) * std::sin((0.5 - 0.075) * 2 * pi / 0.3) + 1},
        {Ease::InElastic, 0.5f, -std::pow(2.0, -5.0) * std::sin((-0.5 - 0.075) * 2 * pi / 0.3)},
        {Ease::OutElastic, 0.1f, std::pow(2.0, -1.0) * std::sin((0.1 - 0.075) * 2 * pi / 0.3) + 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 2e-6)
            << EaseName(c.ease) << "(" << c.t << ")";
}

TEST(EaseTest, PolynomialSineExpoAndCircEasesRiseSteadilyWithinZeroToOne) {
    const Ease steady[] = {
        Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
        Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
        Ease::InQuart,    Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,
        Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo, Ease::InCirc,
        Ease::OutCirc,    Ease::InOutCirc, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce};
    for (Ease e : steady) {
        float previous = 0.0f;
        // Bounce curves fall back between their hits, so they are held to the 0..1 range only.
        bool monotone = e != Ease::InBounce && e != Ease::OutBounce && e != Ease::InOutBounce;
        for (int i = 1; i <= 1000; ++i) {
            float v = EaseEvaluate(e, i / 1000.0f);
            ASSERT_GE(v, 0.0f) << EaseName(e) << " at " << i / 1000.0f;
            ASSERT_LE(v, 1.0f) << EaseName(e) << " at " << i / 1000.0f;
            if (monotone) {
                ASSERT_GE(v, previous) << EaseName(e) << " at " << i / 1000.0f;
            }
            previous = v;
        }
    }
}

// Point symmetry means f(t) + f(1 - t) = 1. InOutQuad gives 2 * 0.01 = 0.02 at 0.1 and 0.98 at
// 0.9.
TEST(EaseTest, InOutEasesPassTheMiddleAtHalfAndArePointSymmetric) {
    const Ease inOut[] = {Ease::InOutSine,    Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                          Ease::InOutQuint,   Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutBack,
                          Ease::InOutElastic, Ease::InOutBounce};
    for (Ease e : inOut) {
        EXPECT_NEAR(EaseEvaluate(e, 0.5f), 0.5f, 1e-6f) << EaseName(e);
        for (float t : {0.1f, 0.23f, 0.4f})
            EXPECT_NEAR(EaseEvaluate(e, t) + EaseEvaluate(e, 1.0f - t), 1.0f, 1e-5f)
                << EaseName(e) << " at " << t;
    }
}

TEST(EaseTest, BackAndElasticOvershoot) {
    // Each starts at the opposite end of the range, so the samples at 0 and 1 already replace
    // both.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        float v = EaseEvaluate(Ease::InOutBack, i / 1000.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // The 1.525 factor gives each half the usual ~10% overshoot.
    EXPECT_LT(lowest, -0.09f);
    // With s = 1.70158 * 1.525, about 2.595, the first half dips to about -0.100 near t = 0.24.
    // Without the factor it would reach only about -0.05 and fail the bound above.
    EXPECT_GT(lowest, -0.11f);
    EXPECT_GT(highest, 1.09f);
    EXPECT_LT(highest, 1.11f);

    // By the table's equations these are about -0.080 and 1.080 for Back, then 1.354 and -0.354
    // for Elastic, where the sine is at its crest. Each pair mirrors around the middle.
    EXPECT_LT(EaseEvaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(EaseEvaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(EaseEvaluate(Ease::OutElastic, 0.15f), 1.0f);
    EXPECT_LT(EaseEvaluate(Ease::InElastic, 0.85f), 0.0f);
}

TEST(EaseTest, CustomParametersReshapeBackAndElastic) {
    // No overshoot turns InBack into InCubic.
    EaseParams none;
    // With s = 0, t^2 ((s + 1) t - s) reduces to t^3. The other parameters keep their defaults.
    none.overshoot = 0.0f;
    for (float t : {0.2f, 0.5f, 0.9f})
        EXPECT_NEAR(EaseEvaluate(Ease::InBack, t, none), t * t * t, 1e-6f);

    // A larger amplitude swings further; the ends stay exact.
    EaseParams strong;
    strong.amplitude = 2.0f;
    float peakDefault = 0.0f, peakStrong = 0.0f;
    for (int i = 1; i < 1000; ++i) {
        // The default curve peaks at about 1.37 near t = 0.135, so the stronger one has to pass
        // about 1.57.
        peakDefault = std::max(peakDefault, EaseEvaluate(Ease::OutElastic, i / 1000.0f));
        peakStrong = std::max(peakStrong, EaseEvaluate(Ease::OutElastic, i / 1000.0f, strong));
    }
    EXPECT_GT(peakStrong, peakDefault + 0.2f);
    EXPECT_EQ(EaseEvaluate(Ease::OutElastic, 1.0f, strong), 1.0f);
}

TEST(EaseTest, NamesRoundTripAndParseIgnoringCase) {
    // Starts at 1 because a name that fails to parse also yields a valid enumerator, Unset, which
    // therefore cannot prove a round trip.
    for (int i = 1; i < Engine::kEaseCount; ++i)
        EXPECT_EQ(Engine::ParseEase(EaseName(At(i))), At(i)) << EaseName(At(i));
    EXPECT_EQ(Engine::ParseEase("outquad"), Ease::OutQuad);
    EXPECT_EQ(Engine::ParseEase("INOUTBOUNCE"), Ease::InOutBounce);
    // "Out" and "OutQuadd" rule out prefix matches in either direction. Callers cannot tell the
    // word "Unset" from a misspelt name, as both give the same result.
    for (const char* bad : {"", "Out", "OutQuadd", "Flash", "Unset"})
        EXPECT_EQ(Engine::ParseEase(bad), Ease::Unset) << bad;
}

}  // namespace
