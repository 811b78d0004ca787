/*
 * Turns the break of a destructible prop into a blast. Update watches the module's destructed flag
 * and calls Explode, which can also be called directly and then breaks the barrel itself. Explode
 * pushes the barrel's own pieces, gathers the props and enemies in reach, and acts on them
 * afterwards; exploded keeps it to a single run.
 */
#include "gameplay/KBZ_ExplosiveBarrel.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/HapticManager.h"
#include "framework/SoundManager.h"
#include "gameplay/Enemy.h"
#include "gameplay/KBZ_DestructibleModule.h"
#include "gameplay/prefabs/PropPrefabs.h"

using namespace Engine;

void KBZ_ExplosiveBarrel::Awake() { module_ = GetComponent<KBZ_DestructibleModule>(); }

void KBZ_ExplosiveBarrel::Update() {
    // Whatever broke the barrel (a projectile, an enemy, a hard knock, another blast) sets it off.
    if (!exploded && module_ && module_->destructed) Explode();
}

void KBZ_ExplosiveBarrel::Explode() {
    if (exploded) return;
    exploded = true;
    KBZ_DestructibleModule* self = module_.get();
    // Skipped when the break is what led here, since Destruction has no guard against running
    // twice. Either way the pieces are dynamic before the impulse below.
    if (self && !self->destructed) self->Destruction();
    const Vector3 centre = transform()->position() + Vector3::up() * centreHeight;
    if (self)
        for (auto& piece : self->rbs)
            if (Rigidbody* p = piece.get())
                p->AddExplosionForce(explosionForce, centre, explosionRadius, upwardModifier,
                                     ForceMode::Impulse);

    // Each prop and enemy once, however many of its colliders are in reach.
    std::vector<KBZ_DestructibleModule*> props;
    std::vector<Enemy*> enemies;
    // Targets are collected before any is touched, so breaking one prop does not change what the
    // search finds for the next.
    for (Collider* c : Physics::OverlapSphere(centre, explosionRadius, Physics::AllLayers,
                                              QueryTriggerInteraction::Collide)) {
        // The parent search maps a collider on a child to its prop. Props already broken are left
        // out, so their pieces get no push from this blast.
        if (auto* prop = c->GetComponentInParent<KBZ_DestructibleModule>();
            prop && prop != self && !prop->destructed &&
            std::find(props.begin(), props.end(), prop) == props.end())
            props.push_back(prop);
        if (auto* enemy = c->GetComponentInParent<Enemy>();
            enemy && !enemy->defeated &&
            std::find(enemies.begin(), enemies.end(), enemy) == enemies.end())
            enemies.push_back(enemy);
    }
    // Another barrel in this list is only broken here; its own Update sees the flag and sets it
    // off.
    for (KBZ_DestructibleModule* prop : props)
        prop->ExplodedByBarrel(explosionRadius, centre, explosionForce, upwardModifier);
    for (Enemy* enemy : enemies) {
        enemy->takeForce();
        ++enemiesKnockedDown;
    }

    PropPrefabs::SpawnExplosionBurst(centre, transform()->parent());
    Brisk::Haptic::HapticManager::CallHaptic(Brisk::Haptic::HapticTypes::HeavyImpact);
    // Scenes without sound (tests, benchmarks) stay quiet rather than warn.
    if (Brisk::SoundManager::Instance) Brisk::SoundManager::PlaySoundEffect("Kill");
}
