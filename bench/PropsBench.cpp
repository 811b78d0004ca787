// One headless frame of the shooter in the 6-enemy level of GameFrameBench with 20 breakable
// props in rows before and among the enemies, measured over the first 1.5 s after all of them
// have broken at once: every piece (6 a crate, 8 a barrel) is flying, landing or tumbling.
// Arguments: props (0 is the same level without, for comparison), barrels (1: every fourth
// prop is a barrel, whose blast also knocks the enemies near it down as ragdolls). "allocs"
// are heap allocations per frame (a burst grows the contact buffers to new peaks; pieces at
// rest, measured 3 s after the break, allocate nothing). Target: 20 crates within the 6-enemy
// frame target of 0.5 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "framework/GameManager.h"
#include "framework/LevelManager.h"
#include "gameplay/KBZ_DestructibleModule.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/ShooterScene.h"
#include "gameplay/prefabs/PropPrefabs.h"

using namespace Engine;

namespace {

constexpr const char* kLevelName = "PropsBenchLevel";
constexpr int kFramesMeasured = 90;  // 1.5 s at 60 frames per second

// Six tough enemies standing in their active zone (see GameFrameBench), and `props` props in
// rows of five before and among them (every fourth a barrel when asked).
LevelLoader::LevelData MakeLevel(int props, bool barrels) {
    LevelLoader::LevelData level;
    level.name = kLevelName;
    level.groundCenter = Vector2{0, 40};
    level.groundSize = Vector2{80, 120};
    LevelLoader::Zone zone;
    for (int i = 0; i < 6; ++i) {
        LevelLoader::EnemySpot spot;
        spot.position = {-7.5f + 3.0f * static_cast<float>(i), 0.0f, 16.0f};
        spot.walkSpeed = 0.0f;
        spot.hp = 1000000;
        zone.enemies.push_back(spot);
    }
    level.zones.push_back(zone);
    for (int i = 0; i < props; ++i) {
        LevelLoader::PropSpot p;
        p.prefab = std::string(barrels && i % 4 == 3 ? PropPrefabs::kBarrel : PropPrefabs::kCrate);
        p.position = {-6.0f + 3.0f * static_cast<float>(i % 5), 0.0f,
                      9.0f + 2.5f * static_cast<float>(i / 5)};
        p.yaw = 17.0f * static_cast<float>(i);
        level.props.push_back(p);
    }
    return level;
}

class PropsFrame {
public:
    PropsFrame(int props, bool barrels) {
        Random::InitState(7);
        Screen::Reset();
        dataDir_ = std::filesystem::temp_directory_path() / "brisk-bench-props-frame";
        std::filesystem::create_directories(dataDir_);
        Application::SetPersistentDataPath(dataDir_.string());
        RegisterGameplayPrefabs();
        const LevelLoader::LevelData data = MakeLevel(props, barrels);
        Prefab::Register(kLevelName, [data](GameObject& root) { LevelLoader::Build(data, root); });
        TouchInput::Install(world, std::make_unique<TouchScript>());
        {
            World::BuildScope scope(world);
            BuildShooterSpine(SingleLevelCatalogue(kLevelName));
        }
        world.Step();
        Brisk::GameManager::Instance->StartGame();
        world.StepSeconds(1.0);
    }
    ~PropsFrame() {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Every prop at once, each blown from just below its own centre, so all pieces fly.
    void BreakAll() {
        for (auto* prop : FindObjectsOfType<KBZ_DestructibleModule>())
            if (!prop->destructed)
                prop->ExplodedByBarrel(3.0f, prop->transform()->position(), 3.0f, 1.0f);
    }

    World world;

private:
    struct Quiet {
        bool previous = Debug::StderrEnabled();
        Quiet() { Debug::SetStderrEnabled(false); }
        ~Quiet() { Debug::SetStderrEnabled(previous); }
    };
    std::filesystem::path dataDir_;
    Quiet quiet_;
};

void BM_PropsBrokenFrame(benchmark::State& state) {
    const int props = static_cast<int>(state.range(0));
    const bool barrels = state.range(1) != 0;
    auto game = std::make_unique<PropsFrame>(props, barrels);
    game->BreakAll();
    game->world.Step();  // the break itself (and the barrels' blasts) is not a steady frame
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) game->world.Step();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["props"] = props;
    game.reset();
}
// The same level 3 s after the break: the pieces lie on the ground, not yet hidden.
void BM_PropsSettledFrame(benchmark::State& state) {
    auto game = std::make_unique<PropsFrame>(20, false);
    game->BreakAll();
    game->world.StepSeconds(3.0);
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) game->world.Step();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
    game.reset();
}
BENCHMARK(BM_PropsSettledFrame)->Iterations(40)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PropsBrokenFrame)
    ->Args({0, 0})
    ->Args({20, 0})
    ->Args({20, 1})
    ->Iterations(kFramesMeasured)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
