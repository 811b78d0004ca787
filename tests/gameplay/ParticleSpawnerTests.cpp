// Pooled particle effects: spawned at the spawner or a point as its child, given back to the
// template's pool when their particles stop and reused from there, the pool's capacity and
// its message, effects that go with their level, and the shipped pool settings.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "framework/OrvaPool.h"
#include "framework/OrvaPooledParticle.h"
#include "framework/PoolManager.h"
#include "framework/PoolManagerSettings.h"
#include "gameplay/PEDestoryTimed.h"
#include "gameplay/ParticleSpawner.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using OrvaGames::OrvaPool;
using OrvaGames::OrvaPooledParticle;

// Effects are spawned through a ParticleSpawner and followed through the pool of their template. A
// spawn takes a free instance or makes one and counts it as in use; when its particles stop, the
// instance is switched off, moved under the pool and counted as free. The tests step the world to
// let a burst play out, then compare the two counts, the parents and the log. SetUp has to
// register the effects before it can find the hit sparks by name.
class ParticleSpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed starts the random sequence at the same point for each test.
        Engine::Random::InitState(7);
        ParticleSpawner::RegisterEffects();
        sparks = Engine::Prefab::Find(std::string(ParticleSpawner::kHitSparks));
        ASSERT_TRUE(sparks);
        spawnerObject = GameObject::Create("Spawner");
        spawnerObject->transform()->SetPosition({1, 2, 3});
        spawner = spawnerObject->AddComponent<ParticleSpawner>();
        spawner->particlePrefab = sparks;
    }

    // An effect can hold several particle systems, so the count is the sum over its hierarchy.
    int ParticlesOf(GameObject* fx) {
        int n = 0;
        for (auto* ps : fx->GetComponentsInChildren<Engine::ParticleSystem>(true))
            n += ps->particleCount();
        return n;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    Engine::World world;
    Engine::Prefab sparks;
    GameObject* spawnerObject = nullptr;
    ParticleSpawner* spawner = nullptr;
};

TEST_F(ParticleSpawnerTest, SpawnsUnderTheSpawnerAndComesBackToItsPoolWhenDone) {
    GameObject* fx = spawner->Spawn();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->activeInHierarchy());
    EXPECT_EQ(fx->transform()->parent(), spawnerObject->transform());
    EXPECT_EQ(fx->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(fx->transform()->rotation(), Engine::Quaternion::identity());

    // The point is in world space even though the effect becomes a child of the spawner. With the
    // spawner at (1, 2, 3), the point (5, 0, 9) is a local offset of (4, -2, 6).
    GameObject* atPoint = spawner->Spawn({5, 0, 9});
    ASSERT_NE(atPoint, nullptr);
    EXPECT_NE(atPoint, fx);
    EXPECT_EQ(atPoint->transform()->position(), Vector3(5, 0, 9));
    EXPECT_EQ(atPoint->transform()->parent(), spawnerObject->transform());

    // The pool is looked up by template, so both spawns above count in the same one.
    OrvaPool* pool = OrvaPool::PoolFor(sparks);
    EXPECT_EQ(pool->gameObject()->name, "FX_HitSparks Pool");
    EXPECT_EQ(pool->inUseCount(), 2);

    world.StepFrames(3);
    EXPECT_GT(ParticlesOf(fx), 0) << "the burst is out";
    // Long enough for both bursts to end, which is what sends the instances back; nothing here
    // despawns them.
    world.StepSeconds(1.5);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(fx->transform()->parent(), pool->transform());
    EXPECT_EQ(pool->inUseCount(), 0);
    EXPECT_EQ(pool->freeCount(), 2);

    // Taken again, an instance comes back from empty at its new place: nothing is made and
    // no particle of its last use shows.
    const std::size_t objects = Engine::Object::LiveCount();
    GameObject* again = spawner->Spawn({-4, 1, 0});
    EXPECT_TRUE(again == fx || again == atPoint);
    EXPECT_EQ(Engine::Object::LiveCount(), objects);
    EXPECT_EQ(ParticlesOf(again), 0);
    EXPECT_EQ(again->transform()->position(), Vector3(-4, 1, 0));
    world.StepFrames(2);
    EXPECT_GT(ParticlesOf(again), 0);
    // One unit is tight enough to catch leftovers: the earlier places (1, 2, 3) and (5, 0, 9) are
    // about 5.9 and 12.8 units from (-4, 1, 0).
    for (auto* ps : again->GetComponentsInChildren<Engine::ParticleSystem>())
        for (const auto& p : ps->particles())
            EXPECT_LT(Vector3::Distance(ps->WorldPosition(p), {-4, 1, 0}), 1.0f);

    // Another template comes from a pool of its own.
    spawner->particlePrefab = Engine::Prefab::Find(std::string(ParticleSpawner::kDebris));
    GameObject* debris = spawner->Spawn();
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(debris->name, "FX_Debris");
    EXPECT_EQ(OrvaPool::PoolFor(spawner->particlePrefab)->inUseCount(), 1);
    // The sparks taken again above have played for only two frames, so they still count as in use.
    EXPECT_EQ(pool->inUseCount(), 1);
}

