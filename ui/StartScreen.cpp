/*
 * Fills the start screen from its authored settings and runs the countdown before a game. The
 * countdown swaps the tap message for the timer label, counts down, shows the go text, and calls
 * the given action last. Empty refs are skipped, so missing labels do not stop the countdown.
 */
#include "ui/StartScreen.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

namespace Brisk {

namespace {

// Takes a Ref to a GameObject or to a component, whose own object is then switched. The branch is
// chosen at compile time, so a GameObject needs no gameObject() method.
template <class T>
void SetNodeActive(const Engine::Ref<T>& node, bool active) {
    if (T* n = node.get()) {
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            n->SetActive(active);
        else
            n->gameObject()->SetActive(active);
    }
}

}  // namespace

void StartScreen::Start() {
    SetNodeActive(startTimerText, false);
    PrintGameName();
    SetVisualTutoOnScreen(gameSettings.tutoOnStartScreen);
    SetNodeActive(tapToPlayMessage, !gameSettings.disableTapToPlayText);
}

void StartScreen::PrintGameName() {
    if (Engine::UI::Text* title = gameTitle.get()) title->text = buildSettings.gameName;
}

void StartScreen::SetVisualTutoOnScreen(eTutoOnScreen _tutoOnScreen) {
    SetNodeActive(tutoTapSwerve, _tutoOnScreen == eTutoOnScreen::TapSwerve);
    SetNodeActive(tutoTapHold, _tutoOnScreen == eTutoOnScreen::TapHold);
    SetNodeActive(tutoTapSlide, _tutoOnScreen == eTutoOnScreen::TapSlide);
}

Engine::Coroutine StartScreen::LaunchTimerCoroutine(std::function<void()> _action) {
    SetNodeActive(tapToPlayMessage, false);
    SetNodeActive(startTimerText, true);
    float remaining = static_cast<float>(startTimerDuration);
    while (remaining > 0) {
        // Subtracted before the label is written: from 3 s in frames of 0.5 s, remaining runs 2.5,
        // 2, 1.5, 1, 0.5 and the label reads 3, 2, 2, 1, 1.
        remaining -= Engine::Time::deltaTime();
        // The frame that runs out keeps the last digit; "GO !" follows on the next one.
        if (remaining > 0)
            if (Engine::UI::Text* label = startTimerText.get())
                label->text = std::to_string(static_cast<long>(std::ceil(remaining)));
        co_await Engine::NextFrame();
    }
    if (Engine::UI::Text* label = startTimerText.get()) label->text = goText;
    co_await Engine::WaitForSeconds(goSeconds);
    SetNodeActive(startTimerText, false);
    SetNodeActive(tapToPlayMessage, true);
    // An empty function is allowed and skipped.
    if (_action) _action();
}

}  // namespace Brisk
