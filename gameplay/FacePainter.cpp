#include "gameplay/FacePainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

using Engine::Color;
using Engine::Texture2D;

namespace {

// The layout is authored on a 256 x 128 texture, where a pixel is 1.4 degrees of the sphere
// both ways; `k` scales it to the texture drawn.
struct Canvas {
    Texture2D& tex;
    float k;

    // Mixes colour c over pixel (x, y) by `coverage` (0..1) of its alpha. Works on the bytes:
    // a face is tens of thousands of these.
    void Blend(int x, int y, const Color& c, float coverage) const {
        if (coverage <= 0.0f || x < 0 || y < 0 || x >= tex.width() || y >= tex.height()) return;
        const float a = std::min(coverage, 1.0f) * c.a;
        std::uint8_t* p = &tex.pixels()[(static_cast<std::size_t>(y) * tex.width() + x) * 4];
        const float target[3] = {c.r * 255.0f, c.g * 255.0f, c.b * 255.0f};
        for (int i = 0; i < 3; ++i) {
            const float v = p[i] + (target[i] - p[i]) * a;
            p[i] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
        }
        p[3] = 255;
    }

    // Calls f(x, y, px, py) for every pixel of the box around (cx, cy) of half size (rx, ry),
    // with px, py the pixel centre in layout units.
    template <class F>
    void Box(float cx, float cy, float rx, float ry, F f) const {
        const int x0 = static_cast<int>(std::floor((cx - rx - 1) * k));
        const int x1 = static_cast<int>(std::ceil((cx + rx + 1) * k));
        const int y0 = static_cast<int>(std::floor((cy - ry - 1) * k));
        const int y1 = static_cast<int>(std::ceil((cy + ry + 1) * k));
        for (int y = std::max(0, y0); y <= std::min(tex.height() - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(tex.width() - 1, x1); ++x)
                f(x, y, (x + 0.5f) / k, (y + 0.5f) / k);
    }

    void Ellipse(float cx, float cy, float rx, float ry, const Color& c) const {
        Box(cx, cy, rx, ry, [&](int x, int y, float px, float py) {
            const float dx = (px - cx) / rx, dy = (py - cy) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Distance to the rim in pixels, roughly: one pixel of soft edge.
            Blend(x, y, c, (1.0f - d) * std::min(rx, ry) * k + 0.5f);
        });
    }

    // A stroke of width w between two points (round ends).
    void Line(float ax, float ay, float bx, float by, float w, const Color& c) const {
        const float cx = (ax + bx) * 0.5f, cy = (ay + by) * 0.5f;
        const float rx = std::fabs(bx - ax) * 0.5f + w, ry = std::fabs(by - ay) * 0.5f + w;
        const float abx = bx - ax, aby = by - ay, len2 = abx * abx + aby * aby;
        Box(cx, cy, rx, ry, [&](int x, int y, float px, float py) {
            float t = len2 > 0 ? ((px - ax) * abx + (py - ay) * aby) / len2 : 0.0f;
            t = Engine::Mathf::Clamp01(t);
            const float dx = px - (ax + abx * t), dy = py - (ay + aby * t);
            Blend(x, y, c, (w * 0.5f - std::sqrt(dx * dx + dy * dy)) * k + 0.5f);
        });
    }

    // A parabola through (x0, y0), its middle at (mx, my), and (x1, y0 mirrored): a smile or a
    // frown, or an arched brow.
    void Arc(float x0, float y0, float mx, float my, float x1, float y1, float w,
             const Color& c) const {
        constexpr int kSteps = 8;
        float px = x0, py = y0;
        for (int i = 1; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            // Quadratic Bezier whose middle point lies at (mx, my).
            const float cx = 2 * mx - (x0 + x1) * 0.5f, cy = 2 * my - (y0 + y1) * 0.5f;
            const float u = 1 - t;
            const float nx = u * u * x0 + 2 * u * t * cx + t * t * x1;
            const float ny = u * u * y0 + 2 * u * t * cy + t * t * y1;
            Line(px, py, nx, ny, w, c);
            px = nx;
            py = ny;
        }
    }
};

constexpr float kFaceX = 64.0f;   // u = 0.25: the head's +Z side
constexpr float kEyeY = 72.0f;    // 11 degrees above the equator
constexpr float kEyeDX = 14.0f;   // half the distance between the eyes
constexpr float kMouthY = 50.0f;  // 20 degrees below the equator

const Color kInk{0.08f, 0.06f, 0.06f};
const Color kWhite{0.97f, 0.97f, 0.95f};

Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, 1.0f); }

