// Engine core costs: raising events, stepping coroutines, a frame of behaviours.
// Each benchmark reports heap allocations per iteration ("allocs"); steady state must be 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

// Heap allocations per iteration since `before`.
void ReportAllocs(benchmark::State& state, std::size_t before) {
    // kAvgIterations divides the difference by the iteration count, so 5 allocations over 1000
    // iterations show as 0.005: a one-off allocation appears as a small fraction, not as 0.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
}

// Receiver for the event benchmark: it sums the raised values, so with Raise(1) hits equals the
// number of raises it got.
struct Sink {
    int hits = 0;
    void OnEvent(int v) { hits += v; }
};

void BM_EventRaise(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Sized once and never grown, because the event is given the address of each element; a
    // reallocation would leave those pointers dangling.
    std::vector<Sink> sinks(static_cast<size_t>(n));
    Event<int> ev;
    for (auto& s : sinks) ev.Add(&s, &Sink::OnEvent);
    // Taken after the subscriptions, so what Add allocates stays out of the result.
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) {
        ev.Raise(1);
        // Makes the compiler treat the writes to hits as visible, so it can't merge or drop
        // repeated raises.
        benchmark::ClobberMemory();
    }
    ReportAllocs(state, before);
    state.SetComplexityN(n);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(100)->Arg(10000)->Complexity(benchmark::oN);

struct Stepper : Behaviour {
    int ticks = 0;
    // Never finishes, so the number of live routines stays at n for the whole run. Routines
    // started on one host share its ticks: 1000 of them add 1000 per frame.
    Coroutine EveryFrame() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    // 1e9 seconds is over 31 years of game time, so no routine wakes during a run.
    Coroutine Sleeping() { co_await WaitForSeconds(1e9f); }
};

// Each iteration is one frame in which every routine resumes.
void BM_CoroutinesResumeEveryFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    auto* host = GameObject::Create("host")->AddComponent<Stepper>();
    world.coroutines().Reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) host->StartCoroutine(host->EveryFrame());
    // Two frames run before the count is read, which keeps the routines' first-frame work out of
    // the measurement.
    world.StepFrames(2);
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) world.Step();
    ReportAllocs(state, before);
    state.SetComplexityN(n);
}
BENCHMARK(BM_CoroutinesResumeEveryFrame)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// Routines parked on a long wait: the frame only checks them.
void BM_CoroutinesWaiting(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    auto* host = GameObject::Create("host")->AddComponent<Stepper>();
    world.coroutines().Reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) host->StartCoroutine(host->Sleeping());
    world.StepFrames(2);
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) world.Step();
    ReportAllocs(state, before);
    state.SetComplexityN(n);
}
BENCHMARK(BM_CoroutinesWaiting)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// Routines parked on predicates that do not hold yet: each is asked once per frame. `big`
// captures enough that the predicate lives on the heap.
struct Poller : Behaviour {
    // Stays false throughout the benchmark, so neither predicate lets its routine go on.
    bool open = false;
    Coroutine Small() {
        co_await WaitUntil([this] { return open; });
    }
    Coroutine Big() {
        // The sum gives 1 + 2 < 3 + 1, which is true, so the wait hangs on open alone. The three
        // doubles and this take 32 bytes on a 64-bit build, against 8 for the capture in Small.
        const double a = 1, b = 2, c = 3;
        co_await WaitWhile([this, a, b, c] { return !open && a + b < c + 1; });
    }
};
void BM_CoroutinesPolling(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool big = state.range(1) != 0;
    World world;
    auto* host = GameObject::Create("host")->AddComponent<Poller>();
    world.coroutines().Reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) host->StartCoroutine(big ? host->Big() : host->Small());
    world.StepFrames(2);
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) world.Step();
    ReportAllocs(state, before);
    state.SetComplexityN(n);
}
// The product gives four runs: 1000 and 10000 routines, each with the small (0) and the big (1)
// predicate.
BENCHMARK(BM_CoroutinesPolling)->ArgsProduct({{1000, 10000}, {0, 1}});

struct Spinner : Behaviour {
    float speed = 45.0f;
    // Scaling by the frame time keeps the turn rate independent of frame length: a frame of 1/60 s
    // turns 45 / 60 = 0.75.
    void Update() override { transform()->Rotate({0, speed * Time::deltaTime(), 0}); }
    void LateUpdate() override {}
};

void BM_FrameOfBehaviours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    // One object per behaviour, unlike the coroutine benchmarks, where a single host carries all n
    // routines.
    for (int i = 0; i < n; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    world.StepFrames(2);
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) world.Step();
    ReportAllocs(state, before);
    state.SetComplexityN(n);
}
BENCHMARK(BM_FrameOfBehaviours)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// The budget case: a whole frame carrying n running value tweens and n sleeping routines.
void BM_FrameTweensAndWaitingRoutines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    auto* host = GameObject::Create("host")->AddComponent<Stepper>();
    world.coroutines().Reserve(static_cast<size_t>(n));
    world.tweens().Reserve(static_cast<size_t>(n));
    // Each tween writes through a raw pointer into this vector, so it must neither grow nor go
    // away while the world still steps.
    std::vector<float> values(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        host->StartCoroutine(host->Sleeping());
        float* slot = &values[static_cast<size_t>(i)];
        // Durations run from 0.5 s (i = 0) to 0.99 s (i = 49) and repeat from i = 50, so the
        // tweens don't all turn round on the same frame. The -1 loop count keeps them running,
        // which holds the load at n in every measured frame.
        Tweens::Value(0.0f, 1.0f, 0.5f + 0.01f * static_cast<float>(i % 50), [slot](float v) {
            *slot = v;
        }).SetLoops(-1, LoopType::Yoyo);
    }
    world.StepFrames(2);
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) world.Step();
    ReportAllocs(state, before);
    state.SetComplexityN(n);
}
BENCHMARK(BM_FrameTweensAndWaitingRoutines)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace

// Defines main, which runs the benchmarks registered by the BENCHMARK lines; a binary can hold
// only one.
BENCHMARK_MAIN();
