/*
 * Keeps the keys sorted by time, so a lookup can hold the end colours outside the range and blend
 * the first pair that encloses t.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace Engine {

void Gradient::SetKeys(std::vector<GradientKey> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::white();
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    for (std::size_t i = 1; i < keys_.size(); ++i)
        if (t <= keys_[i].time) {
            const GradientKey &a = keys_[i - 1], &b = keys_[i];
            float span = b.time - a.time;
            // Keys at 0.2 and 0.6 with t = 0.3 give (0.3 - 0.2) / 0.4, a quarter of the way.
            return Color::LerpUnclamped(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    return keys_.back().color;
}

}  // namespace Engine
