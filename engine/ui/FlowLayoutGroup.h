#pragma once
// Places its active children like words in a paragraph: left to right from the top-left
// padding corner, with `spacing` between them, starting a new row when the next child would
// cross the right padding; rows are spacing.y apart and as tall as their tallest child. Each
// child keeps its own size (sizeDelta); its anchors are set to the parent's upper-left corner.
//
// childAlignment places each row (left, centre, right) and the block of rows (upper, middle,
// lower) in the padded area; within a row, children line up along the row's top, middle or
// bottom the same way. With fitHeight the group's own height follows its rows (a scroll view's
// content growing with its items).
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/render/Canvas2D.h"
#include "engine/ui/ICanvasElement.h"

namespace Engine::UI {

class FlowLayoutGroup : public Behaviour, public ICanvasElement {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    Vector2 spacing;
    TextAlignment childAlignment = TextAlignment::UpperLeft;
    bool fitHeight = false;

    // Places the children now (the canvas pass does it every frame).
    void ApplyLayout();
    // Height the rows need, padding included, for the current width.
    float preferredHeight() const;

    void Awake() override;
    void CanvasUpdate() override { ApplyLayout(); }

private:
    template <class F>
    float Flow(float width, F&& place) const;
};

}  // namespace Engine::UI
