/*
 * Checks a template folder in two passes. The first runs each level file through its template's
 * reader, which adds its problems to the list. The second registers the folder's levels as prefabs
 * and loads the catalogue under a log capture, turning the logged warnings and errors into further
 * problems. Registration has to come first, because the catalogue refers to levels by name.
 */
#include "templates/common/TemplateContentCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/Debug.h"
#include "framework/LevelSettings.h"
#include "templates/demo/DemoLevelData.h"
#include "templates/joystick/JoystickGround.h"
#include "templates/runner/RunnerTrack.h"

namespace Brisk {

namespace fs = std::filesystem;

std::string TemplateOfFolder(const std::string& folder) {
    // A trailing slash leaves the normalised path without a file name, so the parent's name is
    // taken: "levels/runner" and "levels/runner/" both give "runner".
    const std::string name =
        fs::path(folder).lexically_normal().filename().string().empty()
            ? fs::path(folder).lexically_normal().parent_path().filename().string()
            : fs::path(folder).lexically_normal().filename().string();
    for (const char* t : {"runner", "joystick", "demo"})
        if (name == t) return t;
    return {};
}

// `files` is added to and not reset, so a caller can total several folders. The catalogue counts
// as a file too.
std::vector<std::string> CheckTemplateFolder(const std::string& folder, int& files) {
    std::vector<std::string> problems;
    const std::string kind = TemplateOfFolder(folder);
    std::vector<std::string> paths;
    std::error_code ec;
    // With the error code a missing folder ends the loop without throwing; the list stays empty
    // and the absent catalogue is reported below.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") paths.push_back(it->path().string());
    std::sort(paths.begin(), paths.end());
    bool catalogue = false;
    for (const std::string& path : paths) {
        ++files;
        if (fs::path(path).stem() == "catalogue") {
            catalogue = true;
            continue;
        }
        if (kind == "runner") RunnerTrack::FromFile(path, &problems);
        if (kind == "joystick") JoystickGround::FromFile(path, &problems);
        if (kind == "demo") Demo::DemoLevelData::FromFile(path, &problems);
    }
    if (!catalogue) {
        problems.push_back(fs::path(folder).filename().string() +
                           ": catalogue.json: missing; the levels are played in file order");
        return problems;
    }
    // The catalogue names the levels registered from the files beside it.
    {
        // Registering reads the same level files again, and their problems are already in the
        // list, so this capture is never looked at. The block ends it before the catalogue's own
        // capture begins.
        Engine::LogCapture quiet;
        if (kind == "runner") RunnerTrack::RegisterTracks(folder);
        if (kind == "joystick") JoystickGround::RegisterGrounds(folder);
        if (kind == "demo") Demo::DemoLevelData::RegisterLevels(folder);
    }
    Engine::LogCapture log;
    std::optional<LevelSettings> settings =
        LevelSettings::FromFile((fs::path(folder) / "catalogue.json").string());
    for (const Engine::LogEntry& e : log.Entries())
        if (e.type == Engine::LogType::Warning || e.type == Engine::LogType::Error)
            problems.push_back(e.message);
    if (!settings) {
        // The general line is added only when nothing was logged that could explain the failure.
        if (log.Entries().empty()) problems.push_back("catalogue.json: cannot be read");
    } else if (!settings->CheckHasLevels()) {
        problems.push_back("catalogue.json: names no playable level");
    }
    return problems;
}

}  // namespace Brisk
