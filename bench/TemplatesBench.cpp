// One headless frame of each template scene in play, with its interface (World::Step on the
// manual clock, physics included), a finger held down and swept from side to side every frame
// as a player steering would; and the heap allocations of such a steady frame ("allocs",
// target 0, as the shooter's frame). The levels are made so the game does not end while it is
// measured: an obstacle-free runner track 4000 units long, wide ground for the joystick body
// with its crates, and a long demo level with its patrols off the swept path. Measured: runner
// 13 us alone, 21 us with the interface; joystick 7 and 15 us; demo 40 and 49 us; 0
// allocations per frame, but for a few in 3000 frames (runner 6, demo 3): one-off growths of
// the draw lists and of the controllers' contact lists as new objects come into view.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchSource.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "framework/GameManager.h"
#include "framework/Loader.h"
#include "templates/common/TemplateScene.h"
#include "templates/demo/DemoLevelData.h"
#include "templates/demo/DemoScene.h"
#include "templates/joystick/JoystickGround.h"
#include "templates/joystick/JoystickScene.h"
#include "templates/runner/RunnerScene.h"
#include "templates/runner/RunnerTrack.h"
#include "ui/GameInterface.h"

using namespace Engine;

namespace {

// One finger down in the lower middle of the screen, then swept 20% of the width to each side
// and back every 80 frames.
class SideSweep : public TouchSource {
public:
    void Poll(std::vector<TouchEvent>& touches, std::vector<MouseEvent>&) override {
        ++frame_;
        // Down in the middle, then swept round it, so the stick points either way in turn.
        const float t = Mathf::PingPong(static_cast<float>(frame_) / 40.0f + 0.5f, 1.0f);
        const float x = (0.3f + 0.4f * t) * static_cast<float>(Screen::width());
        const float y = 0.35f * static_cast<float>(Screen::height());
        touches.push_back({frame_ == 1 ? TouchEventType::Down : TouchEventType::Move, 0, {x, y}});
    }

private:
    long frame_ = 0;
};

using SceneBuilder = std::function<void(Scene&, const Brisk::TemplateSceneOptions&)>;

// range(0): 1 with the game's interface (start screen, HUD, live-stream overlay ...), 0 the
// template's scene alone.
void RunTemplateFrame(benchmark::State& state, const SceneBuilder& build,
                      Brisk::LevelSettings catalogue) {
    const bool withInterface = state.range(0) != 0;
    Random::InitState(7);
    Screen::Reset();
    const auto dataDir = std::filesystem::temp_directory_path() / "brisk-bench-templates";
    std::filesystem::create_directories(dataDir);
    std::filesystem::remove(dataDir / "Save.s");
    Application::SetPersistentDataPath(dataDir.string());
    {
        World world;
        world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>()));
        Brisk::TemplateSceneOptions options;
        options.catalogue = std::move(catalogue);
        Brisk::InterfaceSettings interface = Brisk::InterfaceSettingsFromContent();
        interface.game.showVirtualStick = true;  // as the game shows it in the templates
        // The boot scene first, as in the game: it starts the texts, sounds and advert gate.
        Brisk::RegisterBootScene(world, 1);
        world.RegisterScene("Game", [&](Scene& scene) {
            build(scene, options);
            if (withInterface) Brisk::BuildGameInterface(interface);
        });
        world.LoadScene(0);
        world.StepFrames(10);
        // The sweep starts once the game runs, so the finger is the player's, not a tap on the
        // start screen.
        TouchInput::Install(world, std::make_unique<SideSweep>());
        Brisk::GameManager::Instance->StartGame();
        world.StepFrames(120);
        const std::size_t before = BenchAlloc::Count();
        for (auto _ : state) world.Step();
        state.counters["allocs"] = benchmark::Counter(
            static_cast<double>(BenchAlloc::Count() - before), benchmark::Counter::kAvgIterations);
    }
}

void BM_RunnerFrame(benchmark::State& state) {
    Brisk::RunnerTrack track;
    track.name = "BenchTrack";
    track.length = 4000.0f;
    track.checkpoints = {1000, 2000, 3000};
    Prefab::Register(track.name, [track](GameObject& root) { track.Build(root); });
    RunTemplateFrame(state, &Brisk::BuildRunnerScene, Brisk::TemplateCatalogue({track.name}));
}
// 4000 units at 12 units/s: the run lasts 333 s, 20000 frames.
BENCHMARK(BM_RunnerFrame)
    ->ArgName("interface")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

void BM_JoystickFrame(benchmark::State& state) {
    Brisk::JoystickGround ground;
    ground.name = "BenchGround";
    ground.size = 80.0f;
    ground.timeLimit = 600.0f;
    ground.crates = {{6, 0, 1.2f}, {-6, 4, 1.2f}, {0, -7, 1.2f}, {9, 9, 1.2f}, {-9, -9, 1.2f}};
    Prefab::Register(ground.name, [ground](GameObject& root) { ground.Build(root); });
    RunTemplateFrame(state, &Brisk::BuildJoystickScene, Brisk::TemplateCatalogue({ground.name}));
}
BENCHMARK(BM_JoystickFrame)
    ->ArgName("interface")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

void BM_DemoFrame(benchmark::State& state) {
    // Long walled ground with patrolling enemies off to the sides, out of the swept path.
    Brisk::Demo::DemoLevelData level;
    level.name = "BenchDemo";
    level.width = 40.0f;
    level.length = 400.0f;
    level.finish = 390.0f;
    level.enemies = {{-15, 20, 3, 1.5f}, {15, 40, 3, 1.5f}, {-15, 60, 3, 1.5f}, {15, 80, 3, 1.5f}};
    Prefab::Register(level.name, [level](GameObject& root) { level.Build(root); });
    RunTemplateFrame(state, &Brisk::Demo::BuildDemoScene, Brisk::TemplateCatalogue({level.name}));
}
BENCHMARK(BM_DemoFrame)
    ->ArgName("interface")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
