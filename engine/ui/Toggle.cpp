/*
 * Holds the on/off state and keeps it in step with the group and the checkmark. Taps and SetIsOn
 * meet in Set, which applies the group's rule, switches the others off, then raises its own event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine::UI {

void Toggle::SetGroup(ToggleGroup* group) {
    // Left first, or the old group would go on switching this toggle off.
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = group;
    if (!group) return;
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this, true);
}

void Toggle::Set(bool value, bool notify) {
    bool was = isOn_;
    ToggleGroup* g = group_.get();
    // The group's last toggle on stays on unless the group allows none.
    if (!value && g && !g->allowSwitchOff && was && !g->AnyOtherOn(this)) value = true;
    // A refused switch-off ends here too: value was put back to true, so no event is raised.
    if (value == was) return;
    // Changed before any event, so handlers of the other toggles already see this one on.
    isOn_ = value;
    if (value && g) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn_) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::CanvasUpdate() {
    Selectable::CanvasUpdate();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

}  // namespace Engine::UI
