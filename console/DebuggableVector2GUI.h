#pragma once
// Two number fields (x, y) bound to a 2-vector member, each with a drag area. A component
// whose text does not read as a number keeps its previous value; the whole vector is written
// on every edit.
#include <string>

#include "console/DebuggableFieldBaseGUI.h"
#include "engine/ui/InputField.h"

namespace OrvaGames::OrvaConsole {

class DebuggableVector2GUI : public DebuggableFieldBaseGUI<Engine::Vector2> {
public:
    Engine::Ref<Engine::UI::InputField> inputFieldX, inputFieldY;
    Engine::Vector2 displayed;

    Engine::Vector2 DisplayedValue() override { return displayed; }
    void SetDisplayedValue(const Engine::Vector2& value) override;
    void UpdateDisplayed(const Engine::Vector2& value);
    void OnXDragged(float d);
    void OnYDragged(float d);
    void OnXTextFieldChange(const std::string& text);
    void OnYTextFieldChange(const std::string& text);
    void RefreshUI() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::UI::InputField> boundX_, boundY_;
};

}  // namespace OrvaGames::OrvaConsole
