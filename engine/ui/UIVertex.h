#pragma once
// One vertex of an interface graphic's mesh as mesh effects see it: the position (canvas units,
// z unused by the 2D layer), a normal and tangent, an 8-bit colour and four texture-coordinate
// sets. uv0 holds the texture coordinates drawn with; uv1..uv3 carry whatever an effect wants
// to tell its copies apart by (the outline marks its copies with uv1 = (1, 0, 0, 1)).
#include <cstdint>

#include "engine/Color.h"
#include "engine/Mathf.h"
#include "engine/Vector3.h"
#include "engine/render/MaterialProperties.h"

namespace Engine::UI {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    // Each channel clamped to 0..1 and rounded to the nearest step of 1/255.
    static Color32 From(const Color& c) {
        auto q = [](float v) {
            return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
        };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color ToColor() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }
    bool operator==(const Color32&) const = default;
};

struct UIVertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color32 color{255, 255, 255, 255};
    Vector4 uv0, uv1, uv2, uv3;
};

}  // namespace Engine::UI
