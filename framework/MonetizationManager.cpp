/*
 * Loads four advert credentials from a JSON file and keeps only those that pass a shape check.
 * LoadSettings empties all four, then handles each field on its own, so one bad value does not
 * cost the others. The checks cover length and characters alone: a well-formed key that belongs to
 * nobody still passes.
 */
#include "framework/MonetizationManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/SettingsReader.h"

namespace Brisk::Monetization {

bool MonetizationManager::IsValidSdkKey(std::string_view key) {
    return key.size() == sdkKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

// Upper-case digits are refused: "0123456789ABCDEF" has the right length but fails at 'A'.
bool MonetizationManager::IsValidAdUnitId(std::string_view id) {
    return id.size() == adUnitIdLength && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

void MonetizationManager::LoadSettings(const std::string& path) {
    // Cleared before the file is read, so a failed reload leaves no values from an earlier load.
    sdkKey.clear();
    interstitialAdUnitId.clear();
    rewardedAdUnitId.clear();
    bannerAdUnitId.clear();
    const auto document = SettingsReader::ReadFile(path);
    if (!document) return;
    SettingsReader r(*document, path);
    r.ReportUnknownKeys({"sdkKey", "interstitialAdUnitId", "rewardedAdUnitId", "bannerAdUnitId"});

    // The values are not echoed in warnings: they are the deployment's credentials.
    const auto read = [&](const char* field, std::string& out, bool (*valid)(std::string_view),
                          const char* shape) {
        // Held in a local until the check passes, so a refused value never reaches the member.
        std::string value;
        if (!r.Find(field)) {
            r.Warn(field, std::string("missing; expected ") + shape);
            return;
        }
        if (!r.String(field, value)) return;
        if (!valid(value)) {
            // The count can equal the expected one: 16 characters with one 'G' among them are
            // reported as 16 of another shape.
            r.Warn(field, std::string("expected ") + shape + ", got " +
                              std::to_string(value.size()) +
                              " characters of another shape; left empty");
            return;
        }
        out = std::move(value);
    };
    read("sdkKey", sdkKey, &IsValidSdkKey, "86 letters, digits, '-' or '_'");
    read("interstitialAdUnitId", interstitialAdUnitId, &IsValidAdUnitId,
         "16 lower-case hexadecimal digits");
    read("rewardedAdUnitId", rewardedAdUnitId, &IsValidAdUnitId,
         "16 lower-case hexadecimal digits");
    read("bannerAdUnitId", bannerAdUnitId, &IsValidAdUnitId, "16 lower-case hexadecimal digits");
}

void MonetizationManager::Initialize() {}

void MonetizationManager::ShowInterstitialAd() {}

void MonetizationManager::ShowRewardedAd() {}

void MonetizationManager::ShowBannerAd(bool /*isActive*/) {}

}  // namespace Brisk::Monetization
