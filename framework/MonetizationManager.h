#pragma once
// The entry point of the advert service. This game shows no adverts of its own accord, so the
// operations do nothing; the service's SDK key and advert unit ids are deployment settings,
// read from content/settings/monetization.json rather than written into the code:
//
//   {
//     "sdkKey": "<86 letters, digits, '-' or '_'>",
//     "interstitialAdUnitId": "<16 lower-case hex digits>",
//     "rewardedAdUnitId": "<16 lower-case hex digits>",
//     "bannerAdUnitId": "<16 lower-case hex digits>"
//   }
//
// A value of the wrong shape logs one warning naming the file and the field and is left
// empty, so a mistyped key never reaches the service.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace Brisk::Monetization {

class MonetizationManager : public Engine::Behaviour {
public:
    static constexpr const char* contentFile = "settings/monetization.json";
    static constexpr std::size_t sdkKeyLength = 86;
    static constexpr std::size_t adUnitIdLength = 16;

    std::string sdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;

    static bool IsValidSdkKey(std::string_view key);
    static bool IsValidAdUnitId(std::string_view id);

    // Reads and checks the four settings; a missing file leaves them empty with a warning.
    void LoadSettings(const std::string& path);

    void Initialize();
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void ShowBannerAd(bool isActive);
};

}  // namespace Brisk::Monetization
