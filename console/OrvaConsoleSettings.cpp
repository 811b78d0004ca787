/*
 * Finds and reads the console's settings file, keeping two failures apart: no file gives nullopt,
 * while a file that yields no document gives the default settings.
 */
#include "console/OrvaConsoleSettings.h"

#include <array>
#include <filesystem>
#include <string_view>

#include "engine/Application.h"
#include "framework/SettingsReader.h"

namespace OrvaGames::OrvaConsole {

std::string OrvaConsoleSettings::ContentFileOf(const std::string& resourcePath) {
    constexpr std::string_view folder = "Orva Console/";
    std::string rest = resourcePath;
    // Only a leading folder is dropped, so "Orva Console/Name" and "Name" both lead to
    // console/Name.json.
    if (rest.rfind(folder, 0) == 0) rest = rest.substr(folder.size());
    return Engine::Application::ContentFile("console/" + rest + ".json");
}

std::optional<OrvaConsoleSettings> OrvaConsoleSettings::GetOrCreateSettings() {
    return Load(ContentFileOf(ResourcePath));
}

std::optional<OrvaConsoleSettings> OrvaConsoleSettings::Load(const std::string& file) {
    std::error_code ec;
    // With ec the check reports errors without throwing, and a path that can't be examined counts
    // as missing.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto document = Brisk::SettingsReader::ReadFile(file);
    OrvaConsoleSettings settings;
    if (!document) return settings;
    Brisk::SettingsReader r(*document, file);
    r.ReportUnknownKeys({"activatorMode", "activatorSize"});
    static constexpr std::array<std::string_view, 4> modes = {"TopLeft", "TopRight", "BottomLeft",
                                                              "BottomRight"};
    r.Enum("activatorMode", settings.activatorMode, modes);
    r.Float("activatorSize", settings.activatorSize, 20.0f, 600.0f);
    return settings;
}

}  // namespace OrvaGames::OrvaConsole
