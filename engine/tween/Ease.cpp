/*
 * Works out the easing curves that need more than a few multiplications, and converts eases to and
 * from their names. EaseEvaluate in the header clamps t, handles both ends, Linear and OutQuad
 * inline, and hands the remaining cases to EaseInside. The formulas here therefore see only t
 * strictly between 0 and 1 and need not be exact at the ends. The name table is indexed by the
 * enum's numeric value, which both name functions rely on.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/Mathf.h"

namespace Engine {
namespace {

constexpr float kTwoPi = Mathf::PI * 2.0f;

// Four parabolas of equal steepness, with k = d * d so that the first reaches 1 at t = 1/d. Each
// later one is centred on its own interval and raised so that it meets its neighbours at 1: in the
// second, the half width 0.5/d gives k * t * t = 0.25, plus 0.75. Changing one constant alone
// opens a jump at a joint.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Phase shift that makes the sine start at 0 for the given amplitude and period.
float ElasticShift(float amplitude, float period) {
    // At amplitude 1 the arcsine is a quarter turn, hence period / 4; the branch also keeps its
    // argument within 1. Amplitude 2 with period 0.3 gives 0.3 / 12 = 0.025.
    if (amplitude <= 1.0f) return period / 4.0f;
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

// Must follow the order of the Ease enum. A name left out still compiles, but shifts the later
// ones and leaves an empty last entry.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Unset",     "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",
    "OutQuad",   "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",
    "OutQuart",  "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",
    "OutExpo",   "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",
    "OutBack",   "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce",
    "OutBounce", "InOutBounce",
};

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

float detail::EaseInside(Ease ease, float t, const EaseParams& p) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - CosPi(0.5f * t);
        case Ease::OutSine:
            return SinPi(0.5f * t);
        case Ease::InOutSine:
            return 0.5f * (1.0f - CosPi(t));
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t;
            t -= 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            // Doubling t lets each half run a full curve at half height. For t = 0.75, t becomes
            // 1.5, then -0.5, and the result is 0.5 * (-0.125 + 2) = 0.9375.
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0f;
            return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t * t;
            t -= 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        case Ease::InExpo:
            // Tends to 2^-10, not 0, as t nears 0; the exact 0 comes from the clamp in
            // EaseEvaluate.
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * std::exp2(10.0f * (t - 1.0f));
            return 0.5f * (2.0f - std::exp2(-10.0f * (t - 1.0f)));
        case Ease::InCirc:
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc:
            t -= 1.0f;
            return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            t *= 2.0f;
            if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
            t -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        case Ease::InBack: {
            float s = p.overshoot;
            // Negative while t < s / (s + 1), about 0.63 for the default overshoot.
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            float s = p.overshoot;
            t -= 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // The classic 1.525 factor keeps the overshoot of each half like that of InBack.
            float s = p.overshoot * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        }
        case Ease::InElastic: {
            // The shift makes the sine equal -1 / a at the end, so the curve arrives at 1 whatever
            // the amplitude.
            float a = Mathf::Max(p.amplitude, 1.0f), s = ElasticShift(a, p.period);
            t -= 1.0f;
            return -(a * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / p.period));
        }
        case Ease::OutElastic: {
            float a = Mathf::Max(p.amplitude, 1.0f), s = ElasticShift(a, p.period);
            return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p.period) + 1.0f;
        }
        case Ease::InOutElastic: {
            float a = Mathf::Max(p.amplitude, 1.0f), s = ElasticShift(a, p.period);
            // Now runs from -1 to 1. At 0 the wave is -1 / a, so both halves give 0.5 and join
            // there.
            t = t * 2.0f - 1.0f;
            float wave = std::sin((t - s) * kTwoPi / p.period);
            if (t < 0.0f) return -0.5f * a * std::exp2(10.0f * t) * wave;
            return 0.5f * a * std::exp2(-10.0f * t) * wave + 1.0f;
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

Ease ParseEase(std::string_view name) {
    // Skips index 0: "Unset" and an unknown name both end in the same return, so callers cannot
    // tell them apart.
    for (int i = 1; i < kEaseCount; ++i)
        if (EqualsIgnoreCase(name, kNames[i])) return static_cast<Ease>(i);
    return Ease::Unset;
}

std::string_view EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : kNames[0];
}

}  // namespace Engine
