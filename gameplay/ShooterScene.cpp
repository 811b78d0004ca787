/*
 * Builds the playable world from code: prefab builders are registered first, then a touch source
 * and a level catalogue are settled, and the objects are created from them. Prefabs are looked up
 * by name, so registration has to come before the catalogue and the cameras. The built-in levels
 * are plain data turned into prefab builders, and a level's name is the key that links its builder
 * to its catalogue entry. While running, the screenless flow asks the game hub to start or reset
 * and follows the hub's events to know which phase the game is in.
 */
#include "gameplay/ShooterScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "framework/AnalyticsManager.h"
#include "framework/Controller.h"
#include "framework/GameManager.h"
#include "framework/LevelManager.h"
#include "framework/PoolManager.h"
#include "framework/SaveManager.h"
#include "gameplay/Autoplay.h"
#include "gameplay/GameSounds.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/ParticleSpawner.h"
#include "gameplay/WorldLook.h"
#include "gameplay/prefabs/EnemyPrefab.h"
#include "gameplay/prefabs/EnvironmentPrefabs.h"
#include "gameplay/prefabs/ProjectilePrefabs.h"
#include "gameplay/prefabs/PropPrefabs.h"
#include "gameplay/prefabs/ThrowerPrefab.h"

using Engine::GameObject;
using Engine::Vector3;

namespace {

// Stands in for the start and end screens until they exist: a waiting game starts on a tap
// or after autoStartDelay; an ended game is reset on a tap. The tap is any finger that goes
// down (the Controller does not count touches while no game runs).
class ScreenlessFlow : public Engine::Behaviour {
public:
    // Counted in real seconds from since_; 0 starts the game on the first waiting Update.
    // BuildShooterScene overwrites this default with the option's value.
    float autoStartDelay = 1.0f;

    // Restarts the waiting clock as well, so time spent disabled does not count towards
    // autoStartDelay or the end-tap guard. state_ is left as it was.
    void OnEnable() override {
        Brisk::GameManager::OnGameStart.Add(this, &ScreenlessFlow::OnGameStart);
        Brisk::GameManager::OnGameEnd.Add(this, &ScreenlessFlow::OnGameEnd);
        Brisk::GameManager::OnGameReset.Add(this, &ScreenlessFlow::OnGameReset);
        since_ = Engine::Time::unscaledTime();
    }
    // Mirrors OnEnable. The events are static and hold this object's pointer, so a subscription
    // left behind could call into a destroyed component.
    void OnDisable() override {
        Brisk::GameManager::OnGameStart.Remove(this, &ScreenlessFlow::OnGameStart);
        Brisk::GameManager::OnGameEnd.Remove(this, &ScreenlessFlow::OnGameEnd);
        Brisk::GameManager::OnGameReset.Remove(this, &ScreenlessFlow::OnGameReset);
    }

    // Requests go to the hub; state_ itself changes in the three event handlers. A game started or
    // reset from elsewhere is therefore followed just the same.
    void Update() override {
        Brisk::GameManager* hub = Brisk::GameManager::Instance.get();
        if (!hub) return;
        float waited = Engine::Time::unscaledTime() - since_;
        switch (state_) {
            case State::Waiting:
                // With a delay of 1.0, a tap at 0.3 s starts the game at once, and without a tap
                // the first frame at or past 1.0 s does. With -1 the second half is false,
                // whatever the wait.
                if (Tapped() || (autoStartDelay >= 0 && waited >= autoStartDelay)) {
                    Engine::Debug::Log("Level " + LevelNumber() + " starts");
                    hub->StartGame();
                }
                break;
            // A tap 0.3 s after the end is dropped, not remembered: Tapped sees just the fingers
            // going down in the current frame, so the player has to tap again after the guard.
            case State::Ended:
                // The finger that ended the game may still be lifting: only a later tap counts.
                if (waited >= kEndTapGuard && Tapped()) hub->ResetGame(success_);
                break;
            case State::Playing:
                break;
        }
    }

private:
    enum class State { Waiting, Playing, Ended };
    static constexpr float kEndTapGuard = 0.5f;  // real seconds

