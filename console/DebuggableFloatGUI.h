#pragma once
// A number field bound to a float member, with a drag area (drag sideways to change the
// value) and step buttons. Text that does not read as a number writes nothing.
#include <string>

#include "console/DebuggableFieldBaseGUI.h"
#include "engine/ui/InputField.h"

namespace OrvaGames::OrvaConsole {

class DebuggableFloatGUI : public DebuggableFieldBaseGUI<float> {
public:
    Engine::Ref<Engine::UI::InputField> inputField;

    float DisplayedValue() override;
    void SetDisplayedValue(const float& value) override;
    void OnDragged(float delta) { Increment(delta); }
    void Increment(float delta);
    void OnTextFieldChange(const std::string& text);
    void RefreshUI() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::UI::InputField> bound_;
};

}  // namespace OrvaGames::OrvaConsole
