#pragma once
// The root of a widget tree, drawn over the 3D scene. A canvas fills the screen in canvas
// units: the screen's height is always 1920 units and its width follows the aspect ratio
// (1080 x 1920 pixels give 1080 x 1920 units, 1080 x 2340 give about 886 x 1920), so layouts
// authored for a 1920-high portrait screen keep their proportions on every phone.
//
// Canvases draw in sortingOrder (lower first; equal orders in the order they were enabled);
// within a canvas, parents draw before their children and siblings in order, so later widgets
// are on top and take pointers first. A canvas under another canvas is part of that canvas's
// tree. Enabling a canvas installs the world's CanvasSystem and EventSystem.
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace Engine::UI {

class RectTransform;

class Canvas : public Behaviour {
public:
    static constexpr float kReferenceHeight = 1920.0f;

    // A new root object with a Canvas (and its RectTransform).
    static Canvas* Create(std::string name = "Canvas", int sortingOrder = 0);

    int sortingOrder = 0;

    // Canvas size in units for the current screen.
    static Vector2 size();
    // Screen pixels per canvas unit (1 on a 1920-pixel-high screen).
    static float scaleFactor();
    static Vector2 ScreenToCanvasPoint(const Vector2& pixels);
    static Vector2 CanvasToScreenPoint(const Vector2& units);

    RectTransform* rectTransform();
    // Not inside another enabled canvas.
    bool isRootCanvas() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine::UI
