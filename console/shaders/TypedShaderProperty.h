#pragma once
// A ShaderProperty with one value of type T under its own propertyName, for widgets and
// authoring data that want a plain get/set (Value, then SetValue).
#include "console/shaders/ShaderProperty.h"

namespace OrvaGames::Internal::Shaders {

template <typename T>
class TypedShaderProperty : public ShaderProperty {
public:
    virtual T Value() = 0;
    virtual void SetValue(const T& value) = 0;
};

}  // namespace OrvaGames::Internal::Shaders
