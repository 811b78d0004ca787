#pragma once
// The screen shown after every game ("EndScreen"), won or lost: a random coin reward, a won or
// lost title, and one collect button. Collecting adds the reward to the saved coin total at
// once and counts it down on screen for at most a second while the coin HUD counts up.
#include <cstdint>

#include "engine/Coroutine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ScreenUI.h"

namespace Brisk {

class ScreenEnd : public ScreenUI {
public:
    // The reward is drawn from minReward..maxReward inclusive, after a loss as well.
    static constexpr int minReward = 30;
    static constexpr int maxReward = 98;
    // Localisation ids.
    static constexpr int titleWonText = 53;
    static constexpr int titleLostText = 54;
    static constexpr int buttonWonText = 15;
    static constexpr int buttonLostText = 19;
    static constexpr float countSeconds = 1.0f;  // game time the count may take
    static constexpr float tickSeconds = 0.02f;  // game time between count steps

    // Authored.
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Text> buttonText;
    Engine::Ref<Engine::UI::Text> collectedCoinsText;
    Engine::Ref<Engine::UI::Button> collectBtn;

    std::int64_t collectedCoins = 0;  // reward still to count
    bool isSessionSucces = false;

    // Handler of OnGameEnd: draws the reward and sets the texts.
    void UIEndGame(bool _b_succes);
    // Collect button: hides itself (so the sequence cannot run twice) and hands over to the
    // screen manager's collect sequence.
    void OnClickCollectEndScreen();
    Engine::Coroutine CollectCoinsCoutdownEnd();

    void Start() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
};

}  // namespace Brisk
