// The game executable's own costs: loading a long touch script (lines in frame order, and in
// descending order, which must not be slower by more than a sort), and recording one frame's
// time for the run summary ("allocs" per frame must be 0).
#include <benchmark/benchmark.h>

#include <string>

#include "AllocCounter.h"
#include "app/RunSummary.h"
#include "engine/platform/TouchScript.h"

namespace {

std::string ScriptText(int lines, bool descending) {
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 24);
    for (int i = 0; i < lines; ++i) {
        int frame = descending ? lines - i : i + 1;
        text += std::to_string(frame) + (i % 2 ? " move 0 " : " down 1 ") + "0.5n 212.5\n";
    }
    return text;
}

void BM_TouchScriptLoad(benchmark::State& state) {
    const std::string text = ScriptText(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        Engine::TouchScript script = Engine::TouchScript::FromText(text, "bench.touch");
        benchmark::DoNotOptimize(script.steps().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TouchScriptLoad)
    ->ArgNames({"lines", "descending"})
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_RunSummaryFrame(benchmark::State& state) {
    RunSummary summary(RunSummary::Clock::now(), -1);
    summary.FrameStarted();
    summary.FrameShown();
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) {
        summary.FrameStarted();
        summary.FrameShown();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(summary.frames());
}
BENCHMARK(BM_RunSummaryFrame);

}  // namespace
