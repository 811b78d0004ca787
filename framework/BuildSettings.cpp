/*
 * Lays the values of a JSON document over the record's defaults, one checked field at a time.
 * FromContent finds the path, FromFile reads it and FromJson fills the record, so a caller gets a
 * usable record even when the file cannot be read.
 */
#include "framework/BuildSettings.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/platform/Services.h"
#include "framework/SettingsReader.h"

namespace Brisk {

BuildSettings BuildSettings::FromJson(const nlohmann::json& document, const std::string& fileName) {
    BuildSettings s;
    SettingsReader r(document, fileName);
    r.ReportUnknownKeys({"gameIcon", "gameName", "companyName", "bundleID", "gameVersion",
                         "targetFPS", "storeURL"});
    // The icon is optional: null says "none" as plainly as an absent key.
    if (const nlohmann::json* icon = r.Find("gameIcon"); icon && !icon->is_null())
        r.String("gameIcon", s.gameIcon);
    r.String("gameName", s.gameName);
    r.String("companyName", s.companyName);
    r.String("bundleID", s.bundleID);
    r.String("gameVersion", s.gameVersion);
    // -1 is picked out first because it lies outside the 1 to 1000 that the range check accepts.
    if (const nlohmann::json* fps = r.Find("targetFPS"); fps && *fps == -1)
        s.targetFPS = -1;
    else
        r.Int("targetFPS", s.targetFPS, 1, 1000);
    // Derived again here, after bundleID is read, because the member's initialiser used the
    // default bundleID. A refused or absent storeURL leaves this link standing.
    s.storeURL = StorePage(s.bundleID);
    if (std::string url; r.String("storeURL", url)) {
        if (Engine::Services::IsOpenableURL(url))
            s.storeURL = url;
        else
            r.Warn("storeURL", "not a web or store link the game can open");
    }
    return s;
}

std::string BuildSettings::StorePage(const std::string& bundleID) {
    return "market://details?id=" + bundleID;
}

BuildSettings BuildSettings::FromFile(const std::string& path) {
    const auto document = SettingsReader::ReadFile(path);
    return document ? FromJson(*document, path) : BuildSettings{};
}

BuildSettings BuildSettings::FromContent() {
    return FromFile(Engine::Application::ContentFile(contentFile));
}

}  // namespace Brisk
