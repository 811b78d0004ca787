#pragma once
// The sound effects the shooter and its screens ask the SoundManager for, by the names of
// content/settings/sounds.json, and the component that plays the end-of-game jingles. Every
// request obeys the sound setting and the entries' repeat limits (SoundManager).
//
//   Throw       a launch leaves the hand
//   Hit         a counted hit that does not kill
//   HeadHit     a projectile reaches a head
//   Kill        an enemy is sent flying
//   Win, Lose   the game ends
//   CoinFlight  the reward's coins take off for the counter
//   Coin        a coin is counted into the total
//   Button      a button of the interface is pressed
#include "engine/Component.h"

class GameSounds : public Engine::Behaviour {
public:
    static constexpr const char* Throw = "Throw";
    static constexpr const char* Hit = "Hit";
    static constexpr const char* HeadHit = "HeadHit";
    static constexpr const char* Kill = "Kill";
    static constexpr const char* Win = "Win";
    static constexpr const char* Lose = "Lose";
    static constexpr const char* CoinFlight = "CoinFlight";
    static constexpr const char* Coin = "Coin";
    static constexpr const char* Button = "Button";

    // Plays the effect of that name; silent without a sound manager (a scene made without the
    // boot scene, as tests make them).
    static void Play(const char* name);

    void GameManager_OnGameEnd(bool success);

    void Awake() override;
    void OnDestroy() override;
};
