/*
 * Defines a small value type whose arithmetic works on all four components, alpha included, and
 * does not clamp. Intermediate results may therefore leave 0..1, and it is ToHex and the t of Lerp
 * that clamp. Conversions to HSV and hex are implemented out of line.
 */
#pragma once
// Linear RGBA colour with components in 0..1.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Mathf.h"

namespace Engine {

struct Color {
    // A default colour is opaque black, not transparent.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too: white * 0.5 is half transparent. Follow with WithAlpha to keep the
    // opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // The tolerance absorbs rounding from arithmetic, but makes equality non-transitive, so it
    // does not suit hashing or ordered keys. A NaN component compares unequal, even to itself.
    bool operator==(const Color& o) const {
        return Mathf::Abs(r - o.r) < 1e-5f && Mathf::Abs(g - o.g) < 1e-5f &&
               Mathf::Abs(b - o.b) < 1e-5f && Mathf::Abs(a - o.a) < 1e-5f;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }

    // Extrapolates when t is outside 0..1: from 0 to 1 at t = 1.5 gives 1.5.
    static Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }

    // Hue, saturation and value, each in 0..1.
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);
    // The result is opaque, as HSV carries no alpha.
    static Color HSVToRGB(float h, float s, float v);

    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing for other text.
    static std::optional<Color> FromHex(std::string_view hex);
    std::string ToHex() const;

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace Engine
