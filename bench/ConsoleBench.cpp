// The debug console's cost on a game frame: the shooter's start screen with the interface,
// headless, without the console, with it closed (the state every player's game is in) and
// with it open on the debug panel (also with the widget gallery: one widget of every kind);
// a closed console after 10,000 log lines, and open on the log viewer showing them, and the
// log pinned in its compact window over the game. "allocs" is heap allocations per frame.
// Targets: closed costs at most 0.02 ms more than none and allocates nothing; open on the
// panel stays within 1 ms; the log lines add nothing per frame once written and shown.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "AllocCounter.h"
#include "console/ConsoleBootStrap.h"
#include "console/DebugWidgetsGallery.h"
#include "console/LogsModule.h"
#include "console/OrvaConsole.h"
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

enum Mode {
    kNoConsole = 0,
    kClosed = 1,
    kOpenOnPanel = 2,
    kClosedAfterLogs = 3,
    kOpenOnLogs = 4,     // after 10,000 lines
    kPinnedLog = 5,      // after 10,000 lines, the compact window over the game
    kOpenOnGallery = 6,  // the panel with the widget gallery first
};

bool WithLogs(Mode m) { return m == kClosedAfterLogs || m == kOpenOnLogs || m == kPinnedLog; }

class ConsoleFrame {
public:
    explicit ConsoleFrame(Mode mode) {
        Random::InitState(7);
        Screen::Reset();
        const auto dir = std::filesystem::temp_directory_path() / "brisk-bench-console";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::SetPersistentDataPath(dir.string());
        Debug::SetStderrEnabled(false);
        Console::DebugConsole::Clear();
        world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>()));
        TouchInput::Install(world, std::make_unique<TouchScript>());
        Brisk::RegisterGameScenes(world, ShooterSceneOptions{},
                                  Brisk::InterfaceSettingsFromContent());
        world.LoadScene(0);
        Console::OrvaConsole* console = nullptr;
        if (mode != kNoConsole) {
            Console::OrvaConsoleTemplate::Register();
            if (mode == kOpenOnGallery) Console::DebugWidgetsGallery::Register();
            console = Console::ConsoleBootStrap::OnRuntimeMethodLoad(mode == kOpenOnPanel ||
                                                                     mode == kOpenOnGallery);
        }
        for (int i = 0; i < 600 && !Brisk::UIManager::Instance; ++i) world.Step();
        if (WithLogs(mode))
            for (int i = 0; i < 10000; ++i) Debug::Log("bench line " + std::to_string(i % 97));
        if (console && (mode == kOpenOnLogs || mode == kPinnedLog)) console->ShowLogs();
        if (console && mode == kPinnedLog) {
            console->modulePinToggle->SetIsOn(true);
            console->SetIsOpen(false);
        }
        world.StepFrames(240);  // past the screens' intro animations
    }
    ~ConsoleFrame() {
        Debug::SetStderrEnabled(true);
        Console::DebugConsole::Clear();
    }
    World world;
};

void BM_ConsoleGameFrame(benchmark::State& state) {
    ConsoleFrame frame(static_cast<Mode>(state.range(0)));
    frame.world.StepFrames(10);
    const std::size_t before = BenchAlloc::Count();
    for (auto _ : state) frame.world.Step();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ConsoleGameFrame)
    // 0 no console, 1 closed, 2 open on the panel, 3 closed after 10k logs, 4 open on those
    // logs, 5 those logs pinned over the game, 6 open on the panel with the widget gallery
    ->ArgName("mode")
    ->DenseRange(kNoConsole, kOpenOnGallery)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
