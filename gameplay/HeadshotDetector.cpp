#include "gameplay/HeadshotDetector.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "framework/HapticManager.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameSounds.h"
#include "gameplay/HitFeedback.h"
#include "gameplay/SimpleProjectile.h"

using namespace Engine;

namespace {
// How far past its point of entry a projectile sinks into a head, world units.
constexpr float kEmbedDepth = 0.1f;
}  // namespace
using Brisk::Haptic::HapticManager;
using Brisk::Haptic::HapticTypes;

void HeadshotDetector::Start() { thisEnemy = GetComponentInParent<Enemy>(); }

void HeadshotDetector::Update() {
    // A projectile that stuck here through its own probes hangs its anchor under the head.
    Enemy* enemy = thisEnemy.get();
    if (transform()->childCount() > 0 && !dead && enemy && !enemy->defeated) {
        dead = true;
        GameSounds::Play(GameSounds::HeadHit);
        HitFeedback::HeadPop(enemy, HeadCentre());
        enemy->Death();
    }
}

void HeadshotDetector::OnTriggerEnter(Collider* other) {
    Enemy* enemy = thisEnemy.get();
    if (!other || !other->CompareTag("Projectile") || !enemy || enemy->defeated) return;
    auto* projectile = other->GetComponent<SimpleProjectile>();
    // A projectile that stuck in a limb during this same physics step (it touched the neck or
    // chest and the head at once) has not gone into the head: its model stays where it stuck,
    // following the head, so the player does not see a head hit where none killed.
    Transform* model = projectile ? projectile->rootProjectile.get() : nullptr;
    const bool stuckElsewhere =
        projectile && projectile->isFixed && !other->transform()->IsChildOf(transform());
    const Vector3 stuckAt = model ? model->position() : Vector3::zero();
    const Quaternion stuckTurn = model ? model->rotation() : Quaternion::identity();
    dead = true;
    other->transform()->SetParent(transform(), true);
    HapticManager::CallHaptic(HapticTypes::LightImpact);
    if (!stuckElsewhere) {
        GameSounds::Play(GameSounds::HeadHit);
        HitFeedback::HeadPop(enemy, HeadCentre());
    }
    if (!projectile) return;
    projectile->SetOnTarget(transform(), false);
    if (stuckElsewhere && model) {
        model->SetPosition(stuckAt);
        model->SetRotation(stuckTurn);
    } else {
        AdjustStuckPose(projectile);
    }
    projectile->InstantiateDeathParticle();
    // Lethal on the enemy's next counted hit; the enemy's own rule starts the death.
    enemy->HP = 0;
}

void HeadshotDetector::DamageHead(SimpleProjectile* projectile) {
    HapticManager::CallHaptic(HapticTypes::LightImpact);
    GameSounds::Play(GameSounds::HeadHit);
    HitFeedback::HeadPop(thisEnemy.get(), HeadCentre());
    if (!projectile) return;
    projectile->SetOnTarget(transform(), false);
    AdjustStuckPose(projectile);
    projectile->InstantiateDeathParticle();
    if (Enemy* enemy = thisEnemy.get()) {
        enemy->Death();
        enemy->HP = 0;
    }
}

Vector3 HeadshotDetector::HeadCentre() const {
    const auto* volume = GetComponent<SphereCollider>();
    return transform()->TransformPoint(volume ? volume->center() : Vector3::zero());
}

void HeadshotDetector::AdjustStuckPose(SimpleProjectile* projectile) {
    // SetOnTarget hung the model on this detector at its origin, which is the head's pivot at
    // the neck, not where the projectile came in; and its local stuck angles are meant for the
    // anchor a limb hit creates, which carries the projectile's rotation. Both are redone from
    // the projectile itself, which kept its world pose.
    Transform* model = projectile->rootProjectile.get();
    if (!model) return;
    const Transform* self = projectile->transform();
    model->SetPosition(self->TransformPoint({0.0f, 0.0f, kEmbedDepth}));
    model->SetRotation(self->rotation() * Quaternion::Euler(SimpleProjectile::kStuckModelEuler));
}
