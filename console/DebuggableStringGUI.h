/*
 * Edits reach UpdateValue unparsed, and the field itself holds the shown string, which reads as
 * empty when there is no field.
 */
#pragma once
// A text field bound to a string member.
#include <string>

#include "console/DebuggableFieldBaseGUI.h"
#include "engine/ui/InputField.h"

namespace OrvaGames::OrvaConsole {

class DebuggableStringGUI : public DebuggableFieldBaseGUI<std::string> {
public:
    Engine::Ref<Engine::UI::InputField> text;

    std::string DisplayedValue() override { return text ? text->text() : std::string(); }
    void SetDisplayedValue(const std::string& value) override {
        if (text) text->SetText(value);
    }
    void OnTextChanged(const std::string& value) { UpdateValue(value); }
    void OnEnable() override;
    void OnDisable() override;

private:
    // The field subscribed to, so OnDisable detaches from it even if `text` was reassigned.
    Engine::Ref<Engine::UI::InputField> bound_;
};

}  // namespace OrvaGames::OrvaConsole
