#include "gameplay/EnemyHitVolume.h"

#include "engine/GameObject.h"
#include "gameplay/Enemy.h"

void EnemyHitVolume::Awake() { enemy = GetComponentInParent<Enemy>(); }

void EnemyHitVolume::OnTriggerEnter(Engine::Collider* other) {
    if (!enemy) enemy = GetComponentInParent<Enemy>();
    // The enemy's own rule decides; a disabled enemy ignores hits as its own collider would.
    if (Enemy* e = enemy.get(); e && e->isActiveAndEnabled()) e->OnTriggerEnter(other);
}
