#pragma once
// The bot behind --autoplay. It plays through the real input path: it pushes finger events
// into the world's scripted touch source (Engine::TouchScript, installed by the game scene),
// so its throws go through TouchInput, the Controller and ShooterPlayer like a player's.
//
// Each time the thrower can shoot (and throwInterval of real time has passed since the last
// release) it picks the nearest live enemy of the current zone, aims at its head or its body
// (the point must be on screen, outside the advert band and not hidden behind something else
// on the thrower's aiming layers, nor under a widget of the interface) and taps there: down on
// one frame, up on the next. When every live enemy is hidden behind breakable props, it throws
// at the prop in front of the nearest one to break that cover (breakCover). Between games it taps
// like a player would: the centre of the first button of buttonsBetweenGames that is up and on top
// (the start screen's start button, the end screen's collect button), or the middle of the screen
// when the scene has no such button; the start tap once a waiting game has been left startTapDelay,
// the next tap resetTapDelay after the end.
//
// All delays are real (unscaled) seconds, so a kill's slow motion does not slow the bot down.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine {
class Camera;
class TouchScript;
}  // namespace Engine
class Enemy;

class Autoplay : public Engine::Behaviour {
public:
    // Seed of the bot's own choices (head or body), kept apart from the game's generator.
    std::uint32_t seed = 1;
    // Real seconds between two releases.
    float throwInterval = 0.3f;
    // Chance of aiming at the head first (0..1).
    float headChance = 0.5f;
    // Real seconds a waiting game is left before the bot taps to start it.
    float startTapDelay = 0.4f;
    // Real seconds after a game's end before the bot taps to go on.
    float resetTapDelay = 1.5f;
    // Chance (0..1) that the bot sits a game out without throwing, so the enemies reach the
    // thrower: long runs then mix losses in with the wins.
    float idleGameChance = 0.0f;
    // Throw at an intact breakable prop that hides an enemy when no enemy can be hit directly.
    bool breakCover = true;
    // Finger id the bot touches with.
    int fingerId = 0;
    // Object names of the buttons that lead from one game to the next, in order of preference.
    std::vector<std::string> buttonsBetweenGames = {"StartButton", "CollectButton"};

    // What the bot has done so far.
    int gamesPlayed = 0;
    int wins = 0;
    int losses = 0;
    int throws = 0;

    // Screen pixel the bot would aim at to hit `enemy` now (head first when preferHead),
    // false when neither the head nor the body can be hit from here.
    // With throughCover, a point behind an intact breakable prop counts too (the tap then lands
    // on the prop).
    bool FindAimPoint(const Enemy& enemy, bool preferHead, Engine::Vector2& pixel,
                      bool throughCover = false) const;

    void GameManager_OnGameStart();
    void GameManager_OnGameEnd(bool success);
    void GameManager_OnGameReset(bool success);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Phase { Waiting, Playing, Ended };

    // The world's scripted touch source, or null when another source is installed.
    static Engine::TouchScript* Script();
    // Finger down now; lifted on the next frame.
    void Tap(Engine::Vector2 pixel);
    void TryThrow();
    // Where to tap between games: a listed button's centre, or the middle of the screen when
    // the scene has none. False while a listed button exists but none can be tapped (hidden
    // under the fade, say).
    bool BetweenGamesTap(Engine::Vector2& pixel) const;
    bool Usable(const Engine::Camera& cam, const Enemy& enemy, const Engine::Vector3& point,
                Engine::Vector2& pixel, bool throughCover) const;

    Engine::Rng rng_;
    Phase phase_ = Phase::Waiting;
    float phaseSince_ = 0.0f;  // unscaled time the phase began
    float lastRelease_ = -1e9f;
    bool liftPending_ = false;
    bool sittingOut_ = false;
    Engine::Vector2 liftAt_;
};
