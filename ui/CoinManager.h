#pragma once
// The coins of a scene as physical objects: throws a batch out with random impulses and later
// collects them all, crediting the saved coin total at once while each coin flies to the
// top-right corner of the view and ticks the coin counter up as it lands.
//
// A coin is in one of three states: on the ground (in listCoins), flying to the corner (out of
// the list, its routine running), or destroyed. After a lost game the grounded ones go.
#include <cstdint>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "ui/Coin.h"

namespace Engine {
class Camera;
}

namespace Brisk {

class CoinManager : public Engine::Behaviour {
public:
    static inline Engine::Ref<CoinManager> Instance;
    // Coins spawned and not yet collected or cleared; emptied when a manager is created.
    static inline std::vector<Engine::Ref<Coin>> listCoins;
    // The total the counter shows while collected coins land.
    static inline float totalCoinsNumber = 0;

    // Impulse ranges of a thrown coin (N s; the coin prefab weighs 1 kg).
    static constexpr float throwSide = 1.0f;  // x and z in [-throwSide, throwSide]
    static constexpr float throwUpMin = 5.0f, throwUpMax = 8.0f;
    // Seconds of game time a collected coin flies.
    static constexpr float flightMin = 0.75f, flightMax = 1.25f;
    // Where collected coins fly: this viewport point of the view, this far in front of it.
    static constexpr float targetViewport = 0.95f;
    static constexpr float targetDepth = 1.0f;

    Engine::Prefab prefabCoin;  // authored: an object with a Coin

    // Spawns `coinsNumber` coins under this manager, each thrown with a random impulse.
    void CreateNewCoins(std::uint32_t coinsNumber);
    // Credits and flies every grounded coin; ends once the longest flight is over. Does nothing
    // without coins, or without a camera to fly them to.
    Engine::Coroutine Collect3DCoins();
    // After a lost game the grounded coins are destroyed; a won game keeps them.
    void GameManager_OnGameReset(bool isVictory);

    void Awake() override;
    void OnDestroy() override;

    // The view collected coins fly into.
    static Engine::Camera* ViewCamera();
    // The float's shortest decimal text: plain digits for whole numbers below 10,000,000.
    static std::string CoinText(float value);
};

}  // namespace Brisk
