#pragma once
// The demo's scene: the template spine with the follow camera, the levels of
// content/templates/demo (catalogue.json there; the level files in order when it cannot be
// used), and the bot under --autoplay. The caller adds the interface.
#include "templates/common/TemplateScene.h"

namespace Engine {
class Scene;
}

namespace Brisk::Demo {

void BuildDemoScene(Engine::Scene& scene, const TemplateSceneOptions& options);

}  // namespace Brisk::Demo
