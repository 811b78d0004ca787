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
