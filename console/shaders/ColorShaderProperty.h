#pragma once
// The renderer's colour property named propertyName, as a per-renderer override.
#include "console/shaders/TypedShaderProperty.h"

namespace OrvaGames::Internal::Shaders {

class ColorShaderProperty : public TypedShaderProperty<Engine::Color> {
public:
    Engine::Color Value() override { return GetColor(propertyName); }
    void SetValue(const Engine::Color& value) override { SetColor(propertyName, value); }
};

}  // namespace OrvaGames::Internal::Shaders
