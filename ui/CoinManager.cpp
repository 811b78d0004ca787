/*
 * Spawns coins into the static listCoins and later empties it, either by flying the coins to a
 * corner of the view or by destroying them after a loss. Collecting credits the whole batch to the
 * save record before the first flight starts. The list and the counter's total are static, so they
 * belong to no single manager.
 */
#include "ui/CoinManager.h"

#include <charconv>
#include <cmath>

#include "engine/render/Camera.h"
#include "framework/GameManager.h"
#include "framework/Saturating.h"
#include "framework/SaveManager.h"

namespace Brisk {

using Engine::Vector3;

void CoinManager::Awake() {
    Instance = this;
    // The list outlives a manager and could otherwise still hold the coins of an earlier one.
    listCoins = {};
    GameManager::OnGameReset.Add(this, &CoinManager::GameManager_OnGameReset);
}

void CoinManager::OnDestroy() {
    GameManager::OnGameReset.Remove(this, &CoinManager::GameManager_OnGameReset);
}

Engine::Camera* CoinManager::ViewCamera() { return Engine::Camera::main(); }

std::string CoinManager::CoinText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string ends at result.ptr; the shortest text of
    // a float fits well within 32 bytes.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void CoinManager::CreateNewCoins(std::uint32_t coinsNumber) {
    if (coinsNumber == 0) return;
    if (!prefabCoin) {
        Engine::Debug::LogWarning("CoinManager: no coin prefab; no coins spawned.");
        return;
    }
    for (std::uint32_t i = 0; i < coinsNumber; ++i) {
        Engine::GameObject* go = Engine::Instantiate(prefabCoin, transform());
        Coin* coin = go->GetComponent<Coin>();
        if (!coin) {
            Engine::Debug::LogWarning(
                "CoinManager: the coin prefab has no Coin; no coins spawned.");
            // The first copy already shows that the prefab is unusable, so it is removed and the
            // loop ends before more are made.
            Engine::Destroy(go);
            return;
        }
        listCoins.emplace_back(coin);
        const float x = Engine::Random::Range(-throwSide, throwSide);
        const float y = Engine::Random::Range(throwUpMin, throwUpMax);
        const float z = Engine::Random::Range(-throwSide, throwSide);
        coin->AddForce({x, y, z});
    }
}

Engine::Coroutine CoinManager::Collect3DCoins() {
    // Coins destroyed by other means cannot land: they are neither credited nor flown.
    std::erase_if(listCoins, [](const Engine::Ref<Coin>& c) {
        return !c || c->gameObject()->isBeingDestroyed();
    });
    if (listCoins.empty()) co_return;
    const Engine::Camera* cam = ViewCamera();
    if (!cam) {
        // Crediting coins that can never land would leave the counter short of the record.
        Engine::Debug::LogWarning("CoinManager: no camera to collect the coins into.");
        co_return;
    }
    const Vector3 target = cam->ViewportToWorldPoint({targetViewport, targetViewport, targetDepth});

    auto& progression = SaveManager::saveContainer().progression;
    // The old total is taken before the credit: with 120 saved and 5 coins, the counter starts at
    // 120 while the record already holds 125.
    totalCoinsNumber = static_cast<float>(progression.coins);
    progression.coins =
        SaturatingAdd(progression.coins, static_cast<std::int64_t>(listCoins.size()));
    SaveManager::Save(false);

    while (!listCoins.empty()) {
        // A coin leaves the list as its flight starts, so a lost-game reset during the flight does
        // not destroy it here.
        if (Coin* coin = listCoins.back().get())
            coin->LerpToAndDestroy(target, Engine::Random::Range(flightMin, flightMax));
        listCoins.pop_back();
    }
    co_await Engine::WaitForSeconds(flightMax);
}

void CoinManager::GameManager_OnGameReset(bool isVictory) {
    if (isVictory) return;
    while (!listCoins.empty()) {
        if (Coin* coin = listCoins.back().get()) Engine::Destroy(coin->gameObject());
        listCoins.pop_back();
    }
}

}  // namespace Brisk
