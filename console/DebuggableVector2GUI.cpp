/*
 * Edits a 2-vector through two text fields, with `displayed` holding the working copy of both
 * components. A text edit changes one component and writes the whole vector through UpdateValue,
 * while drags and incoming values change `displayed` and then rewrite both fields.
 */
#include "console/DebuggableVector2GUI.h"

#include "console/DebugNumberText.h"
#include "console/DebuggableNumberControls.h"

namespace OrvaGames::OrvaConsole {

void DebuggableVector2GUI::SetDisplayedValue(const Engine::Vector2& value) {
    displayed = value;
    UpdateDisplayed(displayed);
}

void DebuggableVector2GUI::UpdateDisplayed(const Engine::Vector2& value) {
    if (inputFieldX) inputFieldX->SetText(DebugNumberText::Format(value.x));
    if (inputFieldY) inputFieldY->SetText(DebugNumberText::Format(value.y));
}

void DebuggableVector2GUI::OnXDragged(float d) {
    // Drags do not call UpdateValue here; that call is made in the text handlers.
    displayed.x += d;
    UpdateDisplayed(displayed);
}

void DebuggableVector2GUI::OnYDragged(float d) {
    displayed.y += d;
    UpdateDisplayed(displayed);
}

void DebuggableVector2GUI::OnXTextFieldChange(const std::string& text) {
    float v = 0;
    // With (1, 2) displayed, typing 5 in the x field writes (5, 2); if parsing fails, (1, 2) is
    // written again.
    if (DebugNumberText::Parse(text, v)) displayed.x = v;
    UpdateValue(displayed);
}

void DebuggableVector2GUI::OnYTextFieldChange(const std::string& text) {
    float v = 0;
    if (DebugNumberText::Parse(text, v)) displayed.y = v;
    UpdateValue(displayed);
}

void DebuggableVector2GUI::RefreshUI() {
    DebuggableItemBaseGUI::RefreshUI();
    // Runs after the base refresh and hides the step buttons of a read-only record.
    DebuggableNumberControls::ShowButtons(gameObject(), !_property.IsReadOnly());
}

void DebuggableVector2GUI::OnEnable() {
    DebuggableItemBaseGUI::OnEnable();
    // Each field is checked separately, so either may be absent, and a field already bound is not
    // subscribed twice.
    if (inputFieldX && !boundX_) {
        inputFieldX->contentType = Engine::UI::ContentType::DecimalNumber;
        inputFieldX->onValueChanged.Add(this, &DebuggableVector2GUI::OnXTextFieldChange);
        boundX_ = inputFieldX.get();
    }
    if (inputFieldY && !boundY_) {
        inputFieldY->contentType = Engine::UI::ContentType::DecimalNumber;
        inputFieldY->onValueChanged.Add(this, &DebuggableVector2GUI::OnYTextFieldChange);
        boundY_ = inputFieldY.get();
    }
}

void DebuggableVector2GUI::OnDisable() {
    if (boundX_) boundX_->onValueChanged.Remove(this, &DebuggableVector2GUI::OnXTextFieldChange);
    if (boundY_) boundY_->onValueChanged.Remove(this, &DebuggableVector2GUI::OnYTextFieldChange);
    // Cleared so that the next OnEnable subscribes again.
    boundX_ = boundY_ = nullptr;
}

}  // namespace OrvaGames::OrvaConsole
