#pragma once
// Colour controller of one renderer, the plain-colour variant of HSV_Controller for scene
// content: with a colour change it writes only the main colour (no saturation or value);
// without one it writes "_HSV_S" and "_HSV_V" like HSV_Controller. A body-skin controller
// also swaps the skin texture for its greyscale twin.
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "gameplay/HSV_Controller.h"

namespace Engine {
class Material;
class Renderer;
class Texture2D;
}  // namespace Engine

class HSV_Controller2 : public Engine::Behaviour {
public:
    bool needColorChange = false;
    Engine::Color targetColor = Engine::Color::white();
    // Written to "_HSV_S" and "_HSV_V" (1 leaves the colour as it is, 0 is grey / black).
    float targetS = 1.0f;
    float targetV = 1.0f;
    // Kept for authoring; not applied.
    float targetH = 0.0f;
    bool skinMat = false;
    int bodyMatID = 3;
    std::vector<TextureSwitcher> textureSwitchers;
    // The renderer on this controller's own object, taken when enabled.
    Engine::Ref<Engine::Renderer> renderer;
    // Greyscale texture chosen for the body skin (null when no pair matched).
    std::shared_ptr<Engine::Texture2D> bodyGrayscaleTex;

    // Applies the targets to the renderer's own material copies; with several materials the
    // copies go through `materials` (a caller's scratch array) and are assigned back.
    void ChangeColor(std::vector<std::shared_ptr<Engine::Material>>& materials);

    void OnEnable() override;
};
