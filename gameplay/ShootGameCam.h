#pragma once
// The shooter's camera controller, on the object of the game's virtual camera: it rides with
// the thrower (the follow target) and aims at the camera target group of the current zone, or
// at a single point at the end of the level. The brain on the main camera moves the real
// camera to it; the thrower's fall switches both off and the game reset switches them on.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Engine {
class CameraTargetGroup;
class VirtualCamera;
}  // namespace Engine

class ShootGameCam : public Engine::Behaviour {
public:
    // The single instance, set when the object is created.
    static inline Engine::Ref<ShootGameCam> instance;

    // The virtual camera on the same object, taken when the object is created.
    Engine::Ref<Engine::VirtualCamera> playerCam;
    // The group handed over by the last AssignGroup.
    Engine::Ref<Engine::CameraTargetGroup> targetGroup;

    // The virtual camera follows the transform.
    void AssignFollowTarget(Engine::Transform* target);
    // Keeps the group and aims the virtual camera at it.
    void AssignGroup(Engine::CameraTargetGroup* group);
    // Aim at a single transform (the level uses LookEnd for an end zone).
    void LookEnd(Engine::Transform* target);
    void LookAt(Engine::Transform* target);
    // Drops the transform from targetGroup's members (blended out, so the view does not jump).
    void RemoveTarget(Engine::Transform* target);

    // Follow the thrower.
    void OnGameStart();
    // Brain and virtual camera on again, following the thrower.
    void OnGameReset(bool victory);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FollowThrower();
    bool subscribed_ = false;
};
