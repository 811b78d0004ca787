#pragma once
// Makes its toggles exclusive: at most one is on (a tab bar, a choice of quality settings).
// Without allowSwitchOff exactly one is on: the group turns its first toggle on at Start when
// none is, and a tap on the one that is on leaves it on.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Engine::UI {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    // Toggles join with Toggle::SetGroup, which calls these.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle off (raising their events when `notify`).
    void NotifyToggleOn(Toggle* toggle, bool notify = true);

    bool AnyTogglesOn() const;
    bool AnyOtherOn(const Toggle* toggle) const;
    Toggle* GetFirstActiveToggle() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off, whether or not the group allows it.
    void SetAllTogglesOff(bool notify = true);
    // One toggle on when the group needs one; the first of several on when more are.
    void EnsureValidState();
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine::UI