TEST_F(ParticleSpawnerTest, AFullPoolSaysSoAndHasRoomAgainOnceEffectsAreBack) {
    OrvaPool::SetCapacity(sparks, 2);
    Engine::LogCapture log;
    EXPECT_NE(spawner->Spawn(), nullptr);
    EXPECT_NE(spawner->Spawn(), nullptr);
    // A full pool answers with null instead of growing or taking back a playing effect, so callers
    // must be ready for null.
    EXPECT_EQ(spawner->Spawn(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "Not enough capacity in pool to instantiate : FX_HitSparks"));
    // The refused spawn must not raise the count, or the pool would lose room for good.
    EXPECT_EQ(OrvaPool::PoolFor(sparks)->inUseCount(), 2);

    world.StepSeconds(1.5);
    // Drops the capacity warning, so that the empty log below speaks for the new spawn alone.
    log.Clear();
    EXPECT_NE(spawner->Spawn(), nullptr);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(ParticleSpawnerTest, EffectsThatGoWithTheirLevelFreeTheirRoom) {
    OrvaPool::SetCapacity(sparks, 1, 1);  // one instance, made now
    OrvaPool* pool = OrvaPool::PoolFor(sparks);
    EXPECT_EQ(pool->freeCount(), 1);
    GameObject* fx = spawner->Spawn();
    ASSERT_NE(fx, nullptr);
    // The Ref reads as null once its object is destroyed, whereas the raw pointer would dangle.
    Engine::Ref<GameObject> ref = fx;

    // The effect is a child of the spawner and is destroyed with it, so it never comes back to the
    // pool by playing out. The spawner pointers dangle from here on, and the rest of the test
    // calls OrvaPool directly.
    Engine::DestroyImmediate(spawnerObject);  // the level is reset while the effect plays
    EXPECT_FALSE(ref);
    EXPECT_EQ(pool->inUseCount(), 0);
    // With a capacity of 1 this works only if the destroyed instance no longer counts as in use.
    GameObject* next = OrvaPool::Spawn(sparks, {0, 0, 0}, Engine::Quaternion::identity());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->transform()->parent(), nullptr);
    world.StepSeconds(1.5);
    EXPECT_EQ(pool->freeCount(), 1);

    // Despawn gives an instance back at once; a stranger is left alone.
    GameObject* taken = OrvaPool::Spawn(sparks, {0, 0, 0}, Engine::Quaternion::identity());
    GameObject* stranger = GameObject::Create("Stranger");
    OrvaPool::Despawn(taken);
    OrvaPool::Despawn(stranger);
    EXPECT_FALSE(taken->activeSelf());
    EXPECT_TRUE(stranger->activeSelf());
    // Only the taken instance came back; the stranger was not added to the pool.
    EXPECT_EQ(pool->freeCount(), 1);
}

TEST_F(ParticleSpawnerTest, WithoutATemplateNothingSpawnsAndTheSpawnerSaysItOnce) {
    spawner->particlePrefab = {};
    Engine::LogCapture log;
    EXPECT_EQ(spawner->Spawn(), nullptr);
    EXPECT_EQ(spawner->Spawn({1, 1, 1}), nullptr);
    // Two failed spawns give one warning, so a spawner without a template does not fill the log.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("particlePrefab"));
}

TEST_F(ParticleSpawnerTest, AnEffectMadeOutsideAPoolRemovesItselfAndOneFromThePoolManagerGoesBack) {
    // Instantiated directly, this effect has no pool to return to and must destroy itself when
    // done.
    GameObject* loose = Engine::Instantiate(sparks);
    Engine::Ref<GameObject> looseRef = loose;

    auto* manager = GameObject::Create("PoolManager")->AddComponent<Brisk::PoolManager>();
    Brisk::Pool configured;
    configured.poolPrefab = sparks;
    configured.startPoolQuantity = 1;
    // The settings are in place before the first step and before anything is asked of the manager.
    manager->poolSettings.pools = {configured};
    world.Step();
    // The instance is requested by component type, not by template, and the test switches it on
    // itself.
    auto* managed = manager->GetFromPool<OrvaPooledParticle>();
    ASSERT_NE(managed, nullptr);
    managed->gameObject()->SetActive(true);

    world.StepSeconds(1.5);
    EXPECT_FALSE(looseRef);
    // Checks that the managed effect still exists before it is dereferenced; unlike the loose one,
    // it must survive its end.
    ASSERT_TRUE(Engine::Ref<OrvaPooledParticle>(managed));
    EXPECT_FALSE(managed->gameObject()->activeSelf());
    EXPECT_EQ(manager->pools[0].poolAvailable.size(), 1u);
    EXPECT_TRUE(manager->pools[0].poolUnAvailable.empty());
}

TEST(ShippedPoolSettingsTest, NameTheGameplayEffectsAndReadWithoutAWarning) {
    Engine::World world;
    ParticleSpawner::RegisterEffects();
    // Starts capturing after the effects are registered, so only reading the settings can add
    // entries.
    Engine::LogCapture log;
    auto settings = Brisk::PoolManagerSettings::FromContent();
    EXPECT_EQ(log.Entries().size(), 0u);
    ASSERT_FALSE(settings.pools.empty());
    for (const auto& pool : settings.pools)
        EXPECT_EQ(pool.prefabType, &typeid(OrvaPooledParticle)) << pool.poolPrefab.name();
    // Every effect is done by itself: a pooled root and no looping system.
    for (auto name :
         {ParticleSpawner::kHitSparks, ParticleSpawner::kDebris, ParticleSpawner::kExplosion}) {
        GameObject* fx = Engine::Instantiate(Engine::Prefab::Find(std::string(name)));
        ASSERT_NE(fx, nullptr);
        EXPECT_NE(fx->GetComponent<OrvaPooledParticle>(), nullptr);
        // A looping system would not stop by itself, and stopping is what sends an effect back to
        // its pool.
        for (auto* ps : fx->GetComponentsInChildren<Engine::ParticleSystem>())
            EXPECT_FALSE(ps->looping) << name;
    }
    GameObject* marked = GameObject::Create("Marked");
    EXPECT_NE(marked->AddComponent<PEDestoryTimed>(), nullptr);
}

}  // namespace
