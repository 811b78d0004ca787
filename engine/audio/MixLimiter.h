#pragma once
// The last stage of the sound mix. The mixer adds channels with saturation, so a few loud
// sounds at once (a kill, coins and the win fanfare) clip into clicks. The channels are mixed
// at `kHeadroom` of their volume instead, and this stage gives the level back with a peak
// limiter: one sound alone sounds as loud as before, and overlaps are turned down for a moment
// instead of clipping. Runs on the audio thread: no allocation, no lock.
#include <cstddef>
#include <cstdint>

namespace Engine {

class MixLimiter {
public:
    // Channel volumes are scaled by this before mixing; Process multiplies it back out.
    static constexpr float kHeadroom = 0.5f;
    // The loudest the output gets, in full scale (about -0.4 dB).
    static constexpr float kCeiling = 0.955f;

    explicit MixLimiter(int sampleRate = 44100, float releaseSeconds = 0.08f);
    // Interleaved signed 16-bit samples, `channels` per frame, limited in place. The channels
    // of a frame share one gain, so the stereo image stays put.
    void Process(std::int16_t* samples, std::size_t count, int channels);
    // The gain applied to the last frame on top of the make-up gain (1: no limiting).
    float gain() const { return gain_; }

private:
    float release_;  // per frame, towards 1
    float gain_ = 1.0f;
};

}  // namespace Engine
