/*
 * Keeps a touch flag in step with the Controller's events and casts rays from the main camera to
 * find aiming points. The handlers added in Awake are removed in OnDestroy, so no event reaches a
 * destroyed player.
 */
#include "templates/joystick/Player.h"

#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "framework/CameraFollowLink.h"
#include "framework/Controller.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {
// Every layer but "Ignore Raycast" (2), as ray casts use by default.
constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
}  // namespace

void Player::Awake() {
    instance = this;
    Brisk::Controller::OnTouchEnter.Add(this, &Player::Controller_OnTouchEnter);
    Brisk::Controller::OnTouchDrag.Add(this, &Player::Controller_OnTouchDrag);
    Brisk::Controller::OnTouchRelease.Add(this, &Player::Controller_OnTouchRelease);
}

void Player::Start() {
    Brisk::CameraFollowLink::AssignFollowTarget(transform());
    // Looked up once, so a camera that becomes the main one later is not picked up; GetDirection
    // then keeps using this one.
    cam = Engine::Camera::main();
}

void Player::OnDestroy() {
    Brisk::Controller::OnTouchEnter.Remove(this, &Player::Controller_OnTouchEnter);
    Brisk::Controller::OnTouchDrag.Remove(this, &Player::Controller_OnTouchDrag);
    Brisk::Controller::OnTouchRelease.Remove(this, &Player::Controller_OnTouchRelease);
    // Cleared only if it still refers to this object, so destroying an old player does not wipe
    // out a newer one.
    if (instance.get() == this) instance.reset();
}

void Player::Controller_OnTouchEnter(Vector2) { onThrowingAction = true; }
// Set here too, so the flag is right even if the touch began before this player was listening.
void Player::Controller_OnTouchDrag(Vector2) { onThrowingAction = true; }
void Player::Controller_OnTouchRelease(Vector2) { onThrowingAction = false; }

Vector3 Player::GetDirection(Vector2 point) const {
    const Engine::Camera* c = cam.get();
    if (!c) return transform()->position();
    // The point is in viewport units: {0.5, 0.5} is the centre of the view, whatever the
    // resolution.
    const Engine::Ray ray = c->ViewportPointToRay({point.x, point.y, 0.0f});
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(ray.origin, ray.direction, hit, Engine::Mathf::Infinity,
                                 kDefaultRaycastLayers))
        return hit.point;
    return ray.origin + ray.direction * 1000.0f;
}

void Player::InstantiateProjectile(Vector2 /*direction*/) {}
