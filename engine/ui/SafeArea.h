#pragma once
// Fits its object's rect to the screen's safe area (Screen::safeArea, the part clear of
// notches, rounded corners and the home bar), refreshed every canvas pass, so a HUD placed
// under it never hides its buttons under a notch. Best put on a full-screen child of the
// canvas; everything placed inside it follows.
#include "engine/Component.h"
#include "engine/ui/ICanvasElement.h"

namespace Engine::UI {

class SafeArea : public Behaviour, public ICanvasElement {
public:
    // Sets the anchors (the offsets become zero) so the rect covers the safe area.
    void Apply();
    void Awake() override;
    void CanvasUpdate() override { Apply(); }
};

}  // namespace Engine::UI
