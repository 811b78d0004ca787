#pragma once
// A throw whose aim met nothing heads for a point a thousand units along its ray at the flight's
// ten units a second: for a minute and a half it would hang in the sky beside the platforms,
// barely moving on screen. This shrinks its model away once it has flown past the play area
// (fadeStart units from where it started, over fadeLength more) and switches its trail off. The
// projectile itself flies on, probes and may still stick as before: only its look goes. A
// projectile that sticks before the fade ends is left as it is.
#include "engine/Component.h"
#include "engine/Vector3.h"

class SimpleProjectile;

class MissedThrow : public Engine::Behaviour {
public:
    // World units of flight before the model starts to shrink, and over which it shrinks.
    float fadeStart = 22.0f;
    float fadeLength = 8.0f;

    // 1 while the model keeps its size, 0 once it is gone.
    float visibleFraction() const { return fraction_; }

    void Start() override;
    void Update() override;

private:
    Engine::Vector3 modelScale_ = Engine::Vector3::one();
    float fraction_ = 1.0f;
};
