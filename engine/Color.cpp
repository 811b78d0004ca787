/*
 * Converts colours to and from HSV and hex text. HSV splits the hue circle into six sectors, and
 * both directions number them alike so that a hue survives the round trip. Hex parsing fills
 * 0..255 integers before scaling them to floats, and writing reverses this with clamping and
 * rounding.
 */
#include "engine/Color.h"

#include <cmath>
#include <cstdio>

namespace Engine {

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    float mx = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
    float mn = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
    float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // Greys have no hue; returning 0 here also avoids dividing by zero below.
    if (d <= 0) {
        h = 0;
        return;
    }
    // Adding 6 keeps hues between magenta and red positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, then
    // 5.5 / 6 = 0.917.
    if (mx == c.r)
        h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2.0f;
    else
        h = (c.r - c.g) / d + 4.0f;
    h /= 6.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    int i = static_cast<int>(std::floor(h)) % 6;
    float f = h - std::floor(h);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour.
    unsigned vals[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned v = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = hex[i * 2 + k];
            v <<= 4;
            if (ch >= '0' && ch <= '9')
                v |= ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                v |= ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F')
                v |= ch - 'A' + 10;
            else
                return std::nullopt;
        }
        vals[i] = v;
    }
    return Color(vals[0] / 255.0f, vals[1] / 255.0f, vals[2] / 255.0f, vals[3] / 255.0f);
}

std::string Color::ToHex() const {
    auto b8 = [](float v) {
        // Rounds to nearest: 0.5 becomes 127.5, then 128, written as 80.
        return static_cast<unsigned>(std::lround(Mathf::Clamp01(v) * 255.0f));
    };
    char buf[12];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b8(r), b8(g), b8(b), b8(a));
    return buf;
}

}  // namespace Engine
