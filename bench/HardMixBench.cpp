// The tween and routine budget of a busy frame: 10,000 running tweens, half of which move
// transforms (each its own object) and half drive float values, and 10,000 routines that all
// resume every frame. One iteration is one whole world frame; the target is 100 us and no heap
// allocation (`allocs` per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

struct Ticker : Behaviour {
    int ticks = 0;
    Coroutine EveryFrame() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

// The mix's routines and tweens, each, some or none (parts: 1 routines, 2 tweens, 3 both),
// made in the same order so the heap lays them out the same way.
struct HardMix {
    World world;
    Ticker* host = nullptr;
    std::vector<float> values;
    HardMix(int n, int parts) : values(static_cast<std::size_t>(n)) {
        host = GameObject::Create("host")->AddComponent<Ticker>();
        world.coroutines().Reserve(static_cast<std::size_t>(n));
        world.tweens().Reserve(static_cast<std::size_t>(n));
        const Ease eases[] = {Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::Linear};
        for (int i = 0; i < n; ++i) {
            if (parts & 1) host->StartCoroutine(host->EveryFrame());
            if (!(parts & 2)) continue;
            const float seconds = 0.5f + 0.01f * static_cast<float>(i % 50);
            const Ease ease = eases[i % 4];
            if (i % 2 == 0) {
                Transform* t = GameObject::Create("mover")->transform();
                t->SetPosition({static_cast<float>(i), 0, 0});
                Tweens::Move(t, {static_cast<float>(i), 5, 2}, seconds)
                    .SetEase(ease)
                    .SetLoops(-1, LoopType::Yoyo);
            } else {
                float* slot = &values[static_cast<std::size_t>(i)];
                Tweens::Value(0.0f, 1.0f, seconds, [slot](float v) { *slot = v; })
                    .SetEase(ease)
                    .SetLoops(-1, LoopType::Yoyo);
            }
        }
        world.StepFrames(2);
    }
};

void RunHardMix(benchmark::State& state, int parts) {
    HardMix mix(static_cast<int>(state.range(0)), parts);
    const std::size_t before = BenchAlloc::Count();
    for (auto _ : state) mix.world.Step();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
    if ((parts & 1) && mix.host->ticks < static_cast<int>(state.iterations()))
        state.SkipWithError("routines stalled");
}

void BM_FrameHardTweenRoutineMix(benchmark::State& state) { RunHardMix(state, 3); }
BENCHMARK(BM_FrameHardTweenRoutineMix)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Where the mix's time goes: its routines alone (part 1) and its tweens alone (part 2).
void BM_FrameHardMixPart(benchmark::State& state) {
    RunHardMix(state, static_cast<int>(state.range(1)));
}
BENCHMARK(BM_FrameHardMixPart)
    ->ArgNames({"n", "part"})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
