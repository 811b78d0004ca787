/*
 * Switches the game's screens by name and drives the flow from the start button to the end screen
 * and back. Visibility changes by name go through the static look-up on Instance, so Awake has to
 * set it before Start shows the first screens. Start then subscribes to the game's start and end
 * events and finds the typed screens that the later steps use. Each use of those references tests
 * them first, so a scene without one of the screens skips that step.
 */
#include "ui/UIManager.h"

#include <utility>

#include "framework/AnalyticsManager.h"
#include "framework/GameManager.h"
#include "framework/HUDLink.h"
#include "framework/LevelManager.h"
#include "ui/CoinHUD.h"
#include "ui/ProgressionHUD.h"
#include "ui/ScreenEnd.h"
#include "ui/ScreenFade.h"
#include "ui/ScreenUI.h"
#include "ui/StartScreen.h"

namespace Brisk {

namespace {

// These must equal a listed screen's screenName exactly; a name that matches nothing is ignored
// silently.
constexpr const char* kStartScreen = "StartScreen";
constexpr const char* kHUDLow = "HUDLow";
constexpr const char* kHUDHigh = "HUDHigh";
constexpr const char* kEndScreen = "EndScreen";

void RaiseStartGame() {
    if (GameManager* hub = GameManager::Instance.get()) hub->StartGame();
}

// clang 14 cannot emit a free coroutine function carrying the function-type check's prologue
// data once sanitizer coverage tables are on (the fuzz build): the resume and destroy parts
// split off the routine refer back to it across sections ("Cannot represent a difference
// across sections"). That check guards calls made through function pointers, which never
// reach Pop, so it is left out here alone.
#if defined(__clang__)
#define BRISK_NO_FUNCTION_TYPE_CHECK __attribute__((no_sanitize("function")))
#else
#define BRISK_NO_FUNCTION_TYPE_CHECK
#endif

// Lives outside the manager so a pop awaited by a screen never reads a destroyed manager.
BRISK_NO_FUNCTION_TYPE_CHECK Engine::Coroutine Pop(Engine::AnimationCurve curve, float duration,
                                                   Engine::Ref<Engine::Transform> node) {
    // The node may be destroyed between frames, so it is tested here and again after every wait.
    if (!node) co_return;
    node->gameObject()->SetActive(true);
    const double start = Engine::Time::realtimeSinceStartupAsDouble();
    for (;;) {
        const double elapsed = Engine::Time::realtimeSinceStartupAsDouble() - start;
        // Leaving on a zero or negative duration also guards the division below. With a duration
        // of 0.5 and 0.125 elapsed, the curve is read at 0.25, which the default linear curve
        // turns into scale 0.25.
        if (duration <= 0 || elapsed > duration) break;
        const float s = curve.Evaluate(static_cast<float>(elapsed / duration));
        node->SetLocalScale({s, s, s});
        co_await Engine::NextFrame();
        if (!node) co_return;
    }
    // The last frame in the loop usually falls short of the curve's end, so the final scale is set
    // outright.
    node->SetLocalScale(Engine::Vector3::one());
}

}  // namespace

void UIManager::Awake() { Instance = this; }

void UIManager::Start() {
    ClearScreens();
    ShowScreen(kHUDLow);
    ShowScreen(kStartScreen);
    ShowScreen(kHUDHigh);
    GameManager::OnGameStart.Add(this, &UIManager::UIStartGame);
    GameManager::OnGameEnd.Add(this, &UIManager::UIEndGame);
    fadeScreen = Engine::FindObjectOfType<ScreenFade>(true);
    hudLowScreen = Engine::FindObjectOfType<CoinHUD>(true);
    hudHighScreen = Engine::FindObjectOfType<ProgressionHUD>(true);
    endScreen = Engine::FindObjectOfType<ScreenEnd>(true);
    startScreen = Engine::FindObjectOfType<StartScreen>(true);
    // The sink holds a reference to the HUD, not to the manager, and tests it on each call, so
    // progress sent after the HUD is gone is dropped.
    HUDLink::SetProgressionSink([hud = hudHighScreen](float progression) {
        if (ProgressionHUD* h = hud.get()) h->SetProgression(progression);
    });
}

void UIManager::OnDestroy() {
    GameManager::OnGameStart.Remove(this, &UIManager::UIStartGame);
    GameManager::OnGameEnd.Remove(this, &UIManager::UIEndGame);
    // If another manager has since taken over Instance, that registration and the sink are left
    // alone.
    if (Instance.get() == this) {
        Instance.reset();
        HUDLink::ClearProgressionSink();
    }
}

ScreenUI* UIManager::FindScreen(const std::string& _s) const {
    // Entries whose screen no longer exists are skipped, so they cannot hide a later one with the
    // same name.
    for (const auto& screen : screens)
        if (ScreenUI* s = screen.get(); s && s->screenName == _s) return s;
    return nullptr;
}

void UIManager::StaticShowScreen(bool _b, const std::string& _s) {
    UIManager* manager = Instance.get();
    if (!manager) return;
    if (ScreenUI* screen = manager->FindScreen(_s)) screen->ShowScreen(_b);
}

// Both act on the manager held in Instance, even when called on a different one.
void UIManager::ShowScreen(const std::string& _s) { StaticShowScreen(true, _s); }
void UIManager::HideScreen(const std::string& _s) { StaticShowScreen(false, _s); }

void UIManager::ClearScreens() {
    const auto list = screens;  // a screen's show may touch the list
    for (const auto& screen : list)
        if (ScreenUI* s = screen.get()) s->ShowScreen(false);
}

bool UIManager::isCountingDown() const {
    // The handle is not cleared when the countdown ends, so having one is not enough: the
    // scheduler is asked whether it still runs.
    return countdown_ && Engine::World::current().coroutines().IsRunning(countdown_);
}

void UIManager::OnClickStartGame() {
    // The start screen stays up during the countdown; a second tap must not start a second game.
    if (isCountingDown()) return;
    StartScreen* start = startScreen.get();
    if (start && start->hasTimer)
        countdown_ = StartCoroutine(start->LaunchTimerCoroutine(&RaiseStartGame));
    else
        RaiseStartGame();
}

void UIManager::UIStartGame() {
    HideScreen(kStartScreen);
    HideScreen(kHUDLow);
    Analytics::AnalyticsManager::LevelProgressionEvent(Analytics::ProgressionStatus::Start);
}

void UIManager::UIEndGame(bool _b_succes) {
    if (_b_succes) {
        LevelManager* levels = LevelManager::Instance.get();
        // The step is marked complete before the top HUD is hidden below.
        if (levels &&
            levels->levelSettings.levelProgressionTypeOnGameplay == LevelProgressionType::Step)
            if (ProgressionHUD* hud = hudHighScreen.get()) hud->SetCompleteCurrentStep();
        ShowScreen(kEndScreen);
        ShowScreen(kHUDLow);
        HideScreen(kHUDHigh);
    } else {
        ShowScreen(kEndScreen);
        ShowScreen(kHUDLow);
        HideScreen(kHUDHigh);
        Analytics::AnalyticsManager::LevelProgressionEvent(Analytics::ProgressionStatus::Fail);
    }
}

Engine::Coroutine UIManager::CollectEndScreenCoroutine(bool _b_session_succes) {
    // Started without being awaited, so the end screen's count runs alongside the coin flight,
    // which is awaited.
    if (ScreenEnd* end = endScreen.get()) end->StartCoroutine(end->CollectCoinsCoutdownEnd());
    if (CoinHUD* hud = hudLowScreen.get()) co_await hud->CoinMoveAnimation();
    co_await Engine::WaitForSeconds(collectWaitAfterCoins);
    if (ScreenFade* fade = fadeScreen.get())
        co_await fade->FadeOut(fadeDuration, Engine::Color::black());
    // The reset and the screen changes come between the two fades, so the swap happens behind
    // black. The waits use game time and the fades unscaled time, so slow motion stretches only
    // the waits.
    if (GameManager* hub = GameManager::Instance.get()) hub->ResetGame(_b_session_succes);
    HideScreen(kEndScreen);
    ShowScreen(kHUDLow);
    ShowScreen(kStartScreen);
    ShowScreen(kHUDHigh);
    co_await Engine::WaitForSeconds(waitBeforeFadeIn);
    if (ScreenFade* fade = fadeScreen.get())
        co_await fade->FadeIn(fadeDuration, Engine::Color::black());
}

Engine::Coroutine UIManager::ObjectPop(float duration, Engine::Transform* _t_Object) {
    // The curve is copied into the routine, so changing animationPop during a pop affects only
    // later ones.
    return Pop(animationPop, duration, _t_Object);
}

}  // namespace Brisk
