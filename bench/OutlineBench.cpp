// Cost of the interface outline: `labels` short labels ("Score 1234") drawn every frame, each
// with an outline effect in the given mode (-1: the effect disabled, the plain labels' cost).
// The extra time over the disabled run, divided by `labels`, is the outline's cost per label
// per frame. "allocs" is heap allocations per frame once the labels are built and must be 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocCounter.h"
#include "console/shaders/OrvaOutline.h"
#include "engine/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UI.h"

using namespace Engine;
using namespace Engine::UI;
using OrvaGames::Internal::Shaders::OrvaOutline;
using OrvaGames::Internal::Shaders::OutlineMode;

namespace {

void BM_OutlinedLabels(benchmark::State& state) {
    World world;
    world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>()));
    Canvas* canvas = Canvas::Create("HUD");
    const int labels = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    for (int i = 0; i < labels; ++i) {
        RectTransform* rt = RectTransform::Create("Label", canvas);
        rt->PlaceAt({0, 0}, {40.0f + (i % 4) * 260.0f, 40.0f + (i / 4) * 90.0f}, {250, 80});
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->text = "Score " + std::to_string(1000 + i);
        t->fontSize = 48;
        auto* o = rt->gameObject()->AddComponent<OrvaOutline>();
        o->outlineMode = static_cast<OutlineMode>(mode < 0 ? 0 : mode);
        o->effectColor = Color(0, 0, 0, 1);
        o->effectDistance = Vector2(3, 3);
        if (mode < 0) o->SetEnabled(false);
    }
    world.StepFrames(30);  // buffers and pooled lists at their size
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) world.Step();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["perLabel"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * labels,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OutlinedLabels)->ArgNames({"labels", "mode"})->ArgsProduct({{1, 20}, {-1, 0, 1, 2}});

}  // namespace