void DrawEye(const Canvas& cv, float x, float outward, const FaceStyle& s, const Color& tone) {
    using Eyes = FaceStyle::Eyes;
    if (s.eyes == Eyes::Dots) {
        cv.Ellipse(x, kEyeY, 4.0f, 6.0f, kInk);
        cv.Ellipse(x + 1.2f, kEyeY + 2.0f, 1.3f, 1.3f, kWhite);
        return;
    }
    cv.Ellipse(x, kEyeY, 8.0f, 8.5f, kWhite);
    // Pupils a little inward and down: the enemy looks at the thrower in front of it.
    cv.Ellipse(x - outward * 1.0f, kEyeY - 1.0f, 4.5f, 5.0f, kInk);
    cv.Ellipse(x - outward * 1.0f + 1.5f, kEyeY + 1.0f, 1.4f, 1.4f, kWhite);
    if (s.eyes == Eyes::Angry) {
        // A lid slanting down toward the nose.
        cv.Box(x, kEyeY, 9.0f, 9.0f, [&](int px, int py, float fx, float fy) {
            const float edge = kEyeY + 2.0f + (fx - x) * outward * 0.45f;
            cv.Blend(px, py, tone, (fy - edge) * cv.k + 0.5f);
        });
        cv.Line(x - outward * 8.0f, kEyeY + 2.0f - 8.0f * 0.45f, x + outward * 8.0f,
                kEyeY + 2.0f + 8.0f * 0.45f, 1.6f, kInk);
    } else if (s.eyes == Eyes::Sleepy) {
        cv.Box(x, kEyeY, 9.0f, 9.0f, [&](int px, int py, float, float fy) {
            cv.Blend(px, py, Shade(tone, 0.9f), (fy - kEyeY) * cv.k + 0.5f);
        });
        cv.Line(x - 8.0f, kEyeY, x + 8.0f, kEyeY, 1.6f, kInk);
    }
    if (s.female)
        for (int i = 0; i < 3; ++i) {
            const float a = 0.35f + 0.3f * i;  // radians above the outer corner
            const float ex = x + outward * 8.0f * std::cos(a), ey = kEyeY + 8.5f * std::sin(a);
            cv.Line(ex, ey, ex + outward * 3.0f * std::cos(a), ey + 3.0f * std::sin(a), 1.2f, kInk);
        }
}

void DrawMouth(const Canvas& cv, const FaceStyle& s) {
    using Mouth = FaceStyle::Mouth;
    const Color lips = s.female ? Color(0.72f, 0.16f, 0.26f) : Color(0.32f, 0.1f, 0.1f);
    const Color inside{0.3f, 0.05f, 0.06f};
    switch (s.mouth) {
        case Mouth::Smile:
            cv.Arc(kFaceX - 12, kMouthY + 3, kFaceX, kMouthY - 4, kFaceX + 12, kMouthY + 3, 2.8f,
                   lips);
            break;
        case Mouth::Flat:
            cv.Line(kFaceX - 9, kMouthY, kFaceX + 9, kMouthY, 2.8f, lips);
            break;
        case Mouth::Shout:
            cv.Ellipse(kFaceX, kMouthY - 1, 7.0f, 6.5f, lips);
            cv.Ellipse(kFaceX, kMouthY - 1, 5.5f, 5.0f, inside);
            cv.Ellipse(kFaceX, kMouthY + 2.5f, 4.0f, 1.4f, kWhite);
            break;
        case Mouth::Grin:
            cv.Box(kFaceX, kMouthY, 13.0f, 8.0f, [&](int px, int py, float fx, float fy) {
                const float dx = (fx - kFaceX) / 12.0f, dy = (fy - (kMouthY + 2)) / 8.0f;
                if (fy > kMouthY + 2.5f) return;
                cv.Blend(px, py, inside,
                         (1.0f - std::sqrt(dx * dx + dy * dy)) * 7.0f * cv.k + 0.5f);
            });
            cv.Line(kFaceX - 9, kMouthY + 0.5f, kFaceX + 9, kMouthY + 0.5f, 2.6f, kWhite);
            cv.Line(kFaceX - 12, kMouthY + 2.5f, kFaceX + 12, kMouthY + 2.5f, 1.6f, lips);
            break;
        case Mouth::Frown:
            cv.Arc(kFaceX - 11, kMouthY - 3, kFaceX, kMouthY + 3, kFaceX + 11, kMouthY - 3, 2.8f,
                   lips);
            break;
        case Mouth::Count:
            break;
    }
}

