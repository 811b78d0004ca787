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
