#pragma once
// The root component of every playable level: runs the game zone by zone. The current zone's
// enemies walk in at the game start; when the last of them is down the thrower travels along
// the next zone's path (throwing disabled), and the game is won when the last zone is cleared
// or 0.5 s after arriving in an end zone. Keeps the enemy tally the top HUD's bar shows and
// names the two projectile templates the thrower uses.
//
// Timing: the pause before travel is 1 s of real time (a kill's slow motion does not stretch
// it); the end-zone delay is 0.5 s of scaled game time. The travel runs at `speed` units per
// second on scaled time.
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "engine/tween/TweenPath.h"
#include "gameplay/PlatformZone.h"

class Level : public Engine::Behaviour {
public:
    // The level currently in play, set when it is created.
    static inline Engine::Ref<Level> Instance;

    // Zones in travel order; index 0 is where the thrower stands at the game start.
    std::vector<PlatformZone> PlatformZones;
    int currentPlatformID = 0;
    // Interpolation of the travel path.
    Engine::PathType pathSyst = Engine::PathType::CatmullRom;
    // Travel speed, world units per second.
    float speed = 0.5f;
    // The travel path in use (world positions).
    std::vector<Engine::Vector3> pathPos;
    // The thrower's transform, taken when the level first becomes active.
    Engine::Ref<Engine::Transform> player;
    // Active enemies anywhere under the level, counted when it first becomes active.
    float enemiesCount = 0;
    // Enemy deaths reported so far.
    float defeated = 0;
    // defeated / enemiesCount, recomputed every frame until the game ends (0 while the level
    // has no enemy at all).
    float progression = 0;
    // Set when the game ends (either outcome); freezes progression.
    bool isCompleted = false;
    // While true a drag does not mark the thrower as throwing. Authored; nothing sets it.
    bool waitingNextOpponent = false;
    // Projectile model shown in the thrower's hand.
    Engine::Prefab projectileOnLevel;
    // Projectile that is thrown.
    Engine::Prefab projectileOnLevel2;

    // Raised when the current zone is cleared and travel must begin.
    Engine::Event<> GoToNext;
    // Raised when the thrower reaches the end of a travel path.
    Engine::Event<> OnArrival;

    // Called by an enemy when it dies: updates the tally and decides whether the zone is
    // cleared. The death counts once, against the zone whose list holds the enemy: a zone still
    // ahead leaves it out of its count when it becomes current, a zone already behind has
    // nothing left to count. An enemy no zone lists (or none given) counts against the current
    // zone. A cleared zone's count stays at 0.
    void OnEnemyDeath(Enemy* enemy);
    void OnEnemyDeath();
    // Prunes the current zone's enemy list (see PlatformZone::PruneDefeated).
    void CheckListEnemiesDefeated();
    // Handler of GoToNext: the next zone becomes current and the travel starts.
    void GoToNextZone();
    // Loads pathPos from the current zone's pointsToCome (read now) and starts the travel.
    void ChangeJumpPoints();
    // Starts the travel tween of the thrower along pathPos.
    void goPath();
    // Handler of OnArrival: starts the new zone, or wins the game in an end zone.
    void OnArrivalNewPlat();
    void OnGameStart();
    void GameManager_OnGameEnd(bool success);
    void ResetProgression();
    // defeated = 0 and enemiesCount recounted from the level's hierarchy.
    void SetProgressionVariables();

    // The current zone, or null when currentPlatformID indexes none.
    PlatformZone* CurrentZone();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Index of the zone whose list holds the enemy; -1 when none does.
    int ZoneOf(const Enemy* enemy) const;
    // The current zone has no enemy left: win on the last zone, else travel after the pause.
    // Acts once per zone.
    void ZoneCleared();
    void StartWalkingCurrentZone();
    void AssignCameraToCurrentZone();
    void WinGame();
    Engine::Coroutine GoToNextAfterPause();
    Engine::Coroutine WinAfterEndZoneDelay();

    std::vector<Engine::Ref<Enemy>> reportedDeaths_;  // each enemy's death counts once
    int lastClearedZone_ = -1;
};
