/*
 * Decides whether an advert may be shown and remembers when one was last allowed. The TryShow
 * methods run the matching check and stamp the time on success, which closes that check until its
 * interval has passed. Settings fill the same fields the checks read, and Awake claims the single
 * instance, hooks the console and may replace the interstitial interval, so a delay read from the
 * settings file counts only if LoadSettings runs before Awake.
 */
#include "framework/AdsManager.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/DebuggableConsoleEvents.h"
#include "framework/DebuggableReflectionCore.h"
#include "framework/SettingsReader.h"

namespace Brisk {

// Reads 0 while no world exists, so the checks can be called without one.
float AdsManager::RealTime() {
    return Engine::World::currentOrNull() ? Engine::Time::realtimeSinceStartup() : 0.0f;
}

// The interval test is strict: after a show at 100 with an interval of 30, a request at 130 is
// refused and one at 130.5 passes.
bool AdsManager::CanDisplayInterstitial() const {
    // Subtracting the lowest float gives a huge finite number, never an overflow.
    return RealTime() - _lastInterstitialTime > minTimeBetweenInterstitials &&
           InterstitialEnabled && AdsEnabled;
}

// Even with an interval of 0, a second request at the same clock reading is refused, since 0 > 0
// is false.
bool AdsManager::CanDisplayRewarded() const {
    return RealTime() - _lastRewardedTime > minTimeBetweenRewarded && RewardedEnabled && AdsEnabled;
}

bool AdsManager::CanDisplayBanner() const { return BannersEnabled && AdsEnabled; }

bool AdsManager::TryShowInterstitial(const std::string& /*placementId*/) {
    if (!CanDisplayInterstitial()) return false;
    // Stamped when permission is given, not when the advert opens, so a caller that gets true and
    // shows nothing still uses up the interval.
    _lastInterstitialTime = RealTime();
    return true;
}

bool AdsManager::TryShowRewardVideo(const std::string& /*placementName*/,
                                    const std::string& /*placementId*/) {
    if (!CanDisplayRewarded()) return false;
    _lastRewardedTime = RealTime();
    return true;
}

// The colour is stored even while banners are switched off; the result only tells whether one may
// be shown.
bool AdsManager::LoadBanner(Engine::Color backgroundColor) {
    // The advert service cannot draw a see-through banner; transparent means "no colour".
    bannerBackgroundColor = backgroundColor.a == 0.0f ? Engine::Color::white() : backgroundColor;
    return CanDisplayBanner();
}

// The advert intervals are measured in real time, so they keep running while the scale is 0.
void AdsManager::OnInterstitialAdOpened() { Engine::Time::SetTimeScale(0.0f); }

void AdsManager::OnInterstitialAdClosed() { Engine::Time::SetTimeScale(1.0f); }

void AdsManager::OnRewardedVideoAdStarted(const std::string& /*placement*/) {
    Engine::Time::SetTimeScale(0.0f);
}

void AdsManager::OnRewardedVideoAdClosed(const std::string& /*placement*/) {
    Engine::Time::SetTimeScale(1.0f);
}

void AdsManager::OnBannerAdLoadedEvent(const std::string& /*placement*/) {}

void AdsManager::OnConsoleVisibilityChanged(bool /*visible*/) {}

void AdsManager::LoadSettings(const std::string& path) {
    const auto document = SettingsReader::ReadFile(path);
    if (!document) return;
    SettingsReader r(*document, path);
    // A new setting needs its key in this list as well as a read below, or it is reported as
    // unknown.
    r.ReportUnknownKeys({"InterstitialEnabled", "RewardedEnabled", "BannersEnabled", "AdsEnabled",
                         "minTimeBetweenInterstitials", "minTimeBetweenRewarded",
                         "interstitialAdsDelayFromAwake"});
    r.Bool("InterstitialEnabled", InterstitialEnabled);
    r.Bool("RewardedEnabled", RewardedEnabled);
    r.Bool("BannersEnabled", BannersEnabled);
    r.Bool("AdsEnabled", AdsEnabled);
    constexpr float aDay = 86400.0f;
    r.Float("minTimeBetweenInterstitials", minTimeBetweenInterstitials, 0.0f, aDay);
    r.Float("minTimeBetweenRewarded", minTimeBetweenRewarded, 0.0f, aDay);
    r.Float("interstitialAdsDelayFromAwake", interstitialAdsDelayFromAwake, 0.0f, aDay);
}

// The console's module visibility (whether its modules cover the game) is what matters to an
// advert; the console raises it on open and close while nothing is pinned.
void AdsManager::SubscribeToConsole() {
    OrvaGames::OrvaConsole::DebuggableConsoleEvents::OnModuleVisibilityChanged.Add(
        this, &AdsManager::OnConsoleVisibilityChanged);
}

void AdsManager::UnsubscribeFromConsole() {
    OrvaGames::OrvaConsole::DebuggableConsoleEvents::OnModuleVisibilityChanged.Remove(
        this, &AdsManager::OnConsoleVisibilityChanged);
}

void AdsManager::Awake() {
    // A duplicate returns before it subscribes or touches Instance, so the first manager stays in
    // charge.
    if (Instance && Instance.get() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    SubscribeToConsole();
    // Replaces the interval itself, not just one wait: with a delay of 60 and an interval of 30,
    // later interstitials are also 60 apart.
    if (interstitialAdsDelayFromAwake > 0.0f)
        minTimeBetweenInterstitials = interstitialAdsDelayFromAwake;
    Engine::DontDestroyOnLoad(gameObject());
    LoadBanner(Engine::Color::clear());
}

void AdsManager::OnDestroy() {
    // A duplicate never subscribed, so only the holder of Instance has something to undo.
    if (Instance.get() == this) UnsubscribeFromConsole();
}

}  // namespace Brisk

// The advert switches, for testers to flip from the console while the game runs.
ORVA_DEBUGGABLES(Brisk::AdsManager) {
    // The checks read these fields at each call, so a flipped switch counts from the next request.
    ORVA_FIELD(InterstitialEnabled, DebuggableFieldAttribute("Ads"));
    ORVA_FIELD(RewardedEnabled, DebuggableFieldAttribute("Ads"));
    ORVA_FIELD(BannersEnabled, DebuggableFieldAttribute("Ads"));
    ORVA_FIELD(AdsEnabled, DebuggableFieldAttribute("Ads"));
}
