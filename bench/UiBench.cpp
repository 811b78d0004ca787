// Interface cost per frame: a game HUD of panels, labels and buttons plus a scroll list of
// `rows` rows, laid out, hit-tested and drawn every frame while a finger drags the list (the
// busiest steady state of the settings screen). "allocs" is heap allocations per frame and
// must be 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchSource.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UI.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// One finger down on the list, then moving up and down over it every frame.
class ListDrag : public TouchSource {
public:
    void Poll(std::vector<TouchEvent>& touches, std::vector<MouseEvent>&) override {
        ++frame_;
        // Up 300 units over 40 frames, back down over the next 40.
        float t = Mathf::PingPong(static_cast<float>(frame_) / 40.0f, 1.0f);
        float y = 800.0f + 300.0f * t;
        touches.push_back({frame_ == 1 ? TouchEventType::Down : TouchEventType::Move, 0, {540, y}});
    }

private:
    long frame_ = 0;
};

RectTransform* Panel(const std::string& name, Component* parent, const Rect& r, Color c) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->PlaceAt({0, 0}, r.position(), r.size());
    rt->gameObject()->AddComponent<Image>()->color = c;
    return rt;
}

Text* Label(const std::string& text, Component* parent) {
    RectTransform* rt = RectTransform::Create("Label", parent);
    rt->StretchToParent({20, 0}, {20, 0});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->alignment = TextAlignment::MiddleLeft;
    return t;
}

void BM_InterfaceFrame(benchmark::State& state) {
    World world;
    TouchInput::Install(world, std::make_unique<ListDrag>());
    world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>()));
    Canvas* canvas = Canvas::Create("HUD");
    RectTransform* safe = RectTransform::Create("Safe", canvas);
    safe->gameObject()->AddComponent<SafeArea>();
    for (int i = 0; i < 6; ++i) {
        RectTransform* b =
            Panel("Button", safe, {40.0f + 170.0f * i, 1700, 150, 150}, Color::grey());
        b->gameObject()->AddComponent<Button>()->pressScale = 0.95f;
        Label("B" + std::to_string(i), b);
    }
    RectTransform* view = Panel("List", safe, {40, 200, 1000, 1400}, Color::black());
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = RectTransform::Create("Content", view);
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* flow = content->gameObject()->AddComponent<FlowLayoutGroup>();
    flow->fitHeight = true;
    flow->spacing = {0, 10};
    scroll->content = content;
    for (int i = 0; i < state.range(0); ++i) {
        RectTransform* row = Panel("Row", content, {0, 0, 1000, 120}, Color::white());
        row->gameObject()->AddComponent<Toggle>();
        Label("Setting " + std::to_string(i), row);
    }
    world.StepFrames(120);  // buffers at their size
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) world.Step();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_InterfaceFrame)->ArgName("rows")->Arg(20)->Arg(200);

}  // namespace
