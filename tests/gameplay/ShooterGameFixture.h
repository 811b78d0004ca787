#pragma once
// A headless shooter for the gameplay tests: the spine (hub, save, level manager), the two
// cameras, the Controller fed by a scripted touch source, and one test level that the level
// manager builds into its container from a description of zones. Frames are 1/60 s, the seed is
// fixed, and the save file goes to a folder of its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraTargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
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
#include "gameplay/ShooterPlayer.h"
#include "gameplay/ShooterScene.h"
#include "gameplay/SimpleProjectile.h"
#include "gameplay/prefabs/EnemyPrefab.h"
#include "gameplay/prefabs/EnvironmentPrefabs.h"
#include "gameplay/prefabs/ProjectilePrefabs.h"
#include "gameplay/prefabs/ThrowerPrefab.h"
#include "tests/framework/SaveTestFiles.h"

namespace ShooterTest {

using namespace Engine;

// One zone of a test level, in the level's space (the ground's top at y = 0).
struct ZoneSpec {
    std::vector<Vector3> enemies;  // feet
    std::vector<Vector3> path;     // waypoints into the zone
    bool endZone = false;
};

struct LevelSpec {
    std::vector<ZoneSpec> zones;
    // Enemies under the level that no zone lists.
    std::vector<Vector3> strays;
    float speed = 6.0f;
    // Walking speed of every enemy.
    float walkSpeed = 2.0f;
};

// Records the game events with the scaled and real time at which they were heard.
class GameEventRecorder : public Behaviour {
public:
    struct Entry {
        std::string what;  // "start", "win", "loss", "reset"
        float time = 0, realTime = 0;
    };
    std::vector<Entry> entries;

    void Awake() override {
        Brisk::GameManager::OnGameStart.Add(this, &GameEventRecorder::Started);
        Brisk::GameManager::OnGameEnd.Add(this, &GameEventRecorder::Ended);
        Brisk::GameManager::OnGameReset.Add(this, &GameEventRecorder::Reset);
    }
    void OnDestroy() override {
        Brisk::GameManager::OnGameStart.Remove(this, &GameEventRecorder::Started);
        Brisk::GameManager::OnGameEnd.Remove(this, &GameEventRecorder::Ended);
        Brisk::GameManager::OnGameReset.Remove(this, &GameEventRecorder::Reset);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : entries) out.push_back(e.what);
        return out;
    }

private:
    void Add(std::string what) {
        entries.push_back({std::move(what), Time::time(), Time::unscaledTime()});
    }
    void Started() { Add("start"); }
    void Ended(bool success) { Add(success ? "win" : "loss"); }
    void Reset(bool) { Add("reset"); }
};

