#pragma once
// The renderer's four-float vector property named propertyName, as a per-renderer override.
#include "console/shaders/TypedShaderProperty.h"

namespace OrvaGames::Internal::Shaders {

class Vector4ShaderProperty : public TypedShaderProperty<Engine::Vector4> {
public:
    Engine::Vector4 Value() override { return GetVector(propertyName); }
    void SetValue(const Engine::Vector4& value) override { SetVector(propertyName, value); }
};

}  // namespace OrvaGames::Internal::Shaders
