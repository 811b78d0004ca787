/*
 * Reads a block's overrides by name, starting from the caller's fallback, which survives when the
 * block has no such value.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

Color MaterialPropertyBlock::GetColor(std::string_view n, const Color& fallback) const {
    Color c = fallback;
    props_.TryGetColor(PropertyToID(n), c);
    return c;
}

float MaterialPropertyBlock::GetFloat(std::string_view n, float fallback) const {
    float v = fallback;
    props_.TryGetFloat(PropertyToID(n), v);
    return v;
}

}  // namespace Engine
