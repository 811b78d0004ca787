#pragma once
// Named easing curves (Robert Penner's equations). Each maps normalised time t in 0..1 to an
// eased fraction; every curve gives exactly 0 at t = 0 and exactly 1 at t = 1 (t is clamped to
// 0..1 first), while Back and Elastic overshoot in between.
#include <string_view>

namespace Engine {

enum class Ease : unsigned char {
    Unset,  // "not chosen": tweens read it as the default ease (OutQuad)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Shape parameters of the Back and Elastic families.
struct EaseParams {
    float overshoot = 1.70158f;  // Back: about 10% overshoot
    float amplitude = 1.0f;      // Elastic: peak height; values below 1 are taken as 1
    float period = 0.3f;         // Elastic: oscillation period as a fraction of the duration
};

namespace detail {
// The curves that need more than a few multiplications; t is strictly inside 0..1.
float EaseInside(Ease ease, float t, const EaseParams& params);

// cos(pi * x) for x in 0..1 and sin(pi * x) for x in 0..0.5, as the sine curves use them:
// series on a quarter turn either side of zero (the C library's way, within one unit in the
// last place and rising or falling steadily), but our own, so the same on every platform; the
// tween lane works them out eight at a time with exactly these operations (keep both in step).
inline constexpr float kSinPiTerms[5] = {3.14159265f, -5.16771278f, 2.55016404f, -0.599264529f,
                                         0.0821458866f};
inline constexpr float kCosPiTerms[6] = {1.0f,         -4.93480220f, 4.05871213f,
                                         -1.33526277f, 0.235330630f, -0.0258068914f};
// sin(pi * y), cos(pi * y) for |y| <= 0.25.
inline float SinPiNear(float y) {
    const float y2 = y * y;
    float p = kSinPiTerms[4];
    for (int i = 3; i >= 0; --i) p = kSinPiTerms[i] + y2 * p;
    return y * p;
}
inline float CosPiNear(float y) {
    const float y2 = y * y;
    float p = kCosPiTerms[5];
    for (int i = 4; i >= 0; --i) p = kCosPiTerms[i] + y2 * p;
    return p;
}
// The reductions are exact: 0.5 - x for x in 0.25..1, 1 - x for x in 0.5..1.
inline float CosPi(float x) {
    if (x <= 0.25f) return CosPiNear(x);
    if (x <= 0.75f) return SinPiNear(0.5f - x);
    return -CosPiNear(1.0f - x);
}
inline float SinPi(float x) { return x <= 0.25f ? SinPiNear(x) : CosPiNear(0.5f - x); }
}  // namespace detail

// Inline because every running tween calls it every frame: the cheapest curves (the default
// among them) cost no call.
inline float EaseEvaluate(Ease ease, float t, const EaseParams& params) {
    // Clamping first makes both ends exact for every curve, whatever rounding the formulas do.
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::OutQuad || ease == Ease::Unset) return -t * (t - 2.0f);
    if (ease == Ease::Linear) return t;
    return detail::EaseInside(ease, t, params);
}
inline float EaseEvaluate(Ease ease, float t) { return EaseEvaluate(ease, t, EaseParams{}); }

// By name as written in content files ("OutQuad", case-insensitive); Unset for unknown names.
Ease ParseEase(std::string_view name);
// "OutQuad" etc.; "Unset" for Unset.
std::string_view EaseName(Ease ease);

}  // namespace Engine
