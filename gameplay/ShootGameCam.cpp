/*
 * Steers the virtual camera on its own object: what it follows comes from the thrower, what it
 * looks at from the level. Awake publishes the instance and installs the follow sink, Start
 * subscribes to the game events, and OnDestroy undoes both.
 */
#include "gameplay/ShootGameCam.h"

#include "engine/GameObject.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraTargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "framework/CameraFollowLink.h"
#include "framework/GameManager.h"
#include "gameplay/ShooterPlayer.h"

void ShootGameCam::Awake() {
    instance = this;
    playerCam = GetComponent<Engine::VirtualCamera>();
    // The player templates make themselves followed through the framework.
    Brisk::CameraFollowLink::SetFollowSink(
        [self = Engine::Ref<ShootGameCam>(this)](Engine::Transform* t) {
            // The sink can be called after this object is gone, so it holds a reference that it
            // checks each time.
            if (self) self->AssignFollowTarget(t);
        });
}

void ShootGameCam::Start() {
    Brisk::GameManager::OnGameReset.Add(this, &ShootGameCam::OnGameReset);
    Brisk::GameManager::OnGameStart.Add(this, &ShootGameCam::OnGameStart);
    subscribed_ = true;
}

void ShootGameCam::OnDestroy() {
    // A newer camera that has taken over `instance` has also installed its own sink, which must
    // stay.
    if (instance.get() == this) Brisk::CameraFollowLink::ClearFollowSink();
    // An object destroyed before its Start has no subscriptions to remove.
    if (!subscribed_) return;
    Brisk::GameManager::OnGameReset.Remove(this, &ShootGameCam::OnGameReset);
    Brisk::GameManager::OnGameStart.Remove(this, &ShootGameCam::OnGameStart);
    subscribed_ = false;
}

void ShootGameCam::AssignFollowTarget(Engine::Transform* target) {
    if (Engine::VirtualCamera* cam = playerCam.get()) cam->follow = target;
}

void ShootGameCam::AssignGroup(Engine::CameraTargetGroup* group) {
    // Kept for RemoveTarget. LookAt leaves it alone, so members can still be removed from the last
    // group while the camera looks elsewhere. A null group clears the aim as well.
    targetGroup = group;
    if (Engine::VirtualCamera* cam = playerCam.get())
        cam->lookAt = group ? group->transform() : nullptr;
}

void ShootGameCam::LookEnd(Engine::Transform* target) { LookAt(target); }

void ShootGameCam::LookAt(Engine::Transform* target) {
    if (Engine::VirtualCamera* cam = playerCam.get()) cam->lookAt = target;
}

void ShootGameCam::RemoveTarget(Engine::Transform* target) {
    if (Engine::CameraTargetGroup* group = targetGroup.get()) group->RemoveMember(target);
}

void ShootGameCam::OnGameStart() { FollowThrower(); }

void ShootGameCam::OnGameReset(bool /*victory*/) {
    // Undoes what ShooterPlayer::FallGround switched off.
    if (Engine::Camera* main = Engine::Camera::main())
        if (auto* brain = main->GetComponent<Engine::CameraBrain>()) brain->SetEnabled(true);
    if (Engine::VirtualCamera* cam = playerCam.get()) cam->SetEnabled(true);
    FollowThrower();
}

void ShootGameCam::FollowThrower() {
    if (ShooterPlayer* thrower = ShooterPlayer::Instance.get())
        AssignFollowTarget(thrower->transform());
}
