#pragma once
// The game's identity and frame rate, an authored record read from
// content/settings/build.json. Only gameName (the start screen's title) and targetFPS (set
// at boot) are read by the game; the rest identifies the build for the stores.
//
//   {
//     "gameIcon": "icons/app.png",           // picture path or null; not read by the game
//     "gameName": "Brisk Thrower",
//     "companyName": "Brisk Games",
//     "bundleID": "com.briskgames.thrower",
//     "gameVersion": "1.0",
//     "targetFPS": 60                        // 1..1000, or -1 for as fast as possible
//   }
//
// Every key is optional. A missing file, a bad value or an unknown key logs one warning
// naming the file and the field, and the field keeps the default below.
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

    // The fields of `document` over the defaults; `fileName` prefixes every warning.
    static BuildSettings FromJson(const nlohmann::json& document, const std::string& fileName);
    // Reads the file; the defaults (with a warning) when it cannot be read or parsed.
    static BuildSettings FromFile(const std::string& path);
    // The game's own record, from the content folder.
    static BuildSettings FromContent();
};

}  // namespace Brisk
