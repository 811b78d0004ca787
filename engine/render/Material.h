#pragma once
// What a surface looks like: named colours, floats, vectors and textures (see
// MaterialProperties.h for the names the lit shader reads) and where it sorts in the frame.
//
// Materials are shared by std::shared_ptr: every renderer holding the same material changes
// together. Renderer::material() gives a renderer its own copy; a MaterialPropertyBlock
// overrides single values for one renderer without copying.
//
// Render queue: opaque geometry (2000) draws first, nearest first; from 2500 on the material is
// transparent: alpha-blended (or additive), drawn after all opaque ones, farthest first, without
// writing depth.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/render/MaterialProperties.h"

namespace Engine {

class Texture2D;

namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
// First queue that blends.
inline constexpr int FirstTransparent = 2500;
}  // namespace RenderQueue

enum class BlendMode {
    Alpha,     // src * a + dst * (1 - a)
    Additive,  // src * a + dst (glows, sparks)
};

// Faces that are not drawn.
enum class CullMode { Off, Front, Back };

class Material {
public:
    explicit Material(std::string name = "Material");
    // Opaque lit material of that base colour.
    static std::shared_ptr<Material> Create(std::string name, const Color& baseColor);
    // Transparent lit material (queue Transparent, alpha blending).
    static std::shared_ptr<Material> CreateTransparent(std::string name, const Color& baseColor);
    // A copy with its own properties, as Renderer::material() makes.
    std::shared_ptr<Material> Clone() const;

    std::string name;
    int renderQueue = RenderQueue::Geometry;
    BlendMode blendMode = BlendMode::Alpha;
    CullMode cullMode = CullMode::Back;
    // Unlit materials skip the light and the ambient term: their colour is drawn as is.
    bool lit = true;
    bool isTransparent() const { return renderQueue >= RenderQueue::FirstTransparent; }

    // ---- named properties (by name or by PropertyToID id)
    void SetColor(std::string_view n, const Color& c) { props_.SetColor(PropertyToID(n), c); }
    void SetColor(int id, const Color& c) { props_.SetColor(id, c); }
    // White when the colour was never set.
    Color GetColor(std::string_view n) const { return GetColor(PropertyToID(n)); }
    Color GetColor(int id) const;
    void SetFloat(std::string_view n, float v) { props_.SetFloat(PropertyToID(n), v); }
    void SetFloat(int id, float v) { props_.SetFloat(id, v); }
    // The shader default when never set: 1 for _HSV_S and _HSV_V, 0 otherwise.
    float GetFloat(std::string_view n) const { return GetFloat(PropertyToID(n)); }
    float GetFloat(int id) const;
    void SetVector(std::string_view n, const Vector4& v) { props_.SetVector(PropertyToID(n), v); }
    Vector4 GetVector(std::string_view n) const;
    void SetTexture(std::string_view n, std::shared_ptr<Texture2D> t) {
        props_.SetTexture(PropertyToID(n), std::move(t));
    }
    void SetTexture(int id, std::shared_ptr<Texture2D> t) { props_.SetTexture(id, std::move(t)); }
    // Null when never set.
    std::shared_ptr<Texture2D> GetTexture(std::string_view n) const;
    void SetTextureScale(std::string_view n, const Vector2& s) {
        props_.SetTextureScale(PropertyToID(n), s);
    }
    void SetTextureOffset(std::string_view n, const Vector2& o) {
        props_.SetTextureOffset(PropertyToID(n), o);
    }
    Vector2 GetTextureScale(std::string_view n) const;   // (1, 1) by default
    Vector2 GetTextureOffset(std::string_view n) const;  // (0, 0) by default
    bool HasProperty(std::string_view n) const { return props_.Has(PropertyToID(n)); }

    // ---- the main colour and texture (_BaseColor, _BaseMap)
    Color color() const { return GetColor(ShaderID::BaseColor); }
    void SetColor(const Color& c) { props_.SetColor(ShaderID::BaseColor, c); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_BaseMap"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) {
        props_.SetTexture(ShaderID::BaseMap, std::move(t));
    }
    Vector2 mainTextureScale() const { return GetTextureScale("_BaseMap"); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_BaseMap"); }
    void SetMainTextureScale(const Vector2& s) { props_.SetTextureScale(ShaderID::BaseMap, s); }
    void SetMainTextureOffset(const Vector2& o) { props_.SetTextureOffset(ShaderID::BaseMap, o); }

    // Copies every property (not the name or queue) from another material.
    void CopyPropertiesFromMaterial(const Material& other) { props_ = other.props_; }
    const MaterialProperties& properties() const { return props_; }

private:
    MaterialProperties props_;
};

}  // namespace Engine