    // Reports the level's start and failure as the screen manager does (a win is reported by
    // the level manager).
    void OnGameStart() {
        state_ = State::Playing;
        Brisk::Analytics::AnalyticsManager::LevelProgressionEvent(
            Brisk::Analytics::ProgressionStatus::Start);
    }
    void OnGameEnd(bool success) {
        Engine::Debug::Log("Level " + LevelNumber() + (success ? " won" : " lost"));
        if (!success)
            Brisk::Analytics::AnalyticsManager::LevelProgressionEvent(
                Brisk::Analytics::ProgressionStatus::Fail);
        state_ = State::Ended;
        success_ = success;
        since_ = Engine::Time::unscaledTime();
    }
    // Restarting the clock gives the next game its full autoStartDelay; otherwise the time since
    // the end would count and could start it immediately.
    void OnGameReset(bool /*success*/) {
        state_ = State::Waiting;
        since_ = Engine::Time::unscaledTime();
    }

    static std::string LevelNumber() {
        return std::to_string(Brisk::SaveManager::saveContainer().progression.level);
    }
    // A finger held down from an earlier frame does not count, so one press cannot both reset a
    // game and start the next. Without a touch input the answer is false, which leaves the delay
    // as the way to start.
    static bool Tapped() {
        Engine::TouchInput* input = Engine::TouchInput::Of(Engine::World::currentOrNull());
        if (!input) return false;
        for (const Engine::Touch& t : input->touches())
            if (t.phase == Engine::TouchPhase::Began) return true;
        return false;
    }

