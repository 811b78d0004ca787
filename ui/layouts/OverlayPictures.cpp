/*
 * Computes small pictures pixel by pixel from signed distances, negative inside a shape. A shade
 * function starts from a transparent colour and paints its shapes back to front, Coverage turning
 * each distance into an edge weight that Over blends by; std::max of two distances keeps only
 * their overlap. Avatar and LaughFace go through Cached, whose static map calls Render just for a
 * key it holds no texture for. The pixels are computed later, when the lazy texture runs its
 * callback.
 */
#include "ui/layouts/OverlayPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/render/Texture2D.h"

namespace Brisk::OverlayPictures {
namespace {

using Engine::Color;

// Shapes mix fractions of this size with fixed pixel offsets, such as the eye arcs' radius of 11,
// so changing it also shifts the proportions.
constexpr int kSize = 96;  // pixels across; rows show avatars at about 80 canvas units

// A ramp one pixel wide across the edge: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Paints `c` over `base` with coverage `k`.
Color Over(const Color& base, const Color& c, float k) {
    // Alpha ends as the larger of the two, so a faint layer never thins an opaque base.
    k *= c.a;
    return {base.r + (c.r - base.r) * k, base.g + (c.g - base.g) * k, base.b + (c.b - base.b) * k,
            std::max(base.a, k)};
}

float Disc(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Distance to an arc of a circle (centre cx, cy, radius r) below its centre, `width` thick,
// spanning `half` radians either side of straight down: a smile.
float Smile(float x, float y, float cx, float cy, float r, float half, float width) {
    // y grows upwards, so straight down is minus a quarter turn. The difference is not wrapped, so
    // `half` must stay below a quarter turn.
    float a = std::atan2(y - cy, x - cx);
    float down = -1.5707963f;
    float off = std::abs(a - down);
    // `width` counts to each side of the circle's line: 1.68 draws a stroke 3.36 pixels wide.
    float ring = std::abs(std::hypot(x - cx, y - cy) - r) - width;
    if (off <= half) return ring;
    // Round ends.
    float ex = cx + r * std::cos(down + half), ey = cy + r * std::sin(down + half);
    float fx = cx + r * std::cos(down - half), fy = cy + r * std::sin(down - half);
    return std::min(Disc(x, y, ex, ey, width), Disc(x, y, fx, fy, width));
}

Color Hsv(float h, float s, float v) {
    // Keeps the fraction, so hues may run past 1.
    h = h - std::floor(h);
    // For hue 0.688, i is 4 and f about 0.13: a blue leaning to violet.
    float i = std::floor(h * 6), f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // A tiny negative hue can round up to exactly 1 and give 6; the remainder brings it back to
    // red.
    switch (static_cast<int>(i) % 6) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

// The texture keeps `shade` after this returns, so it must capture by value.
template <class Shade>
std::shared_ptr<Engine::Texture2D> Render(const std::string& name, Shade shade) {
    // Shaded at the first draw: of the many viewers' faces only those shown are ever made.
    auto tex = Engine::Texture2D::Lazy(
        kSize, kSize, Engine::TextureFormat::RGBA32,
        [shade = std::move(shade)](Engine::Texture2D& t) { t.ShadeAll(shade); });
    tex->name = name;
    tex->wrapMode = Engine::TextureWrapMode::Clamp;
    tex->mipmaps = true;
    tex->readable = false;
    return tex;
}

Engine::UI::Sprite Cached(const std::string& key,
                          const std::function<std::shared_ptr<Engine::Texture2D>()>& make) {
    static std::map<std::string, std::shared_ptr<Engine::Texture2D>> cache;
    // A new key gets an empty slot, filled below. Pictures that differ need different keys, or the
    // first one made is shown for both.
    auto& slot = cache[key];
    if (!slot) slot = make();
    return Engine::UI::Sprite(slot);
}

constexpr std::array<Color, 5> kSkin = {Color{1.0f, 0.86f, 0.72f, 1}, Color{0.94f, 0.75f, 0.58f, 1},
                                        Color{0.8f, 0.58f, 0.4f, 1}, Color{0.6f, 0.42f, 0.28f, 1},
                                        Color{0.42f, 0.28f, 0.2f, 1}};
constexpr std::array<Color, 5> kHair = {Color{0.16f, 0.1f, 0.06f, 1}, Color{0.45f, 0.27f, 0.12f, 1},
                                        Color{0.9f, 0.74f, 0.38f, 1}, Color{0.7f, 0.25f, 0.12f, 1},
                                        Color{0.1f, 0.1f, 0.12f, 1}};

}  // namespace

Engine::UI::Sprite Avatar(int index) {
    // The cast makes negative indexes valid (-1 becomes 195) and the remainder limits the cache to
    // 300 avatars.
    const unsigned i = static_cast<unsigned>(index) % 300u;
    const std::string key = "avatar " + std::to_string(i);
    return Cached(key, [&] {
        // Golden-ratio hues keep neighbouring avatars far apart in colour.
        const Color back = Hsv(0.07f + 0.618034f * static_cast<float>(i), 0.5f, 0.92f);
        // Skin, hair and style together repeat every 225 avatars; the background hue still
        // differs. Avatar 37 gets skin 2, hair 2 and style 0.
        const Color skin = kSkin[i % kSkin.size()];
        const Color hair = kHair[(i / 5) % kHair.size()];
        const int style = static_cast<int>((i / 3) % 3);  // 0 short, 1 long, 2 bald with cap
        // Starts 0.48 of a turn from the background's hue, so the cap stands out against it.
        const Color cap = Hsv(0.55f + 0.618034f * static_cast<float>(i), 0.7f, 0.75f);
        const Color ink{0.15f, 0.1f, 0.1f, 1};
        return Render(key, [=](float x, float y) {
            const float s = kSize / 2.0f;
            Color c{0, 0, 0, 0};
            const float disc = Disc(x, y, s, s, s - 1);
            c = Over(c, back, Coverage(disc));
            const float cx = s, cy = s * 0.94f;  // face centre
            // Long hair sits behind the face, down to the shoulders.
            if (style == 1) {
                // The second term cuts the hair off level, half of `s` below the face's centre.
                float d =
                    std::max(Disc(x, y, cx, cy + 4, s * 0.55f), y < cy - s * 0.5f ? 1.0f : -1.0f);
                c = Over(c, hair, Coverage(std::max(d, disc)));
            }
            // Shoulders.
            c = Over(c, hair * 0.35f + Color{0.3f, 0.3f, 0.35f, 0.65f},
                     Coverage(std::max(Disc(x, y, s, -s * 0.35f, s * 0.8f), disc)));
            c = Over(c, skin, Coverage(std::max(Disc(x, y, cx, cy, s * 0.42f), disc)));
            if (style != 2) {
                // A fringe: the top of a disc over the face's top.
                float top = std::max(Disc(x, y, cx, cy + 6, s * 0.45f), cy + s * 0.18f - y);
                c = Over(c, hair, Coverage(top));
            } else {
                float top = std::max(Disc(x, y, cx, cy + 4, s * 0.46f), cy + s * 0.2f - y);
                c = Over(c, cap, Coverage(top));
            }
            c = Over(c, ink, Coverage(Disc(x, y, cx - s * 0.15f, cy + 1, s * 0.055f)));
            c = Over(c, ink, Coverage(Disc(x, y, cx + s * 0.15f, cy + 1, s * 0.055f)));
            c = Over(c, ink, Coverage(Smile(x, y, cx, cy - 2, s * 0.2f, 0.8f, s * 0.035f)));
            c.a *= Coverage(disc);
            return c;
        });
    });
}

Engine::UI::Sprite LaughFace() {
    return Cached("laugh face", [] {
        return Render("laugh face", [](float x, float y) {
            const float s = kSize / 2.0f;
            const Color yellow{1.0f, 0.82f, 0.2f, 1}, rim{0.92f, 0.6f, 0.1f, 1};
            const Color ink{0.3f, 0.16f, 0.06f, 1}, mouth{0.55f, 0.12f, 0.12f, 1};
            const Color tear{0.45f, 0.78f, 1.0f, 1};
            Color c{0, 0, 0, 0};
            const float face = Disc(x, y, s, s, s - 2);
            c = Over(c, rim, Coverage(face));
            // Adding 4 shrinks the disc by 4 pixels, which leaves the rim showing.
            c = Over(c, yellow, Coverage(face + 4));
            // Eyes shut tight: arcs bending up.
            for (float side : {-1.0f, 1.0f}) {
                float ex = s + side * s * 0.34f, ey = s * 1.2f;
                // A ring of radius 11 about a point 8 below `ey`, kept only from 2 above that
                // point, which leaves the upper arch.
                float arc = std::max(std::abs(std::hypot(x - ex, y - (ey - 8)) - 11) - 2.6f,
                                     (ey - 8) - y + 2);
                c = Over(c, ink, Coverage(arc));
                // `side` pushes the tear outwards from its eye, to x 18.24 on the left and 77.76
                // on the right.
                c = Over(c, tear, Coverage(Disc(x, y, ex + side * s * 0.28f, ey - 10, 6)));
            }
            // A wide open mouth: the lower half of a disc.
            float m = std::max(Disc(x, y, s, s * 0.78f, s * 0.48f), y - s * 0.78f);
            c = Over(c, mouth, Coverage(m));
            c.a *= Coverage(face);
            return c;
        });
    });
}

}  // namespace Brisk::OverlayPictures
