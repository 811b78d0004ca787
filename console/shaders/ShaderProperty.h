#pragma once
// One material property of one renderer, read and written as a per-renderer override, so
// changing it never copies the material. Configured in authoring data (renderer and name).
// With no renderer (or a destroyed one) or an empty name, reads give zero (an all-zero colour
// or vector, no texture) and writes do nothing; a name the renderer does not override reads as
// zero too, whatever the material itself holds.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace Engine {
class Texture2D;
}

namespace OrvaGames::Internal::Shaders {

class ShaderProperty {
public:
    virtual ~ShaderProperty() = default;

    Engine::Ref<Engine::Renderer> renderer;
    std::string propertyName;

    float GetFloat(std::string_view id);
    Engine::Color GetColor(std::string_view id);
    Engine::Vector4 GetVector(std::string_view id);
    std::shared_ptr<Engine::Texture2D> GetTexture(std::string_view id);

    void SetFloat(std::string_view id, float f);
    void SetColor(std::string_view id, const Engine::Color& c);
    void SetVector(std::string_view id, const Engine::Vector4& v);
    // A null texture is ignored.
    void SetTexture(std::string_view id, std::shared_ptr<Engine::Texture2D> t);

    // The working copy of the renderer's overrides, once one has been made.
    bool hasPropertyBlock() const { return _propertyBlock.has_value(); }

private:
    // The block with the renderer's current overrides, or null when there is nothing to
    // address (no renderer, an empty id).
    Engine::MaterialPropertyBlock* Sync(std::string_view id);
    void Apply();

    std::optional<Engine::MaterialPropertyBlock> _propertyBlock;
};

}  // namespace OrvaGames::Internal::Shaders
