/*
 * Reads and writes single values in a renderer's override block. Getters and setters go through
 * Sync, which refills _propertyBlock from the renderer; a setter then changes its one value and
 * Apply hands the whole block back. Because the block is fresh, overrides made elsewhere go back
 * with it.
 */
#include "console/shaders/ShaderProperty.h"

#include "engine/render/Texture2D.h"

namespace OrvaGames::Internal::Shaders {

using Engine::MaterialPropertyBlock;

MaterialPropertyBlock* ShaderProperty::Sync(std::string_view id) {
    if (!renderer || id.empty()) return nullptr;
    // Made on first use and then reused, so hasPropertyBlock turns true with the first read or
    // write that has a renderer and a name.
    if (!_propertyBlock) _propertyBlock.emplace();
    // Other code may have changed the renderer's overrides since: start from them each time.
    renderer->GetPropertyBlock(*_propertyBlock);
    // Points into the member that the next Sync refills, so use it within one call and don't keep
    // it.
    return &*_propertyBlock;
}

void ShaderProperty::Apply() {
    if (renderer && _propertyBlock) renderer->SetPropertyBlock(*_propertyBlock);
}

float ShaderProperty::GetFloat(std::string_view id) {
    MaterialPropertyBlock* b = Sync(id);
    return b ? b->GetFloat(id, 0.0f) : 0.0f;
}

Engine::Color ShaderProperty::GetColor(std::string_view id) {
    MaterialPropertyBlock* b = Sync(id);
    // The same clear black serves a missing block and a name without an override.
    return b ? b->GetColor(id, Engine::Color(0, 0, 0, 0)) : Engine::Color(0, 0, 0, 0);
}

Engine::Vector4 ShaderProperty::GetVector(std::string_view id) {
    MaterialPropertyBlock* b = Sync(id);
    return b ? b->GetVector(id) : Engine::Vector4{};
}

std::shared_ptr<Engine::Texture2D> ShaderProperty::GetTexture(std::string_view id) {
    MaterialPropertyBlock* b = Sync(id);
    return b ? b->GetTexture(id) : nullptr;
}

void ShaderProperty::SetFloat(std::string_view id, float f) {
    if (MaterialPropertyBlock* b = Sync(id)) {
        b->SetFloat(id, f);
        Apply();
    }
}

void ShaderProperty::SetColor(std::string_view id, const Engine::Color& c) {
    if (MaterialPropertyBlock* b = Sync(id)) {
        b->SetColor(id, c);
        Apply();
    }
}

void ShaderProperty::SetVector(std::string_view id, const Engine::Vector4& v) {
    if (MaterialPropertyBlock* b = Sync(id)) {
        b->SetVector(id, v);
        Apply();
    }
}

void ShaderProperty::SetTexture(std::string_view id, std::shared_ptr<Engine::Texture2D> t) {
    // Checked before Sync, so a null leaves both the block and the renderer as they are.
    if (!t) return;
    if (MaterialPropertyBlock* b = Sync(id)) {
        b->SetTexture(id, std::move(t));
        Apply();
    }
}

}  // namespace OrvaGames::Internal::Shaders
