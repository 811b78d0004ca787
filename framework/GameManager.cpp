#include "framework/GameManager.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace Brisk {

void GameManager::StartGame() { OnGameStart.Raise(); }

void GameManager::EndGame(bool success) { OnGameEnd.Raise(success); }

void GameManager::ResetGame(bool succes) { OnGameReset.Raise(succes); }

void GameManager::LevelCreated() { OnLevelCreated.Raise(); }

void GameManager::Awake() {
    if (Instance && Instance.get() != this) {
        // Only the component goes: the object may carry other parts of the later scene.
        Engine::Destroy(this);
        return;
    }
    Instance = this;
    Engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Brisk

#include "engine/Time.h"
#include "framework/DebuggableReflectionCore.h"

// The game clock's speed, for testers to slow the game down or speed it up from the console
// (a kill's slow motion sets it too, and puts it back afterwards).
ORVA_DEBUGGABLES(Brisk::GameManager) {
    ORVA_STATIC_PROPERTY(float, TimeScale, &Engine::Time::timeScale, &Engine::Time::SetTimeScale,
                         DebuggableFieldAttribute("Game").Layout(LayoutOption::Slider).Range(0, 2));
}
