#include "app/GameScene.h"

#include <string>

#include "engine/Application.h"
#include "engine/Coroutine.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/World.h"
#include "framework/AnalyticsManager.h"
#include "framework/GameManager.h"
#include "framework/LevelManager.h"
#include "framework/LevelSettings.h"
#include "framework/Loader.h"
#include "framework/SaveManager.h"

namespace Brisk {

namespace {

// Plays one game after another through the event hub, the way the start button, the
// gameplay and the end screen will: start, a win, the reset to the next level. It stands in
// for the screens until they exist.
class SpineDriver : public Engine::Behaviour {
public:
    void Start() override { StartCoroutine(Loop()); }

private:
    Engine::Coroutine Loop() {
        while (true) {
            co_await Engine::WaitForSeconds(1.0f);
            int level = SaveManager::saveContainer().progression.level;
            Engine::Debug::Log("Level " + std::to_string(level) + " starts");
            // The start button reports the level start before the game begins.
            Analytics::AnalyticsManager::LevelProgressionEvent(
                Analytics::ProgressionStatus::Start);
            GameManager::Instance->StartGame();
            co_await Engine::WaitForSeconds(2.0f);
            GameManager::Instance->EndGame(true);
            co_await Engine::WaitForSeconds(1.0f);
            GameManager::Instance->ResetGame(true);
        }
    }
};

// A level template of the test catalogue: ground and a few named zones.
void BuildTestLevel(Engine::GameObject& root, int zones) {
    Engine::GameObject::Create("Ground", root.transform())->SetTag("Ground");
    for (int i = 0; i < zones; ++i) {
        auto* zone = Engine::GameObject::Create("Zone" + std::to_string(i + 1), root.transform());
        zone->transform()->SetLocalPosition({0, 0, 10.0f * static_cast<float>(i + 1)});
    }
}

}  // namespace

void RegisterGameScenes(Engine::World& world) {
    for (int i = 1; i <= 3; ++i)
        Engine::Prefab::Register("TestLevel" + std::to_string(i),
                                 [i](Engine::GameObject& root) { BuildTestLevel(root, i); });

    // Boot first (index 0): it starts the services, then hands over to the game scene.
    RegisterBootScene(world, 1);
    world.RegisterScene("Game", [](Engine::Scene&) {
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        Engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();

        auto* levels = Engine::GameObject::Create("LevelManager");
        auto* manager = levels->AddComponent<LevelManager>();
        manager->gameContainer = Engine::GameObject::Create("GameContainer", levels->transform())
                                     ->transform();
        std::string catalogue = Engine::Application::ContentFile("levels/test-catalogue.json");
        if (auto settings = LevelSettings::FromFile(catalogue)) manager->levelSettings = *settings;

        Engine::GameObject::Create("SpineDriver")->AddComponent<SpineDriver>();
    });
}

}  // namespace Brisk
