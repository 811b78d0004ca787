#pragma once
// The game's identity and frame rate, an authored record read from
// content/settings/build.json. The game reads gameName (the start screen's title), targetFPS
// (set at boot) and storeURL (the settings screen's rate button); the rest identifies the
// build for the stores.
//
//   {
//     "gameIcon": "icons/app.png",           // picture path or null; not read by the game
//     "gameName": "Brisk Thrower",
//     "companyName": "Brisk Games",
//     "bundleID": "com.briskgames.thrower",
//     "gameVersion": "1.0",
//     "targetFPS": 60,                       // 1..1000, or -1 for as fast as possible
//     "storeURL": "market://details?id=com.briskgames.thrower"
//   }
//
// Every key is optional; without storeURL the link is the store page of bundleID. A storeURL
// the platform would refuse to open (see Engine::Services) warns and falls back likewise. A missing
// file, a bad value or an unknown key logs one warning naming the file and the field, and the field
// keeps the default below.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Brisk {

class BuildSettings {
public:
    // Where the game's record lives, relative to the content folder.
    static constexpr const char* contentFile = "settings/build.json";

    std::string gameIcon;  // path of the picture; empty for none
    std::string gameName = "Write Name Here";
    std::string companyName = "Tallow Games";
    std::string bundleID = "com.Tallow.GameName";
    std::string gameVersion = "0.1";
    // Frames per second the loop aims at; the touch controller's swipe history spans this
    // many frames.
    int targetFPS = 60;
    // The game's page on the store, opened by the rate button.
    std::string storeURL = StorePage(bundleID);

    // The store's deep link to the page of the application package `bundleID`.
    static std::string StorePage(const std::string& bundleID);

    // The fields of `document` over the defaults; `fileName` prefixes every warning.
    static BuildSettings FromJson(const nlohmann::json& document, const std::string& fileName);
    // Reads the file; the defaults (with a warning) when it cannot be read or parsed.
    static BuildSettings FromFile(const std::string& path);
    // The game's own record, from the content folder.
    static BuildSettings FromContent();
};

}  // namespace Brisk
