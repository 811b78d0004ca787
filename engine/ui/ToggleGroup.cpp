/*
 * Keeps a list of toggles and switches off those that must not be on. Toggle::Set calls
 * NotifyToggleOn after turning itself on, and asks AnyOtherOn before letting itself go off. The
 * group writes isOn_ directly instead of calling Set, which could refuse to turn the last one off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine::UI {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Joining twice keeps a single entry.
    for (const auto& t : toggles_)
        if (t.get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also clears out references to toggles that no longer exist.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // A copy: the toggles' handlers may join or leave the group.
    std::vector<Ref<Toggle>> all = toggles_;
    for (const auto& ref : all) {
        Toggle* t = ref.get();
        // Read afresh on each step, since an earlier handler may have destroyed or switched a
        // later toggle.
        if (!t || t == toggle || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Raise(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

bool ToggleGroup::AnyOtherOn(const Toggle* toggle) const {
    for (const auto& t : toggles_)
        if (t && t.get() != toggle && t->isOn()) return true;
    return false;
}

// Active means on; whether the toggle is enabled plays no part. The order is that of joining.
Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const auto& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Copied because handlers may change toggles_ during the loop.
    std::vector<Ref<Toggle>> all = toggles_;
    for (const auto& ref : all) {
        Toggle* t = ref.get();
        if (!t || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Raise(false);
    }
}

void ToggleGroup::EnsureValidState() {
    if (Toggle* first = GetFirstActiveToggle()) {
        // The first one on, in joining order, wins; the others go off with their events.
        NotifyToggleOn(first, true);
        return;
    }
    if (allowSwitchOff) return;
    for (const auto& t : toggles_)
        if (t) {
            t->SetIsOn(true);
            // Leaves at once, as the event just raised may have changed the list being walked.
            return;
        }
}

}  // namespace Engine::UI
