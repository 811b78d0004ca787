/*
 * Each frame turns the distance flown from the projectile's start position into a scale factor for
 * its model, and switches itself off once the projectile sticks, is lost or has shrunk to nothing.
 */
#include "gameplay/MissedThrow.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/SimpleProjectile.h"

void MissedThrow::Start() {
    if (auto* p = GetComponent<SimpleProjectile>(); p && p->rootProjectile)
        modelScale_ = p->rootProjectile->localScale();
}

void MissedThrow::Update() {
    SimpleProjectile* p = GetComponent<SimpleProjectile>();
    if (!p || p->isFixed || !p->enabled() || !p->rootProjectile) {
        SetEnabled(false);  // stuck (or gone): what it looks like now stays
        return;
    }
    const float flown = Engine::Vector3::Distance(p->startPosition, transform()->position());
    // With the default fields, 26 units flown give 1 - (26 - 22) / 8 = 0.5; up to 22 units it
    // stays 1.
    const float f = 1.0f - Engine::Mathf::Clamp01((flown - fadeStart) / fadeLength);
    if (f == fraction_) return;
    fraction_ = f;
    p->rootProjectile->SetLocalScale(modelScale_ * f);
    if (f == 0.0f) {
        if (auto* trail = GetComponentInChildren<Engine::TrailRenderer>(true))
            trail->SetEnabled(false);
        SetEnabled(false);
    }
}
