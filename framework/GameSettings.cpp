/*
 * Builds the settings record in three steps: FromContent locates the file, FromFile reads it, and
 * FromJson copies each known key over a record that starts from the defaults.
 */
#include "framework/GameSettings.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "framework/SettingsReader.h"

namespace Brisk {

GameSettings GameSettings::FromJson(const nlohmann::json& document, const std::string& fileName) {
    GameSettings s;
    SettingsReader r(document, fileName);
    // This list must name each key read below: a new setting needs both entries, or its key is
    // reported as unknown.
    r.ReportUnknownKeys({"showVirtualStick", "tutoOnStartScreen", "disableTapToPlayText",
                         "forceFpsCamera", "showTikTokUI", "neutralCommentInContinue"});
    r.Bool("showVirtualStick", s.showVirtualStick);
    r.Enum("tutoOnStartScreen", s.tutoOnStartScreen, tutoNames);
    r.Bool("disableTapToPlayText", s.disableTapToPlayText);
    r.Bool("forceFpsCamera", s.forceFpsCamera);
    r.Bool("showTikTokUI", s.showTikTokUI);
    r.Bool("neutralCommentInContinue", s.neutralCommentInContinue);
    return s;
}

GameSettings GameSettings::FromFile(const std::string& path) {
    const auto document = SettingsReader::ReadFile(path);
    return document ? FromJson(*document, path) : GameSettings{};
}

GameSettings GameSettings::FromContent() {
    return FromFile(Engine::Application::ContentFile(contentFile));
}

}  // namespace Brisk
