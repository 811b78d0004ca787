#pragma once
// A component that takes part in the canvas pass: the canvas system walks every active canvas
// tree (parents before children) before pointer events and again before drawing, so layout,
// safe areas and widget visuals are current when touched and when drawn.
namespace Engine::UI {

class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    // Before the children's turn: a layout group places its children here.
    virtual void CanvasUpdate() {}
    // After the children's turn: a scroll view clamps its content once that is laid out.
    virtual void CanvasUpdateAfterChildren() {}
    // True when the children are cut to this object's rect (drawing and pointer hits alike).
    virtual bool ClipsChildren() const { return false; }
};

}  // namespace Engine::UI
