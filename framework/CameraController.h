#pragma once
// Wraps one camera for code that does not know the scene: converts between pixel and
// screen-ratio positions, remembers where the camera started, and moves or turns it either at
// once or smoothly over a duration, on game time or real time. At most one smooth move and
// one smooth turn run at a time; a request while one runs is dropped unless it overrides.
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine {
class Camera;
}

namespace Brisk {

class CameraController : public Engine::Behaviour {
public:
    // The wrapped camera; when left unset it is looked up among the object's children when
    // the controller is created (with an error, since the lookup walks the hierarchy).
    Engine::Ref<Engine::Camera> cam;
    // The object's world position when it was created.
    Engine::Vector3 startPosition;
    // Handles of the smooth move and turn in progress; empty when none runs.
    Engine::CoroutineHandle positionLerp;
    Engine::CoroutineHandle rotationLerp;

    void Awake() override;

    // Pixels of the camera from a 0..1 position, and back. Zero without a camera.
    Engine::Vector2 RatioToPixelPosition(Engine::Vector2 ratioBasedPosition) const;
    Engine::Vector2 PixelToRatioPosition(Engine::Vector2 pixelBasedPosition) const;

    // Puts the object back where it started (position only).
    void ResetCamera();
    void MoveCamera(Engine::Vector3 target, bool isLerp, float duration, bool overrideLerp,
                    bool isIgnoreTimeScale);
    void RotateCamera(Engine::Quaternion target, bool isLerp, float duration, bool overrideLerp,
                      bool isIgnoreTimeScale);

    // Each frame, from the one it starts in, closes clamp(elapsed / duration) of the remaining
    // distance, so the move slows towards its end and lands exactly on the target.
    Engine::Coroutine LerpPosition(Engine::Vector3 target, float duration, bool isIgnoreTimeScale);
    Engine::Coroutine LerpRotation(Engine::Quaternion target, float duration,
                                   bool isIgnoreTimeScale);

private:
    // Set by a routine that finishes; read right after a start to tell a routine that landed
    // within its first step (and so must not leave a handle behind).
    bool landedAtOnce_ = false;
};

}  // namespace Brisk
