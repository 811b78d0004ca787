/*
 * Writes slider moves to a float record and, by comparing the held state between frames, resets
 * both slider and record to 0 on release.
 */
#include "console/DebuggableZoomSliderGUI.h"

namespace OrvaGames::OrvaConsole {

void DebuggableZoomSliderGUI::Reset() {
    SetDisplayedValue(0.0f);
    // Written explicitly, so the record gets its 0 even without a slider.
    UpdateValue(0.0f);
}

void DebuggableZoomSliderGUI::LateUpdate() {
    const bool held = slider && slider->isPointerDown();
    if (wasHeld_ && !held) Reset();
    wasHeld_ = held;
    DebuggableFieldBaseGUI<float>::LateUpdate();
}

void DebuggableZoomSliderGUI::OnEnable() {
    DebuggableItemBaseGUI::OnEnable();
    if (slider && !bound_) {
        slider->onValueChanged.Add(this, &DebuggableZoomSliderGUI::OnSliderMove);
        bound_ = slider.get();
    }
}

void DebuggableZoomSliderGUI::OnDisable() {
    if (bound_) bound_->onValueChanged.Remove(this, &DebuggableZoomSliderGUI::OnSliderMove);
    bound_ = nullptr;
    // Keeps an interrupted hold from counting as a release after the next enable.
    wasHeld_ = false;
}

}  // namespace OrvaGames::OrvaConsole
