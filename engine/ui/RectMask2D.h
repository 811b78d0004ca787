#pragma once
// Cuts the drawing of its children to its rect (through Canvas2D's clip rects), and pointers
// outside the rect do not reach them either. A ScrollRect clips its content the same way.
#include "engine/Component.h"
#include "engine/ui/ICanvasElement.h"

namespace Engine::UI {

class RectMask2D : public Behaviour, public ICanvasElement {
public:
    bool ClipsChildren() const override { return true; }
    void Awake() override;
};

}  // namespace Engine::UI
