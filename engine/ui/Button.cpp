/*
 * Raises onClick for clicks while the button is interactable, and finds where a named button can
 * be pressed by casting a ray at its centre through the world's canvas system. Nothing is stored
 * between calls, so a returned point fits only the current layout.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

std::optional<Vector2> Button::PressPointOnTop(const std::vector<std::string>& names,
                                               bool* anyNamed) {
    if (anyNamed) *anyNamed = false;
    auto* canvases = CanvasSystem::Of(World::currentOrNull());
    for (const std::string& name : names) {
        for (Button* button : FindObjectsOfType<Button>()) {
            if (button->gameObject()->name != name) continue;
            if (anyNamed) *anyNamed = true;
            if (!button->isActiveAndEnabled() || !button->IsInteractable() || !canvases) continue;
            auto* rect = RectTransform::Find(button->gameObject());
            if (!rect) continue;
            const Vector2 centre = rect->worldRect().center();
            Graphic* top = canvases->Raycast(centre);
            // The hit graphic may be a child such as a label, so anything in the button's subtree
            // counts.
            if (!top || !top->transform()->IsChildOf(button->transform())) continue;
            return Canvas::CanvasToScreenPoint(centre);
        }
    }
    return std::nullopt;
}

}  // namespace Engine::UI
