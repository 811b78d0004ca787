#pragma once
// A colour ramp over 0..1 (particle life, trail length): keys joined linearly, the end keys
// held outside their range. No keys reads white.
#include <initializer_list>
#include <vector>

#include "engine/Color.h"

namespace Engine {

struct GradientKey {
    float time = 0;  // 0..1
    Color color;
};

class Gradient {
public:
    Gradient() = default;
    // Keys in any order.
    Gradient(std::initializer_list<GradientKey> keys) { SetKeys(keys); }
    // From one colour to another.
    static Gradient Between(const Color& from, const Color& to) { return {{0, from}, {1, to}}; }

    void SetKeys(std::vector<GradientKey> keys);
    const std::vector<GradientKey>& keys() const { return keys_; }
    Color Evaluate(float t) const;

private:
    std::vector<GradientKey> keys_;
};

}  // namespace Engine
