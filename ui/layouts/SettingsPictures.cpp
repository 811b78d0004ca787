#include "ui/layouts/SettingsPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "engine/Color.h"
#include "engine/render/Texture2D.h"

namespace Brisk::SettingsPictures {
namespace {

using Engine::UI::Sprite;

constexpr int kSize = 128;   // pixels across
constexpr int kSamples = 4;  // per pixel and axis, for smooth edges

// Whether a point of the picture's square (-1..1 on both axes, y up) is inside the shape.
using Inside = std::function<bool(float x, float y)>;

std::shared_ptr<Engine::Texture2D> Render(const Inside& inside, const char* name) {
    // Shaded at the first draw: the settings screen's icons cost nothing until it opens.
    auto tex = Engine::Texture2D::Lazy(
        kSize, kSize, Engine::TextureFormat::RGBA32, [inside](Engine::Texture2D& t) {
            for (int py = 0; py < kSize; ++py)
                for (int px = 0; px < kSize; ++px) {
                    int hits = 0;
                    for (int sy = 0; sy < kSamples; ++sy)
                        for (int sx = 0; sx < kSamples; ++sx) {
                            float x = (px + (sx + 0.5f) / kSamples) / kSize * 2 - 1;
                            float y = (py + (sy + 0.5f) / kSamples) / kSize * 2 - 1;
                            hits += inside(x, y) ? 1 : 0;
                        }
                    t.SetPixel(px, py, {1, 1, 1, hits / float(kSamples * kSamples)});
                }
        });
    tex->name = name;
    tex->wrapMode = Engine::TextureWrapMode::Clamp;
    tex->mipmaps = true;
    tex->readable = false;
    return tex;
}

// Distance from (x, y) to the segment a-b.
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

bool InRoundedBox(float x, float y, float hx, float hy, float r) {
    float qx = std::abs(x) - (hx - r), qy = std::abs(y) - (hy - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) <=
           r;
}

}  // namespace

Sprite Speaker() {
    static const Sprite sprite(Render(
        [](float x, float y) {
            if (x >= -0.78f && x <= -0.38f && std::abs(y) <= 0.26f) return true;  // magnet
            if (x >= -0.42f && x <= 0.02f && std::abs(y) <= 0.26f + (x + 0.42f) * 1.0f)
                return true;  // cone
            // Two waves: arcs about the cone's mouth, within 48 degrees of the axis.
            float r = std::hypot(x - 0.02f, y);
            float angle = std::abs(std::atan2(y, x - 0.02f));
            if (angle > 48.0f * std::numbers::pi_v<float> / 180) return false;
            return (r >= 0.28f && r <= 0.42f) || (r >= 0.56f && r <= 0.70f);
        },
        "settings-speaker"));
    return sprite;
}

Sprite Motion() {
    static const Sprite sprite(Render(
        [](float x, float y) {
            if (std::hypot(x - 0.42f, y) <= 0.34f) return true;  // the ball
            // Speed lines, the middle one longest, with round ends.
            return SegmentDistance(x, y, -0.82f, 0.0f, -0.04f, 0.0f) <= 0.08f ||
                   SegmentDistance(x, y, -0.62f, 0.36f, -0.02f, 0.36f) <= 0.07f ||
                   SegmentDistance(x, y, -0.62f, -0.36f, -0.02f, -0.36f) <= 0.07f;
        },
        "settings-motion"));
    return sprite;
}

Sprite Vibration() {
    static const Sprite sprite(Render(
        [](float x, float y) {
            // The phone: a rounded outline with a small button at the bottom.
            if (std::hypot(x, y + 0.54f) <= 0.055f) return false;
            bool body = InRoundedBox(x, y, 0.34f, 0.66f, 0.14f);
            bool screen = InRoundedBox(x, y - 0.06f, 0.22f, 0.48f, 0.05f);
            if (body && !screen) return true;
            // Shake marks: two short bars each side, the outer one shorter.
            const float half = 0.06f;
            for (float side : {-1.0f, 1.0f}) {
                if (SegmentDistance(x, y, side * 0.52f, -0.3f, side * 0.52f, 0.3f) <= half)
                    return true;
                if (SegmentDistance(x, y, side * 0.72f, -0.16f, side * 0.72f, 0.16f) <= half)
                    return true;
            }
            return false;
        },
        "settings-vibration"));
    return sprite;
}

Sprite Cross() {
    static const Sprite sprite(Render(
        [](float x, float y) {
            const float reach = 0.52f, half = 0.13f;
            return SegmentDistance(x, y, -reach, -reach, reach, reach) <= half ||
                   SegmentDistance(x, y, -reach, reach, reach, -reach) <= half;
        },
        "settings-cross"));
    return sprite;
}

}  // namespace Brisk::SettingsPictures
