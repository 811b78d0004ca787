#include "framework/OrvaPooledParticle.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/OrvaPool.h"
#include "framework/PoolManager.h"

namespace OrvaGames {

void OrvaPooledParticle::Awake() {
    systems_.clear();
    for (Engine::ParticleSystem* ps : GetComponentsInChildren<Engine::ParticleSystem>(true))
        systems_.push_back(ps);
}

void OrvaPooledParticle::OnEnable() {
    // From empty each time: particles of the last use must not appear at the new place.
    for (const auto& ref : systems_)
        if (Engine::ParticleSystem* ps = ref.get()) {
            ps->Stop(Engine::ParticleStopBehavior::StopEmittingAndClear);
            ps->Play();
        }
}

void OrvaPooledParticle::Update() {
    if (systems_.empty()) return;  // nothing tells when it is done: the taker gives it back
    for (const auto& ref : systems_)
        if (const Engine::ParticleSystem* ps = ref.get(); ps && ps->IsAlive()) return;
    GiveBack();
}

void OrvaPooledParticle::Clear() {
    for (const auto& ref : systems_)
        if (Engine::ParticleSystem* ps = ref.get())
            ps->Stop(Engine::ParticleStopBehavior::StopEmittingAndClear);
    PoolObject::Clear();
}

void OrvaPooledParticle::GiveBack() {
    if (OrvaPool* owner = pool.get(); owner && owner->IsInUse(gameObject())) {
        owner->Release(gameObject());
        return;
    }
    if (Brisk::PoolManager* manager = Brisk::PoolManager::Instance.get()) {
        manager->SendBackToPool(this);
        if (!gameObject()->activeSelf()) return;
    }
    // Made outside any pool (or its pool is gone): done for good.
    Engine::Destroy(gameObject());
}

}  // namespace OrvaGames
