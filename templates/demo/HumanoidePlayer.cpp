/*
 * Turns touches into walking through a per-frame action held in a member pointer. The game's start
 * event installs the move action and its end event clears it; the touch handlers are not tied to
 * it and record the anchor, the drag point, a unit direction and whether a finger is down. The
 * action turns the body and hands a heading to Move, which works out the speed and drives the
 * character controller. An enemy hit or the finish trigger ends the game, and whichever comes
 * first shuts out the other.
 */
#include "templates/demo/HumanoidePlayer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/Controller.h"
#include "framework/GameManager.h"
#include "framework/HUDLink.h"
#include "templates/demo/GameCamera.h"
#include "templates/demo/HasSkin.h"
#include "templates/demo/SkinnedMesh.h"

namespace Brisk::Demo {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Just after the opaque geometry, so the character draws over what it walks on.
constexpr int kCharacterRenderQueue = 2001;
}  // namespace

void HumanoidePlayer::Awake() {
    controller = GetComponent<Engine::CharacterController>();
    GameManager::OnGameStart.Add(this, &HumanoidePlayer::GameManager_OnGameStart);
    GameManager::OnGameEnd.Add(this, &HumanoidePlayer::GameManager_OnGameEnd);
    // The queue is set on the shared material, so it holds for whatever else draws with that
    // material.
    if (SkinnedMesh* m = GetComponentInChildren<SkinnedMesh>(true))
        if (Engine::MeshRenderer* r = m->renderer())
            if (auto material = r->sharedMaterial()) material->renderQueue = kCharacterRenderQueue;
}

void HumanoidePlayer::Start() {
    Controller::OnTouchEnter.Add(this, &HumanoidePlayer::Controller_OnTouchEnter);
    Controller::OnTouchDrag.Add(this, &HumanoidePlayer::Controller_OnTouchDrag);
    Controller::OnTouchRelease.Add(this, &HumanoidePlayer::Controller_OnTouchRelease);
    Controller::OnStartPosChanged.Add(this, &HumanoidePlayer::Controller_OnStartPosChanged);
    // Looked up in Start, not Awake, since the camera sets its Instance as it is created and may
    // come after this object.
    if (GameCamera* cam = GameCamera::Instance.get()) cam->target = transform();
    if (Engine::GameObject* hands = fpsHands.get()) hands->SetActive(gameSettings.forceFpsCamera);
}

// Takes back the two subscriptions made in Awake and the four made in Start; a handler added there
// needs its Remove here, or the event keeps a pointer to a destroyed object.
void HumanoidePlayer::OnDestroy() {
    GameManager::OnGameStart.Remove(this, &HumanoidePlayer::GameManager_OnGameStart);
    GameManager::OnGameEnd.Remove(this, &HumanoidePlayer::GameManager_OnGameEnd);
    Controller::OnTouchEnter.Remove(this, &HumanoidePlayer::Controller_OnTouchEnter);
    Controller::OnTouchDrag.Remove(this, &HumanoidePlayer::Controller_OnTouchDrag);
    Controller::OnTouchRelease.Remove(this, &HumanoidePlayer::Controller_OnTouchRelease);
    Controller::OnStartPosChanged.Remove(this, &HumanoidePlayer::Controller_OnStartPosChanged);
}

// With no action set Move is not called, so before the start and after the end the body neither
// walks nor eases its speed.
void HumanoidePlayer::Update() {
    if (DoAction) (this->*DoAction)();
}

void HumanoidePlayer::GameManager_OnGameStart() { SetModeMove(); }
void HumanoidePlayer::GameManager_OnGameEnd(bool /*_success*/) { DoAction = nullptr; }
void HumanoidePlayer::SetModeMove() { DoAction = &HumanoidePlayer::DoActionMove; }
void HumanoidePlayer::SetModeVoid() { DoAction = nullptr; }

namespace {
Engine::Animator* SkinAnimator(const Engine::Ref<HasSkin>& skin) {
    const HasSkin* s = skin.get();
    return s ? s->animator.get() : nullptr;
}
}  // namespace

// The anchor and the drag point start equal, so a stick-proportional speed begins at 0. The
// direction is left from the last drag, so a new touch first heads the way the previous one did.
void HumanoidePlayer::Controller_OnTouchEnter(Vector2 position) {
    inputStartPos = inputDragPos = position;
    if (Engine::Animator* a = SkinAnimator(skin)) a->SetBool(animIsWalking, true);
    isMoving = true;
    HUDLink::ActiveVirtualStick(position);
}

void HumanoidePlayer::Controller_OnTouchDrag(Vector2 position) {
    Vector2 n = position - inputStartPos;
    // A drag of 1e-5 or less counts as none and keeps the old direction, so passing back over the
    // anchor does not lose the heading. From (0.50, 0.50) to (0.53, 0.54) the length is 0.05 and
    // the direction becomes x 0.6, z 0.8.
    const float m = std::sqrt(n.x * n.x + n.y * n.y);
    n = m > 1e-5f ? n / m : Vector2::zero();
    inputDragPos = position;
    if (n.x * n.x + n.y * n.y >= 1e-10f) {
        direction.x = n.x;
        direction.z = n.y;
    }
    HUDLink::MoveVirtualStick(position);
}

