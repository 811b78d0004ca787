/*
 * Edits an integer record through a text field, which is also where the shown number is kept.
 * Typed text is parsed and handed to UpdateValue, while values to display are formatted back into
 * the field. The change listener lives from OnEnable to OnDisable, tracked by bound_.
 */
#include "console/DebuggableIntGUI.h"

#include "console/DebugNumberText.h"
#include "console/DebuggableNumberControls.h"

namespace OrvaGames::OrvaConsole {

int DebuggableIntGUI::DisplayedValue() {
    int v = 0;
    // A missing field or text that does not parse reads as 0, so Increment(3) on such text shows
    // 3.
    return inputField && DebugNumberText::Parse(inputField->text(), v) ? v : 0;
}

void DebuggableIntGUI::SetDisplayedValue(const int& value) {
    if (inputField) inputField->SetText(DebugNumberText::Format(value));
}

// Truncated toward zero: 2.9 adds 2, -2.9 adds -2, 0.5 adds nothing.
void DebuggableIntGUI::Increment(float delta) {
    SetDisplayedValue(DisplayedValue() + static_cast<int>(delta));
}

void DebuggableIntGUI::OnTextFieldChange(const std::string& text) {
    int v = 0;
    // Text that does not parse leaves the record unchanged.
    if (DebugNumberText::Parse(text, v)) UpdateValue(v);
}

void DebuggableIntGUI::RefreshUI() {
    DebuggableItemBaseGUI::RefreshUI();
    DebuggableNumberControls::ShowButtons(gameObject(), !_property.IsReadOnly());
}

void DebuggableIntGUI::OnEnable() {
    DebuggableItemBaseGUI::OnEnable();
    if (inputField && !bound_) {
        inputField->contentType = Engine::UI::ContentType::IntegerNumber;
        inputField->onValueChanged.Add(this, &DebuggableIntGUI::OnTextFieldChange);
        bound_ = inputField.get();
    }
}

void DebuggableIntGUI::OnDisable() {
    if (bound_) bound_->onValueChanged.Remove(this, &DebuggableIntGUI::OnTextFieldChange);
    bound_ = nullptr;
}

}  // namespace OrvaGames::OrvaConsole
