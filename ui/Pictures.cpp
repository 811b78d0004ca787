#include "ui/Pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>

#include "engine/Color.h"
#include "engine/render/Texture2D.h"

namespace Brisk::Pictures {
namespace {

using Engine::Color;
using Engine::Texture2D;
using Engine::UI::Sprite;

// A picture's shade: signed distance in pixels (negative inside) → colour at that pixel;
// coverage comes from the distance, so every edge is smoothed over one pixel.

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// The pixels are shaded at the first draw (or read), and made again if the renderer dropped
// them; `mipmaps` for pictures that may be drawn well below their size.
template <class Shade>
std::shared_ptr<Texture2D> Render(int w, int h, Shade shade, const std::string& name,
                                  bool mipmaps = true) {
    auto tex = Texture2D::Lazy(w, h, Engine::TextureFormat::RGBA32,
                               [shade = std::move(shade)](Texture2D& t) { t.ShadeAll(shade); });
    tex->name = name;
    tex->wrapMode = Engine::TextureWrapMode::Clamp;
    tex->mipmaps = mipmaps;
    tex->readable = false;
    return tex;
}

// One texture per key, made on first use.
Sprite Cached(const std::string& key, const std::function<std::shared_ptr<Texture2D>()>& make) {
    static std::map<std::string, std::shared_ptr<Texture2D>> cache;
    auto& slot = cache[key];
    if (!slot) slot = make();
    return Sprite(slot);
}

// The length of (x, y) for x, y >= 0: exact without the call where one of them is 0 (inside
// a panel and along its straight sides: most of its pixels).
float Length(float x, float y) {
    if (x == 0.0f) return y;
    if (y == 0.0f) return x;
    return std::hypot(x, y);
}

float RoundedBoxDistance(float px, float py, float hx, float hy, float r) {
    float qx = std::abs(px) - (hx - r), qy = std::abs(py) - (hy - r);
    float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

Color White(float distance) { return {1, 1, 1, Coverage(distance)}; }

constexpr int kDisc = 128;  // pixels across the round pictures

// Signed distance to a star of `points` points (outer radius ro, inner ri) centred at 0, one
// point facing up: the distance to the nearest edge of its outline, negative inside. The
// corners are worked out once per picture, not at every pixel.
class StarOutline {
public:
    static constexpr int kMaxPoints = 8;
    StarOutline(int points, float ro, float ri) : n_(std::clamp(points, 2, kMaxPoints) * 2) {
        constexpr float pi = std::numbers::pi_v<float>;
        const int p = n_ / 2;
        for (int k = 0; k < n_; ++k) {
            float r = (k % 2 == 0) ? ro : ri;
            float a = pi / 2 + k * pi / p;
            x_[k] = r * std::cos(a);
            y_[k] = r * std::sin(a);
        }
    }
    float Distance(float x, float y) const {
        // The nearest edge by squared distance (exact in double for these floats), then its
        // length once: the same value as the smallest of the lengths.
        double best2 = 1e300;
        float bestX = 1e9f, bestY = 0.0f;
        bool inside = false;
        for (int i = 0; i < n_; ++i) {
            const float ax = x_[i], ay = y_[i];
            const int j = (i + 1) % n_;
            const float bx = x_[j], by = y_[j];
            float ex = bx - ax, ey = by - ay;
            float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            const float dx = x - ax - t * ex, dy = y - ay - t * ey;
            const double d2 = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
            if (d2 < best2) {
                best2 = d2;
                bestX = dx;
                bestY = dy;
            }
            // Even-odd crossing test for the sign.
            if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey) inside = !inside;
        }
        const float best = std::hypot(bestX, bestY);
        return inside ? -best : best;
    }

private:
    int n_;
    float x_[kMaxPoints * 2], y_[kMaxPoints * 2];
};

}  // namespace

Sprite RoundedRect(const Engine::Vector2& size, float radius) {
    // A quarter of the canvas size keeps edges sharp on a phone and the texture small.
    int w = std::clamp(static_cast<int>(std::lround(size.x / 2)), 4, 1024);
    int h = std::clamp(static_cast<int>(std::lround(size.y / 2)), 4, 1024);
    float r = std::clamp(radius / 2, 0.0f, std::min(w, h) / 2.0f);
    std::string key = "rounded " + std::to_string(w) + "x" + std::to_string(h) + " r" +
                      std::to_string(static_cast<int>(r));
    // Drawn at its size or larger (a texel per canvas unit pair): no smaller copies needed.
    return Cached(key, [&] {
        return Render(
            w, h,
            [w, h, r](float x, float y) {
                return White(RoundedBoxDistance(x - w / 2.0f, y - h / 2.0f, w / 2.0f, h / 2.0f, r));
            },
            key, false);
    });
}

Sprite Circle() {
    return Cached("circle", [] {
        return Render(
            kDisc, kDisc,
            [](float x, float y) {
                return White(std::hypot(x - kDisc / 2.0f, y - kDisc / 2.0f) - (kDisc / 2.0f - 1));
            },
            "circle");
    });
}

Sprite Ring(float thickness) {
    thickness = std::clamp(thickness, 0.02f, 1.0f);
    std::string key = "ring " + std::to_string(static_cast<int>(thickness * 100));
    return Cached(key, [&] {
        return Render(
            kDisc, kDisc,
            [thickness](float x, float y) {
                float ro = kDisc / 2.0f - 1, ri = ro * (1 - thickness);
                float d = std::hypot(x - kDisc / 2.0f, y - kDisc / 2.0f);
                return White(std::max(d - ro, ri - d));
            },
            key);
    });
}

Sprite Heart() {
    return Cached("heart", [] {
        return Render(
            kDisc, kDisc,
            [](float px, float py) {
                // Two lobes and, below them, the wedge of the two lines from the point that
                // touch the lobes, in units of the picture (y up).
                const float s = kDisc / 2.0f;
                const float x = (px - s) / s, y = (py - s) / s;
                const float lx = 0.36f, ly = 0.22f, r = 0.4f, point = -0.92f;
                const float dl = std::hypot(x + lx, y - ly) - r;
                const float dr = std::hypot(x - lx, y - ly) - r;
                const float a =
                    std::atan2(lx, ly - point) + std::asin(r / std::hypot(lx, ly - point));
                const float touch = ly - r * std::sin(a);
                const float lines = std::abs(x) * std::cos(a) - (y - point) * std::sin(a);
                const float wedge = std::max(lines, y - touch);
                // Between the lobes' centres the wedge and the lobes leave a gap at the middle
                // (a pinhole at small sizes): the core fills it, inside the lines, below the
                // centres and between them.
                const float core = std::max({lines, y - ly, std::abs(x) - lx});
                return White(std::min({dl, dr, wedge, core}) * s);
            },
            "heart");
    });
}

Sprite Coin() {
    return Cached("coin", [] {
        return Render(
            kDisc, kDisc,
            [emblem = StarOutline(5, (kDisc / 2.0f - 1) * 0.55f, (kDisc / 2.0f - 1) * 0.24f)](
                float px, float py) {
                float s = kDisc / 2.0f;
                float x = px - s, y = py - s;
                float d = std::hypot(x, y);
                float outer = s - 1;
                Color rim{0.86f, 0.55f, 0.08f, 1};
                Color face{1.0f, 0.8f, 0.18f, 1};
                Color star{1.0f, 0.93f, 0.55f, 1};
                Color c = d > outer * 0.8f ? rim : face;
                // The face is lit from the top-left.
                float light = std::clamp(0.5f + (y - x) / (4 * s), 0.0f, 1.0f);
                c = Color::Lerp(c * 0.9f, c, light);
                if (emblem.Distance(x, y) < 0) c = star;
                c.a = Coverage(d - outer);
                return c;
            },
            "coin");
    });
}

Sprite Gear() {
    return Cached("gear", [] {
        return Render(
            kDisc, kDisc,
            [](float px, float py) {
                float s = kDisc / 2.0f;
                float x = px - s, y = py - s;
                float r = std::hypot(x, y);
                float a = std::atan2(y, x);
                constexpr int teeth = 8;
                float sector = 2 * std::numbers::pi_v<float> / teeth;
                float local =
                    std::abs(std::fmod(a + 2 * std::numbers::pi_v<float>, sector) - sector / 2);
                // Teeth: a ring out to the tip radius within half of each sector.
                float body = r - s * 0.72f;
                float toothHalf = sector * 0.24f;
                float tooth = std::max(r - (s - 2), (local - toothHalf) * r);
                float outer = std::min(body, tooth);
                float hole = s * 0.3f - r;
                return White(std::max(outer, hole));
            },
            "gear");
    });
}

Sprite Star() {
    return Cached("star", [] {
        return Render(
            kDisc, kDisc,
            [star = StarOutline(5, kDisc / 2.0f - 2, (kDisc / 2.0f - 2) * 0.45f)](float px,
                                                                                  float py) {
                float s = kDisc / 2.0f;
                return White(star.Distance(px - s, py - s));
            },
            "star");
    });
}

}  // namespace Brisk::Pictures
