/*
 * Edits a 3-vector through three text fields that share one working copy, `displayed`. Each text
 * handler replaces its own component and passes the whole vector to UpdateValue, so the other two
 * must already be current in `displayed`. Drags and incoming values go the other way, changing
 * `displayed` first and then formatting it into the fields.
 */
#include "console/DebuggableVector3GUI.h"

#include "console/DebugNumberText.h"
#include "console/DebuggableNumberControls.h"

namespace OrvaGames::OrvaConsole {

void DebuggableVector3GUI::SetDisplayedValue(const Engine::Vector3& value) {
    // Stored even when fields are missing, so DisplayedValue still returns the full vector.
    displayed = value;
    UpdateDisplayed(displayed);
}

void DebuggableVector3GUI::UpdateDisplayed(const Engine::Vector3& value) {
    if (inputFieldX) inputFieldX->SetText(DebugNumberText::Format(value.x));
    if (inputFieldY) inputFieldY->SetText(DebugNumberText::Format(value.y));
    if (inputFieldZ) inputFieldZ->SetText(DebugNumberText::Format(value.z));
}

void DebuggableVector3GUI::OnXDragged(float d) {
    displayed.x += d;
    UpdateDisplayed(displayed);
}

void DebuggableVector3GUI::OnYDragged(float d) {
    // A drag of -0.5 on a y of 2 shows 1.5; the other components keep their values but are
    // formatted again.
    displayed.y += d;
    UpdateDisplayed(displayed);
}

void DebuggableVector3GUI::OnZDragged(float d) {
    displayed.z += d;
    UpdateDisplayed(displayed);
}

void DebuggableVector3GUI::OnZTextFieldChange(const std::string& text) {
    float v = 0;
    // Parsing goes into a local, so a failure cannot disturb z: from (1, 2, 3), typing 7 writes
    // (1, 2, 7), and unreadable text writes (1, 2, 3).
    if (DebugNumberText::Parse(text, v)) displayed.z = v;
    UpdateValue(displayed);
}

void DebuggableVector3GUI::OnXTextFieldChange(const std::string& text) {
    float v = 0;
    if (DebugNumberText::Parse(text, v)) displayed.x = v;
    UpdateValue(displayed);
}

void DebuggableVector3GUI::OnYTextFieldChange(const std::string& text) {
    float v = 0;
    if (DebugNumberText::Parse(text, v)) displayed.y = v;
    UpdateValue(displayed);
}

void DebuggableVector3GUI::RefreshUI() {
    DebuggableItemBaseGUI::RefreshUI();
    DebuggableNumberControls::ShowButtons(gameObject(), !_property.IsReadOnly());
}

void DebuggableVector3GUI::OnEnable() {
    DebuggableItemBaseGUI::OnEnable();
    // The bound pointer marks an existing subscription, so running OnEnable twice does not make
    // one edit call the handler twice.
    if (inputFieldX && !boundX_) {
        inputFieldX->contentType = Engine::UI::ContentType::DecimalNumber;
        inputFieldX->onValueChanged.Add(this, &DebuggableVector3GUI::OnXTextFieldChange);
        boundX_ = inputFieldX.get();
    }
    if (inputFieldY && !boundY_) {
        inputFieldY->contentType = Engine::UI::ContentType::DecimalNumber;
        inputFieldY->onValueChanged.Add(this, &DebuggableVector3GUI::OnYTextFieldChange);
        boundY_ = inputFieldY.get();
    }
    if (inputFieldZ && !boundZ_) {
        inputFieldZ->contentType = Engine::UI::ContentType::DecimalNumber;
        inputFieldZ->onValueChanged.Add(this, &DebuggableVector3GUI::OnZTextFieldChange);
        boundZ_ = inputFieldZ.get();
    }
}

void DebuggableVector3GUI::OnDisable() {
    // Detaches from the fields recorded at subscription, which may differ from the current
    // inputField members.
    if (boundX_) boundX_->onValueChanged.Remove(this, &DebuggableVector3GUI::OnXTextFieldChange);
    if (boundY_) boundY_->onValueChanged.Remove(this, &DebuggableVector3GUI::OnYTextFieldChange);
    if (boundZ_) boundZ_->onValueChanged.Remove(this, &DebuggableVector3GUI::OnZTextFieldChange);
    boundX_ = boundY_ = boundZ_ = nullptr;
}

}  // namespace OrvaGames::OrvaConsole
