// Touch input costs per frame: rebuilding the touch list from device events, and a whole frame
// with the touch controller following one of the fingers. Ten fingers stay down and move
// every frame (the steady state of a busy multi-touch screen); "allocs" is heap allocations
// per frame and must be 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/TouchInput.h"
#include "engine/render/Camera.h"
#include "framework/Controller.h"
#include "framework/GameManager.h"

using namespace Engine;

namespace {

// Puts `fingers` fingers down on the first poll, then moves each of them every poll (every
// other one stays still when `halfStill`), like a device reporting a busy screen.
class FingerSweep : public TouchSource {
public:
    FingerSweep(int fingers, bool halfStill) : fingers_(fingers), halfStill_(halfStill) {}
    void Poll(std::vector<TouchEvent>& touches, std::vector<MouseEvent>& mouse) override {
        ++frame_;
        for (int f = 0; f < fingers_; ++f) {
            bool still = halfStill_ && f % 2 == 1;
            float x = 100.0f + 80.0f * f + (still ? 0.0f : static_cast<float>(frame_ % 50));
            TouchEventType type = frame_ == 1 ? TouchEventType::Down : TouchEventType::Move;
            if (type == TouchEventType::Move && still) continue;
            touches.push_back({type, f, {x, 900.0f + static_cast<float>(frame_ % 7)}});
        }
        mouse.push_back({MouseEventType::Move, 0, {1.0f, static_cast<float>(frame_ % 3)}});
    }

private:
    int fingers_;
    bool halfStill_;
    long frame_ = 0;
};

void ReportAllocs(benchmark::State& state, std::size_t before) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_TouchListSynthesis(benchmark::State& state) {
    World world;
    const int fingers = static_cast<int>(state.range(0));
    TouchInput& input =
        TouchInput::Install(world, std::make_unique<FingerSweep>(fingers, state.range(1) != 0));
    for (int i = 0; i < 3; ++i) input.PollInput();  // fingers down, lists at their size
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) {
        input.PollInput();
        benchmark::DoNotOptimize(Input::touchCount());
    }
    ReportAllocs(state, before);
}
BENCHMARK(BM_TouchListSynthesis)->ArgNames({"fingers", "halfStill"})->Args({10, 0})->Args({10, 1});

struct DragSink {
    float sum = 0;
    void OnDrag(Vector2 p) { sum += p.x; }
};

void BM_ControllerFrame(benchmark::State& state) {
    World world;
    TouchInput::Install(world, std::make_unique<FingerSweep>(10, false));
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    auto* hub = GameObject::Create("GameManager")->AddComponent<Brisk::GameManager>();
    auto* controller = GameObject::Create("Controller")->AddComponent<Brisk::Controller>();
    controller->mainCamera = camera;
    DragSink sink;
    Brisk::Controller::OnTouchDrag.Add(&sink, &DragSink::OnDrag);
    world.Step();
    hub->StartGame();
    world.StepFrames(3);
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) world.Step();
    ReportAllocs(state, before);
    Brisk::Controller::OnTouchDrag.Remove(&sink, &DragSink::OnDrag);
    benchmark::DoNotOptimize(sink.sum);
}
BENCHMARK(BM_ControllerFrame);

}  // namespace
