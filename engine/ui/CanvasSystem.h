#pragma once
// The world's interface pass. It keeps the enabled canvases and, once per frame:
// - the canvas pass (ICanvasElement hooks down every active canvas tree: layout groups, safe
//   areas, widget visuals), run by the EventSystem before pointers and again before drawing;
// - drawing, just before the renderer runs (WorldSystem::BeforeRender): the 2D layer's units
//   are set to canvas units and every graphic is drawn through Canvas2D, canvases by sorting
//   order, each tree parents first, cut to the clip rects of masks and scroll views;
// - raycasts: the topmost graphic that takes pointers at a canvas point (the last drawn wins).
//
// Without a renderer in the world (tests, tools) nothing takes the 2D layer at the end of a
// frame; it is then emptied when the next frame's input is polled, so it shows exactly one
// frame and never grows.
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/World.h"
#include "engine/render/Canvas2D.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

class Canvas;
class Graphic;

class CanvasSystem : public WorldSystem {
public:
    // The world's canvas system (added with the world's EventSystem on first use).
    static CanvasSystem& Install(World& world);
    static CanvasSystem* Of(World* world);
    ~CanvasSystem() override;

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Enabled root canvases in drawing order (lowest sorting order first).
    const std::vector<Canvas*>& SortedCanvases();

    // Runs the ICanvasElement hooks over every active canvas tree.
    void UpdateCanvases();
    // Draws every canvas into Canvas2D (canvas units).
    void DrawCanvases();
    // The topmost enabled raycast-target graphic at `point` (canvas units), or null.
    Graphic* Raycast(const Vector2& point);
    // Every enabled raycast-target graphic at `point` (canvas units), topmost first, appended
    // to `out` (the first one is what Raycast answers).
    void RaycastAll(const Vector2& point, std::vector<Graphic*>& out);

    void PollInput() override;
    void BeforeRender() override;

private:
    explicit CanvasSystem(World& world) : world_(world) {}

    struct Entry {
        Ref<Canvas> canvas;
        std::uint64_t order;
    };
    void Draw(GameObject& go, const RectTransform::Placement& parent, float alpha);
    // The topmost hit under `go`; with `all`, every hit is appended to it and null returned.
    Graphic* Hit(GameObject& go, const RectTransform::Placement& parent, const Vector2& point,
                 bool blocks, const Rect* clip, std::vector<Graphic*>* all = nullptr);

    // Hands what a graphic drew since `mark` to the enabled mesh effects, then draws their mesh.
    void ApplyMeshModifiers(const std::vector<IMeshModifier*>& modifiers, int mark);

    World& world_;
    std::vector<Entry> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<Entry*> sortScratch_;
    std::vector<Ref<Canvas>> updateScratch_;
    std::vector<Rect> clips_;  // the clip rects in force while drawing
    std::uint64_t nextOrder_ = 0;
    bool sizeSet_ = false;
    // The mesh stage's buffers, kept between frames so steady frames allocate nothing.
    VertexHelper mesh_;
    std::vector<CanvasVertex> drawn_;
    std::vector<const Texture2D*> drawnTextures_;  // Canvas2D's units were switched to canvas units
};

}  // namespace Engine::UI
