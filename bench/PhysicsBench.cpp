// Ragdolls settling on the ground: the engine's physics step (sync, Bullet step, write-back,
// contact pairs) against Bullet stepping the very same bodies and joints directly, and how the
// engine's step grows with the number of ragdolls.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/characters/Humanoid.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace Engine;

constexpr float kDt = 0.02f;
constexpr int kSteps = 150;  // 3 s: the fall, the tumble and most of the settling

struct Scene {
    std::unique_ptr<World> world;
    PhysicsWorld* physics = nullptr;

    explicit Scene(int ragdolls) {
        world = std::make_unique<World>();
        Humanoid::RegisterPrefab();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        const int side = 1 + static_cast<int>(std::sqrt(static_cast<float>(ragdolls - 1)));
        for (int i = 0; i < ragdolls; ++i) {
            const Vector3 at(2.0f * static_cast<float>(i % side), 1.0f,
                             2.0f * static_cast<float>(i / side));
            GameObject* go = Instantiate(Prefab::Find(Humanoid::kPrefab), at,
                                         Quaternion::Euler(0, 37.0f * static_cast<float>(i), 0));
            go->GetComponent<Humanoid>()->SetRagdoll(true);
        }
        physics = &PhysicsWorld::Of(*world);
        physics->Prepare();
    }
};

void RagdollsEngineStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(n);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) scene->physics->FixedStep(kDt);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);  // items: steps
}

void RagdollsBulletDirect(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(n);
        btDiscreteDynamicsWorld& bullet = scene->physics->bullet();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) bullet.stepSimulation(kDt, 0);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);  // items: steps
}

BENCHMARK(RagdollsBulletDirect)->Arg(3)->Arg(30)->Arg(120)->Unit(benchmark::kMillisecond);
BENCHMARK(RagdollsEngineStep)->Arg(3)->Arg(30)->Arg(120)->Unit(benchmark::kMillisecond);

}  // namespace
