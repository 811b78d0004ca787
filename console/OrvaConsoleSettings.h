#pragma once
// The summoning button's settings: which screen corner it sits in and its side length. Read
// at run time from the content resource "Orva Console/OrvaConsoleSettings", which is the file
// content/console/OrvaConsoleSettings.json:
//
//   { "activatorMode": "TopLeft",   // TopLeft, TopRight, BottomLeft or BottomRight
//     "activatorSize": 100 }        // canvas units (a screen is 1920 high), 20..600
//
// A missing file yields no settings (the button keeps its built-in corner and size); a bad
// value logs one warning naming the file and the field and keeps that field's default.
#include <optional>
#include <string>

#include "console/Activator.h"

namespace OrvaGames::OrvaConsole {

struct OrvaConsoleSettings {
    static constexpr const char* AssetPath =
        "Assets/Resources/Orva Console/OrvaConsoleSettings.asset";
    static constexpr const char* ResourcePath = "Orva Console/OrvaConsoleSettings";

    AnchorMode activatorMode = AnchorMode::TopLeft;
    float activatorSize = 100;

    // Loads the resource, or nothing when it is absent.
    static std::optional<OrvaConsoleSettings> GetOrCreateSettings();
    // The content file a resource path names ("Orva Console/X" -> console/X.json).
    static std::string ContentFileOf(const std::string& resourcePath);
    static std::optional<OrvaConsoleSettings> Load(const std::string& file);
};

}  // namespace OrvaGames::OrvaConsole
