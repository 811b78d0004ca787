#include "framework/Loader.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "framework/AdsManager.h"
#include "framework/LanguageManager.h"
#include "framework/LoaderCanvas.h"
#include "framework/MonetizationManager.h"
#include "framework/SDKsManager.h"
#include "framework/SoundManager.h"

namespace Brisk {

void Loader::LoadGameScene() {
    if (isGameLoaded) return;
    isGameLoaded = true;
    SDKs::Manager::InitializeAnalytics();
    Engine::Application::SetTargetFrameRate(buildSettings.targetFPS);
}

void Loader::Awake() { Engine::DontDestroyOnLoad(gameObject()); }

void Loader::Start() {
    LoadGameScene();
    // At the end of this frame: the boot scene's other objects have all started by then.
    if (gameSceneIndex >= 0) Engine::SceneManager::LoadScene(gameSceneIndex);
}

int RegisterBootScene(Engine::World& world, int gameSceneIndex) {
    return world.RegisterScene("Boot", [gameSceneIndex](Engine::Scene&) {
        auto* loader = Engine::GameObject::Create("Loader")->AddComponent<Loader>();
        loader->buildSettings = BuildSettings::FromContent();
        loader->gameSceneIndex = gameSceneIndex;

        Engine::GameObject::Create("LoaderCanvas")->AddComponent<LoaderCanvas>()->title =
            loader->buildSettings.gameName;

        // The run-long services. The language manager and the advert gate keep their objects
        // themselves; the sound manager and the advert service are kept here, since the game
        // scene does not make its own.
        auto* languages =
            Engine::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
        languages->LoadTable(Engine::Application::ContentFile(LanguageManager::contentFile));

        auto* soundObject = Engine::GameObject::Create("SoundManager");
        auto* sounds = soundObject->AddComponent<SoundManager>();
        sounds->AuS_SoundsEffects = soundObject->AddComponent<Engine::AudioSource>();
        sounds->soundSettings = SoundSettings::FromContent();
        Engine::DontDestroyOnLoad(soundObject);

        auto* ads = Engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        ads->LoadSettings(Engine::Application::ContentFile(AdsManager::contentFile));

        auto* monetizationObject = Engine::GameObject::Create("MonetizationManager");
        monetizationObject->AddComponent<Monetization::MonetizationManager>()->LoadSettings(
            Engine::Application::ContentFile(Monetization::MonetizationManager::contentFile));
        Engine::DontDestroyOnLoad(monetizationObject);
    });
}

}  // namespace Brisk
