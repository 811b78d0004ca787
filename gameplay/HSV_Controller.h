#pragma once
// Colour controller of one renderer of a character: pushes a target colour and a target
// saturation and value ("_HSV_S", "_HSV_V") into the renderer's materials. The enemy greys out
// on death through ChangeColor; a body-skin controller also swaps the skin texture for its
// greyscale twin.
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace Engine {
class Material;
class Renderer;
class Texture2D;
}  // namespace Engine

// A texture and its greyscale twin.
struct TextureSwitcher {
    std::shared_ptr<Engine::Texture2D> originalTex;
    std::shared_ptr<Engine::Texture2D> grayscaleTex;
};

class HSV_Controller : public Engine::Behaviour {
public:
    // Apply targetColor as well as saturation and value.
    bool needColorChange = false;
    Engine::Color targetColor = Engine::Color::white();
    // Written to "_HSV_S" and "_HSV_V" (1 leaves the colour as it is, 0 is grey / black).
    float targetS = 1.0f;
    float targetV = 1.0f;
    // Kept for authoring; not applied.
    float targetH = 0.0f;
    // The renderer carries the body skin in slot bodyMatID.
    bool skinMat = false;
    int bodyMatID = 3;
    std::vector<TextureSwitcher> textureSwitchers;
    // The renderer on this controller's own object, taken when enabled.
    Engine::Ref<Engine::Renderer> renderer;
    // Greyscale texture chosen for the body skin (null when no pair matched).
    std::shared_ptr<Engine::Texture2D> bodyGrayscaleTex;

    // Applies the targets to the renderer's own material copies. With several materials the
    // copies go through `materials` (a caller's scratch array) and are assigned back.
    void ChangeColor(std::vector<std::shared_ptr<Engine::Material>>& materials);

    void OnEnable() override;
};
