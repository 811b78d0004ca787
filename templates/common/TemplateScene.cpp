/*
 * Assembles the objects a template scene needs and chooses the catalogue it plays. A catalogue
 * comes from a content file or from a list of prefab names, and BuildTemplateSpine moves it into
 * the level manager it returns. The touch source is installed separately, into the current world,
 * which must therefore exist by then.
 */
#include "templates/common/TemplateScene.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Quaternion.h"
#include "engine/World.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "framework/CameraController.h"
#include "framework/Controller.h"
#include "framework/GameManager.h"
#include "framework/LevelManager.h"
#include "framework/SaveManager.h"

namespace Brisk {

using Engine::GameObject;

LevelManager* BuildTemplateSpine(LevelSettings catalogue, Engine::Camera* camera,
                                 float maxDistanceStartToDrag) {
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject::Create("SaveManager")->AddComponent<SaveManager>();

    auto* controller = GameObject::Create("Controller")->AddComponent<Controller>();
    controller->mainCamera = camera;
    controller->maxDistanceStartToDrag = maxDistanceStartToDrag;
    // The camera wrapped for code that does not know the scene; the interface's camera manager
    // publishes it as the current camera (its coin flights go through it).
    if (camera) camera->gameObject()->AddComponent<CameraController>()->cam = camera;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
    sun->AddComponent<Engine::Light>();

    GameObject* levels = GameObject::Create("LevelManager");
    auto* manager = levels->AddComponent<LevelManager>();
    // The container is a child of the manager's object, so the two share transform and lifetime.
    manager->gameContainer = GameObject::Create("GameContainer", levels->transform())->transform();
    manager->levelSettings = std::move(catalogue);
    return manager;
}

void InstallTemplateTouchSource(bool autoplay) {
    Engine::World& world = Engine::World::current();
    Engine::TouchInput* input = Engine::TouchInput::Of(&world);
    // A bot replaces even a working source, because TemplateBot can push only into a TouchScript.
    // Without a bot an existing source is kept.
    if (autoplay || !input || !input->source())
        Engine::TouchInput::Install(world, std::make_unique<Engine::TouchScript>());
}

// The names are looked up here and now, so the prefabs must be registered before the call. The
// levels keep the order of the names.
LevelSettings TemplateCatalogue(const std::vector<std::string>& levelPrefabs) {
    LevelSettings settings;
    settings.levelProgressionTypeOnStartScreen = LevelProgressionType::Bar;
    settings.levelProgressionTypeOnGameplay = LevelProgressionType::Bar;
    for (const std::string& name : levelPrefabs)
        settings.simpleLevels.push_back({Engine::Prefab::Find(name), LevelType::Normal});
    return settings;
}

LevelSettings TemplateCatalogueFromFile(const std::string& contentFile, LevelSettings fallback) {
    const std::string path = Engine::Application::ContentFile(contentFile);
    if (auto settings = LevelSettings::FromFile(path)) {
        // The check runs on a copy, so anything it changes in its own object does not reach the
        // settings returned.
        LevelSettings probe = *settings;
        if (probe.CheckHasLevels()) return *settings;
    }
    // Reached both when the file cannot be read and when it names no playable level.
    Engine::Debug::LogWarning(contentFile + ": no playable level; playing the built-in list");
    return fallback;
}

}  // namespace Brisk
