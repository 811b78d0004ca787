#include "gameplay/HeadshotDetector.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/HapticManager.h"
#include "gameplay/Enemy.h"
#include "gameplay/SimpleProjectile.h"

using namespace Engine;
using Brisk::Haptic::HapticManager;
using Brisk::Haptic::HapticTypes;

void HeadshotDetector::Start() { thisEnemy = GetComponentInParent<Enemy>(); }

void HeadshotDetector::Update() {
    // A projectile that stuck here through its own probes hangs its anchor under the head.
    Enemy* enemy = thisEnemy.get();
    if (transform()->childCount() > 0 && !dead && enemy && !enemy->defeated) {
        dead = true;
        enemy->Death();
    }
}

void HeadshotDetector::OnTriggerEnter(Collider* other) {
    Enemy* enemy = thisEnemy.get();
    if (!other || !other->CompareTag("Projectile") || !enemy || enemy->defeated) return;
    dead = true;
    other->transform()->SetParent(transform(), true);
    HapticManager::CallHaptic(HapticTypes::LightImpact);
    auto* projectile = other->GetComponent<SimpleProjectile>();
    if (!projectile) return;
    projectile->SetOnTarget(transform(), false);
    AdjustStuckPose();
    projectile->InstantiateDeathParticle();
    // Lethal on the enemy's next counted hit; the enemy's own rule starts the death.
    enemy->HP = 0;
}

void HeadshotDetector::DamageHead(SimpleProjectile* projectile) {
    HapticManager::CallHaptic(HapticTypes::LightImpact);
    if (!projectile) return;
    projectile->SetOnTarget(transform(), false);
    AdjustStuckPose();
    projectile->InstantiateDeathParticle();
    if (Enemy* enemy = thisEnemy.get()) {
        enemy->Death();
        enemy->HP = 0;
    }
}

void HeadshotDetector::AdjustStuckPose() {
    Transform* self = transform();
    if (self->childCount() > 0) {
        Transform* inner = self->GetChild(0);
        if (inner->childCount() > 1) inner->GetChild(1)->SetLocalPosition({0.0f, 0.0f, 0.1f});
    }
    if (self->childCount() > 1) self->GetChild(1)->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
}
