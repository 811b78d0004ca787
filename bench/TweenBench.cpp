// Cost of one TweenManager::Update over N running tweens (half Transform moves, half float
// value tweens), and of creating and killing tweens every frame. Each benchmark reports the
// heap allocations made per update (BenchAlloc counts every operator new); steady frames should
// make none.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/tween/TweenManager.h"

namespace {

using namespace Engine;

constexpr float kFrame = 1.0f / 60.0f;

// n tweens that never finish: yoyo loops of 0.5 .. 1.5 s with a mix of eases.
void StartTweens(TweenManager& tweens, int n, std::vector<Transform*>& transforms,
                 std::vector<float>& values) {
    const Ease eases[] = {Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::Linear};
    transforms.clear();
    values.assign(static_cast<std::size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        float seconds = 0.5f + static_cast<float>(i % 11) * 0.1f;
        Ease ease = eases[i % 4];
        if (i % 2 == 0) {
            Transform* t = GameObject::Create("mover")->transform();
            t->SetPosition({static_cast<float>(i), 0, 0});
            transforms.push_back(t);
            tweens.Move(t, {static_cast<float>(i), 5, 2}, seconds)
                .SetEase(ease)
                .SetLoops(-1, LoopType::Yoyo);
        } else {
            float* slot = &values[static_cast<std::size_t>(i)];
            tweens.Value(0.0f, 1.0f, seconds, [slot](float v) { *slot = v; })
                .SetEase(ease)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }
}

void BM_TweenUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    TweenManager& tweens = world.tweens();
    tweens.Reserve(static_cast<std::size_t>(n));
    std::vector<Transform*> transforms;
    std::vector<float> values;
    StartTweens(tweens, n, transforms, values);
    tweens.Update(kFrame, kFrame, kFrame);  // first update reads the start values

    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    state.counters["allocs/update"] = benchmark::Counter(
        static_cast<double>(BenchAlloc::Count() - before), benchmark::Counter::kAvgIterations);
    state.counters["ns/tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every frame 100 short tweens are created and 100 killed, over 1,000 running ones: killed
// slots are reused, so once the pool has warmed up this allocates nothing either.
void BM_TweenChurn(benchmark::State& state) {
    World world;
    TweenManager& tweens = world.tweens();
    std::vector<Transform*> transforms;
    std::vector<float> values;
    StartTweens(tweens, 1000, transforms, values);
    std::vector<Tween> fresh;
    fresh.reserve(100);
    auto frame = [&] {
        for (Tween& t : fresh) t.Kill();
        fresh.clear();
        for (int i = 0; i < 100; ++i)
            fresh.push_back(tweens.Move(transforms[static_cast<std::size_t>(i)], {1, 2, 3}, 0.3f)
                                .SetDelay(0.05f));
        tweens.Update(kFrame, kFrame, kFrame);
    };
    for (int i = 0; i < 3; ++i) frame();  // warm the pool

    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) frame();
    state.counters["allocs/update"] = benchmark::Counter(
        static_cast<double>(BenchAlloc::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
