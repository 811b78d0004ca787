#pragma once
// An on/off switch: a tap flips isOn and raises onValueChanged with the new value; `graphic`
// (a checkmark) is shown only while on. In a ToggleGroup, turning one on turns the others off,
// and unless the group allows it the last one on cannot be turned off.
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    // Joins `group` (null leaves the current one). Joining while on turns the others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& eventData) override;
    void CanvasUpdate() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace Engine::UI
