/*
 * Shows a float record as a slider with its value in text, and writes slider moves back through
 * UpdateValue. OnEnable applies the record's range before it attaches the listener, and OnDisable
 * detaches it.
 */
#include "console/DebuggableSliderGUI.h"

#include "console/DebugNumberText.h"

namespace OrvaGames::OrvaConsole {

void DebuggableSliderGUI::SetDisplayedValue(const float& value) {
    if (valueText) valueText->text = DebugNumberText::Format(value);
    if (slider) slider->SetValue(value);
}

void DebuggableSliderGUI::OnSliderMove(float v) {
    if (valueText) valueText->text = DebugNumberText::Format(v);
    UpdateValue(v);
}

void DebuggableSliderGUI::OnEnable() {
    DebuggableItemBaseGUI::OnEnable();
    if (!slider) return;
    // Equal limits mean no range was given, so the slider keeps its own.
    if (_property.min != _property.max) {
        slider->minValue = _property.min;
        slider->maxValue = _property.max;
        // Applies the current value again under the new limits without raising onValueChanged.
        slider->SetValueWithoutNotify(slider->value());
        if (min) min->text = DebugNumberText::Format(_property.min);
        if (max) max->text = DebugNumberText::Format(_property.max);
    }
    if (!bound_) {
        slider->onValueChanged.Add(this, &DebuggableSliderGUI::OnSliderMove);
        bound_ = slider.get();
    }
}

void DebuggableSliderGUI::OnDisable() {
    if (bound_) bound_->onValueChanged.Remove(this, &DebuggableSliderGUI::OnSliderMove);
    bound_ = nullptr;
}

}  // namespace OrvaGames::OrvaConsole
