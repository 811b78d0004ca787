/*
 * Keeps the camera rig on its target. Init finds the rig's nested transforms and, for the forced
 * first-person view, flattens them; LateUpdate then moves the root to the target plus an offset.
 */
#include "templates/demo/GameCamera.h"

#include "engine/Quaternion.h"
#include "engine/Transform.h"

namespace Brisk::Demo {

using Engine::Quaternion;
using Engine::Vector3;

void GameCamera::Awake() {
    Instance = this;
    Init();
}

void GameCamera::OnDestroy() {
    // Another camera may have taken Instance over since Awake, and then it is left alone.
    if (Instance.get() == this) Instance.reset();
}

void GameCamera::Init() {
    hor = transform();
    vert = hor->childCount() > 0 ? hor->GetChild(0) : nullptr;
    parent = vert && vert->childCount() > 0 ? vert->GetChild(0) : nullptr;
    if (!gameSettings.forceFpsCamera) return;
    hor->SetLocalPosition(Vector3::zero());
    if (vert) vert->SetLocalPosition(Vector3::zero());
    if (parent) parent->SetLocalRotation(Quaternion::identity());
    if (vert) vert->SetLocalRotation(Quaternion::identity());
    hor->SetLocalRotation(Quaternion::identity());
    defaultPositionOffset = {0, 2, 0};
    if (parent) parent->SetLocalPosition({0, 0, 0.23f});
}

void GameCamera::LateUpdate() { FollowTarget(); }

void GameCamera::FollowTarget() {
    const Engine::Transform* t = target.get();
    if (!t) return;
    transform()->SetPosition(t->position() + defaultPositionOffset);
    // Only the first-person view turns with the target; otherwise the rig keeps its own heading.
    if (gameSettings.forceFpsCamera) transform()->SetRotation(t->rotation());
}

}  // namespace Brisk::Demo
