#pragma once
// A headless demo level for the template tests: the template spine with the follow camera,
// the Controller fed by a scripted touch source, a keyboard, and one level made in code that
// the level manager builds. Frames are 1/60 s; the save file goes to a folder of its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/render/Camera.h"
#include "framework/GameManager.h"
#include "templates/common/TemplateScene.h"
#include "templates/demo/CharacterSkinsSelection.h"
#include "templates/demo/DemoLevelData.h"
#include "templates/demo/DemoPrefabs.h"
#include "templates/demo/GameCamera.h"
#include "templates/demo/HasSkin.h"
#include "templates/demo/HumanoidePlayer.h"
#include "templates/demo/LevelDemo.h"
#include "tests/framework/SaveTestFiles.h"
#include "tests/templates/RunnerFixture.h"

namespace demo_test {

using namespace Engine;
using namespace Brisk::Demo;

class DemoFixture : public ::testing::Test {
protected:
    DemoFixture() {
        Random::InitState(1234);
        Screen::Reset();
        previousDataPath_ = Application::persistentDataPath();
        Application::SetPersistentDataPath(dir_.path().string());
        DemoPrefabs::Register();
    }
    ~DemoFixture() override { Application::SetPersistentDataPath(previousDataPath_); }

    void Boot(const DemoLevelData& level) {
        Prefab::Register("DemoTestLevel", [level](GameObject& root) { level.Build(root); });
        TouchInput::Install(world, std::make_unique<TouchScript>());
        KeyboardInput::Install(world);
        {
            World::BuildScope scope(world);
            GameObject* rig = Instantiate(Prefab::Find(DemoPrefabs::kCamera));
            Brisk::BuildTemplateSpine(Brisk::TemplateCatalogue({"DemoTestLevel"}),
                                      rig->GetComponentInChildren<Camera>(), 0.06f);
            recorder = GameObject::Create("Recorder")->AddComponent<runner_test::EndRecorder>();
        }
        world.Step();
    }
    // Open ground with no enemies, unless a test adds them.
    static DemoLevelData PlainLevel() {
        DemoLevelData d;
        d.width = 20;
        d.length = 60;
        d.finish = 50;
        d.rotationSpeed = 1.0f;
        d.hasStickProportionalSpeed = false;
        return d;
    }

    HumanoidePlayer& player() {
        return *LevelDemo::Instance->playerTransform->GetComponent<HumanoidePlayer>();
    }
    CharacterSkinsSelection& skins() { return *player().GetComponent<CharacterSkinsSelection>(); }
    Vector3 at() { return player().transform()->position(); }
    TouchScript& script() { return *dynamic_cast<TouchScript*>(TouchInput::Of(&world)->source()); }
    static Vector2 Px(Vector2 n) {
        return {n.x * static_cast<float>(Screen::width()),
                n.y * static_cast<float>(Screen::height())};
    }
    void StartGame() {
        Brisk::GameManager::Instance->StartGame();
        world.Step();
    }

    World world;
    runner_test::EndRecorder* recorder = nullptr;

private:
    save_test::TempDir dir_;
    std::string previousDataPath_;
};

}  // namespace demo_test
