#include "framework/OrvaPooledParticle.h"

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/OrvaPool.h"
#include "framework/PoolManager.h"

namespace OrvaGames {

void OrvaPooledParticle::Awake() {
    systems_.clear();
    for (Engine::ParticleSystem* ps : GetComponentsInChildren<Engine::ParticleSystem>(true))
        systems_.push_back(ps);
}

namespace {
// SplitMix-style mixing of a few integers into a seed.
std::uint32_t MixSeed(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint64_t x = (static_cast<std::uint64_t>(a) << 32) ^ (b * 0x9E3779B97F4A7C15ull) ^ c;
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<std::uint32_t>(x);
}
}  // namespace

void OrvaPooledParticle::OnEnable() {
    // From empty each time: particles of the last use must not appear at the new place.
    // Systems that draw their own seed take one made from this instance and its use count, so
    // effects vary from use to use without drawing on the game's random sequence (filling a pool
    // must not change how a seeded game plays).
    ++uses_;
    const auto id = static_cast<std::uint32_t>(GetInstanceID());
    std::uint32_t index = 0;
    for (const auto& ref : systems_)
        if (Engine::ParticleSystem* ps = ref.get()) {
            if (ps->IsAlive()) ps->Stop(Engine::ParticleStopBehavior::StopEmittingAndClear);
            if (!ps->useAutoRandomSeed) ps->randomSeed = MixSeed(uses_, index++, id);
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
    if (OrvaPool* owner = pool.get(); owner && owner->ReleaseIfInUse(gameObject())) return;
    if (Brisk::PoolManager* manager = Brisk::PoolManager::Instance.get()) {
        manager->SendBackToPool(this);
        if (!gameObject()->activeSelf()) return;
    }
    // Made outside any pool (or its pool is gone): done for good.
    Engine::Destroy(gameObject());
}

}  // namespace OrvaGames
