#pragma once
// What every template scene shares: the game hub, the save manager, the touch controller, the
// level manager with a catalogue of the template's levels and its game container, the scene's
// camera wrapped in a CameraController (the interface's camera manager publishes it), a sun, and
// (for --autoplay) the scripted touch source the bot pushes into.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/LevelSettings.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Brisk {

class LevelManager;

struct TemplateSceneOptions {
    bool autoplay = false;  // a bot plays
    std::uint32_t autoplaySeed = 1;
    // Played instead of the template's content catalogue when set (tests, benchmarks).
    std::optional<LevelSettings> catalogue;
};

// `camera`: the scene's camera (it gets a CameraController).
// `maxDistanceStartToDrag`: how far (normalised) the Controller's drag anchor lags behind the
// finger; 0 keeps it on the finger.
LevelManager* BuildTemplateSpine(LevelSettings catalogue, Engine::Camera* camera,
                                 float maxDistanceStartToDrag = 0.0f);
// Installs a scripted touch source for the bot (in place of any other), or for headless runs
// that have none.
void InstallTemplateTouchSource(bool autoplay);
// A Bar catalogue of the given level prefabs, each a Normal level.
LevelSettings TemplateCatalogue(const std::vector<std::string>& levelPrefabs);
// Reads a catalogue file of the content folder; when it cannot be read or names no playable
// level, the fallback (which the caller builds from the prefabs it registered) is used, with
// one warning.
LevelSettings TemplateCatalogueFromFile(const std::string& contentFile, LevelSettings fallback);

}  // namespace Brisk
