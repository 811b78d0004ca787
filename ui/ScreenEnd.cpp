/*
 * Runs the end screen's reward: UIEndGame draws the amount and sets the texts, the button's click
 * starts the manager's collecting coroutine, and CollectCoinsCoutdownEnd pays the coins out.
 * `collectedCoins` links these steps: it is set when the game ends and counted down to zero during
 * the payout. The click itself pays nothing.
 */
#include "ui/ScreenEnd.h"

#include <algorithm>
#include <string>

#include "framework/GameManager.h"
#include "framework/LanguageManager.h"
#include "framework/Saturating.h"
#include "framework/SaveManager.h"
#include "gameplay/GameSounds.h"
#include "ui/CoinHUD.h"
#include "ui/UIManager.h"

namespace Brisk {

namespace {

void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* t = label.get()) t->text = text;
}

void ShowHUDTotal(long long coins) {
    if (UIManager* manager = UIManager::Instance.get())
        if (CoinHUD* hud = manager->hudLowScreen.get()) hud->ShowTotal(coins);
}

}  // namespace

void ScreenEnd::Start() {
    GameManager::OnGameEnd.Add(this, &ScreenEnd::UIEndGame);
    if (Engine::UI::Button* button = collectBtn.get()) {
        button->onClick.Add(this, &ScreenEnd::OnClickCollectEndScreen);
        // Remembers that the listener was added, so OnDestroy removes it only if Start got that
        // far with a button.
        listening_ = true;
    }
}

void ScreenEnd::OnDestroy() {
    GameManager::OnGameEnd.Remove(this, &ScreenEnd::UIEndGame);
    if (Engine::UI::Button* button = collectBtn.get(); button && listening_)
        button->onClick.Remove(this, &ScreenEnd::OnClickCollectEndScreen);
}

void ScreenEnd::UIEndGame(bool _b_succes) {
    isSessionSucces = _b_succes;
    // The click hides the button, so it has to be shown again for the next game's end.
    if (Engine::UI::Button* button = collectBtn.get()) button->gameObject()->SetActive(true);
    collectedCoins = Engine::Random::Range(minReward, maxReward + 1);
    SetText(collectedCoinsText, std::to_string(collectedCoins));
    SetText(titleText, LanguageManager::GetText(_b_succes ? titleWonText : titleLostText));
    SetText(buttonText, LanguageManager::GetText(_b_succes ? buttonWonText : buttonLostText));
}

void ScreenEnd::OnClickCollectEndScreen() {
    GameSounds::Play(GameSounds::Button);
    // Hidden before the coroutine starts, so that a second click cannot start another collection
    // of the same reward.
    if (Engine::UI::Button* button = collectBtn.get()) button->gameObject()->SetActive(false);
    if (UIManager* manager = UIManager::Instance.get())
        manager->StartCoroutine(manager->CollectEndScreenCoroutine(isSessionSucces));
}

Engine::Coroutine ScreenEnd::CollectCoinsCoutdownEnd() {
    const float start = Engine::Time::time();
    const std::int64_t reward = collectedCoins;
    // Copied before the reward is added below, so the visible count climbs from the old total.
    std::int64_t shownTotal = SaveManager::saveContainer().progression.coins;
    // The record holds the whole reward from the start; the count below is only shown.
    std::int64_t& coins = SaveManager::saveContainer().progression.coins;
    coins = SaturatingAdd(coins, reward);
    SaveManager::Save(false);
    // About a hundred ticks for large rewards, single coins below 100. A reward of 305 moves 3
    // coins a tick, 101 times, and the last tick moves the remaining 2.
    const std::int64_t step = reward >= 100 ? reward / 100 : 1;
    while (Engine::Time::time() - start < countSeconds && collectedCoins >= 1) {
        const std::int64_t moved = std::min(step, collectedCoins);
        collectedCoins -= moved;
        shownTotal = SaturatingAdd(shownTotal, moved);
        SetText(collectedCoinsText, std::to_string(collectedCoins));
        ShowHUDTotal(shownTotal);
        GameSounds::Play(GameSounds::Coin);
        co_await Engine::WaitForSeconds(tickSeconds);
    }
    // The loop may stop on time with coins still uncounted, so both labels jump to their final
    // values, the counter to the saved total.
    collectedCoins = 0;
    SetText(collectedCoinsText, "0");
    ShowHUDTotal(SaveManager::saveContainer().progression.coins);
}

}  // namespace Brisk
