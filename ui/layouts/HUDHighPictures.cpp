/*
 * Paints HUD pictures from arithmetic instead of image files. Each picture is a function from a
 * pixel position to a colour: shape helpers return a signed distance in pixels (negative inside),
 * Coverage turns that into opacity, and Over stacks the layers from back to front. Cached wraps
 * such a function in a lazily shaded texture and keeps it under a string key, so asking for the
 * same picture again returns a sprite on the same texture.
 */
#include "ui/layouts/HUDHighPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/Color.h"
#include "engine/render/Texture2D.h"

namespace Brisk::HUDHighPictures {
namespace {

using Engine::Color;
using Engine::Texture2D;
using Engine::UI::Sprite;

// Softens an edge over one pixel: distance -0.5 gives 1, 0 gives 0.5, and 0.5 or more gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float Disc(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Takes half extents, with the corner radius counted inside them, so r must not exceed hx or hy.
// With r equal to hx, as in the hand's finger, the ends become half circles.
float Box(float x, float y, float cx, float cy, float hx, float hy, float r) {
    float qx = std::abs(x - cx) - (hx - r), qy = std::abs(y - cy) - (hy - r);
    // The first term measures outside the shrunken core, the second inside it; subtracting r then
    // rounds the corners.
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           r;
}

// `top` painted over `base` with coverage `a`.
Color Over(const Color& base, const Color& top, float a) {
    a *= top.a;
    const float outA = a + base.a * (1 - a);
    // Guards the division in mix when both layers are fully transparent.
    if (outA <= 0) return {0, 0, 0, 0};
    // Colours are not premultiplied, so the sum is divided by outA: half coverage over an empty
    // base keeps top's full colour at alpha 0.5.
    auto mix = [&](float t, float b) { return (t * a + b * base.a * (1 - a)) / outA; };
    return {mix(top.r, base.r), mix(top.g, base.g), mix(top.b, base.b), outA};
}

// `shade`: pixel centre (x, y from the bottom-left, in 0..size) → colour.
template <class Shade>
Sprite Cached(const std::string& key, int w, int h, const Shade& shade) {
    // Each shade lambda has its own type and therefore its own map. Within one map the key alone
    // decides: a repeated key returns the first picture and ignores the new size and shade.
    static std::map<std::string, std::shared_ptr<Texture2D>> cache;
    auto& slot = cache[key];
    if (!slot) {
        // Shaded at the first draw, not when the screen is built.
        slot = Texture2D::Lazy(w, h, Engine::TextureFormat::RGBA32,
                               [shade](Texture2D& t) { t.ShadeAll(shade); });
        slot->name = key;
        slot->wrapMode = Engine::TextureWrapMode::Clamp;
        slot->mipmaps = true;
        slot->readable = false;
    }
    return Sprite(slot);
}

constexpr int kIcon = 128;

}  // namespace

Sprite PlayerHead() {
    return Cached("hud.head", kIcon, kIcon, [](float x, float y) {
        constexpr float c = kIcon / 2.0f;
        const Color rim{1, 1, 1, 1}, skin{1.0f, 0.8f, 0.62f, 1}, hair{0.36f, 0.22f, 0.13f, 1},
            eye{0.12f, 0.1f, 0.1f, 1}, cheek{1.0f, 0.55f, 0.5f, 1};
        Color out{0, 0, 0, 0};
        out = Over(out, rim, Coverage(Disc(x, y, c, c, 62)));
        const float face = Disc(x, y, c, c, 53);
        out = Over(out, skin, Coverage(face));
        // Hair: the face's upper cap, cut by a lower circle for a fringe.
        const float fringe = -Disc(x, y, c, c - 34, 62);
        // The larger distance keeps only what is inside the face and outside the lower circle. On
        // the centre line that is y 92 to 117, and the hair reaches lower at the sides.
        out = Over(out, hair, Coverage(std::max(face, fringe)));
        out = Over(out, eye, Coverage(Disc(x, y, c - 17, c - 6, 6.5f)));
        out = Over(out, eye, Coverage(Disc(x, y, c + 17, c - 6, 6.5f)));
        out = Over(out, cheek, 0.5f * Coverage(Disc(x, y, c - 30, c - 22, 7)));
        out = Over(out, cheek, 0.5f * Coverage(Disc(x, y, c + 30, c - 22, 7)));
        // Smile: a thin arc below the eyes.
        const float ring = std::abs(Disc(x, y, c, c - 10, 20)) - 3;
        // The ring is 6 pixels thick around y 54; keeping only y below 42 leaves its bottom arc.
        out = Over(out, eye, y < c - 22 ? Coverage(ring) : 0);
        return out;
    });
}

Sprite Skull() {
    return Cached("hud.skull", kIcon, kIcon, [](float x, float y) {
        constexpr float c = kIcon / 2.0f;
        // The smaller distance joins cranium and jaw; below, the larger of d and a negated shape
        // cuts that shape out.
        float d = std::min(Disc(x, y, c, c + 10, 44), Box(x, y, c, c - 36, 26, 18, 6));
        d = std::max(d, -Disc(x, y, c - 18, c + 4, 12));  // eye sockets
        d = std::max(d, -Disc(x, y, c + 18, c + 4, 12));
        d = std::max(d, -Box(x, y, c, c - 16, 4, 8, 3));  // nose
        // Gaps between the teeth, spanning y 8 to 28, so they run out through the jaw's lower edge
        // at y 10.
        for (float tx : {-10.0f, 10.0f}) d = std::max(d, -Box(x, y, c + tx, c - 46, 2, 10, 1));
        return Color{1, 1, 1, Coverage(d)};
    });
}

Sprite Hand() {
    return Cached("hud.hand", kIcon, kIcon, [](float x, float y) {
        // A fist with the index finger pointing up.
        const float palm = Box(x, y, 66, 40, 30, 30, 14);
        const float finger = Box(x, y, 48, 84, 11, 36, 11);
        const float thumb = Box(x, y, 32, 46, 10, 18, 9);
        const float hand = std::min({palm, finger, thumb});
        // Subtracting 5 grows the shape by 5 pixels. The fingertip at y 120 then ends at 125,
        // still inside the 128-pixel picture.
        Color out{0.1f, 0.1f, 0.15f, Coverage(hand - 5)};  // outline
        return Over(out, Color{1, 1, 1, 1}, Coverage(hand));
    });
}

namespace {

struct Landscape {
    Color skyTop, skyLow, far, near, sun;
    float farHeight, nearHeight, peaks;  // peaks: 0 rolling hills, 1 pointed mountains
};

Sprite DrawLandscape(const std::string& name, const Landscape& l) {
    constexpr int w = 160, h = 160;
    // Captures l by value because shading happens later, when the caller's temporary Landscape is
    // gone.
    return Cached(name, w, h, [l](float x, float y) {
        const float u = x / w, v = y / h;
        Color sky = Color::Lerp(l.skyLow, l.skyTop, v);
        Color out = Over(sky, l.sun, Coverage(Disc(x, y, w * 0.72f, h * 0.72f, 18)));
        auto ridge = [&](float base, float amp, float freq, float phase) {
            const float wave = std::sin(u * freq + phase);
            // Folding the sine at zero makes sharp tips of height 1 at its crossings and valleys
            // of -1 at its extremes.
            const float shape = l.peaks > 0 ? 1 - std::abs(wave) * 2 : wave;
            return h * (base + amp * ((1 - l.peaks) * wave + l.peaks * shape));
        };
        // Distance is measured straight down to the ridge line, and everything below it is filled.
        // The near ridge comes second so that it hides the far one.
        out = Over(out, l.far, Coverage(y - ridge(l.farHeight, 0.08f, 9.0f, 0.6f)));
        out = Over(out, l.near, Coverage(y - ridge(l.nearHeight, 0.05f, 6.0f, 2.1f)));
        // Rounded corners, so the picture needs no mask.
        out.a *= Coverage(Box(x, y, w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f, 24));
        return out;
    });
}

}  // namespace

// All landscapes share one cache map, so each entry needs its own "hud.env" key.
std::vector<std::pair<std::string, Sprite>> Environments() {
    return {
        {"environments/meadow", DrawLandscape("hud.env.meadow", {{0.35f, 0.65f, 1.0f, 1},
                                                                 {0.75f, 0.9f, 1.0f, 1},
                                                                 {0.35f, 0.7f, 0.4f, 1},
                                                                 {0.25f, 0.58f, 0.28f, 1},
                                                                 {1.0f, 0.95f, 0.6f, 1},
                                                                 0.42f,
                                                                 0.24f,
                                                                 0})},
        {"environments/desert", DrawLandscape("hud.env.desert", {{0.98f, 0.6f, 0.35f, 1},
                                                                 {1.0f, 0.86f, 0.6f, 1},
                                                                 {0.9f, 0.68f, 0.38f, 1},
                                                                 {0.82f, 0.55f, 0.28f, 1},
                                                                 {1.0f, 0.98f, 0.85f, 1},
                                                                 0.36f,
                                                                 0.2f,
                                                                 0})},
        {"environments/snow", DrawLandscape("hud.env.snow", {{0.45f, 0.55f, 0.8f, 1},
                                                             {0.82f, 0.88f, 0.96f, 1},
                                                             {0.7f, 0.76f, 0.88f, 1},
                                                             {0.96f, 0.97f, 1.0f, 1},
                                                             {1.0f, 1.0f, 1.0f, 0.9f},
                                                             0.5f,
                                                             0.22f,
                                                             1})},
    };
}

}  // namespace Brisk::HUDHighPictures
