// The creative tools' cost on a game frame: the shooter's start screen with the console closed,
// against the same with the free camera on screen (following the game's camera, panned and
// turned every frame, on its green background) and the object picker on, waiting for a tap.
// "allocs" is heap allocations per frame. Target: the tools allocate nothing per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "AllocCounter.h"
#include "console/ConsoleBootStrap.h"
#include "console/CreativeCamera.h"
#include "console/CreativeDefaultDebugs.h"
#include "console/CreativeObjectPicker.h"
#include "console/OrvaConsoleTemplate.h"
#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "framework/DebuggableConsole.h"
#include "ui/GameInterface.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"

using namespace Engine;
namespace Console = OrvaGames::OrvaConsole;

namespace {

void BM_CreativeToolsFrame(benchmark::State& state) {
    const bool toolsOn = state.range(0) != 0;
    Random::InitState(7);
    Screen::Reset();
    const auto dir = std::filesystem::temp_directory_path() / "brisk-bench-creative";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    Debug::SetStderrEnabled(false);
    Console::DebugConsole::Clear();
    {
        World world;
        world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>()));
        TouchInput::Install(world, std::make_unique<TouchScript>());
        Brisk::RegisterGameScenes(world, ShooterSceneOptions{},
                                  Brisk::InterfaceSettingsFromContent());
        world.LoadScene(0);
        Console::OrvaConsoleTemplate::Register();
        Console::ConsoleBootStrap::OnRuntimeMethodLoad(false);
        for (int i = 0; i < 600 && !Brisk::UIManager::Instance; ++i) world.Step();
        world.StepFrames(240);
        if (toolsOn) {
            Console::CreativeCamera* free = Console::CreativeDefaultDebugs::Camera();
            free->SetIsActive(true);
            free->SetGreenBackground(true);
            free->offset = {0.2f, 0.1f};
            free->yaw = 0.1f;
            Console::CreativeDefaultDebugs::Picker()->SetObjectPicker(true);
        }
        world.StepFrames(10);
        const std::size_t before = BenchAlloc::Count();
        for (auto _ : state) world.Step();
        state.counters["allocs"] = benchmark::Counter(
            static_cast<double>(BenchAlloc::Count() - before), benchmark::Counter::kAvgIterations);
        Camera::SetupCurrent(nullptr);
    }
    Debug::SetStderrEnabled(true);
    Console::DebugConsole::Clear();
}
BENCHMARK(BM_CreativeToolsFrame)
    ->ArgName("tools")  // 0: console closed, tools idle; 1: free camera on screen, picker on
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