// Builds a level from its description: ground, the "Thrower" at the start, each enemy in a
// holder (the holder is what the zone's camera group lists), the travel waypoints, and the
// Level with its zones.
inline void BuildTestLevel(GameObject& root, const LevelSpec& spec) {
    Transform* r = root.transform();
    GameObject* ground = GameObject::Create("Ground", r);
    ground->SetTag("Ground");
    ground->transform()->SetLocalPosition({0, -0.5f, 60});
    ground->AddComponent<BoxCollider>()->SetSize({60, 1, 200});

    GameObject* thrower = Instantiate(Prefab::Find(std::string(ThrowerPrefab::kName)), r);
    thrower->transform()->SetLocalPosition({0, 0.932f, 0});

    auto makeEnemy = [&](const Vector3& at) {
        GameObject* holder = GameObject::Create("EnemyHolder", r);
        holder->transform()->SetLocalPosition(at);
        GameObject* go =
            Instantiate(Prefab::Find(std::string(EnemyPrefab::kName)), holder->transform());
        go->transform()->SetLocalEulerAngles({0, 180, 0});
        Enemy* enemy = go->GetComponent<Enemy>();
        enemy->walkSpeed = spec.walkSpeed;
        return enemy;
    };

    auto* level = root.AddComponent<Level>();
    level->speed = spec.speed;
    level->projectileOnLevel = Prefab::Find(std::string(ProjectilePrefabs::kHandHeld));
    level->projectileOnLevel2 = Prefab::Find(std::string(ProjectilePrefabs::kThrown));
    for (std::size_t i = 0; i < spec.zones.size(); ++i) {
        const ZoneSpec& z = spec.zones[i];
        PlatformZone zone;
        zone.endZone = z.endZone;
        GameObject* target = GameObject::Create("Zone" + std::to_string(i) + "Target", r);
        if (z.endZone) {
            target->transform()->SetLocalPosition(
                z.path.empty() ? Vector3{0, 1, 10} : z.path.back() + Vector3{0, 0, 10});
        } else {
            auto* group = target->AddComponent<CameraTargetGroup>();
            for (const Vector3& at : z.enemies) {
                Enemy* e = makeEnemy(at);
                zone.enemies.emplace_back(e);
                group->AddMember(e->transform()->parent(), 1.0f, 1.2f);
            }
        }
        zone.targetGroup = target->transform();
        for (const Vector3& p : z.path) {
            GameObject* point = GameObject::Create("Point", r);
            point->transform()->SetLocalPosition(p);
            zone.pointsToCome.emplace_back(point->transform());
        }
        level->PlatformZones.push_back(std::move(zone));
    }
    for (const Vector3& at : spec.strays) makeEnemy(at);
}

class ShooterFixture : public ::testing::Test {
protected:
    ShooterFixture() {
        Random::InitState(1234);
        Screen::Reset();
        previousDataPath_ = Application::persistentDataPath();
        Application::SetPersistentDataPath(dir_.path().string());
        RegisterGameplayPrefabs();
    }
    ~ShooterFixture() override { Application::SetPersistentDataPath(previousDataPath_); }

    // The spine and the level of `spec`, built and started (one frame played).
    void Boot(const LevelSpec& spec) {
        Prefab::Register("ShooterTestLevel",
                         [spec](GameObject& root) { BuildTestLevel(root, spec); });
        TouchInput::Install(world, std::make_unique<TouchScript>());
        {
            World::BuildScope scope(world);
            BuildShooterSpine(SingleLevelCatalogue("ShooterTestLevel"));
            recorder = GameObject::Create("Recorder")->AddComponent<GameEventRecorder>();
        }
        world.Step();
    }

    Level& level() { return *Level::Instance.get(); }
    ShooterPlayer& thrower() { return *ShooterPlayer::Instance.get(); }
    Transform& container() { return *Brisk::LevelManager::Instance->gameContainer.get(); }
    Camera& camera() { return *Camera::main(); }
    TouchScript& script() { return *dynamic_cast<TouchScript*>(TouchInput::Of(&world)->source()); }
    Enemy& enemy(int zone, int index) {
        return *level()
                    .PlatformZones[static_cast<std::size_t>(zone)]
                    .enemies[static_cast<std::size_t>(index)]
                    .get();
    }

    void StartGame() { Brisk::GameManager::Instance->StartGame(); }
    // A tap at a normalised screen point: down on this frame, up on the next.
    void Tap(Vector2 normalised) {
        Vector2 px{normalised.x * static_cast<float>(Screen::width()),
                   normalised.y * static_cast<float>(Screen::height())};
        script().Down(0, px);
        world.Step();
        script().Up(0, px);
        world.Step();
    }
    // Steps frames until `done` holds or `seconds` of clock time have passed; true when it
    // held.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        int frames = static_cast<int>(seconds / world.frameSeconds) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world.Step();
        }
        return done();
    }
    std::vector<SimpleProjectile*> Projectiles() {
        return container().gameObject()->GetComponentsInChildren<SimpleProjectile>(true);
    }

    World world;
    GameEventRecorder* recorder = nullptr;
    LogCapture log;  // haptics and the like, kept off the test output

private:
    save_test::TempDir dir_;
    std::string previousDataPath_;
};

}  // namespace ShooterTest
