#pragma once
// The game event hub: a game starts, ends (won or lost), is reset for the next one, and a new
// level has been built. The four events are class-wide and outlive any hub, so subscriptions
// made in one scene stay until their owner removes them; the hub only raises them.
//
// Subscribe from Awake/Start (or OnEnable) and remove in OnDestroy (or OnDisable): a raise
// walks a snapshot of the list, skipping subscribers destroyed meanwhile, and subscriptions
// made during a raise are heard from the next raise on.
//
// Raisers call the operations on Instance. Exactly one hub lives: it is placed in the game
// scene, keeps its object across scene loads, and a hub created later removes itself.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace Brisk {

class GameManager : public Engine::Behaviour {
public:
    static inline Engine::Ref<GameManager> Instance;

    static inline Engine::Event<> OnGameStart;
    static inline Engine::Event<bool> OnGameEnd;    // true: won
    static inline Engine::Event<bool> OnGameReset;  // the result of the game that just ended
    static inline Engine::Event<> OnLevelCreated;

    void StartGame();
    void EndGame(bool success);
    void ResetGame(bool succes);
    void LevelCreated();

    // Claims Instance, or removes this component when another hub is live.
    void Awake() override;
};

}  // namespace Brisk
