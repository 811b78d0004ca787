#pragma once
// Values that override a material's properties for one renderer (a per-enemy tint, a flash)
// without copying the material. Renderers keep their own copy: set it again after changing it.
#include <memory>
#include <string_view>

#include "engine/render/MaterialProperties.h"

namespace Engine {

class Texture2D;

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view n, const Color& c) { props_.SetColor(PropertyToID(n), c); }
    void SetColor(int id, const Color& c) { props_.SetColor(id, c); }
    void SetFloat(std::string_view n, float v) { props_.SetFloat(PropertyToID(n), v); }
    void SetFloat(int id, float v) { props_.SetFloat(id, v); }
    void SetVector(std::string_view n, const Vector4& v) { props_.SetVector(PropertyToID(n), v); }
    void SetTexture(std::string_view n, std::shared_ptr<Texture2D> t) {
        props_.SetTexture(PropertyToID(n), std::move(t));
    }
    void SetTextureScale(std::string_view n, const Vector2& s) {
        props_.SetTextureScale(PropertyToID(n), s);
    }
    void SetTextureOffset(std::string_view n, const Vector2& o) {
        props_.SetTextureOffset(PropertyToID(n), o);
    }

    // The defaults here are for values this block does not set.
    Color GetColor(std::string_view n, const Color& fallback = Color::white()) const;
    float GetFloat(std::string_view n, float fallback = 0.0f) const;
    Vector4 GetVector(std::string_view n, const Vector4& fallback = {}) const;
    // Null when this block sets no texture of that name.
    std::shared_ptr<Texture2D> GetTexture(std::string_view n) const;
    bool HasProperty(std::string_view n) const { return props_.Has(PropertyToID(n)); }

    void Clear() { props_.Clear(); }
    bool isEmpty() const { return props_.empty(); }
    const MaterialProperties& properties() const { return props_; }

private:
    MaterialProperties props_;
};

}  // namespace Engine
