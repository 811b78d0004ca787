// Taking a particle effect from its pool against making it fresh. The pooled take spawns an
// explosion from a warm pool (placed, parented under the spawner, activated and restarted
// from empty); the fresh one builds the same effect from its template. Each is timed alone
// over batches of 16 (the give-back, or the destruction, runs outside the timed part), and
// the round trips (take and give back; build and destroy) are measured whole too.
// Targets: the pooled take allocates nothing ("allocs" 0, give-backs included) and costs at
// most a tenth of a fresh creation.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "framework/OrvaPool.h"
#include "gameplay/ParticleSpawner.h"

using namespace Engine;

namespace {

constexpr int kBatch = 16;
using Clock = std::chrono::steady_clock;

struct PooledScene {
    World world;
    ParticleSpawner* spawner = nullptr;
    PooledScene() {
        ParticleSpawner::RegisterEffects();
        const Prefab fx = Prefab::Find(std::string(ParticleSpawner::kExplosion));
        OrvaGames::OrvaPool::SetCapacity(fx, kBatch, kBatch);
        spawner = GameObject::Create("Spawner")->AddComponent<ParticleSpawner>();
        spawner->particlePrefab = fx;
        // A few rounds first, so every list and buffer on the way is at its size.
        std::array<GameObject*, kBatch> taken{};
        for (int round = 0; round < 4; ++round) {
            for (GameObject*& fx : taken) fx = spawner->Spawn({1, 0, 5});
            world.Step();
            for (GameObject* fx : taken) OrvaGames::OrvaPool::Despawn(fx);
            world.Step();
        }
    }
};

void ReportAllocs(benchmark::State& state, std::size_t before, double perIteration) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before) / perIteration,
                           benchmark::Counter::kAvgIterations);
}

void BM_ParticleTakeFromPool(benchmark::State& state) {
    PooledScene scene;
    std::array<GameObject*, kBatch> taken{};
    const std::size_t before = BenchAlloc::Count();
    for (auto _ : state) {
        const auto start = Clock::now();
        for (GameObject*& fx : taken) fx = scene.spawner->Spawn({1, 0, 5});
        const auto end = Clock::now();
        for (GameObject* fx : taken) OrvaGames::OrvaPool::Despawn(fx);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count() / kBatch);
    }
    ReportAllocs(state, before, 1.0);
}
BENCHMARK(BM_ParticleTakeFromPool)->UseManualTime();

void BM_ParticleCreateFresh(benchmark::State& state) {
    World world;
    ParticleSpawner::RegisterEffects();
    const Prefab fx = Prefab::Find(std::string(ParticleSpawner::kExplosion));
    GameObject* spawner = GameObject::Create("Spawner");
    std::array<GameObject*, kBatch> made{};
    const std::size_t before = BenchAlloc::Count();
    for (auto _ : state) {
        const auto start = Clock::now();
        for (GameObject*& go : made)
            go = Instantiate(fx, {1, 0, 5}, Quaternion::identity(), spawner->transform());
        const auto end = Clock::now();
        for (GameObject* go : made) DestroyImmediate(go);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count() / kBatch);
    }
    ReportAllocs(state, before, kBatch);  // per creation (destructions included)
}
BENCHMARK(BM_ParticleCreateFresh)->UseManualTime();

void BM_ParticlePoolRoundTrip(benchmark::State& state) {
    PooledScene scene;
    const std::size_t before = BenchAlloc::Count();
    for (auto _ : state) {
        GameObject* fx = scene.spawner->Spawn({1, 0, 5});
        benchmark::DoNotOptimize(fx);
        OrvaGames::OrvaPool::Despawn(fx);
    }
    ReportAllocs(state, before, 1.0);
}
BENCHMARK(BM_ParticlePoolRoundTrip);

void BM_ParticleFreshRoundTrip(benchmark::State& state) {
    World world;
    ParticleSpawner::RegisterEffects();
    const Prefab fx = Prefab::Find(std::string(ParticleSpawner::kExplosion));
    GameObject* spawner = GameObject::Create("Spawner");
    const std::size_t before = BenchAlloc::Count();
    for (auto _ : state) {
        GameObject* made = Instantiate(fx, {1, 0, 5}, Quaternion::identity(), spawner->transform());
        benchmark::DoNotOptimize(made);
        DestroyImmediate(made);
    }
    ReportAllocs(state, before, 1.0);
}
BENCHMARK(BM_ParticleFreshRoundTrip);

}  // namespace
