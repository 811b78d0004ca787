#include "gameplay/SimpleProjectile.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/HapticManager.h"
#include "gameplay/ProjectileJoints.h"

using namespace Engine;
using Brisk::Haptic::HapticManager;
using Brisk::Haptic::HapticTypes;

namespace {
// The & 31 keeps the shift within 32 bits. With mask 0x200, layer 9 shifts down to 1 and passes;
// layer 8 gives 2, whose lowest bit is 0.
bool OnLayerMask(std::uint32_t mask, int layer) { return ((mask >> (layer & 31)) & 1u) != 0; }
}  // namespace

void SimpleProjectile::Start() {
    startPosition = transform()->position();
    joints.clear();
    rbs.clear();
    col.clear();
    for (auto* j : GetComponentsInChildren<CharacterJoint>()) joints.emplace_back(j);
    for (auto* b : GetComponentsInChildren<Rigidbody>()) rbs.emplace_back(b);
    for (auto* c : GetComponentsInChildren<SphereCollider>()) col.emplace_back(c);
    isTriggerCol(true);
}

void SimpleProjectile::Update() {
    Transform* self = transform();
    // Where this frame's flight starts, and whether it ends on the target.
    const Vector3 before = self->position();
    const bool toTarget = _t >= 1.0f;
    if (goProj && !isFixed) {
        if (!startRotate) {
            self->LookAt(target);
            startRotate = true;
        }
        if (!once) {
            if (toRotateParent) {
                toRotateParent->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
                Tweens::LocalRotate(toRotateParent, Vector3(380.0f, 0.0f, 0.0f), 0.3f,
                                    RotateMode::LocalAxisAdd)
                    .SetEase(Ease::Linear);
            }
            once = true;
        }
        Vector3 p = startPosition + (target - startPosition) * Mathf::Clamp01(_t);
        // The curve is read at the unclamped progress, so a curve that goes on past 1 keeps
        // moving the resting projectile.
        p.y += 0.1f * moveOffsetCurve.Evaluate(_t);
        self->SetPosition(p);
        const float distance = Vector3::Distance(startPosition, target);
        // A target on the start point is reached at once rather than dividing by zero.
        _t = distance > 0.0f ? _t + Time::deltaTime() * forwardSpeed / distance : 1.0f;
    }

    // The probes see trigger volumes too: an enemy's head is one, and a projectile that probes
    // its way into it hangs under it, which the head detector takes as a head hit.
    RaycastHit hit;
    const Vector3 origin = self->position();
    const auto triggers = QueryTriggerInteraction::Collide;
    // One frame of flight is 10 units/s x the frame time: below 50 fps it outruns the probe's
    // reach, and a projectile could pass the front of what it was thrown at between two probes.
    // It then comes to rest on that surface (the target is on it), where a probe starting on
    // the surface finds nothing. So a frame that flew further than the reach, or onto the
    // target, probes from where it started on the same line along +Z. At 60 fps a frame's
    // flight is within the reach and the last probe has already seen what lies ahead.
    const float flown = Mathf::Max(0.0f, origin.z - before.z);
    const float back = flown > raycastMaxDistance || toTarget ? flown : 0.0f;
    const Vector3 probeFrom(origin.x, origin.y, origin.z - back);
    if (Physics::Raycast(probeFrom, Vector3::forward(), hit, raycastMaxDistance + back, LayerMask,
                         triggers) &&
        !isFixed && hit.collider) {
        Transform* hitTransform = hit.collider->transform();
        StrikeAt(hitTransform, hit.point, hit.collider->CompareTag("Ground"));
    }
    if (Physics::Raycast(origin, Vector3::down(), hit, 2.0f * raycastMaxDistance, LayerMask,
                         triggers) &&
        !isFixed && hit.collider && hit.collider->CompareTag("Ground")) {
        if (Transform* anchor = CreateAnchor(hit.collider->transform(), hit.point))
            SetOnTarget(anchor, true);
    }
}

