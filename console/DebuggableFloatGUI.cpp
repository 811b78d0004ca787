/*
 * Binds a text field to a float by formatting the member into text and parsing edits back. Drags
 * and steps take the same path as typing: they change the text, and the field's change event does
 * the write.
 */
#include "console/DebuggableFloatGUI.h"

#include "console/DebugNumberText.h"
#include "console/DebuggableNumberControls.h"

namespace OrvaGames::OrvaConsole {

float DebuggableFloatGUI::DisplayedValue() {
    float v = 0;
    // Text that does not parse counts as 0, so a step of 0.1 from there gives 0.1.
    return inputField && DebugNumberText::Parse(inputField->text(), v) ? v : 0;
}

void DebuggableFloatGUI::SetDisplayedValue(const float& value) {
    if (inputField) inputField->SetText(DebugNumberText::Format(value));
}

// Changes only the shown text; the member is written when OnTextFieldChange hears of it.
void DebuggableFloatGUI::Increment(float delta) { SetDisplayedValue(DisplayedValue() + delta); }

void DebuggableFloatGUI::OnTextFieldChange(const std::string& text) {
    float v = 0;
    if (DebugNumberText::Parse(text, v)) UpdateValue(v);
}

void DebuggableFloatGUI::RefreshUI() {
    DebuggableItemBaseGUI::RefreshUI();
    // A read-only member gets no step buttons.
    DebuggableNumberControls::ShowButtons(gameObject(), !_property.IsReadOnly());
}

void DebuggableFloatGUI::OnEnable() {
    DebuggableItemBaseGUI::OnEnable();
    if (inputField && !bound_) {
        inputField->contentType = Engine::UI::ContentType::DecimalNumber;
        inputField->onValueChanged.Add(this, &DebuggableFloatGUI::OnTextFieldChange);
        bound_ = inputField.get();
    }
}

void DebuggableFloatGUI::OnDisable() {
    if (bound_) bound_->onValueChanged.Remove(this, &DebuggableFloatGUI::OnTextFieldChange);
    bound_ = nullptr;
}

}  // namespace OrvaGames::OrvaConsole
