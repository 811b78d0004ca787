#pragma once
// A minimal thrower template: it has the shooter camera follow it, tracks whether a finger is
// down, and turns a screen point into an aiming point in the world. InstantiateProjectile is
// the hook a game built on it fills in.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine {
class Camera;
}

class Player : public Engine::Behaviour {
public:
    static inline Engine::Ref<Player> instance;  // set when created

    bool onThrowingAction = false;  // a finger is down
    Engine::Ref<Engine::Camera> cam;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Controller_OnTouchEnter(Engine::Vector2 position);
    void Controller_OnTouchDrag(Engine::Vector2 position);
    void Controller_OnTouchRelease(Engine::Vector2 position);

    // The world point under a normalised screen point: the first collider hit, or the point
    // 1000 units along the ray over empty sky. Without a camera, the player's own position.
    Engine::Vector3 GetDirection(Engine::Vector2 point) const;
    // For game code; does nothing here.
    virtual void InstantiateProjectile(Engine::Vector2 direction);
};
