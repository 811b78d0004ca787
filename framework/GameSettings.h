#pragma once
// Which optional interface features the game uses, an authored record read from
// content/settings/game.json. Every field defaults to false (or None).
//
//   {
//     "showVirtualStick": false,            // top HUD: the finger-following stick
//     "tutoOnStartScreen": "TapHold",       // eTutoOnScreen by name or number
//     "disableTapToPlayText": false,        // start screen: hide the tap-to-play message
//     "forceFpsCamera": false,              // top HUD: the twin sticks of first-person play
//     "showTikTokUI": true,                 // the live-stream overlay
//     "neutralCommentInContinue": false     // the overlay's comments after a game
//   }
//
// A missing file, a bad value or an unknown key logs one warning naming the file and the
// field, and the field keeps its default.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Brisk {

// The start screen's gesture hint. The top HUD shows the stick hint for VirtualStickTuto.
enum class eTutoOnScreen : int {
    None = 0,
    TapSwerve = 1,
    TapHold = 2,
    TapSlide = 3,
    VirtualStickTuto = 4,
};

class GameSettings {
public:
    static constexpr const char* contentFile = "settings/game.json";
    static constexpr std::array<std::string_view, 5> tutoNames = {"None", "TapSwerve", "TapHold",
                                                                  "TapSlide", "VirtualStickTuto"};

    bool showVirtualStick = false;
    eTutoOnScreen tutoOnStartScreen = eTutoOnScreen::None;
    bool disableTapToPlayText = false;
    bool forceFpsCamera = false;
    bool showTikTokUI = false;
    bool neutralCommentInContinue = false;

    static GameSettings FromJson(const nlohmann::json& document, const std::string& fileName);
    // The defaults (with a warning) when the file cannot be read or parsed.
    static GameSettings FromFile(const std::string& path);
    static GameSettings FromContent();
};

}  // namespace Brisk
