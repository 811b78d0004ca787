#pragma once
// Scales a platform's stripe texture with its length: when first active, the main texture of
// material slot 1 of the platform's mesh renderer repeats 5 times per unit of the platform's
// local x scale, and its vertical scale is 0, so every stripe is stretched from the texture's
// single bottom row across the platform's depth. The renderer gets its own copy of its
// materials; a renderer with fewer than two materials is left as it is.
#include "engine/Component.h"
#include "engine/Object.h"

namespace Engine {
class MeshRenderer;
}  // namespace Engine

class PlatformTiling : public Engine::Behaviour {
public:
    static constexpr int kStripeSlot = 1;
    // Stripes per unit of local x scale.
    static constexpr float kStripesPerUnit = 5.0f;

    // The platform's mesh renderer; null: the one on this object.
    Engine::Ref<Engine::MeshRenderer> meshRenderer;

    void Start() override;
};
