#pragma once
// The shooter's spine (hub, save, level manager, both cameras, the Controller on a scripted
// touch source) building one registered level prefab into a game container that may sit at
// any pose, on the manual clock with a fixed seed and a save folder of its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraTargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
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
#include "gameplay/ShootGameCam.h"
#include "gameplay/ShooterPlayer.h"
#include "gameplay/ShooterScene.h"
#include "gameplay/prefabs/EnemyPrefab.h"
#include "gameplay/prefabs/EnvironmentPrefabs.h"
#include "gameplay/prefabs/ProjectilePrefabs.h"
#include "gameplay/prefabs/ThrowerPrefab.h"
#include "tests/framework/SaveTestFiles.h"

namespace loader_test {

using namespace Engine;

inline const std::string kContent = BRISK_SOURCE_DIR "/content/levels";

// Game ends heard, in order.
struct Outcomes {
    static inline std::vector<bool> ends;
    static void Heard(bool success) { ends.push_back(success); }
};

class LoaderFixture : public ::testing::Test {
protected:
    LoaderFixture() {
        Random::InitState(4242);
        Screen::Reset();
        previousDataPath_ = Application::persistentDataPath();
        Application::SetPersistentDataPath(dir_.path().string());
        RegisterGameplayPrefabs();
        Outcomes::ends.clear();
        Brisk::GameManager::OnGameEnd.Add(&Outcomes::Heard);
    }
    ~LoaderFixture() override {
        Brisk::GameManager::OnGameEnd.Remove(&Outcomes::Heard);
        Application::SetPersistentDataPath(previousDataPath_);
    }

    // The spine with `levelPrefab` as the only level, built and started (one frame played).
    void Boot(const std::string& levelPrefab, const Vector3& containerAt = Vector3::zero(),
              float containerYaw = 0.0f) {
        TouchInput::Install(world, std::make_unique<TouchScript>());
        {
            World::BuildScope scope(world);
            Transform* levels = BuildShooterSpine(SingleLevelCatalogue(levelPrefab))->transform();
            levels->SetPosition(containerAt);
            levels->SetEulerAngles({0, containerYaw, 0});
        }
        world.Step();
    }

    Level& level() { return *Level::Instance.get(); }
    ShooterPlayer& thrower() { return *ShooterPlayer::Instance.get(); }
    Transform& container() { return *Brisk::LevelManager::Instance->gameContainer.get(); }
    Camera& camera() { return *Camera::main(); }
    VirtualCamera& vcam() { return *ShootGameCam::instance->playerCam.get(); }
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        int frames = static_cast<int>(seconds / world.frameSeconds) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world.Step();
        }
        return done();
    }

    World world;
    LogCapture log;

private:
    save_test::TempDir dir_;
    std::string previousDataPath_;
};

}  // namespace loader_test
