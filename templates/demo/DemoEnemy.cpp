/*
 * Paces an enemy along x about the spot where it stood in Start, facing the way it walks and
 * moving through its CharacterController.
 */
#include "templates/demo/DemoEnemy.h"

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"

namespace Brisk::Demo {

void DemoEnemy::Start() {
    home = transform()->position();
    if (auto* a = GetComponent<Engine::Animator>())
        a->SetBool(a->walkParameter, patrol > 0 && speed > 0);
}

void DemoEnemy::Update() {
    if (patrol <= 0.0f || speed <= 0.0f) return;
    const float x = transform()->position().x - home.x;
    // Beyond an edge the sign is set, not flipped, so an enemy still outside on the next frame
    // keeps heading back.
    if (x > patrol) side = -1.0f;
    if (x < -patrol) side = 1.0f;
    transform()->SetRotation(Engine::Quaternion::Euler(0, side > 0 ? 90.0f : -90.0f, 0));
    if (auto* cc = GetComponent<Engine::CharacterController>(); cc && cc->enabled())
        cc->SimpleMove({side * speed, 0, 0});
}

}  // namespace Brisk::Demo
