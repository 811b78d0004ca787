#pragma once
// While a finger is held on the game view, a marker shows where a release there would send the
// projectile: on the point the thrower's aiming ray meets (the ray and mask a throw uses), or,
// over empty sky, along the ray at a readable distance. It faces the camera and keeps the same
// size on screen whatever the distance; a lift of the finger, travel, or the thrower's defeat
// hides it. It sits on the thrower and builds its marker under it.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

class ShooterPlayer;

class AimMarker : public Engine::Behaviour {
public:
    // Diameter of the marker as a fraction of the screen's height.
    float screenFraction = 0.06f;
    // Where a marker over empty sky is drawn, world units along the ray.
    float skyDistance = 40.0f;

    // The marker: a pale disc with a bright dot at its centre (built when created).
    Engine::Ref<Engine::Transform> marker;

    // Whether the marker is up, and the point it marks (where a release would aim).
    bool shown() const;
    const Engine::Vector3& aimPoint() const { return aimPoint_; }

    void Controller_OnTouchEnter(Engine::Vector2 position);
    void Controller_OnTouchDrag(Engine::Vector2 position);
    void Controller_OnTouchRelease(Engine::Vector2 position);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build();
    bool held_ = false;
    Engine::Vector2 finger_;
    Engine::Vector3 aimPoint_;
};
