#pragma once
// A spring-back slider bound to a float member marked ZoomSlider: held off centre it writes
// the deflection (a speed, typically), and on release it snaps back to 0 and writes 0.
#include "console/DebuggableFieldBaseGUI.h"
#include "engine/ui/Slider.h"

namespace OrvaGames::OrvaConsole {

class DebuggableZoomSliderGUI : public DebuggableFieldBaseGUI<float> {
public:
    Engine::Ref<Engine::UI::Slider> slider;

    LayoutOption layoutOption() const override { return LayoutOption::ZoomSlider; }
    float DisplayedValue() override { return slider ? slider->value() : 0.0f; }
    void SetDisplayedValue(const float& value) override {
        if (slider) slider->SetValue(value);
    }
    void OnSliderMove(float v) { UpdateValue(v); }
    void Reset();
    void OnEnable() override;
    void OnDisable() override;
    // Notices the release of the slider (the pointer going up, or the end of a drag).
    void LateUpdate() override;

private:
    Engine::Ref<Engine::UI::Slider> bound_;
    bool wasHeld_ = false;
};

}  // namespace OrvaGames::OrvaConsole