struct Entry {
    FaceStyle style;
    std::uint32_t tone;
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<Engine::Material> material;
};

std::vector<Entry>& Cache() {
    static std::vector<Entry> cache;
    return cache;
}

std::uint32_t Pack(const Color& c) {
    auto b = [](float v) {
        return static_cast<std::uint32_t>(std::lround(Engine::Mathf::Clamp01(v) * 255));
    };
    return b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}

// Nothing but the cache holds the face: its material holds its texture, no head wears either.
bool Unused(const Entry& e) { return e.material.use_count() == 1 && e.texture.use_count() == 2; }

Entry& Find(const FaceStyle& style, const Color& tone) {
    const std::uint32_t key = Pack(tone);
    for (Entry& e : Cache())
        if (e.style == style && e.tone == key) return e;
    // Faces no head wears any more go once the cache is full: a long session sees every face
    // in every tone, but only a level's worth is alive at a time.
    if (Cache().size() >= FacePainter::kMaxCached) std::erase_if(Cache(), Unused);
    auto tex = std::make_shared<Texture2D>(FacePainter::kWidth, FacePainter::kHeight);
    tex->name = "Face";
    tex->mipmaps = true;  // heads are often small on screen
    FacePainter::Draw(*tex, style, tone);
    auto mat = Engine::Material::Create("Face", Color::white());
    mat->SetMainTexture(tex);
    Cache().push_back({style, key, tex, mat});
    return Cache().back();
}

}  // namespace

FaceStyle FaceStyle::Random(Engine::Rng& rng, bool female) {
    FaceStyle s;
    s.eyes = static_cast<Eyes>(rng.Range(0, static_cast<int>(Eyes::Count)));
    s.mouth = static_cast<Mouth>(rng.Range(0, static_cast<int>(Mouth::Count)));
    s.female = female;
    return s;
}

void FacePainter::Draw(Texture2D& texture, const FaceStyle& style, const Color& tone) {
    const Color skin(tone.r, tone.g, tone.b, 1.0f);
    // The whole head in the tone first: one pixel set, then copied over the rest.
    texture.SetPixel(0, 0, skin);
    auto& px = texture.pixels();
    const int bpp = texture.bytesPerPixel();
    // Doubling copies: the filled part is copied onto the rest, twice as much each time.
    for (std::size_t done = static_cast<std::size_t>(bpp); done < px.size(); done *= 2)
        std::memcpy(px.data() + done, px.data(), std::min(done, px.size() - done));
    const Canvas cv{texture, static_cast<float>(texture.width()) / kWidth};
    if (style.female) {
        const Color blush(0.95f, 0.45f, 0.45f, 0.35f);
        cv.Ellipse(kFaceX - 21, kEyeY - 12, 6.0f, 4.0f, blush);
        cv.Ellipse(kFaceX + 21, kEyeY - 12, 6.0f, 4.0f, blush);
    }
    for (float side : {-1.0f, 1.0f}) {
        DrawEye(cv, kFaceX + side * kEyeDX, side, style, skin);
    }
    DrawMouth(cv, style);
    texture.Apply();
}

std::shared_ptr<Texture2D> FacePainter::Texture(const FaceStyle& style, const Color& tone) {
    return Find(style, tone).texture;
}

std::shared_ptr<Engine::Material> FacePainter::Material(const FaceStyle& style, const Color& tone) {
    return Find(style, tone).material;
}

int FacePainter::CachedCount() { return static_cast<int>(Cache().size()); }
