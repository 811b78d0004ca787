#pragma once
// The renderer's texture property named propertyName, as a per-renderer override.
#include "console/shaders/TypedShaderProperty.h"

namespace OrvaGames::Internal::Shaders {

class TextureShaderProperty : public TypedShaderProperty<std::shared_ptr<Engine::Texture2D>> {
public:
    std::shared_ptr<Engine::Texture2D> Value() override { return GetTexture(propertyName); }
    void SetValue(const std::shared_ptr<Engine::Texture2D>& value) override {
        SetTexture(propertyName, value);
    }
};

}  // namespace OrvaGames::Internal::Shaders
