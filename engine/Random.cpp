#include "engine/Random.h"

#include <cmath>

namespace Engine {
namespace {

constexpr uint32_t Rotl(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

// The float maths below is written so that fused multiply-add (which phone CPUs have and
// compilers use freely) cannot change a single bit: products of two floats are formed in
// double, where they are exact, and each sum is rounded once.

// Uniform in [-1, 1]; doubling is exact, so this is one rounding however it is compiled.
float Signed(Rng& rng) { return rng.value() * 2.0f - 1.0f; }

double Sq(float v) { return static_cast<double>(v) * v; }

// a at t = 0, b at t = 1 exactly; a - a*t + b*t with both products exact in double.
float Mix(float a, float b, float t) {
    double da = a, db = b;
    return static_cast<float>((da - da * t) + db * t);
}

}  // namespace

void Rng::SetState(const State& state) {
    if (state == State{})
        InitState(0);
    else
        state_ = state;
}

uint32_t Rng::NextUInt() {
    // xoshiro128** (Blackman and Vigna): small, fast, and passes the usual statistical suites.
    uint32_t* s = state_.s;
    uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Rng::value() {
    // 24 bits fill a float mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Rng::Range(float a, float b) {
    // The clamp removes rounding past either end.
    return Mathf::Clamp(Mix(a, b, value()), Mathf::Min(a, b), Mathf::Max(a, b));
}

int Rng::Range(int a, int b) {
    if (a >= b) return a;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // Reject the low values that would make some results more likely than others.
    uint32_t threshold = (0u - span) % span;
    uint32_t r;
    do {
        r = NextUInt();
    } while (r < threshold);
    return static_cast<int>(static_cast<int64_t>(a) + r % span);
}

Vector2 Rng::insideUnitCircle() {
    // Rejection sampling: exact arithmetic only, so identical on every platform.
    for (;;) {
        float x = Signed(*this), y = Signed(*this);
        if (Sq(x) + Sq(y) <= 1.0) return {x, y};
    }
}

Vector3 Rng::insideUnitSphere() {
    for (;;) {
        float x = Signed(*this), y = Signed(*this), z = Signed(*this);
        if (Sq(x) + Sq(y) + Sq(z) <= 1.0) return {x, y, z};
    }
}

Vector3 Rng::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        double sq = Sq(p.x) + Sq(p.y) + Sq(p.z);
        // Points very near the centre would lose direction precision when scaled up.
        if (sq > 1e-4) {
            double m = std::sqrt(sq);
            return {static_cast<float>(p.x / m), static_cast<float>(p.y / m),
                    static_cast<float>(p.z / m)};
        }
    }
}

Quaternion Rng::rotation() {
    // Marsaglia's method: two points in the unit disc give a uniform point on the 3-sphere.
    float x1, y1, x2, y2;
    double s1, s2;
    do {
        x1 = Signed(*this);
        y1 = Signed(*this);
        s1 = Sq(x1) + Sq(y1);
    } while (s1 >= 1.0);
    do {
        x2 = Signed(*this);
        y2 = Signed(*this);
        s2 = Sq(x2) + Sq(y2);
    } while (s2 >= 1.0 || s2 < 1e-6);
    double k = std::sqrt((1.0 - s1) / s2);
    float z = static_cast<float>(x2 * k), w = static_cast<float>(y2 * k);
    // On the sphere already up to rounding; renormalise so the result is a unit quaternion.
    double m = std::sqrt(Sq(x1) + Sq(y1) + Sq(z) + Sq(w));
    return {static_cast<float>(x1 / m), static_cast<float>(y1 / m), static_cast<float>(z / m),
            static_cast<float>(w / m)};
}

Color Rng::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                    float valueMin, float valueMax, float alphaMin, float alphaMax) {
    float h = Mix(hueMin, hueMax, value());
    float s = Mix(saturationMin, saturationMax, value());
    float v = Mix(valueMin, valueMax, value());
    float a = Mix(alphaMin, alphaMax, value());
    return Color::HSVToRGB(h, s, v).WithAlpha(a);
}

Rng& Random::Generator() {
    static Rng rng(0);
    return rng;
}

void Random::InitState(uint32_t seed) { Generator().InitState(seed); }
Random::State Random::GetState() { return Generator().GetState(); }
void Random::SetState(const State& state) { Generator().SetState(state); }

float Random::value() { return Generator().value(); }
float Random::Range(float a, float b) { return Generator().Range(a, b); }
int Random::Range(int a, int b) { return Generator().Range(a, b); }
Vector2 Random::insideUnitCircle() { return Generator().insideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return Generator().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return Generator().onUnitSphere(); }
Quaternion Random::rotation() { return Generator().rotation(); }
Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                       float valueMin, float valueMax, float alphaMin, float alphaMax) {
    return Generator().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax,
                                alphaMin, alphaMax);
}

}  // namespace Engine