void HumanoidePlayer::Controller_OnTouchRelease(Vector2 /*position*/) {
    if (Engine::Animator* a = SkinAnimator(skin)) a->SetBool(animIsWalking, false);
    isMoving = false;
    HUDLink::InactiveVirtualStick();
}

// Moving the anchor does not touch the direction; the next drag is measured from the new point.
void HumanoidePlayer::Controller_OnStartPosChanged(Vector2 position) {
    inputStartPos = position;
    HUDLink::ActiveVirtualStick(position);
}

void HumanoidePlayer::DoActionMove() {
    // The sticks act relative to the body: one walks and strafes, the other's x turns it. Move
    // still goes by isMoving, so without a touch down the sticks steer only the speed that is
    // left.
    if (gameSettings.forceFpsCamera) {
        const Vector2 l = HUDLink::TwinStick(false);
        const Vector2 r = HUDLink::TwinStick(true);
        Move(transform()->forward() * l.y + transform()->right() * l.x);
        transform()->Rotate(Vector3::up(), r.x * Engine::Time::deltaTime() * 120.0f);
        return;
    }
    // The body turns first and then walks along its own forward, so a slow turn gives a curved
    // path towards the drag, not a sideways slide.
    RotateTo(direction);
    Move(transform()->forward());
}

void HumanoidePlayer::Move(Vector3 m) {
    if (isMoving) {
        float speed = maxSpeed;
        if (hasStickProportionalSpeed && !gameSettings.forceFpsCamera)
            speed *= GetJoystickDistanceRatio();
        curSpeed = speed;
        if (Engine::Animator* a = SkinAnimator(skin))
            a->SetFloat("walkingSpeed", maxSpeed != 0.0f ? speed / maxSpeed : 0.0f);
    } else {
        // Eases to a stop by deltaTime * 10 of the remaining speed, capped at all of it. With 0.02
        // s frames a fifth goes each time, 3.0 to 2.4 to 1.92; a frame of 0.1 s or more stops at
        // once.
        curSpeed +=
            (0.0f - curSpeed) * Engine::Mathf::Clamp(Engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
    }
    // The product is a speed in units per second, so no frame time is multiplied in. Defeat and
    // CompleteLevel disable the controller, which stops the walk here even while the action is
    // still set.
    Engine::CharacterController* cc = controller.get();
    if (cc && cc->enabled()) cc->SimpleMove(m * curSpeed);
}

// Height is dropped so that a slope in the direction cannot tilt the body; with no ground part
// left there is no heading to look along, and the rotation stays.
void HumanoidePlayer::RotateTo(Vector3 d) {
    const Vector3 g(d.x, 0.0f, d.z);
    if (g.sqrMagnitude() < 1e-12f) return;
    const Quaternion look = Quaternion::LookRotation(g, transform()->up());
    if (rotationSpeed <= 0.0f) {
        transform()->SetRotation(look);
        return;
    }
    // Turns by a share of the angle still left, so the turn slows as it nears the heading: at
    // rotationSpeed 1 a 0.02 s frame covers 2 percent of it.
    transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), look,
                                               Engine::Time::deltaTime() * rotationSpeed));
}

float HumanoidePlayer::GetJoystickDistanceRatio() const {
    // A joystickDistance of zero or less means full speed and avoids the division below. At 0.04,
    // a finger 0.01 from the anchor gives 0.25, and one beyond 0.04 stays at 1.
    if (!(joystickDistance > 0.0f)) return 1.0f;
    const Vector2 d = inputDragPos - inputStartPos;
    return Engine::Mathf::Clamp(std::sqrt(d.x * d.x + d.y * d.y) / joystickDistance, 0.0f, 1.0f);
}

void HumanoidePlayer::OnControllerColliderHit(const Engine::ControllerColliderHit& hit) {
    const Engine::GameObject* go = hit.gameObject;
    if (go && go->name.find(kEnemyName) != std::string::npos) Defeat();
}

void HumanoidePlayer::OnTriggerEnter(Engine::Collider* other) {
    if (other && other->gameObject()->CompareTag(kFinishTag)) CompleteLevel();
}

void HumanoidePlayer::Defeat() {
    if (isDefeated || completed_) return;
    // The flag goes up before the game is ended, so further hits while touching the enemy return
    // at the check above.
    isDefeated = true;
    if (Engine::CharacterController* cc = controller.get()) cc->SetEnabled(false);
    if (GameManager* hub = GameManager::Instance.get()) hub->EndGame(false);
}

void HumanoidePlayer::CompleteLevel() {
    // A finish reached after a defeat, or a second time, would end the game again.
    if (isDefeated || completed_) return;
    completed_ = true;
    if (Engine::CharacterController* cc = controller.get()) cc->SetEnabled(false);
    if (GameManager* hub = GameManager::Instance.get()) hub->EndGame(true);
}

}  // namespace Brisk::Demo
