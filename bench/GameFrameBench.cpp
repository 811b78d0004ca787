// One headless frame of the shooter (World::Step on the manual clock, physics included) in a
// level of N enemies with M thrown projectiles, some stuck in enemies or the ground and some
// still flying; and the heap allocations of such a steady-state frame ("allocs", must be 0).
// Targets: 6 enemies + 10 projectiles <= 0.5 ms, 120 enemies + 200 projectiles <= 5 ms, and
// cost growing no faster than the content.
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
#include "engine/render/Camera.h"
#include "framework/Controller.h"
#include "framework/GameManager.h"
#include "framework/LevelManager.h"
#include "framework/SaveManager.h"
#include "gameplay/Enemy.h"
#include "gameplay/Level.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/ShooterPlayer.h"
#include "gameplay/ShooterScene.h"
#include "gameplay/SimpleProjectile.h"
#include "gameplay/prefabs/EnemyPrefab.h"
#include "gameplay/prefabs/EnvironmentPrefabs.h"
#include "gameplay/prefabs/ProjectilePrefabs.h"
#include "gameplay/prefabs/ThrowerPrefab.h"

using namespace Engine;

namespace {

constexpr const char* kLevelName = "BenchLevel";

// Enemies in rows ahead of the thrower, too tough for body hits, so the zone is never cleared
// and the game neither ends nor moves on while it is measured. Their walk speed is 0, so they
// stay where they are, but their zone is active: they play the walk cycle on the spot and every
// limb moves every frame, as for enemies walking in. Head hits still kill: the projectiles that
// land on heads leave a few ragdolls lying among them, as in a real game (2 of 120 with 50
// projectiles, 11 with 200), and one lying against a walking enemy may never come to rest.
LevelLoader::LevelData MakeLevel(int enemies) {
    LevelLoader::LevelData level;
    level.name = kLevelName;
    level.groundCenter = Vector2{0, 40};
    level.groundSize = Vector2{80, 120};
    LevelLoader::Zone zone;
    constexpr int kPerRow = 12;
    for (int i = 0; i < enemies; ++i) {
        LevelLoader::EnemySpot spot;
        const int row = i / kPerRow, col = i % kPerRow;
        spot.position = {-16.5f + 3.0f * static_cast<float>(col), 0.0f,
                         14.0f + 3.0f * static_cast<float>(row)};
        spot.walkSpeed = 0.0f;
        spot.hp = 1000000;
        zone.enemies.push_back(spot);
    }
    level.zones.push_back(zone);
    return level;
}

class GameFrame {
public:
    GameFrame(int enemies, int projectiles) {
        Random::InitState(7);
        Screen::Reset();
        dataDir_ = std::filesystem::temp_directory_path() / "brisk-bench-game-frame";
        std::filesystem::create_directories(dataDir_);
        Application::SetPersistentDataPath(dataDir_.string());
        RegisterGameplayPrefabs();
        const LevelLoader::LevelData data = MakeLevel(enemies);
        Prefab::Register(kLevelName, [data](GameObject& root) { LevelLoader::Build(data, root); });

        TouchInput::Install(world, std::make_unique<TouchScript>());
        {
            World::BuildScope scope(world);
            BuildShooterSpine(SingleLevelCatalogue(kLevelName));
        }
        world.Step();
        Brisk::GameManager::Instance->StartGame();
        world.StepSeconds(1.0);

        // Two thirds land (on enemies at several heights, on the ground between them) and
        // settle; the last third is aimed far away, each its own way, and is still flying while
        // frames are measured. Throws come a few frames apart, as in play.
        std::vector<Enemy*> all = FindObjectsOfType<Enemy>();
        const int landing = projectiles - projectiles / 3;
        for (int i = 0; i < landing; ++i) {
            Vector3 at;
            if (i % 2 == 0 && !all.empty()) {
                Enemy* e = all[static_cast<size_t>(i / 2) % all.size()];
                const float height = 0.4f + 0.2f * static_cast<float>((i / 2) % 7);
                at = e->transform()->position() + Vector3{0, height, 0};
            } else {
                at = {-15.0f + static_cast<float>((i * 7) % 30), 0.0f,
                      8.0f + static_cast<float>((i * 3) % 20)};
            }
            Throw(at);
            world.StepFrames(2);
        }
        world.StepSeconds(4.0);
        for (int i = landing; i < projectiles; ++i) {
            Throw({-3000.0f + 90.0f * static_cast<float>(i % 67), 300.0f, 5000.0f});
            world.StepFrames(2);
        }
        world.StepSeconds(0.5);
    }
    ~GameFrame() {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // What ShooterPlayer's launch does: the thrown prefab at the hand, aimed at `target`.
    void Throw(const Vector3& target) {
        ShooterPlayer* player = ShooterPlayer::Instance.get();
        Level* level = Level::Instance.get();
        if (!player || !level || !player->projectileInstantiationTarget) return;
        const float a = Random::Range(-2.5f, 2.5f), b = Random::Range(-2.5f, 2.5f);
        GameObject* go = Instantiate(level->projectileOnLevel2,
                                     player->projectileInstantiationTarget->position(),
                                     Quaternion::Euler(90.0f + a, 0.0f, b),
                                     Brisk::LevelManager::Instance->gameContainer.get());
        if (auto* p = go->GetComponentInChildren<SimpleProjectile>(true)) {
            p->target = target;
            p->goProj = true;
        }
    }

    World world;

private:
    // Quiet without keeping the messages: a capture stores each one (haptics log on every
    // contact), which would count as the frame's allocations.
    struct Quiet {
        bool previous = Debug::StderrEnabled();
        Quiet() { Debug::SetStderrEnabled(false); }
        ~Quiet() { Debug::SetStderrEnabled(previous); }
    };
    std::filesystem::path dataDir_;
    Quiet quiet_;
};

void BM_GameFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const int projectiles = static_cast<int>(state.range(1));
    auto game = std::make_unique<GameFrame>(enemies, projectiles);
    game->world.StepFrames(30);
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) game->world.Step();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.SetComplexityN(enemies + projectiles);
    game.reset();
}
BENCHMARK(BM_GameFrame)
    ->ArgsProduct({{6, 30, 120}, {0, 50, 200}})
    ->Args({6, 10})
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// The same steady frame with a finger held on the game view: the aim marker follows it,
// casting the aiming ray every frame ("allocs" must stay 0).
void BM_GameFrameAiming(benchmark::State& state) {
    auto game = std::make_unique<GameFrame>(static_cast<int>(state.range(0)),
                                            static_cast<int>(state.range(1)));
    auto* touches = dynamic_cast<TouchScript*>(TouchInput::Of(&game->world)->source());
    touches->Down(0, {Screen::width() * 0.5f, Screen::height() * 0.45f});
    game->world.StepFrames(30);
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) {
        touches->Move(0, {Screen::width() * 0.5f, Screen::height() * 0.45f});
        game->world.Step();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
    game.reset();
}
BENCHMARK(BM_GameFrameAiming)->Args({30, 50})->Unit(benchmark::kMicrosecond);

}  // namespace
