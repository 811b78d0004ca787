/*
 * Hands out pooled particle effects and builds the three effect templates in code. A spawn finds
 * the pool of the current prefab, keeps it for later calls and takes an object from it as a child
 * of the spawner. Each builder puts one or more particle systems on a single root through Burst,
 * changes what differs and adds the OrvaPooledParticle last. RegisterEffects ties the builders to
 * the names declared in the header.
 */
#include "gameplay/ParticleSpawner.h"

#include <string>

#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "framework/OrvaPool.h"
#include "framework/OrvaPooledParticle.h"

using Engine::Color;
using Engine::GameObject;
using Engine::Gradient;
using Engine::ParticleShape;
using Engine::ParticleSystem;

GameObject* ParticleSpawner::Spawn() { return Spawn(transform()->position()); }

GameObject* ParticleSpawner::Spawn(const Engine::Vector3& position) {
    // The flag is never cleared, so a spawner without a prefab logs once however often it is
    // asked, and returns null each time.
    if (!particlePrefab) {
        if (!warnedNoPrefab_)
            Engine::Debug::LogWarning("ParticleSpawner on '" + gameObject()->name +
                                      "': particlePrefab is not set; nothing is spawned");
        warnedNoPrefab_ = true;
        return nullptr;
    }
    OrvaGames::OrvaPool* pool = pool_.get();
    // The kept pool is compared by template name, so changing particlePrefab between two spawns
    // moves on to the other template's pool. A pool that no longer exists is looked up again.
    if (!pool || pool->poolTemplate.name() != particlePrefab.name())
        pool_ = pool = OrvaGames::OrvaPool::PoolFor(particlePrefab);
    return pool->Take(position, Engine::Quaternion::identity(), transform());
}

namespace {

// A burst of `count` particles at the start of a half-second cycle: nothing loops, so the
// effect is done when its last particle dies. An effect's systems share its one object, so
// taking it from its pool activates and places a single object.
ParticleSystem* Burst(GameObject& go, int count) {
    auto* ps = go.AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0.0f;
    // The whole burst leaves at time 0, and maxParticles equals its size, so a call with 16 has
    // room for exactly those 16.
    ps->bursts = {{0.0f, count}};
    ps->shape = ParticleShape::Sphere;
    ps->maxParticles = count;
    // Played and seeded by OrvaPooledParticle each time the effect is taken.
    ps->playOnAwake = false;
    ps->useAutoRandomSeed = false;
    // The gradient is white throughout and only its alpha runs from 1 to 0; the hue is left to the
    // start colours that the builders set.
    ps->colorOverLifetime = Gradient::Between(Color::white(), Color::white().WithAlpha(0.0f));
    return ps;
}

void BuildHitSparks(GameObject& root) {
    ParticleSystem* ps = Burst(root, 16);
    ps->shapeRadius = 0.05f;
    ps->startLifetime = {0.2f, 0.45f};
    ps->startSpeed = {2.0f, 5.0f};
    ps->startSize = {0.04f, 0.09f};
    ps->startColorMin = Color(1.0f, 0.85f, 0.35f);
    ps->startColorMax = Color(1.0f, 1.0f, 0.9f);
    ps->gravityModifier = 0.5f;
    root.AddComponent<OrvaGames::OrvaPooledParticle>();
}

void BuildDebris(GameObject& root) {
    // Dust: slow, large and soft, hanging in the air a little.
    ParticleSystem* dust = Burst(root, 18);
    dust->shapeRadius = 0.35f;
    // Replaces the sphere set by Burst, so it has to come after that call.
    dust->shape = ParticleShape::Hemisphere;
    dust->startLifetime = {0.6f, 1.1f};
    dust->startSpeed = {0.4f, 1.4f};
    dust->startSize = {0.35f, 0.7f};
    dust->startColorMin = Color(0.55f, 0.48f, 0.38f, 0.8f);
    dust->startColorMax = Color(0.75f, 0.7f, 0.6f, 0.8f);
    // A negative modifier turns gravity upward, which lets the dust drift up slowly.
    dust->gravityModifier = -0.05f;
    // Splinters: small, fast, falling.
    ParticleSystem* chips = Burst(root, 14);
    chips->shapeRadius = 0.25f;
    chips->startLifetime = {0.5f, 0.9f};
    chips->startSpeed = {2.0f, 4.5f};
    chips->startSize = {0.05f, 0.12f};
    chips->startColorMin = Color(0.45f, 0.3f, 0.15f);
    chips->startColorMax = Color(0.7f, 0.5f, 0.28f);
    chips->gravityModifier = 1.0f;
    root.AddComponent<OrvaGames::OrvaPooledParticle>();
}

// Up to 40 + 20 + 24 = 84 particles live at once. The smoke lasts longest, up to 1.8 seconds, and
// so decides when the effect is done.
void BuildExplosion(GameObject& root) {
    ParticleSystem* fire = Burst(root, 40);
    fire->shapeRadius = 0.4f;
    fire->startLifetime = {0.3f, 0.6f};
    fire->startSpeed = {3.0f, 7.0f};
    fire->startSize = {0.5f, 1.1f};
    fire->startColorMin = Color(1.0f, 0.35f, 0.05f);
    fire->startColorMax = Color(1.0f, 0.85f, 0.25f);
    // Replaces the plain fade from Burst: the fire still has alpha 0.8 at 60 percent of its life,
    // then darkens and vanishes in the rest.
    fire->colorOverLifetime = {{0.0f, Color::white()},
                               {0.6f, Color(1.0f, 0.6f, 0.3f, 0.8f)},
                               {1.0f, Color(0.4f, 0.2f, 0.1f, 0.0f)}};
    ParticleSystem* smoke = Burst(root, 20);
    smoke->shapeRadius = 0.6f;
    smoke->shape = ParticleShape::Hemisphere;
    smoke->startLifetime = {1.0f, 1.8f};
    smoke->startSpeed = {0.8f, 2.0f};
    smoke->startSize = {0.9f, 1.6f};
    smoke->startColorMin = Color(0.18f, 0.17f, 0.16f, 0.7f);
    smoke->startColorMax = Color(0.4f, 0.38f, 0.36f, 0.7f);
    smoke->gravityModifier = -0.1f;
    ParticleSystem* embers = Burst(root, 24);
    embers->shapeRadius = 0.3f;
    embers->startLifetime = {0.6f, 1.2f};
    embers->startSpeed = {4.0f, 9.0f};
    embers->startSize = {0.05f, 0.12f};
    embers->startColorMin = Color(1.0f, 0.5f, 0.1f);
    embers->startColorMax = Color(1.0f, 0.9f, 0.4f);
    embers->gravityModifier = 0.8f;
    root.AddComponent<OrvaGames::OrvaPooledParticle>();
}

}  // namespace

void ParticleSpawner::RegisterEffects() {
    Engine::Prefab::Register(std::string(kHitSparks), BuildHitSparks);
    Engine::Prefab::Register(std::string(kDebris), BuildDebris);
    Engine::Prefab::Register(std::string(kExplosion), BuildExplosion);
}
