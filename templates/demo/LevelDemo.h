#pragma once
// The demo level's progress: how close the player is to the arrival point, eased towards the
// true share every frame and shown on the top HUD's bar.
#include "engine/Component.h"
#include "engine/Object.h"

namespace Engine {
class Transform;
}

namespace Brisk::Demo {

class LevelDemo : public Engine::Behaviour {
public:
    static inline Engine::Ref<LevelDemo> Instance;

    Engine::Ref<Engine::Transform> arrivalTransform, playerTransform;
    float startArrivalDistance = 0.0f;  // computed when created
    float progression = 0.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Brisk::Demo
