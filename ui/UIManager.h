#pragma once
// The screen manager: owns the list of screens, switches them by name through a game, starts a
// game from the start button and runs the collect sequence that leads from the end screen,
// through a fade to black and the world reset, back to the start screen.
//
// Screen states through one game:
//   scene start        StartScreen, HUDLow, HUDHigh shown; EndScreen hidden
//   OnGameStart        StartScreen and HUDLow hidden
//   OnGameEnd          EndScreen and HUDLow shown, HUDHigh hidden
//   collect, reset     back to the scene-start state
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Coroutine.h"
#include "engine/Engine.h"

namespace Brisk {

class ScreenUI;
class ScreenFade;
class ScreenEnd;
class StartScreen;
class CoinHUD;
class ProgressionHUD;

class UIManager : public Engine::Behaviour {
public:
    static inline Engine::Ref<UIManager> Instance;

    static constexpr float collectWaitAfterCoins = 0.5f;  // game seconds
    static constexpr float fadeDuration = 0.5f;           // unscaled seconds, each way
    static constexpr float waitBeforeFadeIn = 0.1f;       // game seconds

    std::vector<Engine::Ref<ScreenUI>> screens;  // authored; name look-ups take the first match
    // Scale of a popping node over normalised time 0..1 (authored).
    Engine::AnimationCurve animationPop = Engine::AnimationCurve::Linear(0, 0, 1, 1);

    // The scene's screens by type, found just before the manager's first frame.
    Engine::Ref<ScreenFade> fadeScreen;
    Engine::Ref<CoinHUD> hudLowScreen;
    Engine::Ref<ProgressionHUD> hudHighScreen;
    Engine::Ref<ScreenEnd> endScreen;
    Engine::Ref<StartScreen> startScreen;

    // The first screen of that exact name on the live manager's list; none does nothing.
    static void StaticShowScreen(bool _b, const std::string& _s);
    void ShowScreen(const std::string& _s);
    void HideScreen(const std::string& _s);
    void ClearScreens();
    // The first screen of that name on the list, or null.
    ScreenUI* FindScreen(const std::string& _s) const;

    // Start button: the start screen's countdown first when it has a timer, then StartGame.
    void OnClickStartGame();
    bool isCountingDown() const;

    void UIStartGame();
    void UIEndGame(bool _b_succes);

    // End screen's coins, coin flight, fade to black, reset, screens back, fade in.
    Engine::Coroutine CollectEndScreenCoroutine(bool _b_session_succes);
    // Scales the node by animationPop over `duration` seconds of real time, ending at 1.
    Engine::Coroutine ObjectPop(float duration, Engine::Transform* _t_Object);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::CoroutineHandle countdown_;
};

}  // namespace Brisk
