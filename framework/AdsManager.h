#pragma once
// The game's advert gate: says whether an interstitial, a rewarded video or a banner may be
// shown, from four switches and minimum intervals in real time, and stops game time while a
// full-screen advert is open. No code of this game asks it to show anything yet; the advert
// service's callbacks land on the On... handlers.
//
// Authored in content/settings/ads.json (every key optional; a bad value or unknown key logs
// one warning naming the file and the field, and keeps the default):
//
//   {
//     "InterstitialEnabled": true, "RewardedEnabled": true, "BannersEnabled": true,
//     "AdsEnabled": true,
//     "minTimeBetweenInterstitials": 30,      // seconds of real time
//     "minTimeBetweenRewarded": 0,
//     "interstitialAdsDelayFromAwake": 0      // > 0: replaces minTimeBetweenInterstitials
//   }
//
// One lives per game and keeps its object across scene loads; one created while another is
// alive removes its object at the end of the frame.
#include <limits>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace Brisk {

class AdsManager : public Engine::Behaviour {
public:
    static inline Engine::Ref<AdsManager> Instance;
    static constexpr const char* contentFile = "settings/ads.json";

    // Switches; registered for the debug console (group "Ads") so testers can change them live.
    bool InterstitialEnabled = true;
    bool RewardedEnabled = true;
    bool BannersEnabled = true;
    bool AdsEnabled = true;  // master switch

    // Real time of the last advert shown. The lowest float makes the first of each kind pass
    // the interval test.
    float _lastInterstitialTime = std::numeric_limits<float>::lowest();
    float _lastRewardedTime = std::numeric_limits<float>::lowest();

    float minTimeBetweenInterstitials = 30.0f;  // seconds of real time
    float minTimeBetweenRewarded = 0.0f;
    float interstitialAdsDelayFromAwake = 0.0f;

    // The banner's background, as last asked for by LoadBanner (transparent stands for white).
    Engine::Color bannerBackgroundColor = Engine::Color::white();

    bool CanDisplayInterstitial() const;
    bool CanDisplayRewarded() const;
    bool CanDisplayBanner() const;

    // When allowed, note the time and return true.
    bool TryShowInterstitial(const std::string& placementId);
    bool TryShowRewardVideo(const std::string& placementName, const std::string& placementId);
    bool LoadBanner(Engine::Color backgroundColor);

    // Callbacks of the advert service.
    void OnInterstitialAdOpened();  // game time stops
    void OnInterstitialAdClosed();  // game time runs again
    void OnRewardedVideoAdStarted(const std::string& placement);
    void OnRewardedVideoAdClosed(const std::string& placement);
    void OnBannerAdLoadedEvent(const std::string& placement);
    // Subscribed to the debug console's module visibility: nothing to do while it shows.
    void OnConsoleVisibilityChanged(bool visible);

    // The authored fields from a settings file; the defaults (with a warning) when it cannot
    // be read.
    void LoadSettings(const std::string& path);

    // Claims Instance (or removes its object), subscribes to the console, applies
    // interstitialAdsDelayFromAwake, keeps its object across scene loads, loads the banner.
    void Awake() override;
    void OnDestroy() override;

private:
    // OnConsoleVisibilityChanged on the console's OnModuleVisibilityChanged, and back off.
    void SubscribeToConsole();
    void UnsubscribeFromConsole();
    static float RealTime();
};

}  // namespace Brisk
