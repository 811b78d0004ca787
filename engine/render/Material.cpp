/*
 * Builds and copies materials and reads their properties with defaults. Each getter fills a local
 * with the default, then lets the property store overwrite it; a failed lookup leaves the default
 * standing. Names go through PropertyToID first, so an alias such as "_Color" reaches the same
 * value as "_BaseColor".
 */
#include "engine/render/Material.h"

#include "engine/render/Texture2D.h"

namespace Engine {

Material::Material(std::string n) : name(std::move(n)) {}

std::shared_ptr<Material> Material::Create(std::string n, const Color& baseColor) {
    auto m = std::make_shared<Material>(std::move(n));
    m->SetColor(baseColor);
    return m;
}

std::shared_ptr<Material> Material::CreateTransparent(std::string n, const Color& baseColor) {
    auto m = Create(std::move(n), baseColor);
    m->renderQueue = RenderQueue::Transparent;
    return m;
}

// Copies the public settings and the property values, but textures are held by shared pointer, so
// both materials refer to the same texture objects.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(name);
    m->renderQueue = renderQueue;
    m->blendMode = blendMode;
    m->cullMode = cullMode;
    m->lit = lit;
    m->props_ = props_;
    return m;
}

Color Material::GetColor(int id) const {
    Color c = Color::white();
    // Emission is added to the lit colour, so an unset one has to read black; white would wash out
    // the surface.
    if (!props_.TryGetColor(id, c) && id == ShaderID::EmissionColor) return Color::black();
    return c;
}

float Material::GetFloat(int id) const {
    float v = (id == ShaderID::HSV_S || id == ShaderID::HSV_V) ? 1.0f : 0.0f;
    props_.TryGetFloat(id, v);
    return v;
}

Vector4 Material::GetVector(std::string_view n) const {
    Vector4 v;
    props_.TryGetVector(PropertyToID(n), v);
    return v;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view n) const {
    std::shared_ptr<Texture2D> t;
    props_.TryGetTexture(PropertyToID(n), t);
    return t;
}

Vector2 Material::GetTextureScale(std::string_view n) const {
    Vector2 s = Vector2::one();
    props_.TryGetTextureScale(PropertyToID(n), s);
    return s;
}

Vector2 Material::GetTextureOffset(std::string_view n) const {
    Vector2 o;
    props_.TryGetTextureOffset(PropertyToID(n), o);
    return o;
}

}  // namespace Engine
