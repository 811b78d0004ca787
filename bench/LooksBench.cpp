// Enemy looks: the cost of creating one enemy with its random look (every part built, one look
// drawn and applied), against the same enemy with no look at all, and of drawing one face
// texture the first time a face and tone are seen (later heads share it). Looks are built once
// at spawn; steady frames with them are measured by BM_GameFrame (allocs must stay 0).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/characters/Humanoid.h"
#include "engine/render/Texture2D.h"
#include "gameplay/FacePainter.h"
#include "gameplay/prefabs/EnemyPrefab.h"

using namespace Engine;

namespace {

void Spawn(benchmark::State& state, const Prefab& prefab) {
    World world;
    Random::InitState(3);
    GameObject* parent = GameObject::Create("Zone");
    Instantiate(prefab, parent->transform());  // shared meshes and first faces made here
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) {
        GameObject* go = Instantiate(prefab, parent->transform());
        DestroyImmediate(go);
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_SpawnEnemyWithLook(benchmark::State& state) {
    EnemyPrefab::Register();
    Spawn(state, Prefab::Find(std::string(EnemyPrefab::kName)));
}
BENCHMARK(BM_SpawnEnemyWithLook)->Unit(benchmark::kMicrosecond);

// The bare humanoid the enemy is built on, for comparison.
void BM_SpawnHumanoid(benchmark::State& state) {
    Humanoid::RegisterPrefab();
    Spawn(state, Prefab::Find(Humanoid::kPrefab));
}
BENCHMARK(BM_SpawnHumanoid)->Unit(benchmark::kMicrosecond);

void BM_DrawFace(benchmark::State& state) {
    Texture2D tex(FacePainter::kWidth, FacePainter::kHeight);
    FaceStyle style;
    style.eyes = FaceStyle::Eyes::Angry;
    style.mouth = FaceStyle::Mouth::Grin;
    style.female = true;
    for (auto _ : state) FacePainter::Draw(tex, style, Color(0.8f, 0.6f, 0.5f));
}
BENCHMARK(BM_DrawFace)->Unit(benchmark::kMicrosecond);

}  // namespace
