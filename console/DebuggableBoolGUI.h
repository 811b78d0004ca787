/*
 * Connects a check box to the per-frame comparison of the base class in one direction and to
 * UpdateValue in the other.
 */
#pragma once
// A check box bound to a bool member.
#include "console/DebuggableFieldBaseGUI.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace OrvaGames::OrvaConsole {

class DebuggableBoolGUI : public DebuggableFieldBaseGUI<bool> {
public:
    Engine::Ref<Engine::UI::Toggle> toggle;

    // Without a toggle the widget reads as false.
    bool DisplayedValue() override { return toggle && toggle->isOn(); }
    void SetDisplayedValue(const bool& value) override {
        if (toggle) toggle->SetIsOn(value);
    }
    void OnToggleChanged(bool value) { UpdateValue(value); }
    void OnEnable() override;
    void OnDisable() override;

private:
    // The toggle that holds our handler, or null while not subscribed.
    Engine::Ref<Engine::UI::Toggle> bound_;
};

}  // namespace OrvaGames::OrvaConsole
