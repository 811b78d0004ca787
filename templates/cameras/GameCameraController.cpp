/*
 * Keeps the camera rig on the runner. Awake publishes the instance and resolves the rig's
 * transforms, Start's coroutine waits for a player to exist, and LateUpdate then eases the root
 * towards FollowPoint. The coroutine and FollowTarget can both pick up the target, whichever gets
 * there first, and both snap on doing so.
 */
#include "templates/cameras/GameCameraController.h"

#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "templates/runner/CharacterPlayer.h"

using Engine::Vector3;

void GameCameraController::Awake() {
    Instance = this;
    Init();
}

void GameCameraController::OnDestroy() {
    // A newer camera may already have taken over Instance, and its reference must survive this
    // one's destruction.
    if (Instance.get() == this) Instance.reset();
}

void GameCameraController::Init() {
    hor = transform();
    vert = hor->childCount() > 0 ? hor->GetChild(0) : nullptr;
    parent = vert && vert->childCount() > 0 ? vert->GetChild(0) : nullptr;
    if (!gameSettings.forceFpsCamera) return;
    if (vert) vert->SetLocalPosition(Vector3::zero());
    hor->SetLocalPosition(Vector3::zero());
    if (parent) parent->SetLocalRotation(Engine::Quaternion::identity());
    if (vert) vert->SetLocalRotation(Engine::Quaternion::identity());
    hor->SetLocalRotation(Engine::Quaternion::identity());
    positionOffset = {0, 2, 0};
    if (parent) parent->SetLocalPosition({0, 0, 0.23f});
}

void GameCameraController::Start() { StartCoroutine(WaitForPlayer()); }

Engine::Coroutine GameCameraController::WaitForPlayer() {
    while (!Brisk::CharacterPlayer::Instance) co_await Engine::NextFrame();
    target = Brisk::CharacterPlayer::Instance->transform();
    transform()->SetPosition(FollowPoint());
}

// With xDiv 2 and offset (0, 8, -10), a target at (3, 0, 20) gives (1.5, 8, 10). Without a target
// it returns the rig's own position.
Vector3 GameCameraController::FollowPoint() const {
    const Engine::Transform* t = target.get();
    if (!t) return transform()->position();
    const Vector3 p = t->position();
    const float div = xDiv > 0.0f ? xDiv : 1.0f;
    return {p.x / div + positionOffset.x, p.y + positionOffset.y, p.z + positionOffset.z};
}

void GameCameraController::LateUpdate() { FollowTarget(); }

void GameCameraController::FollowTarget() {
    if (!target) {
        // The level was rebuilt: follow the new runner at once.
        if (!Brisk::CharacterPlayer::Instance) return;
        target = Brisk::CharacterPlayer::Instance->transform();
        transform()->SetPosition(FollowPoint());
    }
    // At 12 per second a 0.02 s frame covers 0.24 of the gap; the clamp stops frames longer than
    // 1/12 s from overshooting.
    const float f = Engine::Mathf::Clamp(Engine::Time::deltaTime() * lerpSpeed, 0.0f, 1.0f);
    const Vector3 here = transform()->position();
    transform()->SetPosition(here + (FollowPoint() - here) * f);
    if (Engine::Transform* v = vert.get())
        v->SetRotation(Engine::Quaternion::Euler(eulerAnglesOffset));
}
