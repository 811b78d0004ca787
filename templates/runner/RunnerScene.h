#pragma once
// The runner template's scene: the template spine with the follow camera rig, the tracks of
// content/templates/runner (each a level of the catalogue in catalogue.json there; the tracks
// in file order when it cannot be used), and the bot under --autoplay. The interface (start
// screen, top HUD, end screen) is added by the caller, as for the shooter.
#include "templates/common/TemplateScene.h"

namespace Engine {
class Scene;
}

namespace Brisk {

void BuildRunnerScene(Engine::Scene& scene, const TemplateSceneOptions& options);

}  // namespace Brisk
