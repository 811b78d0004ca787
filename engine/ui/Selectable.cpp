/*
 * Turns pointer events into feedback. The handlers only keep two flags, pointer down and pointer
 * inside, and ApplyState derives the state from them and pushes tint and scale to the graphic and
 * rect. CanvasUpdate repeats this, so a change to interactable or to an enclosing CanvasGroup
 * shows without any event.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    return SelectionState::Normal;
}

void Selectable::Awake() { RectTransform::Of(gameObject()); }

void Selectable::OnDisable() {
    // Forgets a press in progress, so the widget does not come back looking pressed.
    pointerDown_ = pointerInside_ = false;
    ApplyState();
}

void Selectable::CanvasUpdate() { ApplyState(); }

void Selectable::ApplyState() {
    RectTransform* rt = RectTransform::Find(gameObject());
    // Left unset, the target is the object's first graphic, whenever that is added.
    if (!targetGraphic.wasAssigned() && rt && !rt->parts().graphics.empty())
        targetGraphic = rt->parts().graphics.front();
    SelectionState state = currentState();
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint)
        g->SetStateTint(state == SelectionState::Disabled  ? disabledColor
                        : state == SelectionState::Pressed ? pressedColor
                                                           : normalColor);
    // Set whatever the transition, so the press scale also works with Transition::None.
    if (rt) rt->visualScale = state == SelectionState::Pressed ? pressScale : 1.0f;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A press begun while disabled is not recorded; becoming interactable under the finger will
    // not show it pressed.
    if (!IsInteractable()) return;
    pointerDown_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Cleared even when not interactable, so a press cannot outlive its release.
    pointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    ApplyState();
}

}  // namespace Engine::UI
