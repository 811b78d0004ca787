#pragma once
// The base of the templates' bots (--autoplay). Like a player, a bot goes through the real
// input path: it pushes finger events into the world's scripted touch source, so its drags
// and swipes reach the Controller and the template's player as a player's would. Between
// games it taps the start screen's start button and the end screen's collect button (or the
// middle of the screen when the scene has neither); during a game the template's bot plays.
//
// All delays are real (unscaled) seconds.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace Engine {
class TouchScript;
}

namespace Brisk {

class TemplateBot : public Engine::Behaviour {
public:
    float startTapDelay = 0.4f;  // real seconds a waiting game is left before the start tap
    float resetTapDelay = 1.5f;  // real seconds after the end before the next tap
    int fingerId = 0;
    std::vector<std::string> buttonsBetweenGames = {"StartButton", "CollectButton"};

    int gamesPlayed = 0, wins = 0, losses = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void GameManager_OnGameStart();
    void GameManager_OnGameEnd(bool success);
    void GameManager_OnGameReset(bool success);

protected:
    // One frame of play, while a game runs and no tap is being lifted.
    virtual void Play() = 0;
    // The game has ended: the template's bot lets go of what it holds.
    virtual void Stop() {}

    static Engine::TouchScript* Script();
    // Normalised screen position (0..1, origin bottom-left) to pixels.
    static Engine::Vector2 Pixels(Engine::Vector2 normalised);
    void Down(Engine::Vector2 normalised);
    void MoveTo(Engine::Vector2 normalised);
    void Up();
    bool holding() const { return holding_; }
    Engine::Vector2 finger() const { return finger_; }

private:
    enum class Phase { Waiting, Playing, Ended };
    bool BetweenGamesTap(Engine::Vector2& pixel) const;

    Phase phase_ = Phase::Waiting;
    float phaseSince_ = 0.0f;
    bool liftPending_ = false;
    Engine::Vector2 liftAt_;
    bool holding_ = false;
    Engine::Vector2 finger_;  // normalised
};

}  // namespace Brisk