void SimpleProjectile::OnTriggerEnter(Collider* other) {
    if (!other || isFixed || !OnLayerMask(LayerMask, other->gameObject()->layer())) return;
    Transform* t = other->transform();
    StrikeAt(t, t->position(), other->CompareTag("Ground"));
}

void SimpleProjectile::StrikeAt(Transform* hit, const Vector3& point, bool onGround) {
    // Set before anything else, so later contacts and the ground probe of this frame leave the
    // projectile alone, even if no anchor can be made.
    isFixed = true;
    StopSpin();
    if (rootProjectile) {
        rootProjectile->SetPosition(point);
        rootProjectile->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    }
    if (Transform* anchor = CreateAnchor(hit, point)) SetOnTarget(anchor, onGround);
}

Transform* SimpleProjectile::CreateAnchor(Transform* parent, const Vector3& point) {
    GameObject* anchor = Instantiate(targetParent, point, transform()->rotation(), parent);
    return anchor ? anchor->transform() : nullptr;
}

void SimpleProjectile::StopSpin() {
    if (!toRotateParent) return;
    Tweens::Kill(toRotateParent.get());
    toRotateParent->SetLocalEulerAngles(Vector3::zero());
}

void SimpleProjectile::SetOnTarget(Transform* target, bool onGround) {
    if (!target) return;
    transform()->SetParent(target, true);
    StopSpin();
    if (rootProjectile) {
        rootProjectile->SetParent(target, true);
        rootProjectile->SetLocalPosition(Vector3::zero());
        rootProjectile->SetLocalEulerAngles(kStuckModelEuler);
    }
    HapticManager::CallHaptic(HapticTypes::Selection);
    if (onGround) {
        // Turning the anchor swings the projectile about it. The anchor hangs under the ground,
        // a box scaled unevenly (40 x 1 x 120), and a turn under that scale stretches the swing
        // by it: the projectile, whose collider enemies and props react to, would end up tens
        // of units from the knife lying there. It turns about the anchor as if unscaled.
        const Vector3 pivot = target->position();
        const Vector3 offset =
            Quaternion::Inverse(target->rotation()) * (transform()->position() - pivot);
        target->SetEulerAngles({90.0f, 0.0f, 0.0f});
        transform()->SetPosition(pivot + target->rotation() * offset);
        kinematicProj(true);
        isTriggerCol(true);
        Tweens::DelayedCall(
            0.4f,
            [this] {
                kinematicProj(true);
                isTriggerCol(true);
                ActiveJoints(5);
            },
            UpdateType::Realtime)
            .SetTarget(this);
    } else {
        InstantiateHitParticle();
        kinematicProj(true);
        if (baseRb) {
            baseRb->SetIsKinematic(true);
            baseRb->SetUseGravity(false);
        }
        ActiveJoints(5);
    }
    if (auto* trail = GetComponentInChildren<TrailRenderer>(true)) trail->SetEnabled(false);
    if (stuckLayer >= 0)
        for (auto& c : col)
            if (c) c->gameObject()->SetLayer(stuckLayer);
    SetEnabled(false);
}

void SimpleProjectile::InstantiateParticle(const Prefab& prefab) {
    if (!rootProjectile || !prefab) return;
    GameObject* fx = Instantiate(prefab, rootProjectile->position(), rootProjectile->rotation(),
                                 rootProjectile.get());
    if (fx) fx->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
}

void SimpleProjectile::InstantiateHitParticle() { InstantiateParticle(particleHitPrefab); }

void SimpleProjectile::InstantiateDeathParticle() { InstantiateParticle(particleDeathPrefab); }

void SimpleProjectile::ActiveJoints(int massTarget) {
    ActivateProjectileJoints(*this, joints, massTarget);
}

void SimpleProjectile::kinematicProj(bool yes) {
    for (auto& b : rbs) {
        if (!b) continue;
        b->SetIsKinematic(yes);
        b->SetUseGravity(!yes);
    }
}

void SimpleProjectile::isTriggerCol(bool yes) {
    for (auto& c : col)
        if (c) c->SetIsTrigger(yes);
}
