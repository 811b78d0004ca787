#pragma once
// A headless runner for the template tests: the template spine with the follow camera rig, the
// Controller fed by a scripted touch source, and one track made in code that the level
// manager builds into its container. Frames are 1/60 s; the save file goes to a folder of its
// own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/render/Camera.h"
#include "framework/GameManager.h"
#include "framework/LevelManager.h"
#include "templates/cameras/GameCameraController.h"
#include "templates/common/TemplateScene.h"
#include "templates/runner/CharacterPlayer.h"
#include "templates/runner/RunnerLevel.h"
#include "templates/runner/RunnerPrefabs.h"
#include "templates/runner/RunnerTrack.h"
#include "tests/framework/SaveTestFiles.h"

namespace runner_test {

using namespace Engine;
using Brisk::CharacterPlayer;

// The game's ends as heard from the hub: true for a win.
class EndRecorder : public Behaviour {
public:
    std::vector<bool> ends;
    void Awake() override { Brisk::GameManager::OnGameEnd.Add(this, &EndRecorder::Ended); }
    void OnDestroy() override { Brisk::GameManager::OnGameEnd.Remove(this, &EndRecorder::Ended); }

private:
    void Ended(bool success) { ends.push_back(success); }
};

// Steps `w` until `done` holds or `seconds` have passed; true when it held.
inline bool StepUntilIn(World& w, const std::function<bool()>& done, double seconds) {
    int frames = static_cast<int>(seconds / w.frameSeconds) + 1;
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        w.Step();
    }
    return done();
}

class RunnerFixture : public ::testing::Test {
protected:
    RunnerFixture() {
        Random::InitState(1234);
        Screen::Reset();
        previousDataPath_ = Application::persistentDataPath();
        Application::SetPersistentDataPath(dir_.path().string());
        Brisk::RunnerPrefabs::Register();
    }
    ~RunnerFixture() override { Application::SetPersistentDataPath(previousDataPath_); }

    void Boot(const Brisk::RunnerTrack& track) {
        Prefab::Register("RunnerTestTrack", [track](GameObject& root) { track.Build(root); });
        TouchInput::Install(world, std::make_unique<TouchScript>());
        {
            World::BuildScope scope(world);
            GameObject* rig = Instantiate(Prefab::Find(Brisk::RunnerPrefabs::kCamera));
            Brisk::BuildTemplateSpine(Brisk::TemplateCatalogue({"RunnerTestTrack"}),
                                      rig->GetComponentInChildren<Camera>());
            recorder = GameObject::Create("Recorder")->AddComponent<EndRecorder>();
        }
        world.Step();
    }
    // A plain track with no obstacles and no checkpoints, unless a test adds them.
    static Brisk::RunnerTrack PlainTrack(float length = 120.0f) {
        Brisk::RunnerTrack t;
        t.length = length;
        return t;
    }

    CharacterPlayer& runner() { return *CharacterPlayer::Instance.get(); }
    Vector3 at() { return runner().transform()->position(); }
    TouchScript& script() { return *dynamic_cast<TouchScript*>(TouchInput::Of(&world)->source()); }
    static Vector2 Px(Vector2 n) {
        return {n.x * static_cast<float>(Screen::width()),
                n.y * static_cast<float>(Screen::height())};
    }
    void StartGame() {
        Brisk::GameManager::Instance->StartGame();
        world.Step();
    }
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        return StepUntilIn(world, done, seconds);
    }

    World world;
    EndRecorder* recorder = nullptr;

private:
    save_test::TempDir dir_;
    std::string previousDataPath_;
};

}  // namespace runner_test
