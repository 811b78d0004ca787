#pragma once
// A coin lying in the 3D scene: a physical body thrown out with a spin, later collected by
// flying it to a point near the top-right corner of the view, where it ticks the coin counter
// up by one and disappears.
#include "engine/AnimationCurve.h"
#include "engine/Coroutine.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Brisk {

class Coin : public Engine::Behaviour {
public:
    // Authored; when unset, the body and collider of the coin's own object.
    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<Engine::Collider> coll;
    // Multiplier of the coin's scale over its normalised flight time (1 at the start).
    Engine::AnimationCurve scaleCurve = Engine::AnimationCurve::Constant(0, 1, 1);

    // A random orientation, then `force` as an impulse one unit below the centre, so the coin
    // also starts to spin. No body: only the orientation changes.
    void AddForce(Engine::Vector3 force);
    // Flies the coin to `position` over `time` seconds of game time, then credits the counter
    // and destroys the coin.
    void LerpToAndDestroy(Engine::Vector3 position, float time);
    Engine::Coroutine LerpAndDestroy(Engine::Vector3 position, float time);

    void Awake() override;
};

}  // namespace Brisk
