#pragma once
// Builds the level of the current level number into the game container, rebuilds it at every
// reset (the next level after a win, the same one after a loss), advances and saves the level
// number after a win, and keeps the world position of the current level for the top HUD.
//
// Everything under gameContainer belongs to the current level and goes with it at the next
// build, so level parts (and the projectiles thrown during the level) are created there.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/LevelSettings.h"

namespace Brisk {

class LevelManager : public Engine::Behaviour {
public:
    static inline Engine::Ref<LevelManager> Instance;  // the last one created

    LevelSettings levelSettings;
    Engine::Ref<Engine::Transform> gameContainer;

    // Position of the current level in Step progression, stored at each build in Step
    // (left as they were otherwise).
    int currentWorldNumber = 0;
    int currentWorldIndex = 0;
    int currentStepLevelWorldIndex = 0;

    // Empties the container and builds the current level's template into it, keeping the
    // template's local placement, then raises LevelCreated. With no level in the catalogue
    // it warns "Empty level List in Level Settings" and leaves the old level in place.
    // Subscribed to OnGameReset; `isVictory` is not needed: the level number already says
    // which level comes.
    void CreateCurrentLevel(bool isVictory);
    // Destroys the container's children at once, last child first.
    void DestroyPastLevel();
    // Analytics Complete for the level just won, level number + 1, forced save.
    void ProgressToNextLevel();

    void OnGameEnd(bool isVictory);  // a win progresses; a loss changes nothing
    void OnGameStart();              // nothing to do at a start

    LevelType GetLevelTypeOnStepLevel(int _i) const;
    LevelType GetCurrentLevelType() const;

    void Awake() override;
    // Subscribes to the hub, then builds the first level.
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Brisk
