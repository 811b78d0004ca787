/*
 * Keeps one built level under gameContainer and moves the saved progress on after a victory. Start
 * subscribes to the game events and builds the first level; each reset event builds again through
 * the same method, replacing what the container held. A won game raises the saved level number at
 * once, but the level on screen stays until the next reset.
 */
#include "framework/LevelManager.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/World.h"
#include "framework/AnalyticsManager.h"
#include "framework/GameManager.h"
#include "framework/Saturating.h"
#include "framework/SaveManager.h"

namespace Brisk {

void LevelManager::Awake() { Instance = this; }

void LevelManager::Start() {
    GameManager::OnGameStart.Add(this, &LevelManager::OnGameStart);
    GameManager::OnGameEnd.Add(this, &LevelManager::OnGameEnd);
    GameManager::OnGameReset.Add(this, &LevelManager::CreateCurrentLevel);
    CreateCurrentLevel(false);
}

// Mirrors Start: the events belong to the GameManager class and not to this object, so a handler
// added there needs its removal here, or the event would keep a subscription to a destroyed
// manager.
void LevelManager::OnDestroy() {
    GameManager::OnGameStart.Remove(this, &LevelManager::OnGameStart);
    GameManager::OnGameEnd.Remove(this, &LevelManager::OnGameEnd);
    GameManager::OnGameReset.Remove(this, &LevelManager::CreateCurrentLevel);
}

void LevelManager::CreateCurrentLevel(bool /*isVictory*/) {
    if (!levelSettings.CheckHasLevels()) {
        Engine::Debug::LogWarning("Empty level List in Level Settings");
        return;
    }
    // Both problems below are checked before anything is destroyed, so a broken set-up keeps
    // the old level instead of leaving an empty container.
    if (!gameContainer) {
        Engine::Debug::LogError("LevelManager on '" + name() +
                                "' has no game container; the level is not built");
        return;
    }
    const Engine::Prefab level = levelSettings.GetLevel();
    if (!level) {
        Engine::Debug::LogError("Level " +
                                std::to_string(SaveManager::saveContainer().progression.level) +
                                " of the level settings has no template; the level is not built");
        return;
    }

    // Set before the level-created event, so its subscribers can read the new numbers. With
    // another progression type the three fields keep their earlier values.
    if (levelSettings.levelProgressionType == LevelProgressionType::Step) {
        currentWorldNumber = levelSettings.GetCurrentWorldNumber();
        currentWorldIndex = levelSettings.GetCurrentWorldIndex();
        currentStepLevelWorldIndex = levelSettings.GetCurrentStepLevelWorldIndex();
    }
    DestroyPastLevel();
    Engine::Instantiate(level, gameContainer.get());

    if (GameManager* hub = GameManager::Instance) {
        hub->LevelCreated();
    } else {
        // No hub in the scene (a tool building levels on their own): the event is class-wide,
        // so its subscribers still hear it.
        GameManager::OnLevelCreated.Raise();
    }
}

void LevelManager::DestroyPastLevel() {
    Engine::Transform* container = gameContainer.get();
    if (!container) return;
    // Handles, not pointers: a child's OnDestroy may take siblings with it.
    std::vector<Engine::Ref<Engine::GameObject>> children;
    // The list is copied first because destroying a child changes container->children() while it
    // would be walked.
    children.reserve(container->children().size());
    for (Engine::Transform* child : container->children())
        children.emplace_back(child->gameObject());
    // Goes from the last child to the first. A handle whose object has already gone gives null and
    // is skipped. Destruction is immediate, so the old children are gone before CreateCurrentLevel
    // instantiates the new level.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Engine::GameObject* child = it->get()) Engine::DestroyImmediate(child);
}

void LevelManager::ProgressToNextLevel() {
    // Sent before the number goes up, while the save still holds the level just completed.
    Analytics::AnalyticsManager::LevelProgressionEvent(Analytics::ProgressionStatus::Complete);
    // A reference into the save container: the assignment below changes the progress in place, and
    // Save must follow it to store the new number.
    int& level = SaveManager::saveContainer().progression.level;
    level = SaturatingAdd(level, 1);
    SaveManager::Save(true);
}

void LevelManager::OnGameEnd(bool isVictory) {
    // A defeat leaves the saved level number as it was.
    if (isVictory) ProgressToNextLevel();
}

void LevelManager::OnGameStart() {}

LevelType LevelManager::GetLevelTypeOnStepLevel(int _i) const {
    return levelSettings.GetLevelTypeOnStepLevel(_i);
}

LevelType LevelManager::GetCurrentLevelType() const { return levelSettings.GetCurrentLevelType(); }

}  // namespace Brisk
