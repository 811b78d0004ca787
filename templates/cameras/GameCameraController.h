#pragma once
// The runner's follow camera: a rig of three nested transforms (hor = this object, vert = its
// first child, parent = vert's first child, usually holding the camera). It waits for the
// runner player, snaps to it once, then eases after it at lerpSpeed per second, following
// only 1/xDiv of its sideways position so steering shows as movement within the frame. vert
// keeps the world orientation eulerAnglesOffset. In first-person mode (forceFpsCamera) the
// rig is flattened and the eye put 2 units up.
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Vector3.h"
#include "framework/GameSettings.h"

namespace Engine {
class Transform;
}

class GameCameraController : public Engine::Behaviour {
public:
    static inline Engine::Ref<GameCameraController> Instance;  // set when created

    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::Transform> hor, vert, parent;
    // Authored.
    Engine::Vector3 positionOffset{0, 8, -10};
    Engine::Vector3 eulerAnglesOffset{25, 0, 0};
    float lerpSpeed = 12.0f;  // per second
    float xDiv = 2.0f;        // divisor of the target's x; 0 or less follows it fully
    Brisk::GameSettings gameSettings;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Init();
    void FollowTarget();
    // The point the rig heads for: the target's position plus the offset, x divided by xDiv.
    Engine::Vector3 FollowPoint() const;

private:
    Engine::Coroutine WaitForPlayer();
};
