#pragma once
// Seeded pseudo-random numbers that come out identical on every platform and compiler.
//
//   Rng     a value-type generator (xoshiro128**, 128 bits of state) for code that wants its
//           own stream, such as a camera shake, so it neither disturbs nor depends on others.
//   Random  the one process-wide generator that game code draws from; tests and --seed fix
//           its seed with InitState.
//
// Only integer arithmetic, correctly rounded float operations and sqrt are used (no std::
// distributions, no sin/cos, nothing fused multiply-add could alter), so a seed gives the same
// numbers on every platform.
#include <cstdint>

#include "engine/Color.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine {

namespace detail {
// SplitMix64 spreads a small seed over the whole state, so nearby seeds give unrelated
// sequences and no seed yields the all-zero state xoshiro cannot leave.
constexpr uint64_t SplitMix64(uint64_t x) {
    uint64_t z = x + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace detail

class Rng {
public:
    // The whole generator state; copy it out and back in to replay a sequence.
    struct State {
        uint32_t s[4] = {};
        bool operator==(const State&) const = default;
    };

    explicit Rng(uint32_t seed = 0) { InitState(seed); }

    // Restarts the sequence; every seed (0 included) gives a distinct, valid state. Inline:
    // effects restart their particle streams each time one is taken from a pool.
    void InitState(uint32_t seed) {
        const uint64_t a = detail::SplitMix64(seed);
        const uint64_t b = detail::SplitMix64(seed + 0x9E3779B97F4A7C15ull);
        state_.s[0] = static_cast<uint32_t>(a);
        state_.s[1] = static_cast<uint32_t>(a >> 32);
        state_.s[2] = static_cast<uint32_t>(b);
        state_.s[3] = static_cast<uint32_t>(b >> 32);
        if ((state_.s[0] | state_.s[1] | state_.s[2] | state_.s[3]) == 0) state_.s[0] = 1;
    }
    State GetState() const { return state_; }
    // An all-zero state cannot advance; it is replaced by the state of seed 0.
    void SetState(const State& state);

    // Next raw 32 bits.
    uint32_t NextUInt();

    // Uniform in [0, 1], both ends included (2^24 evenly spaced values).
    float value();
    // Uniform between a and b, both included; the order of a and b does not matter.
    float Range(float a, float b);
    // Uniform integer in [a, b); returns a when a >= b.
    int Range(int a, int b);

    // Uniform point in the disc / ball of radius 1 (magnitude <= 1).
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    // Uniform direction (magnitude 1).
    Vector3 onUnitSphere();
    // Uniformly distributed rotation.
    Quaternion rotation();

    // Colour with hue, saturation, value and alpha each drawn uniformly from its range
    // (all in 0..1), drawn in that order.
    Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                   float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                   float alphaMin = 1.0f, float alphaMax = 1.0f);

private:
    State state_;
};

class Random {
public:
    using State = Rng::State;

    // Until the first InitState the generator runs from seed 0, so unseeded runs repeat too.
    static void InitState(uint32_t seed);
    static State GetState();
    static void SetState(const State& state);

    static float value();
    static float Range(float a, float b);
    static int Range(int a, int b);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f);

    // The process-wide generator itself, e.g. to seed a component's own Rng from it.
    static Rng& Generator();
};

}  // namespace Engine
