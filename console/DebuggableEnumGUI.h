#pragma once
// A dropdown bound to an enumeration member: one option per value name, in declaration order;
// shown and written by name, so values need not be 0, 1, 2 ...
#include "console/DebuggableFieldBaseGUI.h"
#include "engine/ui/Dropdown.h"

namespace OrvaGames::OrvaConsole {

class DebuggableEnumGUI : public DebuggableFieldBaseGUI<DebugEnumValue> {
public:
    Engine::Ref<Engine::UI::Dropdown> dropdown;

    DebugEnumValue DisplayedValue() override;
    void SetDisplayedValue(const DebugEnumValue& value) override;
    void OnDropDownValueChange(int index);
    void RefreshUI() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::UI::Dropdown> bound_;
};

}  // namespace OrvaGames::OrvaConsole
