#pragma once
// Marks the renderer that wears a character's face: VictimCustomization gives it the body skin
// with a face drawn on it (FacePainter) when it applies a look. No hooks of its own.
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Engine {
class Renderer;
class Texture2D;
}  // namespace Engine

class FaceSkinTextureSetter : public Engine::Behaviour {
public:
    // The head's renderer; null: the renderer on this object.
    Engine::Ref<Engine::Renderer> renderer;
    // The face worn now (shared with every head of the same skin tone and face).
    std::shared_ptr<Engine::Texture2D> faceTexture;

    Engine::Renderer* Target() const;
};
