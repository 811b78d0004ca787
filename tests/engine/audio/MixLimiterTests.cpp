// The mix's last stage: what the mixer summed at half volume comes out at full volume, and
// sounds that overlap past full scale are turned down together instead of clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/MixLimiter.h"

namespace {

using Engine::MixLimiter;

constexpr int kRate = 44100;

// Stereo frames of a sine of `amplitude` (of full scale) on the left and `right` times it on
// the right, as the mixer hands them over.
std::vector<std::int16_t> Sine(float amplitude, int frames, float right = 1.0f) {
    std::vector<std::int16_t> s;
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * 32767.0f * std::sin(2 * 3.14159265f * 440.0f * i / kRate);
        s.push_back(static_cast<std::int16_t>(std::lround(v)));
        s.push_back(static_cast<std::int16_t>(std::lround(v * right)));
    }
    return s;
}

int Peak(const std::vector<std::int16_t>& s, std::size_t from = 0, int channel = -1) {
    int peak = 0;
    for (std::size_t i = from; i < s.size(); ++i)
        if (channel < 0 || static_cast<int>(i % 2) == channel)
            peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

TEST(MixLimiter, OneSoundComesOutAtItsOwnLevel) {
    // A sound at 80 % of full scale was mixed at half of that.
    MixLimiter limiter(kRate);
    std::vector<std::int16_t> s = Sine(0.8f * MixLimiter::kHeadroom, kRate / 10);
    const std::vector<std::int16_t> in = s;
    limiter.Process(s.data(), s.size(), 2);
    for (std::size_t i = 0; i < s.size(); ++i)
        ASSERT_NEAR(s[i], in[i] / MixLimiter::kHeadroom, 1.0) << i;
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(MixLimiter, OverlapsPastFullScaleAreTurnedDownAndRecover) {
    struct Case {
        float mixed;  // the mixer's sum, of full scale (1: the mixer itself saturated)
    };
    for (const Case c : {Case{0.6f}, Case{0.9f}, Case{1.0f}}) {
        MixLimiter limiter(kRate);
        std::vector<std::int16_t> loud = Sine(c.mixed, kRate / 5);
        // The mixer saturates at the most negative sample too.
        for (auto& v : loud)
            if (v <= -32767) v = -32768;
        limiter.Process(loud.data(), loud.size(), 2);
        EXPECT_LE(Peak(loud), std::lround(MixLimiter::kCeiling * 32767.0f)) << c.mixed;
        // Loud, not squashed: within a decibel of the ceiling.
        EXPECT_GE(Peak(loud), 0.89f * MixLimiter::kCeiling * 32767.0f) << c.mixed;
        EXPECT_LT(limiter.gain(), 1.0f) << c.mixed;
        // Half a second after, a quiet sound plays at its own level again.
        std::vector<std::int16_t> after = Sine(0.2f, kRate / 2);
        const int expected = Peak(after) * 2;
        limiter.Process(after.data(), after.size(), 2);
        EXPECT_GT(limiter.gain(), 0.99f) << c.mixed;
        EXPECT_NEAR(Peak(after, after.size() - 2 * (kRate / 20)), expected, expected * 0.01)
            << c.mixed;
    }
}

TEST(MixLimiter, BothSidesShareTheGain) {
    // Loud on the left only: the right is turned down by as much, so the sound does not move.
    MixLimiter limiter(kRate);
    std::vector<std::int16_t> s = Sine(0.9f, kRate / 10, 0.25f);
    limiter.Process(s.data(), s.size(), 2);
    const int left = Peak(s, s.size() / 2, 0), right = Peak(s, s.size() / 2, 1);
    EXPECT_NEAR(static_cast<float>(right) / static_cast<float>(left), 0.25f, 0.01f);
}

}  // namespace