    State state_ = State::Waiting;
    bool success_ = false;
    float since_ = 0.0f;
};

// Walking pace of the built-in enemies, world units per second.
constexpr float kBuiltInWalkSpeed = 2.5f;

LevelLoader::EnemySpot Spot(float x, float z) {
    LevelLoader::EnemySpot s;
    s.position = {x, 0.0f, z};
    s.walkSpeed = kBuiltInWalkSpeed;
    return s;
}

// An empty path, as in the first zone of each built-in level, means there is no travel before the
// fight.
LevelLoader::Zone EnemyZone(std::vector<LevelLoader::EnemySpot> enemies,
                            std::vector<Vector3> path) {
    LevelLoader::Zone z;
    z.enemies = std::move(enemies);
    z.path = std::move(path);
    return z;
}

LevelLoader::Zone EndZone(std::vector<Vector3> path, const Vector3& lookAt) {
    LevelLoader::Zone z;
    z.path = std::move(path);
    z.endZone = true;
    z.lookAt = lookAt;
    return z;
}

// A path from where the thrower stands at `fromZ` to `toZ`, out to the side `side` (+1 right,
// -1 left) first. Fallen enemies lie on the straight lines they walked in along, and an enemy
// attacks even when down, so the travel keeps well clear of those lines.
std::vector<Vector3> SidePath(float fromZ, float toZ, float side) {
    constexpr float h = LevelLoader::kThrowerHeight;
    // SidePath(0, 32, 1) gives x/z points (5.1, -1), (6, 10), (6, 20), (3, 28), (0, 32). Keep toZ
    // at least 22 beyond fromZ, or the third point falls behind the second. The built-in enemies
    // start at or before toZ - 12, so the path turns back to the middle once it is level with or
    // past them.
    const float x = 6.0f * side;
    return {{x * 0.85f, h, fromZ - 1.0f},
            {x, h, fromZ + 10.0f},
            {x, h, toZ - 12.0f},
            {x * 0.5f, h, toZ - 4.0f},
            {0.0f, h, toZ}};
}

std::vector<LevelLoader::LevelData> BuiltInLevels() {
    // Sized up front because the references below point into the vector; growing it later would
    // leave them dangling.
    std::vector<LevelLoader::LevelData> levels(3);

    LevelLoader::LevelData& one = levels[0];
    one.name = "BuiltInLevel1";
    one.speed = 5.0f;
    one.zones.push_back(EnemyZone({Spot(-1.5f, 18), Spot(1.5f, 20)}, {}));
    // Each path starts at the z where the previous one ended (0 to 32, then 32 to 62), so moving
    // one stop means changing both calls.
    one.zones.push_back(EnemyZone({Spot(-2, 48), Spot(0, 50), Spot(2, 48)}, SidePath(0, 32, 1)));
    one.zones.push_back(EndZone(SidePath(32, 62, -1), {0, 1.5f, 75}));

    LevelLoader::LevelData& two = levels[1];
    two.name = "BuiltInLevel2";
    two.speed = 5.0f;
    two.zones.push_back(EnemyZone({Spot(-2, 18), Spot(0, 20), Spot(2, 18)}, {}));
    two.zones.push_back(EnemyZone({Spot(-1.5f, 50), Spot(1.5f, 51)}, SidePath(0, 32, -1)));

    LevelLoader::LevelData& three = levels[2];
    three.name = "BuiltInLevel3";
    three.speed = 5.0f;
    three.zones.push_back(EnemyZone({Spot(-1.5f, 18), Spot(1.5f, 19)}, {}));
    three.zones.push_back(EnemyZone({Spot(-2, 48), Spot(2, 49), Spot(0, 51)}, SidePath(0, 32, 1)));
    three.zones.push_back(
        EnemyZone({Spot(-2, 80), Spot(0, 82), Spot(2, 80)}, SidePath(32, 64, -1)));
    three.zones.push_back(EndZone(SidePath(64, 94, 1), {0, 1.5f, 108}));
    return levels;
}

// A catalogue given in the options wins and is returned without checking that it has levels. An
// empty file name goes to the built-in levels without a warning.
Brisk::LevelSettings ChooseCatalogue(const ShooterSceneOptions& options) {
    if (options.catalogue) return *options.catalogue;
    if (!options.catalogueFile.empty()) {
        LevelLoader::RegisterLevels();
        std::string path = Engine::Application::ContentFile(options.catalogueFile);
        if (auto settings = Brisk::LevelSettings::FromFile(path)) {
            // The check runs on a copy, so the settings returned are the ones FromFile gave.
            Brisk::LevelSettings probe = *settings;
            if (probe.CheckHasLevels()) return *settings;
        }
        Engine::Debug::LogWarning(options.catalogueFile +
                                  ": no playable level; playing the built-in levels");
    }
    return BuiltInCatalogue();
}

// Touches for the bot (which pushes into it) and for tests; a window's own source is kept
// unless the bot plays. A touch script already installed stays: the bot's fingers join the
// script's (a tester can summon the console while the bot plays).
void InstallTouchSource(bool autoplay) {
    Engine::World& world = Engine::World::current();
    Engine::TouchInput* input = Engine::TouchInput::Of(&world);
    // A missing source casts to null and counts as not scripted. With the bot, a window's source
    // is replaced and a script stays; without it, a script is installed just when there is no
    // input or no source.
    const bool scripted = input && dynamic_cast<Engine::TouchScript*>(input->source());
    if ((autoplay && !scripted) || !input || !input->source())
        Engine::TouchInput::Install(world, std::make_unique<Engine::TouchScript>());
}

}  // namespace

void RegisterGameplayPrefabs() {
    ProjectilePrefabs::Register();
    EnemyPrefab::Register();
    EnvironmentPrefabs::Register();
    ThrowerPrefab::Register();
    PropPrefabs::Register();
    ParticleSpawner::RegisterEffects();
    RegisterBuiltInLevels();
}

