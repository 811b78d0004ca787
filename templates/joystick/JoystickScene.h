#pragma once
// The joystick template's scene: the template spine with the follow camera, the virtual
// joystick writing the shared "PlayerJoystick" slot, the levels of content/templates/joystick
// (catalogue.json there; the level files in order when it cannot be used), and the bot under
// --autoplay. The caller adds the interface.
#include "templates/common/TemplateScene.h"

namespace Engine {
class Scene;
}

namespace Brisk {

void BuildJoystickScene(Engine::Scene& scene, const TemplateSceneOptions& options);

}  // namespace Brisk
