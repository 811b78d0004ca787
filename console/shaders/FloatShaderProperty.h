#pragma once
// The renderer's float property named propertyName, as a per-renderer override.
#include "console/shaders/TypedShaderProperty.h"

namespace OrvaGames::Internal::Shaders {

class FloatShaderProperty : public TypedShaderProperty<float> {
public:
    float Value() override { return GetFloat(propertyName); }
    void SetValue(const float& value) override { SetFloat(propertyName, value); }
};

}  // namespace OrvaGames::Internal::Shaders
