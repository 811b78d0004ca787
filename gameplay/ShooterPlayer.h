#pragma once
// The first-person thrower: a body that yaws with the camera, a hand holding a projectile
// model, and the logic that turns a released touch into a throw. A release while canShoot plays
// the gesture and, 0.2 s of real time later, launches Level::projectileOnLevel2 from
// projectileInstantiationTarget toward the point under the finger (the aiming ray is taken at
// the release and cast at the launch). When an enemy reaches it, FallGround stops the touch
// handling and drops the camera to the ground.
//
// Timing: the game-start delay (0.2 s) and the "Throw" reset (0.2 s) run on scaled game time;
// the launch delay runs on real time.
#include <cstdint>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/render/Ray.h"

namespace Engine {
class Animator;
class Camera;
}  // namespace Engine
class TRW_Projectile;

class ShooterPlayer : public Engine::Behaviour {
public:
    // The thrower of the current level, set when it is created.
    static inline Engine::Ref<ShooterPlayer> Instance;

    // Point from which thrown projectiles start.
    Engine::Ref<Engine::Transform> projectileInstantiationTarget;
    // Holder of the held model; its scale hides and shows the model.
    Engine::Ref<Engine::Transform> fakeProjectileOnHand;
    // Local scale of fakeProjectileOnHand when the thrower is created.
    Engine::Vector3 startScaleFakeProjectile = Engine::Vector3::one();
    // Pose source of the held model: every frame the model copies its world pose.
    Engine::Ref<Engine::Transform> fakeDildoRot;
    // The held model instance.
    Engine::Ref<TRW_Projectile> fake;
    // The main camera, taken when the thrower first becomes active.
    Engine::Ref<Engine::Camera> Camera;
    // First animator of the thrower's hierarchy; bool parameter "Throw".
    Engine::Ref<Engine::Animator> handAnimator;
    // The hand object (its tweens stop at each throw; GoToRest moves it to the rest point).
    Engine::Ref<Engine::Transform> hand;
    // The visible hand, rotated through the throwing poses.
    Engine::Ref<Engine::Transform> handMesh;
    // Rest position of the hand (its local position is the target).
    Engine::Ref<Engine::Transform> restHandPoint;
    // Easing of the camera roll when the thrower falls.
    Engine::AnimationCurve deathRotationCurve;
    // Layers the aiming ray can hit (bit n for layer n).
    std::uint32_t rayLayermask = 0xFFFFFFFFu;

    bool canShoot = false;
    // Set once by Defeated; never cleared.
    bool isDefeated = false;
    // True from a press until the release. Informational.
    bool onThrowingAction = false;

    void Controller_OnTouchEnter(Engine::Vector2 position);
    void Controller_OnTouchDrag(Engine::Vector2 position);
    void Controller_OnTouchRelease(Engine::Vector2 position);
    void OnGameStart();

    // The throwing gesture: animator "Throw" for 0.2 s and three hand-mesh poses.
    void ThrowAnimaton();
    // Launches a projectile toward the normalised screen point (0..1 on both axes).
    void ThrowingProjectile(Engine::Vector2 point);
    // The aiming ray from the main camera through the normalised screen point; false when
    // there is no camera.
    bool AimRay(Engine::Vector2 point, Engine::Ray& ray) const;
    // Where a launch along `ray` heads: the first collider on rayLayermask it meets, else the
    // point kMissDistance along it (`hit` tells which, when given).
    Engine::Vector3 AimTarget(const Engine::Ray& ray, bool* hit = nullptr) const;
    // World units along the aiming ray of a throw that meets nothing.
    static constexpr float kMissDistance = 1000.0f;
    // Hand back to the rest point, held model popping back in.
    void GoToRest();
    void CanShoot(bool can);
    // Stops listening to touches; idempotent.
    void Defeated();
    // Defeat shown on the camera: rig off, a short shake, then the fall to the ground.
    void FallGround();
    // Stops throwing without defeating the thrower.
    void FinalProjectile();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SubscribeTouches();
    void UnsubscribeTouches();
    Engine::Coroutine EnableShootingAfterStart();
    Engine::Coroutine ResetThrowFlag();
    Engine::Coroutine LaunchAfterDelay(Engine::Ray ray);
    void Launch(const Engine::Ray& ray);
};