void RegisterBuiltInLevels() {
    // The builder captures the level by value: the vector looped over is a temporary, gone by the
    // time the prefab is instantiated.
    for (const LevelLoader::LevelData& level : BuiltInLevels())
        Engine::Prefab::Register(level.name,
                                 [level](GameObject& root) { LevelLoader::Build(level, root); });
}

Brisk::LevelSettings BuiltInCatalogue() {
    RegisterBuiltInLevels();
    Brisk::LevelSettings settings;
    settings.levelProgressionTypeOnStartScreen = Brisk::LevelProgressionType::Bar;
    settings.levelProgressionTypeOnGameplay = Brisk::LevelProgressionType::Bar;
    // This second call to BuiltInLevels yields the same names as the registration above, which is
    // what lets Find match them.
    for (const LevelLoader::LevelData& level : BuiltInLevels())
        settings.simpleLevels.push_back(
            {Engine::Prefab::Find(level.name), Brisk::LevelType::Normal});
    return settings;
}

// The camera prefabs must be registered before this call. The managers are configured after
// AddComponent, so the caller should build the spine before the scene wakes.
Brisk::LevelManager* BuildShooterSpine(Brisk::LevelSettings catalogue) {
    GameObject::Create("GameManager")->AddComponent<Brisk::GameManager>();
    GameObject::Create("SaveManager")->AddComponent<Brisk::SaveManager>();
    GameObject::Create("GameSounds")->AddComponent<GameSounds>();

    GameObject* cameraObject =
        Engine::Instantiate(Engine::Prefab::Find(std::string(EnvironmentPrefabs::kMainCamera)));
    Engine::Instantiate(Engine::Prefab::Find(std::string(EnvironmentPrefabs::kShooterCamera)));

    auto* controller = GameObject::Create("Controller")->AddComponent<Brisk::Controller>();
    // If the main camera could not be instantiated, the controller's mainCamera keeps its default.
    if (cameraObject)
        controller->mainCamera = cameraObject->GetComponentInChildren<Engine::Camera>();

    GameObject* levels = GameObject::Create("LevelManager");
    auto* manager = levels->AddComponent<Brisk::LevelManager>();
    manager->gameContainer = GameObject::Create("GameContainer", levels->transform())->transform();
    manager->levelSettings = std::move(catalogue);
    return manager;
}

// The level's prefab has to be registered beforehand, since it is looked up here, once. The start
// screen's progression type keeps its default, unlike in BuiltInCatalogue.
Brisk::LevelSettings SingleLevelCatalogue(const std::string& levelPrefab) {
    Brisk::LevelSettings settings;
    settings.levelProgressionTypeOnGameplay = Brisk::LevelProgressionType::Bar;
    settings.simpleLevels.push_back({Engine::Prefab::Find(levelPrefab), Brisk::LevelType::Normal});
    return settings;
}

void BuildShooterScene(Engine::Scene& /*scene*/, const ShooterSceneOptions& options) {
    // Has to stay first: the catalogue and the spine below look prefabs up by name.
    RegisterGameplayPrefabs();
    InstallTouchSource(options.autoplay);

    BuildShooterSpine(ChooseCatalogue(options));
    GameObject::Create("PoolManager")->AddComponent<Brisk::PoolManager>()->poolSettings =
        Brisk::PoolManagerSettings::FromContent();

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
    sun->AddComponent<Engine::Light>();
    sun->AddComponent<WorldLook>();  // the sky and sun of the current world

    if (options.screenlessFlow) {
        auto* flow = GameObject::Create("ScreenlessFlow")->AddComponent<ScreenlessFlow>();
        flow->autoStartDelay = options.autoStartDelay;
    }

    // The bot needs the scripted source that InstallTouchSource set up or kept above, as it pushes
    // its touches into it.
    if (options.autoplay) {
        auto* bot = GameObject::Create("Autoplay")->AddComponent<Autoplay>();
        bot->seed = options.autoplaySeed;
        bot->idleGameChance = options.autoplayIdleGameChance;
    }
}
