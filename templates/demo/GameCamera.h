#pragma once
// The demo's follow camera: a rig of three nested transforms (hor = this object, vert = its
// first child, parent = vert's first child) put, after all per-frame updates, at the target's
// position plus defaultPositionOffset. In first-person mode (forceFpsCamera) the rig is
// flattened, the eye put 2 units up and the target's rotation copied.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector3.h"
#include "framework/GameSettings.h"

namespace Engine {
class Transform;
}

namespace Brisk::Demo {

class GameCamera : public Engine::Behaviour {
public:
    static inline Engine::Ref<GameCamera> Instance;  // set when created

    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::Transform> hor, vert, parent;
    Engine::Vector3 defaultPositionOffset{0, 0, 0};  // authored
    GameSettings gameSettings;                       // authored; reads forceFpsCamera

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Init();
    void FollowTarget();
};

}  // namespace Brisk::Demo
