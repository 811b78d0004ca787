#pragma once
// Spawns a pooled particle effect at its own place or at a given point. The effect is taken
// from the template's OrvaPool (made there when the pool has room) and gives itself back when
// its particles are done, so frequent effects create nothing once their pool is warm.
//
//   auto* fx = go->AddComponent<ParticleSpawner>();
//   fx->particlePrefab = Engine::Prefab::Find(ParticleSpawner::kDebris);
//   fx->Spawn();        // at the spawner, as its child
//   fx->Spawn(point);   // at a world point, as the spawner's child
//
// Effects ready to use (RegisterEffects, called with the gameplay prefabs): kHitSparks (a
// small spray of bright sparks), kDebris (a puff of dust and splinters for a breaking prop),
// kExplosion (a fireball with smoke and embers for a barrel). Each is a non-looping effect
// with an OrvaPooledParticle on its root; any template built that way can be spawned.
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Vector3.h"
#include "framework/OrvaPool.h"

class ParticleSpawner : public Engine::Behaviour {
public:
    static constexpr std::string_view kHitSparks = "FX_HitSparks";
    static constexpr std::string_view kDebris = "FX_Debris";
    static constexpr std::string_view kExplosion = "FX_Explosion";

    // A pooled particle effect: its root carries an OrvaPooledParticle (authored).
    Engine::Prefab particlePrefab;

    // At the spawner's world position, with no rotation, as a child of the spawner. Returns
    // the effect, or null (no template, or its pool is full: the pool says so in the log).
    Engine::GameObject* Spawn();
    // The same at a world position.
    Engine::GameObject* Spawn(const Engine::Vector3& position);

    // Registers the effect templates above.
    static void RegisterEffects();

private:
    bool warnedNoPrefab_ = false;
    Engine::Ref<OrvaGames::OrvaPool> pool_;  // particlePrefab's, kept after the first spawn
};
