/*
 * Drives a template by itself as a small state machine fed by the game manager's events: Waiting,
 * Playing, Ended and, on reset, Waiting again. Each change restarts the phase clock that paces the
 * taps between games, while Playing hands the frame to the derived bot's Play. Derived bots steer
 * through Down, MoveTo and Up, which remember the finger in normalised coordinates and convert to
 * pixels when pushing an event.
 */
#include "templates/common/TemplateBot.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/ui/Button.h"
#include "framework/GameManager.h"

namespace Brisk {

using Engine::Vector2;

void TemplateBot::OnEnable() {
    GameManager::OnGameStart.Add(this, &TemplateBot::GameManager_OnGameStart);
    GameManager::OnGameEnd.Add(this, &TemplateBot::GameManager_OnGameEnd);
    GameManager::OnGameReset.Add(this, &TemplateBot::GameManager_OnGameReset);
    phaseSince_ = Engine::Time::unscaledTime();
}

// Mirrors OnEnable, so the static events keep no handler of a disabled bot.
void TemplateBot::OnDisable() {
    GameManager::OnGameStart.Remove(this, &TemplateBot::GameManager_OnGameStart);
    GameManager::OnGameEnd.Remove(this, &TemplateBot::GameManager_OnGameEnd);
    GameManager::OnGameReset.Remove(this, &TemplateBot::GameManager_OnGameReset);
}

void TemplateBot::GameManager_OnGameStart() {
    phase_ = Phase::Playing;
    phaseSince_ = Engine::Time::unscaledTime();
    ++gamesPlayed;
}

void TemplateBot::GameManager_OnGameEnd(bool success) {
    ++(success ? wins : losses);
    phase_ = Phase::Ended;
    phaseSince_ = Engine::Time::unscaledTime();
    // Stop comes first so the derived bot can let go in its own way; a finger still held after
    // that is lifted here, or it would stay down into the end screen's taps.
    Stop();
    if (holding_) Up();
}

void TemplateBot::GameManager_OnGameReset(bool /*success*/) {
    phase_ = Phase::Waiting;
    phaseSince_ = Engine::Time::unscaledTime();
}

// Null when there is no world input or its source is not a scripted one; Update then does nothing.
Engine::TouchScript* TemplateBot::Script() {
    Engine::TouchInput* input = Engine::TouchInput::Of(Engine::World::currentOrNull());
    return input ? dynamic_cast<Engine::TouchScript*>(input->source()) : nullptr;
}

Vector2 TemplateBot::Pixels(Vector2 n) {
    return {n.x * static_cast<float>(Engine::Screen::width()),
            n.y * static_cast<float>(Engine::Screen::height())};
}

void TemplateBot::Down(Vector2 n) {
    if (Engine::TouchScript* s = Script()) s->Down(fingerId, Pixels(n));
    holding_ = true;
    finger_ = n;
}

void TemplateBot::MoveTo(Vector2 n) {
    if (Engine::TouchScript* s = Script()) s->Move(fingerId, Pixels(n));
    finger_ = n;
}

void TemplateBot::Up() {
    // Lifts at the last position given to Down or MoveTo, so the release adds no movement of its
    // own.
    if (Engine::TouchScript* s = Script()) s->Up(fingerId, Pixels(finger_));
    holding_ = false;
}

void TemplateBot::Update() {
    Engine::TouchScript* script = Script();
    if (!script) return;
    // A tap spans two updates: pressed in one, lifted at the same pixel in the next. This runs
    // before the phase switch, so the lift still happens when the press itself has started the
    // game.
    if (liftPending_) {
        script->Up(fingerId, liftAt_);
        liftPending_ = false;
        return;
    }
    const float now = Engine::Time::unscaledTime();
    Vector2 pixel;
    switch (phase_) {
        case Phase::Waiting:
        case Phase::Ended: {
            const float wait = phase_ == Phase::Waiting ? startTapDelay : resetTapDelay;
            if (now - phaseSince_ >= wait && BetweenGamesTap(pixel)) {
                script->Down(fingerId, pixel);
                liftPending_ = true;
                liftAt_ = pixel;
                phaseSince_ = now;  // taps again at the same pace if this one goes unnoticed
            }
            break;
        }
        case Phase::Playing:
            Play();
            break;
    }
}

// Returns false when a listed button is present but gives no point to press, so the bot waits for
// it instead of tapping elsewhere. The middle of the screen is used only when none is listed.
bool TemplateBot::BetweenGamesTap(Vector2& pixel) const {
    bool anyListed = false;
    if (auto at = Engine::UI::Button::PressPointOnTop(buttonsBetweenGames, &anyListed)) {
        pixel = *at;
        return true;
    }
    if (anyListed) return false;
    pixel = Pixels({0.5f, 0.5f});
    return true;
}

}  // namespace Brisk
