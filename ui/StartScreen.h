#pragma once
// The screen shown before every game ("StartScreen"): the game's title, a tap-to-play message,
// at most one gesture hint, and the optional countdown the start button runs before the game
// starts ("3", "2", "1", then "GO !" for one second of game time).
#include <functional>

#include "engine/Coroutine.h"
#include "engine/ui/Text.h"
#include "framework/BuildSettings.h"
#include "framework/GameSettings.h"
#include "ui/ScreenUI.h"

namespace Brisk {

class StartScreen : public ScreenUI {
public:
    static constexpr const char* goText = "GO !";
    static constexpr float goSeconds = 1.0f;  // game time "GO !" stays up

    // Authored.
    BuildSettings buildSettings;
    GameSettings gameSettings;
    bool hasTimer = false;
    Engine::Ref<Engine::UI::Text> tapToPlayMessage;
    int startTimerDuration = 3;  // seconds
    Engine::Ref<Engine::UI::Text> startTimerText;
    Engine::Ref<Engine::UI::Text> gameTitle;
    Engine::Ref<Engine::GameObject> tutoTapSwerve;
    Engine::Ref<Engine::GameObject> tutoTapHold;
    Engine::Ref<Engine::GameObject> tutoTapSlide;

    void PrintGameName();
    // Each hint node is active exactly when it is the chosen kind.
    void SetVisualTutoOnScreen(eTutoOnScreen _tutoOnScreen);
    // The countdown on game time; `_action` runs at its end.
    Engine::Coroutine LaunchTimerCoroutine(std::function<void()> _action);

    void Start() override;
};

}  // namespace Brisk
