/*
 * Reads single overrides back by name: each getter turns the name into an id and looks it up in
 * the block's own properties, never in the material.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

Color MaterialPropertyBlock::GetColor(std::string_view n, const Color& fallback) const {
    Color c = fallback;
    // The result can be ignored because an unset property leaves c holding the fallback.
    props_.TryGetColor(PropertyToID(n), c);
    return c;
}

float MaterialPropertyBlock::GetFloat(std::string_view n, float fallback) const {
    float v = fallback;
    props_.TryGetFloat(PropertyToID(n), v);
    return v;
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view n, const Vector4& fallback) const {
    Vector4 v = fallback;
    props_.TryGetVector(PropertyToID(n), v);
    return v;
}

std::shared_ptr<Texture2D> MaterialPropertyBlock::GetTexture(std::string_view n) const {
    std::shared_ptr<Texture2D> t;
    // t starts out null, so a failed lookup returns null.
    props_.TryGetTexture(PropertyToID(n), t);
    return t;
}

}  // namespace Engine
