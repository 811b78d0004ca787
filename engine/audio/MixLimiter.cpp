/*
 * Scales 16-bit samples by 1 / kHeadroom and lowers the gain wherever the result would pass the
 * ceiling. Process works in place on interleaved frames and carries the gain over to the next
 * call, so consecutive buffers join smoothly.
 */
#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Engine {

MixLimiter::MixLimiter(int sampleRate, float releaseSeconds) {
    const float frames = std::max(1.0f, static_cast<float>(sampleRate) * releaseSeconds);
    // Per-frame share of the remaining gap: after releaseSeconds about 63% of the way back is
    // done.
    release_ = 1.0f - std::exp(-1.0f / frames);
}

void MixLimiter::Process(std::int16_t* samples, std::size_t count, int channels) {
    if (channels <= 0) return;
    constexpr float kMakeUp = 1.0f / kHeadroom;
    constexpr float kFull = 32767.0f;
    constexpr float kLimit = kCeiling * kFull;
    const auto step = static_cast<std::size_t>(channels);
    float g = gain_;
    // All channels of a frame share one gain, which preserves their balance; an incomplete last
    // frame stays untouched.
    for (std::size_t f = 0; f + step <= count; f += step) {
        int loudest = 0;
        for (std::size_t c = 0; c < step; ++c)
            loudest = std::max(loudest, std::abs(static_cast<int>(samples[f + c])));
        const float peak = static_cast<float>(loudest) * kMakeUp;
        // Down at once to what keeps this frame under the ceiling, back up slowly.
        const float needed = peak > kLimit ? kLimit / peak : 1.0f;
        g = needed < g ? needed : g + (needed - g) * release_;
        const float k = kMakeUp * g;
        for (std::size_t c = 0; c < step; ++c) {
            const float v = std::clamp(static_cast<float>(samples[f + c]) * k, -kFull, kFull);
            samples[f + c] = static_cast<std::int16_t>(std::lround(v));
        }
    }
    gain_ = g;
}

}  // namespace Engine
