#pragma once
// A short shake of the camera it sits on: a decaying offset across the view, added after the
// camera rig has placed the camera for the frame (it is added to the camera after the rig's
// brain, so its late update runs later). When nothing re-placed the camera since the last
// frame's offset (the brain off, as after the thrower's fall), that offset is taken back
// first, so shakes never leave the camera displaced.
//
// The offset is a fixed mix of sines, not random draws: a shake leaves the seeded random
// sequence, and so every other outcome of a run, as it was. Runs on unscaled time, so a kill's
// slow motion does not stretch it.
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Engine {
class Camera;
}  // namespace Engine

class CameraShake : public Engine::Behaviour {
public:
    // Starts (or restarts, when stronger than what is left) a shake on `camera`, adding the
    // component to its object the first time.
    static void Kick(Engine::Camera* camera, float seconds, float amplitude);

    // The shake under way: seconds left and its amplitude, world units.
    float remaining() const { return duration_ - elapsed_; }
    // The offset added this frame.
    const Engine::Vector3& offset() const { return offset_; }

    void LateUpdate() override;

private:
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    float amplitude_ = 0.0f;
    bool applied_ = false;
    Engine::Vector3 offset_;
    Engine::Vector3 written_;  // the camera's position as this left it
};
