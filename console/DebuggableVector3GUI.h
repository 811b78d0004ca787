#pragma once
// Three number fields (x, y, z) bound to a 3-vector member, each with a drag area. A component
// whose text does not read as a number keeps its previous value; the whole vector is written
// on every edit.
#include <string>

#include "console/DebuggableFieldBaseGUI.h"
#include "engine/ui/InputField.h"

namespace OrvaGames::OrvaConsole {

class DebuggableVector3GUI : public DebuggableFieldBaseGUI<Engine::Vector3> {
public:
    Engine::Ref<Engine::UI::InputField> inputFieldX, inputFieldY, inputFieldZ;
    Engine::Vector3 displayed;

    Engine::Vector3 DisplayedValue() override { return displayed; }
    void SetDisplayedValue(const Engine::Vector3& value) override;
    void UpdateDisplayed(const Engine::Vector3& value);
    void OnXDragged(float d);
    void OnYDragged(float d);
    void OnZDragged(float d);
    void OnXTextFieldChange(const std::string& text);
    void OnYTextFieldChange(const std::string& text);
    void OnZTextFieldChange(const std::string& text);
    void RefreshUI() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::UI::InputField> boundX_, boundY_, boundZ_;
};

}  // namespace OrvaGames::OrvaConsole
